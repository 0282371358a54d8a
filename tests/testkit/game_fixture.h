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
    // A new, empty script (its clock back at 0) for the next case of a table.
    void freshScript() { script = HeadlessBackend{}; }

    HeadlessBackend script;
    PlayerState state;
};

}  // namespace bytoman::testkit

namespace bytoman::testkit {

// Plays clicks one second apart, each held for half a second, so that each
// is seen by exactly one reading of a screen loop (readings fall a few
// milliseconds after each whole second).
class Player {
public:
    explicit Player(HeadlessBackend& script, std::int64_t start = 0) : script_(script), t_(start) {}
    Player& click(Point p) {
        script_.clickAt(t_, p.x, p.y, 500);
        t_ += 1000;
        return *this;
    }
    Player& clickTimes(Point p, int times) {
        for (int i = 0; i < times; ++i) click(p);
        return *this;
    }
    // Rests the pointer on a point, no button down, for a number of seconds.
    Player& rest(Point p, int seconds = 1) {
        script_.pointerFrom(t_, p.x, p.y);
        t_ += 1000 * seconds;
        return *this;
    }
    // A screen's leave button takes one more second before the screen below reads again.
    Player& leave(Point back) { return click(back).rest({320, 300}); }
    std::int64_t time() const { return t_; }

private:
    HeadlessBackend& script_;
    std::int64_t t_;
};

}  // namespace bytoman::testkit
