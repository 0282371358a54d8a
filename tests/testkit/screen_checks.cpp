// SPDX-License-Identifier: GPL-3.0-or-later
#include "testkit/screen_checks.h"

#include <set>
#include <sstream>
#include <utility>

#include "platform/cp866.h"
#include "platform/font_data.h"
#include "platform/fonts.h"
#include "platform/mouse.h"
#include "scenes/standing_settings.h"

namespace bytoman::testkit {

// Compares the surface with what a drawing call should have left there and gives gtest a result
// that says where they part. Text checks work out the glyph pixels again with the font code and
// look each one up with getPixel. Box checks scan through one shared template that takes a
// condition on the colour. These checks only read, so the screen under test must have been drawn
// before they run.
std::string utf8(std::string_view cp866) { return cp866ToUtf8(cp866); }

namespace {
::testing::AssertionResult checkText(std::string_view text, int x, int y, Anchor anchor, int colour, Font font,
                                     bool strict) {
    const int size = font == Font::Default ? 1 : 3;
    const int w = fontTextWidth(font, size, text), h = fontTextHeight(font, size);
    // Halves are rounded down by integer division: a text 40 wide centred on x 320 starts at 300.
    const int left = anchor == Anchor::Centred ? x - w / 2 : x;
    const int top = anchor == Anchor::Centred ? y - h / 2 : y;
    // A set, so that a pixel two strokes share counts once and the stray check below can look
    // positions up.
    std::set<std::pair<int, int>> ink;
    auto plot = [&](int px, int py) { ink.emplace(px, py); };
    auto stroke = [&](int x1, int y1, int x2, int y2) {
        // Only the ends: the line between them is the line primitive's job.
        ink.emplace(x1, y1);
        ink.emplace(x2, y2);
    };
    // The callbacks collect positions into ink. Ink off the screen is skipped below, so a text cut
    // by the edge is judged by its visible part.
    drawFontText(font, size, left, top, text, plot, stroke);
    std::ostringstream bad;
    int wrong = 0;
    for (auto [px, py] : ink)
        if (px >= 0 && py >= 0 && px < kScreenWidth && py < kScreenHeight && getPixel(px, py) != colour) {
            // Every wrong pixel is counted, but only the first three are spelled out, to keep the
            // message short.
            if (wrong++ < 3) bad << " (" << px << "," << py << ")=" << getPixel(px, py);
        }
    // For a stroked font ink holds only line ends, so the pixels between them would be taken for
    // strays.
    if (font == Font::Default && strict)
        for (int py = top; py < top + h; ++py)
            for (int px = left; px < left + w; ++px)
                if (!ink.count({px, py}) && getPixel(px, py) == colour) {
                    if (wrong++ < 3) bad << " stray (" << px << "," << py << ")";
                }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << utf8(text) << "\" is not drawn at (" << x << "," << y
                                         << "): " << wrong << " pixels differ," << bad.str();
}
}  // namespace

::testing::AssertionResult textAt(std::string_view text, int x, int y, Anchor anchor, int colour, Font font) {
    return checkText(text, x, y, anchor, colour, font, true);
}

::testing::AssertionResult inkAt(std::string_view text, int x, int y) {
    return checkText(text, x, y, Anchor::Centred, White, Font::Default, false);
}

namespace {

// Scans row by row, both corners included, and stops at the first pixel that fails pred. A box
// whose x2 is below x1 has no pixels and passes.
template <class Pred>
::testing::AssertionResult everyPixel(const Box& b, Pred pred, const char* what) {
    for (int y = b.y1; y <= b.y2; ++y)
        for (int x = b.x1; x <= b.x2; ++x)
            if (!pred(getPixel(x, y)))
                return ::testing::AssertionFailure()
                       << what << ": pixel (" << x << "," << y << ") is colour " << getPixel(x, y);
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult noPixelOf(const Box& b, int colour) {
    return everyPixel(
        b, [&](int c) { return c != colour; }, "unexpected colour");
}

::testing::AssertionResult allPixels(const Box& b, int colour) {
    return everyPixel(
        b, [&](int c) { return c == colour; }, "expected one colour");
}

::testing::AssertionResult outlined(const Box& b, int colour) {
    // Each side is a box one pixel thick. Once a side fails, the later ones are skipped and r
    // keeps that side's message.
    auto r = allPixels({b.x1, b.y1, b.x2, b.y1}, colour);
    if (r) r = allPixels({b.x1, b.y2, b.x2, b.y2}, colour);
    if (r) r = allPixels({b.x1, b.y1, b.x1, b.y2}, colour);
    if (r) r = allPixels({b.x2, b.y1, b.x2, b.y2}, colour);
    return r;
}

::testing::AssertionResult standingSettingsHold() {
    const std::string bad = brokenStandingSettings();
    if (bad.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "standing drawing settings broken:" << bad;
}

::testing::AssertionResult samePixels(const std::vector<std::uint8_t>& actual,
                                      const std::vector<std::uint8_t>& expected) {
    // The loop below indexes both vectors by the length of actual, so the lengths must match
    // first.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << actual.size() << " pixels where " << expected.size() << " were expected";
    int differ = 0, first = -1;
    // differ is still 0 only at the first mismatch, so first is set once. At a width of 640, index
    // 1290 is reported as (10,2).
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (actual[i] != expected[i] && differ++ == 0) first = int(i);
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << first % kScreenWidth << ","
                                         << first / kScreenWidth << ")";
}

}  // namespace bytoman::testkit
