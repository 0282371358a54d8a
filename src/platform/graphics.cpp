// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/fonts.h"
#include "platform/platform.h"

namespace bytoman {

Framebuffer::Framebuffer() : pixels_(kScreenWidth * kScreenHeight, Black) {}

void Framebuffer::fillSpan(int y, int x1, int x2, int colour) {
    std::uint8_t* first = pixels_.data() + y * kScreenWidth + x1;
    const int n = x2 - x1 + 1;
    const auto c = static_cast<std::uint8_t>(colour & 15);
    // Most spans are a few pixels of a glyph, where a loop beats the calls;
    // a bar's rows are long.
    if (n <= 16) {
        for (int i = 0; i < n; ++i) {
            changed_ = changed_ || first[i] != c;
            first[i] = c;
        }
        return;
    }
    if (!changed_ && std::any_of(first, first + n, [c](std::uint8_t p) { return p != c; })) changed_ = true;
    std::fill(first, first + n, c);
}

namespace {
// For each byte of a glyph's row, the eight pixels it sets as a mask of
// bytes in memory order (the highest bit first).
constexpr auto kByteMasks = [] {
    std::array<std::uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (int i = 0; i < 8; ++i)
            if (bits & (0x80u >> i))
                masks[bits] |= std::uint64_t{0xFF}
                               << (std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i));
    return masks;
}();
}  // namespace

// Eight pixels at once: those the bits set take the colour, the others stay.
void Framebuffer::setBits(int y, int x, std::uint8_t bits, int colour) {
    std::uint8_t* first = pixels_.data() + y * kScreenWidth + x;
    const std::uint64_t mask = kByteMasks[bits], ink = std::uint64_t(colour & 15) * 0x0101010101010101u;
    std::uint64_t row;
    std::memcpy(&row, first, 8);
    const std::uint64_t now = (row & ~mask) | (ink & mask);
    changed_ = changed_ || now != row;
    std::memcpy(first, &now, 8);
}

void Framebuffer::set(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
    auto& p = pixels_[y * kScreenWidth + x];
    if (p != colour) {
        p = static_cast<std::uint8_t>(colour & 15);
        changed_ = true;
    }
}

void Framebuffer::clear(int colour) {
    std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(colour & 15));
    changed_ = true;
}

namespace {

struct GraphicsState {
    Framebuffer frame;
    bool open = false;
    int colour = White;
    int fillColour = White;
    FillPattern fillPattern = FillPattern::Solid;
    TextSettings text;
    int cpX = 0, cpY = 0;
    std::vector<ShownText> texts;
};

GraphicsState& state() {
    static GraphicsState s;
    return s;
}

std::function<void(const Drawing&)> gWatcher;
Drawing gDrawing;  // what is being drawn, while watched

// Bresenham's line, both ends included, a pixel at a time.
template <class Dot>
void linePixels(int x1, int y1, int x2, int y2, Dot dot) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Puts the ink of lines and texts into the frame in the current colour,
// clipped to the screen, a run of a row at a time where it can; a watcher,
// when there is one, hears of every pixel, on the screen or past its edge.
class Pen final : public GlyphPen {
public:
    Pen() : frame_(state().frame), colour_(state().colour), watched_(bool(gWatcher)) {}

