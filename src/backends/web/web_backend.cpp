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
#include "platform/pointer_arrow.h"

// These calls are all the game's backend asks of the page. Their side
// lives in web/game_worker.js as `BytomanWorker`, which passes what the
// page itself must do on to web/page.js (the game runs in a worker).
// clang-format off
// The pointer's picture goes with the canvas: rows of 'B', 'W' and ' '.
EM_JS(int, web_open, (const char* arrowRows), { return BytomanWorker.open(UTF8ToString(arrowRows)) ? 1 : 0; });
EM_JS(void, web_present, (const std::uint8_t* rgba, int bytes), {
    BytomanWorker.present(HEAPU8.subarray(rgba, rgba + bytes));
});
EM_JS(void, web_pointer_visible, (int visible), { BytomanWorker.pointerVisible(visible != 0); });
// The next input event, or 0: its kind (the page names it, the numbers are
// the backend's) and up to four numbers in `out`.
EM_JS(int, web_take_event, (int* out, int pointer, int character, int keyCode, int tap, int rules, int key,
                            int padButton, int stick, int focusLost), {
    const e = BytomanWorker.takeEvent();
    if (!e) return 0;
    for (let i = 1; i < e.length; ++i) HEAP32[(out >> 2) + i - 1] = e[i];
    return { pointer, character, keyCode, tap, rules, key, padButton, stick, focusLost }[e[0]] || -1;
});
// Returns to the browser for `ms`, or until input comes when asked.
EM_JS(void, web_sleep, (int ms, int untilInput), {
    Asyncify.handleSleep(wakeUp => BytomanWorker.sleep(ms, untilInput != 0, wakeUp));
});
EM_JS(void, web_ended, (int code), { BytomanWorker.ended(code); });
// The keyboard or a gamepad moved the pointer: the page draws it there.
EM_JS(void, web_pointer_at, (int x, int y), { BytomanWorker.pointerAt(x, y); });
// The game read the pointer: the readings are counted (the page's tests wait on them).
EM_JS(void, web_read, (), { ++BytomanWorker.readings; });
// The boxes whose press opens a box that reads keys: x1, y1, x2, y2 and
// 1 (always) or 2 (with the comforts) each.
EM_JS(void, web_typing_places, (const int* places, int count), {
    BytomanWorker.typingPlaces(Array.from(HEAP32.subarray(places >> 2, (places >> 2) + count)));
});
// Whether the game reads keys now (the page gives them a text field, so
// that a phone shows its keyboard) or the pointer again.
EM_JS(void, web_reading_keys, (int on), { BytomanWorker.readingKeys(on != 0); });
// A click too quick for the game's readings: the page says how to click.
EM_JS(void, web_click_unseen, (), { BytomanWorker.clickUnseen(); });
// clang-format on

namespace bytoman {

namespace {
// What the page sends, by the names it gives them.
// A tap is a touch let go where it began: a press there, held until the
// game has read it.
// The rules are asked for by F1 or the page's button.
// A key: its row among the bindings (the worker finds it by the browser's
// name of the key), down or up, repeated or not; a gamepad's button: its
// place among a standard gamepad's, down or up; a stick: where it stands,
// in thousandths.
// The page lost the focus: what is held is let go.
enum EventKind {
    kPointer = 1,
    kCharacter = 2,
    kKeyCode = 3,
    kTap = 4,
    kRules = 5,
    kKey = 6,
    kPadButton = 7,
    kStick = 8,
    kFocusLost = 9
};
// A wait for input wakes at least this often: the page's tests see the
// game read the pointer again.
constexpr int kLongestSleepMs = 100;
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
    std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(std::size_t(kScreenWidth) * kScreenHeight * 4);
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

std::uint64_t WebBackend::clockMs() { return std::uint64_t(nowMs()); }

// The page's translator: its events as the calls of the input every
// window shares. Sleeping returns to the browser until input comes.
bool WebBackend::takeEvent(int ms) {
    std::array<int, 4> e{};
    const auto take = [&] {
        return web_take_event(e.data(), kPointer, kCharacter, kKeyCode, kTap, kRules, kKey, kPadButton, kStick,
                              kFocusLost);
    };
    int kind = take();
    if (kind == 0 && ms != 0) {
        web_sleep(ms == kUntilInput || ms > kLongestSleepMs ? kLongestSleepMs : ms, 1);
        kind = take();
    }
    switch (kind) {
        case 0: return false;
        case kPointer:
            pointerAt(e[0], e[1]);
            for (unsigned bit : {1u, 2u, 4u}) button(bit, (unsigned(e[2]) & bit) != 0);
            break;
        case kTap: tapAt(e[0], e[1]); break;
        case kCharacter:
            if (auto code = unicodeToCp866(char32_t(e[0]))) typedText(*code);
            break;
        case kKeyCode: typed(e[0]); break;
        case kRules: askForRules(); break;
        case kKey:
            if (e[0] >= 0 && std::size_t(e[0]) < keyBindings().size())
                key(keyBindings()[std::size_t(e[0])].key, e[1] != 0, false, e[2] != 0);
            break;
        case kPadButton:
            for (const PadBinding& b : padBindings())
                if (b.pageIndex == e[0]) padButton(b.button, e[1] != 0);
            break;
        case kStick: stick(e[0] / 1000.0, e[1] / 1000.0); break;
        case kFocusLost: focusLost(); break;
        default: break;
    }
    return true;
}

void WebBackend::pointerMoved(int x, int y) { web_pointer_at(x, y); }
void WebBackend::keysRead(bool on) { web_reading_keys(on); }
void WebBackend::readingTaken() { web_read(); }

void WebBackend::typingPlacesShown(const std::vector<TypingPlace>& places) {
    std::vector<int> flat;
    for (const TypingPlace& p : places)
        flat.insert(flat.end(), {p.box.x1, p.box.y1, p.box.x2, p.box.y2, p.withComfortsOnly ? 2 : 1});
    web_typing_places(flat.data(), int(flat.size()));
}
void WebBackend::clickUnseen() { web_click_unseen(); }

void WebBackend::ended(int code) { web_ended(code); }

double WebBackend::nowMs() { return emscripten_get_now(); }

}  // namespace bytoman
