// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/sdl/sdl_screen.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "backends/window_mapping.h"
#include "platform/pointer_arrow.h"

namespace bytoman {

namespace {

constexpr const char* kNoDisplay = "no display: start it from a desktop session, or set DISPLAY";

// Why no window can be shown: no display named, or the one named not answering.
std::string noDisplayText() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value && *value)
            return std::string("no display answers at ") + name + "=" + value + ": is its server running?";
    }
    return kNoDisplay;
}

// Nothing names a display, nor a folder a Wayland one could be found in:
// SDL would only try each of its drivers in vain (and Wayland's library
// print a word of its own).
bool noDisplayNamed() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value && *value) return false;
    }
    return true;
}

std::string windowError() { return std::string("cannot open the game window: ") + SDL_GetError(); }

// The path box takes CP866, which has no accented Latin letters: dead keys
// and Compose sequences give it nothing but a few signs, while reading the
// locale's Compose table takes the start several milliseconds. Where the
// player has no table of their own, SDL starts X's input method with none.
void noComposeTableUnlessThePlayersOwn() {
    if (SDL_getenv("XCOMPOSEFILE")) return;
    const char* home = SDL_getenv("HOME");
    if (home && *home && access((std::string(home) + "/.XCompose").c_str(), F_OK) == 0) return;
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
}

}  // namespace

bool SdlScreen::open(WindowSetup& want, const std::function<void(int, int)>& sizeRefused, std::string& error) {
    noComposeTableUnlessThePlayersOwn();
    if (noDisplayNamed()) {
        error = kNoDisplay;
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = windowError();
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing: a game
    // nobody can see must not run on unnoticed.
    if (isNoDisplayDriver(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"))) {
        error = noDisplayText();
        SDL_Quit();
        return false;
    }
    SDL_Rect desk{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &desk) != 0) desk = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
    const auto [w, h] = startingSize(want, desk.w, desk.h, sizeRefused);
    windowedW_ = w;
    windowedH_ = h;
    fullscreen_ = want.fullscreen;
    // The window's own framebuffer, drawn in software: no GL is loaded for a
    // picture of 640x480 in 16 colours.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(
        "Bytoman", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (want.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (window_ && !SDL_GetWindowSurface(window_)) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (renderer_)
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                         kScreenHeight);
        argb_.assign(kScreenWidth * kScreenHeight, 0);
        if (!texture_) {
            error = windowError();
            close();
            return false;
        }
    }
    if (!window_) {
        error = windowError();
        close();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
    want_ = &want;
    desk_ = desk;
    sizeRefused_ = sizeRefused;
    SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

// A window manager's frame takes room of the usable area too: a window
// that does not fit with it becomes the largest whole scale that does.
// The frame is known once the window is shown.
void SdlScreen::exposed() {
    if (!frameFitted_ && !fullscreen_ && want_) fitFrame(*want_, desk_);
    frameFitted_ = true;
    redraw();
}

void SdlScreen::fitFrame(WindowSetup& want, const SDL_Rect& desk) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
    const auto size =
        sizeInFrame(want, windowedW_, windowedH_, desk.w - left - right, desk.h - top - bottom, sizeRefused_);
    if (!size) return;
    std::tie(windowedW_, windowedH_) = *size;
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlScreen::close() {
    if (cursor_) SDL_FreeCursor(cursor_);
    if (busyCursor_) SDL_FreeCursor(busyCursor_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    const bool wasOpen = window_ != nullptr;
    busyCursor_ = nullptr;
    busySince_ = 0;
    cursor_ = nullptr;
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    shown_ = nullptr;
    lastShown_.clear();
    cursorScale_ = 0;
    if (wasOpen || SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

// What changed since the last present goes to the window (found by the
// frame as last shown); the cursor is made once the first frame is shown.
void SdlScreen::present(const Framebuffer& frame) {
    shown_ = &frame;
    if (!texture_) {
        const auto& now = frame.pixels();
        const SurfaceArea changed =
            lastShown_.size() == now.size() ? changedBetween(lastShown_.data(), now.data()) : kWholeSurface;
        if (drawIntoWindow(changed))
            lastShown_ = now;
        else
            lastShown_.clear();
    } else {
        const auto& px = frame.pixels();
        for (std::size_t i = 0; i < px.size(); ++i) argb_[i] = 0xFF000000u | kVgaPalette[px[i] & 15];
        SDL_UpdateTexture(texture_, nullptr, argb_.data(), kScreenWidth * 4);
        redraw();
    }
    if (cursorScale_ == 0) updateCursor();
}

// The window's own framebuffer: the palette straight into its pixels, of
// the area asked for (all of a framebuffer new to us, its bars too).
bool SdlScreen::drawIntoWindow(SurfaceArea area) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || !shown_) return false;
    const bool fresh = s != surface_;
    if (fresh) {
        area = kWholeSurface;
        surface_ = s;
        for (int i = 0; i < 16; ++i)
            colours_[i] =
                SDL_MapRGB(s->format, Uint8(kVgaPalette[i] >> 16), Uint8(kVgaPalette[i] >> 8), Uint8(kVgaPalette[i]));
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));  // the bars
    }
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    const Viewport drawn =
        drawFrameInto(shown_->pixels().data(), colours_,
                      {static_cast<std::uint8_t*>(s->pixels), s->pitch, s->format->BytesPerPixel, s->w, s->h}, area);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    const SDL_Rect changed = fresh ? SDL_Rect{0, 0, s->w, s->h} : SDL_Rect{drawn.x, drawn.y, drawn.w, drawn.h};
    if (changed.w > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    return true;
}

void SdlScreen::redraw() {
    if (!renderer_) {
        drawIntoWindow();
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Viewport v = letterbox(outW, outH);
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

void SdlScreen::resized() {
    surface_ = nullptr;  // a new framebuffer, though SDL may give it the old address
    updateCursor();
    if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP))
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    redraw();
}

void SdlScreen::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullscreen_ = !full;
}

// A system cursor drawn from our own arrow, as large as the surface's pixels.
void SdlScreen::updateCursor() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Viewport v = letterbox(w, h);
    const int scale = std::max(1, v.w / kScreenWidth);
    if (scale == cursorScale_) return;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kArrowWidth * scale, kArrowHeight * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    const std::vector<std::uint32_t> arrow = arrowPixels(scale);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, arrow.data() + y * s->w,
                    4 * std::size_t(s->w));
    SDL_Cursor* next = SDL_CreateColorCursor(s, 0, 0);
    SDL_FreeSurface(s);
    if (!next) return;
    SDL_SetCursor(next);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = next;
    cursorScale_ = scale;
}

void SdlScreen::showPointer(bool visible) {
    pointerVisible_ = visible;
    if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlScreen::showBusy(bool on) {
    if (on && !busyCursor_) busyCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    if (on && busyCursor_)
        SDL_SetCursor(busyCursor_);
    else if (cursor_)
        SDL_SetCursor(cursor_);
    busySince_ = on ? SDL_GetTicks64() : 0;
}

std::pair<int, int> SdlScreen::surfacePoint(int windowX, int windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return windowToSurface(windowX, windowY, w, h);
}

std::string SdlScreen::videoPath() const {
    if (!window_) return "no window";
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string path = std::string("SDL video driver ") + (driver ? driver : "?") + ", ";
    if (!renderer_) return path + "the window's own framebuffer";
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return path + "renderer " + (info.name ? info.name : "?");
}

}  // namespace bytoman