    void dot(int x, int y) {
        if (watched_) gDrawing.pixels.emplace_back(x, y);
        frame_.set(x, y, colour_);
    }
    void span(int y, int x1, int x2) override {
        if (watched_)
            for (int x = x1; x <= x2; ++x) gDrawing.pixels.emplace_back(x, y);
        x1 = std::max(x1, 0);
        x2 = std::min(x2, kScreenWidth - 1);
        if (y >= 0 && y < kScreenHeight && x1 <= x2) frame_.fillSpan(y, x1, x2, colour_);
    }
    // A row of the bitmap font at size 1 wholly on the surface goes in at
    // once; the rest, and all a watcher is to hear of, run by run.
    void glyphRow(int y, int x, std::uint8_t bits, int size) override {
        if (size == 1 && !watched_ && y >= 0 && y < kScreenHeight && x >= 0 && x + 7 < kScreenWidth)
            return frame_.setBits(y, x, bits, colour_);
        GlyphPen::glyphRow(y, x, bits, size);
    }
    // A level line is one span.
    void stroke(int x1, int y1, int x2, int y2) override {
        if (y1 == y2) return span(y1, std::min(x1, x2), std::max(x1, x2));
        linePixels(x1, y1, x2, y2, [this](int x, int y) { dot(x, y); });
    }

private:
    Framebuffer& frame_;
    int colour_;
    bool watched_;
};

// Tells the watcher of what was drawn since begin().
void begin(Drawing::Kind kind, std::string_view text = {}) {
    if (!gWatcher) return;
    gDrawing = Drawing{kind, 0, 0, 0, 0, text, {}};
}
void told() {
    if (gWatcher) gWatcher(gDrawing);
}

// The classic library's answer to drawing on a surface that never opened.
void requireOpen() {
    if (state().open) return;
    console() << "BGI Error: Graphics not initialized (use InitGraph)" << std::endl;
    throw ProgramExit{1};
}

// Top-left corner of a text's box for the current justification.
std::pair<int, int> textOrigin(int x, int y, std::string_view s) {
    const TextSettings& t = state().text;
    const int w = fontTextWidth(t.font, t.size, s), h = fontTextHeight(t.font, t.size);
    const int left = t.horiz == HorizJustify::Left ? x : t.horiz == HorizJustify::Centre ? x - w / 2 : x - w;
    const int top = t.vert == VertJustify::Top ? y : t.vert == VertJustify::Centre ? y - h / 2 : y - h;
    return {left, top};
}

// A stroked text's ink as runs along its rows, from its box's top-left
// corner: its lines are worked out once a text, font and size, as the main
// menu draws the same labels again and again.
struct Run {
    int y, x1, x2;
};
class InkRuns final : public GlyphPen {
public:
    void span(int y, int x1, int x2) override { runs_.push_back({y, x1, x2}); }
    void stroke(int x1, int y1, int x2, int y2) override {
        if (y1 == y2) return span(y1, std::min(x1, x2), std::max(x1, x2));
        linePixels(x1, y1, x2, y2, [this](int x, int y) { runs_.push_back({y, x, x}); });
    }
    // Each row's pixels in runs as long as they go, none twice.
    std::vector<Run> merged() {
        std::sort(runs_.begin(), runs_.end(),
                  [](const Run& a, const Run& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; });
        std::vector<Run> out;
        for (const Run& r : runs_)
            if (!out.empty() && out.back().y == r.y && r.x1 <= out.back().x2 + 1)
                out.back().x2 = std::max(out.back().x2, r.x2);
            else
                out.push_back(r);
        return out;
    }

private:
    std::vector<Run> runs_;
};

const std::vector<Run>& strokedInk(Font font, int size, std::string_view s) {
    // A game draws a few hundred stroked texts at most; a bound all the same.
    constexpr std::size_t kMostKept = 4096;
    static std::map<std::tuple<Font, int, std::string>, std::vector<Run>, std::less<>> kept;
    const auto key = std::tuple(font, size, std::string(s));
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
    if (kept.size() >= kMostKept) kept.clear();
    InkRuns ink;
    drawFontText(font, size, 0, 0, s, ink);
    return kept.emplace(key, ink.merged()).first->second;
}

bool gKeepTexts = false;
std::uint64_t gTextsDrawn = 0;
TextRole gNextRole;

// What is drawn over a part of the surface takes the texts under it away.
void drawnOver(int x1, int y1, int x2, int y2) {
    if (state().texts.empty()) return;
    std::erase_if(state().texts,
                  [&](const ShownText& t) { return t.x1 <= x2 && x1 <= t.x2 && t.y1 <= y2 && y1 <= t.y2; });
}

void drawText(int x, int y, std::string_view s) {
    const auto [left, top] = textOrigin(x, y, s);
    const TextSettings& t = state().text;
    const TextRole role = std::exchange(gNextRole, {});
    if (gKeepTexts && !s.empty()) {
        const int right = left + fontTextWidth(t.font, t.size, s) - 1,
                  bottom = top + fontTextHeight(t.font, t.size) - 1;
        drawnOver(left, top, right, bottom);
        state().texts.push_back(
            {std::string(s), left, top, right, bottom, state().colour, t.font, ++gTextsDrawn, role});
    }
    begin(Drawing::Text, s);
    Pen pen;
    if (t.font == Font::Default)
        drawFontText(t.font, t.size, left, top, s, pen);
    else
        for (const Run& r : strokedInk(t.font, t.size, s)) pen.span(top + r.y, left + r.x1, left + r.x2);
    told();
}

}  // namespace

