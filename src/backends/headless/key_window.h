// SPDX-License-Identifier: GPL-3.0-or-later
// A window without a screen whose input is the keyboard's and a gamepad's,
// for tests and the soak: the input every window shares, with time
// virtual (a wait moves the clock on at once) and the keys from a player
// asked for more whenever the game would wait for input.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/window_input.h"

namespace bytoman {

class KeyWindow : public WindowInput {
public:
    // Asked for input when the game would wait for it and none is queued;
    // queues some, or returns false to let the game run out (ScriptExhausted).
    using Player = std::function<bool(KeyWindow& window)>;
    explicit KeyWindow(Player player) : player_(std::move(player)) { steerByKeys(true), takeEscape(true); }

    // A key of play pressed and let go (from the keyboard, or a pad's);
    // held a while, the window has events of its own meanwhile (a key's
    // repeats, the pointer's echo of a move), one a millisecond.
    void press(PlayKey key, bool fromPad = false, int heldMs = 0);
    // Characters typed (CP866), as text.
    void type(const std::string& cp866);

    bool readsKeys() const { return readingKeys(); }
    // The key of play pressed last.
    std::optional<PlayKey> lastPlayKey() const { return last_; }
    std::int64_t now() const { return now_; }
    std::int64_t pollCount() const { return polls_; }

    bool hasPointingDevice() const override { return true; }
    bool openSurface(std::string&) override { return true; }
    void closeSurface() override {}
    void present(const Framebuffer&) override {}
    void setPointerVisible(bool) override {}

protected:
    std::uint64_t clockMs() override { return std::uint64_t(now_); }
    bool takeEvent(int ms) override;
    void readingTaken() override {
        ++polls_;
        askedSinceReading_ = false;
    }

private:
    std::deque<std::function<void()>> queued_;
    Player player_;
    std::int64_t now_ = 0, polls_ = 0;
    bool askedSinceReading_ = false;
    std::optional<PlayKey> last_;
};

}  // namespace bytoman
