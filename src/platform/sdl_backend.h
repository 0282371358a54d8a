// SPDX-License-Identifier: GPL-3.0-or-later
// The players' backend: a desktop window through SDL2.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"

namespace bytoman {

// Whether SDL's video driver shows nothing to anybody ("offscreen", "dummy"),
// unless the user asked for it by SDL_VIDEODRIVER.
bool isNoDisplayDriver(const char* driver, const char* chosenByUser);

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool hasPointingDevice() const override { return true; }
    bool openSurface(std::string& error) override;
    void closeSurface() override;
    void present(const Framebuffer& frame) override;
    void setPointerVisible(bool visible) override;
    PointerReading readPointer() override;
    void waitMs(int ms) override;
    int readKey() override;

    // How frames reach the screen: SDL's video driver, and the window's own
    // framebuffer or, where there is none, a renderer.
    std::string videoPath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bytoman
