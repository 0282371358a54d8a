// SPDX-License-Identifier: GPL-3.0-or-later
// The game club: hours of play bought for fun, 5 dollars and 5 fun an hour.
#pragma once

#include "platform/buttons.h"
#include "rules/player_state.h"
#include "text/texts.h"

namespace bytoman {

// The hours: one less and one more (the arrows), "Отмена", "Готово"; then
// the question: Да, Нет.
inline constexpr Button kGameClubHoursButtons[] = {
    {{300, 85, 310, 97}, false, [] { return txt::kFewerHoursSaid.shown(); }},
    {{332, 85, 342, 97}, false, [] { return txt::kMoreHoursSaid.shown(); }},
    {{180, 105, 462, 115}, true},
    {{180, 120, 462, 130}}};
inline constexpr Button kGameClubQuestionButtons[] = {{{291, 170, 316, 180}}, {{326, 170, 351, 180}, true}};

// Changes only `money` and `fun`; the main loop caps fun and redraws the rows.
void runGameClub(PlayerState& state);

}  // namespace bytoman
