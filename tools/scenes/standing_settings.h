// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing settings in force between screens: white, the 8x8 font at
// size 1, solid dark-grey fill, text centred both ways, the pointer shown.
#pragma once

#include <string>

namespace bytoman {

// What of the standing settings is not in force now; empty when they hold.
std::string brokenStandingSettings();

}  // namespace bytoman
