// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS Cyrillic code page 866: the one character set of the game.
// Every text the game stores or draws is a string of CP866 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bytoman {

// Unicode code point of each CP866 byte. Codes 0x01..0x1F and 0x7F show the
// PC's graphic symbols, as on a DOS screen.
inline constexpr std::array<char32_t, 256> kCp866ToUnicode = [] {
    std::array<char32_t, 256> t{};
    // clang-format off
    constexpr char32_t low[32] = {
        0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
        0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
        0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
        0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
    // clang-format on
    for (int i = 0; i < 32; ++i) t[i] = low[i];
    for (int i = 32; i < 127; ++i) t[i] = static_cast<char32_t>(i);
    t[127] = 0x2302;
    for (int i = 0; i < 32; ++i) t[0x80 + i] = 0x0410 + i;  // А..Я
    for (int i = 0; i < 16; ++i) t[0xA0 + i] = 0x0430 + i;  // а..п
    for (int i = 0; i < 16; ++i) t[0xE0 + i] = 0x0440 + i;  // р..я
    constexpr char32_t box[48] = {0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563,
                                  0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
                                  0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
                                  0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
                                  0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580};
    for (int i = 0; i < 48; ++i) t[0xB0 + i] = box[i];
    // clang-format off
    constexpr char32_t tail[16] = {
        0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};
    // clang-format on
    for (int i = 0; i < 16; ++i) t[0xF0 + i] = tail[i];
    return t;
}();

// The CP866 byte of a code point, if the code page has it.
constexpr std::optional<unsigned char> unicodeToCp866(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
    for (int i = 0; i < 256; ++i)
        if (kCp866ToUnicode[i] == c) return static_cast<unsigned char>(i);
    return std::nullopt;
}

// Decodes one UTF-8 sequence at s[pos], advancing pos. Returns nullopt on a
// malformed sequence (pos still advances past the bad byte).
constexpr std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || b0 >= 0xF8) return std::nullopt;
    char32_t c = b0 & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[pos]);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

// Converts UTF-8 text to CP866, dropping characters the code page lacks.
std::string utf8ToCp866(std::string_view utf8);

// Converts CP866 bytes to UTF-8 (for messages and file names on the host).
std::string cp866ToUtf8(std::string_view cp866);

}  // namespace bytoman
