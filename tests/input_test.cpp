// SPDX-License-Identifier: GPL-3.0-or-later
// Play with a mouse, the keyboard and a gamepad, through each window's
// translator: the same cases, given as SDL's events on Linux and as the
// Win32 messages and XInput states on Windows, end in the same readings
// and keys for the game. (The page's are in tests/web.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless.h"
#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/reader.h"

#ifdef _WIN32
#include <xinput.h>

#include "backends/win32/win32_backend.h"
#else
#include <SDL.h>

#include "backends/sdl/sdl_backend.h"
#endif

using namespace bytoman;

namespace {

// The keys the cases use, named apart from any system (pad buttons go by
// the bindings' own names).
enum class Key { Enter, Escape, Space, Backspace, Left, Right, Up, Down, Tab, ShiftTab, F2, F3 };

#ifdef _WIN32
using SystemWindow = Win32Backend;
#else
using SystemWindow = SdlBackend;
#endif
// The system's window, with each key of play its keys and buttons made.
class HeardWindow : public SystemWindow {
public:
    std::vector<std::pair<PlayKey, bool>> came;

protected:
    void playKeyCame(PlayKey key, bool down) override { came.emplace_back(key, down); }
};

#ifdef _WIN32
class Device {
public:
    Device() = default;
    WindowInput& input() { return window_; }
    std::vector<std::pair<PlayKey, bool>>& came() { return window_.came; }
    // A key, or a pad's button, by the bindings' name for it.
    void keyNamed(KeyName k, bool down, bool shift) {
        static constexpr WPARAM kVk[] = {VK_LEFT,   VK_RIGHT, VK_UP, VK_DOWN, VK_TAB,   VK_SPACE, VK_RETURN,
                                         VK_ESCAPE, VK_F2,    VK_F3, VK_F4,   VK_PRIOR, VK_NEXT};
        static_assert(std::size(kVk) == std::size_t(KeyName::PageDown) + 1, "a key for every name");
        BYTE state[256] = {};
        if (shift) state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
        window_.take(down ? WM_KEYDOWN : WM_KEYUP, kVk[int(k)], down ? 1 : LPARAM(0xC0000001));
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }
    void pad(PadButton b, bool down) {
        static constexpr WORD kBits[] = {XINPUT_GAMEPAD_A,
                                         XINPUT_GAMEPAD_B,
                                         XINPUT_GAMEPAD_X,
                                         XINPUT_GAMEPAD_Y,
                                         XINPUT_GAMEPAD_LEFT_SHOULDER,
                                         XINPUT_GAMEPAD_RIGHT_SHOULDER,
                                         XINPUT_GAMEPAD_BACK,
                                         XINPUT_GAMEPAD_START,
                                         XINPUT_GAMEPAD_DPAD_UP,
                                         XINPUT_GAMEPAD_DPAD_DOWN,
                                         XINPUT_GAMEPAD_DPAD_LEFT,
                                         XINPUT_GAMEPAD_DPAD_RIGHT};
        static_assert(std::size(kBits) == std::size_t(PadButton::Right) + 1, "a button for every name");
        Win32Backend::PadState now = pad_;
        now.buttons = down ? now.buttons | kBits[int(b)] : now.buttons & ~kBits[int(b)];
        window_.takePad(pad_, now);
        pad_ = now;
    }
    void move(int x, int y) { window_.take(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    void left(bool down, int x, int y) {
        window_.take(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }
    void key(Key k, bool down, bool repeat = false) {
        static constexpr WPARAM kVk[] = {VK_RETURN, VK_ESCAPE, VK_SPACE, VK_BACK, VK_LEFT, VK_RIGHT,
                                         VK_UP,     VK_DOWN,   VK_TAB,   VK_TAB,  VK_F2,   VK_F3};
        BYTE state[256] = {};
        if (k == Key::ShiftTab) state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
        window_.take(down ? WM_KEYDOWN : WM_KEYUP, kVk[int(k)], down ? (repeat ? 0x40000001 : 1) : LPARAM(0xC0000001));
        // The characters Windows makes of them come too, as TranslateMessage sends them.
        if (down && k == Key::Space) window_.take(WM_CHAR, ' ', 1);
        if (down && k == Key::Enter) window_.take(WM_CHAR, '\r', 1);
        if (down && k == Key::Escape) window_.take(WM_CHAR, 27, 1);
        if (down && k == Key::Backspace) window_.take(WM_CHAR, 8, 1);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }
    void text(char32_t c) { window_.take(WM_CHAR, WPARAM(c), 1); }
    // Another window is activated: this one loses the keyboard's focus.
    void focusLeaves() {
        window_.take(WM_ACTIVATEAPP, FALSE, 0);
        window_.take(WM_KILLFOCUS, 0, 0);
    }
    // Pushed from -1 to 1 each way, y down; XInput's y is up.
    void stick(double x, double y) {
        Win32Backend::PadState now = pad_;
        now.stickX = SHORT(x * 32767);
        now.stickY = SHORT(-y * 32767);
        window_.takePad(pad_, now);
        pad_ = now;
    }

private:
    HeardWindow window_;
    Win32Backend::PadState pad_;
};
#else
class Device {
public:
    WindowInput& input() { return window_; }
    std::vector<std::pair<PlayKey, bool>>& came() { return window_.came; }
    // A key, or a pad's button, by the bindings' name for it.
    void keyNamed(KeyName k, bool down, bool shift) {
        static constexpr SDL_Keycode kSym[] = {SDLK_LEFT,  SDLK_RIGHT,  SDLK_UP,      SDLK_DOWN, SDLK_TAB,
                                               SDLK_SPACE, SDLK_RETURN, SDLK_ESCAPE,  SDLK_F2,   SDLK_F3,
                                               SDLK_F4,    SDLK_PAGEUP, SDLK_PAGEDOWN};
        static_assert(std::size(kSym) == std::size_t(KeyName::PageDown) + 1, "a key for every name");
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = kSym[int(k)];
        e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
        window_.take(e);
    }
    void pad(PadButton b, bool down) {
        static constexpr Uint8 kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                             SDL_CONTROLLER_BUTTON_B,
                                             SDL_CONTROLLER_BUTTON_X,
                                             SDL_CONTROLLER_BUTTON_Y,
                                             SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                             SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                             SDL_CONTROLLER_BUTTON_BACK,
                                             SDL_CONTROLLER_BUTTON_START,
                                             SDL_CONTROLLER_BUTTON_DPAD_UP,
                                             SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                             SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                             SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
        static_assert(std::size(kButtons) == std::size_t(PadButton::Right) + 1, "a button for every name");
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = kButtons[int(b)];
        window_.take(e);
    }
    void move(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x, e.motion.y = y;
        window_.take(e);
    }
    void left(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        window_.take(e);
    }
    void key(Key k, bool down, bool repeat = false) {
        static constexpr SDL_Keycode kSym[] = {SDLK_RETURN, SDLK_ESCAPE, SDLK_SPACE, SDLK_BACKSPACE,
                                               SDLK_LEFT,   SDLK_RIGHT,  SDLK_UP,    SDLK_DOWN,
                                               SDLK_TAB,    SDLK_TAB,    SDLK_F2,    SDLK_F3};
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = kSym[int(k)];
        e.key.keysym.mod = k == Key::ShiftTab ? KMOD_LSHIFT : KMOD_NONE;
        e.key.repeat = repeat;
        window_.take(e);
        if (down && k == Key::Space) text(' ');  // SDL's text input follows the key
    }
    void text(char32_t c) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::string utf8;
        if (c < 0x80) {
            utf8 = char(c);
        } else {
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8.c_str());
        window_.take(e);
    }
    void focusLeaves() {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        window_.take(e);
    }
    void stick(double x, double y) {
        for (auto [axis, v] : {std::pair{SDL_CONTROLLER_AXIS_LEFTX, x}, std::pair{SDL_CONTROLLER_AXIS_LEFTY, y}}) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = Uint8(axis);
            e.caxis.value = Sint16(v * 32767);
            window_.take(e);
        }
    }

private:
    HeardWindow window_;
};
#endif

// Three buttons of a screen: two side by side, the one that leaves below.
constexpr Box kFirst{100, 100, 140, 110}, kSecond{200, 100, 240, 110}, kLeave{100, 150, 140, 160};
constexpr Button kButtons[] = {{kFirst}, {kSecond}, {kLeave, true}};
constexpr Point kAtFirst{120, 105}, kAtSecond{220, 105}, kAtLeave{120, 155};

class Input : public ::testing::Test {
protected:
    // A reading after the game waited, as a screen's loop reads.
    PointerReading read() {
        const PointerReading r = device.input().readPointer();
        device.input().waitMs(0);
        return r;
    }
    std::vector<int> keys() {
        std::vector<int> all;
        while (const auto k = device.input().takeTypedKey()) all.push_back(*k);
        return all;
    }
    void pointerOnFirst() {
        device.move(kAtFirst.x, kAtFirst.y);
        read();
    }

