// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include "platform/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

namespace bytoman {

namespace {

using Handle = FileSystem::Handle;

// The longest name of one file in a folder, on the file systems we meet.
constexpr std::size_t kLongestName = 255;

FileSystem* gAttached = nullptr;
std::string gRelativeBase;
std::string gSpareFolder;

// errno as a failing call left it, or EIO where it left none.
int lastError() { return errno > 0 ? errno : EIO; }
// A write that came to an errno value, or to nothing wrong (0).
Written cameTo(int error) { return error ? Written::failed(error) : Written{}; }

std::string fromBase(const std::string& path) {
    if (gRelativeBase.empty() || path.empty() || fileSystem().fromTheTop(path)) return path;
    const bool slashed = fileSystem().slashes().find(gRelativeBase.back()) != std::string_view::npos;
    return gRelativeBase + (slashed ? "" : "/") + path;
}

// The folder part of a path, with its final slash; empty for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of(fileSystem().slashes());
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Our temporaries are marked, so that what a kill left of them is ours to
// remove: "game.sav.bytoman-Xy12ab" beside "game.sav" (a short name of our
// own, ".bytoman-Xy12ab", where the target's leaves no room), and the old
// bytes of a file written in place in ".bytoman-801-3f2a-old" beside it,
// named by the file itself (its device and inode), so that any of its
// names finds them.
constexpr std::string_view kMark = ".bytoman-";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLetters = 6;

std::string nameOf(const std::string& path) { return path.substr(folderOf(path).size()); }
std::string folderOrHere(const std::string& path) {
    const std::string folder = folderOf(path);
    return folder.empty() ? "." : folder;
}

// A link in a folder every user may write in and only owners may delete
// from (sticky, as /tmp) is followed only where the player or the folder's
// owner made it, as the kernel follows one (fs.protected_symlinks): another
// user's would lead a save over a file of its choosing.
bool mayFollow(FileSystem& fs, const std::string& link, const FileSystem::Status& st) {
    const auto player = fs.runsAs();
    if (!player) return true;
    constexpr unsigned kSharedAndSticky = 01002;
    const FileSystem::Status folder = fs.status(folderOrHere(link));
    return (folder.mode & kSharedAndSticky) != kSharedAndSticky || st.owner == *player || st.owner == folder.owner;
}

// Where a chain of symbolic links ends; nothing for a loop, a broken read
// or a link the player may not follow (EACCES).
std::optional<std::string> followLinks(FileSystem& fs, std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        const FileSystem::Status st = fs.status(path);
        if (!st.symlink) return path;
        if (!mayFollow(fs, path, st)) {
            errno = EACCES;
            return std::nullopt;
        }
        const auto target = fs.readLink(path);
        if (!target) return std::nullopt;
        path = target->front() == '/' ? *target : folderOf(path) + *target;
    }
    errno = ELOOP;
    return std::nullopt;
}

std::string temporaryNameBeside(const std::string& target) {
    static std::mt19937 random{std::random_device{}()};
    const bool room = nameOf(target).size() + kMark.size() + kRandomLetters <= kLongestName;
    std::string name = room ? target + std::string(kMark) : folderOf(target) + std::string(kMark);
    for (std::size_t i = 0; i < kRandomLetters; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// The file itself, whatever its name: "801-3f2a"; none where the file
// system does not say.
std::optional<std::string> fileIdOf(const FileSystem::Status& file) {
    if (file.inode == 0) return std::nullopt;
    char id[64];
    std::snprintf(id, sizeof id, "%llx-%llx", static_cast<unsigned long long>(file.device),
                  static_cast<unsigned long long>(file.inode));
    return id;
}

// Where the old bytes wait beside the target while it is written in place:
// named by the file where the file system says which it is, else by the
// target's name (as older versions named every backup); none where the
// name leaves no room.
std::optional<std::string> namedBackupOf(const std::string& target) {
    if (nameOf(target).size() + kMark.size() + 3 > kLongestName) return std::nullopt;
    return target + std::string(kMark) + "old";
}
std::optional<std::string> backupNameOf(const std::string& target, const FileSystem::Status& file) {
    if (const auto id = fileIdOf(file)) return folderOf(target) + std::string(kMark) + *id + "-old";
    return namedBackupOf(target);
}

// Where the old bytes wait when the target's folder takes no backup: in
// the spare folder, named by the file itself (its name may be any of its
// names, and be given from another working folder).
std::optional<std::string> spareBackupOf(const FileSystem::Status& file) {
    const auto id = fileIdOf(file);
    if (gSpareFolder.empty() || !id) return std::nullopt;
    return gSpareFolder + "/" + *id + std::string(kMark) + "old";
}

// Every place a backup of the target may wait, the file's own first.
std::vector<std::string> backupsOf(FileSystem& fs, const std::string& target) {
    const FileSystem::Status file = fs.status(target);
    std::vector<std::string> all;
    for (const auto& name : {backupNameOf(target, file), spareBackupOf(file), namedBackupOf(target)})
        if (name && std::find(all.begin(), all.end(), *name) == all.end()) all.push_back(*name);
    return all;
}

// A kill between making a temporary and renaming it left it: the next
// write or read of the same target removes it (a backup's temporary too).
void removeLeftoversOf(FileSystem& fs, const std::string& target) {
    const std::string prefix = nameOf(target) + std::string(kMark);
    for (const std::string& name : fs.namesIn(folderOrHere(target))) {
        const std::string_view letters = std::string_view(name).substr(std::min(name.size(), prefix.size()));
        if (name.starts_with(prefix) && letters.size() == kRandomLetters &&
            letters.find_first_not_of(kLetters) == std::string_view::npos)
            fs.remove(folderOf(target) + name);
    }
}

void removeLeftovers(FileSystem& fs, const std::string& target) {
    removeLeftoversOf(fs, target);
    for (const std::string& backup : backupsOf(fs, target)) removeLeftoversOf(fs, backup);
}

// A rename is lasting once the folder that holds it is synced.
bool syncFolderOf(FileSystem& fs, const std::string& path) { return fs.syncFolder(folderOrHere(path)); }

// A new file under a temporary name beside the target; -1 where none can be made.
struct Beside {
    Handle file = -1;
    std::string temp;  // its name, once it has one
};

Beside createNamedBeside(FileSystem& fs, const std::string& target) {
    Beside b;
    for (int attempt = 0; attempt < 8 && b.file < 0; ++attempt)
        b.file = fs.createNew(b.temp = temporaryNameBeside(target));
    return b;
}

// Gives an unnamed file a temporary name; false where it cannot have one.
bool nameIt(FileSystem& fs, Beside& b, const std::string& target) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (fs.nameUnnamed(b.file, b.temp = temporaryNameBeside(target))) return true;
        if (errno != EEXIST) break;
    }
    b.temp.clear();
    return false;
}

// What a new file needs before it is filled (the old one's owner, group
// and mode): given (0), not to be had here (none: the target is then
// written in place), or why not (an errno value).
using Prepare = std::function<std::optional<int>(Handle)>;

// A new file beside the target, prepared, filled and renamed over it: one
// with no name until it is whole where the file system makes such files (a
// kill leaves nothing), else one under a temporary name. A failure leaves
// the target as it was and nothing beside it; a rename its folder did not
// confirm (the sync failed) is unconfirmed: the new file is there, but a
// crash may yet bring the old one back. None where no new file could be
// made.
std::optional<Written> replaceWithNew(FileSystem& fs, const std::string& target, std::string_view bytes,
                                      const Prepare& prepare) {
    for (const bool unnamed : {true, false}) {
        Beside b = unnamed ? Beside{fs.createUnnamed(folderOrHere(target)), {}} : createNamedBeside(fs, target);
        if (b.file < 0) continue;
        const auto drop = [&](std::optional<int> error) -> std::optional<Written> {
            fs.close(b.file);
            if (!b.temp.empty()) fs.remove(b.temp);
            if (!error) return std::nullopt;
            return cameTo(*error);
        };
        if (const std::optional<int> error = prepare ? prepare(b.file) : 0; error != 0) return drop(error);
        if (!(fs.writeAt(b.file, 0, bytes) && fs.sync(b.file))) return drop(lastError());
        if (unnamed && !nameIt(fs, b, target)) {
            drop(0);  // cannot be named here (no /proc): a named one instead
            continue;
        }
        if (!fs.close(b.file) || !fs.rename(b.temp, target)) {
            const int error = lastError();
            fs.remove(b.temp);
            return Written::failed(error);
        }
        if (!syncFolderOf(fs, target)) return Written{Written::Outcome::Unconfirmed};
        return Written{};
    }
    return std::nullopt;
}

// A new file beside the target, with the old one's owner, group and mode,
// renamed over it; none where no such file could be made.
std::optional<Written> replaceBeside(FileSystem& fs, const std::string& target, const FileSystem::Status& old,
                                     std::string_view bytes) {
    return replaceWithNew(fs, target, bytes, [&](Handle file) -> std::optional<int> {
        if (!fs.setOwner(file, old.owner, old.group)) return std::nullopt;
        return fs.setMode(file, old.mode) ? 0 : lastError();
    });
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

// The whole of an open file, whatever its size now.
bool putBack(FileSystem& fs, Handle file, std::string_view bytes) {
    return fs.writeAt(file, 0, bytes) && fs.cutTo(file, bytes.size()) && fs.sync(file);
}

// Everything in a file of a known size; nothing where it cannot be read.
std::optional<std::string> wholeOf(FileSystem& fs, const std::string& path, std::uint64_t size) {
    const Handle file = fs.openToRead(path);
    if (file < 0) return std::nullopt;
    std::string bytes;
    bool more = false;
    const bool read = fs.read(file, std::size_t(size), bytes, more) && !more && bytes.size() == size;
    fs.close(file);
    return read ? std::optional(std::move(bytes)) : std::nullopt;
}

// The old bytes, whole and on the disk under the backup's name (made
// under a temporary name and renamed, so that a backup there is whole).
bool keepBackup(FileSystem& fs, const std::string& backup, std::string_view old) {
    const auto written = replaceWithNew(
        fs, backup, old, [&](Handle file) -> std::optional<int> { return fs.setMode(file, 0600) ? 0 : lastError(); });
    if (written && written->kept()) return true;
    if (written) fs.remove(backup);  // one the disk may not keep is no backup
    return false;
}

// A backup of the target (beside it, or in the spare folder) is the old
// file, kept by a write in place that did not end: the target goes back
// to it, whole, through whichever of its names it is reached.
int restoreBackup(FileSystem& fs, const std::string& target) {
    std::optional<std::string> backup;
    FileSystem::Status kept;
    for (const std::string& name : backupsOf(fs, target))
        if ((kept = fs.status(name)).regular) {
            backup = name;
            break;
        }
    if (!backup) return 0;
    const auto old = wholeOf(fs, *backup, kept.size);
    if (!old) return lastError();
    const Handle file = fs.openToWrite(target);
    if (file < 0) return lastError();
    const bool back = putBack(fs, file, *old);
    int error = back ? 0 : lastError();
    if (!fs.close(file) && !error) error = lastError();
    if (!error) fs.remove(*backup);
    return error;
}

// Written in place, the old game stays until the new one is on the disk:
// in a backup beside it where the folder takes one, else in the spare
// folder (a kill then leaves it for the next write or read to put back),
// and in memory in any case.
int writeKeepingOld(FileSystem& fs, Handle file, const std::string& target, const FileSystem::Status& old,
                    std::string_view bytes) {
    const auto oldBytes = wholeOf(fs, target, old.size);
    auto backup = backupNameOf(target, old);
    bool backedUp = oldBytes && backup && keepBackup(fs, *backup, *oldBytes);
    if (oldBytes && !backedUp && (backup = spareBackupOf(old)))
        backedUp = fs.makeFolder(gSpareFolder) && keepBackup(fs, *backup, *oldBytes);
    int error = writeInPlace(fs, file, old.size, bytes);
    // A backup that stays would take the new game back at the next read:
    // then the old one goes back now, and the game is not saved.
    if (!error && (!backedUp || fs.remove(*backup))) return 0;
    if (!error) error = lastError();
    if (oldBytes && putBack(fs, file, *oldBytes) && backedUp) fs.remove(*backup);
    return error;
}

// A file that did not exist: made beside and renamed, or made in its place.
Written writeNewFile(FileSystem& fs, const std::string& target, std::string_view bytes) {
    if (const auto written = replaceWithNew(fs, target, bytes, {})) return *written;
    const Handle file = fs.createNew(target);
    if (file < 0) return Written::failed(lastError());
    int error = fs.writeAt(file, 0, bytes) && fs.sync(file) ? 0 : lastError();
    if (!fs.close(file) && !error) error = lastError();
    if (error) fs.remove(target);
    return cameTo(error);
}

// What a program that attached no file system has: no files at all.
class NoFileSystem final : public FileSystem {
    template <class T>
    static T none(T answer) {
        errno = ENODEV;
        return answer;
    }

public:
    Status status(const std::string&) override { return {.error = ENODEV}; }
    std::optional<std::string> readLink(const std::string&) override { return none(std::optional<std::string>{}); }
    Handle createNew(const std::string&) override { return none(-1); }
    Handle openToWrite(const std::string&) override { return none(-1); }
    Handle openToRead(const std::string&) override { return none(-1); }
    bool writeAt(Handle, std::uint64_t, std::string_view) override { return none(false); }
    bool read(Handle, std::size_t, std::string&, bool&) override { return none(false); }
    bool readAt(Handle, std::uint64_t, std::size_t, std::string&) override { return none(false); }
    bool cutTo(Handle, std::uint64_t) override { return none(false); }
    bool setMode(Handle, unsigned) override { return none(false); }
    bool setOwner(Handle, unsigned, unsigned) override { return none(false); }
    bool sync(Handle) override { return none(false); }
    bool close(Handle) override { return none(false); }
    bool rename(const std::string&, const std::string&) override { return none(false); }
    bool remove(const std::string&) override { return none(false); }
    bool syncFolder(const std::string&) override { return none(false); }
};

}  // namespace

FileSystem& fileSystem() {
    static NoFileSystem none;
    return gAttached ? *gAttached : none;
}
void attachFileSystem(FileSystem* files) { gAttached = files; }
void setRelativePathBase(std::string folder) { gRelativeBase = std::move(folder); }
void setSpareFolder(std::string folder) { gSpareFolder = std::move(folder); }

std::string errorText(int error) { return std::strerror(error); }

std::string writtenText(const Written& written) {
    switch (written.outcome) {
        case Written::Outcome::Kept: return {};
        case Written::Outcome::Unconfirmed: return "written, but the system could not confirm it is on the disk";
        case Written::Outcome::NotARegularFile: return "not a regular file";
        case Written::Outcome::Failed: return errorText(written.error);
    }
    return {};
}

FileRead readFile(const std::string& path, std::size_t limit) {
    using Problem = FileRead::Problem;
    FileSystem& fs = fileSystem();
    FileRead r;
    errno = 0;
    const auto target = path.empty() ? std::nullopt : followLinks(fs, path);
    // The temporaries a kill left beside it, whether or not the file is there.
    if (target) removeLeftovers(fs, *target);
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
    // What a write in place that did not end kept of the old file.
    if (const int error = restoreBackup(fs, *target)) {
        r.problem = Problem::Unreadable, r.error = error;
        return r;
    }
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

Written writeFile(const std::string& path, std::string_view bytes) {
    FileSystem& fs = fileSystem();
    errno = 0;
    const auto target = path.empty() ? std::nullopt : followLinks(fs, path);
    if (!target) return Written::failed(path.empty() ? ENOENT : lastError());
    // A link to nothing is not made to lead somewhere by a save.
    if (*target != path && !fs.status(*target).exists) return Written::failed(ENOENT);
    removeLeftovers(fs, *target);
    if (fs.status(*target).regular)
        if (const int error = restoreBackup(fs, *target)) return Written::failed(error);
    const FileSystem::Status old = fs.status(*target);
    if (old.error) return Written::failed(old.error);
    if (!old.exists) return writeNewFile(fs, *target, bytes);
    if (!old.regular) return old.folder ? Written::failed(EISDIR) : Written{Written::Outcome::NotARegularFile};
    // Read-only by its mode bits, whoever runs the game: root could open it.
    if ((old.mode & 0222) == 0) return Written::failed(EACCES);
    // A file the player may not write is the player's "keep it". The
    // check is all the open file is for, unless it is written in place:
    // it is closed before a new file is renamed over it (Windows renames
    // nothing over an open file).
    Handle existing = fs.openToWrite(*target);
    if (existing < 0) return Written::failed(lastError());
    if (old.links <= 1) {
        fs.close(existing);
        if (const auto written = replaceBeside(fs, *target, old, bytes)) return *written;
        existing = fs.openToWrite(*target);
        if (existing < 0) return Written::failed(lastError());
    }
    int error = writeKeepingOld(fs, existing, *target, old, bytes);
    if (!fs.close(existing) && !error) error = lastError();
    return cameTo(error);
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit) {
    FileRead r = readFile(fromBase(path), limit);
    if (!r.ok()) return std::nullopt;
    return std::move(r.bytes);
}

bool writeFileSafely(const std::string& path, std::string_view bytes) { return writeTypedFile(path, bytes).kept(); }
Written writeTypedFile(const std::string& path, std::string_view bytes) { return writeFile(fromBase(path), bytes); }

PathFound whatIsAt(const std::string& path) {
    FileSystem& fs = fileSystem();
    errno = 0;
    const auto target = path.empty() ? std::nullopt : followLinks(fs, path);
    if (!target) return {.error = path.empty() ? 0 : lastError()};
    const FileSystem::Status s = fs.status(*target);
    return {s.exists, s.folder, s.regular, s.error, s.size};
}

std::string folderPartOf(const std::string& path) { return folderOf(path); }

std::vector<std::string> filesHereNewestFirst(std::size_t most) {
    FileSystem& fs = fileSystem();
    std::vector<std::pair<std::int64_t, std::string>> found;
    std::size_t looked = 0;
    for (const std::string& name : fs.namesIn(gRelativeBase.empty() ? "." : gRelativeBase)) {
        if (++looked > most) break;
        if (name == "." || name == "..") continue;
        const FileSystem::Status s = fs.status(fromBase(name));
        if (s.regular) found.emplace_back(s.modified, name);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> names;
    for (auto& [when, name] : found) names.push_back(std::move(name));
    return names;
}

bool pathTaken(const std::string& path) { return fileSystem().status(fromBase(path)).exists; }

}  // namespace bytoman
