// SPDX-License-Identifier: GPL-3.0-or-later
// The reader: what the game shows, said in words for a player who cannot
// see the screen. It reads the texts the surface keeps, each with what the
// screen that drew it says it is (a panel row's label or value), and the
// buttons of what is open: when a screen or a box opens, its texts in
// reading order, the panel's last; when the pointer comes onto a button,
// the texts on it; when a text changes in place (the money after a
// purchase, an offer), the new one. It knows no screen's layout. Off
// unless asked.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/box.h"

namespace bytoman {

// How a player hears it. What the game shows by itself (an offer drawn a
// second later, a purchase's or a day's result, a box the day brings)
// waits until what is being said is heard whole: Polite. What answers the
// player's own move (the pointer on another button, a key, a press) cuts
// short what is being said and what waits: Cuts; Opened when it is a
// screen or box the player opened.
enum class Urgency { Polite, Cuts, Opened };

// Starts saying things through `say` (UTF-8); an empty function stops.
void startReader(std::function<void(const std::string& utf8, Urgency)> say);
bool readerOn();
// The game read the pointer there, the left button down or not (the mouse
// service tells the reader).
void readerLooked(int x, int y, bool pressed);

// On the player's keys: the whole screen in reading order; the panel alone.
void readerSayScreen();
void readerSayPanel();
// Says a text (cp866) the game has for the reader alone, such as a key
// typed into a field; what the surface shows now counts as said.
void readerSay(std::string_view cp866);
// What the screen or box about to open calls itself (cp866), said in the
// place of its title (the Russian Load box is titled "Save").
void readerNames(std::string_view cp866);
// F4: the last words said, again.
void readerSayAgain();

// The game's words for the reader, in its language: how a button's place
// among the buttons is said ("из": "PC, 8 из 12"), the keys, told once
// with the first words, and the drawn words made speakable. Without them
// the reader says the drawn words alone.
struct ReaderWords {
    std::string_view of, keys;  // cp866
    std::string (*speakable)(std::string_view utf8) = nullptr;
};
void readerUseWords(const ReaderWords& words);

}  // namespace bytoman
