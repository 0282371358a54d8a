// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/headless/fake_files.h"

#include <algorithm>
#include <cerrno>

namespace bytoman {

namespace {

// Files live in a map keyed by path, and an open handle holds a path, not the file itself. Calls
// through a handle resolve it again in fileOf, so once its path is renamed away or removed the
// handle gives EBADF. Operations that change the disk call change() before they touch the maps, so
// a Killed thrown there leaves them as they were. A failure sets errno through failWith, which
// returns false so that it can end a return expression.
bool failWith(int error) {
    errno = error;
    return false;
}

// The last part of a path: what one folder entry holds.
std::size_t nameLength(const std::string& path) {
    // For "dir/ab" the slash is at 3, so the length is 6 - 3 - 1 = 2; a path without a slash
    // counts whole.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path.size() : path.size() - slash - 1;
}

}  // namespace

FileSystem::Status FakeFileSystem::status(const std::string& path) {
    // Asked first, so a path listed here fails even when a file exists there.
    if (const auto failing = statusFails.find(path); failing != statusFails.end()) {
        errno = failing->second;
        return {.error = failing->second};
    }
    // A link is reported as itself and not followed, so what it holds need not exist.
    if (links.count(path)) return {.exists = true, .symlink = true, .mode = 0777};
    if (const auto other = others.find(path); other != others.end())
        return {.exists = true, .folder = other->second == "folder", .mode = 0755};
    const auto it = files.find(path);
    // A missing file is an answer, not a failure: errno stays as it was.
    if (it == files.end()) return {};
    const File& f = it->second;
    Status s{.exists = true, .regular = true, .mode = f.mode, .owner = f.owner, .group = f.group};
    s.links = f.links;
    s.size = f.bytes.size();
    // Files share one device, so the inode alone tells them apart; it comes from the id, which a
    // rename keeps.
    s.device = 1;
    s.inode = unsigned(f.id);
    return s;
}

std::optional<std::string> FakeFileSystem::readLink(const std::string& path) {
    const auto it = links.find(path);
    if (it == links.end()) return std::nullopt;
    return it->second;
}

FakeFileSystem::File& FakeFileSystem::put(const std::string& path, std::string bytes, unsigned mode) {
    // Replaces what the path held, under a new id. The reference returned stays valid until this
    // entry is erased from the map.
    File& f = files[path] = File{std::move(bytes), mode, true, user, userGroup, 1, nextId_++, true};
    return f;
}

void FakeFileSystem::change() {
    // Calls are counted only while killAtChange is set. With 3, two calls go through and the third
    // throws; later ones run again, as the count has passed the number.
    if (killAtChange && ++changes == *killAtChange) throw Killed{};
}

FakeFileSystem::File* FakeFileSystem::fileOf(Handle h) {
    // A handle is in one of the two maps: unnamed_ holds the file itself, open_ only a path that
    // must still be in files.
    if (const auto u = unnamed_.find(h); u != unnamed_.end()) return &u->second;
    const auto it = open_.find(h);
    if (it == open_.end()) return nullptr;
    const auto f = files.find(it->second);
    return f == files.end() ? nullptr : &f->second;
}

FileSystem::Handle FakeFileSystem::openAs(const std::string& path) {
    open_[next_] = path;
    // Handles are never reused, so a closed one stays invalid.
    return next_++;
}

FileSystem::Handle FakeFileSystem::createNew(const std::string& path) {
    change();
    // The comma runs failWith for its errno, then gives -1 as the handle. Only the last part of
    // the path is measured: 255 bytes pass, 256 do not.
    if (nameLength(path) > 255) return failWith(ENAMETOOLONG), -1;
    // The added slash keeps "a" from matching "ab/x"; folders below the allowed one do match.
    if (refuseNewFiles || (newFilesOnlyIn && !path.starts_with(*newFilesOnlyIn + "/"))) return failWith(EACCES), -1;
    if (files.count(path) || links.count(path) || others.count(path)) return failWith(EEXIST), -1;
    // With the default umask of 022 the mode becomes 0644.
    put(path, "", 0666 & ~umask);
    return openAs(path);
}

FileSystem::Handle FakeFileSystem::openToWrite(const std::string& path) {
    const auto it = files.find(path);
    if (it == files.end()) return failWith(ENOENT), -1;
    if (!it->second.writable) return failWith(EACCES), -1;
    return openAs(path);
}

FileSystem::Handle FakeFileSystem::openToRead(const std::string& path) {
    const auto it = files.find(path);
    if (it == files.end()) return failWith(ENOENT), -1;
    if (!it->second.readable) return failWith(EACCES), -1;
    return openAs(path);
}

bool FakeFileSystem::writeAt(Handle h, std::uint64_t offset, std::string_view bytes) {
    change();
    File* f = fileOf(h);
    if (!f) return failWith(EBADF);
    // A gap before the offset is filled with zero bytes, which also keeps the subtraction below
    // from wrapping.
    if (f->bytes.size() < offset) f->bytes.resize(offset, '\0');
    // The write splits into bytes that overwrite and bytes that lengthen. With 10 bytes in the
    // file, 5 written at 8 give over = 2 and added = 3; with roomLeft at 1, one is appended, the
    // file ends at 11 bytes and the call fails with ENOSPC. What was written stays.
    const std::size_t over = std::min<std::size_t>(bytes.size(), f->bytes.size() - offset);
    f->bytes.replace(offset, over, bytes.substr(0, over));
    std::size_t added = bytes.size() - over;
    if (roomLeft) added = std::min(added, *roomLeft);
    f->bytes.append(bytes.substr(over, added));
    if (roomLeft) *roomLeft -= added;
    return over + added == bytes.size() || failWith(ENOSPC);
}

bool FakeFileSystem::read(Handle h, std::size_t limit, std::string& bytes, bool& more) {
    const File* f = fileOf(h);
    if (!f) return failWith(EBADF);
    more = f->bytes.size() > limit;
    bytes = f->bytes.substr(0, limit);
    return true;
}

bool FakeFileSystem::readAt(Handle h, std::uint64_t offset, std::size_t limit, std::string& bytes) {
    const File* f = fileOf(h);
    if (!f) return failWith(EBADF);
    // substr throws when it starts past the end, so a read there gives an empty string and
    // succeeds.
    bytes = offset < f->bytes.size() ? f->bytes.substr(std::size_t(offset), limit) : std::string();
    return true;
}

bool FakeFileSystem::cutTo(Handle h, std::uint64_t size) {
    change();
    File* f = fileOf(h);
    if (!f) return failWith(EBADF);
    // Only shortens: a size beyond the end leaves the file as it is.
    f->bytes.resize(std::min<std::uint64_t>(size, f->bytes.size()), '\0');
    return true;
}

bool FakeFileSystem::setMode(Handle h, unsigned mode) {
    change();
    File* f = fileOf(h);
    if (!f) return failWith(EBADF);
    f->mode = mode;
    return true;
}

bool FakeFileSystem::setOwner(Handle h, unsigned owner, unsigned group) {
    change();
    File* f = fileOf(h);
    if (!f) return failWith(EBADF);
    // Giving the owner and group it already has still succeeds.
    if (ownerCannotChange && (owner != f->owner || group != f->group)) return failWith(EPERM);
    f->owner = owner;
    f->group = group;
    return true;
}

bool FakeFileSystem::sync(Handle h) {
    change();
    return fileOf(h) ? !syncFails || failWith(EIO) : failWith(EBADF);
}

// Closing a handle that was never named drops its file with it.
bool FakeFileSystem::close(Handle h) { return open_.erase(h) == 1 || unnamed_.erase(h) == 1 || failWith(EBADF); }

bool FakeFileSystem::rename(const std::string& from, const std::string& to) {
    change();
    const auto it = files.find(from);
    if (it == files.end()) return failWith(ENOENT);
    if (renameFails) return failWith(EIO);
    // Copied before the erase, which ends the iterator. The copy keeps its id and replaces any
    // file at the new path.
    File moved = it->second;
    files.erase(it);
    files[to] = moved;
    return true;
}

bool FakeFileSystem::remove(const std::string& path) {
    change();
    return files.erase(path) == 1 || links.erase(path) == 1 || failWith(ENOENT);
}

bool FakeFileSystem::syncFolder(const std::string&) {
    change();
    return !(syncFails || folderSyncFails) || failWith(EIO);
}

FileSystem::Handle FakeFileSystem::createUnnamed(const std::string& folder) {
    if (!unnamedFiles) return FileSystem::createUnnamed(folder);
    change();
    // Here the folder itself is compared, with or without its closing slash; folders below it are
    // refused.
    if (refuseNewFiles || (newFilesOnlyIn && folder != *newFilesOnlyIn && folder != *newFilesOnlyIn + "/"))
        return failWith(EACCES), -1;
    unnamed_[next_] = File{"", 0666 & ~umask, true, user, userGroup, 1, nextId_++, true};
    return next_++;
}

bool FakeFileSystem::nameUnnamed(Handle h, const std::string& path) {
    change();
    const auto it = unnamed_.find(h);
    if (it == unnamed_.end()) return failWith(EBADF);
    if (files.count(path) || links.count(path) || others.count(path)) return failWith(EEXIST);
    files[path] = it->second;
    unnamed_.erase(it);
    // The same handle goes on working, now through the path.
    open_[h] = path;
    return true;
}

// Folders are not recorded; the call only counts as a change.
bool FakeFileSystem::makeFolder(const std::string&) {
    change();
    return true;
}

std::vector<std::string> FakeFileSystem::namesIn(const std::string& folder) {
    std::vector<std::string> names;
    // For "d" the prefix is "d/": "d/x" gives "x", while "d/e/y" is skipped for its further slash.
    // An empty prefix lists the paths without a slash.
    const std::string prefix = folder == "." || folder.empty() ? "" : folder.ends_with('/') ? folder : folder + "/";
    for (const auto& [path, file] : files)
        if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos)
            names.push_back(path.substr(prefix.size()));
    return names;
}

}  // namespace bytoman
