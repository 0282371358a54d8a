// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/sdl/sdl_input.h"

#include <string_view>

#include "platform/cp866.h"

namespace bytoman {

namespace {

unsigned buttonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

}  // namespace

void SdlInput::moved(int windowX, int windowY, const SdlScreen& screen) {
    const auto [x, y] = screen.surfacePoint(windowX, windowY);
    pointer.x = x;
    pointer.y = y;
}

void SdlInput::typed(const char* utf8) {
    std::string_view s(utf8);
    std::size_t pos = 0;
    while (pos < s.size())
        if (auto c = decodeUtf8(s, pos))
            if (auto b = unicodeToCp866(*c)) keys.push(*b);
}

bool SdlInput::take(const SDL_Event& e, const SdlScreen& screen) {
    switch (e.type) {
        case SDL_MOUSEMOTION: moved(e.motion.x, e.motion.y, screen); return true;
        case SDL_MOUSEBUTTONDOWN:
            moved(e.button.x, e.button.y, screen);
            pointer.buttons |= buttonBit(e.button.button);
            if (keepPresses && e.button.button == SDL_BUTTON_LEFT) presses.push_back({pointer.x, pointer.y, 1});
            return true;
        case SDL_MOUSEBUTTONUP:
            moved(e.button.x, e.button.y, screen);
            pointer.buttons &= ~buttonBit(e.button.button);
            return true;
        case SDL_TEXTINPUT: typed(e.text.text); return true;
        case SDL_KEYDOWN:
            // Enter and Backspace come as keys; everything else the path box
            // takes comes as text.
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                keys.push(13);
            else if (e.key.keysym.sym == SDLK_BACKSPACE)
                keys.push(8);
            else if (e.key.keysym.sym == SDLK_ESCAPE && takeEscape)
                keys.push(27);
            return true;
        default: return false;
    }
}

}  // namespace bytoman
