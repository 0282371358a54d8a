// SPDX-License-Identifier: GPL-3.0-or-later
// The headless clock and script, the key buffer, and the SDL window's
// geometry and keys.
#ifndef _WIN32
#include <SDL.h>
#include <sys/resource.h>
#endif
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <tuple>

#ifndef _WIN32
#include "backends/sdl/sdl_backend.h"
#include "backends/title_note.h"
#endif
#include "backends/window_mapping.h"
#include "game/program.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/key_buffer.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "testkit/game_fixture.h"
#include "text/cp866_literal.h"

using namespace bytoman;
using namespace bytoman::testkit;

using Headless = GameFixture;

TEST_F(Headless, WaitsMoveTheVirtualClockAndBusyPollsStepIt) {
    openSurface();
    script.pointerFrom(0, 5, 5).pointerFrom(1000, 6, 6, LeftButton).endAt(10'000);
    mousePoll();
    EXPECT_EQ(now(), 0);
    delay(1000);
    mousePoll();
    EXPECT_EQ(now(), 1000) << "the first poll after a wait reads at the wait's end";
    EXPECT_TRUE(mouseState().left);
    mousePoll();
    EXPECT_EQ(now(), 1000 + HeadlessBackend::kBusyPollMs);
}

// What is drawn reaches the window at the next reading, wait or key, once;
// a frame with no change is not sent again.
TEST_F(Headless, AChangedFrameIsPresentedOnceAndAnUnchangedOneNever) {
    openSurface();
    script.typeAt(5000, "a").endAt(10'000);
    setFillStyle(FillPattern::Solid, DarkGrey);
    bar(0, 0, 639, 479);
    EXPECT_EQ(script.presentCount(), 0) << "drawing alone sends nothing";
    mousePoll();
    EXPECT_EQ(script.presentCount(), 1);
    mousePoll();
    delay(10);
    EXPECT_EQ(script.presentCount(), 1) << "nothing new was drawn";
    bar(10, 10, 20, 20);
    delay(10);
    EXPECT_EQ(script.presentCount(), 1) << "a bar in the colour already there changes nothing";
    struct Step {
        const char* what;
        std::function<void()> draw;
        std::function<void()> reach;
    };
    // clang-format off
    const Step steps[] = {
        {"a bar", [] { setFillStyle(FillPattern::Solid, Blue); bar(10, 10, 20, 20); }, [] { delay(10); }},
        {"a line", [] { setColor(White); line(0, 100, 639, 100); }, [] { mousePoll(); }},
        {"a rectangle", [] { setColor(LightGrey); rectangle(30, 30, 60, 60); }, [] { mousePoll(); }},
        {"a text", [] { outTextXY(300, 300, "Оk"_cp); }, [] { readKey(); }},
    };
    // clang-format on
    int expected = 1;
    for (const Step& step : steps) {
        step.draw();
        step.reach();
        EXPECT_EQ(script.presentCount(), ++expected) << step.what;
        mousePoll();
        EXPECT_EQ(script.presentCount(), expected) << step.what << " is sent once";
    }
}

TEST_F(Headless, AGameThatOutlivesItsScriptFailsClearly) {
    openSurface();
    script.endAt(2500);
    delay(1000);
    delay(1000);
    try {
        delay(1000);
        FAIL() << "no error";
    } catch (const ScriptExhausted& e) {
        EXPECT_NE(std::string(e.what()).find("3000"), std::string::npos) << e.what();
    }
    try {
        readKey();
        FAIL() << "no error";
    } catch (const ScriptExhausted&) {
    }
    HeadlessBackend busy;
    busy.endAt(100);
    attachBackend(&busy);
    EXPECT_THROW(for (;;) mousePoll(), ScriptExhausted) << "a modal loop cannot hang";
    attachBackend(&script);
}

// An endless script: a source that clicks on every whole second and types
// "x" and Enter whenever a key is wanted, until it has given ten clicks.
TEST_F(Headless, AScriptSourceExtendsTheScriptOnDemandAndCanStopIt) {
    openSurface();
    int clicks = 0, keyRequests = 0;
    script.endAt(0).setScriptSource([&](HeadlessBackend& s, bool wantsKey) {
        if (wantsKey) {
            ++keyRequests;
            s.typeAt(s.now() + 10, "x\r").endAt(std::max(s.scriptEnd(), s.now() + 20));
            return true;
        }
        if (clicks == 10) return false;
        const std::int64_t second = s.scriptEnd() + 1000;
        s.clickAt(second, 7, 7, 500).endAt(second);
        s.forgetPast();
        ++clicks;
        return true;
    });
    int seen = 0;
    try {
        for (;;) {
            mousePoll();
            if (mouseState().left) ++seen;
            delay(1000);
        }
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(seen, 10);
    EXPECT_EQ(script.pollCount(), 11) << "readings at 0 and at each of the ten clicks";
    EXPECT_EQ(readKey(), 'x');
    EXPECT_EQ(readKey(), '\r');
    EXPECT_EQ(keyRequests, 1);

    HeadlessBackend idle;  // a source that says yes but gives nothing cannot hang the game
    idle.setScriptSource([](HeadlessBackend&, bool) { return true; });
    attachBackend(&idle);
    EXPECT_THROW(delay(HeadlessBackend::kDefaultTailMs + 1), ScriptExhausted);
    EXPECT_THROW(readKey(), ScriptExhausted);
    attachBackend(&script);
}

TEST_F(Headless, KeysArriveInOrderAtTheirTimes) {
    openSurface();
    script.typeAt(500, "ab").keyAt(2000, 13);
    EXPECT_EQ(readKey(), 'a');
    EXPECT_EQ(now(), 500);
    EXPECT_EQ(readKey(), 'b');
    EXPECT_EQ(readKey(), 13);
    EXPECT_EQ(now(), 2000);
}

TEST(KeyBuffer, HoldsFifteenKeysLikeTheDosBuffer) {
    KeyBuffer keys;
    for (int i = 0; i < 20; ++i) keys.push('a' + i);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(keys.pop(), 'a' + i);
    EXPECT_FALSE(keys.pop().has_value()) << "keys typed into a full buffer are lost";
}

TEST(WindowMapping, WholeScaleAndLetterboxing) {
    EXPECT_EQ(wholeScaleFor(1920, 1050), 2);
    EXPECT_EQ(wholeScaleFor(800, 600), 1);
    EXPECT_EQ(wholeScaleFor(320, 200), 1);
    const Viewport wide = letterbox(1600, 960);  // 1280x960 with 160-pixel bars left and right
    EXPECT_EQ(wide.x, 160);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(wide.w, 1280);
    EXPECT_EQ(wide.h, 960);
    const Viewport tall = letterbox(640, 600);
    EXPECT_EQ(tall.y, 60);
    EXPECT_EQ(tall.h, 480);
    // A window resized to any size shows the largest whole factor, centred.
    struct Case {
        int w, h;
        Viewport v;
    };
    for (const Case& c : {Case{1000, 600, {180, 60, 640, 480}}, Case{1920, 1080, {320, 60, 1280, 960}},
                          Case{1279, 959, {319, 239, 640, 480}}, Case{500, 400, {0, 12, 500, 375}}}) {
        const Viewport v = letterbox(c.w, c.h);
        EXPECT_EQ(std::tuple(v.x, v.y, v.w, v.h), std::tuple(c.v.x, c.v.y, c.v.w, c.v.h)) << c.w << "x" << c.h;
    }
}

// A scale too large for the screen's usable area gives the largest that fits.
TEST(WindowMapping, AScaleTooLargeForTheScreenIsTheLargestThatFits) {
    EXPECT_EQ(scaleThatFits(3, 1280, 1024), 2);
    EXPECT_EQ(scaleThatFits(2, 1280, 1024), 2);
    EXPECT_EQ(scaleThatFits(2, 1280, 950), 1) << "a panel takes rows from the usable area";
    EXPECT_EQ(scaleThatFits(1, 1920, 1080), 1) << "a scale that fits stays";
    EXPECT_EQ(scaleThatFits(4, 800, 600), 1);
}

// A window manager's frame, known once the window is shown, leaves less
// room than the usable area: the window becomes the scale that fits it, and
// a player who chose the scale or the size is told the room there is (the
// game's own window shrinks unsaid).
TEST(WindowMapping, AFrameThatLeavesNoRoomGivesAndSaysTheScaleThatFits) {
    struct Case {
        WindowSetup want;
        int w, h;  // the window as opened
        int areaW, areaH;  // the usable area less the frame
        std::optional<std::pair<int, int>> now;
        bool told;
        int scaleNow;
    };
    const Case cases[] = {
        {{.scale = 2}, 1280, 960, 1276, 936, std::pair{640, 480}, true, 1},  // --scale 3 on 1280x1024, after 2
        {{.scale = 2}, 1280, 960, 1280, 990, std::nullopt, false, 2},
        {{}, 1280, 960, 1276, 936, std::pair{640, 480}, false, 0},
        {{.width = 1200, .height = 950}, 1200, 950, 1276, 936, std::pair{640, 480}, true, 0},
        {{.width = 1000, .height = 800}, 1000, 800, 1276, 936, std::nullopt, false, 0},
    };
    for (const Case& c : cases) {
        WindowSetup want = c.want;
        std::optional<std::pair<int, int>> told;
        const auto now = sizeInFrame(want, c.w, c.h, c.areaW, c.areaH, [&](int w, int h) { told = std::pair{w, h}; });
        EXPECT_EQ(now, c.now) << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH;
        EXPECT_EQ(told.has_value(), c.told) << c.w << "x" << c.h;
        EXPECT_EQ(told.value_or(std::pair{c.areaW, c.areaH}), (std::pair{c.areaW, c.areaH}));
        EXPECT_EQ(want.scale, c.scaleNow);
    }
}

TEST(WindowMapping, PointerMapsBackToSurfacePixels) {
    struct Case {
        int px, py, winW, winH, x, y;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 1280, 960, 0, 0},          // scale 2
        {1279, 959, 1280, 960, 639, 479},
        {639, 161, 1280, 960, 319, 80},
        {160, 0, 1600, 960, 0, 0},        // letterboxed: bars of 160 at the sides
        {1439, 959, 1600, 960, 639, 479},
        {800, 480, 1600, 960, 320, 240},
        {10, 500, 1600, 960, 0, 250},     // in the bar: the nearest edge
        {1590, 500, 1600, 960, 639, 250},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto [x, y] = windowToSurface(c.px, c.py, c.winW, c.winH);
        EXPECT_EQ(x, c.x) << c.px << "," << c.py << " in " << c.winW << "x" << c.winH;
        EXPECT_EQ(y, c.y) << c.px << "," << c.py << " in " << c.winW << "x" << c.winH;
    }
}

// The frame into an output of any size: each output pixel the colour of
// the frame pixel under its centre, the bars untouched.
TEST(WindowMapping, TheFrameIsDrawnScaledIntoTheLetterbox) {
    std::vector<std::uint8_t> frame(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) frame[y * kScreenWidth + x] = std::uint8_t((x / 3 + y / 5) % 16);
    const auto index = [&](int x, int y) { return frame[y * kScreenWidth + x]; };
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = 0x01010101u * std::uint32_t(i + 1);  // never the bars' 0
    struct Case {
        int w, h, bpp;
    };
    for (Case c : {Case{640, 480, 4}, Case{1280, 960, 4}, Case{1600, 960, 4}, Case{1000, 700, 4}, Case{1280, 960, 2},
                   Case{700, 1000, 3}}) {
        const int pitch = c.w * c.bpp + 8;
        std::vector<std::uint8_t> out(std::size_t(pitch) * std::size_t(c.h), 0);
        drawFrameInto(frame.data(), colours, {out.data(), pitch, c.bpp, c.w, c.h});
        const Viewport v = letterbox(c.w, c.h);
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                std::uint32_t got = 0;
                std::memcpy(&got, &out[std::size_t(y) * pitch + std::size_t(x) * c.bpp], std::size_t(c.bpp));
                std::uint32_t want = 0;
                if (x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h) {
                    // The centre of output pixel x is at x + 0.5; the frame pixel under it.
                    const int fx = int((x - v.x + 0.5) * kScreenWidth / v.w),
                              fy = int((y - v.y + 0.5) * kScreenHeight / v.h);
                    want = colours[index(fx, fy)] & (c.bpp == 4 ? ~0u : (1u << (8 * c.bpp)) - 1);
                }
                if (got != want && wrong++ < 3) ADD_FAILURE() << c.w << "x" << c.h << " at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h << "x" << c.bpp;
    }
}

// A present of what changed draws the output a whole present draws: for
// each drawing, the area where the frame differs from the one shown before
// holds the drawing, and drawing that area alone leaves the output as a
// whole present does, at whole scales and between them, in each pixel size.
TEST(WindowMapping, APresentOfWhatChangedDrawsWhatAWholeOneDraws) {
    struct Drawing {
        const char* what;
        void (*draw)(Framebuffer&);
        SurfaceArea changed;  // where the frame differs after it
        bool small = true;  // a few rows or columns: far less than the window is drawn
    };
    const Drawing drawings[] = {
        {"a pixel", [](Framebuffer& f) { f.set(321, 240, White); }, {321, 240, 321, 240}},
        {"the corners", [](Framebuffer& f) { f.set(0, 0, White), f.set(639, 479, Blue); }, {0, 0, 639, 479}, false},
        {"a span", [](Framebuffer& f) { f.fillSpan(100, 3, 600, LightGrey); }, {3, 100, 600, 100}},
        {"a glyph's row", [](Framebuffer& f) { f.setBits(50, 200, 0b10100101, White); }, {200, 50, 207, 50}},
        {"a bar",
         [](Framebuffer& f) {
             for (int y = 20; y <= 160; ++y) f.fillSpan(y, 170, 472, Blue);
         },
         {170, 20, 472, 160},
         false},
        {"nothing new", [](Framebuffer& f) { f.fillSpan(30, 10, 20, f.at(10, 30)); }, {}},
    };
    std::uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = 0x01010101u * std::uint32_t(i + 1);
    struct Size {
        int w, h, bpp;
    };
    for (const Size size : {Size{640, 480, 4}, Size{1280, 960, 4}, Size{1920, 1440, 4}, Size{1000, 700, 4},
                            Size{1366, 768, 3}, Size{1280, 960, 2}})
        for (const Drawing& d : drawings) {
            SCOPED_TRACE(testing::Message() << d.what << " at " << size.w << "x" << size.h << "x" << size.bpp);
            Framebuffer frame;
            for (int y = 0; y < kScreenHeight; ++y) frame.fillSpan(y, 0, kScreenWidth - 1, (y / 7) % 14 + 2);
            const int pitch = size.w * size.bpp;
            std::vector<std::uint8_t> shown(std::size_t(pitch) * std::size_t(size.h), 0);
            const PixelRows out{shown.data(), pitch, size.bpp, size.w, size.h};
            drawFrameInto(frame.pixels().data(), colours, out);
            const std::vector<std::uint8_t> before = frame.pixels();
            d.draw(frame);
            const SurfaceArea changed = changedBetween(before.data(), frame.pixels().data());
            EXPECT_TRUE(std::tie(changed.x1, changed.y1, changed.x2, changed.y2) ==
                        std::tie(d.changed.x1, d.changed.y1, d.changed.x2, d.changed.y2))
                << changed.x1 << "," << changed.y1 << " to " << changed.x2 << "," << changed.y2;
            const Viewport drawn = drawFrameInto(frame.pixels().data(), colours, out, changed);
            std::vector<std::uint8_t> whole(shown.size(), 0);
            drawFrameInto(frame.pixels().data(), colours, {whole.data(), pitch, size.bpp, size.w, size.h});
            EXPECT_TRUE(shown == whole) << "the output differs from a whole present's";
            if (changed.empty()) {
                EXPECT_EQ(drawn.w, 0) << "nothing changed, and something was drawn";
            } else if (d.small) {
                EXPECT_LT(std::int64_t(drawn.w) * drawn.h, std::int64_t(size.w) * size.h / 16)
                    << "a small change drew much of the window";
            }
        }
}

// The windows' cursor is the game's arrow, each of its pixels a square of
// the window's scale: tip black at the top left, white inside the black
// outline, clear beside it.
TEST(WindowMapping, TheCursorIsTheArrowAtTheWindowsScale) {
    const std::vector<std::uint32_t> arrow = arrowPixels(2);
    ASSERT_EQ(arrow.size(), std::size_t(24 * 38));
    const auto at = [&](int x, int y) { return arrow[std::size_t(y * 24 + x)]; };
    for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 33}, {14, 37}})
        EXPECT_EQ(at(x, y), 0xFF000000u) << x << "," << y << ": the outline";
    for (auto [x, y] : {std::pair{2, 4}, {3, 5}, {4, 7}, {12, 20}})
        EXPECT_EQ(at(x, y), 0xFFFFFFFFu) << x << "," << y << ": the inside";
    for (auto [x, y] : {std::pair{2, 0}, {23, 0}, {0, 35}, {23, 37}})
        EXPECT_EQ(at(x, y), 0u) << x << "," << y << ": clear";
}

