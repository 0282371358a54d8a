// SPDX-License-Identifier: GPL-3.0-or-later
// The players' backend: a desktop window through SDL2.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backends/window_mapping.h"
#include "platform/backend.h"

namespace bytoman {

// Whether SDL's video driver shows nothing to anybody ("offscreen", "dummy"),
// unless the user asked for it by SDL_VIDEODRIVER.
bool isNoDisplayDriver(const char* driver, const char* chosenByUser);

class SdlBackend : public Backend {
public:
    explicit SdlBackend(WindowSetup setup = {});
    ~SdlBackend() override;

    bool hasPointingDevice() const override { return true; }
    bool openSurface(std::string& error) override;
    void closeSurface() override;
    void present(const Framebuffer& frame) override;
    void setPointerVisible(bool visible) override;
    PointerReading readPointer() override;
    void waitMs(int ms) override;
    int readKey() override;
    void dropTypedKeys() override;
    std::optional<int> takeTypedKey() override;
    bool takeRulesRequest() override;
    void askBeforeClosing(bool on) override;
    void keepPresses(bool on) override;
    std::vector<PointerReading> takePresses() override;
    void waitMsOrPress(int ms) override;
    void pressTaken() override;
    // Whether the busy pointer of a click being taken is up.
    bool pointerBusy() const;

    // How frames reach the screen: SDL's video driver, and the window's own
    // framebuffer or, where there is none, a renderer.
    std::string videoPath() const;

    // The window as the player left it: full screen or not, and its size
    // when last in a window (still known once the window is closed).
    WindowSetup windowNow() const;
    // What F12 does with the frame on the screen; nothing by default.
    void onScreenshotKey(std::function<void(const Framebuffer&)> take);
    // Told the usable screen's size when the size or the scale to start
    // with does not fit on it, and the game's own window (or the largest
    // scale that fits) is opened instead.
    // Whether Esc comes to the game as a key (27); by default it does not.
    void takeEscape(bool on);
    void onSizeRefused(std::function<void(int screenW, int screenH)> told);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bytoman
