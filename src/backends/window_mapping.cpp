// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/window_mapping.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/pointer_arrow.h"

namespace bytoman {

// Works out whole scales, window sizes and the frame's place in an output, then draws and maps
// points by that place. Drawing and both point conversions ask letterbox() for it, so a click
// reads the pixel shown under it. The sizing functions write a corrected scale back into `want`.
// drawFrameInto() keeps its column table in a static between calls, so two calls must not overlap.
int wholeScaleFor(int areaW, int areaH) { return std::max(1, std::min(areaW / kScreenWidth, areaH / kScreenHeight)); }

int scaleThatFits(int wanted, int areaW, int areaH) { return std::min(wanted, wholeScaleFor(areaW, areaH)); }

std::pair<int, int> startingSize(WindowSetup& want, int areaW, int areaH,
                                 const std::function<void(int, int)>& sizeRefused) {
    // A scale wins over a size, which is then not looked at. Scale 3 in an area of 1920x1040
    // becomes min(3, 2) = 2: a window of 1280x960, with 2 left in `want`.
    if (want.scale > 0) {
        const int fits = scaleThatFits(want.scale, areaW, areaH);
        if (want.scale != fits && sizeRefused) sizeRefused(areaW, areaH);
        want.scale = fits;
        return {kScreenWidth * want.scale, kScreenHeight * want.scale};
    }
    if (want.width > areaW || want.height > areaH) {
        // A size remembered from a larger screen: the game's own window.
        if (sizeRefused) sizeRefused(areaW, areaH);
    } else if (want.width >= kScreenWidth && want.height >= kScreenHeight) {
        return {want.width, want.height};
    }
    // A size under 640x480 either way, such as the default 0x0, comes here too, unsaid. The width
    // is a multiple of 640, so the height divides evenly: 1280 * 480 / 640 = 960.
    const int w = kScreenWidth * wholeScaleFor(areaW, areaH);
    return {w, w * kScreenHeight / kScreenWidth};
}

std::optional<std::pair<int, int>> sizeInFrame(WindowSetup& want, int w, int h, int areaW, int areaH,
                                               const std::function<void(int, int)>& sizeRefused) {
    if (w <= areaW && h <= areaH) return std::nullopt;
    const int scale = wholeScaleFor(areaW, areaH);
    const bool chosen = want.scale > 0 || want.width > 0;
    // A scale of 0 stays 0: the window shrinks, but `want` does not come to hold a scale that was
    // not given.
    if (want.scale > 0) want.scale = scale;
    if (chosen && sizeRefused) sizeRefused(areaW, areaH);
    return std::pair{kScreenWidth * scale, kScreenHeight * scale};
}

std::vector<std::uint32_t> arrowPixels(int scale) {
    const int w = kArrowWidth * scale, h = kArrowHeight * scale;
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by the scale repeats each arrow pixel: at scale 2, columns 0 and 1 both
            // read column 0.
            const char c = kArrowRows[y / scale][x / scale];
            pixels[std::size_t(y * w + x)] = c == 'B' ? 0xFF000000u : c == 'W' ? 0xFFFFFFFFu : 0u;
        }
    return pixels;
}

Viewport letterbox(int outW, int outH) {
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    // By a whole factor wherever 640x480 fits: strokes stay even.
    const int whole = std::min(outW / kScreenWidth, outH / kScreenHeight);
    // wholeScaleFor() would not do here: its least answer is 1, and a 0 must go on to the
    // fractional cases below. 1500x1000 gives 2, so 1280x960 at (110, 20).
    if (whole >= 1) {
        const int w = kScreenWidth * whole, h = kScreenHeight * whole;
        return {(outW - w) / 2, (outH - h) / 2, w, h};
    }
    // Compare the aspect ratios in integers: outW/outH against 4/3.
    if (outW * kScreenHeight > outH * kScreenWidth) {
        const int w = outH * kScreenWidth / kScreenHeight;
        return {(outW - w) / 2, 0, w, outH};
    }
    const int h = outW * kScreenHeight / kScreenWidth;
    return {0, (outH - h) / 2, outW, h};
}

namespace {

// The output pixels [first, last] whose centres fall on frame pixels
// `from` to `to`, of `count` output pixels over `frame` frame pixels.
std::pair<int, int> outputSpan(int from, int to, int count, int frame) {
    const auto at = [&](int d) { return int((2LL * d + 1) * frame / (2LL * count)); };
    // From just below the first and just past the last, by the centres.
    int first = std::clamp(int(1LL * from * count / frame), 0, count - 1);
    int last = std::clamp(int(1LL * (to + 1) * count / frame), 0, count - 1);
    while (first < count && at(first) < from) ++first;
    while (last >= 0 && at(last) > to) --last;
    return {first, last};
}

}  // namespace

