// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen the screenshots tool writes, against the pictures in
// docs/screens, pixel for pixel. After a deliberate change of a screen,
// look at the new pictures, then regenerate them all with
//   BYTOMAN_REGENERATE_GOLDEN=1 build/tests/bytoman_tests --gtest_filter='*GoldenImage*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "backends/png/png_image.h"
#include "platform/graphics.h"
#include "scenes/scenes.h"

using namespace bytoman;
namespace fs = std::filesystem;

TEST(Screens, GoldenImageOfEveryScreen) {
    const fs::path golden = BYTOMAN_SCREENS;
    const fs::path shot = fs::temp_directory_path() / ("bytoman_screens_" + std::to_string(::getpid()));
    fs::create_directories(shot);
    const bool regenerate = std::getenv("BYTOMAN_REGENERATE_GOLDEN") != nullptr;
    ASSERT_EQ(screenScenes().size(), 14u);
    for (const Scene& scene : screenScenes()) {
        ASSERT_TRUE(shootScene(scene, regenerate ? golden : shot)) << scene.name;
        if (regenerate) continue;
        const auto expected = readPngIndices((golden / (scene.name + ".png")).string());
        const auto actual = readPngIndices((shot / (scene.name + ".png")).string());
        ASSERT_TRUE(expected.has_value()) << "no picture of " << scene.name << " in " << golden;
        ASSERT_TRUE(actual.has_value()) << scene.name;
        int differ = 0, first = -1;
        for (std::size_t i = 0; i < actual->size(); ++i)
            if ((*actual)[i] != (*expected)[i] && differ++ == 0) first = int(i);
        EXPECT_EQ(differ, 0) << scene.name << ": pixels differ from its picture, the first at (" << first % kScreenWidth
                             << "," << first / kScreenWidth << ")";
    }
    fs::remove_all(shot);
}
