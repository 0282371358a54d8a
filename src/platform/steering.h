// SPDX-License-Identifier: GPL-3.0-or-later
// Play without a mouse: where a step of the keyboard or a gamepad takes the
// pointer among the buttons of what is open. The pointer goes to the
// middle of a button, where the game's own arrow shows it.
#pragma once

#include <optional>
#include <span>

#include "platform/buttons.h"

namespace bytoman {

enum class Step { Left, Right, Up, Down, Next, Previous };

// Left, right, up and down: the nearest button that way from the button
// under the pointer (or the pointer), a button straight that way before
// one aside. Next and previous: the one after or before it in reading
// order, round at the ends. None when there is none that way.
std::optional<Point> stepFrom(std::span<const Button> buttons, Point pointer, Step step);
// The middle of the button Esc presses; none when nothing open has one.
std::optional<Point> leaveButton(std::span<const Button> buttons);

}  // namespace bytoman
