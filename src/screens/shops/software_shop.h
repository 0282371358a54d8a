// The software shop ("Soft"): the next operating system and the next
// programming tool, each against the hardware it needs.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/player_state.h"

namespace bytoman {

// A step is refused when a hardware field holds one of the listed texts.
struct HardwareExclusion {
    std::string PlayerState::*field = nullptr;
    std::string_view values[3] = {};
};

struct SoftwareStep {
    std::string_view current;
    std::string_view lines[3];
    HardwareExclusion refusedWhen[4];
    std::string_view next;
    int charged;
};

std::span<const SoftwareStep> operatingSystemSteps();
std::span<const SoftwareStep> languageSteps();
bool hardwareRefuses(const PlayerState& state, const SoftwareStep& step);

void runSoftwareShop(PlayerState& state);

}  // namespace bytoman
