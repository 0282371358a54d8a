// SPDX-License-Identifier: GPL-3.0-or-later
// The game club, the dance club and the About box.
#include <gtest/gtest.h>

#include "game/main_screen.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "screens/leisure/about_box.h"
#include "screens/leisure/dance_club.h"
#include "screens/leisure/game_club.h"
#include "testkit/game_fixture.h"
#include "text/texts.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {
// One point well inside each button. "Да" takes x 291 to 316 and y 170 to 180, so 304, 175 is its
// middle; the outline tests below give edge coordinates of their own.
constexpr Point kLess{305, 91}, kMore{337, 91}, kReady{319, 125}, kCancel{319, 110}, kYes{304, 175}, kNo{338, 175};
constexpr Point kClassics{319, 65}, kCountry{319, 85}, kLatin{319, 105}, kRap{319, 125}, kHome{319, 145};
}  // namespace

// Two endings are used here. A run that leaves by a button returns normally; a run still waiting
// when the script ends throws ScriptExhausted, and its picture stays on the surface for the pixel
// checks that follow the throw.
class Leisure : public OnTheMainScreen {
protected:
    // The digits are eight pixels wide and start at x 312, so the background must begin at 320
    // after "1" and at 328 after "24". A second digit left behind when 24 wraps to 1 would show
    // from 320 on.
    void expectCount(int hours) {
        EXPECT_TRUE(textAt(std::to_string(hours), 312, 88, Anchor::TopLeft)) << hours;
        const int right = 312 + 8 * int(std::to_string(hours).size());
        EXPECT_TRUE(allPixels({right, 86, 331, 96}, DarkGrey)) << "no old digit left over";
    }
};

// The count starts at 1 and runs to 24: one step down gives 24, and a step up from there gives 1
// again.
TEST_F(Leisure, TheHourCountWrapsRoundBothWays) {
    Player(script).click(kLess).rest({400, 300});
    script.endAt(1500);
    EXPECT_THROW(runGameClub(state), ScriptExhausted);
    expectCount(24);
    EXPECT_TRUE(textAt("Сколько часов вы хотите поиграть?"_cp, 319, 50));
    EXPECT_TRUE(textAt("(1 час - пять долларов)"_cp, 319, 70));

    freshScript();
    Player(script).click(kLess).click(kMore);
    script.endAt(1500);
    EXPECT_THROW(runGameClub(state), ScriptExhausted);
    expectCount(1);
    EXPECT_EQ(state, PlayerState{}) << "nothing is charged before \"Да\"";
}

// The button is never released, so the readings at 0, 1000 and 2000 each add an hour: 1 + 3 = 4.
// The script ends before a fourth reading at 3000.
TEST_F(Leisure, AHeldArrowMovesTheCountOnceASecond) {
    script.pointerFrom(0, kMore.x, kMore.y, LeftButton).endAt(2500);
    EXPECT_THROW(runGameClub(state), ScriptExhausted);
    expectCount(4);
}

// Twenty-four hours at 5 dollars take 120 from 8000. The run goes through runDispatchLoop and not
// runGameClub alone, because the cap on fun and the redrawn rows belong to the follow-up after the
// club returns.
TEST_F(Leisure, TwentyFourHoursFromFullFunCost120AndFunStaysAt100) {
    Player(script).click(kGameClub).click(kLess).click(kReady).click(kYes).rest({400, 300}, 3);
    script.endAt(6000);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_EQ(state.money, 7880);
    EXPECT_EQ(state.fun, 100);
    EXPECT_TRUE(textAt("7880$"_cp, kMoneyValue));
    EXPECT_TRUE(textAt("100%"_cp, kFunValue));
    EXPECT_TRUE(allPixels({170, 20, 472, 190}, DarkGrey));
    EXPECT_TRUE(standingSettingsHold());
}

// Two steps up from 1 make three hours, which cost 15 dollars and add 15 to fun. Money is not
// checked before paying and may go below zero.
TEST_F(Leisure, ThreeHoursWithNoMoneyLeaveADebtOf15) {
    state.money = 0;
    state.fun = 10;
    Player(script).click(kMore).click(kMore).rest({400, 300}, 2).click(kReady).click(kYes);
    runGameClub(state);
    EXPECT_EQ(state.money, -15);
    EXPECT_EQ(state.fun, 25);
    EXPECT_TRUE(standingSettingsHold());
}

