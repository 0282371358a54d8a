// SPDX-License-Identifier: GPL-3.0-or-later
// A windowed program's start on Windows: its arguments in UTF-8, and the
// console it was started from for --help and its messages.
#pragma once

#include <string>
#include <vector>

namespace bytoman::win32 {

// The command line's arguments as the player typed them, in UTF-8.
std::vector<std::string> utf8Arguments();
// Standard output and error to the console of the program that started
// this one, where they lead nowhere (a program started from a console
// window); left as they are when redirected or under Wine. Whether what
// is written to standard error is seen anywhere.
bool useParentConsole();
// A box with the text, for a player who sees no console.
void showMessage(const std::string& text);
// Marks the game running, for as long as the process lives: the installer
// and the uninstaller look for the mark (the named mutex
// Local\Bytoman-running) and replace or remove nothing while it is there.
void markRunning();

}  // namespace bytoman::win32
