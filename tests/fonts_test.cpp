// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts as a player reads them: CP866 glyphs from the console font, and
// stroked menu labels that fit their cells.
#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <set>
#include <vector>

#include "platform/cp866.h"
#include "platform/font_data.h"
#include "platform/fonts.h"
#include "text/texts.h"

using namespace bytoman;

namespace {

// An independent reading of the PSF1 console font: glyph rows by code point.
std::map<char32_t, std::vector<unsigned char>> readConsoleFont() {
    // zlib reads a plain file as well as a gzipped one. If the file cannot be opened the loop is
    // skipped and the map comes back empty, which the caller reports.
    gzFile f = gzopen(BYTOMAN_BITMAP_FONT, "rb");
    std::vector<unsigned char> d;
    unsigned char buf[4096];
    for (int n; f && (n = gzread(f, buf, sizeof buf)) > 0;) d.insert(d.end(), buf, buf + n);
    if (f) gzclose(f);
    std::map<char32_t, std::vector<unsigned char>> glyphs;
    // A PSF1 header is four bytes: two of magic, a mode whose lowest bit means 512 glyphs, and the
    // bytes per glyph. The Unicode table follows the glyphs: for 256 glyphs of 8 rows it starts at
    // 4 + 256 * 8 = 2052.
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) return glyphs;
    const std::size_t count = (d[2] & 1) ? 512 : 256, rows = d[3];
    std::size_t at = 4 + count * rows;
    for (std::size_t g = 0; g < count && at + 1 < d.size(); ++g) {
        // Each glyph has a list of little-endian 16-bit values ended by 0xFFFF. After 0xFFFE come
        // sequences of several code points, which are read past because the map is keyed by single
        // ones. emplace keeps the first glyph if a code point is listed twice.
        for (bool seq = false;;) {
            const unsigned v = d[at] | d[at + 1] << 8;
            at += 2;
            if (v == 0xFFFF) break;
            if (v == 0xFFFE) seq = true;
            if (!seq)
                glyphs.emplace(v, std::vector<unsigned char>(d.begin() + 4 + g * rows, d.begin() + 4 + (g + 1) * rows));
        }
    }
    return glyphs;
}

std::vector<unsigned char> glyphOf(unsigned char code) {
    return {fontdata::kBitmap8x8[code], fontdata::kBitmap8x8[code] + 8};
}

}  // namespace

