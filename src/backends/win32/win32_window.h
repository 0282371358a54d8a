// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 backend's presentation: the window, the frame in it at a whole
// scale with black bars (the palette straight into a DIB), full screen
// without borders, and the pointer's pictures.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "backends/window_mapping.h"
#include "platform/graphics.h"

namespace bytoman {

class Win32Window {
public:
    // Opens the window as asked, or what fits the work area with the
    // window's frame (`sizeRefused` told); `handler` gets its messages.
    bool open(WindowSetup& want, const std::function<void(int, int)>& sizeRefused, WNDPROC handler, void* owner,
              std::string& error);
    void close();
    HWND handle() const { return window_; }

    void present(const Framebuffer& frame);
    const Framebuffer* shown() const { return shown_; }
    void paint(HDC dc);
    void resized(int w, int h);
    void toggleFullscreen();
    // WM_GETMINMAXINFO and WM_DPICHANGED.
    void limitSize(MINMAXINFO& limits) const;
    void dpiChanged(int dpi, const RECT& suggested);

    void showPointer(bool visible);
    void showBusy(bool on);
    bool busy() const { return busySince_ != 0; }
    unsigned long long busySince() const { return busySince_; }
    // WM_SETCURSOR in the client area: the pointer as it should be.
    void setCursorNow() const;

    std::pair<int, int> surfacePoint(int windowX, int windowY) const;
    bool fullscreen() const { return fullscreen_; }
    int windowedWidth() const { return windowedW_; }
    int windowedHeight() const { return windowedH_; }

private:
    void updateCursor();
    void fillBars(HDC dc, const RECT& client, const Viewport& v) const;

    HWND window_ = nullptr;
    const Framebuffer* shown_ = nullptr;
    bool fullscreen_ = false;
    WINDOWPLACEMENT placement_{};  // where the window was before full screen
    int windowedW_ = 0, windowedH_ = 0;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
    HCURSOR arrow_ = nullptr;
    int cursorScale_ = 0;
    bool pointerVisible_ = false;
    unsigned long long busySince_ = 0;
};

}  // namespace bytoman
