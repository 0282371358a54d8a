// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen and its dispatch loop, as the player meets them.
#include <gtest/gtest.h>

#include "backends/png/png_image.h"
#include "game/main_screen.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "testkit/game_fixture.h"
#include "text/texts.h"
#include "ui/status_panel.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {

// The centre area between the panel and the menu, above the next-day button.
constexpr Box kCentre{163, 16, 479, 453};

}  // namespace

using MainScreen = GameFixture;

// The rows are checked as label and value pairs against the state of a new game, so a change to
// the starting computer, money or salary has to be made here as well. The upper menu group is
// light grey and the lower one white.
TEST_F(MainScreen, ANewGamesPanelShowsTheStartingComputerAndStatus) {
    showMainScreen();
    // clang-format off
    // Each label stands ten pixels above its value.
    const std::tuple<std::string_view, Point, std::string_view> rows[] = {
        {"Процессор:"_cp, kProcessorValue, "286"_cp},        {"Винчестер:"_cp, kHardDiskValue, "40 mb"_cp},
        {"Память:"_cp, kMemoryValue, "2 mb"_cp},             {"Видео память:"_cp, kVideoMemoryValue, "1 mb"_cp},
        {"3dfx Ускоритель:"_cp, kAcceleratorValue, "Нет"_cp}, {"Модем:"_cp, kModemValue, "Нет"_cp},
        {"Монитор:"_cp, kMonitorValue, "CGI"_cp},            {"Оп. система:"_cp, kSystemValue, "MS-DOS"_cp},
        {"Опыт:"_cp, kExperienceValue, "0"_cp},              {"Программирование:"_cp, kProgrammingValue, "0"_cp},
        {"Кол-во денег:"_cp, kMoneyValue, "8000$"_cp},       {"Зарплата"_cp, kSalaryValue, "200\\системщик"_cp},
        {"Веселость"_cp, kFunValue, "100%"_cp},
    };
    // clang-format on
    for (auto [label, at, value] : rows) {
        EXPECT_TRUE(textAt(label, at.x, at.y - 10)) << utf8(label);
        EXPECT_TRUE(textAt(value, at)) << utf8(value);
    }
    EXPECT_TRUE(textAt("ЖЕЛЕЗО, СОФТ, СТАТУС"_cp, 2, 22, Anchor::TopLeft));
    EXPECT_TRUE(textAt("Байтоман"_cp, 4, 4, Anchor::TopLeft));
    EXPECT_TRUE(textAt("Следующий день"_cp, 230, 465));
    EXPECT_TRUE(outlined({173, 454, 287, 474}));
    EXPECT_TRUE(textAt("New Game"_cp, 515, 50, Anchor::TopLeft, LightGrey, Font::Simplex));
    EXPECT_TRUE(textAt("Over Game"_cp, 510, 170, Anchor::TopLeft, LightGrey, Font::Simplex));
    EXPECT_TRUE(textAt("Game club"_cp, 512, 210, Anchor::TopLeft, White, Font::Simplex));
    EXPECT_TRUE(textAt("About"_cp, 530, 445, Anchor::TopLeft, White, Font::Simplex));
    EXPECT_TRUE(allPixels({0, 1, 0, 478}, White)) << "the screen's outline";
    EXPECT_TRUE(allPixels({480, 209, 639, 211}, White)) << "the thick rule between the two groups";
    EXPECT_TRUE(allPixels({1, 1, 3, 14}, Blue)) << "the title bar";
    EXPECT_TRUE(standingSettingsHold());
}

// After a deliberate change of the main screen, look at the new picture and
// regenerate the golden image with
//   BYTOMAN_REGENERATE_GOLDEN=1 build/tests/bytoman_tests --gtest_filter='*GoldenImage*'
TEST_F(MainScreen, GoldenImageOfANewGame) {
    showMainScreen();
    const std::string golden = std::string(BYTOMAN_TEST_DATA) + "/main-screen-new-game.png";
    // Regenerating writes the picture and compares nothing: a comparison
    // with what was just written could not fail.
    if (std::getenv("BYTOMAN_REGENERATE_GOLDEN")) {
        ASSERT_TRUE(writePng(framebuffer(), golden).kept());
        GTEST_SKIP() << "regenerated " << golden;
    }
    const auto expected = readPngIndices(golden);
    ASSERT_TRUE(expected.has_value()) << "missing " << golden;
    EXPECT_TRUE(samePixels(framebuffer().pixels(), *expected)) << "against the golden image";
}

