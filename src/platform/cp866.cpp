// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp866.h"

namespace bytoman {

std::string utf8ToCp866(std::string_view utf8) {
    std::string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // decodeUtf8 moves pos at least one byte on even when it fails, so the loop ends; a bad
        // sequence or a character the code page lacks adds nothing.
        if (auto c = decodeUtf8(utf8, pos))
            if (auto b = unicodeToCp866(*c)) out.push_back(static_cast<char>(*b));
    }
    return out;
}

std::string cp866ToUtf8(std::string_view cp866) {
    std::string out;
    for (unsigned char b : cp866) {
        const char32_t c = kCp866ToUnicode[b];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Two bytes: 0x80 in CP866 is U+0410 and becomes 0xD0 0x90.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Three bytes are enough, as the table has no code point above 0xFFFF.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace bytoman
