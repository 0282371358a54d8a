// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printable.h"

namespace bytoman {

namespace {

// The length of the UTF-8 sequence of one printable character at the
// start, or 0: a control byte (C0, DEL, C1), a stray or overlong byte.
std::size_t printableSequence(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned lead = byte(0);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    const std::size_t length = lead >= 0xc2 && lead < 0xe0   ? 2
                               : lead >= 0xe0 && lead < 0xf0 ? 3
                               : lead >= 0xf0 && lead < 0xf5 ? 4
                                                             : 0;
    if (length == 0 || s.size() < length) return 0;
    unsigned code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    const unsigned smallest[] = {0, 0, 0xa0, 0x800, 0x10000};  // C1 controls end at 0x9f
    if (code < smallest[length] || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff) return 0;
    return length;
}

}  // namespace

std::string printable(std::string_view text, std::size_t most) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t taken = 0;
    while (taken < text.size()) {
        const std::size_t n = printableSequence(text.substr(taken));
        if (out.size() + (n > 0 ? n : 4) > most) break;
        if (n > 0) {
            out.append(text.substr(taken, n));
            taken += n;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[taken++]);
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    if (taken < text.size()) out += "...";
    return out;
}

}  // namespace bytoman
