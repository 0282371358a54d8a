// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scenes.h"

#include <algorithm>
#include <iostream>

#include "backends/png/png_image.h"
#include "game/main_screen.h"
#include "game/program.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "save/path_box.h"
#include "screens/internet/internet_menu.h"
#include "screens/internet/job_site.h"
#include "screens/internet/mail_site.h"
#include "screens/leisure/game_club.h"
#include "screens/shops/hardware_shop.h"
#include "screens/shops/software_counter.h"

namespace bytoman {

namespace {

// A click in the middle of a button, held long enough for one reading of
// a screen loop (~1 s apart).
void click(HeadlessBackend& s, std::int64_t t, const Box& button) {
    const Point p = middleOf(button);
    s.clickAt(t, p.x, p.y, 500);
}
// Takes the hit box from the menu's own entry, so the scripts name a main-screen button and need
// no change when the menu is laid out anew.
void click(HeadlessBackend& s, std::int64_t t, MainScreenButton entry) { click(s, t, menuEntry(entry).hitBox); }
using enum MainScreenButton;

// The shops' and the Internet's buttons the scenes press, by their places.
constexpr Box kModem = kHardwareShopButtons[5].box, kShopBack = kHardwareShopButtons[kHardwareBackButton].box,
              kLanguage = kSoftwareCounterButtons[1].box, kSoftBack = kSoftwareCounterButtons[2].box,
              kDating = kInternetMenuButtons[0].box, kJobs = kInternetMenuButtons[1].box,
              kMail = kInternetMenuButtons[2].box, kRegister = kMailSiteButtons[0].box;

// Buys a modem (the shop's modem button, then "Назад") and goes online at 4 s.
void goOnline(HeadlessBackend& s) {
    // The steps run on a fixed clock, in milliseconds from the scene's start: the shop is left at
    // 2000 and Internet is clicked at 4000. Whatever a caller adds has to come later; the scenes
    // below put their next click at 5000.
    click(s, 0, PC);
    click(s, 1000, kModem);
    click(s, 2000, kShopBack);
    click(s, 4000, Internet);
}

}  // namespace

namespace {

// A screen of the menu's with no journey of its own: its entry clicked
// from a new game, the pointer then left inside it.
Scene sceneOf(const MenuEntry& entry) {
    return {entry.screen, [box = entry.hitBox](HeadlessBackend& s) {
                click(s, 0, box);
                s.pointerFrom(600, 330, 80).endAt(1500);
            }};
}

// The journeys written out, and then a scene for each screen of the menu
// that has none.
std::vector<Scene> everyScene() {
    // clang-format off
    std::vector<Scene> scenes = {
        {"main-screen", [](HeadlessBackend& s) { s.pointerFrom(0, 320, 300).endAt(500); }},
        {"no-modem", [](HeadlessBackend& s) { click(s, 0, Internet); s.pointerFrom(600, 320, 200).endAt(2000); }},
        {"hardware-shop", [](HeadlessBackend& s) { click(s, 0, PC); s.pointerFrom(600, 330, 60).endAt(1500); }},
        {"software-shop",
         [](HeadlessBackend& s) { click(s, 0, Soft); s.pointerFrom(600, 330, 50).endAt(1500); }},
        {"study", [](HeadlessBackend& s) {
             click(s, 0, Soft);  // QBasic
             click(s, 1000, kLanguage);
             click(s, 2000, kSoftBack);
             click(s, 4000, Study);
             s.pointerFrom(4600, 330, 80).endAt(5500);
         }},
        {"game-club", [](HeadlessBackend& s) {
             click(s, 0, GameClub);
             click(s, 1000, kGameClubHoursButtons[1].box);  // two hours more: three
             click(s, 2000, kGameClubHoursButtons[1].box);
             click(s, 3000, kGameClubHoursButtons[3].box);  // "Готово"
             s.pointerFrom(3600, 300, 175).endAt(4500);
         }},
        {"dance-club", [](HeadlessBackend& s) { click(s, 0, DanceClub); s.pointerFrom(600, 330, 105).endAt(1500); }},
        {"internet-menu", [](HeadlessBackend& s) {
             goOnline(s);
             s.pointerFrom(4600, 330, 86).endAt(5500);
         }},
        {"mail-site", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, kMail);
             s.pointerFrom(5600, 330, 66).endAt(6500);
         }},
        {"dating-site", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, kMail);
             click(s, 6000, kRegister);
             click(s, 8000, kDating);
             s.pointerFrom(8600, 330, 140).endAt(9500);
         }},
        {"job-site", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, kJobs);
             s.pointerFrom(5600, 250, 105).endAt(6500);
         }},
        {"job-refused", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, kJobs);
             click(s, 6000, kJobSiteButtons[0].box);  // the first employer, who wants more
             s.pointerFrom(6600, 330, 80).endAt(7500);
         }},
        {"path-box", [](HeadlessBackend& s) {
             click(s, 0, SaveGame);
             click(s, 1000, kPathBoxField);
             s.typeAt(1600, "C:\\GAMES\\BYTOMAN.SAV").endAt(2000);
         }},
    };
    // clang-format on
    for (const MenuEntry& entry : mainMenu()) {
        const bool written = std::any_of(scenes.begin(), scenes.end(), [&](const Scene& scene) {
            return entry.screen && scene.name == entry.screen;
        });
        if (entry.screen && !written) scenes.push_back(sceneOf(entry));
    }
    return scenes;
}

}  // namespace

const std::vector<Scene>& screenScenes() {
    static const std::vector<Scene> scenes = everyScene();
    return scenes;
}

// The script is queued in full before the program starts. The exception is the expected way out:
// it unwinds the game when the input runs out and leaves the surface open for the caller to read.
// A normal return from runProgram therefore counts as the failure.
bool playScene(const Scene& scene, HeadlessBackend& backend) {
    scene.script(backend);
    mouseForget();
    try {
        runProgram(backend);
        std::cerr << scene.name << ": the game ended before its script did\n";
        return false;
    } catch (const ScriptExhausted&) {
        return true;  // the scene is on screen now
    }
}

bool shootScene(const Scene& scene, const std::filesystem::path& dir) {
    HeadlessBackend backend;
    if (!playScene(scene, backend)) return false;
    std::optional<std::pair<int, int>> pointer;
    if (mousePointerShown()) pointer = std::pair{int(mouseState().x), int(mouseState().y)};
    const auto path = dir / (scene.name + ".png");
    // The file service's paths are UTF-8 (a narrow path on Windows is the ANSI code page's).
    const std::u8string utf8 = path.u8string();
    const bool ok = writePng(framebuffer(), std::string(utf8.begin(), utf8.end()), pointer).kept();
    closeGraph();
    attachBackend(nullptr);
    if (!ok) std::cerr << scene.name << ": cannot write " << path << "\n";
    return ok;
}

}  // namespace bytoman
