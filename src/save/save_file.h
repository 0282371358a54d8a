// SPDX-License-Identifier: GPL-3.0-or-later
// The save file: the player's state as lines of text, and those lines as
// bytes. No screen and no file system here, so it can be tested and fuzzed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/player_state.h"

namespace bytoman {

// The 14 lines of the classic file, then the operating system and the
// programming skill, which the classic file forgot.
inline constexpr int kClassicSaveLines = 14;
inline constexpr int kSaveLines = 16;
inline constexpr std::size_t kMaxTextLength = 255;

std::vector<std::string> saveLines(const PlayerState& state);
// The lines, each ended by CR LF.
std::string saveFileBytes(const PlayerState& state);

// Reads up to kSaveLines lines. A line ends at LF (a CR right before it
// belongs to the line end) or at the end of the file (a CR there too);
// only its first 255 characters are kept.
std::vector<std::string> readSaveLines(std::string_view bytes);

// The state the lines describe, on top of the current one (which gives the
// fields an old file lacks), or nothing when the lines are no saved game.
std::optional<PlayerState> loadSaveLines(const std::vector<std::string>& lines, const PlayerState& current);

}  // namespace bytoman
