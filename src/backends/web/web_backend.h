// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's backend: the page's canvas, its mouse and keys. The game's
// loops block, so every wait here is a real sleep that hands the page back
// to the browser (the build turns such sleeps into returns to the event
// loop), and a busy poll sleeps until input comes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window_input.h"

namespace bytoman {

class WebBackend : public WindowInput {
public:
    WebBackend();
    ~WebBackend() override;

    bool hasPointingDevice() const override { return true; }
    bool openSurface(std::string& error) override;
    void closeSurface() override;
    void present(const Framebuffer& frame) override;
    void setPointerVisible(bool visible) override;

    // Tells the page that the game is over, with its exit code.
    void ended(int code);
    // Milliseconds since the page started.
    static double nowMs();

protected:
    std::uint64_t clockMs() override;
    bool takeEvent(int ms) override;
    void pointerMoved(int x, int y) override;
    void keysRead(bool on) override;
    void readingTaken() override;
    void typingPlacesShown(const std::vector<TypingPlace>& places) override;
    void clickUnseen() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bytoman
