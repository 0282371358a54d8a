// SPDX-License-Identifier: GPL-3.0-or-later
// The players' backend on Windows: a window through the Win32 API, with the
// same choices and keys as the SDL window on Linux, and XInput's gamepads.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/desktop_window.h"
#include "backends/window_mapping.h"
#include "platform/window_input.h"

namespace bytoman {

class Win32Backend : public WindowInput, public DesktopWindow {
public:
    explicit Win32Backend(WindowSetup setup = {});
    ~Win32Backend() override;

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

    // Hands one message to the translator as the window's procedure does
    // (the tests give theirs); false when it is not one of the input's.
    bool take(UINT message, WPARAM wp, LPARAM lp);
    // A gamepad's state as XInput reads it, after the one read before
    // (the tests give theirs).
    struct PadState {
        WORD buttons = 0;
        SHORT stickX = 0, stickY = 0;
    };
    void takePad(const PadState& before, const PadState& now);

    struct Impl;

protected:
    std::uint64_t clockMs() override;
    bool takeEvent(int ms) override;
    void showBusy(bool on) override;
    void pointerMoved(int x, int y) override;
    void keysNeedComforts() override;

private:
    void titleBackIfDue();
    std::pair<int, int> surfacePoint(LPARAM lp) const;
    bool translateKey(WPARAM vk, bool down, LPARAM lp);
    std::unique_ptr<Impl> impl_;
};

}  // namespace bytoman
