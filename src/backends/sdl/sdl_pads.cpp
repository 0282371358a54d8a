// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/sdl/sdl_pads.h"

#include <algorithm>

namespace bytoman {

// Keeps the list of opened controllers between start() and stop(), changed by the added and
// removed events that take() is given.
void SdlPads::start() {
    started_ = true;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPads::stop() {
    for (SDL_GameController* pad : open_) SDL_GameControllerClose(pad);
    open_.clear();
    started_ = false;
    // After an earlier stop() the subsystem is down, so nothing is quit twice.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPads::take(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) open_.push_back(pad);
        return true;
    }
    if (e.type != SDL_CONTROLLERDEVICEREMOVED) return false;
    const auto gone = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* pad) {
        // Here `which` is an instance ID; in the added event it was a device index.
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which;
    });
    if (gone != open_.end()) {
        SDL_GameControllerClose(*gone);
        open_.erase(gone);
    }
    return true;
}

}  // namespace bytoman
