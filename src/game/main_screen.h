// The main screen: title bar, status panel, main menu, next-day button, and
// the dispatch loop that turns clicks into calls of the other screens.
#pragma once

#include "game/player_state.h"

namespace bytoman {

// Holds the one PlayerState for the run; returns only through "Over Game".
void runMainScreen();

// Pieces of the main screen, also used by tests and tools.
void drawMainScreen();
void initialiseState(PlayerState& state);
// The main screen of a new game: the draw, the state set up, the full panel.
void startNewGame(PlayerState& state);
// After every return of the game club: cap fun at 100 and redraw both rows.
void gameClubFollowUp(PlayerState& state);
// Runs dispatch passes until "Over Game" (returns) or the program ends.
void runDispatchLoop(PlayerState& state);

}  // namespace bytoman
