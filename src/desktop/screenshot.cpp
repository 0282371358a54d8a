// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screenshot.h"

#include <filesystem>

#include "backends/png/png_image.h"

namespace bytoman::desktop {

namespace fs = std::filesystem;

std::string screenshotName(const std::tm& t) {
    char name[64];
    std::strftime(name, sizeof name, "bytoman-%Y-%m-%d-%H-%M-%S", &t);
    return name;
}

std::optional<std::string> writeScreenshot(const Framebuffer& frame, const std::string& folder, const std::tm& local) {
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    fs::create_directories(folder, error);
    const std::string stem = (fs::path(folder) / screenshotName(local)).string();
    std::string path = stem + ".png";
    for (int n = 2; fs::exists(path, error) && n < 100; ++n) path = stem + "-" + std::to_string(n) + ".png";
    if (fs::exists(path, error) || !writePng(frame, path)) return std::nullopt;
    return path;
}

}  // namespace bytoman::desktop
