// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scenes.h"

#include <iostream>

#include "backends/png/png_image.h"
#include "game/program.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"

namespace bytoman {

namespace {

// A click held long enough for one reading of a screen loop (~1 s apart).
void click(HeadlessBackend& s, std::int64_t t, int x, int y) { s.clickAt(t, x, y, 500); }

// Main-menu points.
constexpr int kMenuX = 560;
constexpr int kPC = 270, kSoft = 310, kStudy = 350, kInternet = 390, kGameClub = 230, kDance = 430, kAbout = 465,
              kSave = 110;

// Buys a modem (the shop's modem button, then "Назад") and goes online at 4 s.
void goOnline(HeadlessBackend& s) {
    click(s, 0, kMenuX, kPC);
    click(s, 1000, 319, 160);
    click(s, 2000, 319, 200);
    click(s, 4000, kMenuX, kInternet);
}

}  // namespace

const std::vector<Scene>& screenScenes() {
    // clang-format off
    static const std::vector<Scene> scenes = {
        {"main-screen", [](HeadlessBackend& s) { s.pointerFrom(0, 320, 300).endAt(500); }},
        {"no-modem", [](HeadlessBackend& s) { click(s, 0, kMenuX, kInternet); s.pointerFrom(600, 320, 200).endAt(2000); }},
        {"hardware-shop", [](HeadlessBackend& s) { click(s, 0, kMenuX, kPC); s.pointerFrom(600, 330, 60).endAt(1500); }},
        {"software-shop",
         [](HeadlessBackend& s) { click(s, 0, kMenuX, kSoft); s.pointerFrom(600, 330, 50).endAt(1500); }},
        {"study", [](HeadlessBackend& s) {
             click(s, 0, kMenuX, kSoft);       // QBasic
             click(s, 1000, 319, 80);
             click(s, 2000, 319, 110);
             click(s, 4000, kMenuX, kStudy);
             s.pointerFrom(4600, 330, 80).endAt(5500);
         }},
        {"game-club", [](HeadlessBackend& s) {
             click(s, 0, kMenuX, kGameClub);
             click(s, 1000, 337, 91);
             click(s, 2000, 337, 91);
             click(s, 3000, 319, 125);
             s.pointerFrom(3600, 300, 175).endAt(4500);
         }},
        {"dance-club", [](HeadlessBackend& s) { click(s, 0, kMenuX, kDance); s.pointerFrom(600, 330, 105).endAt(1500); }},
        {"about", [](HeadlessBackend& s) { click(s, 0, kMenuX, kAbout); s.pointerFrom(600, 330, 80).endAt(1500); }},
        {"internet-menu", [](HeadlessBackend& s) {
             goOnline(s);
             s.pointerFrom(4600, 330, 86).endAt(5500);
         }},
        {"mail-site", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, 319, 105);
             s.pointerFrom(5600, 330, 66).endAt(6500);
         }},
        {"dating-site", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, 319, 105);
             click(s, 6000, 319, 65);
             click(s, 8000, 319, 65);
             s.pointerFrom(8600, 330, 140).endAt(9500);
         }},
        {"job-site", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, 319, 85);
             s.pointerFrom(5600, 250, 105).endAt(6500);
         }},
        {"job-refused", [](HeadlessBackend& s) {
             goOnline(s);
             click(s, 5000, 319, 85);
             click(s, 6000, 200, 47);
             s.pointerFrom(6600, 330, 80).endAt(7500);
         }},
        {"path-box", [](HeadlessBackend& s) {
             click(s, 0, kMenuX, kSave);
             click(s, 1000, 319, 65);
             s.typeAt(1600, "C:\\GAMES\\BYTOMAN.SAV").endAt(2000);
         }},
    };
    // clang-format on
    return scenes;
}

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
    const bool ok = writePng(framebuffer(), path.string(), pointer);
    closeGraph();
    attachBackend(nullptr);
    if (!ok) std::cerr << scene.name << ": cannot write " << path << "\n";
    return ok;
}

}  // namespace bytoman