TEST(BitmapFont, AllCyrillicLettersHaveTheirOwnGlyph) {
    std::set<std::vector<unsigned char>> seen;
    int letters = 0;
    for (int code = 0x80; code < 0x100; ++code) {
        const char32_t c = kCp866ToUnicode[code];
        if ((c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451) {
            ++letters;
            // insert reports false when the same eight rows were seen before, so two letters drawn
            // alike fail here.
            EXPECT_TRUE(seen.insert(glyphOf(code)).second)
                << "letter U+" << std::hex << unsigned(c) << " shares a glyph";
        }
    }
    // 64 letters from U+0410 to U+044F, plus the capital and the small Ё, which stand outside that
    // range.
    EXPECT_EQ(letters, 66);
}

TEST(BitmapFont, GlyphsAreTheConsoleFontsBitForBit) {
    const auto psf = readConsoleFont();
    ASSERT_FALSE(psf.empty()) << "cannot read " << BYTOMAN_BITMAP_FONT;
    // A sample from ASCII, the Cyrillic letters, the shading blocks and the signs. Comparing whole
    // vectors also fails a font whose glyphs are not 8 rows high.
    for (char32_t c : {U'A', U'k', U'5', U'\\', U'$', U'Ж', U'й', U'Я', U'ё', U'░', U'№'}) {
        const auto code = unicodeToCp866(c);
        ASSERT_TRUE(code.has_value());
        ASSERT_TRUE(psf.count(c)) << "U+" << std::hex << unsigned(c);
        EXPECT_EQ(glyphOf(*code), psf.at(c)) << "U+" << std::hex << unsigned(c);
    }
}

TEST(BitmapFont, EveryPrintableCodeHasInk) {
    for (int code = 0x21; code < 0x100; ++code) {
        if (code == 0x7F || code == 0xFF) continue;  // house sign may be blank; 0xFF is a no-break space
        const auto g = glyphOf(code);
        EXPECT_NE(g, std::vector<unsigned char>(8, 0)) << "code " << code << " draws nothing";
    }
    EXPECT_EQ(glyphOf(' '), std::vector<unsigned char>(8, 0));
}

TEST(TextLiterals, ConvertUtf8ToCp866WhileCompiling) {
    constexpr std::string_view ok = "Оk"_cp;
    // The two words look alike on the screen, so the bytes are compared: Latin k stays 'k' while
    // Cyrillic к becomes 0xAA. A wrong conversion here stops the build.
    static_assert(ok.size() == 2 && ok[0] == char(0x8E) && ok[1] == 'k', "Cyrillic O then Latin k");
    constexpr std::string_view ok2 = "Ок"_cp;
    static_assert(ok2[0] == char(0x8E) && ok2[1] == char(0xAA), "both Cyrillic");
    EXPECT_EQ(std::string("Ёё№"_cp), std::string("\xF0\xF1\xFC"));
    EXPECT_EQ(utf8ToCp866("Назад"), std::string(txt::kBack));
    EXPECT_EQ(cp866ToUtf8(txt::kBack), "Назад");
}

// A cell runs between the rules drawn around it: a label's ink must lie
// strictly between them, never on either.
TEST(StrokedFonts, EveryMenuLabelsInkLiesBetweenTheRulesOfItsCell) {
    struct Label {
        std::string_view text;
        Font font;
        int x, y, ruleAbove, ruleBelow;
    };
    // A label's y is not the top of its ink: About is placed at 445, above its rule at 450, and
    // must still draw wholly below it.
    const Label labels[] = {
        {txt::kLogo, Font::TriplexScript, 480, 15, 0, 50},
        {txt::kMenuNewGame, Font::Simplex, 515, 50, 50, 90},
        {txt::kMenuSaveGame, Font::Simplex, 510, 90, 90, 130},
        {txt::kMenuLoadGame, Font::Simplex, 510, 130, 130, 170},
        {txt::kMenuOverGame, Font::Simplex, 510, 170, 170, 209},
        {txt::kMenuGameClub, Font::Simplex, 512, 210, 211, 250},
        {txt::kMenuPC, Font::Simplex, 550, 250, 250, 290},
        {txt::kMenuSoft, Font::Simplex, 540, 290, 290, 330},
        {txt::kMenuStudy, Font::Simplex, 535, 330, 330, 370},
        {txt::kMenuInternet, Font::Simplex, 530, 370, 370, 410},
        {txt::kMenuDanceClub, Font::Simplex, 510, 410, 410, 450},
        {txt::kMenuAbout, Font::Simplex, 530, 445, 450, 479},  // the screen's outline below
    };
    for (const Label& l : labels) {
        // The limits start inverted. A label that draws nothing passes the checks against the
        // rules and is caught only by the height check at the end.
        int minY = 1 << 20, maxY = -1, maxX = -1;
        auto plot = [&](int x, int y) {
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            maxX = std::max(maxX, x);
        };
        // A straight stroke never goes beyond its two ends, so plotting those is enough to find
        // the limits.
        auto stroke = [&](int x1, int y1, int x2, int y2) {
            plot(x1, y1);
            plot(x2, y2);
        };
        drawFontText(l.font, 3, l.x, l.y, l.text, plot, stroke);
        EXPECT_GT(minY, l.ruleAbove) << l.text;
        EXPECT_LT(maxY, l.ruleBelow) << l.text;
        // 639 is the last column of the 640-pixel screen, and the ink must stop before it.
        EXPECT_LT(maxX, 639) << l.text;
        EXPECT_GE(maxY - minY, 12) << l.text << " is too small to read";
    }
}
