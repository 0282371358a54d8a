// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/sdl/sdl_hotkeys.h"

namespace bytoman {

// Runs on a key press before the translator sees it: true ends the event there, while false, as
// for Enter without Alt, lets it go on to the game.
bool hotkey(const SDL_KeyboardEvent& key, SdlScreen& screen, const std::function<void(const Framebuffer&)>& screenshot,
            bool& rulesAsked) {
    if (key.keysym.sym == SDLK_F1) {
        rulesAsked = true;
        return true;
    }
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    if (enter && (key.keysym.mod & KMOD_ALT)) {
        screen.toggleFullscreen();
        return true;
    }
    if (key.keysym.sym == SDLK_F12) {
        // With no frame shown yet the key is still used up.
        if (screenshot && screen.shown()) screenshot(*screen.shown());
        return true;
    }
    return false;
}

}  // namespace bytoman
