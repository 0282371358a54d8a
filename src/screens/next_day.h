// SPDX-License-Identifier: GPL-3.0-or-later
// The next day: the game's clock.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

// With the comforts a day that loses the game throws this after its box,
// for the player to choose what follows.
struct GameLost {};

// Pays the salary, counts experience while employed, takes 5 fun and counts
// the career on. A day that loses the game says so and ends the program
// (with the comforts, throws GameLost instead).
void runNextDay(PlayerState& state);

}  // namespace bytoman
