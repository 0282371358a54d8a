// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the game's font tables.
//
//   fontgen OUT.cpp VGA8.psf.gz SIMPLEX.jhf TRIPLEX_SCRIPT.jhf
//
// Reads the 8x8 console font (PSF1 or PSF2 with a Unicode table) and maps it
// onto the 256 CP866 codes, then reads two Hershey fonts for the menu labels.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp866.h"

namespace {

std::vector<unsigned char> readGzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + path);
    std::vector<unsigned char> data;
    unsigned char buf[4096];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    if (n < 0) throw std::runtime_error("cannot read " + path);
    return data;
}

std::uint32_t le32(const std::vector<unsigned char>& d, std::size_t at) {
    return d.at(at) | d.at(at + 1) << 8 | d.at(at + 2) << 16 | std::uint32_t(d.at(at + 3)) << 24;
}

struct BitmapFont {
    std::vector<std::vector<unsigned char>> glyphs;  // 8 rows each
    std::map<char32_t, std::size_t> byCodePoint;
};

void readPsf1UnicodeTable(const std::vector<unsigned char>& d, std::size_t at, BitmapFont& font) {
    for (std::size_t g = 0; g < font.glyphs.size() && at + 1 < d.size(); ++g) {
        bool inSequence = false;
        for (;;) {
            const unsigned v = d.at(at) | d.at(at + 1) << 8;
            at += 2;
            if (v == 0xFFFF) break;
            if (v == 0xFFFE)
                inSequence = true;
            else if (!inSequence)
                font.byCodePoint.emplace(v, g);
        }
    }
}

void readPsf2UnicodeTable(const std::vector<unsigned char>& d, std::size_t at, BitmapFont& font) {
    for (std::size_t g = 0; g < font.glyphs.size() && at < d.size(); ++g) {
        bool inSequence = false;
        while (at < d.size() && d[at] != 0xFF) {
            if (d[at] == 0xFE) {
                inSequence = true;
                ++at;
                continue;
            }
            std::string_view rest(reinterpret_cast<const char*>(&d[at]), d.size() - at);
            std::size_t pos = 0;
            auto c = bytoman::decodeUtf8(rest, pos);
            at += pos;
            if (c && !inSequence) font.byCodePoint.emplace(*c, g);
        }
        ++at;
    }
}

BitmapFont readPsf(const std::string& path) {
    const auto d = readGzip(path);
    BitmapFont font;
    std::size_t count, height, offset;
    bool unicode;
    bool psf2 = d.size() > 32 && le32(d, 0) == 0x864AB572;
    if (!psf2 && d.size() > 4 && d[0] == 0x36 && d[1] == 0x04) {
        count = (d[2] & 1) ? 512 : 256;
        unicode = d[2] & 2;
        height = d[3];
        offset = 4;
    } else if (psf2) {
        offset = le32(d, 8);
        count = le32(d, 16);
        height = le32(d, 24);
        unicode = le32(d, 12) & 1;
        if (le32(d, 28) != 1) throw std::runtime_error(path + ": glyphs are not 8 pixels wide");
    } else {
        throw std::runtime_error(path + ": not a PSF font");
    }
    if (height != 8) throw std::runtime_error(path + ": glyphs are not 8 pixels high");
    for (std::size_t g = 0; g < count; ++g)
        font.glyphs.emplace_back(d.begin() + offset + g * 8, d.begin() + offset + g * 8 + 8);
    if (!unicode) throw std::runtime_error(path + ": the font has no Unicode table");
    if (psf2)
        readPsf2UnicodeTable(d, offset + count * 8, font);
    else
        readPsf1UnicodeTable(d, offset + count * 8, font);
    return font;
}

struct StrokeFont {
    std::vector<std::string> glyphs;  // C initialiser of each glyph
    std::vector<std::string> vertices;
};

StrokeFont readJhf(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    StrokeFont font;
    std::string line, record;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        record += line;
        if (record.size() < 8) continue;
        const std::size_t n = std::stoul(record.substr(5, 3));
        if (record.size() < 8 + 2 * n) continue;  // the record goes on in the next line
        const int left = record[8] - 'R', right = record[9] - 'R';
        const std::size_t first = font.vertices.size();
        for (std::size_t i = 1; i < n; ++i) {
            const char cx = record[8 + 2 * i], cy = record[9 + 2 * i];
            if (cx == ' ' && cy == 'R')
                font.vertices.push_back("{kPenUp,0}");
            else
                font.vertices.push_back("{" + std::to_string(cx - 'R') + "," + std::to_string(cy - 'R') + "}");
        }
        font.glyphs.push_back("{" + std::to_string(left) + "," + std::to_string(right) + "," + std::to_string(first) +
                              "," + std::to_string(font.vertices.size() - first) + "}");
        record.clear();
        if (font.glyphs.size() == 95) break;
    }
    if (font.glyphs.size() != 95) throw std::runtime_error(path + ": expected 95 glyphs for ASCII 32..126");
    return font;
}

void writeStrokeFont(std::ostream& out, const std::string& name, const StrokeFont& f) {
    out << "const StrokeGlyph k" << name << "Glyphs[kStrokeGlyphCount] = {\n";
    for (const auto& g : f.glyphs) out << "    " << g << ",\n";
    out << "};\nconst StrokeVertex k" << name << "Vertices[] = {\n";
    for (std::size_t i = 0; i < f.vertices.size(); ++i)
        out << (i % 8 == 0 ? "    " : "") << f.vertices[i] << (i % 8 == 7 ? ",\n" : ",");
    out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: fontgen OUT.cpp VGA8.psf.gz SIMPLEX.jhf TRIPLEX_SCRIPT.jhf\n";
        return 2;
    }
    try {
        const BitmapFont psf = readPsf(argv[2]);
        std::ostringstream out;
        out << "// Generated by fontgen from " << argv[2] << ", " << argv[3] << " and " << argv[4]
            << ". Do not edit.\n#include \"platform/font_data.h\"\n\nnamespace bytoman::fontdata {\n\n"
            << "const std::uint8_t kBitmap8x8[256][8] = {\n";
        for (int code = 0; code < 256; ++code) {
            auto it = psf.byCodePoint.find(bytoman::kCp866ToUnicode[code]);
            if (it == psf.byCodePoint.end() && code >= 0x20)
                throw std::runtime_error(std::string(argv[2]) + " has no glyph for CP866 code " + std::to_string(code));
            out << "    {";
            for (int row = 0; row < 8; ++row)
                out << (it == psf.byCodePoint.end() ? 0 : int(psf.glyphs[it->second][row])) << (row < 7 ? "," : "");
            out << "},\n";
        }
        out << "};\n\n";
        writeStrokeFont(out, "Simplex", readJhf(argv[3]));
        writeStrokeFont(out, "TriplexScript", readJhf(argv[4]));
        out << "}  // namespace bytoman::fontdata\n";
        std::ofstream file(argv[1]);
        file << out.str();
        if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "fontgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
