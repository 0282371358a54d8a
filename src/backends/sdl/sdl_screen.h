// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's presentation: the window, the frame in it at a whole
// scale with black bars, and the pointer's pictures (the game's arrow and
// the busy pointer of a click being taken).
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/window_mapping.h"
#include "platform/graphics.h"

namespace bytoman {

class SdlScreen {
public:
    // Opens the window as asked, or the game's own where a size does not
    // fit the screen, or the largest scale that fits where a scale does not
    // (kept in `want`); then `sizeRefused` is told the screen's size.
    bool open(WindowSetup& want, const std::function<void(int, int)>& sizeRefused, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }
    SDL_Window* window() const { return window_; }

    void present(const Framebuffer& frame);
    // The frame last shown, if any.
    const Framebuffer* shown() const { return shown_; }
    // The window changed size or was uncovered.
    void resized();
    void exposed();
    void toggleFullscreen();

    void showPointer(bool visible);
    void showBusy(bool on);
    bool busy() const { return busySince_ != 0; }
    Uint64 busySince() const { return busySince_; }

    // A point of the window as a pixel of the surface.
    std::pair<int, int> surfacePoint(int windowX, int windowY) const;
    // Full screen or not, and the size when last in a window.
    bool fullscreen() const { return fullscreen_; }
    int windowedWidth() const { return windowedW_; }
    int windowedHeight() const { return windowedH_; }
    std::string videoPath() const;

private:
    bool drawIntoWindow(SurfaceArea area = kWholeSurface);
    void redraw();
    void updateCursor();
    void fitFrame(WindowSetup& want, const SDL_Rect& desk);

    SDL_Window* window_ = nullptr;
    // Where SDL offers no framebuffer of the window's own, a renderer.
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<Uint32> argb_;
    // The frame as the window's own framebuffer last took it: what changed
    // since is all a present sends.
    std::vector<std::uint8_t> lastShown_;
    // The frame last shown, drawn again when the window's framebuffer is new.
    const Framebuffer* shown_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window framebuffer the palette was mapped for
    Uint32 colours_[16] = {};
    bool fullscreen_ = false;
    int windowedW_ = 0, windowedH_ = 0;
    WindowSetup* want_ = nullptr;  // the setup opened with, told the scale a frame leaves
    SDL_Rect desk_{};
    std::function<void(int, int)> sizeRefused_;  // told again of a frame that leaves less room
    bool frameFitted_ = false;
    SDL_Cursor* cursor_ = nullptr;
    int cursorScale_ = 0;
    bool pointerVisible_ = false;
    SDL_Cursor* busyCursor_ = nullptr;
    Uint64 busySince_ = 0;
};

}  // namespace bytoman
