// SPDX-License-Identifier: GPL-3.0-or-later
// Run-time services the game relies on: the backend in use, the console,
// the millisecond wait, key reading and ending the program.
#pragma once

#include <optional>
#include <ostream>

#include "platform/backend.h"

namespace bytoman {

// Thrown to end the program with an exit code. It unwinds every screen back
// to the start-up code, which closes the surface and returns the code.
struct ProgramExit {
    int code;
};

// Thrown, with the comforts, where the player closed the window: the main
// screen asks before the game is dropped.
struct CloseAsked {};

void attachBackend(Backend* backend);
Backend& backend();
bool hasBackend();

// Where the program writes its console lines (standard output by default).
std::ostream& console();
void setConsole(std::ostream* stream);

// Waits the given number of milliseconds (the game's Delay).
void delay(int ms);
// The DOS codes of the keys the game reads besides characters.
inline constexpr int kEnterKey = 13, kBackspaceKey = 8, kEscapeKey = 27;
// A list's paging keys, where a box reads keys: past CP866, as DOS gave
// them (0 and a scan code).
inline constexpr int kPageUpKey = 256 + 73, kPageDownKey = 256 + 81;

// Blocks until a key is typed and returns its CP866 code (the game's ReadKey).
int readKey();
// Forgets the keys typed and not read yet.
void dropTypedKeys();
// A key typed and not read yet, taken without waiting; none when none is.
std::optional<int> typedKey();
// Whether the player asked for the rules since the last call.
bool rulesAsked();
// The game takes keys while it reads the pointer too, or no longer.
void wantKeys(bool on);
// Whether a gamepad played last.
bool padPlays();

}  // namespace bytoman
