// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop program remembers between runs, and where the desktop
// keeps a user's files: a plain text settings file a person can edit, the
// data folder for saved games, the pictures folder for screenshots.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "desktop/command_line.h"

namespace bytoman::desktop {

// Reads "key = value" lines, a key each for the options of the table in
// command_line.cpp that are remembered (--help and the man page list them);
// blank lines and lines from '#' on are skipped. A line it cannot use is told on `warnings`, once, and ignored.
RememberedChoices parseSettings(std::string_view text, const std::string& fileName, std::ostream& warnings);
// A new settings file of the choices.
std::string settingsText(const RememberedChoices& choices);
// The file's text with the choices that differ between `before` and `now`
// written in: the line that gave such a key its value is replaced, a key
// with none is added at the end, and every other line stays byte for byte.
std::string updatedSettingsText(std::string_view text, const RememberedChoices& before, const RememberedChoices& now);
// The number of the line that gives the key its value; 0 when none does.
int settingLine(std::string_view text, std::string_view key);

// A settings file is a few lines; anything past this is not read.
inline constexpr std::size_t kLargestSettingsFile = 64 * 1024;

// $XDG_CONFIG_HOME/bytoman/settings, else ~/.config/bytoman/settings;
// empty when neither variable is set. On Windows %APPDATA%\Bytoman\settings.
std::string settingsPath();
// $XDG_DATA_HOME/bytoman, else ~/.local/share/bytoman; empty likewise.
// On Windows %APPDATA%\Bytoman\saves.
std::string userDataFolder();
// $XDG_PICTURES_DIR, else the one of ~/.config/user-dirs.dirs, else
// ~/Pictures when it exists, else the data folder. On Windows the
// Pictures folder.
std::string picturesFolder();

// Where --user-saves keeps saved games: the data folder; on Windows the
// player's Saved Games folder (Bytoman in it), unless an older version's
// folder, %APPDATA%\Bytoman\saves, holds games: they stay found.
std::string userSavesFolder();
// Why there is no such folder, for a line.
std::string noFolderReason();
// Where each folder is looked for, in words, beside the code that looks.
struct FolderRules {
    const char *saves, *settings, *pictures;
};
FolderRules folderRules();
// The folders for --help: where each is looked for, and where it is here.
std::string folderHelp();
// The settings file as it was read: its text and what it chose.
struct SettingsFile {
    std::string path;
    std::string text;
    RememberedChoices choices;
    bool missing = false;  // there was none yet: the program's first start here
};
// Reads the settings file: nothing when it is missing; one line on
// `warnings` when it cannot be read, is no regular file or is too large.
SettingsFile loadSettings(std::ostream& warnings);
// Writes the choices changed since `before` into the file as it is now,
// making its folder; false, with one line on `warnings`, when it cannot.
bool saveSettings(const RememberedChoices& before, const RememberedChoices& now, std::ostream& warnings);

}  // namespace bytoman::desktop
