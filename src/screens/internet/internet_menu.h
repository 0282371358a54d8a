// SPDX-License-Identifier: GPL-3.0-or-later
// The connection screen and its three site buttons.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

void runInternetMenu(PlayerState& state);

}  // namespace bytoman
