// SPDX-License-Identifier: GPL-3.0-or-later
// CP866 texts written as readable UTF-8 in the source: "Назад"_cp is the
// CP866 bytes of the word, converted while compiling. A character that the
// code page lacks stops the build.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cp866.h"

namespace bytoman {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
};

template <std::size_t N>
struct Cp866Bytes {
    char data[N]{};
    std::size_t size = 0;
};

template <Utf8Literal S>
consteval auto convertToCp866() {
    Cp866Bytes<sizeof(S.bytes)> out{};
    const std::string_view in(S.bytes, sizeof(S.bytes) - 1);
    std::size_t pos = 0;
    while (pos < in.size()) {
        const auto c = decodeUtf8(in, pos);
        if (!c) throw "malformed UTF-8 in a game text";
        const auto b = unicodeToCp866(*c);
        if (!b) throw "a game text holds a character that CP866 does not have";
        out.data[out.size++] = static_cast<char>(*b);
    }
    return out;
}

template <Utf8Literal S>
struct Cp866Storage {
    static constexpr auto value = convertToCp866<S>();
};

template <Utf8Literal S>
consteval std::string_view operator""_cp() {
    return {Cp866Storage<S>::value.data, Cp866Storage<S>::value.size};
}

}  // namespace bytoman
