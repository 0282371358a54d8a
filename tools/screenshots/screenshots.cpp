// Writes a PNG of each of the game's screens into a folder (docs/screens by
// default), by playing a short script per scene in the headless backend and
// taking the picture where the script ends.
//
//   screenshots [OUTPUT_DIR]
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "game/program.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/png_image.h"

using namespace bytoman;

namespace {

struct Scene {
    std::string name;
    std::function<void(HeadlessBackend&)> script;  // must end while the scene is on screen
};

// A click held long enough for one reading of a screen loop (~1 s apart).
void click(HeadlessBackend& s, std::int64_t t, int x, int y) { s.clickAt(t, x, y, 500); }

const std::vector<Scene> kScenes = {
    {"main-screen", [](HeadlessBackend& s) { s.pointerFrom(0, 320, 300).endAt(500); }},
    {"no-modem", [](HeadlessBackend& s) { click(s, 0, 560, 390); s.pointerFrom(600, 320, 200).endAt(2000); }},
};

bool shoot(const Scene& scene, const std::filesystem::path& dir) {
    HeadlessBackend backend;
    scene.script(backend);
    mouseForget();
    try {
        runProgram(backend);
        std::cerr << scene.name << ": the game ended before its script did\n";
        return false;
    } catch (const ScriptExhausted&) {
        // The scene is on screen now.
    }
    std::optional<std::pair<int, int>> pointer;
    if (mousePointerShown()) pointer = std::pair{int(mouseState().x), int(mouseState().y)};
    const auto path = dir / (scene.name + ".png");
    const bool ok = writePng(framebuffer(), path.string(), pointer);
    closeGraph();
    attachBackend(nullptr);
    if (!ok) std::cerr << scene.name << ": cannot write " << path << "\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "docs/screens";
    std::filesystem::create_directories(dir);
    int failures = 0;
    for (const Scene& scene : kScenes) failures += shoot(scene, dir) ? 0 : 1;
    std::cout << kScenes.size() - failures << " of " << kScenes.size() << " screens written to " << dir.string() << "\n";
    return failures == 0 ? 0 : 1;
}
