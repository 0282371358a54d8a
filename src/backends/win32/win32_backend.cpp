// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/win32/win32_backend.h"

#include <windows.h>
#include <windowsx.h>

#include <chrono>
#include <utility>
#include <vector>

#include "backends/win32/win32_text.h"
#include "backends/win32/win32_window.h"
#include "platform/cp866.h"
#include "platform/key_buffer.h"
#include "platform/platform.h"

namespace bytoman {

namespace {

// A busy poll blocks at most this long for a message, as on Linux.
constexpr DWORD kBusyPollBlockMs = 100;

unsigned long long nowMs() {
    using namespace std::chrono;
    return static_cast<unsigned long long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Sleeps until a message comes or the time is up: no CPU while idle.
void sleepForMessage(DWORD ms) { MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE); }

}  // namespace

// The window, the pointer and keys it is told of, and the waits that hand
// it its messages. A close asked for ends the game once the message is
// handled: nothing is thrown through Windows' own frames.
struct Win32Backend::Impl {
    WindowSetup setup;
    Win32Window window;
    PointerReading pointer;
    KeyBuffer keys;
    bool keepPresses = false, takeEscape = false, closeAsked = false, waitedSincePoll = true, askBeforeClosing = false,
         rulesAsked = false;
    std::vector<PointerReading> presses;
    std::function<void(const Framebuffer&)> screenshot;
    std::function<void(int, int)> sizeRefused;

    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        if (self && self->handle(hwnd, message, wp, lp, result)) return result;
        return DefWindowProcW(hwnd, message, wp, lp);
    }

    void pointerAt(LPARAM lp) {
        const auto [x, y] = window.surfacePoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        pointer.x = x;
        pointer.y = y;
    }

    void button(HWND hwnd, unsigned bit, bool down, LPARAM lp) {
        pointerAt(lp);
        if (down) {
            if (!pointer.buttons) SetCapture(hwnd);  // a release outside the window is seen too
            pointer.buttons |= bit;
            if (keepPresses && bit == 1) presses.push_back({pointer.x, pointer.y, 1});
        } else {
            pointer.buttons &= ~bit;
            if (!pointer.buttons) ReleaseCapture();
        }
    }

    // Enter and Backspace, Esc when asked, and what the path box can take.
    void typed(WPARAM c) {
        if (c == 13 || c == 8 || (c == 27 && takeEscape))
            keys.push(int(c));
        else if (c >= 32 && (c < 0xD800 || c > 0xDFFF))
            if (const auto b = unicodeToCp866(char32_t(c))) keys.push(*b);
    }

    bool key(WPARAM vk, LPARAM lp, bool system) {
        if (system && vk == VK_RETURN && (lp & (1 << 29))) {
            window.toggleFullscreen();
            return true;
        }
        if (vk == VK_F1) {
            rulesAsked = true;
            return true;
        }
        if (vk == VK_F12) {
            if (screenshot && window.shown()) screenshot(*window.shown());
            return true;
        }
        return false;
    }

    bool handle(HWND hwnd, UINT message, WPARAM wp, LPARAM lp, LRESULT& result) {
        switch (message) {
            case WM_MOUSEMOVE: pointerAt(lp); return true;
            case WM_LBUTTONDOWN: button(hwnd, 1, true, lp); return true;
            case WM_LBUTTONUP: button(hwnd, 1, false, lp); return true;
            case WM_RBUTTONDOWN: button(hwnd, 2, true, lp); return true;
            case WM_RBUTTONUP: button(hwnd, 2, false, lp); return true;
            case WM_MBUTTONDOWN: button(hwnd, 4, true, lp); return true;
            case WM_MBUTTONUP: button(hwnd, 4, false, lp); return true;
            case WM_CHAR: typed(wp); return true;
            case WM_KEYDOWN: return key(wp, lp, false);
            case WM_SYSKEYDOWN: return key(wp, lp, true);
            case WM_SYSCHAR: return wp == '\r';  // Alt+Enter: no beep
            case WM_SIZE: window.resized(LOWORD(lp), HIWORD(lp)); return true;
            case WM_GETMINMAXINFO: window.limitSize(*reinterpret_cast<MINMAXINFO*>(lp)); return true;
            case WM_DPICHANGED: window.dpiChanged(LOWORD(wp), *reinterpret_cast<const RECT*>(lp)); return true;
            case WM_ERASEBKGND: result = 1; return true;
            case WM_SETCURSOR:
                if (LOWORD(lp) != HTCLIENT) return false;
                window.setCursorNow();
                result = TRUE;
                return true;
            case WM_PAINT: paint(hwnd); return true;
            case WM_CLOSE: closeAsked = true; return true;
            default: return false;
        }
    }

    void paint(HWND hwnd) {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        window.paint(dc);
        EndPaint(hwnd, &ps);
    }

