// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's input: the pointer as a pixel of the surface with its
// buttons, the keys as CP866 codes in the game's 15-key buffer, and, with
// responsive clicks, the presses kept until the game takes them.
#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/sdl_screen.h"
#include "platform/backend.h"
#include "platform/key_buffer.h"

namespace bytoman {

class SdlInput {
public:
    // Takes what an event says of the mouse and the keys; false when it
    // says nothing of them.
    bool take(const SDL_Event& e, const SdlScreen& screen);

    PointerReading pointer;
    KeyBuffer keys;
    bool keepPresses = false;
    std::vector<PointerReading> presses;  // left presses not yet taken
    bool takeEscape = false;  // Esc as a key (27), for the comforts' path box

private:
    void moved(int windowX, int windowY, const SdlScreen& screen);
    void typed(const char* utf8);
};

}  // namespace bytoman
