// SPDX-License-Identifier: GPL-3.0-or-later
// The comforts (--comforts), each with them and without: the path box's
// Esc, cursor and the end of a long path; a question before a save takes
// the place of a file; a question before "Over Game"; a loaded game's
// salary row. Without them the game is as it always was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "backends/recording/recording.h"
#include "game/program.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "save/save_file.h"
#include "save/saved_games.h"
#include "screens/internet/internet_menu.h"
#include "screens/internet/job_site.h"
#include "screens/internet/mail_site.h"
#include "screens/shops/software_shop.h"
#include "testkit/game_fixture.h"
#include "testkit/scratch_folder.h"
#include "text/cp866_literal.h"

using namespace bytoman;
using namespace bytoman::testkit;
namespace fs = std::filesystem;

namespace {

constexpr Point kYes{280, 80}, kNo{360, 80};
// The Ok bar of the comforts' "saved" box, and the questions' Назад.
const Point kOk = middleOf(kOkBar), kBackToIt = middleOf(kQuestionBack);
constexpr int kEscape = 27, kEnter = 13;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Comforts : public OnTheMainScreen {
protected:
    void SetUp() override {
        OnTheMainScreen::SetUp();
        dir = scratchFolder("bytoman_comforts");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        setComforts(false);
        fs::remove_all(dir);
        OnTheMainScreen::TearDown();
    }
    // A fresh main screen, with the comforts or without.
    void fresh(bool on) {
        freshScript();
        showMainScreen();
        state = PlayerState{};
        setComforts(on);
    }
    static const char* way(bool on) { return on ? "with the comforts" : "without them"; }
    fs::path dir;
};

}  // namespace

TEST_F(Comforts, EscInThePathBoxCancelsAsCancelDoes) {
    for (bool on : {false, true}) {
        fresh(on);
        const fs::path file = dir / (on ? "ESC1.SAV" : "ESC0.SAV");
        script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, file.string()).keyAt(300, kEscape);
        script.keyAt(301, kEnter).endAt(3000);
        runSaveGame(state);
        EXPECT_EQ(fs::exists(file), !on) << way(on) << ": Esc is ignored without them, and Enter saves";
        EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey)) << way(on) << ": the box is gone";
    }
}

TEST_F(Comforts, ThePathBoxShowsACursorAndTheEndOfALongPath) {
    const std::string longPath = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";  // 40 characters
    for (bool on : {false, true}) {
        fresh(on);
        script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, "GAME").endAt(200);
        EXPECT_THROW(runSaveGame(state), ScriptExhausted);
        EXPECT_EQ(bool(textAt(on ? "GAME_" : "GAME", 186, 62, Anchor::TopLeft)), true) << way(on);
        EXPECT_EQ(bool(textAt("GAME_", 186, 62, Anchor::TopLeft)), on) << way(on) << ": the cursor";

        fresh(on);
        script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, longPath).endAt(300);
        EXPECT_THROW(runSaveGame(state), ScriptExhausted);
        const std::string shown = on ? longPath.substr(40 - 33) + "_" : longPath.substr(0, 34);
        EXPECT_TRUE(textAt(shown, 186, 62, Anchor::TopLeft)) << way(on) << ": " << shown;
        EXPECT_TRUE(allPixels({463, 61, 471, 69}, DarkGrey)) << way(on) << ": nothing past the field's edge";
    }
}

TEST_F(Comforts, ASaveOverAFileAsksFirst) {
    struct Case {
        bool on;
        Point answer;  // none without the comforts
        bool replaced;
    };
    for (const Case& c : {Case{false, {}, true}, Case{true, kNo, false}, Case{true, kYes, true}}) {
        fresh(c.on);
        const fs::path file = dir / "THERE.SAV";
        std::ofstream(file, std::ios::binary) << "an old file\r\n";
        script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, file.string()).keyAt(200, kEnter);
        if (c.on) script.clickAt(1500, c.answer.x, c.answer.y, 10);
        if (c.on && c.replaced) script.clickAt(2500, kOk.x, kOk.y, 10);  // the word that it is saved
        script.endAt(4000);
        runSaveGame(state);
        EXPECT_EQ(contents(file) != "an old file\r\n", c.replaced) << way(c.on) << " at " << c.answer.x;
        EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey)) << way(c.on) << ": nothing is left of the boxes";
    }
    // A new file is not asked about.
    fresh(true);
    const fs::path fresh = dir / "NEW.SAV";
    script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, fresh.string()).keyAt(200, kEnter);
    script.clickAt(1000, kOk.x, kOk.y, 10).endAt(4000);
    runSaveGame(state);
    EXPECT_TRUE(fs::exists(fresh));
}

