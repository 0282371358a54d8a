// SPDX-License-Identifier: GPL-3.0-or-later
// The software shop ("Soft"): the next operating system and the next
// programming tool, each against the hardware it needs.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

void runSoftwareShop(PlayerState& state);

}  // namespace bytoman
