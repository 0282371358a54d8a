// SPDX-License-Identifier: GPL-3.0-or-later
// The job site: eight employers, each with what it asks of the player.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

void runJobSite(PlayerState& state);

}  // namespace bytoman
