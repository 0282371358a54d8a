// SPDX-License-Identifier: GPL-3.0-or-later
// The language the game's texts are shown in: Russian, the game's own, or
// English when the player asks for it. Only what is shown changes; the
// player's state and the save files keep the game's own texts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bytoman {

// The languages, in the order of the texts' columns.
enum class Language { Russian, English };

// Each language's row: its code (for --lang, the settings, recordings and
// the page), its own name for itself (UTF-8, for the page's choice), how
// it writes a price, whether its texts are the game's own as the game laid
// them out (a notice's lines touching, the weak-hardware line a pixel over
// the offer area's edge, the accelerator "Voodo"; a translation is laid
// out as it reads best), and the voices' names for it: speech-dispatcher's
// and SAPI's (a Windows language id).
struct LanguageRow {
    Language language;
    std::string_view code, name;
    bool dollarFirst;  // "$200", "-$15"; else the game's "200$"
    char thousands;  // between groups of three digits of a price ("$12,000"); 0: none, as the game writes it
    bool gamesOwnLayout;
    std::string_view speechDispatcher;
    unsigned sapi;
};
inline constexpr LanguageRow kLanguageTable[] = {
    {Language::Russian, "ru", "Русский", false, 0, true, "ru", 0x419},
    {Language::English, "en", "English", true, ',', false, "en", 0x409},
};
inline constexpr std::size_t kLanguageCount = std::size(kLanguageTable);
constexpr bool languageRowsInOrder() {
    for (std::size_t i = 0; i < kLanguageCount; ++i)
        if (kLanguageTable[i].language != Language(i)) return false;
    return true;
}
static_assert(languageRowsInOrder(), "a row each language, in the order of Language");
// The game's own, which it is without being asked.
inline constexpr Language kGamesLanguage = Language::Russian;

std::optional<Language> languageByCode(std::string_view code);
std::string_view languageCode(Language language);
const LanguageRow& languageRow(Language language);
// The codes, in the table's order; and as "ru or en", for a line that
// says which are taken.
std::vector<std::string> languageCodeList();
std::string languageCodes();

void setLanguage(Language language);
Language language();

// A price as the game's tables write it ("200$", "-15$", "12000$"), as the
// language writes it: so in Russian, "$200", "-$15" and "$12,000" in English.
std::string dollars(std::string_view price);

// A text of the game in every language, a column each side by side in the
// tables, so that a row without a column for each does not compile. A
// Latin text that reads the same in all (a product's name, a price) may
// stand alone; a Russian one may not. Every language but the game's own is
// plain ASCII: the Latin half of the 8x8 font (CP866 has Cyrillic besides).
class Text {
public:
    template <class... Columns>
    requires(sizeof...(Columns) == kLanguageCount - 1) consteval Text(std::string_view own, Columns... others)
        : columns_{own, plainAscii(others)...} {}
    consteval Text(std::string_view all) { columns_.fill(plainAscii(all)); }
    template <std::size_t N>
    consteval Text(const char (&all)[N]) : Text(std::string_view(all, N - 1)) {}

    constexpr std::string_view in(Language l) const { return columns_[std::size_t(l)]; }
    constexpr std::string_view russian() const { return in(Language::Russian); }
    constexpr std::string_view english() const { return in(Language::English); }
    std::string_view shown() const { return in(language()); }
    operator std::string_view() const { return shown(); }

private:
    static consteval std::string_view plainAscii(std::string_view s) {
        for (char c : s)
            if (c < 0x20 || c > 0x7E) throw "a text of another language holds a character past plain ASCII";
        return s;
    }
    std::array<std::string_view, kLanguageCount> columns_{};
};

}  // namespace bytoman
