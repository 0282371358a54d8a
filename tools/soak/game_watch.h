// SPDX-License-Identifier: GPL-3.0-or-later
// What the soak checks each time the game comes back to its main screen:
// the standing drawing settings, that only the screen that owns a field
// changed it, that every text field holds a value of its chain or ladder
// (or one a loaded file put there), the display twins, the game club's cap,
// that the status panel shows the state and the rest of the screen is as a
// new game draws it, and that saves and loads did
// exactly what the file system allowed.
#pragma once

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/main_screen.h"
#include "rules/player_state.h"
#include "tools/soak/random_player.h"

namespace bytoman::soak {

struct SoakFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string buttonName(MainScreenButton button);

struct SoakCounts {
    std::int64_t returns = 0, days = 0, runs = 0, saves = 0, savedFiles = 0, loads = 0, loadedFiles = 0;
};

class GameWatch {
public:
    explicit GameWatch(RandomPlayer& player);

    // What the surface shows now is a new game's main screen.
    void takeNewGameScreen();
    // A new run of the program: the state is a new game's.
    void newRun();
    // Throws SoakFailure when a check fails.
    void screenReturned(MainScreenButton button, const PlayerState& state, std::int64_t now);

    std::int64_t lastReturnAt() const { return lastReturnAt_; }
    const SoakCounts& counts() const { return counts_; }

private:
    void checkOwnership(MainScreenButton button, const PlayerState& state) const;
    void checkLadders(const PlayerState& state) const;
    void checkTwins(const PlayerState& state) const;
    void checkPanel(const PlayerState& state) const;
    void checkScreenAroundThePanel() const;
    void checkSave(const PlayerState& state);
    void checkLoad(const PlayerState& state);
    void allowLoadedValues(const PlayerState& state);

    RandomPlayer& player_;
    PlayerState previous_;
    // The values a text field may hold.
    struct Ladder {
        const char* name;
        std::string PlayerState::*field;
        std::set<std::string> values;
    };
    Ladder& ladder(const char* name, std::string PlayerState::*field);

    std::vector<Ladder> ladders_;
    std::vector<std::uint8_t> newGameScreen_;
    std::set<std::string> loadedExperience_;
    std::int64_t lastReturnAt_ = 0;
    SoakCounts counts_;
};

}  // namespace bytoman::soak