TEST_F(Comforts, OverGameOffersToSaveFirst) {
    const fs::path file = dir / "LAST.SAV";
    // Without the comforts the game ends a second after the click.
    fresh(false);
    script.clickAt(0, kOverGame.x, kOverGame.y, 10);
    EXPECT_EQ(runWholeProgram(), 0);
    EXPECT_EQ(now(), 1000);
    // "Нет": it ends without a save.
    fresh(true);
    script.clickAt(0, kOverGame.x, kOverGame.y, 10).clickAt(1500, kNo.x, kNo.y, 10);
    EXPECT_EQ(runWholeProgram(), 0);
    EXPECT_FALSE(fs::exists(file));
    // Esc: back to the game, as Назад; only Нет ends it unsaved.
    fresh(true);
    script.clickAt(0, kOverGame.x, kOverGame.y, 10).keyAt(1500, kEscape).endAt(4000);
    EXPECT_THROW(runWholeProgram(), ScriptExhausted) << "the game goes on";
    EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey)) << "on the main screen, the question gone";
    // "Да": the path box (read from 1510, a second apart), a save, and then the end.
    fresh(true);
    script.clickAt(0, kOverGame.x, kOverGame.y, 10).clickAt(1500, kYes.x, kYes.y, 10);
    script.clickAt(2400, kPathField.x, kPathField.y, 300).typeAt(2600, file.string()).keyAt(2700, kEnter);
    script.clickAt(3000, kOk.x, kOk.y, 10);
    EXPECT_EQ(runWholeProgram(), 0);
    EXPECT_TRUE(fs::exists(file));
    // "Да", then Esc in the path box: no save, so the game goes on.
    fs::remove(file);
    fresh(true);
    script.clickAt(0, kOverGame.x, kOverGame.y, 10).clickAt(1500, kYes.x, kYes.y, 10);
    script.keyAt(2400, kEscape).endAt(6000);
    EXPECT_THROW(runWholeProgram(), ScriptExhausted) << "the game goes on";
    EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey)) << "on the main screen, the boxes gone";
    EXPECT_FALSE(fs::exists(file));
}

// Keys typed while no box reads them (a name typed too early, an Enter)
// come out in the next path box: the game's rule. With the comforts the
// box reads keys from the moment it opens, and only those typed from then.
TEST_F(Comforts, ThePathBoxReadsOnlyTheKeysTypedSinceItOpened) {
    for (bool on : {false, true}) {
        fresh(on);
        fs::remove(dir / "OLDGAME.SAV");
        setRelativePathBase(dir.string());
        script.typeAt(0, "OLD").clickAt(600, kPathField.x, kPathField.y, 1500);
        script.typeAt(800, "GAME.SAV").keyAt(900, kEnter).endAt(5000);
        if (on) script.clickAt(1200, kOk.x, kOk.y, 10);  // the word that it is saved
        delay(500);  // the keys wait in the buffer
        runSaveGame(state);
        setRelativePathBase({});
        EXPECT_EQ(fs::exists(dir / "OLDGAME.SAV"), !on) << way(on);
        EXPECT_EQ(fs::exists(dir / "GAME.SAV"), on) << way(on);
    }
}

TEST_F(Comforts, ThePathBoxTakesKeysAtOnceAndEscFromTheFirstMoment) {
    for (bool on : {false, true}) {
        fresh(on);
        script.typeAt(100, "A").endAt(2500);  // no click into the field
        EXPECT_THROW(runSaveGame(state), ScriptExhausted);
        EXPECT_EQ(bool(textAt("A_", 186, 62, Anchor::TopLeft)), on) << way(on) << ": the field is active";
        if (!on) {
            EXPECT_TRUE(allPixels({181, 61, 461, 69}, DarkGrey)) << "nothing typed without a click";
        }
    }
    fresh(true);
    script.keyAt(1, kEscape).endAt(2500);
    runSaveGame(state);
    EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey)) << "Esc at once closes the box";
}