// The SDL window is Linux's; Windows has a window of its own.
#ifndef _WIN32

// The real SDL backend under SDL's offscreen driver, so no window appears,
// with the software renderer and EGL pointed at nothing, so no GL driver is
// loaded: Mesa's loader keeps allocations to the end of the process, which
// LeakSanitizer would report as ours.
class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    }
    void TearDown() override {
        closeGraph();
        attachBackend(nullptr);
    }
    // Starts the game's services on the window; its SDL window, or nothing.
    SDL_Window* openWindow() {
        attachBackend(&window);
        mouseForget();
        mouseStart();
        initGraph();
        return graphicsOpen() ? SDL_GetWindowFromID(1) : nullptr;
    }
    SdlBackend window;
};

TEST_F(SdlWindow, OpensPresentsAndReadsTheMouseOffscreen) {
    ASSERT_NE(openWindow(), nullptr) << "SDL could not open its offscreen driver";
    setFillStyle(FillPattern::Solid, DarkGrey);
    bar(0, 0, 639, 479);
    mouseShow();
    mousePoll();
    delay(5);
    mousePoll();
    EXPECT_FALSE(mouseState().left);
}

// A window size remembered from a larger screen would open a window off
// the screen, or none at all: the game's own window opens instead, and the
// player is told. A size that fits is taken as it is.
TEST_F(SdlWindow, ASizeTheScreenCannotTakeGivesTheGamesOwnWindow) {
    struct Case {
        int w, h;
        bool refused;
        int openW, openH;
    };
    // clang-format off
    for (const Case c : {Case{32767, 32767, true, 640, 480}, Case{1025, 600, true, 640, 480},
                         Case{800, 600, false, 800, 600}, Case{200, 150, false, 640, 480}, Case{639, 480, false, 640, 480}}) {
        // clang-format on
        SdlBackend sized(WindowSetup{.width = c.w, .height = c.h});
        std::optional<std::pair<int, int>> told;
        sized.onSizeRefused([&](int w, int h) { told = std::pair{w, h}; });
        std::string error;
        ASSERT_TRUE(sized.openSurface(error)) << error;
        EXPECT_EQ(told.has_value(), c.refused) << c.w << "x" << c.h;
        EXPECT_EQ(told.value_or(std::pair{1024, 768}), (std::pair{1024, 768})) << "the offscreen driver's screen";
        const WindowSetup now = sized.windowNow();
        EXPECT_EQ(std::pair(now.width, now.height), std::pair(c.openW, c.openH)) << c.w << "x" << c.h;
        // The one window open, whatever number SDL gave it.
        SDL_Window* open = nullptr;
        for (Uint32 id = 1; id < 64 && !open; ++id) open = SDL_GetWindowFromID(id);
        ASSERT_NE(open, nullptr);
        SDL_SetWindowSize(open, 200, 150);
        int w = 0, h = 0;
        SDL_GetWindowSize(open, &w, &h);
        EXPECT_EQ(std::pair(w, h), std::pair(640, 480)) << "the window is never made smaller than the game";
        sized.closeSurface();
    }
}

