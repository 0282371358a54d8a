// SPDX-License-Identifier: GPL-3.0-or-later
// Files, as the program needs them: a whole file read within a bound, and a
// file written so that a failure never costs the old one. Every file the
// program reads or writes goes through here, on the file system in use
// (file_system.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bytoman {

// What reading a whole file found.
struct FileRead {
    enum class Problem { None, Missing, NotRegular, TooLarge, Unreadable };
    Problem problem = Problem::None;
    int error = 0;  // why an unreadable file could not be read (an errno value)
    std::string bytes;
    bool ok() const { return problem == Problem::None; }
};

// The whole of a regular file of at most `limit` bytes. A symbolic link is
// followed (not one another user made in a shared sticky folder); a FIFO, a device or a folder is refused unopened, so that
// reading never waits and never grows without end.
FileRead readFile(const std::string& path, std::size_t limit);
// "not a regular file", "larger than 64 KiB", the reason it was unreadable.
std::string problemText(const FileRead& found, std::size_t limit);

// Writes the bytes to the path, 0 when every byte was written and kept, or
// why not (an errno value). A symbolic link there is followed (not one
// another user made in a shared sticky folder, EACCES, nor one to nothing,
// ENOENT). The bytes go
// to a new file beside the target, synced, then renamed over it, so that a
// failure keeps the old file whole; a replaced file keeps its mode, owner
// and group. An existing file that cannot be opened for writing is not
// replaced. Where no new file can be made beside it, where its owner cannot
// be kept, or where it has other names, the target is written in place,
// and its old bytes stay until the new ones are on the disk.
int writeFile(const std::string& path, std::string_view bytes);
// writeFile's answer where the new bytes are in place but the system could
// not confirm they are on the disk (the folder's sync failed after the
// rename): written, for all the program can tell, though a crash may yet
// take them back.
inline constexpr int kWrittenUnconfirmed = -3;
// writeFile's answer for a path that holds a folder, a device or a FIFO.
inline constexpr int kNotARegularFile = -1;
// The system's wording of an errno value, or of kNotARegularFile.
std::string errorText(int error);

// A folder of the program's own where the old bytes of a file written in
// place wait until the new ones are on the disk, when the file's own
// folder takes no new file (with none, they wait in memory only). It is
// made when it is first needed.
void setSpareFolder(std::string folder);

// What a path leads to, symbolic links followed; why it could not be
// looked at (an errno value: a loop of links is ELOOP), where not because
// nothing is there.
struct PathFound {
    bool exists = false, folder = false, regular = false;
    int error = 0;
    std::uint64_t size = 0;  // a regular file's
};
PathFound whatIsAt(const std::string& path);
// The folder part of a path, with its final slash (either slash on
// Windows); empty for a bare name.
std::string folderPartOf(const std::string& path);

// The regular files of the folder the game's own paths are taken from
// (the working directory without one), by name, the newest first; at most
// `most` names of it are looked at.
std::vector<std::string> filesHereNewestFirst(std::size_t most);

// The game's own paths: one that does not start with '/' is taken from
// this folder; with none set (the default), from the working directory.
void setRelativePathBase(std::string folder);
// readFile and writeFile for a path typed in the game.
std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit);
bool writeFileSafely(const std::string& path, std::string_view bytes);
// writeFile's answer for a path typed in the game.
int writeTypedFile(const std::string& path, std::string_view bytes);
// Whether anything is there under a path typed in the game.
bool pathTaken(const std::string& path);

}  // namespace bytoman
