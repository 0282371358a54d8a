// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game played without a mouse: a random player of keys reaches
// every screen, a game played with keys and recorded replays to the same
// save, and the reader tells each screen and button to a player who
// cannot see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/fake_files.h"
#include "backends/headless/headless.h"
#include "backends/headless/key_window.h"
#include "backends/host_files.h"
#include "backends/recording/recording.h"
#include "game/main_screen.h"
#include "game/program.h"
#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "save/save_file.h"
#include "screens/internet/internet_menu.h"
#include "screens/internet/job_site.h"
#include "screens/shops/hardware_shop.h"
#include "testkit/screen_checks.h"
#include "text/cp866_literal.h"
#include "text/language.h"
#include "ui/dialogs.h"

using namespace bytoman;
using bytoman::testkit::textAt;

namespace bytoman {
void PrintTo(const Point& p, std::ostream* os);
void PrintTo(const Point& p, std::ostream* os) { *os << p.x << "," << p.y; }
}  // namespace bytoman

namespace {

// The same numbers for a seed with every standard library.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    int upTo(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state_ >> 33) % std::uint64_t(n));
    }

private:
    std::uint64_t state_;
};

class KeyboardPlay : public ::testing::Test {
protected:
    void SetUp() override {
        attachFileSystem(&disk);
        setComforts(true);
        mouseForget();
    }
    void TearDown() override {
        watchScreenReturns({});
        setComforts(false);
        closeGraph();
        attachBackend(nullptr);
        attachFileSystem(&hostFileSystem());
    }
    FakeFileSystem disk;
};

// Mostly steps, now and then a press, Esc, or (where a box reads keys) a
// short name and Enter: no point is ever given. A pad types the name with
// its own buttons.
bool randomKeys(KeyWindow& w, Dice& dice, int& budget, bool pad) {
    if (--budget < 0) return false;
    if (w.readsKeys() && !pad) {
        w.type(std::string(1, char('a' + dice.upTo(26))) + ".sav");
        w.press(PlayKey::Enter);
        return true;
    }
    if (w.readsKeys()) {
        constexpr PlayKey kTyping[] = {PlayKey::Press, PlayKey::Up, PlayKey::Down, PlayKey::Up, PlayKey::Enter};
        w.press(kTyping[dice.upTo(int(std::size(kTyping)))], true);
        return true;
    }
    constexpr PlayKey kSteps[] = {PlayKey::Left, PlayKey::Right, PlayKey::Up,      PlayKey::Down,
                                  PlayKey::Down, PlayKey::Next,  PlayKey::Previous};
    const int roll = dice.upTo(100);
    w.press(roll < 25 ? PlayKey::Press : roll < 30 ? PlayKey::Leave : kSteps[dice.upTo(int(std::size(kSteps)))], pad);
    return true;
}

// The keyboard with the comforts; a gamepad in the game as it always was
// (where the path box reads keys only once its field is pressed).
TEST_F(KeyboardPlay, RandomKeysOrAPadAloneReachEveryScreen) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "a gamepad" : "the keyboard");
        setComforts(!pad);
        disk.files.clear();
        std::set<MainScreenButton> reached;
        watchScreenReturns([&](MainScreenButton b, const PlayerState&) { reached.insert(b); });
        Dice dice(1);
        int budget = 200000;
        bool overGamePressed = false;
        const Box overGame = menuEntry(MainScreenButton::OverGame).hitBox;
        KeyWindow window([&](KeyWindow& w) {
            const bool more = randomKeys(w, dice, budget, pad);
            if (w.lastPlayKey() == PlayKey::Press && overGame.contains(mouseState().x, mouseState().y) &&
                buttonsShown().size() == mainMenu().size() + 1)  // the main screen's: its entries and the next day
                overGamePressed = true;
            return more;
        });
        window.steerByKeys(!pad);
        // Each run ends by "Over Game"; the next begins as the program starts again.
        // Every entry of the menu, and the next day.
        std::set<MainScreenButton> every = {MainScreenButton::NextDay};
        for (const MenuEntry& entry : mainMenu()) every.insert(entry.button);
        for (int run = 0; run < 1000 && budget > 0 && (reached.size() < every.size() || disk.files.empty()); ++run) {
            try {
                overGamePressed = false;
                runProgram(window);
                // The game ended itself, after "Over Game" was pressed.
                if (overGamePressed) reached.insert(MainScreenButton::OverGame);
            } catch (const ScriptExhausted&) {
            }
            closeGraph();
        }
        std::string missing;
        for (MainScreenButton b : every)
            if (!reached.count(b)) missing += " " + std::to_string(int(b));
        EXPECT_EQ(missing, "") << "screens never reached (by their place in the menu)";
        EXPECT_FALSE(disk.files.empty()) << "no game was saved under a name typed";
    }
}

