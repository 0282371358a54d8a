// SPDX-License-Identifier: GPL-3.0-or-later
// The Save Game and Load Game commands.
#pragma once

#include <cstddef>
#include <string>

#include "rules/player_state.h"

namespace bytoman {

// A saved game is a few hundred bytes; anything past this is no saved game.
inline constexpr std::size_t kLargestSaveFile = 1 << 20;

// Writes the game to the typed path; a failure leaves any old file as it
// was and says so in a message box.
void runSaveGame(const PlayerState& state);
// The same; true when the game was saved.
bool saveGameAsked(const PlayerState& state);
// Reads a game from the typed path; a file that cannot be read or is no
// saved game changes nothing and says so in a message box.
void runLoadGame(PlayerState& state);
// Load Game, and whether a game was loaded.
bool loadGameAsked(PlayerState& state);

// The file side of the two commands, without the boxes. A save is saved,
// or saved without the system's word that it is on the disk, or not.
struct SaveWritten {
    bool saved = false;
    bool confirmed = false;
    operator bool() const { return saved; }  // NOLINT: a save is saved or not, as it was a bool
};
SaveWritten writeSaveFile(const std::string& path, const PlayerState& state);
bool readSaveFile(const std::string& path, PlayerState& state);

}  // namespace bytoman
