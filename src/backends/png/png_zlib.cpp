// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files over zlib alone, where no libpng is at hand (the Windows build):
// the same pictures as png_libpng.cpp writes (4-bit, in the VGA palette) and
// reads (palette or RGB, 8 bits or fewer, not interlaced).
#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "backends/png/png_codec.h"
#include "platform/files.h"
#include "platform/graphics.h"

namespace bytoman {

namespace {

// Writes and reads PNG files, leaving only compression and checksums to zlib. Writing packs two
// pixels to a byte, deflates the rows, wraps header, palette and data in chunks and hands the
// finished bytes to writeFile. Reading runs the other way: the chunks are gathered, the data
// inflated, the row filters undone and each pixel's colour looked up in the VGA palette. The
// header comes first, because its depth and type fix the size the data must inflate to.
constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

void put32(std::string& out, std::uint32_t v) {
    // PNG numbers are big-endian: 640 goes out as 00 00 02 80.
    for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift & 0xFF);
}

std::uint32_t get32(std::string_view in, std::size_t at) {
    std::uint32_t v = 0;
    // char may be signed, and without the cast a byte of 0x80 or more would spread ones over the
    // higher bits. The caller makes sure four bytes are there.
    for (int i = 0; i < 4; ++i) v = v << 8 | std::uint8_t(in[at + std::size_t(i)]);
    return v;
}

void putChunk(std::string& out, const char type[5], std::string_view data) {
    put32(out, std::uint32_t(data.size()));
    // The length counts the data alone but the CRC covers type and data, so the start is taken
    // after the length.
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
    put32(out, std::uint32_t(crc32(0, bytes, uInt(out.size() - start))));
}

std::optional<std::string> deflated(std::string_view raw) {
    // compressBound is the worst case, so the buffer can't be too small; compress2 then sets size
    // to the bytes really used.
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 9) != Z_OK)
        return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace

Written writeIndexedPng(const std::uint8_t* pixels, int w, int h, int stride, const std::string& path) {
    std::string header;
    put32(header, std::uint32_t(w));
    put32(header, std::uint32_t(h));
    header += std::string("\x04\x03\x00\x00\x00", 5);  // 4 bits, palette, deflate, no filter, no interlace
    std::string palette;
    for (const std::uint32_t c : kVgaPalette) palette += {char(c >> 16), char(c >> 8 & 0xFF), char(c & 0xFF)};
    std::string rows;
    for (int y = 0; y < h; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < w; x += 2) {
            const std::uint8_t* p = pixels + y * stride + x;
            rows += char((p[0] & 15) << 4 | (x + 1 < w ? p[1] & 15 : 0));
        }
    }
    const auto data = deflated(rows);
    if (!data) {
        return Written::failed(ENOMEM);
    }
    std::string bytes(kSignature);
    putChunk(bytes, "IHDR", header);
    putChunk(bytes, "PLTE", palette);
    putChunk(bytes, "IDAT", *data);
    putChunk(bytes, "IEND", {});
    return writeFile(path, bytes);
}

