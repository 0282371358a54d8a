// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the game, a few pages of them: a comfort (--comforts), shown
// on F1 or the page's button, and left for the main screen.
#pragma once

namespace bytoman {

void runRules();

}  // namespace bytoman
