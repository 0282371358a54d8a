// SPDX-License-Identifier: GPL-3.0-or-later
// Responsive clicks, a comfort off by default: the same hands on the game
// club's hour arrow, read the game's own way and the responsive way.
#include <gtest/gtest.h>

#include <functional>

#include "platform/mouse.h"
#include "platform/platform.h"
#include "screens/internet/internet_menu.h"
#include "screens/leisure/about_box.h"
#include "screens/leisure/game_club.h"
#include "testkit/game_fixture.h"
#include "text/cp866_literal.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {
constexpr Point kMore{337, 91};
}  // namespace

using Responsive = OnTheMainScreen;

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
            freshScript();
            mouseForget();
            openSurface();
            mouseSetResponsive(responsive);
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
// once, and with responsive clicks it is taken once, not again below.
TEST_F(Responsive, AClickOnABoxIsTakenOnceAtOnce) {
    for (bool responsive : {false, true}) {
        freshScript();
        mouseSetResponsive(responsive);
        script.clickAt(5, 319, 80, 20).endAt(2000);
        runAboutBox();
        EXPECT_EQ(now(), 5) << (responsive ? "responsive" : "the game's way");
        mousePoll();
        EXPECT_TRUE(mouseState().left) << "a button still held is read as held, as the game always did";
        script.endAt(3000);
        delay(1000);
        mousePoll();
        EXPECT_FALSE(mouseState().left) << "the press is not read a second time";
    }
}

// The dating site's "Ок" overlaps the mail button: a click released at once
// is taken by the box alone, and the menu drawn after it reads no press.
TEST_F(Responsive, AClickOnABoxIsNotReadAgainByTheScreenBelow) {
    for (bool responsive : {false, true}) {
        freshScript();
        mouseForget();
        openSurface();
        mouseSetResponsive(responsive);
        state = PlayerState{};
        state.modemText = "2400";
        state.mailboxRegistered = true;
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
