// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/main_screen.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "rules/numbers.h"
#include "save/save_file.h"
#include "save/saved_games.h"
#include "screens/internet/internet_menu.h"
#include "screens/leisure/about_box.h"
#include "screens/leisure/dance_club.h"
#include "screens/leisure/game_club.h"
#include "screens/next_day.h"
#include "screens/rules.h"
#include "screens/shops/hardware_shop.h"
#include "screens/shops/software_shop.h"
#include "screens/shops/study.h"
#include "text/texts.h"
#include "ui/dialogs.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

using Entry = MainScreenButton;

ScreenReturnWatcher& watcher() {
    static ScreenReturnWatcher w;
    return w;
}

void screenReturned(Entry e, const PlayerState& state) {
    if (watcher()) watcher()(e, state);
}

// The game as its save file holds it, as it was last saved, loaded or
// begun: the comforts ask before a game that differs is dropped.
std::string& keptGame() {
    static std::string kept;
    return kept;
}
void keep(const PlayerState& s) { keptGame() = saveFileBytes(s); }
bool differsFromKept(const PlayerState& s) { return saveFileBytes(s) != keptGame(); }

// The comforts' question before the game is dropped: true when it may go
// (saved first, or not); "Назад", or a save not made, keeps it.
bool mayDrop(const PlayerState& s, std::string_view before) {
    const std::optional<bool> saveFirst = askYesNoOrBack(txt::kSaveFirst, before);
    if (!saveFirst) return false;
    return !*saveFirst || saveGameAsked(s);
}

// "Over Game": the comforts offer to save first. Without them the game ends at once.
bool leaveWithComforts(const PlayerState& s) { return !comforts() || mayDrop(s, txt::kBeforeLeaving); }

// What the entries do; true when the pass is left at once.
bool newGame(PlayerState& s) {
    if (comforts() && differsFromKept(s) && !mayDrop(s, txt::kBeforeNewGame)) return false;
    startNewGame(s);
    return true;
}
bool saveGame(PlayerState& s) {
    if (saveGameAsked(s)) keep(s);
    return false;
}
// The panel drawn again from the state, as after a load.
void redrawPanel(const PlayerState& s) {
    setFillStyle(FillPattern::Solid, DarkGrey);
    bar(1, 37, 161, getMaxY() - 1);
    drawFullPanel(s);
}

bool loadGame(PlayerState& s) {
    // Whatever the load did, the panel is drawn again from the state.
    if (loadGameAsked(s)) keep(s);
    redrawPanel(s);
    return true;
}
bool gameClub(PlayerState& s) {
    runGameClub(s);
    gameClubFollowUp(s);
    return false;
}
template <void (*Screen)(PlayerState&)>
bool screen(PlayerState& s) {
    Screen(s);
    return false;
}
bool internet(PlayerState& s) {
    if (s.modemText.empty())
        runMessageBox({.title = {}, .lines = {txt::kNoModem1, txt::kNoModem2}});
    else
        runInternetMenu(s);
    return false;
}
bool about(PlayerState&) {
    runAboutBox();
    return false;
}

