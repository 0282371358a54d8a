// SPDX-License-Identifier: GPL-3.0-or-later
// Font tables generated at build time from the installed Debian font files
// (see tools/fontgen). Nothing here is written by hand.
#pragma once

#include <cstdint>

namespace bytoman::fontdata {

// 8 rows of 8 pixels per CP866 code; bit 7 is the leftmost pixel.
extern const std::uint8_t kBitmap8x8[256][8];

// A stroked glyph: its left and right bearings and a run of vertices in the
// font's vertex array. A vertex with x == kPenUp lifts the pen.
inline constexpr std::int8_t kPenUp = -128;
struct StrokeVertex {
    std::int8_t x, y;
};
struct StrokeGlyph {
    std::int8_t left, right;
    std::uint16_t first, count;
};

// Printable ASCII, 32..126, in Hershey units (y grows downwards).
inline constexpr int kStrokeFirstChar = 32;
inline constexpr int kStrokeGlyphCount = 95;
extern const StrokeGlyph kSimplexGlyphs[kStrokeGlyphCount];
extern const StrokeVertex kSimplexVertices[];
extern const StrokeGlyph kTriplexScriptGlyphs[kStrokeGlyphCount];
extern const StrokeVertex kTriplexScriptVertices[];

}  // namespace bytoman::fontdata