// The hours screen reads the mouse once a pass; the question reads it
// without pause, so a click of a few milliseconds on "Да" is seen at once.
TEST_F(Leisure, TheHoursPollOnceASecondAndTheQuestionWithoutPause) {
    // The press on the ready button is over by 2500, before the question first reads at 3000, so
    // it cannot answer the question. The press on "Да" lasts one millisecond and would be missed
    // by any slower polling.
    script.pointerFrom(0, 400, 300).clickAt(2000, kReady.x, kReady.y, 500).clickAt(3002, kYes.x, kYes.y, 1);
    runGameClub(state);
    EXPECT_EQ(now(), 3002) << "paid on the first reading of the click";
    EXPECT_EQ(script.pollCount(), 3 + 3) << "readings at 0, 1000 and 2000, then 3000 to 3002 without pause";
    EXPECT_EQ(state.money, 8000 - 5);
}

// Both buttons of the question take their outlines and nothing past them.
TEST_F(Leisure, TheQuestionsButtonsTakeTheirOutlines) {
    struct Case {
        int x, y;
        bool yes, no;
    };
    // The points lie on opposite corners of each outline and one pixel outside it: "Нет" takes x
    // 326 to 351, so 325 and 352 must miss.
    for (Case c : {Case{291, 170, true, false}, Case{316, 180, true, false}, Case{290, 175, false, false},
                   Case{317, 175, false, false}, Case{326, 170, false, true}, Case{351, 180, false, true},
                   Case{325, 175, false, false}, Case{352, 175, false, false}, Case{304, 181, false, false}}) {
        freshScript();
        state = PlayerState{};
        // The ready button is seen at 0 and the question reads from 1000, so the press at 1010
        // reaches the question. A "Да" returns from the club; after "Нет" or a miss a screen is
        // still waiting when the script ends.
        script.clickAt(0, kReady.x, kReady.y, 500).clickAt(1010, c.x, c.y, 5).endAt(1500);
        if (c.yes) {
            runGameClub(state);
            EXPECT_EQ(state.money, 7995) << c.x << "," << c.y;
        } else if (c.no) {
            EXPECT_THROW(runGameClub(state), ScriptExhausted);
            EXPECT_TRUE(allPixels({170, 140, 472, 190}, DarkGrey)) << c.x << "," << c.y << ": the question is gone";
        } else {
            EXPECT_THROW(runGameClub(state), ScriptExhausted);
            EXPECT_TRUE(textAt("1 час?"_cp, 319, 160)) << c.x << "," << c.y << ": the question still waits";
        }
        EXPECT_EQ(state.money, c.yes ? 7995 : 8000);
    }
}

