// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of what is open now, for play without a mouse: the keyboard
// and a gamepad move the pointer from one to the next and press them. A
// screen shows its buttons while it is open; a box over it shows its own
// until it closes.
#pragma once

#include <span>
#include <string_view>

#include "platform/box.h"

namespace bytoman {

// Whether a press opens a box that reads typed keys at once: a phone's page
// shows its keyboard in the press itself, as a phone allows only there.
enum class Typing { Never, Always, WithComforts };

struct Button {
    Box box;
    bool leaves = false;  // the one Esc presses: "Назад", "Отмена", a question's No, a box's one "Ok"
    // What the reader says of a button drawn without words (an arrow), in
    // the game's language (CP866).
    std::string_view (*said)() = nullptr;
    Typing typing = Typing::Never;
};

class ButtonsShown {
public:
    explicit ButtonsShown(std::span<const Button> buttons);
    ~ButtonsShown();
    ButtonsShown(const ButtonsShown&) = delete;
    ButtonsShown& operator=(const ButtonsShown&) = delete;
    // The same screen with other buttons (a list's next page).
    void change(std::span<const Button> buttons);

private:
    std::span<const Button> under_;
};

// The innermost buttons shown; none before the first screen.
std::span<const Button> buttonsShown();

}  // namespace bytoman