// A player with goals: each a button to press (Tab until the pointer is
// on it, then Space), or a name to type where a box reads keys.
struct Goal {
    Box button;
    std::string name;  // typed with Enter instead, when not empty
};
bool shownNow(const Box& box) {
    const auto shown = buttonsShown();
    return std::any_of(shown.begin(), shown.end(), [&](const Button& b) { return b.box == box; });
}
bool towards(KeyWindow& w, std::vector<Goal>& goals, int& budget) {
    if (goals.empty() || --budget < 0) return false;
    const Goal& g = goals.front();
    if (!g.name.empty() && w.readsKeys()) {
        w.type(g.name);
        w.press(PlayKey::Enter);
    } else if (g.name.empty() && shownNow(g.button) && g.button.contains(mouseState().x, mouseState().y)) {
        w.press(PlayKey::Press);
    } else {
        w.press(PlayKey::Next);
        return true;
    }
    goals.erase(goals.begin());
    return true;
}

std::string savedBytes(const FakeFileSystem& disk) {
    for (const auto& [path, file] : disk.files)
        if (path.ends_with("KEYS.SAV")) return file.bytes;
    return "(no KEYS.SAV)";
}

TEST_F(KeyboardPlay, AGameSavedWithKeysIsRecordedAndReplaysToTheSameSave) {
    std::vector<Goal> goals = {{menuEntry(MainScreenButton::PC).hitBox, {}},
                               {kHardwareShopButtons[0].box, {}},  // the processor: the 386
                               {kHardwareShopButtons[kHardwareBackButton].box, {}},
                               {menuEntry(MainScreenButton::SaveGame).hitBox, {}},
                               {{}, "KEYS.SAV"},
                               {kOkBar, {}},  // the word that it is saved
                               {menuEntry(MainScreenButton::OverGame).hitBox, {}},
                               {kQuestionNo, {}}};  // no saving first: the game ends
    int budget = 1000;
    KeyWindow window([&](KeyWindow& w) { return towards(w, goals, budget); });
    std::stringstream recording;
    {
        RecordingBackend recorder(window, recording, "9.9", [&] { return window.now(); },
                                  {.language = std::nullopt, .responsive = false, .comforts = true});
        try {
            EXPECT_EQ(runProgram(recorder), 0);
        } catch (const ScriptExhausted&) {
            ADD_FAILURE() << "the keys ran out";
        }
        recorder.finish();
    }
    EXPECT_TRUE(goals.empty()) << goals.size() << " goals left";
    const std::string saved = savedBytes(disk);
    ASSERT_TRUE(saved.starts_with("5000\r\n")) << "the 386 for 3000 dollars, then saved: " << saved.substr(0, 40);
    EXPECT_NE(recording.str().find("\nk "), std::string::npos) << "the name's keys are in the recording";

    disk.files.clear();
    closeGraph();
    mouseForget();
    ReplayBackend replay(recording, "9.9", {"ru", "en"});
    try {
        runProgram(replay);
    } catch (const ProgramExit&) {
    }
    EXPECT_EQ(savedBytes(disk), saved) << "the replay saved another game";
}