// The menu, top to bottom. Rules between the entries (y 50, 90, ... 450)
// belong to no entry, except that "Over Game" takes both 170 and 210; it
// has no action here, being read after the pass's wait.
// clang-format off
constexpr MenuEntry kMenu[] = {
    {Entry::NewGame, txt::kMenuNewGame, 515, 50, LightGrey, {480, 51, 639, 89}, newGame, nullptr, kChangesEverything},
    {Entry::SaveGame, txt::kMenuSaveGame, 510, 90, LightGrey, {480, 91, 639, 129}, saveGame, "path-box", kChangesNothing},
    {Entry::LoadGame, txt::kMenuLoadGame, 510, 130, LightGrey, {480, 131, 639, 169}, loadGame, nullptr, kChangesEverything},
    {Entry::OverGame, txt::kMenuOverGame, 510, 170, LightGrey, {480, 170, 639, 210}, nullptr, nullptr, kChangesNothing},
    {Entry::GameClub, txt::kMenuGameClub, 512, 210, White, {480, 211, 639, 249}, gameClub, "game-club", kChangesMoney | kChangesFun},
    {Entry::PC, txt::kMenuPC, 550, 250, White, {480, 251, 639, 289}, screen<runHardwareShop>, "hardware-shop", kChangesHardware | kChangesMoney},
    {Entry::Soft, txt::kMenuSoft, 540, 290, White, {480, 291, 639, 329}, screen<runSoftwareShop>, "software-shop", kChangesSoftware | kChangesMoney},
    {Entry::Study, txt::kMenuStudy, 535, 330, White, {480, 331, 639, 369}, screen<runStudy>, "study", kChangesSoftware | kChangesMoney},
    {Entry::Internet, txt::kMenuInternet, 530, 370, White, {480, 371, 639, 409}, internet, "internet-menu", kChangesJob | kChangesCareerDays | kChangesFun},
    {Entry::DanceClub, txt::kMenuDanceClub, 510, 410, White, {480, 411, 639, 449}, screen<runDanceClub>, "dance-club", kChangesMoney | kChangesFun},
    {Entry::About, txt::kMenuAbout, 530, 445, White, {480, 451, 639, 499}, about, "about", kChangesNothing},  // in effect to the bottom, 479
};
// clang-format on
constexpr int kEntries = int(std::size(kMenu));

constexpr bool rowsInEnumOrder() {
    for (int i = 0; i < kEntries; ++i)
        if (kMenu[i].button != Entry(i)) return false;
    return kEntries == int(Entry::NextDay);
}
static_assert(rowsInEnumOrder(), "one row per entry of MainScreenButton, in its order, then NextDay");
constexpr int kOverGame = int(Entry::OverGame);

bool entryClicked(const MenuEntry& m) { return clicked(m.hitBox); }

// The menu's entries in their order, then the next-day button.
constexpr auto kMainButtons = [] {
    std::array<Button, kEntries + 1> b{};
    for (int i = 0; i < kEntries; ++i) b[std::size_t(i)] = {kMenu[i].hitBox};
    // With the comforts their path box reads keys as it opens.
    for (const Entry e : {Entry::SaveGame, Entry::LoadGame}) b[std::size_t(e)].typing = Typing::WithComforts;
    b[kEntries] = {kNextDayButton};
    return b;
}();

void menuRule(int y) { line(480, y, getMaxX(), y); }

}  // namespace

std::span<const MenuEntry> mainMenu() { return kMenu; }
const MenuEntry& menuEntry(MainScreenButton b) { return kMenu[int(b)]; }
bool gameUnsaved(const PlayerState& state) { return differsFromKept(state); }
unsigned mayChange(MainScreenButton b) {
    return b == Entry::NextDay ? kChangesCareerDays | kChangesExperience | kChangesMoney | kChangesFun
                               : menuEntry(b).mayChange;
}

void drawMainScreen() {
    setFillStyle(FillPattern::Solid, DarkGrey);
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    bar(0, 0, getMaxX(), getMaxY());
    setColor(White);
    rectangle(0, 0, getMaxX(), getMaxY());
    setFillStyle(FillPattern::Solid, Blue);
    bar(0, 0, getMaxX(), 15);
    rectangle(0, 0, getMaxX(), 15);
    setColor(White);
    moveTo(4, 4);
    outText(txt::kTitle);
    mouseHide();
    setFillStyle(FillPattern::Solid, DarkGrey);
    bar(1, 16, getMaxX() - 1, getMaxY() - 1);

    setColor(White);
    line(480, 16, 480, getMaxY());
    // A rule three pixels thick (209 to 211) parts the two groups of entries.
    for (int y : {50, 90, 130, 170, 211, 210, 209, 250, 290, 330, 370, 410, 450}) menuRule(y);
    moveTo(480, 15);
    setTextStyle(Font::TriplexScript, TextDirection::Horizontal, 3);
    outText(txt::kLogo);
    setTextStyle(Font::Simplex, TextDirection::Horizontal, 3);
    for (const MenuEntry& m : kMenu) {
        setColor(m.colour);
        outTextXY(m.labelX, m.labelY, m.label);
    }
    setColor(White);

    line(162, 16, 162, getMaxY());
    line(0, 36, 162, 36);
    setTextStyle(Font::Default, TextDirection::Horizontal, 1);
    moveTo(2, 22);
    nextTextIs({TextRole::PanelHeading});
    outText(txt::kPanelHeading);
}

