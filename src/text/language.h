// SPDX-License-Identifier: GPL-3.0-or-later
// The language the game's texts are shown in: Russian, the game's own, or
// English when the player asks for it. Only what is shown changes; the
// player's state and the save files keep the game's own texts.
#pragma once

#include <string>
#include <string_view>

namespace bytoman {

enum class Language { Russian, English };

void setLanguage(Language language);
Language language();

// A price as the game's tables write it ("200$", "-15$"), as the language
// writes it: so in Russian, "$200" and "-$15" in English.
std::string dollars(std::string_view price);

// A text of the game in both languages, side by side in the tables, so that
// a row without its English does not compile. A Latin text that reads the
// same in both (a product's name, a price) may stand alone; a Russian one
// may not. English is plain ASCII: the Latin half of the 8x8 font.
class Text {
public:
    consteval Text(std::string_view russian, std::string_view english)
        : russian_(russian), english_(plainAscii(english)) {}
    consteval Text(std::string_view both) : russian_(plainAscii(both)), english_(both) {}
    template <std::size_t N>
    consteval Text(const char (&both)[N]) : Text(std::string_view(both, N - 1)) {}

    constexpr std::string_view russian() const { return russian_; }
    constexpr std::string_view english() const { return english_; }
    std::string_view shown() const { return language() == Language::English ? english_ : russian_; }
    operator std::string_view() const { return shown(); }

private:
    static consteval std::string_view plainAscii(std::string_view s) {
        for (char c : s)
            if (c < 0x20 || c > 0x7E) throw "an English text holds a character past plain ASCII";
        return s;
    }
    std::string_view russian_;
    std::string_view english_;
};

}  // namespace bytoman
