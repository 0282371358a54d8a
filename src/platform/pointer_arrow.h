// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse pointer's picture: a white arrow with a black outline, hot spot
// at its tip (top-left). 'B' is black, 'W' white, ' ' transparent.
#pragma once

namespace bytoman {

inline constexpr int kArrowWidth = 12;
inline constexpr int kArrowHeight = 19;
// clang-format off
inline constexpr const char* kArrowRows[kArrowHeight] = {
    "B           ",
    "BB          ",
    "BWB         ",
    "BWWB        ",
    "BWWWB       ",
    "BWWWWB      ",
    "BWWWWWB     ",
    "BWWWWWWB    ",
    "BWWWWWWWB   ",
    "BWWWWWWWWB  ",
    "BWWWWWWWWWB ",
    "BWWWWWWBBBBB",
    "BWWWBWWB    ",
    "BWWBBWWB    ",
    "BWB  BWWB   ",
    "BB   BWWB   ",
    "B     BWWB  ",
    "      BWWB  ",
    "       BB   ",
};
// clang-format on

}  // namespace bytoman
