// SPDX-License-Identifier: GPL-3.0-or-later
// How the 640x480 surface sits in a window of any size: scaled by the
// largest whole factor that fits (in a window smaller than 640x480, as large
// as it fits), centred, with black bars around it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/graphics.h"

namespace bytoman {

// How a window starts. The default is the game's own: a window at the
// largest whole scale that fits the screen.
struct WindowSetup {
    bool fullscreen = false;
    int scale = 0;  // a whole factor; 0: the largest that fits
    int width = 0, height = 0;  // a size to start with when no scale is given
};

struct Viewport {
    int x, y, w, h;
};

// The largest whole factor by which 640x480 fits an area (at least 1).
int wholeScaleFor(int areaW, int areaH);

// A scale asked for, or the largest whole one that fits the area where it
// does not.
int scaleThatFits(int wanted, int areaW, int areaH);

// The window's size to start with in a usable area: a scale given that
// fits, else a size that fits, else the largest whole scale that fits (a
// scale too large becomes that one, kept in `want`). `sizeRefused` is told
// the area's size when what was asked does not fit.
std::pair<int, int> startingSize(WindowSetup& want, int areaW, int areaH,
                                 const std::function<void(int, int)>& sizeRefused);

// The window again once a window manager's frame is known, which takes
// room of the usable area too: a window of w by h that does not fit the
// area left becomes the largest whole scale that does (kept in `want`
// where a scale was given). `sizeRefused` is told that area when the
// player chose the scale or the size; the game's own window shrinks
// unsaid. Nothing when the window fits.
std::optional<std::pair<int, int>> sizeInFrame(WindowSetup& want, int w, int h, int areaW, int areaH,
                                               const std::function<void(int, int)>& sizeRefused);

// Where the surface goes in an output of the given size.
Viewport letterbox(int outW, int outH);

// The surface pixel under a point of a window of the given size, clamped to
// the surface (the bars map to its nearest edge).
std::pair<int, int> windowToSurface(int px, int py, int windowW, int windowH);
// The point of the window at the middle of a surface pixel, where the
// keyboard or a gamepad puts the pointer: windowToSurface reads it back.
std::pair<int, int> surfaceToWindow(int sx, int sy, int windowW, int windowH);

// The game's arrow as 0xAARRGGBB pixels, each of its pixels `scale` by
// `scale`, row by row (kArrowWidth * scale wide): black, white, and clear
// around it; for a system cursor of the arrow.
std::vector<std::uint32_t> arrowPixels(int scale);

// A part of the surface, both corners included; empty where x2 < x1.
struct SurfaceArea {
    int x1 = kScreenWidth, y1 = kScreenHeight, x2 = -1, y2 = -1;
    bool empty() const { return x2 < x1 || y2 < y1; }
};
inline constexpr SurfaceArea kWholeSurface{0, 0, kScreenWidth - 1, kScreenHeight - 1};

// The smallest part of the surface that holds every pixel that differs
// between two 640x480 frames of palette indices (empty: none differs).
SurfaceArea changedBetween(const std::uint8_t* before, const std::uint8_t* now);

// Pixels of an output image: `bytesPerPixel` 2, 3 or 4, rows `pitch` bytes apart.
struct PixelRows {
    std::uint8_t* pixels;
    int pitch, bytesPerPixel, w, h;
};

// Draws the 640x480 frame of palette indices into the output where
// letterbox() puts it, each output pixel the colour of the frame pixel at
// its centre, a palette index turned into the output's own pixel value by
// `colours`: the whole frame, or only the output pixels whose centres lie
// in `area`. A row that repeats the one above is copied. The bars are left
// as they are. Returns the part of the output drawn (none: w 0).
Viewport drawFrameInto(const std::uint8_t* indices, const std::uint32_t colours[16], const PixelRows& out,
                       const SurfaceArea& area = kWholeSurface);

}  // namespace bytoman