// With no display SDL falls back to a driver that shows nothing; the game
// must say so and end as a surface that failed to open does.
TEST(SdlNoDisplay, TheGameSaysThereIsNoDisplayAndEndsWithCode1) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
    SdlBackend window;
    std::ostringstream out;
    setConsole(&out);
    testing::internal::CaptureStderr();
    mouseForget();
    const int code = runProgram(window);
    const std::string err = testing::internal::GetCapturedStderr();
    setConsole(nullptr);
    attachBackend(nullptr);
    EXPECT_EQ(code, 1);
    // Wayland's client library may say a word of its own first.
    const std::string line = "bytoman: no display: start it from a desktop session, or set DISPLAY\n";
    EXPECT_TRUE(err.size() >= line.size() && err.compare(err.size() - line.size(), line.size(), line) == 0) << err;
    EXPECT_EQ(out.str(), "BGI Error: Graphics not initialized (use InitGraph)\n");
}

#ifdef __SANITIZE_ADDRESS__
// With a display SDL loads D-Bus, whose library keeps memory to the end of
// the process: every program of the sanitizers' build, this one too, tells
// LeakSanitizer so, or each window test fails at its exit on a desktop.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions();
TEST(SdlWindowUnderSanitizers, TheTestsCarryTheLeakSuppressionsOfD_Bus) {
    ASSERT_NE(&__lsan_default_suppressions, nullptr) << "this program has no suppressions of its own";
    const char* suppressions = __lsan_default_suppressions();
    ASSERT_NE(suppressions, nullptr);
    EXPECT_NE(std::strstr(suppressions, "leak:libdbus-1.so"), nullptr) << suppressions;
}
#endif

