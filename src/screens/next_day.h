// SPDX-License-Identifier: GPL-3.0-or-later
// The next day: the game's clock.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

// Pays the salary, counts experience while employed, takes 5 fun and counts
// the career on. Does not return when the day loses the game.
void runNextDay(PlayerState& state);

}  // namespace bytoman
