// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shut-down of the game.
#pragma once

#include "platform/backend.h"

namespace bytoman {

// Runs the whole program on a backend and returns its exit code. Every way
// the game ends comes back here, so the surface is always closed.
int runProgram(Backend& backend);

}  // namespace bytoman
