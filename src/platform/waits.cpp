// SPDX-License-Identifier: GPL-3.0-or-later
// The waits and the keys of platform.h, through the backend in use; a
// wait shows what was drawn before it.
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"

namespace bytoman {

void delay(int ms) {
    presentIfChanged();
    if (mouseResponsive()) {
        backend().waitMsOrPress(ms);
        mouseWaited(ms);
    } else {
        backend().waitMs(ms);
    }
}

int readKey() {
    presentIfChanged();
    return backend().readKey();
}

void dropTypedKeys() { backend().dropTypedKeys(); }

std::optional<int> typedKey() { return backend().takeTypedKey(); }
bool rulesAsked() { return backend().takeRulesRequest(); }
void wantKeys(bool on) { backend().wantKeys(on); }
bool padPlays() { return backend().padPlays(); }

}  // namespace bytoman