    // Hands one waiting message to the window, or every one.
    bool dispatchOne() {
        MSG m;
        if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) return false;
        TranslateMessage(&m);
        DispatchMessageW(&m);
        if (closeAsked) closed();
        return true;
    }
    [[noreturn]] void closed() {
        closeAsked = false;
        if (askBeforeClosing) throw CloseAsked{};
        throw ProgramExit{0};
    }
    void drain() {
        while (dispatchOne()) {
        }
        if (closeAsked) closed();
    }

    // The busy pointer goes once the button is up and 150 ms have passed.
    void endBusyWhenDone() {
        constexpr unsigned long long kBusyAtLeastMs = 150;
        if (window.busy() && !(pointer.buttons & 1) && GetTickCount64() - window.busySince() >= kBusyAtLeastMs)
            window.showBusy(false);
    }

    // Sleeps until the time is up, handling messages as they come; with
    // responsive clicks it ends at a press, and wakes now and then to take
    // the busy pointer away on time.
    void wait(int ms, bool untilPress) {
        const unsigned long long deadline = nowMs() + static_cast<unsigned long long>(std::max(ms, 0));
        while (!(untilPress && !presses.empty())) {
            const unsigned long long now = nowMs();
            if (now >= deadline) break;
            if (untilPress) endBusyWhenDone();
            sleepForMessage(DWORD(untilPress ? std::min<unsigned long long>(deadline - now, 50) : deadline - now));
            drain();
        }
        drain();
        waitedSincePoll = true;
    }
};

Win32Backend::Win32Backend(WindowSetup setup) : impl_(std::make_unique<Impl>()) { impl_->setup = setup; }
Win32Backend::~Win32Backend() { closeSurface(); }

bool Win32Backend::openSurface(std::string& error) {
    Impl& m = *impl_;
    if (m.window.handle()) return true;  // opened by the program before the game
    if (!m.window.open(m.setup, m.sizeRefused, &Impl::proc, &m, error)) {
        // A program without a console says it where the player looks.
        MessageBoxW(nullptr, win32::widen("Bytoman: " + error).c_str(), L"Bytoman", MB_ICONERROR | MB_OK);
        return false;
    }
    timeBeginPeriod(1);  // waits as long as the game asks, not to the next 15.6 ms tick
    return true;
}

void Win32Backend::closeSurface() {
    if (!impl_->window.handle()) return;
    impl_->window.close();
    timeEndPeriod(1);
}

void Win32Backend::present(const Framebuffer& frame) { impl_->window.present(frame); }
void Win32Backend::setPointerVisible(bool visible) { impl_->window.showPointer(visible); }

PointerReading Win32Backend::readPointer() {
    Impl& m = *impl_;
    if (m.waitedSincePoll) {
        m.drain();
    } else {
        // A busy poll takes one message at a time, so that even a quick
        // click is seen by a box that polls without pause.
        MSG peek;
        if (!PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) sleepForMessage(kBusyPollBlockMs);
        m.dispatchOne();
    }
    m.waitedSincePoll = false;
    return m.pointer;
}

void Win32Backend::waitMs(int ms) { impl_->wait(ms, false); }

int Win32Backend::readKey() {
    Impl& m = *impl_;
    m.drain();
    while (m.keys.empty()) {
        WaitMessage();
        m.drain();
    }
    m.waitedSincePoll = true;
    return *m.keys.pop();
}

bool Win32Backend::takeRulesRequest() { return std::exchange(impl_->rulesAsked, false); }

// The readings and waits take the messages in (a drain here would take a
// quick click's press and release at once).
std::optional<int> Win32Backend::takeTypedKey() { return impl_->keys.pop(); }

void Win32Backend::askBeforeClosing(bool on) { impl_->askBeforeClosing = on; }

void Win32Backend::dropTypedKeys() {
    impl_->drain();
    while (impl_->keys.pop()) {
    }
}

void Win32Backend::keepPresses(bool on) {
    impl_->keepPresses = on;
    impl_->presses.clear();
}

std::vector<PointerReading> Win32Backend::takePresses() {
    Impl& m = *impl_;
    if (m.waitedSincePoll) m.drain();
    m.endBusyWhenDone();
    return std::exchange(m.presses, {});
}

void Win32Backend::waitMsOrPress(int ms) { impl_->wait(ms, true); }
void Win32Backend::pressTaken() { impl_->window.showBusy(true); }

std::string Win32Backend::videoPath() const {
    return impl_->window.handle() ? "Win32 GDI, a palette DIB through StretchDIBits" : "no window";
}

WindowSetup Win32Backend::windowNow() const {
    const Win32Window& w = impl_->window;
    return {w.fullscreen(), impl_->setup.scale, w.windowedWidth(), w.windowedHeight()};
}

void Win32Backend::onScreenshotKey(std::function<void(const Framebuffer&)> take) {
    impl_->screenshot = std::move(take);
}
void Win32Backend::takeEscape(bool on) { impl_->takeEscape = on; }
void Win32Backend::onSizeRefused(std::function<void(int, int)> told) { impl_->sizeRefused = std::move(told); }

}  // namespace bytoman
