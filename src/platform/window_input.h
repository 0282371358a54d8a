// SPDX-License-Identifier: GPL-3.0-or-later
// What every window does with its input, whatever the device: the pointer
// and its buttons, presses kept until the game reads them, the game's
// 15-key buffer, the busy pointer of a click taken, play with the keyboard
// and a gamepad, and the waits, which sleep until input comes. A window
// gives it a clock and its events; the window's translator turns each
// event into the calls below.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend.h"
#include "platform/bindings.h"
#include "platform/key_buffer.h"
#include "platform/steering.h"

namespace bytoman {

class WindowInput : public Backend {
public:
    PointerReading readPointer() override;
    void waitMs(int ms) override;
    int readKey() override;
    void dropTypedKeys() override;
    std::optional<int> takeTypedKey() override;
    bool takeRulesRequest() override;
    void wantKeys(bool on) override;
    void keepPresses(bool on) override;
    std::vector<PointerReading> takePresses() override;
    void waitMsOrPress(int ms) override;
    void pressTaken() override;
    bool padPlays() const override { return padPlayedLast_; }

    // The keyboard steers the pointer and presses (a comfort); a gamepad
    // always does.
    void steerByKeys(bool on) { steerByKeys_ = on; }
    // Esc comes to the game as a key (27) where it presses no button.
    void takeEscape(bool on) { takeEscape_ = on; }
    // Whether the busy pointer of a click being taken is up.
    bool pointerBusy() const { return busySince_ != 0; }

    // A wait for an event with no end.
    static constexpr int kUntilInput = -1;
    // A box whose press opens one that reads keys (always, or with the comforts).
    struct TypingPlace {
        Box box;
        bool withComfortsOnly;
        bool operator==(const TypingPlace&) const = default;
    };

protected:
    // What a translator says.
    void pointerAt(int x, int y);
    void button(unsigned bit, bool down);
    // A touch let go where it began: a press there, read once.
    void tapAt(int x, int y);
    void typed(int cp866);
    // A character of text the keyboard typed: kept unless the keyboard
    // steers and nothing reads keys (a Space that pressed a button).
    void typedText(int cp866);
    void askForRules() { rulesAsked_ = true; }
    // A key, by its name (`shift`: with Shift held; `repeat`: the system
    // repeats a held key), or a gamepad's button: what the bindings make
    // it; false when it means nothing now (no binding, or the keyboard's
    // without the comfort).
    bool key(KeyName key, bool down, bool shift, bool repeat = false);
    void padButton(PadButton button, bool down);
    // A key of play, from the keyboard or a gamepad.
    bool playKey(PlayKey key, bool down, bool fromPad, bool repeat = false);
    // A gamepad's stick, each way from -1 to 1; where it stands.
    void stick(double x, double y);
    // The window lost the keyboard's focus: what is held is let go.
    void focusLost();
    double stickX() const { return stickX_; }
    double stickY() const { return stickY_; }
    // Whether keys go to a box that reads them now (the path box).
    bool readingKeys() const { return readingKeys_; }

    // What each window gives.
    virtual std::uint64_t clockMs() = 0;
    // Waits up to `ms` (kUntilInput: without end) for an event and hands
    // it to the translator; false when none came.
    virtual bool takeEvent(int ms) = 0;
    virtual void showBusy(bool /*on*/) {}
    // The keyboard or a gamepad moved the pointer: the window shows it there.
    virtual void pointerMoved(int /*x*/, int /*y*/) {}
    // The game reads keys now, or the pointer again (the page shows a
    // phone's keyboard for them).
    virtual void keysRead(bool /*on*/) {}
    // The game took a reading.
    virtual void readingTaken() {}
    // A key that steers with the comforts was pressed without them, the first time.
    virtual void keysNeedComforts() {}
    // The mouse's left button went down and up between two readings, so
    // that the game saw no press (without responsive clicks), the first time.
    virtual void clickUnseen() {}
    // A key or a pad's button the bindings made a key of play, before it
    // is acted on.
    virtual void playKeyCame(PlayKey /*key*/, bool /*down*/) {}
    // Where a press opens a box that reads keys, as it changes with what is
    // shown (the page focuses a phone's keyboard in such a tap).
    virtual void typingPlacesShown(const std::vector<TypingPlace>& /*places*/) {}

private:
    void takeAll();
    void wait(int ms, bool untilPress);
    int napFor(int ms);
    void endBusyWhenDone();
    void setReadingKeys(bool on);
    void pressAt(int x, int y, bool held);
    void leave(bool steering);
    void padTypes(PlayKey key);
    bool typingKey(PlayKey key, bool fromPad, bool steering, bool repeat);
    void step(PlayKey key);
    bool onSteeredButton() const;
    void repeatHeldPad();
    void tick();
    void moveByStick();
    void steerTo(Point p);
    void followScreens();

    PointerReading pointer_;
    unsigned heldByKey_ = 0;  // the left button, held by Enter, Space or a pad's A
    // A key's press is read once; held, it reads as held again only after
    // this much more of the game's waits, as a held button repeats.
    int keyHeldQuietMs_ = 0;
    std::optional<PointerReading> tap_;  // a press the game has not read yet
    bool tapByKey_ = false;
    // The pointer was last moved by a key or a pad, not the mouse: a screen
    // that opens puts it on its first button, and one that closes puts it
    // back on the button that opened it.
    bool steered_ = false;
    bool stepped_ = false;
    bool toldOfComforts_ = false;
    bool padPlayedLast_ = false;
    bool pressSinceReading_ = false,
         toldOfUnseenClick_ = false;  // a step put it on the button it is on, and nothing was typed since
    std::optional<PlayKey> heldPad_;  // the d-pad's way held down
    std::uint64_t padRepeatAt_ = 0;
    struct Opened {
        const void* id;  // the buttons' place in memory, never read through
        std::vector<Box> boxes;
        Point pointerBefore;
    };
    std::vector<Opened> opened_;  // what is open, the screen at the bottom
    std::vector<TypingPlace> typingPlaces_;  // as last told
    KeyBuffer keys_;
    std::vector<PointerReading> presses_;
    bool keepPresses_ = false, waitedSincePoll_ = true, rulesAsked_ = false;
    bool steerByKeys_ = false, takeEscape_ = false;
    bool readingKeys_ = false, keysWanted_ = false;
    std::uint64_t busySince_ = 0;
    // The pad's typing: the character at the cursor, if the pad typed it.
    int padLetter_ = 0;
    bool padTypedLast_ = false;
    double stickX_ = 0, stickY_ = 0, stickLeftX_ = 0, stickLeftY_ = 0;
    std::uint64_t stickMovedAt_ = 0;
};

}  // namespace bytoman
