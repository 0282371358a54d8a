// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/headless/headless.h"

#include "platform/platform.h"

#include <algorithm>

namespace bytoman {

// Input is kept in maps keyed by virtual time, and reads look up what holds at now_. Only
// advanceTo moves the clock: it asks the source for more script when the end is passed, throws if
// none comes, and turns a due close into an exception. A pointer read just after a wait is free,
// while a repeated one costs kBusyPollMs, so a loop that only polls still reaches the end. An
// entry at a time already used replaces the earlier one.
HeadlessBackend& HeadlessBackend::pointerFrom(std::int64_t t, int x, int y, unsigned buttons) {
    pointer_[t] = PointerReading{x, y, buttons};
    return *this;
}

HeadlessBackend& HeadlessBackend::clickAt(std::int64_t t, int x, int y, std::int64_t holdMs) {
    // At 100 with a hold of 1, the button is down at 100 and up from 101. A hold of 0 would
    // overwrite the press with the release.
    pointerFrom(t, x, y, LeftButton);
    return pointerFrom(t + holdMs, x, y, NoButton);
}

HeadlessBackend& HeadlessBackend::keyAt(std::int64_t t, int code) {
    // Keys at the same time are kept in the order they were added.
    keys_.emplace(t, code);
    return *this;
}

HeadlessBackend& HeadlessBackend::typeAt(std::int64_t t, const std::string& cp866) {
    // The unsigned type keeps CP866 bytes above 127 from becoming negative codes.
    for (unsigned char c : cp866) keyAt(t++, c);
    return *this;
}

HeadlessBackend& HeadlessBackend::endAt(std::int64_t t) {
    explicitEnd_ = t;
    return *this;
}

void HeadlessBackend::forgetPast() {
    auto current = pointer_.upper_bound(now_);
    // The entry in force now is kept: with entries at 0, 10 and 20 and the clock at 15, only 0
    // goes.
    if (current != pointer_.begin()) pointer_.erase(pointer_.begin(), std::prev(current));
}

std::int64_t HeadlessBackend::scriptEnd() const {
    // An explicit end wins even over later entries.
    if (explicitEnd_ >= 0) return explicitEnd_;
    std::int64_t last = 0;
    if (!pointer_.empty()) last = std::max(last, pointer_.rbegin()->first);
    if (!keys_.empty()) last = std::max(last, keys_.rbegin()->first);
    return last + kDefaultTailMs;
}

bool HeadlessBackend::openSurface(std::string& error) {
    if (!failReason_.empty()) {
        error = failReason_;
        return false;
    }
    open_ = true;
    return true;
}

// True when the source gave more of what was asked for.
bool HeadlessBackend::extendScript(bool wantsKey) {
    if (!source_) return false;
    const std::int64_t end = scriptEnd();
    const std::size_t keys = keys_.size();
    if (!source_(*this, wantsKey)) return false;
    // A source that says yes but adds nothing useful counts as run out, or the callers' loops
    // would never end.
    return wantsKey ? keys_.size() > keys : scriptEnd() > end;
}

void HeadlessBackend::advanceTo(std::int64_t t, const char* what) {
    while (t > scriptEnd() && extendScript(false)) {
    }
    // Reaching the end exactly is allowed.
    if (t > scriptEnd())
        throw ScriptExhausted("the game " + std::string(what) + " at " + std::to_string(t) +
                              " ms, past the end of its script at " + std::to_string(scriptEnd()) + " ms");
    now_ = t;
    if (!closes_.empty() && now_ >= *closes_.begin()) {
        // Erased before the throw, so a game that catches CloseAsked and goes on is not asked
        // again for the same close.
        closes_.erase(closes_.begin());
        if (askBeforeClosing_) throw CloseAsked{};
        throw ProgramExit{0};
    }
}

PointerReading HeadlessBackend::readPointer() {
    if (!waitedSincePoll_) advanceTo(now_ + kBusyPollMs, "polled the mouse");
    waitedSincePoll_ = false;
    ++polls_;
    auto it = pointer_.upper_bound(now_);
    // Before the first entry there is no position yet, so a default reading is given.
    if (it == pointer_.begin()) return PointerReading{};
    return std::prev(it)->second;
}

void HeadlessBackend::waitMs(int ms) {
    advanceTo(now_ + std::max(ms, 0), "waited");
    waitedSincePoll_ = true;
}

// The script's presses after `from` up to `to`: each entry with the left
// button down that follows one without.
std::vector<std::pair<std::int64_t, PointerReading>> HeadlessBackend::pressesBetween(std::int64_t from,
                                                                                     std::int64_t to) const {
    std::vector<std::pair<std::int64_t, PointerReading>> presses;
    bool wasDown = false;
    // Starts from the first entry, not from `from`, to know whether the button was already down.
    // With down at 10 and 20, up at 30 and down at 40, the range after 10 up to 40 holds only the
    // press at 40.
    for (auto it = pointer_.begin(); it != pointer_.end() && it->first <= to; ++it) {
        const bool down = it->second.buttons & LeftButton;
        if (down && !wasDown && it->first > from) presses.emplace_back(*it);
        wasDown = down;
    }
    return presses;
}

std::vector<PointerReading> HeadlessBackend::takePresses() {
    std::vector<PointerReading> presses;
    if (!keepPresses_) return presses;
    for (const auto& [t, p] : pressesBetween(pressesTakenTo_, now_)) presses.push_back(p);
    // Moved to now even when nothing was found, so no press is given twice.
    pressesTakenTo_ = now_;
    return presses;
}

void HeadlessBackend::waitMsOrPress(int ms) {
    const auto presses = pressesBetween(now_, now_ + std::max(ms, 0));
    // From 100 with a wait of 50, a press at 130 ends the wait at 130; without one it ends at 150.
    advanceTo(presses.empty() ? now_ + std::max(ms, 0) : presses.front().first, "waited");
    waitedSincePoll_ = true;
}

bool HeadlessBackend::takeRulesRequest() {
    if (rulesAsks_.empty() || *rulesAsks_.begin() > now_) return false;
    rulesAsks_.erase(rulesAsks_.begin());
    return true;
}

std::optional<int> HeadlessBackend::takeTypedKey() {
    if (keys_.empty() || keys_.begin()->first > now_) return std::nullopt;
    const int code = keys_.begin()->second;
    keys_.erase(keys_.begin());
    return code;
}

// A key typed exactly now is dropped too; later ones stay.
void HeadlessBackend::dropTypedKeys() { keys_.erase(keys_.begin(), keys_.upper_bound(now_)); }

int HeadlessBackend::readKey() {
    while (keys_.empty() && extendScript(true)) {
    }
    if (keys_.empty())
        throw ScriptExhausted("the game waits for a key at " + std::to_string(now_) +
                              " ms but its script has no more keys");
    auto it = keys_.begin();
    // A key already due is taken without moving the clock. If a close comes due on the way,
    // advanceTo throws and the key stays in the script.
    if (it->first > now_) advanceTo(it->first, "waited for a key");
    const int code = it->second;
    keys_.erase(it);
    waitedSincePoll_ = true;
    return code;
}

}  // namespace bytoman
