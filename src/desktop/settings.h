// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop program remembers between runs, and where the desktop
// keeps a user's files: a plain text settings file a person can edit, the
// data folder for saved games, the pictures folder for screenshots.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace bytoman::desktop {

struct WindowChoices {
    std::optional<bool> fullscreen;
    std::optional<int> scale;
    std::optional<std::pair<int, int>> size;  // the window's, in pixels
    std::optional<bool> responsive;           // responsive clicks, a comfort
    std::optional<std::string> language;      // "ru" or "en"
    bool operator==(const WindowChoices&) const = default;
};

// Reads "key = value" lines (fullscreen = yes|no, scale = N, window = WxH);
// blank lines and lines from '#' on are skipped. A line it cannot use is
// told on `warnings`, once, and ignored.
WindowChoices parseSettings(std::string_view text, const std::string& fileName, std::ostream& warnings);
std::string settingsText(const WindowChoices& choices);

// $XDG_CONFIG_HOME/bytoman/settings, else ~/.config/bytoman/settings;
// empty when neither variable is set.
std::string settingsPath();
// $XDG_DATA_HOME/bytoman, else ~/.local/share/bytoman; empty likewise.
std::string userDataFolder();
// $XDG_PICTURES_DIR, else the one of ~/.config/user-dirs.dirs, else
// ~/Pictures when it exists, else the data folder.
std::string picturesFolder();

// Reads the settings file (nothing when it is missing), and writes it,
// making its folder; false when it cannot be written.
WindowChoices loadSettings(std::ostream& warnings);
bool saveSettings(const WindowChoices& choices);

}  // namespace bytoman::desktop
