// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the game's credits in the standard message box.
#pragma once

namespace bytoman {

void runAboutBox();

}  // namespace bytoman
