// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces every screen in the centre area is built from: boxes and their
// click test, frames, buttons, the message box with its Ok bar, the small
// notice box, and the modal wait for a click.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/box.h"

namespace bytoman {

// Whether the last mouse reading has the left button down inside the box.
bool clicked(const Box& box);
// Whether the last mouse reading has the pointer inside the box.
bool pointedAt(const Box& box);

// Polls without pause until the box is clicked. Does not show the pointer.
void waitForClickIn(const Box& box);
// Hides the pointer, clears the box to dark grey (outline included), shows it.
void eraseFrame(const Box& box);
// Clears the box with the standing dark-grey fill.
void clearBox(const Box& box);
void outlineBox(const Box& box);

// Centre-area geometry shared by the screens.
inline constexpr int kCentreX = 319;
// A line of the 8x8 font centred on kCentreX stays inside a centre-area
// frame's outline (x 170 to 472) up to this many characters.
inline constexpr std::size_t kFrameLineChars = 37;
inline constexpr Box kMessageFrame{170, 20, 472, 100};
inline constexpr Box kOkBar{180, 70, 462, 90};
inline constexpr Box kNoticeFrame{180, 60, 462, 120};
inline constexpr Box kNoticeOk{300, 100, 342, 115};

// A full-width button 10 pixels high from `top`: its outline and its
// caption centred on the middle column.
void drawBarButton(int top, std::string_view caption);
inline constexpr Box barButton(int top) { return Box{180, top, 462, top + 10}; }

struct MessageBox {
    std::string_view title;  // empty: no title
    std::initializer_list<std::string_view> lines;  // one to three
    bool clearedFirst = false;
    bool pauseAfterClick = false;
};

// Reads the mouse until the left button is up: the press that answered a
// box must not press what lies under it next.
void waitForRelease();

// Draws the box, waits for a click on its Ok bar and erases it.
void runMessageBox(const MessageBox& box);

// A question of two lines in the message frame, with "Да" and "Нет" (the
// comforts ask it): true for "Да". Polls without pause until one is
// clicked and the button is let go; erases the frame.
// With the comforts Esc answers No.
bool askYesNo(std::string_view first, std::string_view second);
// The comforts' question before a game is dropped: Yes, No, or back to the
// game (nothing); Esc answers back, so that no game is lost by it.
std::optional<bool> askYesNoOrBack(std::string_view first, std::string_view second);
// A question with three answers on bars, one under another; the index of
// the one clicked.
int askOneOf(std::string_view question, const std::string_view (&answers)[3]);
inline constexpr Box kQuestionYes{250, 70, 310, 90};
inline constexpr Box kQuestionNo{330, 70, 390, 90};
inline constexpr Box kQuestionBack{400, 70, 460, 90};

// Draws the small notice box (outline, up to four lines, its "Ок" button)
// over an area the caller has cleared.
void drawNoticeBox(std::initializer_list<std::string_view> lines);

}  // namespace bytoman
