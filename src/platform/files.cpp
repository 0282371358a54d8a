// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace bytoman {

namespace {

using Handle = FileSystem::Handle;

// The longest name of one file in a folder, on the file systems we meet.
constexpr std::size_t kLongestName = 255;
// replaceBeside's answer where the target is to be written in place.
constexpr int kInPlace = -2;

FileSystem* gAttached = nullptr;
std::string gRelativeBase;

// errno as a failing call left it, or EIO where it left none.
int lastError() { return errno > 0 ? errno : EIO; }

// Windows' paths, as DOS's, start at a drive ("C:") or a backslash too,
// and either slash parts folders.
#ifdef _WIN32
constexpr const char* kSlashes = "/\\";
bool fromTheTop(const std::string& path) {
    return path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':');
}
#else
constexpr const char* kSlashes = "/";
bool fromTheTop(const std::string& path) { return path.front() == '/'; }
#endif

std::string fromBase(const std::string& path) {
    if (gRelativeBase.empty() || path.empty() || fromTheTop(path)) return path;
    const bool slashed = std::string_view(kSlashes).find(gRelativeBase.back()) != std::string_view::npos;
    return gRelativeBase + (slashed ? "" : "/") + path;
}

// The folder part of a path, with its final slash; empty for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of(kSlashes);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Where a chain of symbolic links ends; nothing for a loop or a broken read.
std::optional<std::string> followLinks(FileSystem& fs, std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        if (!fs.status(path).symlink) return path;
        const auto target = fs.readLink(path);
        if (!target) return std::nullopt;
        path = target->front() == '/' ? *target : folderOf(path) + *target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// "game.sav.Xy12ab" beside "game.sav"; a short name of our own where the
// target's name leaves no room for the letters.
std::string temporaryNameBeside(const std::string& target) {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::string folder = folderOf(target);
    std::string name = target.size() - folder.size() + 7 <= kLongestName ? target + "." : folder + ".bytoman-";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// A rename is lasting once the folder that holds it is synced.
bool syncFolderOf(FileSystem& fs, const std::string& path) {
    const std::string folder = folderOf(path);
    return fs.syncFolder(folder.empty() ? "." : folder);
}

Handle createBeside(FileSystem& fs, const std::string& target, std::string& temp) {
    Handle file = -1;
    for (int attempt = 0; attempt < 8 && file < 0; ++attempt) file = fs.createNew(temp = temporaryNameBeside(target));
    return file;
}

// Writes a new file whole, syncs and closes it (closed whatever failed).
int fillAndClose(FileSystem& fs, Handle file, std::string_view bytes) {
    const int error = fs.writeAt(file, 0, bytes) && fs.sync(file) ? 0 : lastError();
    if (!fs.close(file) && !error) return lastError();
    return error;
}

// Fills the new file made beside the target and renames it over the
// target; a failure leaves the target as it was and nothing beside it. A
// rename its folder did not keep (the sync failed) may be gone after a
// crash, with the old file back: not saved.
int fillAndRenameOver(FileSystem& fs, Handle file, const std::string& temp, const std::string& target,
                      std::string_view bytes) {
    int error = fillAndClose(fs, file, bytes);
    if (!error && !fs.rename(temp, target)) error = lastError();
    if (error) {
        fs.remove(temp);
        return error;
    }
    return syncFolderOf(fs, target) ? 0 : lastError();
}

// A new file beside the target, with the old one's owner, group and mode,
// renamed over it; kInPlace where no such file could be made.
int replaceBeside(FileSystem& fs, const std::string& target, const FileSystem::Status& old, std::string_view bytes) {
    std::string temp;
    const Handle file = createBeside(fs, target, temp);
    if (file < 0) return kInPlace;
    if (!fs.setOwner(file, old.owner, old.group)) {
        fs.close(file);
        fs.remove(temp);
        return kInPlace;
    }
    if (!fs.setMode(file, old.mode)) {
        const int error = lastError();
        fs.close(file);
        fs.remove(temp);
        return error;
    }
    return fillAndRenameOver(fs, file, temp, target, bytes);
}

// Writes over an open file of `oldSize` bytes. What lies past the old end
// goes first, so that a full disk leaves the old bytes as they were; only
// then are they written over, and the file is cut to length last.
int writeInPlace(FileSystem& fs, Handle file, std::uint64_t oldSize, std::string_view bytes) {
    const std::uint64_t size = bytes.size();
    if (size > oldSize && !(fs.writeAt(file, oldSize, bytes.substr(oldSize)) && fs.sync(file))) {
        const int error = lastError();
        fs.cutTo(file, oldSize);
        return error;
    }
    if (!fs.writeAt(file, 0, bytes.substr(0, std::min(size, oldSize))) || !fs.sync(file)) return lastError();
    if (size < oldSize && !(fs.cutTo(file, size) && fs.sync(file))) return lastError();
    return 0;
}

// A file that did not exist: made beside and renamed, or made in its place.
int writeNewFile(FileSystem& fs, const std::string& target, std::string_view bytes) {
    std::string temp;
    Handle file = createBeside(fs, target, temp);
    if (file >= 0) return fillAndRenameOver(fs, file, temp, target, bytes);
    file = fs.createNew(target);
    if (file < 0) return lastError();
    const int error = fillAndClose(fs, file, bytes);
    if (error) fs.remove(target);
    return error;
}

}  // namespace

FileSystem& fileSystem() { return gAttached ? *gAttached : hostFileSystem(); }
void attachFileSystem(FileSystem* files) { gAttached = files; }
void setRelativePathBase(std::string folder) { gRelativeBase = std::move(folder); }

std::string errorText(int error) { return error == kNotARegularFile ? "not a regular file" : std::strerror(error); }

FileRead readFile(const std::string& path, std::size_t limit) {
    using Problem = FileRead::Problem;
    FileSystem& fs = fileSystem();
    FileRead r;
    errno = 0;
    const auto target = path.empty() ? std::nullopt : followLinks(fs, path);
    const FileSystem::Status st = target ? fs.status(*target) : FileSystem::Status{};
    if (!target && errno == ELOOP)
        r.problem = Problem::Unreadable, r.error = ELOOP;
    else if (st.error)
        r.problem = Problem::Unreadable, r.error = st.error;
    else if (!st.exists)
        r.problem = Problem::Missing;
    else if (!st.regular)
        r.problem = Problem::NotRegular;
    if (!r.ok()) return r;
    const Handle file = fs.openToRead(*target);
    if (file < 0) {
        r.error = lastError();
        r.problem = r.error == ENOENT ? Problem::Missing : Problem::Unreadable;
        return r;
    }
    bool more = false;
    if (!fs.read(file, limit, r.bytes, more))
        r.problem = Problem::Unreadable, r.error = lastError();
    else if (more)
        r.problem = Problem::TooLarge;
    fs.close(file);
    if (!r.ok()) r.bytes.clear();
    return r;
}

std::string problemText(const FileRead& read, std::size_t limit) {
    switch (read.problem) {
        case FileRead::Problem::None: return {};
        case FileRead::Problem::Missing: return "no such file";
        case FileRead::Problem::NotRegular: return "not a regular file";
        case FileRead::Problem::TooLarge:
            return "larger than " +
                   (limit % 1024 == 0 ? std::to_string(limit / 1024) + " KiB" : std::to_string(limit) + " bytes");
        case FileRead::Problem::Unreadable: return errorText(read.error);
    }
    return {};
}

int writeFile(const std::string& path, std::string_view bytes) {
    FileSystem& fs = fileSystem();
    errno = 0;
    const auto target = path.empty() ? std::nullopt : followLinks(fs, path);
    if (!target) return path.empty() ? ENOENT : lastError();
    const FileSystem::Status old = fs.status(*target);
    if (old.error) return old.error;
    if (!old.exists) return writeNewFile(fs, *target, bytes);
    if (!old.regular) return old.folder ? EISDIR : kNotARegularFile;
    // Read-only by its mode bits, whoever runs the game: root could open it.
    if ((old.mode & 0222) == 0) return EACCES;
    // A file the player may not write is the player's "keep it". The
    // check is all the open file is for, unless it is written in place:
    // it is closed before a new file is renamed over it (Windows renames
    // nothing over an open file).
    Handle existing = fs.openToWrite(*target);
    if (existing < 0) return lastError();
    if (old.links <= 1) {
        fs.close(existing);
        if (const int error = replaceBeside(fs, *target, old, bytes); error != kInPlace) return error;
        existing = fs.openToWrite(*target);
        if (existing < 0) return lastError();
    }
    int error = writeInPlace(fs, existing, old.size, bytes);
    if (!fs.close(existing) && !error) error = lastError();
    return error;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit) {
    FileRead r = readFile(fromBase(path), limit);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

bool writeFileSafely(const std::string& path, std::string_view bytes) { return writeFile(fromBase(path), bytes) == 0; }

bool pathTaken(const std::string& path) { return fileSystem().status(fromBase(path)).exists; }

}  // namespace bytoman
