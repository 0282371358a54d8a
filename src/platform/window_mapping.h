// How the 640x480 surface sits in a window of any size: scaled as large as
// it fits, centred, with black bars on the sides that are left over.
#pragma once

#include <utility>

namespace bytoman {

struct Viewport {
    int x, y, w, h;
};

// The largest whole factor by which 640x480 fits an area (at least 1).
int wholeScaleFor(int areaW, int areaH);

// Where the surface goes in an output of the given size.
Viewport letterbox(int outW, int outH);

// The surface pixel under a point of a window of the given size, clamped to
// the surface (the bars map to its nearest edge).
std::pair<int, int> windowToSurface(int px, int py, int windowW, int windowH);

}  // namespace bytoman
