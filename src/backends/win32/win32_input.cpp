// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 window's translator: its mouse and keyboard messages and the
// gamepads' states as the calls of the input every window shares.
#include <windows.h>
#include <windowsx.h>
#include <xinput.h>

#include <optional>

#include "backends/win32/win32_backend.h"
#include "platform/cp866.h"
#include "platform/platform.h"

namespace bytoman {

namespace {

std::optional<PlayKey> playKeyOf(WPARAM vk) {
    switch (vk) {
        case VK_LEFT: return PlayKey::Left;
        case VK_RIGHT: return PlayKey::Right;
        case VK_UP: return PlayKey::Up;
        case VK_DOWN: return PlayKey::Down;
        case VK_TAB: return GetKeyState(VK_SHIFT) < 0 ? PlayKey::Previous : PlayKey::Next;
        case VK_SPACE: return PlayKey::Press;
        case VK_RETURN: return PlayKey::Enter;
        case VK_ESCAPE: return PlayKey::Leave;
        case VK_F2: return PlayKey::SayScreen;
        case VK_F3: return PlayKey::SayPanel;
        case VK_F4: return PlayKey::SayAgain;
        case VK_PRIOR: return PlayKey::PageUp;
        case VK_NEXT: return PlayKey::PageDown;
        default: return std::nullopt;
    }
}

struct PadButton {
    WORD bit;
    PlayKey key;
};
constexpr PadButton kPadButtons[] = {
    {XINPUT_GAMEPAD_DPAD_LEFT, PlayKey::Left},
    {XINPUT_GAMEPAD_DPAD_RIGHT, PlayKey::Right},
    {XINPUT_GAMEPAD_DPAD_UP, PlayKey::Up},
    {XINPUT_GAMEPAD_DPAD_DOWN, PlayKey::Down},
    {XINPUT_GAMEPAD_A, PlayKey::Press},
    {XINPUT_GAMEPAD_B, PlayKey::Leave},
    {XINPUT_GAMEPAD_START, PlayKey::Enter},
    {XINPUT_GAMEPAD_BACK, PlayKey::SayScreen},
    {XINPUT_GAMEPAD_Y, PlayKey::SayPanel},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, PlayKey::PageUp},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, PlayKey::PageDown},
    {XINPUT_GAMEPAD_X, PlayKey::SayAgain},
};

}  // namespace

bool Win32Backend::translateKey(WPARAM vk, bool down, LPARAM lp) {
    if (vk == VK_F1) {
        if (down) askForRules();
        return true;
    }
    if (vk == VK_BACK) {
        if (down) typed(kBackspaceKey);
        return true;
    }
    const auto play = playKeyOf(vk);
    const bool repeat = down && (lp & (1 << 30));
    return play && playKey(*play, down, false, repeat);
}

bool Win32Backend::take(UINT message, WPARAM wp, LPARAM lp) {
    const auto at = [&] {
        const auto [x, y] = surfacePoint(lp);
        pointerAt(x, y);
    };
    switch (message) {
        case WM_MOUSEMOVE: at(); return true;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: at(), button(1, message == WM_LBUTTONDOWN); return true;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP: at(), button(2, message == WM_RBUTTONDOWN); return true;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP: at(), button(4, message == WM_MBUTTONDOWN); return true;
        case WM_KEYDOWN:
        case WM_KEYUP: return translateKey(wp, message == WM_KEYDOWN, lp);
        // Another window has the keyboard: what is held is let go. Windows
        // goes on with its own handling.
        case WM_KILLFOCUS: focusLost(); return false;
        case WM_ACTIVATEAPP:
            if (!wp) focusLost();
            return false;
        case WM_CHAR:
            // Enter, Backspace and Esc came as keys; a character the path
            // box can take comes as text.
            if (wp >= 32 && (wp < 0xD800 || wp > 0xDFFF))
                if (const auto b = unicodeToCp866(char32_t(wp))) typedText(*b);
            return true;
        default: return false;
    }
}

// Each button that went down or up is a key of play; the left stick
// moves the pointer.
void Win32Backend::takePad(const PadState& before, const PadState& now) {
    for (const PadButton& b : kPadButtons)
        if ((now.buttons ^ before.buttons) & b.bit) playKey(b.key, now.buttons & b.bit, true);
    if (now.stickX != before.stickX || now.stickY != before.stickY)
        stick(now.stickX / 32767.0, -now.stickY / 32767.0);  // XInput's up is positive
}

}  // namespace bytoman
