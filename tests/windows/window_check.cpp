// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program's test's eyes, run under Wine beside it:
//   window_check grab OUT.png [X Y]  the game window's picture as the player
//                                sees it, one pixel of each surface pixel's
//                                centre, in the VGA palette (exit 1 when a
//                                colour is none of the palette's); with X Y,
//                                the game's arrow drawn there, as the
//                                screenshots of the documentation have it
//   window_check same A.png B.png  exit 0 when both show the same pixels
//   window_check size            the window's client size, "WxH"
//   window_check dpi N           tells the game window it is on a monitor of
//                                N DPI now, as Windows does when it is moved
//   window_check texts TITLE     the texts in every window titled TITLE (a
//                                message box, an installer's page), a line each
//   window_check press TITLE TEXT  clicks the button TEXT in a window titled
//                                TITLE; exit 1 when there is none
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "backends/host_files.h"
#include "backends/png/png_image.h"
#include "backends/win32/win32_console.h"
#include "backends/window_mapping.h"
#include "platform/graphics.h"

using namespace bytoman;

namespace {

HWND gameWindow() { return FindWindowW(L"Bytoman", L"Bytoman"); }

// The client area's pixels, 0xRRGGBB, row by row.
std::vector<std::uint32_t> clientPixels(HWND window, int& w, int& h) {
    RECT client{};
    GetClientRect(window, &client);
    w = client.right;
    h = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    const HDC dc = GetDC(window), memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    GetDIBits(memory, bitmap, 0, UINT(h), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    for (auto& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

int grab(const char* out, std::optional<std::pair<int, int>> pointer) {
    const HWND window = gameWindow();
    if (!window) return std::fprintf(stderr, "window_check: no game window\n"), 2;
    int w = 0, h = 0;
    const auto pixels = clientPixels(window, w, h);
    const Viewport v = letterbox(w, h);
    Framebuffer frame;
    int strange = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const int px = v.x + (2 * x + 1) * v.w / (2 * kScreenWidth);
            const int py = v.y + (2 * y + 1) * v.h / (2 * kScreenHeight);
            const std::uint32_t c = pixels[std::size_t(py) * std::size_t(w) + std::size_t(px)];
            const int index = vgaIndexOf(c);
            if (index < 0) ++strange;
            frame.set(x, y, index < 0 ? 0 : index);
        }
    if (!writePng(frame, out, pointer).kept()) return std::fprintf(stderr, "window_check: cannot write %s\n", out), 2;
    if (strange) std::fprintf(stderr, "window_check: %d pixels of no VGA colour\n", strange);
    return strange ? 1 : 0;
}

int same(const char* a, const char* b) {
    const auto first = readPngIndices(a), second = readPngIndices(b);
    if (!first || !second) return std::fprintf(stderr, "window_check: cannot read %s or %s\n", a, b), 2;
    int differ = 0;
    for (std::size_t i = 0; i < first->size(); ++i) differ += (*first)[i] != (*second)[i];
    if (differ) std::fprintf(stderr, "window_check: %d pixels differ\n", differ);
    return differ ? 1 : 0;
}

int size() {
    const HWND window = gameWindow();
    if (!window) return std::fprintf(stderr, "window_check: no game window\n"), 2;
    RECT client{};
    GetClientRect(window, &client);
    std::printf("%ldx%ld\n", client.right, client.bottom);
    return 0;
}

int dpi(int dots) {
    const HWND window = gameWindow();
    if (!window) return std::fprintf(stderr, "window_check: no game window\n"), 2;
    RECT at{};
    GetWindowRect(window, &at);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dots, dots), reinterpret_cast<LPARAM>(&at));
    return 0;
}

std::string textOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    std::string utf8(4 * 1024, '\0');
    utf8.resize(
        std::size_t(WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), int(utf8.size()), nullptr, nullptr)));
    if (!utf8.empty()) utf8.pop_back();  // the terminating zero
    std::erase(utf8, '&');  // a button's key letter
    while (!utf8.empty() && utf8.back() == ' ') utf8.pop_back();  // NSIS's titles end in one
    return utf8;
}

// The windows of the process's desktop titled `title`, and their children.
std::vector<HWND> windowsTitled(const std::string& title) {
    struct Search {
        std::string title;
        std::vector<HWND> found;
    } search{title, {}};
    EnumWindows(
        [](HWND w, LPARAM p) {
            auto& s = *reinterpret_cast<Search*>(p);
            if (IsWindowVisible(w) && textOf(w) == s.title) s.found.push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> childrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND w, LPARAM p) {
            if (IsWindowVisible(w)) reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

int texts(const std::string& title) {
    const auto found = windowsTitled(title);
    for (const HWND w : found)
        for (const HWND child : childrenOf(w))
            if (const std::string t = textOf(child); !t.empty()) std::printf("%s\n", t.c_str());
    return found.empty() ? 1 : 0;
}

int press(const std::string& title, const std::string& button) {
    for (const HWND w : windowsTitled(title))
        for (const HWND child : childrenOf(w))
            if (textOf(child) == button && IsWindowEnabled(child)) {
                PostMessageW(child, BM_CLICK, 0, 0);
                return 0;
            }
    return std::fprintf(stderr, "window_check: no button %s in %s\n", button.c_str(), title.c_str()), 1;
}

}  // namespace

// The arguments in UTF-8 (a Cyrillic path), whatever the code page.
int main() {
    attachFileSystem(&hostFileSystem());
    std::vector<std::string> arguments = win32::utf8Arguments();
    std::vector<char*> pointers;
    for (std::string& a : arguments) pointers.push_back(a.data());
    const int argc = int(pointers.size());
    char** argv = pointers.data();
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "grab" && argc == 3) return grab(argv[2], std::nullopt);
    if (verb == "grab" && argc == 5) return grab(argv[2], std::pair{std::atoi(argv[3]), std::atoi(argv[4])});
    if (verb == "same" && argc == 4) return same(argv[2], argv[3]);
    if (verb == "size" && argc == 2) return size();
    if (verb == "dpi" && argc == 3) return dpi(std::atoi(argv[2]));
    if (verb == "texts" && argc == 3) return texts(argv[2]);
    if (verb == "press" && argc == 4) return press(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: window_check grab OUT.png [X Y] | same A.png B.png | size | dpi N | texts TITLE"
                 " | press TITLE TEXT\n");
    return 2;
}