TEST(SdlNoDisplay, OnlyADriverTheUserChoseMayShowNothing) {
    struct Case {
        const char* driver;
        const char* chosen;
        bool noDisplay;
    };
    // clang-format off
    for (Case c : {Case{"offscreen", nullptr, true}, Case{"dummy", "", true}, Case{"x11", nullptr, false},
                   Case{"wayland", nullptr, false}, Case{"offscreen", "offscreen", false},
                   Case{"dummy", "dummy", false}}) {
        // clang-format on
        EXPECT_EQ(isNoDisplayDriver(c.driver, c.chosen), c.noDisplay)
            << c.driver << " chosen " << (c.chosen ? c.chosen : "-");
    }
}

// The window's own framebuffer holds the frame in the VGA colours, pixel
// for pixel at scale 1, doubled at scale 2, and letterboxed in black.
TEST_F(SdlWindow, TheWindowShowsTheFrameAtEachScale) {
    SDL_Window* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(window.videoPath().find("framebuffer"), std::string::npos) << window.videoPath();
    setFillStyle(FillPattern::Solid, DarkGrey);
    bar(0, 0, 639, 479);
    setFillStyle(FillPattern::Solid, Blue);
    bar(100, 50, 101, 51);
    setColor(White);
    line(0, 479, 639, 479);
    struct Case {
        int w, h, left, scale;
    };
    for (Case c : {Case{640, 480, 0, 1}, Case{1280, 960, 0, 2}, Case{1600, 960, 160, 2}}) {
        SDL_SetWindowSize(w, c.w, c.h);
        delay(1);
        mousePoll();  // the frame has not changed; a new size draws it again all the same
        SDL_Surface* s = SDL_GetWindowSurface(w);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->w, c.w);
        const auto rgb = [&](int x, int y) {
            Uint32 p = 0;
            std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                        s->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(p, s->format, &r, &g, &b);
            return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
        };
        const auto at = [&](int sx, int sy) { return rgb(c.left + sx * c.scale, sy * c.scale); };
        EXPECT_EQ(at(0, 0), kVgaPalette[DarkGrey]) << c.w;
        EXPECT_EQ(at(100, 50), kVgaPalette[Blue]) << c.w;
        EXPECT_EQ(at(101, 51), kVgaPalette[Blue]) << c.w;
        EXPECT_EQ(rgb(c.left + 102 * c.scale - 1, 51 * c.scale), kVgaPalette[Blue]) << c.w << ": a whole pixel wide";
        EXPECT_EQ(rgb(c.left + 102 * c.scale, 51 * c.scale), kVgaPalette[DarkGrey]) << c.w;
        EXPECT_EQ(at(639, 479), kVgaPalette[White]) << c.w;
        if (c.left) {
            EXPECT_EQ(rgb(c.left - 1, 100), 0u) << "the bars are black";
            EXPECT_EQ(rgb(c.w - 1, 100), 0u) << "the bars are black";
        }
    }
}