// What the game does silently, said with the comforts in a short box (or
// the offer area): a save and where it went, a hire, a mailbox made, the
// dating site's need of one, and the course a bought system waits for.
TEST_F(Comforts, WhatHappenedIsSaid) {
    const fs::path saved = dir / "SAID.SAV";
    struct Case {
        const char* what;
        std::function<void(PlayerState&, HeadlessBackend&)> prepare;
        void (*screen)(PlayerState&);
        std::vector<std::pair<std::string_view, Point>> said;
    };
    const Case cases[] = {
        {"a save",
         [&](PlayerState&, HeadlessBackend& s) { s.typeAt(100, saved.string() + "\r"); },
         [](PlayerState& st) { runSaveGame(st); },
         {{"Игра сохранена:"_cp, {319, 40}}}},
        {"a hire",
         [](PlayerState& st, HeadlessBackend& s) {
             st.skillText = "5";
             s.clickAt(0, employer(0).x, employer(0).y, 500);
         },
         runJobSite,
         {{"Вас взяли на работу!"_cp, {319, 40}}, {"NewSoft", {319, 50}}, {"Зарплата 500$"_cp, {319, 60}}}},
        {"a mailbox",
         [](PlayerState&, HeadlessBackend& s) { s.clickAt(0, 319, 66, 500); },
         runMailSite,
         {{"Почтовый ящик заведён!"_cp, {319, 40}}, {"Теперь можно знакомиться."_cp, {319, 50}}}},
        {"the dating site without a mailbox",
         [](PlayerState& st, HeadlessBackend& s) {
             st.modemText = "2400";
             s.clickAt(0, 319, 66, 500);
         },
         runInternetMenu,
         {{"Без почтового ящика"_cp, {319, 40}}, {"заведите его на www.bytomail.su"_cp, {319, 60}}}},
        {"a bought system",
         [](PlayerState& st, HeadlessBackend& s) {
             st.cpuName = "386";
             s.clickAt(0, kOsButton.x, kOsButton.y, 500);
         },
         runSoftwareShop,
         {{"Теперь изучите её в Study"_cp, {319, 171}}}},
    };
    for (const Case& c : cases)
        for (bool on : {false, true}) {
            fresh(on);
            fs::remove(saved);
            c.prepare(state, script);
            script.endAt(2500);
            try {
                c.screen(state);
            } catch (const ScriptExhausted&) {
            }
            for (const auto& [text, at] : c.said)
                EXPECT_EQ(bool(textAt(text, at.x, at.y)), on) << way(on) << ": " << c.what << ", at y " << at.y;
        }
}

// A loss ends the program; with the comforts the player chooses what
// follows: a new game, a saved one, or the end.
TEST_F(Comforts, AfterALossThePlayerChoosesWhatFollows) {
    const fs::path file = dir / "BEFORE.SAV";
    PlayerState before;
    before.money = 1234, before.moneyText = "1234";
    ASSERT_TRUE(writeSaveFile(file.string(), before));
    constexpr Point kNewGameBar{319, 45}, kLoadBar{319, 63}, kQuitBar{319, 81};
    enum class Then { Ends, NewGame, Loaded };
    struct Case {
        bool on;
        Point choice;
        Then then;
    };
    for (const Case& c : {Case{false, {}, Then::Ends}, Case{true, kQuitBar, Then::Ends},
                          Case{true, kNewGameBar, Then::NewGame}, Case{true, kLoadBar, Then::Loaded}}) {
        fresh(c.on);
        state.money = -50000, state.moneyText = "-50000";
        script.clickAt(0, kNextDay.x, kNextDay.y, 500).clickAt(1000, 319, 80, 100);  // the loss box's Ok
        if (c.on) script.clickAt(2000, c.choice.x, c.choice.y, 100);
        if (c.then == Then::Loaded) script.typeAt(3000, file.string() + "\r");
        script.endAt(6000);
        if (c.then == Then::Ends) {
            EXPECT_THROW(runDispatchLoop(state), ProgramExit) << way(c.on);
            continue;
        }
        EXPECT_THROW(runDispatchLoop(state), ScriptExhausted) << "the game goes on";
        const int money = c.then == Then::NewGame ? 8000 : 1234;
        EXPECT_EQ(state.money, money);
        EXPECT_TRUE(textAt(std::to_string(money) + "$", kMoneyValue)) << "the panel shows the game played on";
        EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey)) << "no box is left";
    }
    // The choice, as it is asked.
    fresh(true);
    state.money = -50000, state.moneyText = "-50000";
    script.clickAt(0, kNextDay.x, kNextDay.y, 500).clickAt(1000, 319, 80, 100).endAt(2000);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    for (const auto& [text, y] : {std::pair{"Что дальше?"_cp, 29}, std::pair{"Новая игра"_cp, 45},
                                  std::pair{"Загрузить игру"_cp, 63}, std::pair{"Выйти"_cp, 81}})
        EXPECT_TRUE(textAt(text, 319, y)) << y;
}

