// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "backends/window_mapping.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/key_buffer.h"
#include "platform/pointer_arrow.h"

// The page's side lives in web/page.js as `BytomanPage`; these calls are
// all the game's backend asks of it.
// clang-format off
// The pointer's picture goes with the canvas: rows of 'B', 'W' and ' '.
EM_JS(int, web_open, (const char* arrowRows), { return BytomanPage.open(UTF8ToString(arrowRows)) ? 1 : 0; });
EM_JS(void, web_present, (const std::uint8_t* rgba, int bytes), {
    BytomanPage.present(HEAPU8.subarray(rgba, rgba + bytes));
});
EM_JS(void, web_pointer_visible, (int visible), { BytomanPage.pointerVisible(visible != 0); });
// The next input event, or 0: its kind (the page names it, the numbers are
// the backend's) and up to three numbers in `out`.
EM_JS(int, web_take_event, (int* out, int pointer, int character, int keyCode, int tap, int rules), {
    const e = BytomanPage.takeEvent();
    if (!e) return 0;
    for (let i = 1; i < e.length; ++i) HEAP32[(out >> 2) + i - 1] = e[i];
    return { pointer, character, keyCode, tap, rules }[e[0]] || -1;
});
// Returns to the browser for `ms`, or until input comes when asked.
EM_JS(void, web_sleep, (int ms, int untilInput), {
    Asyncify.handleSleep(wakeUp => BytomanPage.sleep(ms, untilInput != 0, wakeUp));
});
EM_JS(void, web_ended, (int code), { BytomanPage.ended(code); });
// The game read the pointer: the page counts the readings (its tests wait on them).
EM_JS(void, web_read, (), { ++BytomanPage.readings; });
// Whether the game reads keys now (the page gives them a text field, so
// that a phone shows its keyboard) or the pointer again.
EM_JS(void, web_reading_keys, (int on), { BytomanPage.readingKeys(on != 0); });
// clang-format on

namespace bytoman {

namespace {
// What the page sends, by the names it gives them.
// A tap is a touch let go where it began: a press there, held until the
// game has read it.
// The rules are asked for by F1 or the page's button.
enum EventKind { kPointer = 1, kCharacter = 2, kKeyCode = 3, kTap = 4, kRules = 5 };
// A busy poll sleeps at most this long for input, like the desktop's.
constexpr int kBusyPollSleepMs = 100;
// The palette as the canvas's bytes, red, green, blue and alpha in turn
// (WebAssembly is little-endian).
constexpr std::array<std::uint32_t, 16> kCanvasColours = [] {
    std::array<std::uint32_t, 16> c{};
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = kVgaPalette[i];
        c[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    return c;
}();
}  // namespace

struct WebBackend::Impl {
    bool open = false;
    PointerReading pointer;
    std::optional<PointerReading> tap;  // a tap the game has not read yet
    KeyBuffer keys;
    bool waitedSincePoll = true;
    bool readingKeys = false;
    bool keepPresses = false;  // responsive clicks: every press kept for the game
    bool rulesAsked = false;
    bool keysWanted = false;  // keys taken while the pointer is read too
    std::vector<PointerReading> presses;
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(std::size_t(kScreenWidth) * kScreenHeight * 4);

