// SPDX-License-Identifier: GPL-3.0-or-later
// F12: the 640x480 surface as an indexed PNG in the pictures folder.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace bytoman {
class Framebuffer;
}

namespace bytoman::desktop {

// "bytoman-2026-12-22-19-05-33.png" for that local time.
std::string screenshotName(const std::tm& local);

// Writes the frame into the folder (made when needed) under the time's name,
// with "-2", "-3" … added when that name is taken; the path written, or
// nothing when it could not be, and why in `why`.
std::optional<std::string> writeScreenshot(const Framebuffer& frame, const std::string& folder, const std::tm& local,
                                           std::string& why);

}  // namespace bytoman::desktop
