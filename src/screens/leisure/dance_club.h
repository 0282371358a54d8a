// SPDX-License-Identifier: GPL-3.0-or-later
// The dance club: any style of music, 50 dollars, and fun back at 100.
#pragma once

#include "platform/buttons.h"
#include "rules/player_state.h"
#include "ui/dialogs.h"

namespace bytoman {

// The four styles of music, one under another, then "Домой".
inline constexpr Button kDanceClubButtons[] = {
    {barButton(60)}, {barButton(80)}, {barButton(100)}, {barButton(120)}, {barButton(140), true}};

void runDanceClub(PlayerState& state);

}  // namespace bytoman
