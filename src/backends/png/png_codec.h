// SPDX-License-Identifier: GPL-3.0-or-later
// The codec under png_image.h: libpng's on Linux (png_libpng.cpp), our own
// over zlib where there is no libpng (png_zlib.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "backends/png/png_image.h"

namespace bytoman {

// Writes w by h palette indices, rows `stride` apart, as an indexed PNG in
// the VGA palette, as every file is written (files.h).
Written writeIndexedPng(const std::uint8_t* pixels, int w, int h, int stride, const std::string& path);

}  // namespace bytoman
