// SPDX-License-Identifier: GPL-3.0-or-later
// The study screen: courses that complete what the software shop sold.
#pragma once

#include "rules/player_state.h"

namespace bytoman {

void runStudy(PlayerState& state);

}  // namespace bytoman
