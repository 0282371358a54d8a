// SPDX-License-Identifier: GPL-3.0-or-later
// The reader: what the game shows, said in words for a player who cannot
// see the screen. It reads the texts the surface keeps and the buttons of
// what is open: when a screen or a box opens, its texts in reading order;
// when the pointer comes onto a button, the texts on it. Off unless asked.
#pragma once

#include <functional>
#include <string>

namespace bytoman {

// Starts saying things through `say` (UTF-8, each utterance cutting the
// one before it short, as screen readers do); an empty function stops.
void startReader(std::function<void(const std::string& utf8)> say);
bool readerOn();
// The game read the pointer there (the mouse service tells the reader).
void readerLooked(int x, int y);

}  // namespace bytoman
