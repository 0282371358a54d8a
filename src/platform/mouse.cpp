// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mouse.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/platform.h"

namespace bytoman {

namespace {

MouseState gMouse;
int gHideCounter = -1;

void tellBackend() {
    if (hasBackend()) backend().setPointerVisible(gHideCounter == 0);
}

}  // namespace

const MouseState& mouseState() { return gMouse; }

void mouseStart() {
    if (!backend().hasPointingDevice()) throw ProgramExit{0};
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
    const PointerReading r = backend().readPointer();
    gMouse.x = static_cast<std::int16_t>(std::clamp(r.x, 0, kScreenWidth - 1));
    gMouse.y = static_cast<std::int16_t>(std::clamp(r.y, 0, kScreenHeight - 1));
    gMouse.left = r.buttons & 1;
    gMouse.right = r.buttons & 2;
    gMouse.middle = r.buttons & 4;
}

int mouseHideCounter() { return gHideCounter; }
bool mousePointerShown() { return gHideCounter == 0; }

void mouseForget() {
    gMouse = MouseState{};
    gHideCounter = -1;
}

}  // namespace bytoman
