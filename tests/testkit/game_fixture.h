// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture every game test starts from: a headless session with a
// scripted mouse and keyboard, the player's state, and the checks of
// screen_checks.h.
#pragma once

#include <gtest/gtest.h>

#include "backends/headless/headless.h"
#include "game/main_screen.h"
#include "rules/player_state.h"
#include "save/path_box.h"
#include "screens/internet/job_site.h"
#include "screens/shops/software_counter.h"
#include "testkit/screen_checks.h"
#include "ui/status_panel.h"

namespace bytoman::testkit {

inline Point menuPoint(MainScreenButton b) { return middleOf(menuEntry(b).hitBox); }

// Points inside the main menu's entries and the next-day button, from the game's own boxes.
inline const Point kNewGame = menuPoint(MainScreenButton::NewGame), kSaveGame = menuPoint(MainScreenButton::SaveGame),
                   kLoadGame = menuPoint(MainScreenButton::LoadGame), kOverGame = menuPoint(MainScreenButton::OverGame),
                   kGameClub = menuPoint(MainScreenButton::GameClub), kPC = menuPoint(MainScreenButton::PC),
                   kSoft = menuPoint(MainScreenButton::Soft), kStudy = menuPoint(MainScreenButton::Study),
                   kInternet = menuPoint(MainScreenButton::Internet),
                   kDanceClub = menuPoint(MainScreenButton::DanceClub), kAbout = menuPoint(MainScreenButton::About),
                   kNextDay = middleOf(kNextDayButton);

// The software shop's and the study's two buttons, the path box's field,
// and a point in the name column of an employer's row on the job site
// (0 to 7, top to bottom), from the screens' own buttons.
inline constexpr Point kOsButton = middleOf(kSoftwareCounterButtons[0].box),
                       kLanguageButton = middleOf(kSoftwareCounterButtons[1].box), kPathField = middleOf(kPathBoxField);
constexpr Point employer(int row) { return middleOf(kJobSiteButtons[std::size_t(row)].box); }

// Where the status panel's value lines stand: x 81, each ten pixels below its label.
inline constexpr Point kProcessorValue{81, 52}, kHardDiskValue{81, 82}, kMemoryValue{81, 112},
    kVideoMemoryValue{81, 142}, kAcceleratorValue{81, 172}, kModemValue{81, 202}, kMonitorValue{81, 232},
    kSystemValue{81, 262}, kExperienceValue{81, 292}, kProgrammingValue{81, 322}, kMoneyValue{81, 352},
    kSalaryValue{81, 382}, kFunValue{81, 412};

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

// The main screen of a new game is up before each test starts.
class OnTheMainScreen : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        showMainScreen();
    }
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
