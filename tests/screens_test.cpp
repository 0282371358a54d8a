// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen the screenshots tool writes, against the pictures in
// docs/screens, pixel for pixel. After a deliberate change of a screen,
// look at the new pictures, then regenerate them all with
//   BYTOMAN_REGENERATE_GOLDEN=1 build/tests/bytoman_tests --gtest_filter='*GoldenImage*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "backends/png/png_image.h"
#include "game/main_screen.h"
#include "platform/graphics.h"
#include "scenes/scenes.h"
#include "testkit/scratch_folder.h"
#include "testkit/screen_checks.h"

using namespace bytoman;
namespace fs = std::filesystem;

namespace {

// The screens of the documentation: a picture each in docs/screens.
std::set<std::string> picturedScreens(const fs::path& golden) {
    std::set<std::string> names;
    for (const fs::directory_entry& file : fs::directory_iterator(golden))
        if (file.path().extension() == ".png") names.insert(testkit::utf8Of(file.path().stem()));
    return names;
}

}  // namespace

TEST(Screens, GoldenImageOfEveryScreen) {
    const fs::path golden = testkit::pathFromUtf8(BYTOMAN_SCREENS);
    const fs::path shot = fs::temp_directory_path() / ("bytoman_screens_" + std::to_string(::getpid()));
    fs::create_directories(shot);
    const bool regenerate = std::getenv("BYTOMAN_REGENERATE_GOLDEN") != nullptr;
    std::set<std::string> shown;
    // Each screen is compared, a broken one named, and the next compared too.
    for (const Scene& scene : screenScenes()) {
        shown.insert(scene.name);
        if (!shootScene(scene, regenerate ? golden : shot)) {
            ADD_FAILURE() << scene.name << " could not be shot";
            continue;
        }
        if (regenerate) continue;
        const auto expected = readPngIndices(testkit::utf8Of(golden / (scene.name + ".png")));
        const auto actual = readPngIndices(testkit::utf8Of(shot / (scene.name + ".png")));
        if (!expected || !actual) {
            ADD_FAILURE() << "no picture of " << scene.name << (expected ? " shot" : " in " + testkit::utf8Of(golden));
            continue;
        }
        EXPECT_TRUE(testkit::samePixels(*actual, *expected)) << scene.name << ", against its picture";
    }
    if (!regenerate) {
        EXPECT_EQ(shown, picturedScreens(golden)) << "a scene for every picture, and a picture for every scene";
    }
    // Each screen the menu opens is among them, with no journey written for it.
    for (const MenuEntry& entry : mainMenu()) {
        if (entry.screen) {
            EXPECT_TRUE(shown.contains(entry.screen)) << entry.screen;
        }
    }
    fs::remove_all(shot);
    if (regenerate) GTEST_SKIP() << "regenerated the pictures in " << golden;
}
