// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of one test process's own, for files a test types into the path
// box: in the temporary folder on Linux; on Windows, whose temporary folder
// has a long path, below the working folder, since the box takes a full
// stop only up to its 35th character.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#ifdef _WIN32
#include <process.h>
#endif

namespace bytoman::testkit {

inline std::filesystem::path scratchFolder(const std::string& name) {
    const std::string own = name + "_" + std::to_string(::getpid());
#ifdef _WIN32
    return own;
#else
    return std::filesystem::temp_directory_path() / own;
#endif
}

}  // namespace bytoman::testkit
