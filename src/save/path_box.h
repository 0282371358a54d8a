// SPDX-License-Identifier: GPL-3.0-or-later
// The path-entry box of Save Game and Load Game: the only place the game
// reads the keyboard.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/buttons.h"

namespace bytoman {

// The field to click before typing (without the comforts), and "Отмена".
inline constexpr Box kPathBoxField{180, 60, 462, 70}, kPathBoxCancel{180, 80, 462, 90};

// The field shows the first 34 characters of the path; the path goes on
// past them unseen rather than drawing over the menu.
inline constexpr std::size_t kPathFieldChars = 34;

struct PathAnswer {
    bool confirmed = false;
    std::string path;  // as typed
};

// The saved games the comforts list under the box, to click: a click puts
// the name in the field, or (`pickConfirms`, the Load box) answers with it.
struct PathBoxList {
    std::vector<std::string> names;
    bool pickConfirms = false;
    // What Enter puts in the field while it is empty (a free name to save under).
    std::string proposed;
};

// The box titled "Save" unless told otherwise (the English Load box).
PathAnswer askFilePath(std::string_view prompt, std::string_view title = {}, const PathBoxList* list = nullptr);
// Whether the box could type the name, as it stands (a saved game to list).
bool typableName(std::string_view name);

}  // namespace bytoman
