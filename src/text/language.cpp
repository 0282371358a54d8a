// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.h"

namespace bytoman {

namespace {
Language gLanguage = Language::Russian;
}

void setLanguage(Language language) { gLanguage = language; }
std::string dollars(std::string_view price) {
    if (language() != Language::English || !price.ends_with('$')) return std::string(price);
    price.remove_suffix(1);
    const bool minus = price.starts_with('-');
    if (minus) price.remove_prefix(1);
    return (minus ? "-$" : "$") + std::string(price);
}

Language language() { return gLanguage; }

}  // namespace bytoman
