// SPDX-License-Identifier: GPL-3.0-or-later
// The mail site: where the player registers a mailbox.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

void runMailSite(PlayerState& state);

}  // namespace bytoman
