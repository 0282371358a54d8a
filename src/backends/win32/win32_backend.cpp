// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/win32/win32_backend.h"

#include <windows.h>

#include <iterator>
#include <utility>

#include "backends/title_note.h"
#include "backends/win32/win32_pads.h"
#include "backends/win32/win32_text.h"
#include "backends/win32/win32_window.h"
#include "platform/platform.h"

namespace bytoman {

namespace {

// Sleeps until a message comes or the time is up: no CPU while idle.
void sleepForMessage(DWORD ms) { MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE); }

}  // namespace

// The window, its gamepads, and the messages it is handed. A close asked
// for ends the game once the message is handled: nothing is thrown
// through Windows' own frames.
struct Win32Backend::Impl {
    Win32Backend* self = nullptr;
    WindowSetup setup;
    Win32Window window;
    Win32Pads pads;
    std::string keysTitle;
    TitleNote note;
    bool closeAsked = false, askBeforeClosing = false;
    std::function<void(const Framebuffer&)> screenshot;
    std::function<void(int, int)> sizeRefused;

    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
        // The Impl handed over at creation is stored with the window here. Messages that arrive
        // before this one find a null pointer below and get Windows' default handling.
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
        auto* m = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        LRESULT result = 0;
        if (m && m->handle(hwnd, message, wp, lp, result)) return result;
        return DefWindowProcW(hwnd, message, wp, lp);
    }

    // The desktop's own keys: Alt+Enter and F12.
    bool hotkey(WPARAM vk, LPARAM lp, bool system) {
        // Bit 29 of lParam is set while Alt is held. It has to be checked because F10 also makes
        // Windows send key messages as system ones.
        if (system && vk == VK_RETURN && (lp & (1 << 29))) {
            window.toggleFullscreen();
            return true;
        }
        // F12 is used up even when no screenshot function is set or no frame has been shown.
        if (vk == VK_F12) {
            if (screenshot && window.shown()) screenshot(*window.shown());
            return true;
        }
        return false;
    }

    bool handle(HWND hwnd, UINT message, WPARAM wp, LPARAM lp, LRESULT& result) {
        // A release outside the window is seen too.
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) SetCapture(hwnd);
        // The hotkeys are tried before the input's take(), so the game never receives them as
        // keys.
        if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && hotkey(wp, lp, message == WM_SYSKEYDOWN))
            return true;
        if (self->take(message, wp, lp)) {
            // On a release, wParam holds the buttons still down. With left and right both pressed,
            // letting go of the left leaves MK_RBUTTON set, and the capture stays until the right
            // is released as well.
            if ((message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP) &&
                !(wp & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
                ReleaseCapture();
            return true;
        }
        switch (message) {
            // Other Alt characters go on to the default handling, which keeps shortcuts such as
            // Alt+Space for the window menu working.
            case WM_SYSCHAR: return wp == '\r';  // Alt+Enter: no beep
            case WM_SIZE: window.resized(LOWORD(lp), HIWORD(lp)); return true;
            case WM_GETMINMAXINFO: window.limitSize(*reinterpret_cast<MINMAXINFO*>(lp)); return true;
            case WM_DPICHANGED: window.dpiChanged(LOWORD(wp), *reinterpret_cast<const RECT*>(lp)); return true;
            // Returning false lets Windows handle the message as well.
            case WM_DEVICECHANGE: pads.look(); return false;
            // A nonzero result says the background is already erased, so Windows does not fill it
            // before WM_PAINT.
            case WM_ERASEBKGND: result = 1; return true;
            case WM_SETCURSOR:
                // Over the borders and title the default handling picks the cursor, such as the
                // resize arrows.
                if (LOWORD(lp) != HTCLIENT) return false;
                window.setCursorNow();
                result = TRUE;
                return true;
            case WM_PAINT: paint(hwnd); return true;
            // Taking the message keeps the default handling from destroying the window.
            // takeEvent() acts on the flag after dispatch returns.
            case WM_CLOSE: closeAsked = true; return true;
            default: return false;
        }
    }

    void paint(HWND hwnd) {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT.
        const HDC dc = BeginPaint(hwnd, &ps);
        window.paint(dc);
        EndPaint(hwnd, &ps);
    }

    [[noreturn]] void closed() {
        // Cleared before the throw, so a game that catches CloseAsked and plays on is not stopped
        // again by the same request at its next event.
        closeAsked = false;
        if (askBeforeClosing) throw CloseAsked{};
        throw ProgramExit{0};
    }
};

Win32Backend::Win32Backend(WindowSetup setup) : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->setup = setup;
}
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
    // WM_DEVICECHANGE tells only of changes, so pads plugged in before the window opened are found
    // here.
    m.pads.look();
    return true;
}

