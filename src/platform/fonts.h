// SPDX-License-Identifier: GPL-3.0-or-later
// Glyph drawing for the 8x8 bitmap font and the two stroked fonts.
#pragma once

#include <functional>
#include <string_view>

#include "platform/graphics.h"

namespace bytoman {

// Size of a text's box in pixels.
int fontTextWidth(Font font, int size, std::string_view cp866);
int fontTextHeight(Font font, int size);

// Draws a text with its box's top-left corner at (left, top); every pixel of
// the glyphs goes through `plot`, which clips.
void drawFontText(Font font, int size, int left, int top, std::string_view cp866,
                  const std::function<void(int, int)>& plot, const std::function<void(int, int, int, int)>& stroke);

}  // namespace bytoman
