// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mouse.h"

#include <algorithm>
#include <deque>

#include "platform/graphics.h"
#include "platform/platform.h"

namespace bytoman {

namespace {

MouseState gMouse;
int gHideCounter = -1;
bool gResponsive = false;
std::deque<PointerReading> gPresses;  // presses not yet read, oldest first
void (*gPollWatcher)(int, int, bool) = nullptr;
// With responsive clicks a press taken is not read again while its button
// stays down, so that a box's "Ок" does not press the button under it once
// the box is gone; after a second of the game's waits a button still held
// counts again, as the game reads a held button once a second.
constexpr int kHeldRepeatMs = 1000;
bool gHeldTaken = false;  // the left button is down from a press already taken
int gHeldQuietMs = 0;  // how much longer of waits it reads as up

void tellBackend() {
    if (hasBackend()) backend().setPointerVisible(gHideCounter == 0);
}

// The reading the game gets with responsive clicks: the oldest press not
// yet read, down where it was pressed; else the live reading. The presses
// are taken after the reading, so that one down in it is a press taken.
PointerReading responsiveReading() {
    Backend& b = backend();
    PointerReading r = b.readPointer();
    for (const PointerReading& p : b.takePresses()) gPresses.push_back(p);
    if (!(r.buttons & 1)) gHeldTaken = false;
    if (!gPresses.empty()) {
        r = gPresses.front();
        r.buttons |= 1;
        gPresses.pop_front();
        b.pressTaken();
        gHeldTaken = true;
        gHeldQuietMs = kHeldRepeatMs;
    } else if ((r.buttons & 1) && !gHeldTaken) {
        // A press read as it is held, not from the kept ones: taken all the same.
        gHeldTaken = true;
        gHeldQuietMs = kHeldRepeatMs;
    } else if (gHeldTaken && gHeldQuietMs > 0) {
        r.buttons &= ~1u;
    }
    return r;
}

}  // namespace

const MouseState& mouseState() { return gMouse; }

void mouseStart() {
    if (!backend().hasPointingDevice()) throw ProgramExit{0};
    if (gResponsive) backend().keepPresses(true);
    mouseReset();
}

void mouseReset() {
    gHideCounter = -1;
    gMouse.buttonCount = 3;
    gMouse.driverPresent = true;
    tellBackend();
}

void mouseShow() {
    if (gHideCounter < 0) ++gHideCounter;
    tellBackend();
}

void mouseHide() {
    --gHideCounter;
    tellBackend();
}

void mousePoll() {
    presentIfChanged();
    const PointerReading r = gResponsive ? responsiveReading() : backend().readPointer();
    backend().readingGiven(r);
    gMouse.x = static_cast<std::int16_t>(std::clamp(r.x, 0, kScreenWidth - 1));
    gMouse.y = static_cast<std::int16_t>(std::clamp(r.y, 0, kScreenHeight - 1));
    gMouse.left = r.buttons & 1;
    gMouse.right = r.buttons & 2;
    gMouse.middle = r.buttons & 4;
    if (gPollWatcher) gPollWatcher(gMouse.x, gMouse.y, gMouse.left);
}

void mouseWhenPolled(void (*watcher)(int, int, bool)) { gPollWatcher = watcher; }

int mouseHideCounter() { return gHideCounter; }
bool mousePointerShown() { return gHideCounter == 0; }

void mouseWaited(int ms) {
    if (gHeldTaken) gHeldQuietMs -= std::max(ms, 0);
}

void mouseSetResponsive(bool on) {
    gResponsive = on;
    gPresses.clear();
    gHeldTaken = false;
    if (hasBackend()) backend().keepPresses(on);
}
bool mouseResponsive() { return gResponsive; }

void mouseForget() {
    gMouse = MouseState{};
    gHideCounter = -1;
    gResponsive = false;
    gPresses.clear();
    gHeldTaken = false;
}

}  // namespace bytoman
