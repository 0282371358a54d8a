// SPDX-License-Identifier: GPL-3.0-or-later
// The dance club: any style of music, 50 dollars, and fun back at 100.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

void runDanceClub(PlayerState& state);

}  // namespace bytoman