namespace {
// Sends a button's press or release at a window point to the window.
void pushButton(SDL_Window* w, Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(w);
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}
void pressAt(SDL_Window* w, int x, int y) { pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y); }
}  // namespace

// With the comforts a closed window is a question for the game (CloseAsked);
// a quit from elsewhere (a signal, the session ending) still ends it.
TEST_F(SdlWindow, AClosedWindowAsksWithTheComfortsAndAQuitEnds) {
    ASSERT_NE(openWindow(), nullptr);
    window.askBeforeClosing(true);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
    SDL_PushEvent(&close);
    EXPECT_THROW(for (int i = 0; i < 20; ++i) window.readPointer(), CloseAsked);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A busy poll takes one event at a time: the quit comes within a few.
    EXPECT_THROW(for (int i = 0; i < 20; ++i) window.readPointer(), ProgramExit);
    window.askBeforeClosing(false);
}

// A box that polls without pause and looks for a typed key between its
// readings (the comforts' Esc) still sees a click too quick to hold.
TEST_F(SdlWindow, LookingForAKeyLeavesAQuickClickToTheNextReading) {
    ASSERT_NE(openWindow(), nullptr);
    window.readPointer();
    window.readPointer();  // polling without pause now
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.windowID = SDL_GetWindowID(SDL_GetWindowFromID(1));
        e.button.x = 100, e.button.y = 100;
        SDL_PushEvent(&e);
    }
    EXPECT_EQ(window.takeTypedKey(), std::nullopt);
    bool pressed = false;
    for (int i = 0; i < 10 && !pressed; ++i) pressed = window.readPointer().buttons & 1;
    EXPECT_TRUE(pressed) << "the press was taken with the key's look";
}

