// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <iostream>
#include <stdexcept>

#include "platform/graphics.h"
#include "platform/mouse.h"

namespace bytoman {

namespace {
Backend* gBackend = nullptr;
std::ostream* gConsole = nullptr;
}  // namespace

void attachBackend(Backend* b) { gBackend = b; }

Backend& backend() {
    if (!gBackend) throw std::logic_error("no backend attached");
    return *gBackend;
}

bool hasBackend() { return gBackend != nullptr; }

std::ostream& console() { return gConsole ? *gConsole : std::cout; }
void setConsole(std::ostream* stream) { gConsole = stream; }

void presentIfChanged() {
    Framebuffer& fb = framebuffer();
    if (fb.changed() && graphicsOpen()) {
        backend().present(fb);
        fb.markPresented();
    }
}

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
