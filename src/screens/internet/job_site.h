// The job site: eight employers, each with what it asks of the player.
#pragma once

#include <string_view>
#include <vector>

#include "game/player_state.h"

namespace bytoman {

void runJobSite(PlayerState& state);

// Every salary a hire can set.
std::vector<std::string_view> jobSalaries();

}  // namespace bytoman
