// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/sdl/sdl_hotkeys.h"
#include "backends/sdl/sdl_pads.h"
#include "backends/sdl/sdl_screen.h"
#include "backends/title_note.h"
#include "platform/platform.h"

namespace bytoman {

bool isNoDisplayDriver(const char* driver, const char* chosenByUser) {
    if (chosenByUser && *chosenByUser) return false;
    const std::string_view d = driver ? driver : "";
    return d.empty() || d == "offscreen" || d == "dummy";
}

// The window (sdl_screen), the game controllers (sdl_pads), the desktop's
// own keys (sdl_hotkeys); the input itself is WindowInput's, told by the
// translator (sdl_input).
struct SdlBackend::Impl {
    WindowSetup setup;
    std::string keysTitle;
    TitleNote note;
    SdlScreen screen;
    SdlPads pads;
    bool askBeforeClosing = false;
    std::function<void(const Framebuffer&)> screenshot;
    std::function<void(int, int)> sizeRefused;
};

SdlBackend::SdlBackend(WindowSetup setup) : impl_(std::make_unique<Impl>()) { impl_->setup = setup; }
SdlBackend::~SdlBackend() { closeSurface(); }

bool SdlBackend::openSurface(std::string& error) {
    if (impl_->screen.isOpen()) return true;  // opened by the program before the game
    if (!impl_->screen.open(impl_->setup, impl_->sizeRefused, error)) return false;
    // Text from the start: keys typed before a box reads them wait in the
    // key buffer, as the game always had them.
    SDL_StartTextInput();
    return true;
}

void SdlBackend::closeSurface() {
    impl_->pads.stop();
    impl_->screen.close();
}

void SdlBackend::present(const Framebuffer& frame) { impl_->screen.present(frame); }
void SdlBackend::setPointerVisible(bool visible) { impl_->screen.showPointer(visible); }

void SdlBackend::take(const SDL_Event& e) {
    Impl& m = *impl_;
    if (e.type == SDL_QUIT) throw ProgramExit{0};  // a signal, or the window closed with nothing to ask
    if (m.askBeforeClosing && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) throw CloseAsked{};
    bool rules = false;
    if (e.type == SDL_KEYDOWN && hotkey(e.key, m.screen, m.screenshot, rules)) {
        if (rules) askForRules();
        return;
    }
    if (m.pads.take(e) || translate(e) || e.type != SDL_WINDOWEVENT) return;
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        focusLost();
    else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        m.screen.resized();
    else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
        m.screen.exposed();
}

std::uint64_t SdlBackend::clockMs() { return SDL_GetTicks64(); }

namespace {

// While a controller is open SDL's own wait polls it every millisecond: the
// game looks for events itself then, at a pace no player feels.
constexpr Uint32 kPadPaceMs = 15;

bool waitPaced(SDL_Event& e, int ms) {
    const Uint64 until = ms == WindowInput::kUntilInput ? ~Uint64(0) : SDL_GetTicks64() + Uint64(ms);
    for (;;) {
        if (SDL_PollEvent(&e)) return true;
        const Uint64 now = SDL_GetTicks64();
        if (now >= until) return false;
        SDL_Delay(Uint32(std::min<Uint64>(until - now, kPadPaceMs)));
    }
}

}  // namespace

bool SdlBackend::takeEvent(int ms) {
    // Game controllers are looked for once the first frame is up: a start
    // with none waits for nothing.
    if (!impl_->pads.started() && impl_->screen.shown()) impl_->pads.start();
    titleBackIfDue();
    ms = impl_->note.waitAtMost(ms, SDL_GetTicks64());
    SDL_Event e;
    const bool came = ms == 0                 ? SDL_PollEvent(&e)
                      : impl_->pads.anyOpen() ? waitPaced(e, ms)
                      : ms == kUntilInput     ? SDL_WaitEvent(&e)
                                              : SDL_WaitEventTimeout(&e, ms);
    if (came) take(e);
    return came;
}

void SdlBackend::showBusy(bool on) { impl_->screen.showBusy(on); }

void SdlBackend::titleWhenKeysNeedComforts(std::string title) { impl_->keysTitle = std::move(title); }
void SdlBackend::keysNeedComforts() {
    if (impl_->screen.isOpen() && !impl_->keysTitle.empty() && !impl_->note.keepForAfter(impl_->keysTitle))
        SDL_SetWindowTitle(impl_->screen.window(), impl_->keysTitle.c_str());
}

void SdlBackend::tellInTitle(const std::string& words) {
    if (!impl_->screen.isOpen()) return;
    SDL_Window* window = impl_->screen.window();
    impl_->note.show(SDL_GetWindowTitle(window), SDL_GetTicks64());
    SDL_SetWindowTitle(window, words.c_str());
}

void SdlBackend::titleBackIfDue() {
    if (const auto back = impl_->note.backIfDue(SDL_GetTicks64()); back && impl_->screen.isOpen())
        SDL_SetWindowTitle(impl_->screen.window(), back->c_str());
}

void SdlBackend::pointerMoved(int x, int y) {
    if (!impl_->screen.isOpen()) return;
    int w = 0, h = 0;
    SDL_Window* window = impl_->screen.window();
    SDL_GetWindowSize(window, &w, &h);
    const auto [wx, wy] = surfaceToWindow(x, y, w, h);
    SDL_WarpMouseInWindow(window, wx, wy);
}

std::pair<int, int> SdlBackend::surfacePoint(int windowX, int windowY) const {
    if (!impl_->screen.isOpen()) return {windowX, windowY};
    return impl_->screen.surfacePoint(windowX, windowY);
}

WindowSetup SdlBackend::windowNow() const {
    const SdlScreen& s = impl_->screen;
    return {s.fullscreen(), impl_->setup.scale, s.windowedWidth(), s.windowedHeight()};
}

void SdlBackend::onScreenshotKey(std::function<void(const Framebuffer&)> take) { impl_->screenshot = std::move(take); }
void SdlBackend::onSizeRefused(std::function<void(int, int)> told) { impl_->sizeRefused = std::move(told); }
std::string SdlBackend::videoPath() const { return impl_->screen.videoPath(); }

// Closing the window then sends no quit of its own: a signal still ends the game.
void SdlBackend::askBeforeClosing(bool on) {
    impl_->askBeforeClosing = on;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, on ? "0" : "1");
}

std::unique_ptr<DesktopWindow> makeDesktopWindow(const WindowSetup& setup) {
    return std::make_unique<SdlBackend>(setup);
}

}  // namespace bytoman