// The word after the number stays the same for 1 and for 3. Answering "Нет" drops the chosen
// hours, so the second run, which asked for 2, shows 1 again.
TEST_F(Leisure, TheQuestionNamesTheHoursAndNoStartsAgainAtOne) {
    Player(script).click(kMore).click(kMore).click(kReady).rest({400, 300});
    script.endAt(3500);
    EXPECT_THROW(runGameClub(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Вы действительно хотите проиграть"_cp, 319, 150));
    EXPECT_TRUE(textAt("3 час?"_cp, 319, 160));
    EXPECT_TRUE(textAt("Да"_cp, 304, 176));
    EXPECT_TRUE(inkAt("Нет"_cp, 338, 176)) << "its first column falls on the button's outline";

    freshScript();
    Player(script).click(kMore).click(kReady).click(kNo).rest({400, 300});
    script.endAt(3500);
    EXPECT_THROW(runGameClub(state), ScriptExhausted);
    expectCount(1);
    EXPECT_TRUE(allPixels({170, 140, 472, 190}, DarkGrey)) << "the question is gone";
    EXPECT_EQ(state, PlayerState{});
}

TEST_F(Leisure, CancelChangesNothingButTheRowsAreStillRedrawn) {
    // Money is changed without redrawing the panel, so 123$ can appear there only if the loop
    // redraws the row after a cancelled visit too.
    state.money = 123;  // the panel still shows 8000$
    Player(script).click(kGameClub).click(kCancel).rest({400, 300}, 3);
    script.endAt(4500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_EQ(state.money, 123);
    EXPECT_TRUE(textAt("123$"_cp, kMoneyValue));
    EXPECT_TRUE(allPixels({170, 20, 472, 190}, DarkGrey));
}

// Here runDanceClub is called without the dispatch loop, so the money and fun rows must be redrawn
// by the club itself. The price is taken even when only 20 dollars are left: 20 - 50 = -30.
TEST_F(Leisure, EveryDanceCosts50AndSetsFunTo100) {
    for (Point style : {kClassics, kCountry, kLatin, kRap}) {
        freshScript();
        state.money = 20;
        state.fun = 100;
        Player(script).click(style).click(kHome);
        runDanceClub(state);
        EXPECT_EQ(state.money, -30);
        EXPECT_EQ(state.fun, 100);
        EXPECT_TRUE(textAt("-30$"_cp, kMoneyValue));
        EXPECT_TRUE(textAt("100%"_cp, kFunValue));
        EXPECT_TRUE(allPixels({170, 20, 472, 160}, DarkGrey));
        EXPECT_TRUE(standingSettingsHold());
    }
}

// Each style's box runs over its whole outline, both edges included.
TEST_F(Leisure, EachDanceButtonTakesItsOutlineRows) {
    struct Case {
        int y;
        bool dances;
    };
    // clang-format off
    for (Case c : {Case{60, true}, Case{70, true}, Case{80, true}, Case{90, true}, Case{100, true}, Case{110, true},
                   Case{120, true}, Case{130, true}, Case{59, false}, Case{71, false}, Case{79, false},
                   Case{131, false}}) {
        // clang-format on
        freshScript();
        state = PlayerState{};
        // A click that misses leaves the club open, and the click on "Домой" then ends the run
        // with the money untouched. Either way the run returns, so no end of script is needed.
        Player(script).click({200, c.y}).click(kHome);
        runDanceClub(state);
        EXPECT_EQ(state.money, c.dances ? 7950 : 8000) << "y " << c.y;
    }
    for (Case c : {Case{140, true}, Case{150, true}, Case{139, false}, Case{151, false}}) {
        freshScript();
        Player(script).click({462, c.y});
        script.endAt(2500);
        if (c.dances) {
            runDanceClub(state);
            // The press is seen at 0 and the club still waits out that pass's second before it
            // returns.
            EXPECT_EQ(now(), 1000) << "\"Домой\" at y " << c.y;
        } else {
            EXPECT_THROW(runDanceClub(state), ScriptExhausted) << "\"Домой\" at y " << c.y;
        }
    }
}

TEST_F(Leisure, AHeldStyleChargesOnceASecond) {
    state.fun = -40;
    // The style is read at 0, 1000 and 2000 and charged each time; the reading at 3000 finds the
    // pointer on "Домой". Fun is set and not added to, so it goes from -40 straight to 100.
    script.pointerFrom(0, kRap.x, kRap.y, LeftButton).pointerFrom(2500, kHome.x, kHome.y, LeftButton);
    runDanceClub(state);
    EXPECT_EQ(state.money, 8000 - 3 * 50);
    EXPECT_EQ(state.fun, 100);
}

// The About box closes on the reading that sees its Ok, with no pause: the
// pass that opened it goes straight on to its own second's wait.
TEST_F(Leisure, TheAboutBoxClosesWithoutAPause) {
    // The box closes at 100 and the pass waits until 1100, just when the press on Over Game
    // begins; that pass ends at 2100. One more second of waiting inside the box would miss the
    // ten-millisecond press.
    script.clickAt(0, kAbout.x, kAbout.y, 10).clickAt(100, 319, 80, 5).clickAt(1100, kOverGame.x, kOverGame.y, 10);
    EXPECT_EQ(runWholeProgram(), 0);
    EXPECT_EQ(now(), 2100);
}

TEST_F(Leisure, TheAboutBoxShowsTheCreditsAndClosesOnItsOkBar) {
    Player(script).click({560, 479});
    // The right button is held on the Ok bar until the script ends, and the box must stay open: it
    // closes on the left button only.
    script.pointerFrom(1000, 300, 80, RightButton).endAt(1500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted) << "the About entry reaches the bottom edge";
    EXPECT_TRUE(textAt("About"_cp, 319, 30));
    for (auto [line, y] : {std::pair{txt::kAbout1, 40}, std::pair{txt::kAbout2, 50}, std::pair{txt::kAbout3, 60}}) {
        EXPECT_TRUE(textAt(line, 319, y));
        EXPECT_LE(line.russian().size(), 37u);
    }
    EXPECT_TRUE(textAt("Оk"_cp, 319, 80));

    freshScript();
    // The point is far from the word at 319, 80, since the whole bar answers and not just its
    // label. Closing must clear the centre and leave the state alone.
    script.clickAt(5, 180, 70);
    runAboutBox();
    EXPECT_TRUE(allPixels({163, 16, 479, 453}, DarkGrey));
    EXPECT_EQ(state, PlayerState{});
}
