// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/screenshot.h"

#include <cerrno>

#include "backends/png/png_image.h"
#include "platform/file_system.h"
#include "platform/files.h"

namespace bytoman::desktop {

// Saves a frame as a PNG named after the given local time: writeScreenshot makes the folder,
// builds the path from screenshotName and looks for a free name before it writes.
std::string screenshotName(const std::tm& t) {
    char name[64];
    std::strftime(name, sizeof name, "bytoman-%Y-%m-%d-%H-%M-%S", &t);
    return name;
}

std::optional<std::string> writeScreenshot(const Framebuffer& frame, const std::string& folder, const std::tm& local,
                                           std::string& why) {
    if (folder.empty()) {
        why = errorText(ENOENT);
        return std::nullopt;
    }
    fileSystem().makeFolder(folder);
    const bool slashed = folder.back() == '/' || folder.back() == '\\';
#ifdef _WIN32
    const std::string stem = folder + (slashed ? "" : "\\") + screenshotName(local);
#else
    const std::string stem = folder + (slashed ? "" : "/") + screenshotName(local);
#endif
    const auto taken = [](const std::string& path) { return fileSystem().status(path).exists; };
    std::string path = stem + ".png";
    for (int n = 2; taken(path) && n < 100; ++n) path = stem + "-" + std::to_string(n) + ".png";
    if (taken(path)) {
        why = errorText(EEXIST);
        return std::nullopt;
    }
    const Written written = writePng(frame, path);
    if (!written.kept()) {
        why = writtenText(written);
        return std::nullopt;
    }
    return path;
}

}  // namespace bytoman::desktop