// A box opened by a key's press on a screen that reads the pointer again at
// once, the button that opened it lying under the box's Ok or the pointer
// going back to it: the press that answers the box, held as a hand holds
// a key, is taken by the box alone, and nothing opens again after it.
TEST_F(KeyboardPlay, APressIsTakenOnceByTheBoxItCameTo) {
    struct Case {
        const char* box;
        void (*setUp)(PlayerState&);
        void (*run)(PlayerState&);
        Box opener, ok;
        int fun;  // after the box, as its one visit leaves it
    } const cases[] = {
        {"the mail site's notice", [](PlayerState& s) { s.mailboxRegistered = true; }, runInternetMenu,
         kInternetMenuButtons[2].box, kNoticeOk, 100},
        {"the dating site's spam", [](PlayerState& s) { s.mailboxRegistered = true; }, runInternetMenu,
         kInternetMenuButtons[0].box, kNoticeOk, 65},
        {"the no-modem box", [](PlayerState& s) { s.modemText.clear(); }, runDispatchLoop,
         menuEntry(MainScreenButton::Internet).hitBox, kOkBar, 100},
        {"a hire", [](PlayerState& s) { s.skillText = "5"; }, runJobSite, kJobSiteButtons[0].box, kOkBar, 100},
        {"a refusal", [](PlayerState&) {}, runJobSite, kJobSiteButtons[0].box, kOkBar, 100},
    };
    struct Key {
        const char* name;
        PlayKey key;
        bool pad;
    } const keys[] = {{"Enter", PlayKey::Enter, false}, {"Space", PlayKey::Press, false}, {"A", PlayKey::Press, true}};
    const auto boxOpen = [](const Box& ok) { return buttonsShown().size() == 1 && shownNow(ok); };
    // Counts the box's openings as the game's readings see them.
    struct Watched : KeyWindow {
        Watched(Player p, std::function<void()> looked) : KeyWindow(std::move(p)), looked_(std::move(looked)) {}
        void readingTaken() override {
            KeyWindow::readingTaken();
            looked_();
        }
        std::function<void()> looked_;
    };
    for (const Case& c : cases)
        for (const Key& k : keys) {
            SCOPED_TRACE(std::string(c.box) + ", " + k.name);
            mouseForget();
            int asks = 0, opened = 0;
            bool openerPressed = false, seen = false, answered = false, onOk = false, wasOpen = false;
            Watched window(
                [&](KeyWindow& w) {
                    const bool open = boxOpen(c.ok);
                    const bool onOpener = shownNow(c.opener) && c.opener.contains(mouseState().x, mouseState().y);
                    if (answered) return ++asks < 5;
                    if (open && !seen) {
                        seen = true;  // the player looks where the pointer went as it opened
                    } else if (open) {
                        onOk = c.ok.contains(mouseState().x, mouseState().y);
                        w.press(k.key, k.pad, 100);
                        answered = true;
                    } else if (!openerPressed) {
                        w.press(onOpener ? k.key : PlayKey::Next, k.pad, onOpener ? 100 : 0);
                        openerPressed = onOpener;
                    }
                    return true;
                },
                [&] {
                    opened += boxOpen(c.ok) && !wasOpen;
                    wasOpen = boxOpen(c.ok);
                });
            attachBackend(&window);
            mouseStart();
            initGraph();
            PlayerState state;
            startNewGame(state);
            state.modemText = "2400";
            c.setUp(state);
            try {
                c.run(state);
            } catch (const ScriptExhausted&) {
            }
            EXPECT_TRUE(answered) << "the box never opened";
            EXPECT_TRUE(onOk) << "the pointer was not on the box's Ok";
            EXPECT_EQ(opened, 1) << "the box opened again after the press that closed it";
            EXPECT_EQ(state.fun, c.fun);
            closeGraph();
        }
}

