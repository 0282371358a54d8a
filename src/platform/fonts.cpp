// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <array>
#include <cmath>

#include "platform/font_data.h"

namespace bytoman {

namespace {

using namespace fontdata;

struct StrokeFont {
    const StrokeGlyph* glyphs;
    const StrokeVertex* vertices;
    double pixelsPerUnitAtSize1;  // pixels per Hershey unit at size 1
};

// The box of a stroked text spans these Hershey rows: room above the capitals
// and below the descenders. "About" stands at y 445, five rows above its
// rule at 450, so the capitals start ten units (about 7 pixels) down.
constexpr int kStrokeTop = -22;
constexpr int kStrokeBottom = 16;

// Chosen so that at size 3 every main-menu label fits its 40-pixel cell and
// "Bytoman" fits the 160-pixel top cell in the script font.
const StrokeFont& strokeFont(Font font) {
    static const StrokeFont simplex{kSimplexGlyphs, kSimplexVertices, 0.22};
    static const StrokeFont script{kTriplexScriptGlyphs, kTriplexScriptVertices, 0.26};
    return font == Font::Simplex ? simplex : script;
}

const StrokeGlyph* strokeGlyph(const StrokeFont& f, unsigned char c) {
    const int i = int(c) - kStrokeFirstChar;
    if (i < 0 || i >= kStrokeGlyphCount) return &f.glyphs['?' - kStrokeFirstChar];
    return &f.glyphs[i];
}

int toPixels(double units, double scale) { return int(std::lround(units * scale)); }

// The runs of set bits in a byte of a glyph row, the highest bit column 0.
struct BitRuns {
    int count = 0;
    int first[4] = {}, last[4] = {};
};
constexpr auto kBitRuns = [] {
    std::array<BitRuns, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        BitRuns& runs = table[bits];
        for (int col = 0; col < 8; ++col) {
            if (!(bits & (0x80u >> col))) continue;
            if (col == 0 || !(bits & (0x80u >> (col - 1)))) runs.first[runs.count++] = col;
            runs.last[runs.count - 1] = col;
        }
    }
    return table;
}();

}  // namespace

int fontTextWidth(Font font, int size, std::string_view text) {
    if (font == Font::Default) return int(text.size()) * 8 * size;
    const StrokeFont& f = strokeFont(font);
    int units = 0;
    for (unsigned char c : text) {
        const StrokeGlyph* g = strokeGlyph(f, c);
        units += g->right - g->left;
    }
    return toPixels(units, f.pixelsPerUnitAtSize1 * size);
}

int fontTextHeight(Font font, int size) {
    if (font == Font::Default) return 8 * size;
    return toPixels(kStrokeBottom - kStrokeTop, strokeFont(font).pixelsPerUnitAtSize1 * size);
}

// Each run of set bits is one span on each pixel row of the glyph's row.
void GlyphPen::glyphRow(int y, int x, std::uint8_t bits, int size) {
    const BitRuns& runs = kBitRuns[bits];
    for (int r = 0; r < runs.count; ++r)
        for (int dy = 0; dy < size; ++dy) span(y + dy, x + runs.first[r] * size, x + (runs.last[r] + 1) * size - 1);
}

void drawFontText(Font font, int size, int left, int top, std::string_view text, GlyphPen& pen) {
    if (font == Font::Default) {
        int x0 = left;
        for (unsigned char c : text) {
            for (int row = 0; row < 8; ++row)
                if (const std::uint8_t bits = kBitmap8x8[c][row]) pen.glyphRow(top + row * size, x0, bits, size);
            x0 += 8 * size;
        }
        return;
    }
    const StrokeFont& f = strokeFont(font);
    const double scale = f.pixelsPerUnitAtSize1 * size;
    int penUnits = 0;  // the glyph origin, in units from the text's left edge
    for (unsigned char c : text) {
        const StrokeGlyph* g = strokeGlyph(f, c);
        bool penDown = false;
        int px = 0, py = 0;
        for (int i = 0; i < g->count; ++i) {
            const StrokeVertex v = f.vertices[g->first + i];
            if (v.x == kPenUp) {
                penDown = false;
                continue;
            }
            const int x = left + toPixels(penUnits + v.x - g->left, scale);
            const int y = top + toPixels(v.y - kStrokeTop, scale);
            if (penDown) pen.stroke(px, py, x, y);
            px = x;
            py = y;
            penDown = true;
        }
        penUnits += g->right - g->left;
    }
}

void drawFontText(Font font, int size, int left, int top, std::string_view text,
                  const std::function<void(int, int)>& plot, const std::function<void(int, int, int, int)>& stroke) {
    struct Pixels final : GlyphPen {
        const std::function<void(int, int)>& plot;
        const std::function<void(int, int, int, int)>& line;
        Pixels(const std::function<void(int, int)>& p, const std::function<void(int, int, int, int)>& l)
            : plot(p), line(l) {}
        void span(int y, int x1, int x2) override {
            for (int x = x1; x <= x2; ++x) plot(x, y);
        }
        void stroke(int x1, int y1, int x2, int y2) override { line(x1, y1, x2, y2); }
    } pen(plot, stroke);
    drawFontText(font, size, left, top, text, pen);
}

}  // namespace bytoman
