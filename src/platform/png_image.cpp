/*
 * Turns a frame of palette indices into a PNG file, and a PNG file back into indices. Writing
 * works on a copy of the pixels, paints the pointer arrow into it if asked, and stores it as an
 * indexed image row by row. Reading has libpng expand the picture to RGB, then looks each pixel's
 * colour up in the same 16-colour palette.
 */
#include "platform/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/graphics.h"
#include "platform/pointer_arrow.h"

namespace bytoman {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool writePng(const Framebuffer& frame, const std::string& path, std::optional<std::pair<int, int>> pointer) {
    std::vector<std::uint8_t> pixels = frame.pixels();
    if (pointer) {
        for (int row = 0; row < kArrowHeight; ++row)
            for (int col = 0; col < kArrowWidth; ++col) {
                const int x = pointer->first + col, y = pointer->second + row;
                const char c = kArrowRows[row][col];
                // Skips transparent cells and those past the right or bottom edge: with the tip at
                // x 635, only columns 0 to 4 are drawn.
                if (c == ' ' || x >= kScreenWidth || y >= kScreenHeight) continue;
                pixels[y * kScreenWidth + x] = c == 'B' ? Black : White;
            }
    }
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in a later libpng call jumps back here with a nonzero value, so the structs are
    // freed before returning; f closes the file itself.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i)
        palette[i] = png_color{png_byte(kVgaPalette[i] >> 16), png_byte(kVgaPalette[i] >> 8), png_byte(kVgaPalette[i])};
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < kScreenHeight; ++y) png_write_row(png, &pixels[y * kScreenWidth]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::optional<std::vector<std::uint8_t>> readPngIndices(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    if (image.width != kScreenWidth || image.height != kScreenHeight) {
        // The opened image still holds libpng's memory, which finishing the read would otherwise
        // release.
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    std::vector<std::uint8_t> indices(kScreenWidth * kScreenHeight, 0);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const std::uint32_t c = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
        // 0xAA5500 gives index 6; a colour outside the palette matches nothing and keeps the
        // initial 0, black.
        for (int k = 0; k < 16; ++k)
            if (kVgaPalette[k] == c) indices[i] = std::uint8_t(k);
    }
    return indices;
}

}  // namespace bytoman
