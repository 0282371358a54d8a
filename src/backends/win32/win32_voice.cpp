// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program has no voice of its own yet: --speak says so once,
// and the game plays on (with --replay --headless the reader still writes
// its lines).
#include "backends/voice.h"

namespace bytoman {

std::unique_ptr<Voice> openVoice(std::string_view, std::string& error) {
    error = "the Windows program does not speak yet";
    return nullptr;
}

}  // namespace bytoman
