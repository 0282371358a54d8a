// SPDX-License-Identifier: GPL-3.0-or-later
// The connection screen and its three site buttons.
#pragma once

#include "platform/buttons.h"
#include "rules/player_state.h"
#include "ui/dialogs.h"

namespace bytoman {

// The dating site, the job site, the mail site, and "Отключение".
inline constexpr Button kInternetMenuButtons[] = {
    {barButton(60)}, {barButton(80)}, {barButton(100)}, {barButton(170), true}};

void runInternetMenu(PlayerState& state);

}  // namespace bytoman
