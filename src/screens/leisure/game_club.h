// SPDX-License-Identifier: GPL-3.0-or-later
// The game club: hours of play bought for fun, 5 dollars and 5 fun an hour.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

// Changes only `money` and `fun`; the main loop caps fun and redraws the rows.
void runGameClub(PlayerState& state);

}  // namespace bytoman
