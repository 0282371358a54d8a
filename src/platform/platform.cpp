// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <iostream>
#include <stdexcept>

namespace bytoman {

namespace {
// Not owned: nothing here deletes it, so it must outlive its use.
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

}  // namespace bytoman
