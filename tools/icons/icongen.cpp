// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's icon in each size the desktop asks for, from the game's
// own drawing: the "B" of its title in the script font, white on the blue
// of its title bar, inside a white outline.
//   icongen DIR       writes DIR/<size>/org.bytoman.Bytoman.png
//   icongen DIR ICO   and the same pictures as a Windows icon, ICO
//   icongen --web DIR the page's: icon-192.png, icon-512.png and
//                     icon-maskable-512.png
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "backends/host_files.h"
#include "backends/png/png_codec.h"
#include "backends/png/png_image.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/graphics.h"

using namespace bytoman;

namespace {

struct Ink {
    int x1 = 1 << 20, y1 = 1 << 20, x2 = -1, y2 = -1;
    void add(int x, int y) { x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y); }
};

Ink inkOf(int size) {
    Ink ink;
    drawFontText(
        Font::TriplexScript, size, 0, 0, "B", [&](int x, int y) { ink.add(x, y); },
        [&](int x1, int y1, int x2, int y2) { ink.add(x1, y1), ink.add(x2, y2); });
    return ink;
}

// A stroke as thick as the icon is large: a pixel wide at 48 pixels.
void line(Framebuffer& f, int x1, int y1, int x2, int y2, int pen) {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        const int x = x1 + (steps ? (x2 - x1) * i / steps : 0), y = y1 + (steps ? (y2 - y1) * i / steps : 0);
        for (int dy = 0; dy < pen; ++dy)
            for (int dx = 0; dx < pen; ++dx) f.set(x + dx, y + dy, White);
    }
}

// The icon in the corner of the frame, px square. `letter`: the share of
// the side the letter may take; `outlined`: the white outline at the edge
// (a maskable icon has none: a launcher cuts its edges off).
void drawIcon(Framebuffer& f, int px, double letter, bool outlined) {
    for (int y = 0; y < px; ++y) f.fillSpan(y, 0, px - 1, Blue);
    if (outlined)
        for (int i = 0; i < px; ++i)
            f.set(i, 0, White), f.set(i, px - 1, White), f.set(0, i, White), f.set(px - 1, i, White);
    const int most = int(px * letter);
    int size = 1;
    while (true) {
        const Ink next = inkOf(size + 1);
        if (next.x2 - next.x1 + 1 > most || next.y2 - next.y1 + 1 > most) break;
        ++size;
    }
    const Ink ink = inkOf(size);
    const int left = (px - (ink.x2 - ink.x1 + 1)) / 2 - ink.x1, top = (px - (ink.y2 - ink.y1 + 1)) / 2 - ink.y1;
    drawFontText(
        Font::TriplexScript, size, left, top, "B", [&](int x, int y) { f.set(x, y, White); },
        [&](int x1, int y1, int x2, int y2) { line(f, x1, y1, x2, y2, std::max(1, px / 48)); });
}

// The desktop's icon: the letter as large as leaves a margin of an eighth.
bool writeIcon(int px, const std::filesystem::path& file, double letter = 0.75, bool outlined = true) {
    Framebuffer f;
    drawIcon(f, px, letter, outlined);
    std::filesystem::create_directories(file.parent_path());
    return writePngRegion(f, file.string(), 0, 0, px, px).kept();
}

// Twice as large as the surface holds (512 of a 256 drawing), each pixel
// doubled, as the game's own pixels are.
bool writeDoubled(int px, const std::filesystem::path& file, double letter, bool outlined) {
    Framebuffer f;
    drawIcon(f, px, letter, outlined);
    std::vector<std::uint8_t> doubled(std::size_t(4 * px * px));
    for (int y = 0; y < 2 * px; ++y)
        for (int x = 0; x < 2 * px; ++x)
            doubled[std::size_t(y * 2 * px + x)] = f.pixels()[std::size_t(y / 2 * kScreenWidth + x / 2)];
    return writeIndexedPng(doubled.data(), 2 * px, 2 * px, 2 * px, file.string()).kept();
}

// The page's: 192 pixels, 512, and a maskable 512 whose letter stays in the
// middle a launcher keeps (a circle of four fifths of the side).
bool writeWebIcons(const std::filesystem::path& dir) {
    return writeIcon(192, dir / "icon-192.png") && writeDoubled(256, dir / "icon-512.png", 0.75, true) &&
           writeDoubled(256, dir / "icon-maskable-512.png", 0.5, false);
}

void put(std::string& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i) & 0xFF);
}

// A Windows icon holding the PNG pictures as they are (as Windows reads
// them since Vista): a directory of sizes, then the files.
bool writeIco(const std::vector<std::pair<int, std::filesystem::path>>& pictures, const std::string& path) {
    std::string head, body;
    put(head, 0, 2);
    put(head, 1, 2);  // an icon
    put(head, unsigned(pictures.size()), 2);
    std::size_t offset = 6 + 16 * pictures.size();
    for (const auto& [px, file] : pictures) {
        const FileRead read = readFile(file.string(), 1 << 20);
        if (!read.ok()) return false;
        const std::string& png = read.bytes;
        put(head, px >= 256 ? 0 : unsigned(px), 1);
        put(head, px >= 256 ? 0 : unsigned(px), 1);
        put(head, 0, 2);  // no palette of its own
        put(head, 1, 2);  // planes
        put(head, 32, 2);  // bits per pixel, as Windows expects of a PNG
        put(head, unsigned(png.size()), 4);
        put(head, unsigned(offset), 4);
        offset += png.size();
        body += png;
    }
    return writeFile(path, head + body).kept();
}

}  // namespace

int main(int argc, char** argv) {
    bytoman::attachFileSystem(&bytoman::hostFileSystem());
    if (argc == 3 && std::string(argv[1]) == "--web") {
        if (writeWebIcons(argv[2])) return 0;
        std::cerr << "icongen: cannot write the page's icons in " << argv[2] << "\n";
        return 1;
    }
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: icongen DIR [ICO] | icongen --web DIR\n";
        return 2;
    }
    std::vector<std::pair<int, std::filesystem::path>> pictures;
    for (int px : {16, 24, 32, 48, 64, 128, 256}) {
        const auto file = std::filesystem::path(argv[1]) / (std::to_string(px) + "x" + std::to_string(px)) /
                          "org.bytoman.Bytoman.png";
        if (!writeIcon(px, file)) {
            std::cerr << "icongen: cannot write " << file << "\n";
            return 1;
        }
        pictures.emplace_back(px, file);
    }
    if (argc == 3 && !writeIco(pictures, argv[2])) {
        std::cerr << "icongen: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
