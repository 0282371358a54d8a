// SPDX-License-Identifier: GPL-3.0-or-later
// The files and folders the command line names, looked at before the game
// starts, and the recording written as the game goes: all through the file
// service, so that a path reaches the system as the player typed it (on
// Windows too, where a narrow path would be read in the ANSI code page).
// Each check gives the line to tell the player, or nothing when all is well.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <variant>

#include "platform/file_system.h"

namespace bytoman::desktop {

// --save-dir: the folder is there.
std::optional<std::string> saveFolderProblem(const std::string& folder);
// --user-saves: the folder is there, made where it was not.
std::optional<std::string> userSavesProblem(const std::string& folder);
// A recording is a few lines a second; anything past this is no game's.
inline constexpr std::size_t kLargestRecording = std::size_t(256) << 20;
// --replay: the recording's text, or the line that says why there is none.
struct Problem {
    std::string line;
};
class FileIn;
// Opens `in` on the recording, read a piece at a time; the line that says
// why not (a FIFO or a folder is refused unopened).
std::optional<Problem> openRecording(const std::string& path, FileIn& in);
// --record: nothing there under the name, or an old recording (a file a
// typo would cost is not replaced).
std::optional<std::string> recordOverProblem(const std::string& path);
// Where --record NAME writes as the game goes: NAME.part, or, where a game
// that did not end left one (the recording a player sends), the first of
// NAME.2.part, NAME.3.part, ... that is free; `taken` says which are not.
std::string recordingPartFor(const std::string& record, const std::function<bool(const std::string&)>& taken);

// A file written from its start as the bytes come, through the file
// service: what --record writes its recording into.
// A file of the file service read as a stream, a piece at a time.
class FileIn : public std::streambuf {
public:
    ~FileIn() override;
    // Opens a regular file (links followed), to be read up to `limit`
    // bytes; false with errno set when not.
    bool open(const std::string& path, std::uint64_t limit);

protected:
    int_type underflow() override;

private:
    FileSystem::Handle file_ = -1;
    std::uint64_t read_ = 0, limit_ = 0;
    std::string piece_;
};

class FileOut : public std::streambuf {
public:
    ~FileOut() override;
    // Makes the file, which must not be there (nothing is ever cut); false
    // with errno set when not (EEXIST: one is there).
    bool open(const std::string& path);
    // Writes what is left, syncs and closes: 0, or why not (an errno value).
    int close();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    bool flushBuffer();

    FileSystem::Handle file_ = -1;
    std::uint64_t written_ = 0;
    std::string buffer_;
    int error_ = 0;
};

}  // namespace bytoman::desktop
