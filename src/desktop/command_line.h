// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's options, in the GNU manner: one table, from which
// the command line, --help, the man page's OPTIONS and the settings file
// come. With no options the game is exactly the game; every option is
// about the window and the files around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "desktop/option_table.h"

namespace bytoman::desktop {

// What the settings file remembers between runs, as the options give it.
struct RememberedChoices {
    std::optional<bool> fullscreen;  // --fullscreen or --window
    std::optional<int> scale;  // --scale N: a whole factor
    std::optional<std::pair<int, int>> size;  // the window's, in pixels (no option)
    std::optional<bool> responsive;  // --responsive: each click read once, at once
    std::optional<bool> comforts;  // --comforts: the path box's Esc and cursor, questions, the salary row
    std::optional<std::string> language;  // --lang ru or en
    std::optional<bool> speak;  // --speak: the reader says the screen
    std::optional<int> speakRate;  // --speak-rate PERCENT of the voice's own speed
    bool operator==(const RememberedChoices&) const = default;
};

struct Options : RememberedChoices {
    bool help = false;
    bool version = false;
    bool videoInfo = false;
    std::optional<std::string> saveDir;  // --save-dir DIR
    bool userSaves = false;  // --user-saves: the user's data folder
    std::optional<std::string> record;  // --record FILE
    std::optional<std::string> replay;  // --replay FILE
    bool headless = false;  // --headless, with --replay
    std::optional<std::string> screenshotAtEnd;  // --screenshot FILE, with --replay
    std::optional<std::string> saveAtEnd;  // --save-at-end FILE, with --replay
};

// Every option of the program and every line of the settings file.
options::Table<Options> gameOptions();

// The options, or the one line that says what is wrong with them.
std::variant<Options, std::string> parseCommandLine(int argc, const char* const* argv);

std::string usage();
// "Try 'bytoman --help'."
std::string usageHint();
// The command that started the game, as the messages name it: "bytoman",
// or what the script that started it says (BYTOMAN_COMMAND: ./play's "./play").
std::string commandName();

}  // namespace bytoman::desktop