TEST_F(MainScreen, OverGameEndsTheProgramOneSecondAfterTheReadingThatSawIt) {
    // The points are the edges of the entry: y 170 and 210, x 480 and 639. The lower edge lies on
    // the thick rule between the two menu groups, and that rule still belongs to Over Game.
    for (Point p : {Point{560, 170}, Point{560, 210}, Point{480, 190}, Point{639, 190}}) {
        freshScript();
        script.clickAt(0, p.x, p.y, 10);
        EXPECT_EQ(runWholeProgram(), 0) << p.x << "," << p.y;
        EXPECT_EQ(now(), 1000) << p.x << "," << p.y;
        EXPECT_FALSE(graphicsOpen()) << "the surface is closed";
    }
}

TEST_F(MainScreen, ClicksOnTheMenusRulesDoNothing) {
    // The rules are 40 pixels apart, but 170 and 210 are left out because Over Game answers on
    // both. An entry opened by the first click would upset the time: the idle passes bring the
    // loop to 3000, and Over Game ends it at 4000.
    for (int y : {50, 90, 130, 250, 290, 330, 370, 410, 450}) {
        freshScript();
        script.clickAt(0, 560, y, 10).clickAt(3000, kOverGame.x, kOverGame.y, 10);
        EXPECT_EQ(runWholeProgram(), 0);
        EXPECT_EQ(now(), 4000) << "nothing but the passes' waits at y " << y;
        EXPECT_TRUE(allPixels(kCentre, DarkGrey)) << "y " << y;
    }
}

TEST_F(MainScreen, AHeldNewGameRestartsOnEveryReadingWithNoPause) {
    showMainScreen();
    // These fields are moved away from their starting values so that the comparison with a fresh
    // PlayerState shows a real reset.
    state.money = 5;
    state.careerDays = 77;
    state.mailboxRegistered = true;
    state.osName = "Win95";
    // The button is down from 0 to 9, which gives ten readings one millisecond apart. The reading
    // at 10 finds no button and waits the usual second, so Over Game is seen at 1010 and the loop
    // ends at 2010.
    script.pointerFrom(0, kNewGame.x, kNewGame.y, LeftButton)
        .pointerFrom(10, 320, 300)
        .clickAt(1010, kOverGame.x, kOverGame.y, 10);
    runDispatchLoop(state);
    EXPECT_EQ(state, PlayerState{});
    EXPECT_EQ(now(), 2010) << "ten restarts a millisecond apart, then one ordinary pass";
    EXPECT_TRUE(textAt("8000$"_cp, kMoneyValue));
}

// A new game has no modem, so the entry leads to the message box. The script ends while the box is
// open, which leaves it on the surface to be looked at. The texts must match as drawn, the two
// spaces included.
TEST_F(MainScreen, InternetWithoutAModemShowsTheNoModemBox) {
    showMainScreen();
    script.clickAt(0, kInternet.x, kInternet.y, 10).endAt(500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted) << "the box waits for its Ok";
    EXPECT_TRUE(outlined(kMessageFrame));
    EXPECT_TRUE(textAt("У вас нет модема!"_cp, 319, 40));
    EXPECT_TRUE(textAt("Вы  неможете выйти в интернет!"_cp, 319, 50));
    EXPECT_TRUE(outlined(kOkBar));
    EXPECT_TRUE(textAt("Оk"_cp, 319, 80));
    EXPECT_FALSE(textAt("Internet"_cp, 319, 30)) << "the Internet menu never opens";
}