Framebuffer& framebuffer() { return state().frame; }
bool graphicsOpen() { return state().open; }

void initGraph() {
    GraphicsState& s = state();
    if (s.open) return;
    std::string error;
    if (!backend().openSurface(error)) {
        std::cerr << "bytoman: " << error << std::endl;
        return;
    }
    s = GraphicsState{};
    s.open = true;
}

void closeGraph() {
    if (!state().open) return;
    state().open = false;
    backend().closeSurface();
}

int getMaxX() { return kScreenWidth - 1; }
int getMaxY() { return kScreenHeight - 1; }

void setColor(int colour) { state().colour = colour & 15; }

void setFillStyle(FillPattern pattern, int colour) {
    state().fillPattern = pattern;
    state().fillColour = colour & 15;
}

void setTextJustify(HorizJustify horiz, VertJustify vert) {
    state().text.horiz = horiz;
    state().text.vert = vert;
}

void setTextStyle(Font font, TextDirection direction, int size) {
    state().text.font = font;
    state().text.direction = direction;
    state().text.size = std::max(1, size);
}

void moveTo(int x, int y) {
    state().cpX = x;
    state().cpY = y;
}

void bar(int x1, int y1, int x2, int y2) {
    requireOpen();
    GraphicsState& s = state();
    const int colour = s.fillPattern == FillPattern::Solid ? s.fillColour : Black;
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), getMaxX());
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), getMaxY());
    if (left > right) return;
    for (int y = top; y <= bottom; ++y) s.frame.fillSpan(y, left, right, colour);
    drawnOver(left, top, right, bottom);
    if (gWatcher) gWatcher(Drawing{Drawing::Bar, left, top, right, bottom, {}, {}});
}

void rectangle(int x1, int y1, int x2, int y2) {
    requireOpen();
    begin(Drawing::Line);
    Pen pen;
    pen.stroke(x1, y1, x2, y1);
    pen.stroke(x2, y1, x2, y2);
    pen.stroke(x2, y2, x1, y2);
    pen.stroke(x1, y2, x1, y1);
    // Its four sides, not what they enclose.
    for (const auto [a, b, c, d] : {std::array{x1, y1, x2, y1}, std::array{x2, y1, x2, y2}, std::array{x1, y2, x2, y2},
                                    std::array{x1, y1, x1, y2}})
        drawnOver(std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d));
    told();
}

void line(int x1, int y1, int x2, int y2) {
    requireOpen();
    begin(Drawing::Line);
    Pen().stroke(x1, y1, x2, y2);
    drawnOver(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    told();
}

void watchDrawing(std::function<void(const Drawing&)> watcher) { gWatcher = std::move(watcher); }

void nextTextIs(TextRole role) { gNextRole = role; }

void keepTextsShown(bool on) {
    gKeepTexts = on;
    if (!on) state().texts.clear();
}
const std::vector<ShownText>& textsShown() { return state().texts; }

void outText(std::string_view s) {
    requireOpen();
    drawText(state().cpX, state().cpY, s);
    const TextSettings& t = state().text;
    if (t.horiz == HorizJustify::Left) state().cpX += fontTextWidth(t.font, t.size, s);
}

void outTextXY(int x, int y, std::string_view s) {
    requireOpen();
    drawText(x, y, s);
}

int textWidth(std::string_view s) { return fontTextWidth(state().text.font, state().text.size, s); }

int getColor() { return state().colour; }
int getFillColor() { return state().fillColour; }
FillPattern getFillPattern() { return state().fillPattern; }
TextSettings getTextSettings() { return state().text; }
int getX() { return state().cpX; }
int getY() { return state().cpY; }
int getPixel(int x, int y) {
    if (x < 0 || y < 0 || x > getMaxX() || y > getMaxY()) return 0;
    return state().frame.at(x, y);
}

void presentIfChanged() {
    Framebuffer& fb = framebuffer();
    if (fb.changed() && graphicsOpen()) {
        backend().present(fb);
        fb.markPresented();
    }
}

}  // namespace bytoman
