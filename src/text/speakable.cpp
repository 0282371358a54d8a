// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/speakable.h"

#include <cctype>
#include <cstddef>
#include <span>

#include "text/language.h"

namespace bytoman {

namespace {

// A number's words: the form a count takes, by the count. Russian's three:
// 1, 21 доллар; 2-4, 22 доллара; 5-20, 25 долларов. English's two: 1
// dollar, 21 dollars.
struct Forms {
    const char *one, *few, *many;
};

const char* russianForm(std::string_view digits, const Forms& f) {
    const std::string_view last2 = digits.substr(digits.size() > 2 ? digits.size() - 2 : 0);
    const int n = last2.size() == 2 ? (last2[0] - '0') * 10 + (last2[1] - '0') : last2[0] - '0';
    if (n % 100 >= 11 && n % 100 <= 14) return f.many;
    return n % 10 == 1 ? f.one : n % 10 >= 2 && n % 10 <= 4 ? f.few : f.many;
}
const char* englishForm(std::string_view digits, const Forms& f) { return digits == "1" ? f.one : f.many; }

// A number drawn with a sign before or after it ("8000$", "$8000", "40 mb"),
// said as the number and its words; `then` follows them (a salary's job).
struct Rule {
    std::string_view before, after;
    Forms words;
    std::string_view then = "";
};

constexpr Rule kRussian[] = {
    {"", "\\", {"доллар", "доллара", "долларов"}, ", "},
    {"", "$", {"доллар", "доллара", "долларов"}},
    {"", " mb", {"мегабайт", "мегабайта", "мегабайт"}},
    {"", " kb в с", {"килобит в секунду", "килобит в секунду", "килобит в секунду"}},
    {"", " kb", {"килобит", "килобит", "килобит"}},
};
constexpr Rule kEnglish[] = {
    {"$", "", {"dollar", "dollars", "dollars"}},
    {"", " mb", {"megabyte", "megabytes", "megabytes"}},
    {"", " MB", {"megabyte", "megabytes", "megabytes"}},
    {"", " GB", {"gigabyte", "gigabytes", "gigabytes"}},
    {"", " bit/s", {"bits a second", "bits a second", "bits a second"}},
};

// Each language's rules and the form of its counts, in the order of Language.
struct Speech {
    std::span<const Rule> rules;
    const char* (*form)(std::string_view digits, const Forms& f);
};
constexpr Speech kRulesOf[] = {{kRussian, russianForm}, {kEnglish, englishForm}};
static_assert(std::size(kRulesOf) == kLanguageCount, "the reader's rules for every language");

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The rule that fits the number text[from, to), if any.
const Rule* ruleFor(std::string_view text, std::size_t from, std::size_t to, std::span<const Rule> rules) {
    for (const Rule& r : rules) {
        const bool before = from >= r.before.size() && text.substr(from - r.before.size(), r.before.size()) == r.before;
        const bool after = text.substr(to).starts_with(r.after);
        const std::size_t end = to + r.after.size();
        // "40 mb" is megabytes; "40 mbit" would not be.
        const bool whole = r.after.empty() || !letter(r.after.back()) || end >= text.size() || !letter(text[end]);
        if (before && after && whole) return &r;
    }
    return nullptr;
}

// The end of the number at `from`: its digits, and the language's thousands
// separator where three digits follow it ("8,000").
std::size_t numberEnd(std::string_view text, std::size_t from, char thousands) {
    std::size_t end = from;
    for (;;) {
        while (end < text.size() && digit(text[end])) ++end;
        const std::string_view next = text.substr(end, 5);
        const bool group = thousands && end > from && next.size() >= 4 && next[0] == thousands && digit(next[1]) &&
                           digit(next[2]) && digit(next[3]) && (next.size() == 4 || !digit(next[4]));
        if (!group) return end;
        ++end;
    }
}

std::string said(std::string_view text, const Speech& speech, char thousands) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = numberEnd(text, i, thousands);
        const Rule* r = end > i && (i == 0 || !digit(text[i - 1])) ? ruleFor(text, i, end, speech.rules) : nullptr;
        if (r && !out.ends_with(r->before)) r = nullptr;  // its sign went into the words before
        if (!r) {
            out += text[i++];
            continue;
        }
        out.resize(out.size() - r->before.size());
        const std::string_view digits = text.substr(i, end - i);
        out.append(digits).append(" ").append(speech.form(digits, r->words)).append(r->then);
        i = end + r->after.size();
    }
    return out;
}

}  // namespace

std::string speakable(std::string_view utf8) {
    return said(utf8, kRulesOf[std::size_t(language())], languageRow(language()).thousands);
}

}  // namespace bytoman
