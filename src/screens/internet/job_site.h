// SPDX-License-Identifier: GPL-3.0-or-later
// The job site: eight employers, each with what it asks of the player.
#pragma once

#include <array>

#include "platform/buttons.h"
#include "rules/employers.h"
#include "rules/player_state.h"
#include "ui/dialogs.h"

namespace bytoman {

// An employer's row is clicked in its name column; "Назад" under the rows.
constexpr Box nameColumn(const Employer& e) { return {180, e.yFrom, 310, e.yTo}; }
inline constexpr auto kJobSiteButtons = [] {
    std::array<Button, std::size(kEmployers) + 1> b{};
    for (std::size_t i = 0; i < std::size(kEmployers); ++i) b[i] = {nameColumn(kEmployers[i])};
    b.back() = {barButton(170), true};
    return b;
}();

void runJobSite(PlayerState& state);

}  // namespace bytoman
