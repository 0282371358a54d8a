// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own keys, which the game never sees: Alt+Enter switches
// full screen, F12 takes a screenshot of the frame on the screen.
#pragma once

#include <SDL.h>

#include <functional>

#include "backends/sdl/sdl_screen.h"

namespace bytoman {

// True when the key was one of them, and it was done.
// F1 asks for the rules, which the game shows with the comforts.
bool hotkey(const SDL_KeyboardEvent& key, SdlScreen& screen, const std::function<void(const Framebuffer&)>& screenshot,
            bool& rulesAsked);

}  // namespace bytoman