void watchScreenReturns(ScreenReturnWatcher w) { watcher() = std::move(w); }

void startNewGame(PlayerState& state) {
    drawMainScreen();
    state = PlayerState{};
    keep(state);
    drawFullPanel(state);
}

void gameClubFollowUp(PlayerState& state) {
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    // The club changed the numbers alone: their texts follow here.
    setFun(state, std::min(state.fun, 100));
    setMoney(state, state.money);
    refreshFunAndMoneyRows(state);
}

namespace {

// With the comforts a lost game ends in a choice: a new game, a saved one
// (until one loads), or the end.
void playOnAfterALoss(PlayerState& state) {
    for (;;) {
        const int chosen = askOneOf(txt::kWhatNext, {txt::kPlayAgain, txt::kLoadAGame, txt::kQuit});
        if (chosen == 2) throw ProgramExit{0};
        if (chosen == 0) return startNewGame(state);
        if (loadGameAsked(state)) {
            keep(state);
            return redrawPanel(state);
        }
    }
}

// The window closed, with the comforts: wherever the game was, the main
// screen again, and the question when the game would be lost. A second
// close while it is asked ends the game.
bool leaveOnClose(PlayerState& state) {
    try {
        mouseReset();
        drawMainScreen();
        drawFullPanel(state);
        return !differsFromKept(state) || mayDrop(state, txt::kBeforeLeaving);
    } catch (const CloseAsked&) {
        return true;
    }
}

// One pass of the main screen; true when the game ends.
bool dispatchPass(PlayerState& state) {
    mousePoll();
    if (comforts() && rulesAsked()) runRules();
    if (clicked(kNextDayButton)) {
        try {
            runNextDay(state);
        } catch (const GameLost&) {
            playOnAfterALoss(state);
        }
        screenReturned(Entry::NextDay, state);
    }
    // The entries below "Over Game" are tested first, top to bottom, then those above it.
    for (int k = 1; k < kEntries; ++k) {
        const MenuEntry& m = kMenu[(kOverGame + k) % kEntries];
        if (!entryClicked(m)) continue;
        const bool leavePass = m.run(state);
        screenReturned(m.button, state);
        if (leavePass) return false;
    }
    delay(1000);
    if (entryClicked(kMenu[kOverGame]) && leaveWithComforts(state)) {
        mouseHide();
        return true;
    }
    return false;
}

}  // namespace

void runDispatchLoop(PlayerState& state) {
    const ButtonsShown shown(kMainButtons);
    for (;;) {
        try {
            if (dispatchPass(state)) return;
        } catch (const CloseAsked&) {
            if (!leaveOnClose(state)) continue;
            mouseHide();
            return;
        }
    }
}

namespace {
const PlayerState* gRunning = nullptr;
std::optional<PlayerState> gEnded;  // the game as it stood when the main screen ended
}  // namespace

const PlayerState* runningGame() { return gRunning ? gRunning : gEnded ? &*gEnded : nullptr; }

void runMainScreen() {
    PlayerState state;
    struct Running {
        explicit Running(const PlayerState& s) {
            gRunning = &s;
            gEnded.reset();
        }
        ~Running() {
            gEnded = *gRunning;
            gRunning = nullptr;
        }
    } running(state);
    startNewGame(state);
    runDispatchLoop(state);
}

}  // namespace bytoman
