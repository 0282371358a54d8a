// SPDX-License-Identifier: GPL-3.0-or-later
// The narrow interface between the game's platform layer and the machine it
// runs on: a window for players (SDL's, the Win32 one, the page's canvas),
// a scripted headless one for tests and tools, or a recording or a replay
// around another.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bytoman {

class Framebuffer;

// One reading of the pointing device, in surface pixels.
struct PointerReading {
    int x = 0;
    int y = 0;
    unsigned buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

class Backend {
public:
    virtual ~Backend() = default;

    // Whether a pointing device is attached (the mouse driver's install check).
    virtual bool hasPointingDevice() const = 0;
    // Opens the 640x480 surface; on failure fills `error` with a line for the
    // player saying why.
    virtual bool openSurface(std::string& error) = 0;
    virtual void closeSurface() = 0;
    // Shows a changed frame; the pointer is shown exactly while visible.
    virtual void present(const Framebuffer& frame) = 0;
    virtual void setPointerVisible(bool visible) = 0;
    // Reads the pointer. A read right after another read, with no wait in
    // between, is a busy poll: the backend may block briefly on input there.
    virtual PointerReading readPointer() = 0;
    virtual void waitMs(int ms) = 0;
    // Blocks until a key is typed; returns its CP866 code.
    virtual int readKey() = 0;
    // Forgets the keys typed and not read yet (a comfort: a box that starts
    // afresh). A replay has only the keys that were read.
    virtual void dropTypedKeys() {}
    // A key typed and not read yet, taken without waiting; none when none is.
    virtual std::optional<int> takeTypedKey() { return std::nullopt; }
    // The game takes keys from now on while it reads the pointer too (a
    // path box with a list to click), or no longer: where a keyboard must be
    // shown for them (a phone), it is.
    virtual void wantKeys(bool /*on*/) {}
    // Whether the player asked for the rules (F1, or the page's button)
    // since the last call: the comforts show them.
    virtual bool takeRulesRequest() { return false; }
    // With it on (a comfort), closing the window throws CloseAsked
    // (platform.h) instead of ending the program.
    virtual void askBeforeClosing(bool /*on*/) {}

    // For responsive clicks, a comfort that is off unless the player asks:
    // the presses of the left button since the last call, each where it was
    // pressed; a wait that ends when a press comes; a press the game took.
    // A backend that cannot keep presses has none.
    virtual void keepPresses(bool /*on*/) {}
    virtual std::vector<PointerReading> takePresses() { return {}; }
    virtual void waitMsOrPress(int ms) { waitMs(ms); }
    virtual void pressTaken() {}

    // Whether a gamepad played last: a box that reads keys says what its
    // buttons do there.
    virtual bool padPlays() const { return false; }

    // The reading the mouse service gave the game (with responsive clicks,
    // not always the one read): what a recording writes down.
    virtual void readingGiven(const PointerReading& /*reading*/) {}
};

}  // namespace bytoman
