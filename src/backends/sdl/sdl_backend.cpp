// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/sdl/sdl_backend.h"

#include <SDL.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/sdl/sdl_hotkeys.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_screen.h"
#include "platform/platform.h"

namespace bytoman {

namespace {
// A busy poll blocks at most this long for input: the pointer can only
// change through an event, so nothing is missed by sleeping until one comes.
constexpr Uint32 kBusyPollBlockMs = 100;
}  // namespace

bool isNoDisplayDriver(const char* driver, const char* chosenByUser) {
    if (chosenByUser && *chosenByUser) return false;
    const std::string_view d = driver ? driver : "";
    return d.empty() || d == "offscreen" || d == "dummy";
}

// The window (sdl_screen), the mouse and keys (sdl_input) and the desktop's
// own keys (sdl_hotkeys), and the waits that hand each event to its part.
struct SdlBackend::Impl {
    WindowSetup setup;
    SdlScreen screen;
    SdlInput input;
    bool waitedSincePoll = true;
    bool askBeforeClosing = false, rulesAsked = false;
    std::function<void(const Framebuffer&)> screenshot;
    std::function<void(int, int)> sizeRefused;

    // The busy pointer goes once the button is up and 150 ms have passed.
    void endBusyWhenDone() {
        constexpr Uint64 kBusyAtLeastMs = 150;
        if (screen.busy() && !(input.pointer.buttons & 1) && SDL_GetTicks64() - screen.busySince() >= kBusyAtLeastMs)
            screen.showBusy(false);
    }

    void handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT) throw ProgramExit{0};  // a signal, or the window closed with nothing to ask
        if (askBeforeClosing && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)
            throw CloseAsked{};
        if (e.type == SDL_KEYDOWN && hotkey(e.key, screen, screenshot, rulesAsked)) return;
        if (input.take(e, screen)) return;
        if (e.type != SDL_WINDOWEVENT) return;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            screen.resized();
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
            screen.exposed();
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
        while (!(untilPress && !input.presses.empty())) {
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
    if (impl_->screen.isOpen()) return true;  // opened by the program before the game
    if (!impl_->screen.open(impl_->setup, impl_->sizeRefused, error)) return false;
    SDL_StartTextInput();
    return true;
}

void SdlBackend::closeSurface() { impl_->screen.close(); }

void SdlBackend::present(const Framebuffer& frame) { impl_->screen.present(frame); }

void SdlBackend::setPointerVisible(bool visible) { impl_->screen.showPointer(visible); }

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
    return m.input.pointer;
}

void SdlBackend::waitMs(int ms) { impl_->wait(ms, false); }

WindowSetup SdlBackend::windowNow() const {
    const SdlScreen& s = impl_->screen;
    return {s.fullscreen(), impl_->setup.scale, s.windowedWidth(), s.windowedHeight()};
}

void SdlBackend::onScreenshotKey(std::function<void(const Framebuffer&)> take) { impl_->screenshot = std::move(take); }
void SdlBackend::takeEscape(bool on) { impl_->input.takeEscape = on; }
void SdlBackend::onSizeRefused(std::function<void(int, int)> told) { impl_->sizeRefused = std::move(told); }

std::string SdlBackend::videoPath() const { return impl_->screen.videoPath(); }

void SdlBackend::keepPresses(bool on) {
    impl_->input.keepPresses = on;
    impl_->input.presses.clear();
}

std::vector<PointerReading> SdlBackend::takePresses() {
    Impl& m = *impl_;
    if (m.waitedSincePoll) m.drain();
    m.endBusyWhenDone();
    return std::exchange(m.input.presses, {});
}

void SdlBackend::waitMsOrPress(int ms) { impl_->wait(ms, true); }

void SdlBackend::pressTaken() { impl_->screen.showBusy(true); }
bool SdlBackend::pointerBusy() const { return impl_->screen.busy(); }

bool SdlBackend::takeRulesRequest() { return std::exchange(impl_->rulesAsked, false); }

// The readings and waits take the events in; a drain here would take a
// quick click's press and release at once, and a poll after it would see
// neither.
std::optional<int> SdlBackend::takeTypedKey() { return impl_->input.keys.pop(); }

// Closing the window then sends no quit of its own: a signal still ends the game.
void SdlBackend::askBeforeClosing(bool on) {
    impl_->askBeforeClosing = on;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, on ? "0" : "1");
}

void SdlBackend::dropTypedKeys() {
    impl_->drain();
    while (impl_->input.keys.pop()) {
    }
}

int SdlBackend::readKey() {
    Impl& m = *impl_;
    m.drain();
    while (m.input.keys.empty()) {
        SDL_Event e;
        if (SDL_WaitEvent(&e)) m.handle(e);
    }
    m.waitedSincePoll = true;
    return *m.input.keys.pop();
}

}  // namespace bytoman
