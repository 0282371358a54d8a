// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/headless/key_window.h"

#include "backends/headless/headless.h"

namespace bytoman {

void KeyWindow::press(PlayKey key, bool fromPad, int heldMs) {
    last_ = key;
    queued_.push_back([this, key, fromPad] { playKey(key, true, fromPad); });
    for (int i = 0; i < heldMs; ++i) queued_.push_back([] {});
    queued_.push_back([this, key, fromPad] { playKey(key, false, fromPad); });
}

void KeyWindow::type(const std::string& cp866) {
    last_.reset();
    for (const char c : cp866) queued_.push_back([this, c] { typedText(static_cast<unsigned char>(c)); });
}

// An event a millisecond; with none queued the player is asked once a
// reading (and whenever the game waits for a key), else the wait passes at once.
bool KeyWindow::takeEvent(int ms) {
    const bool ask = ms == kUntilInput || (ms != 0 && !askedSinceReading_);
    if (queued_.empty() && ask) {
        askedSinceReading_ = true;
        if (!player_(*this)) throw ScriptExhausted("the key player has no more");
    }
    if (queued_.empty()) {
        now_ += ms == kUntilInput ? 1 : ms;
        return false;
    }
    ++now_;
    const auto event = std::move(queued_.front());
    queued_.pop_front();
    event();
    return true;
}

}  // namespace bytoman
