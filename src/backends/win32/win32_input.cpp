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

// The system's names for the keys and buttons that play.
std::optional<KeyName> keyNameOf(WPARAM vk) {
    switch (vk) {
        case VK_LEFT: return KeyName::Left;
        case VK_RIGHT: return KeyName::Right;
        case VK_UP: return KeyName::Up;
        case VK_DOWN: return KeyName::Down;
        case VK_TAB: return KeyName::Tab;
        case VK_SPACE: return KeyName::Space;
        case VK_RETURN: return KeyName::Enter;
        case VK_ESCAPE: return KeyName::Escape;
        case VK_F2: return KeyName::F2;
        case VK_F3: return KeyName::F3;
        case VK_F4: return KeyName::F4;
        case VK_PRIOR: return KeyName::PageUp;
        case VK_NEXT: return KeyName::PageDown;
        default: return std::nullopt;
    }
}

struct PadBit {
    WORD bit;
    PadButton button;
};
constexpr PadBit kPadBits[] = {
    {XINPUT_GAMEPAD_DPAD_LEFT, PadButton::Left},
    {XINPUT_GAMEPAD_DPAD_RIGHT, PadButton::Right},
    {XINPUT_GAMEPAD_DPAD_UP, PadButton::Up},
    {XINPUT_GAMEPAD_DPAD_DOWN, PadButton::Down},
    {XINPUT_GAMEPAD_A, PadButton::A},
    {XINPUT_GAMEPAD_B, PadButton::B},
    {XINPUT_GAMEPAD_X, PadButton::X},
    {XINPUT_GAMEPAD_Y, PadButton::Y},
    {XINPUT_GAMEPAD_START, PadButton::Start},
    {XINPUT_GAMEPAD_BACK, PadButton::Back},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, PadButton::LeftShoulder},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, PadButton::RightShoulder},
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
    const auto name = keyNameOf(vk);
    const bool repeat = down && (lp & (1 << 30));
    return name && key(*name, down, GetKeyState(VK_SHIFT) < 0, repeat);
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
    for (const PadBit& b : kPadBits)
        if ((now.buttons ^ before.buttons) & b.bit) padButton(b.button, now.buttons & b.bit);
    if (now.stickX != before.stickX || now.stickY != before.stickY)
        stick(now.stickX / 32767.0, -now.stickY / 32767.0);  // XInput's up is positive
}

}  // namespace bytoman
