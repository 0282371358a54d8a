// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/win32/win32_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "backends/win32/win32_text.h"
#include "platform/pointer_arrow.h"

namespace bytoman {

namespace {

constexpr wchar_t kClassName[] = L"Bytoman";
constexpr DWORD kWindowed = WS_OVERLAPPEDWINDOW;
constexpr int kIconResource = 1;
// IDC_WAIT, which the headers name in the ANSI character set only.
const LPCWSTR kWaitCursor = MAKEINTRESOURCEW(32514);

// The frame's palette: the VGA colours, for a DIB of palette indices.
struct PaletteBitmap {
    BITMAPINFOHEADER header;
    RGBQUAD colours[16];
};

// Why no window could be made. Wine without a display makes none and names
// no error (and pretends a screen of 1024x768), which only it would do.
std::string noWindowReason(DWORD error) {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (error == 0 && ntdll && GetProcAddress(ntdll, "wine_get_version"))
        return "no display: Wine shows its windows on one; start it from a desktop session, or set DISPLAY";
    return "cannot open the game window: " +
           (error ? win32::systemMessage(error) : std::string("Windows gave no reason"));
}

PaletteBitmap paletteBitmap() {
    PaletteBitmap b{};
    b.header.biSize = sizeof b.header;
    b.header.biWidth = kScreenWidth;
    b.header.biHeight = -kScreenHeight;  // top row first
    b.header.biPlanes = 1;
    b.header.biBitCount = 8;
    b.header.biCompression = BI_RGB;
    b.header.biClrUsed = 16;
    for (int i = 0; i < 16; ++i)
        b.colours[i] = {BYTE(kVgaPalette[i]), BYTE(kVgaPalette[i] >> 8), BYTE(kVgaPalette[i] >> 16), 0};
    return b;
}

// The game's arrow as a cursor, each of its pixels `scale` screen pixels.
HCURSOR arrowCursor(int scale) {
    const int w = kArrowWidth * scale, h = kArrowHeight * scale;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = w;
    header.bV5Height = -h;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP colour =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour) return nullptr;
    const std::vector<std::uint32_t> arrow = arrowPixels(scale);
    std::memcpy(bits, arrow.data(), 4 * arrow.size());
    std::vector<BYTE> zeros(std::size_t((w + 15) / 16 * 2 * h), 0);
    const HBITMAP mask = CreateBitmap(w, h, 1, 1, zeros.data());
    ICONINFO info{FALSE, 0, 0, mask, colour};
    const HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return cursor;
}

bool registerClass(WNDPROC handler) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = handler;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hIcon = LoadIconW(c.hInstance, MAKEINTRESOURCEW(kIconResource));
    c.lpszClassName = kClassName;
    return RegisterClassExW(&c) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The window's frame around a client area, at a DPI where Windows can
// say (Windows 10 and later), else at the system's.
RECT framed(int w, int h, int dpi) {
    using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto forDpi = reinterpret_cast<ForDpi>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT r{0, 0, w, h};
    if (!forDpi || !forDpi(&r, kWindowed, FALSE, 0, UINT(dpi))) AdjustWindowRectEx(&r, kWindowed, FALSE, 0);
    return r;
}

// The DPI of the monitor the window is on, where Windows says.
int dpiOf(HWND window) {
    using Dpi = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = reinterpret_cast<Dpi>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (const UINT dpi = dpiForWindow ? dpiForWindow(window) : 0) return int(dpi);
    const HDC dc = GetDC(window);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc) ReleaseDC(window, dc);
    return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

RECT workArea() {
    RECT work{0, 0, kScreenWidth, kScreenHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

}  // namespace

bool Win32Window::open(WindowSetup& want, const std::function<void(int, int)>& sizeRefused, WNDPROC handler,
                       void* owner, std::string& error) {
    // The game's pixels are the screen's, per monitor, as the manifest says:
    // Windows does not blur them larger.
    const RECT work = workArea();
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kWindowed, FALSE, 0);
    const int frameW = frame.right - frame.left, frameH = frame.bottom - frame.top;
    const auto [w, h] =
        startingSize(want, work.right - work.left - frameW, work.bottom - work.top - frameH, sizeRefused);
    windowedW_ = w;
    windowedH_ = h;
    SetLastError(0);  // what CreateWindowExW leaves when it fails without a word
    if (registerClass(handler)) {
        const int x = work.left + std::max(0, int(work.right - work.left - w - frameW) / 2);
        const int y = work.top + std::max(0, int(work.bottom - work.top - h - frameH) / 2);
        window_ = CreateWindowExW(0, kClassName, L"Bytoman", kWindowed, x, y, w + frameW, h + frameH, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), owner);
    }
    if (!window_) {
        error = noWindowReason(GetLastError());
        return false;
    }
    dpi_ = dpiOf(window_);
    ShowWindow(window_, SW_SHOWNORMAL);
    if (want.fullscreen) toggleFullscreen();
    updateCursor();
    return true;
}

