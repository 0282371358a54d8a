// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window's translator: its mouse, keyboard and game controller
// events as the calls of the input every window shares.
#include <string_view>

#include "backends/sdl/sdl_backend.h"
#include "platform/cp866.h"
#include "platform/platform.h"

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

std::optional<PlayKey> playKeyOf(const SDL_Keysym& k) {
    switch (k.sym) {
        case SDLK_LEFT: return PlayKey::Left;
        case SDLK_RIGHT: return PlayKey::Right;
        case SDLK_UP: return PlayKey::Up;
        case SDLK_DOWN: return PlayKey::Down;
        case SDLK_TAB: return (k.mod & KMOD_SHIFT) ? PlayKey::Previous : PlayKey::Next;
        case SDLK_SPACE: return PlayKey::Press;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return PlayKey::Enter;
        case SDLK_ESCAPE: return PlayKey::Leave;
        case SDLK_F2: return PlayKey::SayScreen;
        case SDLK_F3: return PlayKey::SayPanel;
        case SDLK_F4: return PlayKey::SayAgain;
        case SDLK_PAGEUP: return PlayKey::PageUp;
        case SDLK_PAGEDOWN: return PlayKey::PageDown;
        default: return std::nullopt;
    }
}

std::optional<PlayKey> playKeyOf(Uint8 padButton) {
    switch (padButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PlayKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PlayKey::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PlayKey::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PlayKey::Down;
        case SDL_CONTROLLER_BUTTON_A: return PlayKey::Press;
        case SDL_CONTROLLER_BUTTON_B: return PlayKey::Leave;
        case SDL_CONTROLLER_BUTTON_START: return PlayKey::Enter;
        case SDL_CONTROLLER_BUTTON_BACK: return PlayKey::SayScreen;
        case SDL_CONTROLLER_BUTTON_Y: return PlayKey::SayPanel;
        case SDL_CONTROLLER_BUTTON_X: return PlayKey::SayAgain;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PlayKey::PageUp;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PlayKey::PageDown;
        default: return std::nullopt;
    }
}

}  // namespace

bool SdlBackend::translateKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_BACKSPACE) {
        if (key.type == SDL_KEYDOWN) typed(kBackspaceKey);
        return true;
    }
    const auto play = playKeyOf(key.keysym);
    // A held key repeats as a held button does: by being held.
    if (!play || key.repeat) return true;
    playKey(*play, key.type == SDL_KEYDOWN, false);
    return true;
}

bool SdlBackend::translatePad(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        const Uint8 axis = e.caxis.axis;
        if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick(axis == SDL_CONTROLLER_AXIS_LEFTX ? e.caxis.value / 32767.0 : stickX(),
                  axis == SDL_CONTROLLER_AXIS_LEFTY ? e.caxis.value / 32767.0 : stickY());
        return true;
    }
    if (const auto play = playKeyOf(e.cbutton.button)) playKey(*play, e.type == SDL_CONTROLLERBUTTONDOWN, true);
    return true;
}

bool SdlBackend::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            const auto [x, y] = surfacePoint(e.motion.x, e.motion.y);
            pointerAt(x, y);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto [x, y] = surfacePoint(e.button.x, e.button.y);
            pointerAt(x, y);
            button(buttonBit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_TEXTINPUT: {
            const std::string_view s(e.text.text);
            for (std::size_t pos = 0; pos < s.size();)
                if (const auto c = decodeUtf8(s, pos))
                    if (const auto b = unicodeToCp866(*c)) typedText(*b);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: return translateKey(e.key);
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: return translatePad(e);
        default: return false;
    }
}

}  // namespace bytoman