    Device device;
    ButtonsShown shown{kButtons};
};

TEST_F(Input, TheMouseAndTheKeysAsTheGameAlwaysReadThem) {
    device.move(300, 200);
    EXPECT_EQ(read().x, 300);
    device.left(true, 310, 210);
    const PointerReading down = read();
    EXPECT_EQ(std::tuple(down.x, down.y, down.buttons), std::tuple(310, 210, 1u));
    device.left(false, 310, 210);
    EXPECT_EQ(read().buttons, 0u);

    device.text('a');
    device.text(U'д');  // CP866 0xA4
    device.key(Key::Enter, true);
    device.key(Key::Enter, false);
    device.key(Key::Backspace, true);
    device.key(Key::Escape, true);  // no key unless the comforts ask for it
    device.key(Key::Space, true);
    device.key(Key::Right, true);  // the keyboard steers nothing by default
    device.key(Key::Tab, true);
    EXPECT_EQ(keys(), (std::vector<int>{'a', 0xA4, 13, 8, ' '}));
    const PointerReading r = read();
    EXPECT_EQ(std::tuple(r.x, r.y, r.buttons), std::tuple(310, 210, 0u)) << "a key moved or pressed";
}

// With the comforts: the arrows to the nearest button that way, Tab in
// reading order and round, Enter and Space press where the pointer is, Esc
// presses the button that leaves.
TEST_F(Input, TheKeyboardSteersThePointerFromButtonToButtonAndPresses) {
    device.input().steerByKeys(true);
    device.input().takeEscape(true);
    struct Case {
        const char* what;
        Key key;
        Point to;
        unsigned buttons;
    } const cases[] = {
        {"Right", Key::Right, kAtSecond, 0},    {"Down", Key::Down, kAtLeave, 0},
        {"Tab", Key::Tab, kAtSecond, 0},        {"Shift+Tab round", Key::ShiftTab, kAtLeave, 0},
        {"Left: none", Key::Left, kAtFirst, 0}, {"Enter", Key::Enter, kAtFirst, 1},
        {"Space", Key::Space, kAtFirst, 1},     {"Esc", Key::Escape, kAtLeave, 1},
    };
    for (const Case& c : cases) {
        pointerOnFirst();
        device.key(c.key, true);
        device.key(c.key, false);
        const PointerReading r = read();
        EXPECT_EQ(std::tuple(r.x, r.y, r.buttons), std::tuple(c.to.x, c.to.y, c.buttons)) << c.what;
        EXPECT_EQ(read().buttons, 0u) << c.what << ": a press is read once";
    }
    EXPECT_EQ(keys(), std::vector<int>{}) << "a key that steered or pressed was typed as well";
}

// A key's press is read once: whatever reads next, a box's caller or the
// screen under it, reads it up, until the game has waited a second with
// it held; then it is a held button, as a mouse's held once a second.
TEST_F(Input, AHeldEnterIsReadOnceThenAsAHeldButtonAndAQuickOneIsNotLost) {
    device.input().steerByKeys(true);
    pointerOnFirst();
    device.key(Key::Enter, true);
    EXPECT_EQ(device.input().readPointer().buttons, 1u);
    device.key(Key::Enter, true, true);  // the system's repeat
    EXPECT_EQ(device.input().readPointer().buttons, 0u) << "read again at once";
    device.input().waitMs(600);
    EXPECT_EQ(read().buttons, 0u) << "after 600 ms of waits";
    device.input().waitMs(400);
    EXPECT_EQ(read().buttons, 1u) << "held a second";
    device.key(Key::Enter, false);
    EXPECT_EQ(read().buttons, 0u);
    // Down and up between two readings.
    device.key(Key::Enter, true);
    device.key(Key::Enter, false);
    EXPECT_EQ(read().buttons, 1u);
    EXPECT_EQ(read().buttons, 0u);
}

// Where a box reads keys (the path box), Enter and Esc are keys again and
// Space a character; the arrows still steer.
TEST_F(Input, WhereABoxReadsKeysTheyAreTypedNotPressed) {
    device.input().steerByKeys(true);
    device.input().takeEscape(true);
    pointerOnFirst();
    device.input().wantKeys(true);
    read();
    for (Key k : {Key::Space, Key::Enter, Key::Escape}) device.key(k, true), device.key(k, false);
    device.key(Key::Right, true);
    const PointerReading r = read();
    EXPECT_EQ(std::tuple(r.x, r.y, r.buttons), std::tuple(kAtSecond.x, kAtSecond.y, 0u));
    EXPECT_EQ(keys(), (std::vector<int>{' ', 13, 27}));
}

// A screen with no button that leaves (the main screen): Esc does nothing,
// neither a press nor a key left for a box to find later.
TEST_F(Input, EscWhereNothingLeavesDoesNothing) {
    device.input().steerByKeys(true);
    device.input().takeEscape(true);
    constexpr Button kStaying[] = {{kFirst}, {kSecond}};
    const ButtonsShown main{kStaying};
    pointerOnFirst();
    device.key(Key::Escape, true);
    const PointerReading r = read();
    EXPECT_EQ(std::tuple(r.x, r.y, r.buttons), std::tuple(kAtFirst.x, kAtFirst.y, 0u));
    EXPECT_EQ(keys(), std::vector<int>{});
}

#ifndef _WIN32
// The window starts SDL, and so X's input method, with no Compose table
// where the player has none of their own (the locale's costs the start
// milliseconds and gives the path box almost nothing); a player's own,
// named or in the home folder, is kept.
TEST(SdlWindowStart, TheLocalesComposeTableIsReadOnlyForAPlayerWhoHasOne) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("bytoman_compose_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    struct Case {
        const char* what;
        const char* named;  // XCOMPOSEFILE, or none
        bool inHome;  // ~/.XCompose
        const char* given;  // what SDL is started with
    } const cases[] = {
        {"none of the player's", nullptr, false, "/dev/null"},
        {"the player's named", "/home/ivan/compose", false, "/home/ivan/compose"},
        {"the player's in the home folder", nullptr, true, nullptr},
    };
    const char* homeBefore = std::getenv("HOME");
    const std::string keptHome = homeBefore ? homeBefore : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(home / ".XCompose");
        if (c.inHome) std::ofstream(home / ".XCompose") << "include \"%L\"\n";
        c.named ? ::setenv("XCOMPOSEFILE", c.named, 1) : ::unsetenv("XCOMPOSEFILE");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);  // no window is shown: SDL starts all the same
        {
            SdlBackend window;
            std::string error;
            window.openSurface(error);
            window.closeSurface();
        }
        const char* given = std::getenv("XCOMPOSEFILE");
        EXPECT_EQ(given ? std::string(given) : "(none)", c.given ? std::string(c.given) : "(none)");
    }
    ::unsetenv("XCOMPOSEFILE");
    ::unsetenv("SDL_VIDEODRIVER");
    homeBefore ? ::setenv("HOME", keptHome.c_str(), 1) : ::unsetenv("HOME");
    std::filesystem::remove_all(home);
}
#endif

