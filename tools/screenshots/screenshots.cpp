// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a PNG of each of the game's screens into a folder (docs/screens by
// default, docs/screens/en in English), by playing a short script per scene
// in the headless backend and taking the picture where the script ends.
//
//   screenshots [--lang en] [OUTPUT_DIR]
#include <filesystem>
#include <iostream>
#include <string_view>

#include "text/language.h"
#include "scenes/scenes.h"

using namespace bytoman;

int main(int argc, char** argv) {
    int first = 1;
    if (argc > 2 && std::string_view(argv[1]) == "--lang" && std::string_view(argv[2]) == "en") {
        setLanguage(Language::English);
        first = 3;
    }
    const bool english = language() == Language::English;
    const std::filesystem::path dir = argc > first ? argv[first] : english ? "docs/screens/en" : "docs/screens";
    std::filesystem::create_directories(dir);
    const auto& scenes = screenScenes();
    int failures = 0;
    for (const Scene& scene : scenes) failures += shootScene(scene, dir) ? 0 : 1;
    std::cout << scenes.size() - failures << " of " << scenes.size() << " screens written to " << dir.string() << "\n";
    return failures == 0 ? 0 : 1;
}
