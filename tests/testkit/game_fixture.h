// The fixture every game test starts from: a headless session with a
// scripted mouse and keyboard, the player's state, and the checks of
// screen_checks.h.
#pragma once

#include <gtest/gtest.h>

#include "game/player_state.h"
#include "platform/headless.h"
#include "testkit/screen_checks.h"

namespace bytoman::testkit {

// Points inside the main menu's entries and the next-day button.
struct Point {
    int x, y;
};
inline constexpr Point kNewGame{560, 70}, kSaveGame{560, 110}, kLoadGame{560, 150}, kOverGame{560, 190},
    kGameClub{560, 230}, kPC{560, 270}, kSoft{560, 310}, kStudy{560, 350}, kInternet{560, 390},
    kDanceClub{560, 430}, kAbout{560, 465}, kNextDay{230, 465};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the mouse service and opens the surface, as start-up does.
    void openSurface();
    // The main screen of a new game, as after start-up: the place from which
    // the dispatch loop calls every screen.
    void showMainScreen();
    // Runs the whole program on the script; returns its exit code.
    int runWholeProgram();

    std::int64_t now() const { return script.now(); }

    HeadlessBackend script;
    PlayerState state;
};

}  // namespace bytoman::testkit
