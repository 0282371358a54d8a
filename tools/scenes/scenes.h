// SPDX-License-Identifier: GPL-3.0-or-later
// The game's screens as scenes: a short script per screen, played in the
// headless backend until the screen is up. The screenshots tool writes
// them into docs/screens, and the suite compares them with what is there.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless.h"

namespace bytoman {

struct Scene {
    std::string name;
    std::function<void(HeadlessBackend&)> script;  // must end while the scene is on screen
};

const std::vector<Scene>& screenScenes();

// Plays the scene's script from start-up until the scene is on the screen;
// false when the game ended first. The caller closes the surface.
bool playScene(const Scene& scene, HeadlessBackend& backend);

// Plays the scene and writes its picture, with the pointer where it is
// shown, to DIR/<name>.png. False when the game ended first or the file
// could not be written.
bool shootScene(const Scene& scene, const std::filesystem::path& dir);

}  // namespace bytoman
