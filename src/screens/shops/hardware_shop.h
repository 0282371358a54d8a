// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware shop ("PC"): one upgrade step at a time for each of the
// seven parts of the player's computer.
#pragma once

#include <array>

#include "platform/buttons.h"
#include "rules/player_state.h"

namespace bytoman {

// Its eight buttons, 14 pixels high and 20 apart, each hit strictly inside
// its outline: a part each from the processor to the monitor, then "Назад".
constexpr Box hardwareButtonOutline(int i) { return {180, 53 + 20 * i, 462, 67 + 20 * i}; }
inline constexpr int kHardwareBackButton = 7;
inline constexpr auto kHardwareShopButtons = [] {
    std::array<Button, kHardwareBackButton + 1> b{};
    for (int i = 0; i <= kHardwareBackButton; ++i) {
        const Box o = hardwareButtonOutline(i);
        b[std::size_t(i)] = {{o.x1 + 1, o.y1 + 1, o.x2 - 1, o.y2 - 1}, i == kHardwareBackButton};
    }
    return b;
}();

void runHardwareShop(PlayerState& state);

}  // namespace bytoman