// With the comforts New Game and closing the window ask before a game is
// dropped that differs from the one last saved, loaded or begun: Да saves
// first, Нет (or Esc) drops it, Назад goes back to it. A game as it was
// begun is dropped unasked, as without the comforts.
TEST_F(Comforts, NewGameAndClosingTheWindowAskBeforeAGameIsDropped) {
    const fs::path file = dir / "FIRST.SAV";
    enum class Then { Dropped, Kept, Saved };
    struct Case {
        bool on, changed;
        std::function<void(HeadlessBackend&)> answer;  // from 2000 on
        Then then;
    };
    const auto click = [](Point p) { return [p](HeadlessBackend& s) { s.clickAt(2000, p.x, p.y, 10); }; };
    const auto none = [](HeadlessBackend&) {};
    const Case cases[] = {
        {false, true, none, Then::Dropped},
        {true, false, none, Then::Dropped},
        {true, true, click(kNo), Then::Dropped},
        {true, true, [](HeadlessBackend& s) { s.keyAt(2000, kEscape); }, Then::Kept},  // Esc loses nothing
        {true, true, click(kBackToIt), Then::Kept},
        {true, true,
         [&](HeadlessBackend& s) {
             s.clickAt(2000, kYes.x, kYes.y, 10).typeAt(2500, file.string() + "\r").clickAt(3500, kOk.x, kOk.y, 10);
         },
         Then::Saved},
    };
    for (const bool closing : {false, true})
        for (const Case& c : cases) {
            fresh(c.on);
            script.askBeforeClosing(c.on);
            fs::remove(file);
            startNewGame(state);
            if (c.changed) {
                state.money = 7000, state.moneyText = "7000";
                refreshFunAndMoneyRows(state);
            }
            if (closing)
                script.closeAt(500);
            else
                script.clickAt(0, kNewGame.x, kNewGame.y, 500);
            c.answer(script);
            script.endAt(6000);
            const std::string how = std::string(closing ? "closing" : "New Game") + ", " + way(c.on) +
                                    (c.changed ? ", changed" : ", as begun");
            if (closing && !c.on) {
                EXPECT_THROW(runDispatchLoop(state), ProgramExit) << how << ": the program ends at once";
            } else if (closing && c.then != Then::Kept) {
                runDispatchLoop(state);  // the game ends
            } else {
                EXPECT_THROW(runDispatchLoop(state), ScriptExhausted) << how;
            }
            const bool newGame = !closing && c.then != Then::Kept;
            EXPECT_EQ(state.money, newGame || !c.changed ? 8000 : 7000) << how;
            EXPECT_EQ(fs::exists(file), c.then == Then::Saved) << how;
            if (c.then == Then::Kept) {
                EXPECT_TRUE(textAt("7000$", kMoneyValue)) << how << ": back on the main screen";
                EXPECT_TRUE(allPixels({170, 20, 472, 100}, DarkGrey)) << how;
            }
        }
}

