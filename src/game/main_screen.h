// SPDX-License-Identifier: GPL-3.0-or-later
// The main screen: title bar, status panel, main menu, next-day button, and
// the dispatch loop that turns clicks into calls of the other screens.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/box.h"
#include "rules/player_state.h"
#include "text/language.h"

namespace bytoman {

// The main menu's entries, in the menu's order, and the next-day button.
enum class MainScreenButton {
    NewGame,
    SaveGame,
    LoadGame,
    OverGame,
    GameClub,
    PC,
    Soft,
    Study,
    Internet,
    DanceClub,
    About,
    NextDay,
};

// What the screens reached from the main screen may change in the game;
// the soak holds each to leaving the rest as it was.
enum MayChange : unsigned {
    kChangesNothing = 0,
    kChangesHardware = 1u << 0,  // the PC's parts
    kChangesSoftware = 1u << 1,  // the system, the language and the courses
    kChangesJob = 1u << 2,  // the salary, the mailbox and the contact met
    kChangesCareerDays = 1u << 3,
    kChangesExperience = 1u << 4,
    kChangesMoney = 1u << 5,
    kChangesFun = 1u << 6,
    kChangesEverything = ~0u,
};

// An entry of the main menu: its label, drawn left-aligned at its point in
// the Simplex font at size 3 and its colour; its hit box; what a click on it
// runs, which says whether the pass is left at once; the name the tools
// give the screen it opens (its picture and scene; none where it opens
// none of its own); and what that may change.
struct MenuEntry {
    MainScreenButton button;
    Text label;
    int labelX, labelY;
    int colour;
    Box hitBox;
    bool (*run)(PlayerState&);
    const char* screen;
    unsigned mayChange;
};

// The entries in the menu's order, which is MainScreenButton's.
std::span<const MenuEntry> mainMenu();
const MenuEntry& menuEntry(MainScreenButton button);
// What the screen behind a button may change (MayChange), the next day's too.
unsigned mayChange(MainScreenButton button);

// Hears of every return to the main screen from what a button called, with
// the state as it returned. For tools that watch whole games; none by default.
using ScreenReturnWatcher = std::function<void(MainScreenButton, const PlayerState&)>;
void watchScreenReturns(ScreenReturnWatcher watcher);

// Whether the game differs from the one last saved, loaded or begun (the
// comforts ask before such a game is dropped, and so does the page).
bool gameUnsaved(const PlayerState& state);

// Holds the one PlayerState for the run; returns only through "Over Game".
void runMainScreen();
// That PlayerState while runMainScreen runs; once it has returned, the game
// as it stood then; null before: for tools that look at a game stopped from
// outside or ended (a replay's end).
const PlayerState* runningGame();

// Pieces of the main screen, also used by tests and tools.
void drawMainScreen();
// The main screen of a new game: the draw, the state set up, the full panel.
void startNewGame(PlayerState& state);
// After every return of the game club: cap fun at 100 and redraw both rows.
void gameClubFollowUp(PlayerState& state);
// Runs dispatch passes until "Over Game" (returns) or the program ends.
void runDispatchLoop(PlayerState& state);

}  // namespace bytoman
