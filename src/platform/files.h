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

// What writing a file came to: the new bytes kept; in place, though the
// system could not confirm they are on the disk (the folder's sync failed
// after the rename: written, for all the program can tell, though a crash
// may yet take them back); refused, the path holding a device or a FIFO;
// or failed, for the system's reason.
struct Written {
    enum class Outcome { Kept, Unconfirmed, NotARegularFile, Failed };
    Outcome outcome = Outcome::Kept;
    int error = 0;  // why it failed (an errno value)
    static Written failed(int error) { return {Outcome::Failed, error}; }
    bool kept() const { return outcome == Outcome::Kept; }
    // The new bytes are there, confirmed or not.
    bool inPlace() const { return outcome == Outcome::Kept || outcome == Outcome::Unconfirmed; }
};
// What it came to, in words for a message: the system's reason, "not a
// regular file", or that the disk did not confirm it.
std::string writtenText(const Written& written);

// Writes the bytes to the path. A symbolic link there is followed (not one
// another user made in a shared sticky folder, EACCES, nor one to nothing,
// ENOENT). The bytes go to a new file beside the target, synced, then
// renamed over it, so that a failure keeps the old file whole; a replaced
// file keeps its mode, owner and group. An existing file that cannot be
// opened for writing is not replaced. Where no new file can be made beside
// it, where its owner cannot be kept, or where it has other names, the
// target is written in place, and its old bytes stay until the new ones are
// on the disk.
Written writeFile(const std::string& path, std::string_view bytes);
// The system's wording of an errno value.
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
// readFile and writeFile for a path typed in the game (writeFile's bytes
// kept, or not).
std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit);
bool writeFileSafely(const std::string& path, std::string_view bytes);
// writeFile for a path typed in the game.
Written writeTypedFile(const std::string& path, std::string_view bytes);
// Whether anything is there under a path typed in the game.
bool pathTaken(const std::string& path);

}  // namespace bytoman
