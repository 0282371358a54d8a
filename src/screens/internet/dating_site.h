// SPDX-License-Identifier: GPL-3.0-or-later
// The dating site: one encounter a visit, chosen by the player's job.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

void runDatingSite(PlayerState& state);

}  // namespace bytoman
