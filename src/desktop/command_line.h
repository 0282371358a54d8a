// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's command line, in the GNU manner. With no options
// the game is exactly the game; every option is about the window and the
// files around it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bytoman::desktop {

struct Options {
    bool help = false;
    bool version = false;
    bool videoInfo = false;
    std::optional<bool> fullscreen;  // --fullscreen or --window
    std::optional<int> scale;        // --scale N: a whole factor
    std::optional<std::string> saveDir;  // --save-dir DIR
    bool userSaves = false;              // --user-saves: the user's data folder
    std::optional<std::string> record;   // --record FILE
    std::optional<std::string> replay;   // --replay FILE
    bool headless = false;               // --headless, with --replay
    std::optional<bool> responsive;      // --responsive: each click read once, at once
    std::optional<std::string> screenshotAtEnd;  // --screenshot FILE, with --replay
    std::optional<std::string> saveAtEnd;        // --save-at-end FILE, with --replay
    std::optional<std::string> language;         // --lang ru or en
};

// The options, or the one line that says what is wrong with them.
std::variant<Options, std::string> parseCommandLine(int argc, const char* const* argv);

std::string usage();

// A whole number from..to, the whole text; nothing otherwise.
std::optional<int> wholeNumber(std::string_view text, int from, int to);
// A window scale: a whole factor from 1 to 16.
std::optional<int> wholeScale(std::string_view text);
// "ru" or "en", the languages the game is shown in.
bool isGameLanguage(std::string_view text);
// "Try 'bytoman --help'."
std::string usageHint();

}  // namespace bytoman::desktop
