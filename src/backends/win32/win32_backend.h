// SPDX-License-Identifier: GPL-3.0-or-later
// The players' backend on Windows: a window through the Win32 API, with the
// same choices and keys as the SDL window on Linux.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backends/window_mapping.h"
#include "platform/backend.h"

namespace bytoman {

class Win32Backend : public Backend {
public:
    explicit Win32Backend(WindowSetup setup = {});
    ~Win32Backend() override;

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

    std::string videoPath() const;
    // As SdlBackend's: the window as left, F12, Esc as a key, a size refused.
    WindowSetup windowNow() const;
    void onScreenshotKey(std::function<void(const Framebuffer&)> take);
    void takeEscape(bool on);
    void onSizeRefused(std::function<void(int screenW, int screenH)> told);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace bytoman
