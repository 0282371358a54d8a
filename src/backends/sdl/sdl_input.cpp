// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL window's translator: its mouse, keyboard and game controller
// events as the calls of the input every window shares.
#include <string_view>

#include "backends/sdl/sdl_backend.h"
#include "platform/cp866.h"
#include "platform/platform.h"

namespace bytoman {

namespace {

// Turns SDL's mouse, keyboard and controller events into calls of the shared window input, with
// translate() sending each event to its part. The keyboard comes in by two ways: key events give
// play keys and Backspace, text events give characters, so a press of Space can arrive by both.
// Mouse positions pass through surfacePoint() first. An event of no kind listed in translate()
// returns false, which leaves it to SdlBackend::take().
unsigned buttonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

// The system's names for the keys and buttons that play.
std::optional<KeyName> keyNameOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return KeyName::Left;
        case SDLK_RIGHT: return KeyName::Right;
        case SDLK_UP: return KeyName::Up;
        case SDLK_DOWN: return KeyName::Down;
        case SDLK_TAB: return KeyName::Tab;
        case SDLK_SPACE: return KeyName::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyName::Enter;
        case SDLK_ESCAPE: return KeyName::Escape;
        case SDLK_F2: return KeyName::F2;
        case SDLK_F3: return KeyName::F3;
        case SDLK_F4: return KeyName::F4;
        case SDLK_PAGEUP: return KeyName::PageUp;
        case SDLK_PAGEDOWN: return KeyName::PageDown;
        default: return std::nullopt;
    }
}

std::optional<PadButton> padButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        default: return std::nullopt;
    }
}

}  // namespace

bool SdlBackend::translateKey(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym == SDLK_BACKSPACE) {
        if (key.type == SDL_KEYDOWN) typed(kBackspaceKey);
        return true;
    }
    const auto name = keyNameOf(key.keysym.sym);
    // A held key repeats as a held button does: by being held.
    if (!name || key.repeat) return true;
    this->key(*name, key.type == SDL_KEYDOWN, (key.keysym.mod & KMOD_SHIFT) != 0);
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
    if (const auto pad = padButtonOf(e.cbutton.button)) padButton(*pad, e.type == SDL_CONTROLLERBUTTONDOWN);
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
            // The pointer moves first, so that the button changes where the click was, not where
            // the last motion ended.
            pointerAt(x, y);
            button(buttonBit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_TEXTINPUT: {
            const std::string_view s(e.text.text);
            // The loop has no step of its own: decodeUtf8() must move pos on, even when it returns
            // nothing. The two bytes D0 AF give U+042F, typed as the single code 9F; a character
            // CP866 lacks is dropped.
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