// Each screen and box of the menu opened by keys: the pointer lands on its
// first button (a box's Ok, a question's Да), and Esc, closing it, puts
// the pointer back on the entry that opened it.
TEST_F(KeyboardPlay, TheScreenOpenedPutsThePointerOnItsFirstButtonAndTheClosedOnItsOpener) {
    struct Case {
        MainScreenButton entry;
        Point lands;
    } const cases[] = {
        {MainScreenButton::SaveGame, {321, 85}},  // the path box's Отмена: its list is empty
        {MainScreenButton::LoadGame, {321, 85}},  //
        {MainScreenButton::OverGame, {280, 80}},  // Да
        {MainScreenButton::GameClub, {305, 91}},  // the arrow of fewer hours
        {MainScreenButton::PC, {321, 60}},  // the processor
        {MainScreenButton::Soft, {321, 49}},  // the systems
        {MainScreenButton::Study, {321, 49}},  //
        {MainScreenButton::Internet, {321, 80}},  // the no-modem box's Ok
        {MainScreenButton::DanceClub, {321, 65}},  // Классика
        {MainScreenButton::About, {321, 80}},  // Ok
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.entry));
        mouseForget();
        const Box entry = menuEntry(c.entry).hitBox;
        const Button* mainScreen = nullptr;
        std::optional<Point> landed, back;
        bool pressed = false, looked = false, lookedBack = false;
        KeyWindow window([&](KeyWindow& w) {
            const Point at{mouseState().x, mouseState().y};
            const bool onMain = buttonsShown().size() == 12;
            if (onMain) mainScreen = buttonsShown().data();
            if (!pressed) {
                pressed = onMain && entry.contains(at.x, at.y);
                w.press(pressed ? PlayKey::Press : PlayKey::Next);
            } else if (!landed && !onMain) {
                if (std::exchange(looked, true)) landed = at, w.press(PlayKey::Leave);
            } else if (landed && onMain) {
                if (!std::exchange(lookedBack, true)) return true;
                back = at;
                return false;
            }
            return true;
        });
        try {
            runProgram(window);
        } catch (const ScriptExhausted&) {
        }
        closeGraph();
        ASSERT_TRUE(landed) << "nothing opened";
        EXPECT_EQ(*landed, c.lands);
        ASSERT_TRUE(back) << "Esc did not close it";
        EXPECT_EQ(*back, middleOf(entry));
    }
}

// The window is told where a press opens a box that reads keys, as that
// changes: with the comforts, Save Game and Load Game on the main screen
// (their path box reads keys at once); none in the path box, which reads
// them already; the main screen's again once it is back.
TEST_F(KeyboardPlay, TheWindowIsToldWhereAPressOpensABoxThatReadsKeys) {
    using Place = WindowInput::TypingPlace;
    struct Told : KeyWindow {
        using KeyWindow::KeyWindow;
        void typingPlacesShown(const std::vector<Place>& places) override { told.push_back(places); }
        std::vector<std::vector<Place>> told;
    };
    const Box saveGame{480, 91, 639, 129}, loadGame{480, 131, 639, 169};
    int step = 0;
    Told window([&](KeyWindow& w) {
        const bool onSave = saveGame.contains(mouseState().x, mouseState().y);
        if (step == 0 && !onSave) return w.press(PlayKey::Next), true;
        if (step++ == 0) return w.press(PlayKey::Press), true;
        if (step == 3) return w.press(PlayKey::Leave), true;
        return step < 6;
    });
    try {
        runProgram(window);
    } catch (const ScriptExhausted&) {
    }
    closeGraph();
    const std::vector<Place> mainScreen{{saveGame, true}, {loadGame, true}};
    EXPECT_EQ(window.told, (std::vector<std::vector<Place>>{mainScreen, {}, mainScreen}));
}