SurfaceArea changedBetween(const std::uint8_t* before, const std::uint8_t* now) {
    SurfaceArea area;
    for (int y = 0; y < kScreenHeight; ++y) {
        const std::uint8_t *a = before + y * kScreenWidth, *b = now + y * kScreenWidth;
        if (std::memcmp(a, b, kScreenWidth) == 0) continue;
        int left = 0, right = kScreenWidth - 1;
        while (a[left] == b[left]) ++left;
        while (a[right] == b[right]) --right;
        area.x1 = std::min(area.x1, left), area.x2 = std::max(area.x2, right);
        area.y1 = std::min(area.y1, y), area.y2 = y;
    }
    return area;
}

Viewport drawFrameInto(const std::uint8_t* indices, const std::uint32_t colours[16], const PixelRows& out,
                       const SurfaceArea& area) {
    const Viewport v = letterbox(out.w, out.h);
    if (area.empty() || v.w <= 0 || v.h <= 0) return {v.x, v.y, 0, 0};
    const int bpp = out.bytesPerPixel;
    const auto [dx0, dx1] = outputSpan(area.x1, area.x2, v.w, kScreenWidth);
    const auto [dy0, dy1] = outputSpan(area.y1, area.y2, v.h, kScreenHeight);
    if (dx1 < dx0 || dy1 < dy0) return {v.x, v.y, 0, 0};
    const int width = dx1 - dx0 + 1;
    // The frame column under the centre of each output column.
    static std::vector<int> columns;
    columns.resize(std::size_t(v.w));
    for (int dx = 0; dx < v.w; ++dx) columns[std::size_t(dx)] = (2 * dx + 1) * kScreenWidth / (2 * v.w);
    const int scale = v.w % kScreenWidth == 0 ? v.w / kScreenWidth : 0;
    int previous = -1;
    for (int dy = dy0; dy <= dy1; ++dy) {
        std::uint8_t* row = out.pixels + std::ptrdiff_t(v.y + dy) * out.pitch + std::ptrdiff_t(v.x + dx0) * bpp;
        const int sy = (2 * dy + 1) * kScreenHeight / (2 * v.h);
        if (sy == previous) {
            std::memcpy(row, row - out.pitch, std::size_t(width) * std::size_t(bpp));
            continue;
        }
        previous = sy;
        const std::uint8_t* src = indices + sy * kScreenWidth;
        if (bpp == 4 && scale) {
            // A whole scale: each frame pixel becomes `scale` output pixels.
            auto* dst = reinterpret_cast<std::uint32_t*>(row);
            for (int sx = dx0 / scale; sx <= dx1 / scale; ++sx, dst += scale)
                std::fill_n(dst, scale, colours[src[sx] & 15]);
        } else if (bpp == 4) {
            auto* dst = reinterpret_cast<std::uint32_t*>(row);
            for (int dx = dx0; dx <= dx1; ++dx) dst[dx - dx0] = colours[src[columns[std::size_t(dx)]] & 15];
        } else {
            for (int dx = dx0; dx <= dx1; ++dx) {
                const std::uint32_t c = colours[src[columns[std::size_t(dx)]] & 15];
                std::memcpy(row + (dx - dx0) * bpp, &c, std::size_t(bpp));  // the low bytes: a little-endian host
            }
        }
    }
    return {v.x + dx0, v.y + dy0, width, dy1 - dy0 + 1};
}

std::pair<int, int> windowToSurface(int px, int py, int windowW, int windowH) {
    const Viewport v = letterbox(windowW, windowH);
    // A point in the bars falls outside the surface until the clamp: in a 1500x1000 window x 50
    // gives -60 * 640 / 1280 = -30, then 0.
    const long long x = static_cast<long long>(px - v.x) * kScreenWidth / v.w;
    const long long y = static_cast<long long>(py - v.y) * kScreenHeight / v.h;
    return {static_cast<int>(std::clamp<long long>(x, 0, kScreenWidth - 1)),
            static_cast<int>(std::clamp<long long>(y, 0, kScreenHeight - 1))};
}

std::pair<int, int> surfaceToWindow(int sx, int sy, int windowW, int windowH) {
    const Viewport v = letterbox(windowW, windowH);
    // The + 1 aims at the pixel's middle. In a 1500x1000 window surface x 1 goes to 110 + 3 * 1280
    // / 1280 = 113, and windowToSurface() turns 3 * 640 / 1280 back into 1.
    return {v.x + static_cast<int>((2LL * sx + 1) * v.w / (2 * kScreenWidth)),
            v.y + static_cast<int>((2LL * sy + 1) * v.h / (2 * kScreenHeight))};
}

}  // namespace bytoman
