// SPDX-License-Identifier: GPL-3.0-or-later
// The path-entry box of Save Game and Load Game: the only place the game
// reads the keyboard.
#pragma once

#include <string>
#include <string_view>

namespace bytoman {

struct PathAnswer {
    bool confirmed = false;
    std::string path;  // as typed
};

PathAnswer askFilePath(std::string_view prompt);

}  // namespace bytoman
