// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse service: the game's one pointing device, read by polling into
// a single shared record. There are no mouse events: a click is a reading
// in which the left button is down.
#pragma once

#include <cstdint>

namespace bytoman {

struct MouseState {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool left = false;
    bool right = false;
    bool middle = false;
    std::int16_t buttonCount = 0;
    bool driverPresent = false;
};

// The last reading taken by anyone.
const MouseState& mouseState();

// Checks for a pointing device (ending the program with exit code 0 and no
// output when there is none) and resets the driver.
void mouseStart();
// Resets the driver: the pointer is hidden with the hide counter at -1.
void mouseReset();
// Raises the hide counter unless it is 0 already.
void mouseShow();
// Lowers the hide counter.
void mouseHide();
// Reads position and buttons into the shared record. Does not wait.
void mousePoll();

// The driver's hide counter: the pointer is drawn exactly while it is 0.
int mouseHideCounter();
bool mousePointerShown();

// Responsive clicks, a comfort off by default: each press of the left
// button is read once, even one that begins and ends between two readings,
// and a screen loop's wait ends when one comes (delay()). A press taken
// reads as up while its button stays down, until the game has waited a
// second; then a button still held reads as held again.
void mouseSetResponsive(bool on);
// The game waited this long (with responsive clicks, a held press counts
// again after a second of waits).
void mouseWaited(int ms);
// Told of every reading the game takes (where, and the left button down
// or not): the reader, while it is on. None by default.
void mouseWhenPolled(void (*watcher)(int x, int y, bool pressed));
bool mouseResponsive();

// Puts the service back to its state before start-up (for tests).
void mouseForget();

}  // namespace bytoman
