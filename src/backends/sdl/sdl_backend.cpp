// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/window_mapping.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/key_buffer.h"
#include "platform/platform.h"
#include "platform/pointer_arrow.h"

namespace bytoman {

namespace {
// A busy poll blocks at most this long for input: the pointer can only
// change through an event, so nothing is missed by sleeping until one comes.
constexpr Uint32 kBusyPollBlockMs = 100;

constexpr const char* kNoDisplay = "no display: start it from a desktop session, or set DISPLAY";

std::string windowError() { return std::string("cannot open the game window: ") + SDL_GetError(); }
}  // namespace

bool isNoDisplayDriver(const char* driver, const char* chosenByUser) {
    if (chosenByUser && *chosenByUser) return false;
    const std::string_view d = driver ? driver : "";
    return d.empty() || d == "offscreen" || d == "dummy";
}

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    // Where SDL offers no framebuffer of the window's own, a renderer.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<Uint32> argb;
    SDL_Cursor* cursor = nullptr;
    int cursorScale = 0;
    bool pointerVisible = false;
    PointerReading pointer;
    KeyBuffer keys;
    bool waitedSincePoll = true;
    WindowSetup setup;
    bool fullscreen = false;
    int windowedW = 0, windowedH = 0;
    std::function<void(const Framebuffer&)> screenshot;
    std::function<void(int, int)> sizeRefused;
    // Responsive clicks: the presses not yet taken, and the busy pointer
    // shown from a press taken until the button is up and a moment passed.
    bool keepPresses = false;
    std::vector<PointerReading> presses;
    SDL_Cursor* busy = nullptr;
    Uint64 busySince = 0;

    void showBusy(bool on) {
        if (on && !busy) busy = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
        if (on && busy)
            SDL_SetCursor(busy);
        else if (cursor)
            SDL_SetCursor(cursor);
        busySince = on ? SDL_GetTicks64() : 0;
    }
    // The busy pointer goes once the button is up and 150 ms have passed.
    void endBusyWhenDone() {
        constexpr Uint64 kBusyAtLeastMs = 150;
        if (busySince && !(pointer.buttons & 1) && SDL_GetTicks64() - busySince >= kBusyAtLeastMs) showBusy(false);
    }
    // The frame last shown, drawn again when the window's framebuffer is new.
    const Framebuffer* shown = nullptr;
    SDL_Surface* surface = nullptr;  // the window framebuffer the palette was mapped for
    Uint32 colours[16] = {};

