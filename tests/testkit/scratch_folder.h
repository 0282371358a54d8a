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

// A path from UTF-8 and back: the file service's paths are UTF-8, and a
// narrow path on Windows would be read in the ANSI code page (a Cyrillic
// folder came out as mojibake).
inline std::filesystem::path pathFromUtf8(const std::string& s) {
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}
inline std::string utf8Of(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace bytoman::testkit