    // Handles the next event; false when there was none.
    bool takeOne() {
        std::array<int, 3> e{};
        switch (web_take_event(e.data(), kPointer, kCharacter, kKeyCode, kTap, kRules)) {
            case 0: return false;
            case kPointer:
                if (keepPresses && (e[2] & 1) && !(pointer.buttons & 1)) presses.push_back({e[0], e[1], 1});
                pointer = {e[0], e[1], unsigned(e[2])};
                break;
            case kTap:
                pointer = {e[0], e[1], 0};
                tap = PointerReading{e[0], e[1], 1};
                if (keepPresses) presses.push_back(*tap);
                break;
            case kCharacter:
                if (auto code = unicodeToCp866(char32_t(e[0]))) keys.push(*code);
                break;
            case kKeyCode: keys.push(e[0]); break;
            case kRules: rulesAsked = true; break;
            default: break;
        }
        return true;
    }
    void drain() {
        while (takeOne()) {
        }
    }
    void setReadingKeys(bool on) {
        if (readingKeys != on) web_reading_keys(on);
        readingKeys = on;
    }
    // Sleeps for `ms`, or until input comes when asked, and takes it in.
    void sleep(int ms, bool untilInput) {
        web_sleep(ms < 0 ? 0 : ms, untilInput);
        drain();
    }
};

WebBackend::WebBackend() : impl_(std::make_unique<Impl>()) {}
WebBackend::~WebBackend() = default;

bool WebBackend::openSurface(std::string& error) {
    std::string arrow;
    for (const char* row : kArrowRows) arrow += std::string(row) + '\n';
    arrow.pop_back();
    impl_->open = web_open(arrow.c_str()) != 0;
    if (!impl_->open) error = "the page has no canvas to draw on";
    return impl_->open;
}

void WebBackend::closeSurface() { impl_->open = false; }

void WebBackend::present(const Framebuffer& frame) {
    auto& out = impl_->rgba;
    drawFrameInto(frame.pixels().data(), kCanvasColours.data(),
                  {out.data(), kScreenWidth * 4, 4, kScreenWidth, kScreenHeight});
    web_present(out.data(), int(out.size()));
}

void WebBackend::setPointerVisible(bool visible) { web_pointer_visible(visible); }

PointerReading WebBackend::readPointer() {
    Impl& m = *impl_;
    if (m.waitedSincePoll) {
        m.drain();
    } else if (!m.takeOne()) {
        // A busy poll takes one event at a time, so that even a quick click
        // is seen, and sleeps while there is none: a modal loop that polls
        // without pause must not spin the page.
        web_sleep(kBusyPollSleepMs, 1);
        m.takeOne();
    }
    m.waitedSincePoll = false;
    m.setReadingKeys(m.keysWanted);
    web_read();
    // Without responsive clicks a tap is one reading pressed; with them
    // the press is kept among the others.
    if (m.tap && !m.keepPresses) return *std::exchange(m.tap, std::nullopt);
    m.tap.reset();
    return m.pointer;
}

void WebBackend::waitMs(int ms) {
    impl_->sleep(ms, false);
    impl_->waitedSincePoll = true;
}

int WebBackend::readKey() {
    Impl& m = *impl_;
    m.setReadingKeys(true);
    m.drain();
    while (m.keys.empty()) m.sleep(kBusyPollSleepMs, true);
    m.waitedSincePoll = true;
    return *m.keys.pop();
}

void WebBackend::wantKeys(bool on) {
    impl_->keysWanted = on;
    impl_->setReadingKeys(on);
}

bool WebBackend::takeRulesRequest() { return std::exchange(impl_->rulesAsked, false); }

// The readings and waits take the page's events in (a drain here would
// take a quick click's press and release at once).
std::optional<int> WebBackend::takeTypedKey() { return impl_->keys.pop(); }

void WebBackend::dropTypedKeys() {
    impl_->drain();
    while (impl_->keys.pop()) {
    }
}

void WebBackend::keepPresses(bool on) {
    impl_->keepPresses = on;
    impl_->presses.clear();
}

std::vector<PointerReading> WebBackend::takePresses() {
    Impl& m = *impl_;
    if (m.waitedSincePoll) m.drain();
    return std::exchange(m.presses, {});
}

void WebBackend::waitMsOrPress(int ms) {
    Impl& m = *impl_;
    m.drain();  // a press already sent ends the wait at once
    const double deadline = nowMs() + std::max(ms, 0);
    for (double now = nowMs(); m.presses.empty() && now < deadline; now = nowMs())
        m.sleep(int(deadline - now) + 1, true);
    m.waitedSincePoll = true;
}

void WebBackend::ended(int code) { web_ended(code); }

double WebBackend::nowMs() { return emscripten_get_now(); }

}  // namespace bytoman
