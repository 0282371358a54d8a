// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/speakable.h"

#include <cstdint>
#include <regex>

#include "text/language.h"

namespace bytoman {

namespace {

// Russian counts take one of three forms: 1, 21 доллар; 2-4, 22 доллара; 5-20, 25 долларов.
std::string russianCount(std::string_view digits, const char* one, const char* few, const char* many) {
    const std::uint64_t n = digits.size() > 2 ? std::stoull(std::string(digits.substr(digits.size() - 2)))
                                              : std::stoull(std::string(digits));
    const std::uint64_t last = n % 10, lastTwo = n % 100;
    const char* form = lastTwo >= 11 && lastTwo <= 14 ? many : last == 1 ? one : last >= 2 && last <= 4 ? few : many;
    return std::string(digits) + " " + form;
}

std::string englishCount(std::string_view digits, const char* one, const char* many) {
    return std::string(digits) + " " + (digits == "1" ? one : many);
}

// Every match of `pattern` in `text` replaced by what `said` makes of its number.
template <class Said>
std::string replaced(const std::string& text, const std::regex& pattern, Said said) {
    std::string out;
    auto from = text.cbegin();
    for (std::sregex_iterator m(text.begin(), text.end(), pattern), end; m != end; ++m) {
        out.append(from, (*m)[0].first);
        out += said((*m)[1].str());
        from = (*m)[0].second;
    }
    out.append(from, text.cend());
    return out;
}

std::string russian(std::string words) {
    static const std::regex salary(R"((\d+)\\)"), dollars(R"((\d+)\$)"), megabytes(R"((\d+) mb\b)"),
        modem(R"((\d+) kb в с)"), kilobits(R"((\d+) kb\b)");
    words = replaced(words, salary,
                     [](const std::string& n) { return russianCount(n, "доллар", "доллара", "долларов") + ", "; });
    words =
        replaced(words, dollars, [](const std::string& n) { return russianCount(n, "доллар", "доллара", "долларов"); });
    words = replaced(words, megabytes,
                     [](const std::string& n) { return russianCount(n, "мегабайт", "мегабайта", "мегабайт"); });
    words = replaced(words, modem, [](const std::string& n) { return n + " килобит в секунду"; });
    return replaced(words, kilobits, [](const std::string& n) { return n + " килобит"; });
}

std::string english(std::string words) {
    static const std::regex dollars(R"(\$(\d+))"), megabytes(R"((\d+) mb\b)"), modem(R"((\d+) bit/s)");
    words = replaced(words, dollars, [](const std::string& n) { return englishCount(n, "dollar", "dollars"); });
    words = replaced(words, megabytes, [](const std::string& n) { return englishCount(n, "megabyte", "megabytes"); });
    return replaced(words, modem, [](const std::string& n) { return n + " bits a second"; });
}

}  // namespace

std::string speakable(std::string_view utf8) {
    return language() == Language::English ? english(std::string(utf8)) : russian(std::string(utf8));
}

}  // namespace bytoman