// The saved games listed under the Load box, played by keys or a pad:
// Down goes to a row and Enter (A) loads it; PgDn and PgUp (the shoulders)
// turn the list's pages, round at the ends.
TEST_F(KeyboardPlay, ASavedGameIsPickedFromTheListByKeysOrAPad) {
    struct Case {
        const char* how;
        std::vector<PlayKey> keys;  // on the Load box
        bool pad;
        std::int32_t money;  // of the game loaded: game01.sav has 1001, game15.sav 1015
    } const cases[] = {
        {"Down, Enter", {PlayKey::Down, PlayKey::Enter}, false, 1001},
        {"Down, Down, Enter", {PlayKey::Down, PlayKey::Down, PlayKey::Enter}, false, 1002},
        {"the d-pad, A", {PlayKey::Down, PlayKey::Down, PlayKey::Press}, true, 1002},
        {"PgDn, Down, Enter", {PlayKey::PageDown, PlayKey::Down, PlayKey::Enter}, false, 1015},
        {"PgUp, Down, Enter: round to the last page", {PlayKey::PageUp, PlayKey::Down, PlayKey::Enter}, false, 1015},
        {"the right shoulder, the d-pad, A", {PlayKey::PageDown, PlayKey::Down, PlayKey::Press}, true, 1015},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        disk.files.clear();
        for (int i = 1; i <= 15; ++i) {
            PlayerState saved;
            saved.money = 1000 + i, saved.moneyText = std::to_string(1000 + i);
            disk.files[(i < 10 ? "game0" : "game") + std::to_string(i) + ".sav"] = {saveFileBytes(saved)};
        }
        mouseForget();
        const Box entry = menuEntry(MainScreenButton::LoadGame).hitBox;
        std::size_t next = 0;
        int asks = 0;
        bool opened = false, hint = false;
        KeyWindow window([&](KeyWindow& w) {
            if (++asks > 1000) return false;  // the list took nothing
            if (!opened) {
                opened = buttonsShown().size() == 12 && entry.contains(mouseState().x, mouseState().y);
                w.press(opened ? PlayKey::Press : PlayKey::Next, c.pad);
            } else if (next < c.keys.size() && w.readsKeys()) {
                if (next == 0) hint = bool(textAt("Вверх/вниз буква, A ещё, Start всё"_cp, 319, 50));
                w.press(c.keys[next++], c.pad);
            } else if (next == c.keys.size() && buttonsShown().size() == 12) {
                return false;  // back on the main screen
            }
            return true;
        });
        try {
            runProgram(window);
        } catch (const ScriptExhausted&) {
        }
        EXPECT_EQ(runningGame() ? runningGame()->money : 0, c.money);
        EXPECT_TRUE(textAt(std::to_string(c.money) + "$", 81, 352)) << "the panel shows the loaded game's money";
        EXPECT_EQ(hint, c.pad) << "the pad's line in the box";
        closeGraph();
    }
}

// Each key so many times, in turn.
std::vector<PlayKey> keys(std::initializer_list<std::pair<PlayKey, int>> runs) {
    std::vector<PlayKey> all;
    for (const auto& [key, times] : runs) all.insert(all.end(), std::size_t(times), key);
    return all;
}

