// SPDX-License-Identifier: GPL-3.0-or-later
// The keys and a gamepad's buttons that play without a mouse, and what
// each does: one table for every window. Each window's translator names
// its system's keys and buttons by the names below (the page by the
// browser's own, which the table gives too), and the input every window
// shares does the rest.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace bytoman {

// What a key of play does. SayScreen, SayPanel and SayAgain ask the reader
// for the whole screen, the panel and its last words; PageUp and PageDown
// page a list (a pad's shoulders, which also jump between letters, digits
// and signs in a name).
enum class PlayKey {
    Left,
    Right,
    Up,
    Down,
    Next,
    Previous,
    Press,
    Leave,
    Enter,
    SayScreen,
    SayPanel,
    PageUp,
    PageDown,
    SayAgain
};
// The reader's keys, which the page passes on only while the reader speaks.
bool readsAloud(PlayKey key);

enum class KeyName { Left, Right, Up, Down, Tab, Space, Enter, Escape, F2, F3, F4, PageUp, PageDown };
// A standard gamepad's buttons: the layout SDL's game controllers, XInput
// and the browser's "standard" gamepad share.
enum class PadButton { A, B, X, Y, LeftShoulder, RightShoulder, Back, Start, Up, Down, Left, Right };

struct KeyBinding {
    KeyName key;
    // As the browser names it (KeyboardEvent.key); none where the page
    // keeps the key for itself (Tab goes from control to control there).
    std::string_view pageName;
    PlayKey play;
    std::optional<PlayKey> withShift = std::nullopt;  // with Shift held, where it differs
};
struct PadBinding {
    PadButton button;
    int pageIndex;  // its place among a standard Gamepad's buttons
    PlayKey play;
};

std::span<const KeyBinding> keyBindings();
std::span<const PadBinding> padBindings();
std::optional<PlayKey> playKeyOf(KeyName key, bool shift);
std::optional<PlayKey> playKeyOf(PadButton button);

}  // namespace bytoman
