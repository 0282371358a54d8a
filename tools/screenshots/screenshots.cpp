// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a PNG of each of the game's screens into a folder (docs/screens by
// default), by playing a short script per scene in the headless backend and
// taking the picture where the script ends.
//
//   screenshots [OUTPUT_DIR]
#include <filesystem>
#include <iostream>

#include "tools/screenshots/scenes.h"

using namespace bytoman;

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "docs/screens";
    std::filesystem::create_directories(dir);
    const auto& scenes = screenScenes();
    int failures = 0;
    for (const Scene& scene : scenes) failures += shootScene(scene, dir) ? 0 : 1;
    std::cout << scenes.size() - failures << " of " << scenes.size() << " screens written to " << dir.string() << "\n";
    return failures == 0 ? 0 : 1;
}