// A save by the pad alone: Start on the empty name proposes the first free
// GAMEn.SAV and Start again saves it: three presses from Save Game. A name
// of its own is typed letter by letter, the shoulders jumping to the digits.
TEST_F(KeyboardPlay, APadSavesUnderAProposedNameOrOneItTypes) {
    struct Case {
        const char* how;
        std::vector<std::string> there;  // files already in the folder
        std::vector<PlayKey> keys;  // in the Save box
        std::string savedAs;
    } const cases[] = {
        {"Start, Start", {}, {PlayKey::Enter, PlayKey::Enter}, "GAME1.SAV"},
        {"Start, Start, GAME1 and GAME2 taken",
         {"GAME1.SAV", "GAME2.SAV"},
         {PlayKey::Enter, PlayKey::Enter},
         "GAME3.SAV"},
        {"A Up Up: c; Right RB Up: c1; Start",
         {},
         {PlayKey::Press, PlayKey::Up, PlayKey::Up, PlayKey::Right, PlayKey::PageDown, PlayKey::Up, PlayKey::Enter},
         "c1"},
        {"A LB: the signs, round from the letters; Start", {}, {PlayKey::Press, PlayKey::PageUp, PlayKey::Enter}, "_"},
        // a, up six times: g; right: g again, down six times: a; right, up
        // twelve times: m; right, down eight times: e; right, RB, up: 1; Start.
        {"game1, letter by letter",
         {},
         keys({{PlayKey::Press, 1},
               {PlayKey::Up, 6},
               {PlayKey::Right, 1},
               {PlayKey::Down, 6},
               {PlayKey::Right, 1},
               {PlayKey::Up, 12},
               {PlayKey::Right, 1},
               {PlayKey::Down, 8},
               {PlayKey::Right, 1},
               {PlayKey::PageDown, 1},
               {PlayKey::Up, 1},
               {PlayKey::Enter, 1}}),
         "game1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        disk.files.clear();
        for (const std::string& name : c.there) disk.files[name] = {"not a game"};
        mouseForget();
        const Box entry = menuEntry(MainScreenButton::SaveGame).hitBox;
        std::size_t next = 0;
        int presses = 0, asks = 0;
        bool opened = false, hint = false;
        KeyWindow window([&](KeyWindow& w) {
            if (++asks > 1000) return false;  // the box never closed
            if (!opened) {
                opened = buttonsShown().size() == 12 && entry.contains(mouseState().x, mouseState().y);
                w.press(opened ? PlayKey::Press : PlayKey::Next, true);
                presses += opened;
            } else if (next < c.keys.size() && w.readsKeys()) {
                if (next == 0) hint = bool(textAt("Вверх/вниз буква, A ещё, Start всё"_cp, 319, 50));
                w.press(c.keys[next++], true);
                ++presses;
            } else if (next == c.keys.size() && !w.readsKeys()) {
                return false;  // the box has closed
            }
            return true;
        });
        try {
            runProgram(window);
        } catch (const ScriptExhausted&) {
        }
        closeGraph();
        EXPECT_TRUE(disk.files.count(c.savedAs)) << "not saved as " << c.savedAs;
        EXPECT_TRUE(disk.files[c.savedAs].bytes.starts_with("8000\r\n")) << "the new game, saved";
        EXPECT_EQ(presses, int(c.keys.size()) + 1);
        EXPECT_TRUE(hint) << "the box says which buttons name a save";
    }
}

// The pad's d-pad held goes on stepping, after 400 ms and then every 100 ms,
// as a held key repeats; let go, it stops.
TEST_F(KeyboardPlay, AHeldDPadRepeats) {
    struct Case {
        int heldMs;
        MainScreenButton reached;  // from New Game, down the menu
    } const cases[] = {
        {100, MainScreenButton::SaveGame},
        {450, MainScreenButton::LoadGame},
        {650, MainScreenButton::GameClub},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldMs);
        mouseForget();
        int asks = 0;
        KeyWindow window([&](KeyWindow& w) {
            if (++asks == 1) w.press(PlayKey::Next, true);  // to New Game
            if (asks == 2) w.press(PlayKey::Down, true, c.heldMs);
            return asks < 5;
        });
        try {
            runProgram(window);
        } catch (const ScriptExhausted&) {
        }
        closeGraph();
        EXPECT_TRUE(menuEntry(c.reached).hitBox.contains(mouseState().x, mouseState().y))
            << mouseState().x << "," << mouseState().y;
    }
}

struct Heard {
    std::string words;
    Urgency urgency;
};

