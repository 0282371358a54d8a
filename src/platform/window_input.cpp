// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_input.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/reader.h"

namespace bytoman {

namespace {

// The busy pointer stays up at least this long, and until the button is up.
constexpr std::uint64_t kBusyAtLeastMs = 150;
// A busy poll sleeps until input comes, this long at most.
constexpr int kBusyPollLongestMs = 1000;
// While the busy pointer is up the waits wake this often to take it away on time.
constexpr int kBusyCheckMs = 50;
// While a stick is pushed the pointer moves this often, at most this fast
// (pixels a second, with the stick pushed all the way); a stick nearer the
// middle than the dead zone (XInput's own for the left stick) is let go.
constexpr int kStickStepMs = 16;
constexpr double kStickFastest = 640, kStickDeadZone = 7849.0 / 32767;
// What the pad types in the path box, in turn: what a name is made of.
constexpr std::string_view kPadLetters = "abcdefghijklmnopqrstuvwxyz0123456789_.";
constexpr int kPadGroups[] = {0, 26, 36};  // where the letters, the digits and the signs begin
// A d-pad held repeats after this long, then this often.
constexpr int kPadRepeatAfterMs = 400, kPadRepeatEveryMs = 100;

bool isStep(PlayKey k) { return k == PlayKey::Left || k == PlayKey::Right || k == PlayKey::Up || k == PlayKey::Down; }
// A key held on a button presses it again once the game has waited this
// long, as the game reads a held mouse button once a second.
constexpr int kKeyHeldRepeatMs = 1000;

}  // namespace

// ---- What the translators say ------------------------------------------------

// The mouse, or a finger: a pointer that moved is no longer steered.
void WindowInput::pointerAt(int x, int y) {
    if (x != pointer_.x || y != pointer_.y) steered_ = stepped_ = padPlayedLast_ = false;
    pointer_.x = x;
    pointer_.y = y;
}

void WindowInput::steerTo(Point p) {
    pointer_.x = p.x;
    pointer_.y = p.y;
    steered_ = true;
    pointerMoved(p.x, p.y);
}

void WindowInput::button(unsigned bit, bool down) {
    if (down && keepPresses_ && bit == 1 && !(pointer_.buttons & 1)) presses_.push_back({pointer_.x, pointer_.y, 1});
    if (down && bit == 1) pressSinceReading_ = true;
    pointer_.buttons = down ? pointer_.buttons | bit : pointer_.buttons & ~bit;
}

void WindowInput::tapAt(int x, int y) {
    pointerAt(x, y);
    tap_ = PointerReading{x, y, 1};
    tapByKey_ = false;
    if (keepPresses_) presses_.push_back(*tap_);
}

void WindowInput::typedText(int cp866) {
    padPlayedLast_ = false;
    if (readingKeys_ || !steerByKeys_) typed(cp866);
}

void WindowInput::typed(int cp866) {
    keys_.push(cp866);
    padTypedLast_ = false;
    stepped_ = false;
}

void WindowInput::pressAt(int x, int y, bool held) {
    steerTo({x, y});
    tap_ = PointerReading{x, y, 1};
    tapByKey_ = true;
    if (keepPresses_) presses_.push_back(*tap_);
    if (held) heldByKey_ = 1;
}

// Esc: the button that leaves what is open, or the key where a box reads
// keys (or nothing steers); nothing on a screen with no way out.
void WindowInput::leave(bool steering) {
    if (readingKeys_ || !steering) {
        if (takeEscape_) typed(kEscapeKey);
    } else if (const auto p = leaveButton(buttonsShown())) {
        pressAt(p->x, p->y, false);
    }
}

// A name typed with the pad alone: up and down change the letter it typed
// last, left takes it back, right and A add one more, the shoulders jump
// to the letters, the digits or the signs, Start ends the name.
void WindowInput::padTypes(PlayKey key) {
    const int n = int(kPadLetters.size());
    if (key == PlayKey::Left) {
        typed(kBackspaceKey);
        return;
    }
    const bool change = key == PlayKey::Up || key == PlayKey::Down;
    const bool jump = key == PlayKey::PageUp || key == PlayKey::PageDown;
    if (padTypedLast_ && (change || jump)) keys_.push(kBackspaceKey);
    if (padTypedLast_ && change) padLetter_ = (padLetter_ + (key == PlayKey::Up ? 1 : n - 1)) % n;
    if (padTypedLast_ && jump) {
        std::size_t group = 0;
        while (group + 1 < std::size(kPadGroups) && kPadGroups[group + 1] <= padLetter_) ++group;
        const std::size_t groups = std::size(kPadGroups);
        padLetter_ = kPadGroups[(group + (key == PlayKey::PageDown ? 1 : groups - 1)) % groups];
    }
    keys_.push(static_cast<unsigned char>(kPadLetters[std::size_t(padLetter_)]));
    padTypedLast_ = true;
    stepped_ = false;
}

bool WindowInput::onSteeredButton() const {
    const std::span<const Button> shown = buttonsShown();
    return stepped_ && std::any_of(shown.begin(), shown.end(),
                                   [this](const Button& b) { return b.box.contains(pointer_.x, pointer_.y); });
}

void WindowInput::step(PlayKey key) {
    static constexpr std::pair<PlayKey, Step> kSteps[] = {
        {PlayKey::Left, Step::Left}, {PlayKey::Right, Step::Right}, {PlayKey::Up, Step::Up},
        {PlayKey::Down, Step::Down}, {PlayKey::Next, Step::Next},   {PlayKey::Previous, Step::Previous}};
    for (const auto& [k, to] : kSteps)
        if (k == key)
            if (const auto p = stepFrom(buttonsShown(), {pointer_.x, pointer_.y}, to)) {
                steerTo(*p);
                stepped_ = true;
            }
}

bool WindowInput::key(KeyName key, bool down, bool shift, bool repeat) {
    const auto play = playKeyOf(key, shift);
    if (!play) return false;
    playKeyCame(*play, down);
    return playKey(*play, down, false, repeat);
}

void WindowInput::padButton(PadButton button, bool down) {
    const auto play = playKeyOf(button);
    if (!play) return;
    playKeyCame(*play, down);
    playKey(*play, down, true);
}

bool WindowInput::playKey(PlayKey key, bool down, bool fromPad, bool repeat) {
    if (readsAloud(key)) {
        if (!readerOn()) return false;
        if (down && !repeat)
            key == PlayKey::SayScreen  ? readerSayScreen()
            : key == PlayKey::SayPanel ? readerSayPanel()
                                       : readerSayAgain();
        return true;
    }
    const bool steering = fromPad || steerByKeys_;
    if (steering) followScreens();  // a step or a press is made on what is open now
    if (down) padPlayedLast_ = fromPad;
    if (!down) {
        if (heldPad_ == key && fromPad) heldPad_.reset();
        if (key == PlayKey::Press || key == PlayKey::Enter) return std::exchange(heldByKey_, 0) != 0;
        return steering;
    }
    if (fromPad && !repeat && isStep(key)) heldPad_ = key, padRepeatAt_ = clockMs() + kPadRepeatAfterMs;
    if (readingKeys_ || !steering) return typingKey(key, fromPad, steering, repeat);
    if (key == PlayKey::Press || key == PlayKey::Enter) {
        // Held, it is a held button: its repeats press nothing more.
        if (!repeat) pressAt(pointer_.x, pointer_.y, true);
    } else if (key == PlayKey::Leave) {
        if (!repeat) leave(steering);
    } else {
        step(key);
    }
    return true;
}

// A key where a box reads keys, or where the keyboard does not steer.
bool WindowInput::typingKey(PlayKey key, bool fromPad, bool steering, bool repeat) {
    // In a box with a list, Enter (a pad's A) takes the row the player went to.
    const bool takesRow = keysWanted_ && onSteeredButton();
    switch (key) {
        case PlayKey::Enter:
            if (takesRow && !fromPad && !repeat)
                pressAt(pointer_.x, pointer_.y, false);
            else
                typed(kEnterKey);
            return true;
        case PlayKey::Press:
            if (!fromPad) return false;  // a Space is typed as text
            if (takesRow && !repeat)
                pressAt(pointer_.x, pointer_.y, false);
            else
                padTypes(PlayKey::Right);  // the pad's A adds a letter to a name
            return true;
        case PlayKey::Leave: leave(steering); return true;
        default: break;
    }
    if (!steering && !std::exchange(toldOfComforts_, true)) keysNeedComforts();
    if (!steering) return false;
    const bool pageKey = key == PlayKey::PageUp || key == PlayKey::PageDown;
    // The pad's d-pad and shoulders go along the list until it types a letter.
    const bool padLetters = fromPad && key != PlayKey::Next && key != PlayKey::Previous &&
                            (!keysWanted_ || padTypedLast_ || key == PlayKey::Left || key == PlayKey::Right);
    if (padLetters && readingKeys_)
        padTypes(key);
    else if (pageKey && keysWanted_)
        typed(key == PlayKey::PageUp ? kPageUpKey : kPageDownKey);
    else if (readingKeys_)
        step(key);
    return true;
}

// A d-pad held goes on stepping, or changing the letter, as a key held does.
void WindowInput::repeatHeldPad() {
    if (!heldPad_ || clockMs() < padRepeatAt_) return;
    padRepeatAt_ = clockMs() + kPadRepeatEveryMs;
    playKey(*heldPad_, true, true, true);
}

void WindowInput::focusLost() {
    heldByKey_ = 0;
    pointer_.buttons = 0;
    heldPad_.reset();
    stick(0, 0);
}

// A round dead zone, the rest scaled from its edge: a worn stick that
// rests a little off the middle does not drift, and one pushed just past
// the edge creeps.
void WindowInput::stick(double x, double y) {
    if (stickX_ == 0 && stickY_ == 0) stickMovedAt_ = clockMs();
    const double pushed = std::hypot(x, y);
    const double scale =
        pushed < kStickDeadZone ? 0 : (std::min(pushed, 1.0) - kStickDeadZone) / (1 - kStickDeadZone) / pushed;
    stickX_ = x * scale;
    stickY_ = y * scale;
}

// The pointer goes the stick's way, faster the further it is pushed; what
// a step moves by less than a pixel is kept for the next.
void WindowInput::moveByStick() {
    if (stickX_ == 0 && stickY_ == 0) return;
    const std::uint64_t now = clockMs();
    const double seconds = double(now - stickMovedAt_) / 1000;
    stickMovedAt_ = now;
    const auto speed = [](double v) { return v * std::abs(v) * kStickFastest; };
    stickLeftX_ += speed(stickX_) * seconds;
    stickLeftY_ += speed(stickY_) * seconds;
    const int dx = int(stickLeftX_), dy = int(stickLeftY_);
    if (dx == 0 && dy == 0) return;
    stickLeftX_ -= dx;
    stickLeftY_ -= dy;
    steerTo({std::clamp(pointer_.x + dx, 0, kScreenWidth - 1), std::clamp(pointer_.y + dy, 0, kScreenHeight - 1)});
}

// ---- The waits -----------------------------------------------------------------

// How long a window may sleep for input now: while the busy pointer is
// up or a stick is pushed, only a while.
int WindowInput::napFor(int ms) {
    int nap = ms;
    const auto atMost = [&nap](int most) { nap = nap == kUntilInput ? most : std::min(nap, most); };
    if (busySince_) atMost(kBusyCheckMs);
    if (stickX_ != 0 || stickY_ != 0) atMost(kStickStepMs);
    if (heldPad_) {
        const std::int64_t untilRepeat = std::int64_t(padRepeatAt_) - std::int64_t(clockMs());
        atMost(int(std::clamp<std::int64_t>(untilRepeat, 1, kPadRepeatAfterMs)));
    }
    return nap;
}

void WindowInput::takeAll() {
    while (takeEvent(0)) tick();
    tick();
}

void WindowInput::tick() {
    moveByStick();
    repeatHeldPad();
}

void WindowInput::endBusyWhenDone() {
    if (busySince_ && !(pointer_.buttons & 1) && clockMs() - busySince_ >= kBusyAtLeastMs) {
        busySince_ = 0;
        showBusy(false);
    }
}

// Sleeps until the time is up, taking events as they come; with
// responsive clicks it ends at a press.
void WindowInput::wait(int ms, bool untilPress) {
    takeAll();
    const std::uint64_t start = clockMs(), deadline = start + std::uint64_t(std::max(ms, 0));
    for (std::uint64_t now = clockMs(); now < deadline && !(untilPress && !presses_.empty()); now = clockMs()) {
        endBusyWhenDone();
        if (takeEvent(napFor(int(deadline - now)))) takeAll();
        tick();
    }
    keyHeldQuietMs_ = int(std::max<std::int64_t>(0, keyHeldQuietMs_ - std::int64_t(clockMs() - start)));
    waitedSincePoll_ = true;
}

// What is open now, from the buttons shown: a screen or box that opened
// over the last one, or one below it again.
void WindowInput::followScreens() {
    const std::span<const Button> shown = buttonsShown();
    std::vector<TypingPlace> places;
    for (const Button& b : shown)
        if (b.typing != Typing::Never) places.push_back({b.box, b.typing == Typing::WithComforts});
    if (places != typingPlaces_) typingPlacesShown(typingPlaces_ = std::move(places));
    const auto isShown = [&](const Opened& o) {
        return o.id == shown.data() && std::equal(o.boxes.begin(), o.boxes.end(), shown.begin(), shown.end(),
                                                  [](const Box& a, const Button& b) { return a == b.box; });
    };
    if (!opened_.empty() && isShown(opened_.back())) return;
    for (std::size_t i = opened_.size(); i-- > 1;) {
        if (!isShown(opened_[i - 1])) continue;
        const Point back = opened_[i].pointerBefore;
        opened_.resize(i);
        if (steered_) steerTo(back);
        return;
    }
    constexpr std::size_t kDeepest = 32;  // deeper than any screen opens: an old bottom is forgotten
    if (opened_.size() == kDeepest) opened_.erase(opened_.begin());
    Opened o{shown.data(), {}, {pointer_.x, pointer_.y}};
    for (const Button& b : shown) o.boxes.push_back(b.box);
    opened_.push_back(std::move(o));
    stepped_ = false;
    if (const auto first = stepFrom(shown, {-1, -1}, Step::Next); first && steered_) steerTo(*first);
}

void WindowInput::setReadingKeys(bool on) {
    if (readingKeys_ != on) keysRead(on);
    readingKeys_ = on;
}

// ---- What the game asks ----------------------------------------------------------

PointerReading WindowInput::readPointer() {
    if (waitedSincePoll_) {
        takeAll();
    } else {
        // A busy poll takes one event at a time, so that even a quick
        // click is seen by a box that polls without pause, and sleeps
        // until one comes.
        endBusyWhenDone();
        takeEvent(napFor(kBusyPollLongestMs));
        tick();
    }
    waitedSincePoll_ = false;
    setReadingKeys(keysWanted_);
    followScreens();
    // A key's press not read yet presses what is open now, where the pointer went.
    if (tap_ && tapByKey_) {
        if (keepPresses_ && !presses_.empty() && presses_.back().x == tap_->x && presses_.back().y == tap_->y)
            presses_.back().x = pointer_.x, presses_.back().y = pointer_.y;
        tap_->x = pointer_.x, tap_->y = pointer_.y;
    }
    readingTaken();
    PointerReading r = pointer_;
    // A click begun and ended since the last reading: the game saw nothing of it.
    if (std::exchange(pressSinceReading_, false) && !(pointer_.buttons & 1) && !keepPresses_ &&
        !std::exchange(toldOfUnseenClick_, true))
        clickUnseen();
    if (keyHeldQuietMs_ <= 0) r.buttons |= heldByKey_;
    // Without responsive clicks a tap is one reading pressed; with them
    // the press is kept among the others.
    if (tap_ && !keepPresses_) r = *tap_, r.buttons |= pointer_.buttons;
    if (tap_ && tapByKey_) keyHeldQuietMs_ = kKeyHeldRepeatMs;
    tap_.reset();
    return r;
}

void WindowInput::waitMs(int ms) { wait(ms, false); }
void WindowInput::waitMsOrPress(int ms) { wait(ms, true); }

int WindowInput::readKey() {
    setReadingKeys(true);
    takeAll();
    while (keys_.empty())
        if (takeEvent(napFor(kUntilInput)))
            takeAll();
        else
            tick();
    waitedSincePoll_ = true;
    return *keys_.pop();
}

void WindowInput::dropTypedKeys() {
    takeAll();
    while (keys_.pop()) {
    }
}

// The readings and waits take the events in; taking them here would take
// a quick click's press and release at once, and a poll after it would
// see neither.
std::optional<int> WindowInput::takeTypedKey() { return keys_.pop(); }

bool WindowInput::takeRulesRequest() { return std::exchange(rulesAsked_, false); }

void WindowInput::wantKeys(bool on) {
    keysWanted_ = on;
    setReadingKeys(on);
}

void WindowInput::keepPresses(bool on) {
    keepPresses_ = on;
    presses_.clear();
}

std::vector<PointerReading> WindowInput::takePresses() {
    if (waitedSincePoll_) takeAll();
    endBusyWhenDone();
    return std::exchange(presses_, {});
}

void WindowInput::pressTaken() {
    busySince_ = std::max<std::uint64_t>(clockMs(), 1);
    showBusy(true);
}

}  // namespace bytoman