TEST_F(MainScreen, TheNoModemBoxClosesOnItsOkBarAndTheLoopGoesOn) {
    showMainScreen();
    // The box reads without pause, as it has to for a press of one millisecond at 200 to close it.
    // The pass then waits until 1200 and reads once more; the next reading would fall after the
    // end at 1500, so the clock stands at 1200.
    script.clickAt(0, kInternet.x, kInternet.y, 10)
        .pointerFrom(100, 462, 90, RightButton)  // a right click is ignored
        .clickAt(200, 462, 90, 1)  // the outline's corner counts
        .endAt(1500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted) << "the loop polls on after the box";
    EXPECT_EQ(now(), 1200) << "the pass that showed the box waited its second after it";
    EXPECT_TRUE(allPixels(kCentre, DarkGrey));
    EXPECT_EQ(state, PlayerState{});
    EXPECT_TRUE(standingSettingsHold());
}

TEST_F(MainScreen, AClickBetweenTwoReadingsIsNotSeen) {
    showMainScreen();
    // The loop reads at 0 and 1000, and the press on Internet lasts only from 200 to 800, so it
    // falls between them. Over Game is read at 2000 and its pass ends at 3000.
    script.pointerFrom(0, 320, 300)
        .clickAt(200, kInternet.x, kInternet.y, 600)
        .clickAt(2000, kOverGame.x, kOverGame.y, 10);
    runDispatchLoop(state);
    EXPECT_EQ(now(), 3000);
    EXPECT_TRUE(allPixels(kCentre, DarkGrey)) << "no box was shown";
}

// The cap works from above only: 130 becomes 100, while -40 stays and is drawn with its sign. The
// follow-up also keeps funText in step with fun, as the bare number without the percent sign.
TEST_F(MainScreen, TheGameClubFollowUpCapsFunAndRedrawsBothRows) {
    struct Case {
        int fun, money, funAfter;
        std::string_view funRow, moneyRow;
    };
    for (Case c : {Case{130, 7880, 100, "100%"_cp, "7880$"_cp}, Case{100, 0, 100, "100%"_cp, "0$"_cp},
                   Case{-40, -15, -40, "-40%"_cp, "-15$"_cp}}) {
        showMainScreen();
        state.fun = c.fun;
        state.money = c.money;
        gameClubFollowUp(state);
        EXPECT_EQ(state.fun, c.funAfter);
        EXPECT_EQ(state.funText, std::to_string(c.funAfter));
        EXPECT_TRUE(textAt(c.funRow, kFunValue));
        EXPECT_TRUE(textAt(c.moneyRow, kMoneyValue));
        EXPECT_TRUE(standingSettingsHold());
        // Each case opens the main screen anew, so the surface is closed and the mouse state
        // dropped first; nothing drawn for one case can then satisfy the checks of the next.
        closeGraph();
        mouseForget();
    }
}

// Tools that watch whole games hear of each return to the main screen, in
// order, with the state as the screen left it.
TEST_F(MainScreen, AWatcherHearsEveryReturnWithTheStateAsItReturned) {
    std::vector<std::pair<MainScreenButton, std::int32_t>> heard;
    watchScreenReturns([&](MainScreenButton b, const PlayerState& s) { heard.emplace_back(b, s.money); });
    // The next day pays the salary of 200, so money goes from 8000 to 8200 and stays there, as the
    // PC screen is left without buying. Over Game is not in the expected list, because the program
    // ends there and does not return to the main screen.
    Player(script).click(kNextDay).click(kPC).leave({319, 200}).click(kAbout).click({319, 80}).click(kOverGame);
    EXPECT_EQ(runWholeProgram(), 0);
    // The watcher holds a reference to the local list, so it is taken away before the test returns
    // and the list is destroyed.
    watchScreenReturns(nullptr);
    const std::vector<std::pair<MainScreenButton, std::int32_t>> expected = {
        {MainScreenButton::NextDay, 8200}, {MainScreenButton::PC, 8200}, {MainScreenButton::About, 8200}};
    EXPECT_EQ(heard, expected);
}