namespace {

// What a PNG file holds, as far as reading it back needs.
struct Picture {
    int w = 0, h = 0, depth = 0, type = 0;
    std::vector<std::uint32_t> palette;
    std::string data;  // the IDAT chunks together
};

std::optional<Picture> chunksOf(std::string_view file) {
    if (!file.starts_with(kSignature)) return std::nullopt;
    Picture p;
    // 12 bytes is the smallest chunk: length, type and CRC, four each.
    for (std::size_t at = kSignature.size(); at + 12 <= file.size();) {
        const std::uint32_t length = get32(file, at);
        // The loop's condition keeps this subtraction from going below zero, while adding to a
        // huge length could overflow.
        if (length > file.size() - at - 12) return std::nullopt;
        const std::string_view type = file.substr(at + 4, 4), body = file.substr(at + 8, length);
        if (type == "IHDR" && length == 13) {
            p.w = int(get32(body, 0));
            p.h = int(get32(body, 4));
            p.depth = std::uint8_t(body[8]);
            p.type = std::uint8_t(body[9]);
            if (body[12] != 0) return std::nullopt;  // interlaced
        } else if (type == "PLTE") {
            // Only whole triples count: 7 bytes give two colours.
            for (std::size_t i = 0; i + 2 < body.size(); i += 3)
                p.palette.push_back(std::uint32_t(std::uint8_t(body[i])) << 16 |
                                    std::uint32_t(std::uint8_t(body[i + 1])) << 8 | std::uint8_t(body[i + 2]));
        } else if (type == "IDAT") {
            // The chunks may split the zlib stream anywhere, so they are joined before inflating.
            p.data.append(body);
        } else if (type == "IEND") {
            return p;
        }
        at += 12 + length;
    }
    // Without an IEND the file was cut short, and there is no picture.
    return std::nullopt;
}

std::optional<std::string> inflated(std::string_view data, std::size_t size) {
    std::string out(size, '\0');
    uLongf n = uLongf(size);
    // The size must match exactly: data that inflates to more fails in uncompress, and less is
    // caught by comparing n.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(data.data()),
                   uLong(data.size())) != Z_OK ||
        n != size)
        return std::nullopt;
    return out;
}

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // The neighbour nearest to a + b - c wins, ties going to a, then b. For 10, 20 and 12 the
    // guess is 18, so b, 20, is taken.
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes the rows' filters in place; `bpp` is the bytes of a whole pixel (at least 1).
bool unfilter(std::string& raw, std::size_t rowBytes, int rows, std::size_t bpp) {
    // The first row has none above it, and the filters count that one as zeros.
    std::vector<std::uint8_t> previous(rowBytes, 0);
    for (int y = 0; y < rows; ++y) {
        auto* row = reinterpret_cast<std::uint8_t*>(raw.data()) + std::size_t(y) * (rowBytes + 1);
        const std::uint8_t filter = row[0];
        std::uint8_t* px = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Left, above and above-left, with zeros beyond the left edge. px is restored in
            // place, so a is already the final value, as the filters need.
            const int a = i >= bpp ? px[i - bpp] : 0, b = previous[i], c = i >= bpp ? previous[i - bpp] : 0;
            switch (filter) {
                case 0: break;
                // The sums wrap at 256, as the filters mean them to: 250 + 10 gives 4.
                case 1: px[i] = std::uint8_t(px[i] + a); break;
                case 2: px[i] = std::uint8_t(px[i] + b); break;
                case 3: px[i] = std::uint8_t(px[i] + (a + b) / 2); break;
                case 4: px[i] = std::uint8_t(px[i] + paeth(a, b, c)); break;
                default: return false;
            }
        }
        // The next row's filter needs this row as restored, not as stored.
        std::memcpy(previous.data(), px, rowBytes);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readPngIndices(const std::string& path) {
    const FileRead file = readFile(path, 16 << 20);
    const auto p = file.ok() ? chunksOf(file.bytes) : std::nullopt;
    if (!p || p->w != kScreenWidth || p->h != kScreenHeight) return std::nullopt;
    // These depths divide 8, so no pixel straddles two bytes.
    const bool indexed = p->type == 3 && (p->depth == 1 || p->depth == 2 || p->depth == 4 || p->depth == 8);
    const bool rgb = p->type == 2 && p->depth == 8;
    if (!indexed && !rgb) return std::nullopt;
    // Rounded up to whole bytes: a 640-wide row takes 320 at 4 bits and 1920 in RGB.
    const std::size_t bits = std::size_t(p->depth) * (rgb ? 3 : 1), rowBytes = (kScreenWidth * bits + 7) / 8;
    auto raw = inflated(p->data, (rowBytes + 1) * kScreenHeight);
    // Below 8 bits a pixel bits / 8 is 0, but the filters still look back one whole byte.
    if (!raw || !unfilter(*raw, rowBytes, kScreenHeight, std::max<std::size_t>(1, bits / 8))) return std::nullopt;
    std::vector<std::uint8_t> indices(kScreenWidth * kScreenHeight, 0);
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(raw->data()) + std::size_t(y) * (rowBytes + 1) + 1;
        for (int x = 0; x < kScreenWidth; ++x) {
            std::uint32_t colour = 0;
            if (rgb) {
                colour = std::uint32_t(row[3 * x]) << 16 | std::uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
            } else {
                const std::size_t bit = std::size_t(x) * std::size_t(p->depth);
                // The leftmost pixel sits in the highest bits. At depth 4, x = 3 starts at bit 12:
                // byte 1, shifted by 0, the low half.
                const unsigned index = row[bit / 8] >> (8 - p->depth - bit % 8) & ((1u << p->depth) - 1);
                if (index >= p->palette.size()) return std::nullopt;
                colour = p->palette[index];
            }
            // The lookup goes by colour, not by the file's index, since the file's palette may be
            // in another order.
            const int k = vgaIndexOf(colour);
            indices[std::size_t(y * kScreenWidth + x)] = std::uint8_t(k < 0 ? 0 : k);
        }
    }
    return indices;
}

}  // namespace bytoman
