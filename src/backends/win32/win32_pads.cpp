// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/win32/win32_pads.h"

#include <xinput.h>

#include <algorithm>

namespace bytoman {

namespace {

bool sameState(const Win32Pads::State& a, const Win32Pads::State& b) {
    return a.buttons == b.buttons && a.stickX == b.stickX && a.stickY == b.stickY;
}

}  // namespace

void Win32Pads::look() {
    if (!loaded_) {
        // Set before the DLLs are tried, so a system without one is not searched again at each
        // look.
        loaded_ = true;
        // Windows 8 and later have 1.4; Windows 7 the old 9.1.0. A system
        // with neither has no pads for the game.
        for (const wchar_t* dll : {L"xinput1_4.dll", L"xinput9_1_0.dll"})
            if (const HMODULE m = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
                getState_ = reinterpret_cast<GetState>(reinterpret_cast<void*>(GetProcAddress(m, "XInputGetState")));
                if (getState_) break;
            }
    }
    for (DWORD i = 0; i < 4; ++i) {
        XINPUT_STATE s{};
        // With no DLL getState_ stays null and all four count as not connected; read() relies on
        // this and calls it unchecked.
        connected_[i] = getState_ && getState_(i, &s) == ERROR_SUCCESS;
        // A pad that comes back is compared with one at rest, not with what it held before.
        if (!connected_[i]) last_[i] = {};
    }
}

void Win32Pads::lookNowAndThen(std::uint64_t nowMs) {
    if (nowMs - lookedAt_ < std::uint64_t(kLookAgainEveryMs)) return;
    lookedAt_ = nowMs;
    look();
}

bool Win32Pads::connected() const { return std::find(connected_.begin(), connected_.end(), true) != connected_.end(); }

std::vector<std::pair<Win32Pads::State, Win32Pads::State>> Win32Pads::read() {
    std::vector<std::pair<State, State>> changed;
    for (DWORD i = 0; i < 4; ++i) {
        if (!connected_[i]) continue;
        XINPUT_STATE s{};
        if (getState_(i, &s) != ERROR_SUCCESS) {
            connected_[i] = false;  // let go as it went
            // A pad lost with A held gives {A} before and nothing after, which takePad() turns
            // into A's release.
            if (!sameState(last_[i], {})) changed.push_back({last_[i], {}});
            last_[i] = {};
            continue;
        }
        const State now{s.Gamepad.wButtons, s.Gamepad.sThumbLX, s.Gamepad.sThumbLY};
        // Only the buttons and the left stick are compared, so a trigger or the right stick alone
        // reports nothing.
        if (!sameState(now, last_[i])) changed.push_back({last_[i], now});
        last_[i] = now;
    }
    return changed;
}

}  // namespace bytoman
