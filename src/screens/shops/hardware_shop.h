// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware shop ("PC"): one upgrade step at a time for each of the
// seven parts of the player's computer.
#pragma once

#include "rules/hardware_chains.h"
#include "rules/player_state.h"

namespace bytoman {

void runHardwareShop(PlayerState& state);

}  // namespace bytoman
