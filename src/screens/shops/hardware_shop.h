// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware shop ("PC"): one upgrade step at a time for each of the
// seven parts of the player's computer.
#pragma once

#include <span>
#include <string_view>

#include "game/player_state.h"

#include "text/language.h"

namespace bytoman {

// One step of a part's upgrade chain. An empty `current` is a part the
// player does not have yet.
struct UpgradeStep {
    std::string_view current;
    Text offer;
    std::string_view price;
    int charged;
    std::string_view next;
};

enum class HardwarePart { Processor, HardDisk, Memory, VideoMemory, Accelerator, Modem, Monitor };

std::span<const UpgradeStep> upgradeChain(HardwarePart part);

void runHardwareShop(PlayerState& state);

}  // namespace bytoman
