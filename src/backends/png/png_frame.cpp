// SPDX-License-Identifier: GPL-3.0-or-later
// The surface as a picture, whichever codec writes it.
#include <cerrno>

#include "backends/png/png_codec.h"
#include "platform/graphics.h"
#include "platform/pointer_arrow.h"

namespace bytoman {

Written writePng(const Framebuffer& frame, const std::string& path, std::optional<std::pair<int, int>> pointer) {
    std::vector<std::uint8_t> pixels = frame.pixels();
    if (pointer) {
        for (int row = 0; row < kArrowHeight; ++row)
            for (int col = 0; col < kArrowWidth; ++col) {
                const int x = pointer->first + col, y = pointer->second + row;
                const char c = kArrowRows[row][col];
                if (c == ' ' || x >= kScreenWidth || y >= kScreenHeight) continue;
                pixels[y * kScreenWidth + x] = c == 'B' ? Black : White;
            }
    }
    return writeIndexedPng(pixels.data(), kScreenWidth, kScreenHeight, kScreenWidth, path);
}

Written writePngRegion(const Framebuffer& frame, const std::string& path, int x, int y, int w, int h) {
    if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > kScreenWidth || y + h > kScreenHeight)
        return Written::failed(EINVAL);
    return writeIndexedPng(frame.pixels().data() + y * kScreenWidth + x, w, h, kScreenWidth, path);
}

}  // namespace bytoman