void Win32Window::close() {
    if (window_) DestroyWindow(window_);
    if (arrow_) DestroyCursor(arrow_);
    window_ = nullptr;
    arrow_ = nullptr;
    shown_ = nullptr;
    cursorScale_ = 0;
    busySince_ = 0;
}

void Win32Window::present(const Framebuffer& frame) {
    shown_ = &frame;
    if (const HDC dc = GetDC(window_)) {
        paint(dc);
        ReleaseDC(window_, dc);
    }
}

void Win32Window::paint(HDC dc) {
    RECT client{};
    GetClientRect(window_, &client);
    const Viewport v = letterbox(client.right, client.bottom);
    fillBars(dc, client, v);
    if (!shown_) return;
    static const PaletteBitmap bitmap = paletteBitmap();
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, v.x, v.y, v.w, v.h, 0, 0, kScreenWidth, kScreenHeight, shown_->pixels().data(),
                  reinterpret_cast<const BITMAPINFO*>(&bitmap), DIB_RGB_COLORS, SRCCOPY);
}

// Black around the frame; the frame's own pixels are painted once.
void Win32Window::fillBars(HDC dc, const RECT& c, const Viewport& v) const {
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT bars[] = {{0, 0, c.right, v.y},
                         {0, v.y + v.h, c.right, c.bottom},
                         {0, v.y, v.x, v.y + v.h},
                         {v.x + v.w, v.y, c.right, v.y + v.h}};
    for (const RECT& r : bars)
        if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, black);
}

void Win32Window::resized(int w, int h) {
    if (!fullscreen_ && w >= kScreenWidth && h >= kScreenHeight) {
        windowedW_ = w;
        windowedH_ = h;
    }
    updateCursor();
    InvalidateRect(window_, nullptr, FALSE);
}

// No window smaller than the game's picture: it would show none of it whole.
void Win32Window::limitSize(MINMAXINFO& limits) const {
    if (fullscreen_) return;
    const RECT r = framed(kScreenWidth, kScreenHeight, dpi_);
    limits.ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
}

// Moved to a monitor of another DPI: the picture keeps its size on the
// desk, at the whole scale nearest to it that the monitor takes (at least
// 1), where Windows put it.
void Win32Window::dpiChanged(int dpi, const RECT& suggested) {
    const int before = dpi_;
    dpi_ = dpi > 0 ? dpi : before;
    if (fullscreen_ || before <= 0) return;
    RECT client{};
    GetClientRect(window_, &client);
    const int scale = std::max(1, letterbox(client.right, client.bottom).w / kScreenWidth);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const RECT frame = framed(0, 0, dpi_);
    const int next = scaleThatFits(std::max(1, (scale * dpi_ + before / 2) / before),
                                   work.right - work.left - (frame.right - frame.left),
                                   work.bottom - work.top - (frame.bottom - frame.top));
    const RECT r = framed(kScreenWidth * next, kScreenHeight * next, dpi_);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame as it came out, where it is not the one reckoned with.
    GetClientRect(window_, &client);
    const int moreW = kScreenWidth * next - client.right, moreH = kScreenHeight * next - client.bottom;
    if (moreW == 0 && moreH == 0) return;
    RECT outer{};
    GetWindowRect(window_, &outer);
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + moreW, outer.bottom - outer.top + moreH,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Alt+Enter: the whole monitor without borders, and back to the window as it was.
void Win32Window::toggleFullscreen() {
    if (!fullscreen_) {
        placement_.length = sizeof placement_;
        GetWindowPlacement(window_, &placement_);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& m = monitor.rcMonitor;
        fullscreen_ = true;
        SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
        SetWindowPos(window_, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                     SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
        return;
    }
    fullscreen_ = false;
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowed | WS_VISIBLE);
    SetWindowPlacement(window_, &placement_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void Win32Window::updateCursor() {
    RECT client{};
    GetClientRect(window_, &client);
    const int scale = std::max(1, letterbox(client.right, client.bottom).w / kScreenWidth);
    if (scale == cursorScale_) return;
    if (const HCURSOR next = arrowCursor(scale)) {
        if (arrow_) DestroyCursor(arrow_);
        arrow_ = next;
        cursorScale_ = scale;
        setCursorNow();
    }
}

void Win32Window::setCursorNow() const {
    POINT p{};
    RECT client{};
    GetCursorPos(&p);
    ScreenToClient(window_, &p);
    GetClientRect(window_, &client);
    if (!PtInRect(&client, p)) return;
    SetCursor(!pointerVisible_ ? nullptr : busy() ? LoadCursorW(nullptr, kWaitCursor) : arrow_);
}

void Win32Window::showPointer(bool visible) {
    pointerVisible_ = visible;
    if (window_) setCursorNow();
}

void Win32Window::showBusy(bool on) {
    busySince_ = on ? GetTickCount64() : 0;
    if (window_) setCursorNow();
}

std::pair<int, int> Win32Window::surfacePoint(int windowX, int windowY) const {
    RECT client{};
    GetClientRect(window_, &client);
    return windowToSurface(windowX, windowY, client.right, client.bottom);
}

}  // namespace bytoman