    // The window's own framebuffer: the palette straight into its pixels.
    void drawIntoWindow() {
        SDL_Surface* s = SDL_GetWindowSurface(window);
        if (!s || !shown) return;
        const Viewport v = letterbox(s->w, s->h);
        const SDL_Rect changed = s == surface ? SDL_Rect{v.x, v.y, v.w, v.h} : SDL_Rect{0, 0, s->w, s->h};
        if (s != surface) {
            surface = s;
            for (int i = 0; i < 16; ++i)
                colours[i] = SDL_MapRGB(s->format, Uint8(kVgaPalette[i] >> 16), Uint8(kVgaPalette[i] >> 8),
                                        Uint8(kVgaPalette[i]));
            SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));  // the bars
        }
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
        drawFrameInto(shown->pixels().data(), colours,
                      {static_cast<std::uint8_t*>(s->pixels), s->pitch, s->format->BytesPerPixel, s->w, s->h});
        if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
        SDL_UpdateWindowSurfaceRects(window, &changed, 1);
    }

    void redraw() {
        if (!renderer) {
            drawIntoWindow();
            return;
        }
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        const Viewport v = letterbox(outW, outH);
        const SDL_Rect dst{v.x, v.y, v.w, v.h};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }

    // A system cursor drawn from our own arrow, as large as the surface's pixels.
    void updateCursor() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Viewport v = letterbox(w, h);
        const int scale = std::max(1, v.w / kScreenWidth);
        if (scale == cursorScale) return;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kArrowWidth * scale, kArrowHeight * scale, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return;
        auto* px = static_cast<Uint32*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const char c = kArrowRows[y / scale][x / scale];
                px[y * (s->pitch / 4) + x] = c == 'B' ? 0xFF000000u : c == 'W' ? 0xFFFFFFFFu : 0u;
            }
        SDL_Cursor* next = SDL_CreateColorCursor(s, 0, 0);
        SDL_FreeSurface(s);
        if (!next) return;
        SDL_SetCursor(next);
        if (cursor) SDL_FreeCursor(cursor);
        cursor = next;
        cursorScale = scale;
    }

    void mapPointer(int wx, int wy) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const auto [x, y] = windowToSurface(wx, wy, w, h);
        pointer.x = x;
        pointer.y = y;
    }

    static unsigned buttonBit(Uint8 button) {
        switch (button) {
            case SDL_BUTTON_LEFT: return 1;
            case SDL_BUTTON_RIGHT: return 2;
            case SDL_BUTTON_MIDDLE: return 4;
            default: return 0;
        }
    }

    void typed(const char* utf8) {
        std::string_view s(utf8);
        std::size_t pos = 0;
        while (pos < s.size())
            if (auto c = decodeUtf8(s, pos))
                if (auto b = unicodeToCp866(*c)) keys.push(*b);
    }

    void keyDown(const SDL_KeyboardEvent& k) {
        const bool enter = k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER;
        if (enter && (k.keysym.mod & KMOD_ALT)) {
            const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            fullscreen = !full;
        } else if (k.keysym.sym == SDLK_F12) {
            if (screenshot && shown) screenshot(*shown);
        } else if (enter) {
            keys.push(13);
        } else if (k.keysym.sym == SDLK_BACKSPACE) {
            keys.push(8);
        }
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: throw ProgramExit{0};
            case SDL_MOUSEMOTION: mapPointer(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
                mapPointer(e.button.x, e.button.y);
                pointer.buttons |= buttonBit(e.button.button);
                if (keepPresses && e.button.button == SDL_BUTTON_LEFT) presses.push_back({pointer.x, pointer.y, 1});
                break;
            case SDL_MOUSEBUTTONUP:
                mapPointer(e.button.x, e.button.y);
                pointer.buttons &= ~buttonBit(e.button.button);
                break;
            case SDL_TEXTINPUT: typed(e.text.text); break;
            case SDL_KEYDOWN: keyDown(e.key); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    surface = nullptr;  // a new framebuffer, though SDL may give it the old address
                    updateCursor();
                    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP))
                        SDL_GetWindowSize(window, &windowedW, &windowedH);
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    redraw();
                break;
            default: break;
        }
    }

    void drain() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

    // Sleeps until the time is up, handling events as they come; with
    // responsive clicks it ends at a press, and wakes now and then to take
    // the busy pointer away on time.
    void wait(int ms, bool untilPress) {
        const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(std::max(ms, 0));
        while (!(untilPress && !presses.empty())) {
            const Uint64 now = SDL_GetTicks64();
            if (now >= deadline) break;
            if (untilPress) endBusyWhenDone();
            const Uint64 nap = untilPress ? std::min<Uint64>(deadline - now, 50) : deadline - now;
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(nap))) handle(e);
        }
        drain();
        waitedSincePoll = true;
    }
};

SdlBackend::SdlBackend(WindowSetup setup) : impl_(std::make_unique<Impl>()) { impl_->setup = setup; }
SdlBackend::~SdlBackend() { closeSurface(); }

