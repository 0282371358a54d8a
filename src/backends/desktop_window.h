// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop program asks of its window, whichever the system's
// (SDL's on Linux, the Win32 one on Windows).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backends/window_mapping.h"
#include "platform/backend.h"

namespace bytoman {

class Framebuffer;

class DesktopWindow {
public:
    virtual ~DesktopWindow() = default;
    // The backend the game plays through, in this window.
    virtual Backend& game() = 0;
    // How frames reach the screen, for --video-info.
    virtual std::string videoPath() const = 0;
    // The window as the player left it: full screen or not, and its size
    // when last in a window (still known once the window is closed).
    virtual WindowSetup windowNow() const = 0;
    // What F12 does with the frame on the screen; nothing by default.
    virtual void onScreenshotKey(std::function<void(const Framebuffer&)> take) = 0;
    // Whether Esc comes to the game as a key (27) where it presses no
    // button; by default it does not.
    virtual void takeEscapeKey(bool on) = 0;
    // Whether the arrows, Tab, Enter, Space and Esc steer the pointer and
    // press (the comforts); by default keys only type.
    virtual void steerWithKeys(bool on) = 0;
    // The window's title (UTF-8) from the first key that would steer with
    // the comforts, pressed without them; none by default.
    virtual void titleWhenKeysNeedComforts(std::string title) = 0;
    // A few words (UTF-8) in the window's title for some seconds, then the
    // title as it was: a failure a player started from a menu would see
    // on no terminal (F12's).
    virtual void tellInTitle(const std::string& words) = 0;
    // Told the usable screen's size when the size or the scale to start
    // with does not fit on it, and the game's own window (or the largest
    // scale that fits) is opened instead.
    virtual void onSizeRefused(std::function<void(int screenW, int screenH)> told) = 0;
};

// The system's window (each system's backend makes its own), not opened yet.
std::unique_ptr<DesktopWindow> makeDesktopWindow(const WindowSetup& setup);

}  // namespace bytoman
