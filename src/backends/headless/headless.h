// SPDX-License-Identifier: GPL-3.0-or-later
// A backend without a window, for tests and tools. Time is virtual: a wait
// moves the clock on at once, and the pointer and keys follow a script of
// timed entries. A game that waits past the end of its script gets a
// ScriptExhausted exception instead of hanging.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"

namespace bytoman {

struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum MouseButtons : unsigned { NoButton = 0, LeftButton = 1, RightButton = 2, MiddleButton = 4 };

class HeadlessBackend : public Backend {
public:
    // A busy poll (a read with no wait since the last read) costs this long.
    static constexpr std::int64_t kBusyPollMs = 1;
    // Without an explicit end, the script ends this long after its last entry.
    static constexpr std::int64_t kDefaultTailMs = 5000;

    // From time `t` on, the pointer is at (x, y) with these buttons down.
    HeadlessBackend& pointerFrom(std::int64_t t, int x, int y, unsigned buttons = NoButton);
    // A click: the left button down at (x, y) from `t` for `holdMs`, then up.
    HeadlessBackend& clickAt(std::int64_t t, int x, int y, std::int64_t holdMs = 1);
    // A key typed at time `t`.
    HeadlessBackend& keyAt(std::int64_t t, int code);
    // Types the CP866 text one key per millisecond from `t`.
    HeadlessBackend& typeAt(std::int64_t t, const std::string& cp866);
    HeadlessBackend& endAt(std::int64_t t);
    // The player closes the window at time `t`.
    // The player asks for the rules (F1) at time `t`.
    HeadlessBackend& rulesAt(std::int64_t t) {
        rulesAsks_.insert(t);
        return *this;
    }
    HeadlessBackend& closeAt(std::int64_t t) {
        closes_.insert(t);
        return *this;
    }
    // Drops the pointer entries that can no longer be read, so that an
    // endless script keeps to bounded memory.
    void forgetPast();

    // Asked for more script whenever the game would run past the end of it
    // (`wantsKey`: it waits for a key and none is left). It appends entries
    // and moves the end on, or returns false to let the script run out.
    using ScriptSource = std::function<bool(HeadlessBackend& script, bool wantsKey)>;
    void setScriptSource(ScriptSource source) { source_ = std::move(source); }

    void setPointingDevice(bool present) { pointingDevice_ = present; }
    void setSurfaceFails(std::string reason) { failReason_ = std::move(reason); }

    std::int64_t now() const { return now_; }
    std::int64_t scriptEnd() const;
    int presentCount() const { return presents_; }
    // Readings of the pointer so far.
    std::int64_t pollCount() const { return polls_; }
    bool pointerVisible() const { return pointerVisible_; }
    bool surfaceOpen() const { return open_; }

    bool hasPointingDevice() const override { return pointingDevice_; }
    bool openSurface(std::string& error) override;
    void closeSurface() override { open_ = false; }
    void present(const Framebuffer&) override { ++presents_; }
    void setPointerVisible(bool visible) override { pointerVisible_ = visible; }
    PointerReading readPointer() override;
    void waitMs(int ms) override;
    int readKey() override;
    void dropTypedKeys() override;
    std::optional<int> takeTypedKey() override;
    bool takeRulesRequest() override;
    void askBeforeClosing(bool on) override { askBeforeClosing_ = on; }
    void keepPresses(bool on) override {
        keepPresses_ = on;
        pressesTakenTo_ = now_;
    }
    std::vector<PointerReading> takePresses() override;
    void waitMsOrPress(int ms) override;

private:
    void advanceTo(std::int64_t t, const char* what);
    std::vector<std::pair<std::int64_t, PointerReading>> pressesBetween(std::int64_t from, std::int64_t to) const;
    bool extendScript(bool wantsKey);

    std::map<std::int64_t, PointerReading> pointer_;
    std::multimap<std::int64_t, int> keys_;
    std::int64_t explicitEnd_ = -1;
    std::set<std::int64_t> closes_, rulesAsks_;
    bool askBeforeClosing_ = false;
    std::int64_t now_ = 0;
    bool waitedSincePoll_ = true;
    bool pointingDevice_ = true;
    std::string failReason_;
    bool open_ = false;
    bool pointerVisible_ = false;
    int presents_ = 0;
    bool keepPresses_ = false;
    std::int64_t pressesTakenTo_ = 0;  // presses up to this time have been taken
    std::int64_t polls_ = 0;
    ScriptSource source_;
};

}  // namespace bytoman
