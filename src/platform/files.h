// SPDX-License-Identifier: GPL-3.0-or-later
// The host's files, as the saved games need them: a whole file read with
// its checks, and a file written so that a failure never costs the old one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bytoman {

// A path that does not start with '/' is taken from this folder; with none
// set (the default), from the working directory.
void setRelativePathBase(std::string folder);

// The whole of a regular file of at most `limit` bytes; nothing when the
// file is missing, is no regular file, is larger or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit);

// Writes the bytes to the path. A symbolic link there is followed. The
// bytes go to a new file beside the target, synced, then renamed over it,
// so that a failure keeps the old file whole; a replaced file keeps its
// mode. Only when no file can be made beside the target is the target
// itself rewritten in place. True only when every byte was written.
bool writeFileSafely(const std::string& path, std::string_view bytes);

}  // namespace bytoman
