// SPDX-License-Identifier: GPL-3.0-or-later
// Comforts a player may turn on (--comforts), off unless asked: a path box
// that takes the keys typed since it opened at once, with Esc, a cursor and
// the end of a long path; questions before a save replaces a file and
// before "Over Game", New Game or a closed window drops a game (Esc for
// No, and a way back); the salary row of a loaded game; a word of what the
// game did silently (saved, hired, a mailbox made, why the dating site
// waits, a course due); and after a loss, a new game, a saved one or the
// end. None changes a rule of play or the save file; without them the game
// is as it always was.
#pragma once

namespace bytoman {

void setComforts(bool on);
bool comforts();

}  // namespace bytoman