// The reader on every screen of the main menu, played with keys as a
// player who cannot see it plays: the entry pressed, the screen or box says
// itself first, then Tab goes round its buttons and each says its label.
class ReaderOnEveryScreen : public KeyboardPlay {
protected:
    void TearDown() override {
        startReader({});
        KeyboardPlay::TearDown();
    }
    // The entry pressed from the main screen, then Tab once round what opened.
    std::vector<Heard> heardOn(MainScreenButton entry, std::size_t& buttons) {
        std::vector<Heard> heard;
        startReader([&](const std::string& w, Urgency u) { heard.push_back({w, u}); });
        const Box hit = menuEntry(entry).hitBox;
        std::size_t tabs = 0;
        int budget = 0;
        buttons = 0;
        const Button* mainScreen = nullptr;
        KeyWindow window([&](KeyWindow& w) {
            if (!mainScreen) {
                const bool on = hit.contains(mouseState().x, mouseState().y);
                w.press(on ? PlayKey::Press : PlayKey::Next);
                if (on) mainScreen = buttonsShown().data(), heard.push_back({"(pressed)", Urgency::Polite});
                return true;
            }
            if (++budget > 200) return false;
            if (buttonsShown().data() == mainScreen) {
                w.press(PlayKey::Up);  // nothing up there: the entry's screen to open
                return true;
            }
            if (buttons == 0) buttons = buttonsShown().size();
            if (tabs++ == buttons) return false;
            w.press(PlayKey::Next);
            return true;
        });
        try {
            runProgram(window);
        } catch (const ScriptExhausted&) {
        }
        closeGraph();
        startReader({});
        return heard;
    }
};

TEST_F(ReaderOnEveryScreen, EachSaysItselfFirstAndEachButtonItsLabel) {
    struct Case {
        MainScreenButton entry;
        std::string ru, en;  // what the first utterance after the press begins with
    } const cases[] = {
        {MainScreenButton::OverGame, "Сохранить игру перед выходом? Да. Нет. Назад",
         "Save this game before you leave? Yes. No. Back"},
        {MainScreenButton::SaveGame, "Save. Введите путь сохранения файла:", "Save. Enter the path to save to:"},
        // The Russian Load box, titled "Save", is said by its name.
        {MainScreenButton::LoadGame,
         "Загрузка игры. Введите путь загрузки файла:", "Load. Enter the path to load from:"},
        {MainScreenButton::GameClub, "Game Club. Сколько часов вы хотите поиграть? (1 час - пять долларов). 1.",
         "Game club. How many hours will you play? (5 dollars an hour). 1."},
        {MainScreenButton::PC, "PC. Процессор. Винчестер.", "PC. Processor. Hard disk."},
        {MainScreenButton::Soft, "Soft", "Soft"},
        {MainScreenButton::Study, "Study", "Study"},
        // The pointer on the box's Ok: its word said once.
        {MainScreenButton::Internet, "У вас нет модема! Вы  неможете выйти в интернет! Оk",
         "You have no modem! You cannot go online! Ok"},
        {MainScreenButton::DanceClub, "Dance Club. Что слушать будем? Классика. Кантри. Латина. Рэп. Домой.",
         "Dance Club. What shall we dance to? Classical. Country. Latin. Rap. Home."},
        {MainScreenButton::About, "About", "About"},
    };
    for (const Language language : {Language::Russian, Language::English})
        for (const Case& c : cases) {
            setLanguage(language);
            const std::string& opens = language == Language::Russian ? c.ru : c.en;
            SCOPED_TRACE(opens);
            std::size_t buttons = 0;
            const std::vector<Heard> heard = heardOn(c.entry, buttons);
            std::string all;
            for (const Heard& h : heard) all += "[" + h.words + "] ";
            SCOPED_TRACE(all);
            const auto press =
                std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.words == "(pressed)"; });
            ASSERT_NE(press, heard.end());
            const auto opened =
                std::find_if(press, heard.end(), [](const Heard& h) { return h.urgency == Urgency::Opened; });
            if (opened == heard.end()) {
                ADD_FAILURE() << "nothing opened";
                continue;
            }
            EXPECT_TRUE(opened->words.starts_with(opens)) << opened->words;
            EXPECT_FALSE(opened->words.starts_with(language == Language::Russian ? "Байтоман." : "Bytoman. Bytoman."))
                << "the main screen again";
            // The pointer came to a button as it opened (its label ends the
            // opening), and each Tab after it to another with a label of its own.
            std::set<std::string> labels = {opened->words.substr(opened->words.rfind(". ") + 2)};
            for (auto h = opened + 1; h != heard.end(); ++h) labels.insert(h->words.substr(0, h->words.find(". ")));
            EXPECT_EQ(labels.size(), buttons) << "a button said nothing, or what another says";
        }
}

}  // namespace