bool SdlBackend::openSurface(std::string& error) {
    Impl& m = *impl_;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = windowError();
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing: a game
    // nobody can see must not run on unnoticed.
    if (isNoDisplayDriver(SDL_GetCurrentVideoDriver(), SDL_getenv("SDL_VIDEODRIVER"))) {
        error = kNoDisplay;
        SDL_Quit();
        return false;
    }
    SDL_Rect desk{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &desk) != 0) desk = SDL_Rect{0, 0, kScreenWidth, kScreenHeight};
    const WindowSetup& want = m.setup;
    int w = kScreenWidth * wholeScaleFor(desk.w, desk.h), h = w * kScreenHeight / kScreenWidth;
    if (want.scale > 0) {
        w = kScreenWidth * want.scale, h = kScreenHeight * want.scale;
    } else if (want.width > desk.w || want.height > desk.h) {
        // A size remembered from a larger screen: the game's own window.
        if (m.sizeRefused) m.sizeRefused(desk.w, desk.h);
    } else if (want.width > 0 && want.height > 0) {
        w = want.width, h = want.height;
    }
    m.windowedW = w;
    m.windowedH = h;
    m.fullscreen = want.fullscreen;
    // The window's own framebuffer, drawn in software: no GL is loaded for a
    // picture of 640x480 in 16 colours.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m.window = SDL_CreateWindow(
        "Bytoman", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (want.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (m.window && !SDL_GetWindowSurface(m.window)) {
        m.renderer = SDL_CreateRenderer(m.window, -1, 0);
        if (m.renderer)
            m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          kScreenWidth, kScreenHeight);
        m.argb.assign(kScreenWidth * kScreenHeight, 0);
        if (!m.texture) {
            error = windowError();
            closeSurface();
            return false;
        }
    }
    if (!m.window) {
        error = windowError();
        closeSurface();
        return false;
    }
    SDL_StartTextInput();
    m.updateCursor();
    SDL_ShowCursor(m.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void SdlBackend::closeSurface() {
    Impl& m = *impl_;
    if (m.cursor) SDL_FreeCursor(m.cursor);
    if (m.busy) SDL_FreeCursor(m.busy);
    m.busy = nullptr;
    m.busySince = 0;
    if (m.texture) SDL_DestroyTexture(m.texture);
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.window) SDL_DestroyWindow(m.window);
    const bool wasOpen = m.window != nullptr;
    m.cursor = nullptr;
    m.texture = nullptr;
    m.renderer = nullptr;
    m.window = nullptr;
    m.surface = nullptr;
    m.shown = nullptr;
    m.cursorScale = 0;
    if (wasOpen || SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

void SdlBackend::present(const Framebuffer& frame) {
    Impl& m = *impl_;
    m.shown = &frame;
    if (!m.texture) {
        m.drawIntoWindow();
        return;
    }
    const auto& px = frame.pixels();
    for (std::size_t i = 0; i < px.size(); ++i) m.argb[i] = 0xFF000000u | kVgaPalette[px[i] & 15];
    SDL_UpdateTexture(m.texture, nullptr, m.argb.data(), kScreenWidth * 4);
    m.redraw();
}

void SdlBackend::setPointerVisible(bool visible) {
    impl_->pointerVisible = visible;
    if (impl_->window) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

PointerReading SdlBackend::readPointer() {
    Impl& m = *impl_;
    if (m.waitedSincePoll) {
        m.drain();
    } else {
        // A busy poll takes one event at a time, so that even a quick click
        // is seen by a box that polls without pause.
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, kBusyPollBlockMs)) m.handle(e);
    }
    m.waitedSincePoll = false;
    return m.pointer;
}

void SdlBackend::waitMs(int ms) { impl_->wait(ms, false); }

WindowSetup SdlBackend::windowNow() const {
    return {impl_->fullscreen, impl_->setup.scale, impl_->windowedW, impl_->windowedH};
}

void SdlBackend::onScreenshotKey(std::function<void(const Framebuffer&)> take) { impl_->screenshot = std::move(take); }
void SdlBackend::onSizeRefused(std::function<void(int, int)> told) { impl_->sizeRefused = std::move(told); }

std::string SdlBackend::videoPath() const {
    const Impl& m = *impl_;
    if (!m.window) return "no window";
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string path = std::string("SDL video driver ") + (driver ? driver : "?") + ", ";
    if (!m.renderer) return path + "the window's own framebuffer";
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.renderer, &info);
    return path + "renderer " + (info.name ? info.name : "?");
}

void SdlBackend::keepPresses(bool on) {
    impl_->keepPresses = on;
    impl_->presses.clear();
}

std::vector<PointerReading> SdlBackend::takePresses() {
    Impl& m = *impl_;
    if (m.waitedSincePoll) m.drain();
    m.endBusyWhenDone();
    return std::exchange(m.presses, {});
}

void SdlBackend::waitMsOrPress(int ms) { impl_->wait(ms, true); }

void SdlBackend::pressTaken() { impl_->showBusy(true); }
bool SdlBackend::pointerBusy() const { return impl_->busySince != 0; }

int SdlBackend::readKey() {
    Impl& m = *impl_;
    m.drain();
    while (m.keys.empty()) {
        SDL_Event e;
        if (SDL_WaitEvent(&e)) m.handle(e);
    }
    m.waitedSincePoll = true;
    return *m.keys.pop();
}

}  // namespace bytoman
