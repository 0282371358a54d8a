// SPDX-License-Identifier: GPL-3.0-or-later
// Responsive clicks, a comfort off by default: the same hands on the game
// club's hour arrow, read the game's own way and the responsive way.
#include <gtest/gtest.h>

#include <functional>

#include "platform/mouse.h"
#include "platform/platform.h"
#include "screens/internet/internet_menu.h"
#include "screens/internet/job_site.h"
#include "screens/leisure/about_box.h"
#include "screens/leisure/game_club.h"
#include "testkit/game_fixture.h"
#include "text/cp866_literal.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {
const Point kMore = middleOf(kGameClubHoursButtons[1].box);
}  // namespace

class Responsive : public OnTheMainScreen {
protected:
    // A case of a table starts afresh: a new script, the surface open, clicks read one way or the other.
    void startAfresh(bool responsive) {
        freshScript();
        mouseForget();
        openSurface();
        mouseSetResponsive(responsive);
    }
    // Online with a modem, with a mailbox or without.
    void online(bool mailbox) {
        state = PlayerState{};
        state.modemText = "2400";
        state.mailboxRegistered = mailbox;
    }
};

// The hour count shown after the hands have played until `end` ms.
TEST_F(Responsive, TheSameHandsReadTheGamesWayAndTheResponsiveWay) {
    struct Case {
        const char* hands;
        std::function<void(HeadlessBackend&)> play;
        std::int64_t end;
        int hoursByDefault, hoursResponsive;
    };
    // clang-format off
    const Case cases[] = {
        // Readings fall at 0, 1000, 2000 ...: a click between two is not seen.
        {"a 300 ms click between two readings", [](HeadlessBackend& s) { s.clickAt(1200, kMore.x, kMore.y, 300); },
         1250, 1, 2},
        {"the same, read a second later", [](HeadlessBackend& s) { s.clickAt(1200, kMore.x, kMore.y, 300); }, 2900, 1,
         2},
        // Held from 100 to 2600: read at 1000 and 2000; responsively at the press, then a second apart.
        {"a hold of 2.5 s", [](HeadlessBackend& s) { s.clickAt(100, kMore.x, kMore.y, 2500); }, 2900, 3, 4},
        {"two quick clicks", [](HeadlessBackend& s) { s.clickAt(1200, kMore.x, kMore.y, 50).clickAt(1400, kMore.x, kMore.y, 50); },
         2900, 1, 3},
        {"a click across a reading", [](HeadlessBackend& s) { s.clickAt(900, kMore.x, kMore.y, 300); }, 2900, 2, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (bool responsive : {false, true}) {
            startAfresh(responsive);
            c.play(script);
            script.pointerFrom(c.end - 1, 400, 300).endAt(c.end);
            EXPECT_THROW(runGameClub(state), ScriptExhausted);
            const int hours = responsive ? c.hoursResponsive : c.hoursByDefault;
            EXPECT_TRUE(textAt(std::to_string(hours), 312, 88, Anchor::TopLeft))
                << c.hands << (responsive ? ", responsive" : ", the game's way") << ": not " << hours << " hours";
            EXPECT_EQ(state, PlayerState{}) << "nothing is bought by the arrows";
            closeGraph();
        }
    }
}

// A box polls without pause either way: a short click on its Ok closes it at
// once. The game's way, a button still held is read as held at once; with
// responsive clicks the press taken is not read again until a second of
// waits has passed.
TEST_F(Responsive, AClickOnABoxIsTakenOnceAtOnce) {
    for (bool responsive : {false, true}) {
        const char* way = responsive ? "responsive" : "the game's way";
        freshScript();
        mouseSetResponsive(responsive);
        script.clickAt(5, 319, 80, 1500).endAt(4000);
        runAboutBox();
        EXPECT_EQ(now(), 5) << way;
        mousePoll();
        EXPECT_EQ(mouseState().left, !responsive) << way << ": the button still held, just after the box took it";
        delay(500);
        mousePoll();
        EXPECT_EQ(mouseState().left, !responsive) << way << ": half a second later";
        delay(500);
        mousePoll();
        EXPECT_TRUE(mouseState().left) << way << ": held a second on, it counts again";
        delay(1000);
        mousePoll();
        EXPECT_FALSE(mouseState().left) << way << ": let go";
    }
}

// Each box that lies over a button of the screen beneath it: a 100 ms
// click on its "Ок", once taken by the box, is not read again by the
// screen drawn after it (the game's way, the button still held is, and
// presses the button below). A hold past a second repeats, as the game's
// held buttons do.
TEST_F(Responsive, AnOkTakenByABoxIsNotReadAgainByTheScreenBelow) {
    struct Case {
        const char* box;
        bool mailbox;
        void (*run)(PlayerState&);
        Point open;
        Point ok;  // over a button of the screen below
        std::int64_t holdMs;
        std::string_view shownAfter;
        Point at;
        bool reopenedTheGamesWay, reopenedResponsive;
    };
    // clang-format off
    const Case cases[] = {
        {"the mailbox box over the mail button", true, runInternetMenu, {320, 105}, {319, 106}, 100,
         "У вас уже есть"_cp, {319, 70}, true, false},
        {"the dating site over the mail button", true, runInternetMenu, {319, 65}, {319, 106}, 100,
         "У вас уже есть"_cp, {319, 70}, true, false},
        {"a job refusal over the name column", false, runJobSite, {200, 82}, {200, 82}, 100,
         "Вы не знаете Delphi!"_cp, {319, 40}, false, false},
        {"the mailbox box, Ok held 2.5 s", true, runInternetMenu, {320, 105}, {319, 106}, 2500,
         "У вас уже есть"_cp, {319, 70}, true, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (bool responsive : {false, true}) {
            startAfresh(responsive);
            online(c.mailbox);
            script.clickAt(0, c.open.x, c.open.y, 5).clickAt(200, c.ok.x, c.ok.y, c.holdMs);
            script.pointerFrom(200 + c.holdMs, 400, 300).endAt(200 + c.holdMs + 1500);
            EXPECT_THROW(c.run(state), ScriptExhausted);
            const bool reopened = responsive ? c.reopenedResponsive : c.reopenedTheGamesWay;
            EXPECT_EQ(bool(textAt(c.shownAfter, c.at.x, c.at.y)), reopened)
                << c.box << (responsive ? ", responsive" : ", the game's way");
            closeGraph();
        }
    }
}

// The dating site's "Ок" overlaps the mail button: a click released at once
// is taken by the box alone, and the menu drawn after it reads no press.
TEST_F(Responsive, AClickOnABoxIsNotReadAgainByTheScreenBelow) {
    for (bool responsive : {false, true}) {
        startAfresh(responsive);
        online(true);
        script.clickAt(0, 319, 65, 5).clickAt(100, 320, 105, 1).endAt(600);
        EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
        EXPECT_TRUE(textAt("Internet"_cp, 319, 30)) << (responsive ? "responsive" : "the game's way");
        EXPECT_FALSE(textAt("У вас уже есть"_cp, 319, 70)) << (responsive ? "responsive" : "the game's way");
        closeGraph();
    }
}

// With the comfort the screen loop's wait ends at the press: the count
// changes at the press's time, not at the next whole second.
TEST_F(Responsive, AResponsivePressIsReadWhenItComes) {
    mouseSetResponsive(true);
    script.clickAt(1234, kMore.x, kMore.y, 10).endAt(1235);
    EXPECT_THROW(runGameClub(state), ScriptExhausted);
    EXPECT_TRUE(textAt("2"_cp, 312, 88, Anchor::TopLeft));
    EXPECT_EQ(script.pollCount(), 3) << "read at 0, at 1000, and at 1234 when the press came";
    EXPECT_EQ(now(), 1234);
}
