// SPDX-License-Identifier: GPL-3.0-or-later
// The game controllers SDL knows (its mapping database names their
// buttons), opened as they are connected and closed as they go.
#pragma once

#include <SDL.h>

#include <vector>

namespace bytoman {

class SdlPads {
public:
    // Starts SDL's game controllers: the ones already there are told as connected.
    void start();
    void stop();
    // Opens or closes the controller an event tells of; false for any other event.
    bool take(const SDL_Event& e);
    bool started() const { return started_; }
    bool anyOpen() const { return !open_.empty(); }

private:
    std::vector<SDL_GameController*> open_;
    bool started_ = false;
};

}  // namespace bytoman
