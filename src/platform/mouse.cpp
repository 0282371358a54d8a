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
    if (!gPresses.empty()) {
        r = gPresses.front();
        r.buttons |= 1;
        gPresses.pop_front();
        b.pressTaken();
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
}

int mouseHideCounter() { return gHideCounter; }
bool mousePointerShown() { return gHideCounter == 0; }

void mouseSetResponsive(bool on) {
    gResponsive = on;
    gPresses.clear();
    if (hasBackend()) backend().keepPresses(on);
}
bool mouseResponsive() { return gResponsive; }

void mouseForget() {
    gMouse = MouseState{};
    gHideCounter = -1;
    gResponsive = false;
    gPresses.clear();
}

}  // namespace bytoman