void Win32Backend::closeSurface() {
    // This return keeps timeEndPeriod() paired with the timeBeginPeriod() of a successful open,
    // also when the destructor calls after an earlier close.
    if (!impl_->window.handle()) return;
    impl_->window.close();
    timeEndPeriod(1);
}

void Win32Backend::present(const Framebuffer& frame) { impl_->window.present(frame); }
void Win32Backend::setPointerVisible(bool visible) { impl_->window.showPointer(visible); }

std::uint64_t Win32Backend::clockMs() { return GetTickCount64(); }

// One message, or the gamepads' news; while a pad is connected and the
// window in front it is read as often as a stick moves the pointer, and
// while none is, XInput's slots are looked at again now and then (a pad
// may report a moment after Windows says a device came).
bool Win32Backend::takeEvent(int ms) {
    Impl& m = *impl_;
    titleBackIfDue();
    ms = m.note.waitAtMost(ms, clockMs());
    const bool inFront = GetForegroundWindow() == m.window.handle();
    if (!m.pads.connected()) m.pads.lookNowAndThen(clockMs());
    const int wakeIn = !m.pads.connected() ? Win32Pads::kLookAgainEveryMs : inFront ? Win32Pads::kReadEveryMs : -1;
    if (wakeIn > 0) ms = ms == kUntilInput ? wakeIn : std::min(ms, wakeIn);
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && ms != 0)
        sleepForMessage(ms == kUntilInput ? INFINITE : DWORD(ms));
    bool came = false;
    // A pad steers only the window in front: XInput is read whatever has the focus.
    if (inFront)
        for (const auto& [before, now] : m.pads.read()) takePad(before, now), came = true;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        came = true;
    }
    if (m.closeAsked) m.closed();
    return came;
}

void Win32Backend::showBusy(bool on) { impl_->window.showBusy(on); }

void Win32Backend::titleWhenKeysNeedComforts(std::string title) { impl_->keysTitle = std::move(title); }
void Win32Backend::keysNeedComforts() {
    if (impl_->window.handle() && !impl_->keysTitle.empty() && !impl_->note.keepForAfter(impl_->keysTitle))
        SetWindowTextW(impl_->window.handle(), win32::widen(impl_->keysTitle).c_str());
}

void Win32Backend::tellInTitle(const std::string& words) {
    const HWND hwnd = impl_->window.handle();
    if (!hwnd) return;
    wchar_t shown[256] = L"";
    GetWindowTextW(hwnd, shown, int(std::size(shown)));
    impl_->note.show(win32::narrow(shown), clockMs());
    SetWindowTextW(hwnd, win32::widen(words).c_str());
}

void Win32Backend::titleBackIfDue() {
    const HWND hwnd = impl_->window.handle();
    if (const auto back = impl_->note.backIfDue(clockMs()); back && hwnd)
        SetWindowTextW(hwnd, win32::widen(*back).c_str());
}

void Win32Backend::pointerMoved(int x, int y) {
    const HWND hwnd = impl_->window.handle();
    RECT client;
    if (!hwnd || !GetClientRect(hwnd, &client)) return;
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    const auto [wx, wy] = surfaceToWindow(x, y, client.right, client.bottom);
    POINT p{wx, wy};
    ClientToScreen(hwnd, &p);
    SetCursorPos(p.x, p.y);
}

std::pair<int, int> Win32Backend::surfacePoint(LPARAM lp) const {
    // The casts keep the sign: while the mouse is captured, a point left of the window arrives as
    // 0xFFFB, which must read as -5 and not 65531.
    const int x = short(LOWORD(lp)), y = short(HIWORD(lp));
    if (!impl_->window.handle()) return {x, y};
    return impl_->window.surfacePoint(x, y);
}

void Win32Backend::askBeforeClosing(bool on) { impl_->askBeforeClosing = on; }

std::string Win32Backend::videoPath() const {
    return impl_->window.handle() ? "Win32 GDI, a palette DIB through StretchDIBits" : "no window";
}

WindowSetup Win32Backend::windowNow() const {
    const Win32Window& w = impl_->window;
    // The scale comes from the stored setup, the other values from the window as it stands.
    return {w.fullscreen(), impl_->setup.scale, w.windowedWidth(), w.windowedHeight()};
}

void Win32Backend::onScreenshotKey(std::function<void(const Framebuffer&)> take) {
    // An empty function turns the taking of screenshots off, as hotkey() tests it before calling.
    impl_->screenshot = std::move(take);
}
// To hear of a size refused at opening, this must be set before openSurface(), which passes the
// function to the window.
void Win32Backend::onSizeRefused(std::function<void(int, int)> told) { impl_->sizeRefused = std::move(told); }

std::unique_ptr<DesktopWindow> makeDesktopWindow(const WindowSetup& setup) {
    return std::make_unique<Win32Backend>(setup);
}

}  // namespace bytoman
