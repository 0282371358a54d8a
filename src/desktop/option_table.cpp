// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/option_table.h"

#include <charconv>

#include "text/language.h"

namespace bytoman::options {

// Turns the text of an option into a typed value, or into words saying what was wrong with it, and
// escapes text for the man page. Numbers are read whole or not at all: in "12px" the parse stops
// at 'p', short of the end, so it is refused, as are empty text, a leading '+' or space, and
// overflow.
std::optional<long long> wholeNumber(std::string_view text, long long from, long long to) {
    long long n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end != text.data() + text.size() || n < from || n > to) return std::nullopt;
    return n;
}

std::variant<Value, std::string> readValue(Kind kind, std::string_view text) {
    Value v;
    v.text = std::string(text);
    switch (kind) {
        case Kind::Flag:
            if (text != "yes" && text != "no") return std::string("no yes or no");
            v.yes = text == "yes";
            return v;
        case Kind::Whole:
            if (const auto n = wholeNumber(text, 0, 1LL << 62)) return v.number = *n, v;
            return std::string("no whole number");
        case Kind::Scale:
            if (const auto n = wholeNumber(text, 1, 16)) return v.number = *n, v;
            return std::string("no scale: give a whole number from 1 to 16");
        case Kind::Language:
            if (languageByCode(text)) return v;
            return "no language of the game: give " + languageCodes();
        case Kind::Folder:
            if (!text.empty()) return v;
            return std::string("a folder");
        case Kind::File: return v;
        case Kind::Rate:
            if (const auto n = wholeNumber(text, 50, 400)) return v.number = *n, v;
            return std::string("no speed: give a percent of the voice's own, from 50 to 400");
        case Kind::Size: {
            const auto x = text.find('x');
            // A window smaller than the game's picture shows none of it whole.
            const auto w = wholeNumber(text.substr(0, x), 640, 100000);
            const auto h = x == std::string_view::npos ? std::nullopt : wholeNumber(text.substr(x + 1), 480, 100000);
            if (!w || !h) return std::string("no size: give WIDTHxHEIGHT, at least 640x480");
            v.size = {int(*w), int(*h)};
            return v;
        }
    }
    return std::string("no value");
}

// Troff takes '-' as a hyphen and a line that starts with '.' or '\'' as a
// request: an option's name is written \-\-name.
std::string manEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '\\') out += '\\';
        out += c;
    }
    // Done after the loop, so that the backslash of \& is not itself doubled: ".so" becomes
    // "\&.so".
    if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace bytoman::options
