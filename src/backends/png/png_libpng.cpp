// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/png/png_codec.h"

#include <png.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/graphics.h"

namespace bytoman {

// An indexed picture in the VGA palette: the exact colours, and small.
Written writeIndexedPng(const std::uint8_t* pixels, int w, int h, int stride, const std::string& path) {
    std::uint8_t palette[16 * 3];
    for (int i = 0; i < 16; ++i) {
        palette[3 * i] = std::uint8_t(kVgaPalette[i] >> 16);
        palette[3 * i + 1] = std::uint8_t(kVgaPalette[i] >> 8);
        palette[3 * i + 2] = std::uint8_t(kVgaPalette[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    // Made in memory, then written as every file is, so that a failure
    // keeps the old picture.
    png_alloc_size_t size = 0;
    std::string bytes;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, palette)) {
        bytes.resize(size);
        if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, stride, palette)) bytes.clear();
    }
    png_image_free(&image);
    if (bytes.empty()) {
        return Written::failed(ENOMEM);
    }
    return writeFile(path, bytes);
}

std::optional<std::vector<std::uint8_t>> readPngIndices(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    if (image.width != kScreenWidth || image.height != kScreenHeight) {
        // Beginning a read allocates inside image, so giving up early has to free it;
        // png_image_finish_read cleans up by itself.
        png_image_free(&image);
        return std::nullopt;
    }
    // libpng converts whatever the file holds to three bytes a pixel, so one lookup serves palette
    // and RGB files alike.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    std::vector<std::uint8_t> indices(kScreenWidth * kScreenHeight, 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const int k = vgaIndexOf(std::uint32_t(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]));
        // A colour with no VGA index becomes 0.
        indices[i] = std::uint8_t(k < 0 ? 0 : k);
    }
    return indices;
}

}  // namespace bytoman
