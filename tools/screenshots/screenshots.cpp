// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a PNG of each of the game's screens into a folder (docs/screens by
// default, docs/screens/en in English), by playing a short script per scene
// in the headless backend and taking the picture where the script ends.
//
//   screenshots [--lang en] [--out DIR]
#include <array>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "backends/host_files.h"
#include "desktop/option_table.h"
#include "scenes/scenes.h"
#include "text/language.h"

using namespace bytoman;

namespace {

struct Options {
    Language language = kGamesLanguage;
    std::optional<std::string> out;
};

// clang-format off
const std::array<options::Option<Options>, 2> kOptions{{
    {"--lang", "LANG", options::Kind::Language, "", "the screens in a language of the game (ru, the default, or en)",
     [](Options& o, const options::Value& v) { o.language = *languageByCode(v.text); }},
    {"--out", "DIR", options::Kind::Folder, "", "the folder (default docs/screens, or docs/screens/LANG)",
     [](Options& o, const options::Value& v) { o.out = v.text; }},
}};
// clang-format on

}  // namespace

int main(int argc, char** argv) {
    attachFileSystem(&hostFileSystem());
    const auto parsed = options::parse<Options>(kOptions, "screenshots", argc, argv);
    if (const auto* wrong = std::get_if<std::string>(&parsed)) {
        std::cerr << *wrong << "\nusage: screenshots [OPTION]...\n" << options::helpLines<Options>(kOptions);
        return 2;
    }
    const Options& o = std::get<Options>(parsed);
    setLanguage(o.language);
    std::filesystem::path dir = o.out ? *o.out : "docs/screens";
    if (!o.out && o.language != kGamesLanguage) dir /= std::string(languageCode(o.language));
    std::filesystem::create_directories(dir);
    const auto& scenes = screenScenes();
    int failures = 0;
    for (const Scene& scene : scenes) failures += shootScene(scene, dir) ? 0 : 1;
    std::cout << scenes.size() - failures << " of " << scenes.size() << " screens written to " << dir.string() << "\n";
    return failures == 0 ? 0 : 1;
}