// Every key and pad button of the bindings reaches the game through the
// system's window as the key of play the bindings make it, down and up.
TEST_F(Input, EveryBindingReachesTheGameThroughTheSystemsWindow) {
    for (const KeyBinding& b : keyBindings())
        for (const bool shift : {false, true}) {
            SCOPED_TRACE(testing::Message() << "key " << int(b.key) << (shift ? " with Shift" : ""));
            device.came().clear();
            device.keyNamed(b.key, true, shift);
            device.keyNamed(b.key, false, shift);
            const PlayKey play = shift && b.withShift ? *b.withShift : b.play;
            EXPECT_EQ(device.came(), (std::vector<std::pair<PlayKey, bool>>{{play, true}, {play, false}}));
        }
    for (const PadBinding& b : padBindings()) {
        SCOPED_TRACE(testing::Message() << "pad button " << int(b.button));
        device.came().clear();
        device.pad(b.button, true);
        device.pad(b.button, false);
        EXPECT_EQ(device.came(), (std::vector<std::pair<PlayKey, bool>>{{b.play, true}, {b.play, false}}));
    }
}

// The bindings as the players know them: the arrows and the d-pad steer,
// Tab goes on (with Shift back), Space, Enter and A press, Esc and B
// leave, Start is Enter, F2 to F4 and Back, Y and X read aloud, Page Up
// and Down and the shoulders page.
TEST(Bindings, EachKeyAndButtonDoesWhatThePlayersKnow) {
    using K = KeyName;
    using P = PlayKey;
    const std::pair<std::pair<K, bool>, P> keys[] = {
        {{K::Left, false}, P::Left},     {{K::Right, false}, P::Right},      {{K::Up, false}, P::Up},
        {{K::Down, false}, P::Down},     {{K::Tab, false}, P::Next},         {{K::Tab, true}, P::Previous},
        {{K::Space, false}, P::Press},   {{K::Enter, false}, P::Enter},      {{K::Escape, false}, P::Leave},
        {{K::F2, false}, P::SayScreen},  {{K::F3, false}, P::SayPanel},      {{K::F4, false}, P::SayAgain},
        {{K::PageUp, false}, P::PageUp}, {{K::PageDown, false}, P::PageDown}};
    for (const auto& [key, play] : keys) EXPECT_EQ(playKeyOf(key.first, key.second), play) << int(key.first);
    using B = PadButton;
    const std::pair<B, P> pad[] = {{B::Left, P::Left},
                                   {B::Right, P::Right},
                                   {B::Up, P::Up},
                                   {B::Down, P::Down},
                                   {B::A, P::Press},
                                   {B::B, P::Leave},
                                   {B::Start, P::Enter},
                                   {B::Back, P::SayScreen},
                                   {B::Y, P::SayPanel},
                                   {B::X, P::SayAgain},
                                   {B::LeftShoulder, P::PageUp},
                                   {B::RightShoulder, P::PageDown}};
    for (const auto& [button, play] : pad) EXPECT_EQ(playKeyOf(button), play) << int(button);
    // The page: the browser's names of the keys, and a standard gamepad's places.
    const std::pair<K, std::string_view> names[] = {
        {K::Left, "ArrowLeft"}, {K::Space, " "}, {K::Escape, "Escape"}, {K::Tab, ""}, {K::PageDown, "PageDown"}};
    for (const auto& [key, name] : names)
        for (const KeyBinding& b : keyBindings())
            if (b.key == key) {
                EXPECT_EQ(b.pageName, name) << int(key);
            }
    const std::pair<B, int> places[] = {{B::A, 0},   {B::B, 1},     {B::X, 2},
                                        {B::Y, 3},   {B::Back, 8},  {B::Start, 9},
                                        {B::Up, 12}, {B::Left, 14}, {B::RightShoulder, 5}};
    for (const auto& [button, place] : places)
        for (const PadBinding& b : padBindings())
            if (b.button == button) {
                EXPECT_EQ(b.pageIndex, place) << int(button);
            }
}