TEST_F(SdlWindow, APressAndItsReleaseAreBothRead) {
    SDL_Window* w = openWindow();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 640, 480);
    delay(1);
    for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
        pushButton(w, SDL_MOUSEBUTTONDOWN, button, 100, 200);
        delay(1);
        mousePoll();
        EXPECT_EQ(mouseState().left, button == SDL_BUTTON_LEFT);
        EXPECT_EQ(mouseState().right, button == SDL_BUTTON_RIGHT);
        pushButton(w, SDL_MOUSEBUTTONUP, button, 110, 210);
        delay(1);
        mousePoll();
        EXPECT_FALSE(mouseState().left) << "released";
        EXPECT_FALSE(mouseState().right) << "released";
        EXPECT_EQ(mouseState().x, 110);
        EXPECT_EQ(mouseState().y, 210);
    }
}

// With responsive clicks a press is read even when it is over before the
// reading, once, and the pointer is busy from then until the button is up
// and a moment has passed.
TEST_F(SdlWindow, AResponsivePressIsReadOnceWithABusyPointer) {
    SDL_Window* w = openWindow();
    ASSERT_NE(w, nullptr);
    mouseSetResponsive(true);
    SDL_SetWindowSize(w, 640, 480);
    mouseShow();
    delay(1);
    EXPECT_FALSE(window.pointerBusy());
    pushButton(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    pushButton(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);
    delay(1);
    mousePoll();
    EXPECT_TRUE(mouseState().left) << "a click over before the reading";
    EXPECT_EQ(mouseState().x, 100);
    EXPECT_TRUE(window.pointerBusy()) << "busy while the click is taken";
    mousePoll();
    EXPECT_FALSE(mouseState().left) << "read once";
    delay(200);
    mousePoll();
    EXPECT_FALSE(window.pointerBusy()) << "the arrow again once the button is up";
    mouseSetResponsive(false);
}

// Without the comforts the keyboard steers nothing; the first arrow or Tab
// says in the window's title where the keys play. With them, nothing is said.
TEST_F(SdlWindow, TheFirstKeyThatWouldSteerSaysInTheTitleThatTheComfortsDo) {
    SDL_Window* w = openWindow();
    ASSERT_NE(w, nullptr);
    const auto press = [&](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        window.take(e);
    };
    for (const bool comforts : {true, false}) {
        SDL_SetWindowTitle(w, "Bytoman");
        window.steerWithKeys(comforts);
        window.titleWhenKeysNeedComforts("keys need the comforts");
        press(SDLK_RETURN);
        EXPECT_STREQ(SDL_GetWindowTitle(w), "Bytoman") << "Enter types a key in the game";
        press(SDLK_LEFT);
        EXPECT_STREQ(SDL_GetWindowTitle(w), comforts ? "Bytoman" : "keys need the comforts") << comforts;
    }
}

// F12's failure in the window's title, where a player started from a menu
// looks: the words at once, over the keys' title too, for some seconds.
TEST_F(SdlWindow, AFailureToldInTheTitleIsShownThereAtOnce) {
    SDL_Window* w = openWindow();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowTitle(w, "Bytoman");
    window.titleWhenKeysNeedComforts("keys need the comforts");
    window.tellInTitle("Bytoman: the screenshot was not written: No space left on device");
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Bytoman: the screenshot was not written: No space left on device");
    window.steerWithKeys(false);
    SDL_Event left{};
    left.type = SDL_KEYDOWN;
    left.key.keysym.sym = SDLK_LEFT;
    window.take(left);  // the first arrow without the comforts would set the keys' title
    EXPECT_STREQ(SDL_GetWindowTitle(w), "Bytoman: the screenshot was not written: No space left on device")
        << "the keys' title waits until the words go";
}

// The words' time: waits end when they are due to go, and the title comes
// back as it was, or as it was set meanwhile.
TEST(TitleNote, TheWordsGoAfterTheirTimeAndTheTitleComesBack) {
    TitleNote note;
    EXPECT_EQ(note.waitAtMost(-1, 0), -1) << "no words: a wait for input stays one";
    note.show("Bytoman", 1000, 6000);
    EXPECT_EQ(note.waitAtMost(-1, 2000), 5000);
    EXPECT_EQ(note.waitAtMost(100, 2000), 100);
    EXPECT_EQ(note.waitAtMost(0, 2000), 0);
    EXPECT_EQ(note.backIfDue(6999), std::nullopt);
    note.show("the words shown", 3000, 6000);  // more words: the title before them is still the one to come back
    EXPECT_EQ(note.backIfDue(8999), std::nullopt);
    EXPECT_EQ(note.backIfDue(9000), "Bytoman");
    EXPECT_EQ(note.backIfDue(9500), std::nullopt) << "once";
    note.show("Bytoman", 10000, 100);
    EXPECT_TRUE(note.keepForAfter("keys need the comforts"));
    EXPECT_EQ(note.backIfDue(10100), "keys need the comforts");
    EXPECT_FALSE(note.keepForAfter("Bytoman")) << "no words shown: the title is set at once";
}

// A connected pad is read at the game's own pace: idle, with a pad
// connected, a wait wakes no more often than a few dozen times a second
// (SDL, left to itself, polls a joystick every millisecond). The offscreen
// driver has no wait of its own, so its figure with none is SDL's polling.
TEST_F(SdlWindow, AnIdleWaitWithAPadConnectedSleeps) {
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);  // the offscreen window has no focus
    ASSERT_NE(openWindow(), nullptr);
    const auto wakeUps = [&] {
        rusage before{}, after{};
        getrusage(RUSAGE_THREAD, &before);
        window.waitMs(1000);
        getrusage(RUSAGE_THREAD, &after);
        return (after.ru_nvcsw - before.ru_nvcsw) + (after.ru_nivcsw - before.ru_nivcsw);
    };
    bar(0, 0, 10, 10);
    delay(50);  // the controllers are started once the first frame is up
    const long none = wakeUps();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    delay(50);  // the game opens it
    const long withPad = wakeUps();
    SDL_JoystickDetachVirtual(index);
    RecordProperty("wake-ups a second, none and a pad", std::to_string(none) + ", " + std::to_string(withPad));
    EXPECT_LE(withPad, 80) << "with none connected: " << none;
}

