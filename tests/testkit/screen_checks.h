// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees, as test assertions: texts at their anchors, areas of
// one colour, and the standing drawing settings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "text/cp866_literal.h"
#include "ui/dialogs.h"

namespace bytoman::testkit {

enum class Anchor { Centred, TopLeft };

// The text is on the surface in that colour, in the 8x8 font (or the given
// stroked font at size 3), its box placed on (x, y) as the anchor says: every
// glyph pixel has the colour and, for the 8x8 font, every other pixel of the
// box does not.
::testing::AssertionResult textAt(std::string_view cp866, int x, int y, Anchor anchor = Anchor::Centred,
                                  int colour = White, Font font = Font::Default);

inline ::testing::AssertionResult textAt(std::string_view cp866, Point at) { return textAt(cp866, at.x, at.y); }

// Only that every glyph pixel has the colour: for texts that run over a
// neighbouring outline.
::testing::AssertionResult inkAt(std::string_view cp866, int x, int y);

// No pixel of the box has the colour (for "nothing written here").
::testing::AssertionResult noPixelOf(const Box& box, int colour);
// Every pixel of the box has the colour.
::testing::AssertionResult allPixels(const Box& box, int colour);
// The outline of the box is drawn in the colour.
::testing::AssertionResult outlined(const Box& box, int colour = White);

// Two pictures of the surface (palette indices) are the same, pixel for
// pixel; else how many differ, and the first.
::testing::AssertionResult samePixels(const std::vector<std::uint8_t>& actual,
                                      const std::vector<std::uint8_t>& expected);

// White, the 8x8 font at size 1, solid dark-grey fill, centred both ways,
// the pointer shown.
::testing::AssertionResult standingSettingsHold();

// A CP866 text as UTF-8, for failure messages.
std::string utf8(std::string_view cp866);

}  // namespace bytoman::testkit