// A gamepad steers without the comforts: the d-pad as the arrows, A
// presses, B leaves, Start is Enter.
TEST_F(Input, AGamepadSteersAndPressesWithoutAnyOption) {
    struct Case {
        const char* what;
        PadButton pad;
        Point to;
        unsigned buttons;
    } const cases[] = {
        {"right", PadButton::Right, kAtSecond, 0}, {"down", PadButton::Down, kAtLeave, 0},
        {"A", PadButton::A, kAtFirst, 1},          {"Start", PadButton::Start, kAtFirst, 1},
        {"B", PadButton::B, kAtLeave, 1},
    };
    for (const Case& c : cases) {
        pointerOnFirst();
        device.pad(c.pad, true);
        device.pad(c.pad, false);
        const PointerReading r = read();
        EXPECT_EQ(std::tuple(r.x, r.y, r.buttons), std::tuple(c.to.x, c.to.y, c.buttons)) << c.what;
    }
    EXPECT_EQ(keys(), std::vector<int>{});
}

// In the path box a name is typed with the pad alone: A adds a letter, up
// and down change it, left takes it back, Start ends the name.
TEST_F(Input, APadTypesANameInTheBoxThatReadsKeys) {
    device.input().wantKeys(true);
    read();
    for (PadButton p :
         {PadButton::A, PadButton::Up, PadButton::Up, PadButton::A, PadButton::Down, PadButton::Left, PadButton::Start})
        device.pad(p, true), device.pad(p, false);
    // a; then b, c in its place; a second c, then b in its place; taken back; Enter.
    EXPECT_EQ(keys(), (std::vector<int>{'a', 8, 'b', 8, 'c', 'c', 8, 'b', 8, 13}));
}

