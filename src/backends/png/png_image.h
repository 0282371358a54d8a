// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the surface as PNG files, for screenshots and golden images.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace bytoman {

class Framebuffer;

// Writes the frame in the VGA palette; with a pointer position, the arrow is
// drawn over it there. Written as every file is (files.h).
Written writePng(const Framebuffer& frame, const std::string& path,
                 std::optional<std::pair<int, int>> pointer = std::nullopt);

// Writes the part of the frame from (x, y), w by h pixels, the same way.
Written writePngRegion(const Framebuffer& frame, const std::string& path, int x, int y, int w, int h);

// Reads a 640x480 PNG back into palette indices (each pixel mapped to the
// VGA colour it shows). Empty when the file is missing or of another size.
std::optional<std::vector<std::uint8_t>> readPngIndices(const std::string& path);

}  // namespace bytoman