TEST_F(Comforts, TheQuestionBeforeANewGameReadsInItsBox) {
    fresh(true);
    startNewGame(state);
    state.money = 7000, state.moneyText = "7000";
    script.clickAt(0, kNewGame.x, kNewGame.y, 500).endAt(1500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    for (const auto& [text, x, y] :
         {std::tuple{"Сохранить игру"_cp, 319, 35}, std::tuple{"перед новой игрой?"_cp, 319, 50},
          std::tuple{"Да"_cp, 280, 80}, std::tuple{"Нет"_cp, 360, 80}, std::tuple{"Назад"_cp, 430, 80}})
        EXPECT_TRUE(textAt(text, x, y)) << x << "," << y;
}

// A window closed while a shop is open: the main screen again, and its question.
TEST_F(Comforts, AWindowClosedInAShopAsksOnTheMainScreen) {
    fresh(true);
    script.askBeforeClosing(true);
    startNewGame(state);
    state.money = 7000, state.moneyText = "7000";
    refreshFunAndMoneyRows(state);
    script.clickAt(0, kPC.x, kPC.y, 500).closeAt(1500).endAt(3000);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_TRUE(textAt("перед выходом?"_cp, 319, 50)) << "the question, on the main screen";
    EXPECT_TRUE(allPixels({170, 101, 472, 300}, DarkGrey)) << "nothing left of the shop";
    EXPECT_TRUE(textAt("7000$", kMoneyValue));
}

// A close the player asked for, in a wait and in a reading, and the
// answers after it, replay as they were played.
TEST_F(Comforts, AClosedWindowAndWhatFollowedReplayAsPlayed) {
    fresh(true);
    script.askBeforeClosing(true);
    script.clickAt(0, kNextDay.x, kNextDay.y, 500).closeAt(1500).clickAt(3000, kBackToIt.x, kBackToIt.y, 10);
    script.closeAt(5000).closeAt(6000).endAt(9000);  // the second close while it is asked
    std::ostringstream text;
    RecordingBackend recorder(script, text, "1.1.0", [this] { return script.now(); }, {"ru", false, true});
    EXPECT_EQ(runProgram(recorder), 0);
    recorder.finish();
    ASSERT_NE(runningGame(), nullptr);
    const std::string played = saveFileBytes(*runningGame());
    EXPECT_NE(played, saveFileBytes(PlayerState{})) << "the day's pay is in the game";
    EXPECT_NE(text.str().find(" 257\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(" 256\n"), std::string::npos) << text.str();

    std::istringstream in(text.str());
    ReplayBackend replay(in, "1.1.0", {"ru", "en"});
    setComforts(replay.played().comforts);
    EXPECT_EQ(runProgram(replay), 0);
    EXPECT_EQ(saveFileBytes(*runningGame()), played);
}

// F1 (or the page's button) shows the rules with the comforts, a page at a
// time; "Дальше" turns the page, "Назад" or Esc closes them. Without the
// comforts F1 does nothing.
TEST_F(Comforts, F1ShowsTheRulesPageByPage) {
    for (bool on : {false, true}) {
        fresh(on);
        startNewGame(state);
        script.rulesAt(100).endAt(1500);
        EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
        EXPECT_EQ(bool(textAt("Правила"_cp, 319, 30)), on) << way(on);
        EXPECT_EQ(bool(textAt("Держите кнопку, пока экран не"_cp, 319, 48)), on) << way(on);
    }
    fresh(true);
    startNewGame(state);
    script.rulesAt(100).clickAt(1000, 319, 205, 10).endAt(2500);  // Дальше
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Работа (сайт www.bytojob.su):"_cp, 319, 48)) << "the second page";
    fresh(true);
    startNewGame(state);
    script.rulesAt(100).clickAt(1000, 319, 205, 10).clickAt(2000, 319, 205, 10).clickAt(3000, 319, 205, 10);
    script.endAt(4500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Клавиши: стрелки и Tab ведут"_cp, 319, 48)) << "the fourth page: the keys";
    EXPECT_TRUE(textAt("Enter; в имени A - буква, вверх"_cp, 319, 48 + 12 * 10)) << "and the pad's";
    fresh(true);
    startNewGame(state);
    script.rulesAt(100).keyAt(1000, kEscape).endAt(3500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_TRUE(allPixels({170, 20, 472, 240}, DarkGrey)) << "Esc closed them";
    EXPECT_EQ(state.money, 8000) << "the rules change nothing";
}

// With the comforts Save Game and Load Game list the saved games here, the
// newest first, a page at a time ("Еще" pages on): a click puts the name in
// the Save box's field, and loads the game from the Load box. A file that is
// no saved game, or whose name the box could not type, is not listed.
TEST_F(Comforts, ThePathBoxListsTheSavedGamesHereNewestFirst) {
    const auto save = [&](const fs::path& name, int money, int hoursAgo) {
        PlayerState game;
        game.money = money, game.moneyText = std::to_string(money);
        std::ofstream(dir / name, std::ios::binary) << saveFileBytes(game);
        fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::hours(hoursAgo));
    };
    save("OLD.SAV", 1000, 30), save("MID.SAV", 2000, 20), save("NEW.SAV", 3000, 10);
    save(u8"ИГРА.SAV", 4000, 1);  // the box types no Cyrillic
    std::ofstream(dir / "NOTES.TXT") << "no game";
    const auto row = [](int r) { return 122 + 12 * r; };  // a row's name, from its top left at x 186
    for (bool on : {false, true}) {
        fresh(on);
        setRelativePathBase(dir.string());
        script.endAt(1500);
        EXPECT_THROW(runLoadGame(state), ScriptExhausted);
        EXPECT_EQ(bool(textAt("NEW.SAV", 186, row(0), Anchor::TopLeft)), on) << way(on);
        if (on) {
            EXPECT_TRUE(textAt("Сохраненные игры:"_cp, 319, 112));
            EXPECT_TRUE(textAt("MID.SAV", 186, row(1), Anchor::TopLeft));
            EXPECT_TRUE(textAt("OLD.SAV", 186, row(2), Anchor::TopLeft));
            EXPECT_TRUE(allPixels({181, row(3), 461, row(3) + 7}, DarkGrey)) << "nothing else is listed";
        }
    }
    fresh(true);
    setRelativePathBase(dir.string());
    script.clickAt(500, 300, 138, 10).endAt(3000);  // MID.SAV
    runLoadGame(state);
    EXPECT_EQ(state.money, 2000) << "a click loads the game";
    fresh(true);
    setRelativePathBase(dir.string());
    script.clickAt(500, 300, 126, 10).endAt(3000);  // NEW.SAV
    EXPECT_THROW(runSaveGame(state), ScriptExhausted);
    EXPECT_TRUE(textAt("NEW.SAV_", 186, 62, Anchor::TopLeft)) << "a click names the save";

    for (int i = 0; i < 13; ++i) save("G" + std::to_string(10 + i) + ".SAV", 100, 2 + i);  // 16 games in all
    fresh(true);
    setRelativePathBase(dir.string());
    script.clickAt(500, 319, 301, 10).endAt(3000);  // Еще
    EXPECT_THROW(runLoadGame(state), ScriptExhausted);
    EXPECT_TRUE(textAt("MID.SAV", 186, row(0), Anchor::TopLeft)) << "the 15th newest begins the second page";
    EXPECT_TRUE(textAt("OLD.SAV", 186, row(1), Anchor::TopLeft));
    setRelativePathBase({});
}

// The question is asked on the main screen before it ends.
TEST_F(Comforts, TheQuestionsReadInTheirBox) {
    fresh(true);
    script.clickAt(0, kOverGame.x, kOverGame.y, 10).endAt(1500);
    EXPECT_THROW(runWholeProgram(), ScriptExhausted);
    EXPECT_TRUE(textAt("Сохранить игру"_cp, 319, 35));
    EXPECT_TRUE(textAt("перед выходом?"_cp, 319, 50));
    EXPECT_TRUE(textAt("Да"_cp, 280, 80));
    EXPECT_TRUE(textAt("Нет"_cp, 360, 80));
}

TEST_F(Comforts, ALoadedGamesSalaryRowNamesItsJob) {
    const fs::path file = dir / "JOB.SAV";
    PlayerState hired;
    hired.salaryText = "4500";
    ASSERT_TRUE(writeSaveFile(file.string(), hired));
    for (bool on : {false, true}) {
        fresh(on);
        script.clickAt(0, kLoadGame.x, kLoadGame.y, 10).clickAt(900, kPathField.x, kPathField.y, 300);
        script.typeAt(1100, file.string()).keyAt(1200, kEnter).endAt(3500);
        EXPECT_THROW(runWholeProgram(), ScriptExhausted);
        EXPECT_EQ(bool(textAt("4500\\Zelkosoft"_cp, kSalaryValue)), on) << way(on);
        if (!on) {
            EXPECT_TRUE(allPixels(panelValueStrip(PanelRow::Salary), DarkGrey)) << "blank, by the rules";
        }
    }
}