// Held keys and buttons are let go when the window loses the focus: a key
// held as the player turns to another window presses nothing more, a
// mouse button held reads up, a pad's held d-pad steps no more.
TEST_F(Input, WhatIsHeldIsLetGoWhenTheFocusLeaves) {
    device.input().steerByKeys(true);
    pointerOnFirst();
    device.key(Key::Enter, true);
    EXPECT_EQ(read().buttons, 1u);
    device.focusLeaves();
    device.input().waitMs(1100);
    EXPECT_EQ(read().buttons, 0u) << "Enter held as the focus left";
    device.left(true, kAtSecond.x, kAtSecond.y);
    EXPECT_EQ(read().buttons, 1u);
    device.focusLeaves();
    EXPECT_EQ(read().buttons, 0u) << "the mouse's button held as the focus left";
    device.left(false, kAtSecond.x, kAtSecond.y);
    // The pad's up held in a name: a letter, changed once, and no more.
    device.input().wantKeys(true);
    read();
    device.pad(PadButton::A, true), device.pad(PadButton::A, false);
    device.pad(PadButton::Up, true);
    device.focusLeaves();
    device.input().waitMs(700);
    device.pad(PadButton::Up, false);
    EXPECT_EQ(keys(), (std::vector<int>{'a', 8, 'b'}));
}

