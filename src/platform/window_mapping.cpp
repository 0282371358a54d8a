/*
 * Fits the surface into an output with integer arithmetic; letterbox places it, and
 * windowToSurface undoes that placement to find the pixel under a point.
 */
#include "platform/window_mapping.h"

#include <algorithm>

#include "platform/graphics.h"

namespace bytoman {

int wholeScaleFor(int areaW, int areaH) {
    return std::max(1, std::min(areaW / kScreenWidth, areaH / kScreenHeight));
}

Viewport letterbox(int outW, int outH) {
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    // Compare the aspect ratios in integers: outW/outH against 4/3.
    if (outW * kScreenHeight > outH * kScreenWidth) {
        // Full height, bars left and right: 1920x1080 gives w = 1440 and x = 240.
        const int w = outH * kScreenWidth / kScreenHeight;
        return {(outW - w) / 2, 0, w, outH};
    }
    const int h = outW * kScreenHeight / kScreenWidth;
    return {0, (outH - h) / 2, outW, h};
}

std::pair<int, int> windowToSurface(int px, int py, int windowW, int windowH) {
    const Viewport v = letterbox(windowW, windowH);
    // Widened so the product cannot overflow an int; a point in the left bar gives zero or less,
    // which the clamp turns into column 0.
    const long long x = static_cast<long long>(px - v.x) * kScreenWidth / v.w;
    const long long y = static_cast<long long>(py - v.y) * kScreenHeight / v.h;
    return {static_cast<int>(std::clamp<long long>(x, 0, kScreenWidth - 1)),
            static_cast<int>(std::clamp<long long>(y, 0, kScreenHeight - 1))};
}

}  // namespace bytoman