TEST_F(SdlWindow, ClicksMapToSurfacePixelsAtScale2AndLetterboxed) {
    SDL_Window* w = openWindow();
    ASSERT_NE(w, nullptr);
    struct Case {
        int winW, winH, px, py, x, y;
    };
    // clang-format off
    for (Case c : {Case{1280, 960, 639, 161, 319, 80}, Case{1600, 960, 800, 480, 320, 240},
                   Case{1600, 960, 100, 10, 0, 5}}) {
        // clang-format on
        SDL_SetWindowSize(w, c.winW, c.winH);
        delay(1);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        ASSERT_EQ(ww, c.winW);
        pressAt(w, c.px, c.py);
        delay(1);
        mousePoll();
        EXPECT_TRUE(mouseState().left);
        EXPECT_EQ(mouseState().x, c.x) << c.winW << "x" << c.winH;
        EXPECT_EQ(mouseState().y, c.y) << c.winW << "x" << c.winH;
    }
}
// A game controller, SDL's virtual one, through the window's own waits:
// connected while the game runs, its d-pad steering from button to button
// and A pressing, and then removed.
TEST_F(SdlWindow, AGameControllerConnectedWhileTheGameRunsSteersAndPresses) {
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);  // the offscreen window has no focus
    SDL_Window* w = openWindow();
    ASSERT_NE(w, nullptr);
    constexpr Button kTwo[] = {{{100, 100, 140, 110}}, {{200, 100, 240, 110}}};
    const ButtonsShown shown{kTwo};
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "virtual pad";
    SDL_Joystick* pad = nullptr;
    int index = -1;
    const auto connect = [&] {
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr);
        ASSERT_TRUE(SDL_IsGameController(index)) << "SDL made no controller of it";
        delay(20);  // the game is told of it in a wait
    };
    const auto set = [&](SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(pad, b, down);
        delay(20);
        return window.readPointer();
    };
    const auto reading = [](const PointerReading& r) { return std::tuple(r.x, r.y, r.buttons); };
    int wx = 0, wy = 0;
    SDL_GetWindowSize(w, &wx, &wy);
    const auto [x, y] = surfaceToWindow(120, 105, wx, wy);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x, motion.motion.y = y;
    window.take(motion);

    connect();
    set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(reading(set(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)), std::tuple(220, 105, 0u)) << "steered";
    EXPECT_EQ(reading(set(SDL_CONTROLLER_BUTTON_A, true)), std::tuple(220, 105, 1u)) << "A pressed";
    EXPECT_EQ(reading(set(SDL_CONTROLLER_BUTTON_A, false)), std::tuple(220, 105, 0u)) << "and let go";
    // Removed, and connected again: the new one plays.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    delay(20);
    connect();
    set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(reading(set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false)), std::tuple(120, 105, 0u)) << "steered back";
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

#endif