// Held in a name, the pad's up goes on changing the letter: after 400 ms,
// then every 100 ms.
TEST_F(Input, APadsHeldUpRepeats) {
    device.input().wantKeys(true);
    read();
    device.pad(PadButton::A, true), device.pad(PadButton::A, false);
    device.pad(PadButton::Up, true);
    device.input().waitMs(650);
    device.pad(PadButton::Up, false);
    const std::vector<int> held = keys();
    ASSERT_GE(held.size(), 5u) << "no repeat";
    EXPECT_EQ(std::vector<int>(held.begin(), held.begin() + 5), (std::vector<int>{'a', 8, 'b', 8, 'c'}));
    EXPECT_LE(held.size(), 9u) << "repeats before 400 ms, or faster than every 100 ms";
    device.input().waitMs(300);
    EXPECT_EQ(keys(), std::vector<int>{}) << "let go, it repeats no more";
}

TEST_F(Input, TheStickMovesThePointerTheWayItIsPushed) {
    pointerOnFirst();
    device.stick(1.0, 0.0);
    device.input().waitMs(200);
    device.stick(0.0, 0.0);  // let go
    const PointerReading pushed = read();
    // Pushed all the way, the pointer crosses the screen's 640 px in a
    // second: 128 px in 200 ms, more only as far as a busy machine wakes
    // the wait late.
    EXPECT_GE(pushed.x - kAtFirst.x, 122) << "all the way right for 200 ms";
    EXPECT_LE(pushed.x - kAtFirst.x, 180) << "all the way right for 200 ms";
    EXPECT_EQ(pushed.y, kAtFirst.y);
    device.stick(0.1, 0.1);  // inside the dead zone
    device.input().waitMs(100);
    EXPECT_EQ(read().x, pushed.x) << "a stick at rest moved the pointer";
    device.stick(0.21, 0.1);  // a worn stick at rest: past a square zone of 0.2, inside the round one
    device.input().waitMs(500);
    device.stick(0.0, 0.0);
    EXPECT_EQ(read().x, pushed.x) << "a worn stick drifted";
}

}  // namespace

// With the reader on, F2 (a pad's Back) says the whole screen and F3 (its
// Y) the panel alone, whether or not the keyboard steers; off, they do
// nothing and type nothing.
TEST_F(Input, TheReadersKeysSayTheScreenAndThePanel) {
    HeadlessBackend surface;  // the texts are drawn there; the keys come through the window
    attachBackend(&surface);
    initGraph();
    std::vector<std::string> said;
    const auto press = [&](auto what) {
        device.key(what, true);
        device.key(what, false);
    };
    press(Key::F2);
    EXPECT_TRUE(keys().empty());
    startReader([&](const std::string& words, Urgency) { said.push_back(words); });
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    nextTextIs({TextRole::Label, 10});
    outTextXY(2, 20, "Money:");
    nextTextIs({TextRole::Value, 10});
    outTextXY(2, 30, "8000$");
    outTextXY(120, 20, "Title");
    press(Key::F2);
    press(Key::F3);
    device.pad(PadButton::Back, true);
    device.pad(PadButton::Back, false);
    device.pad(PadButton::Y, true);
    device.pad(PadButton::Y, false);
    startReader({});
    closeGraph();
    attachBackend(nullptr);
    EXPECT_EQ(said,
              (std::vector<std::string>{"Title. Money: 8000$", "Money: 8000$", "Title. Money: 8000$", "Money: 8000$"}));
    EXPECT_TRUE(keys().empty());
}
