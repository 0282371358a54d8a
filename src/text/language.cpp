// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.h"

namespace bytoman {

namespace {
// Keeps the one current language that texts consult each time they are shown, so a change affects
// later drawing only. It also maps languages to codes and back, and rewrites prices.
Language gLanguage = kGamesLanguage;
}

std::optional<Language> languageByCode(std::string_view code) {
    for (const LanguageRow& row : kLanguageTable)
        if (row.code == code) return row.language;
    return std::nullopt;
}

const LanguageRow& languageRow(Language language) { return kLanguageTable[std::size_t(language)]; }
std::string_view languageCode(Language language) { return languageRow(language).code; }

std::vector<std::string> languageCodeList() {
    std::vector<std::string> codes;
    for (const LanguageRow& row : kLanguageTable) codes.emplace_back(row.code);
    return codes;
}

std::string languageCodes() {
    const std::vector<std::string> list = languageCodeList();
    std::string codes;
    for (std::size_t i = 0; i < list.size(); ++i)
        codes += std::string(i == 0 ? "" : i + 1 == list.size() ? " or " : ", ") + list[i];
    return codes;
}

void setLanguage(Language language) { gLanguage = language; }
namespace {
// The digits with the separator between groups of three, from the right.
std::string grouped(std::string_view digits, char separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (separator && i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}
}  // namespace

std::string dollars(std::string_view price) {
    const LanguageRow& row = languageRow(language());
    if (!price.ends_with('$')) return std::string(price);
    price.remove_suffix(1);
    const bool minus = price.starts_with('-');
    if (minus) price.remove_prefix(1);
    const bool digits = !price.empty() && price.find_first_not_of("0123456789") == std::string_view::npos;
    const std::string amount = digits ? grouped(price, row.thousands) : std::string(price);
    return std::string(minus ? "-" : "") + (row.dollarFirst ? "$" + amount : amount + "$");
}

Language language() { return gLanguage; }

}  // namespace bytoman
