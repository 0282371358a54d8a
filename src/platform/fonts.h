// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph drawing for the 8x8 bitmap font and the two stroked fonts.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/graphics.h"

namespace bytoman {

// Size of a text's box in pixels.
int fontTextWidth(Font font, int size, std::string_view cp866);
int fontTextHeight(Font font, int size);

// Where a text's ink goes: the bitmap font's glyphs as runs of pixels on
// one row, the stroked fonts' as lines; neither is clipped.
class GlyphPen {
public:
    virtual void span(int y, int x1, int x2) = 0;
    virtual void stroke(int x1, int y1, int x2, int y2) = 0;
    // One row of a bitmap glyph, its bits from the highest at x, each
    // `size` pixels wide and the row `size` high from y: by default, span
    // by span.
    virtual void glyphRow(int y, int x, std::uint8_t bits, int size);

protected:
    ~GlyphPen() = default;
};

// Draws a text with its box's top-left corner at (left, top).
void drawFontText(Font font, int size, int left, int top, std::string_view cp866, GlyphPen& pen);
// The same, every pixel of the bitmap font through `plot`, which clips.
void drawFontText(Font font, int size, int left, int top, std::string_view cp866,
                  const std::function<void(int, int)>& plot, const std::function<void(int, int, int, int)>& stroke);

}  // namespace bytoman
