// SPDX-License-Identifier: GPL-3.0-or-later
// The mail site: where the player registers a mailbox.
#pragma once

#include "platform/buttons.h"
#include "rules/player_state.h"
#include "ui/dialogs.h"

namespace bytoman {

// "Регистрация", and the way back to the Internet menu.
inline constexpr Button kMailSiteButtons[] = {{barButton(60)}, {barButton(170), true}};

void runMailSite(PlayerState& state);

}  // namespace bytoman
