// SPDX-License-Identifier: GPL-3.0-or-later
// The players' backend: a desktop window through SDL2, with the mouse, the
// keyboard and any game controller.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/desktop_window.h"
#include "backends/window_mapping.h"
#include "platform/window_input.h"

namespace bytoman {

// Whether SDL's video driver shows nothing to anybody ("offscreen", "dummy"),
// unless the user asked for it by SDL_VIDEODRIVER.
bool isNoDisplayDriver(const char* driver, const char* chosenByUser);

class SdlBackend : public WindowInput, public DesktopWindow {
public:
    explicit SdlBackend(WindowSetup setup = {});
    ~SdlBackend() override;

    bool hasPointingDevice() const override { return true; }
    bool openSurface(std::string& error) override;
    void closeSurface() override;
    void present(const Framebuffer& frame) override;
    void setPointerVisible(bool visible) override;
    void askBeforeClosing(bool on) override;

    Backend& game() override { return *this; }
    std::string videoPath() const override;
    WindowSetup windowNow() const override;
    void onScreenshotKey(std::function<void(const Framebuffer&)> take) override;
    void takeEscapeKey(bool on) override { takeEscape(on); }
    void steerWithKeys(bool on) override { steerByKeys(on); }
    void titleWhenKeysNeedComforts(std::string title) override;
    void tellInTitle(const std::string& words) override;
    void onSizeRefused(std::function<void(int screenW, int screenH)> told) override;

    // Hands one event to the translator, as the window's own waits do
    // (the tests give theirs).
    void take(const SDL_Event& e);

protected:
    std::uint64_t clockMs() override;
    bool takeEvent(int ms) override;
    void showBusy(bool on) override;
    void pointerMoved(int x, int y) override;
    void keysNeedComforts() override;

private:
    void titleBackIfDue();
    // The translator (sdl_input.cpp): what the event says of the mouse,
    // the keyboard and a game controller; false when it says nothing of them.
    bool translate(const SDL_Event& e);
    bool translateKey(const SDL_KeyboardEvent& key);
    bool translatePad(const SDL_Event& e);
    std::pair<int, int> surfacePoint(int windowX, int windowY) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bytoman
