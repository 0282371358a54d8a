// SPDX-License-Identifier: GPL-3.0-or-later
// XInput's gamepads: looked for at the start and when a device comes or
// goes, then read while one is connected (XInput tells nothing by itself).
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "backends/win32/win32_backend.h"

namespace bytoman {

class Win32Pads {
public:
    // A connected pad is read this often; while none is, the slots are
    // looked at again this often.
    static constexpr int kReadEveryMs = 16, kLookAgainEveryMs = 2000;
    using State = Win32Backend::PadState;

    // Which of the four pads are connected (XInput's DLL loaded the first time).
    void look();
    // Looks again if the last look was long enough before `nowMs`.
    void lookNowAndThen(std::uint64_t nowMs);
    bool connected() const;
    // The connected pads whose state changed since the last read: before and now.
    std::vector<std::pair<State, State>> read();

private:
    using GetState = DWORD(WINAPI*)(DWORD, void*);
    GetState getState_ = nullptr;
    bool loaded_ = false;
    std::uint64_t lookedAt_ = 0;
    std::array<bool, 4> connected_{};
    std::array<State, 4> last_{};
};

}  // namespace bytoman
