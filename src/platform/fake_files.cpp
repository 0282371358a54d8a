// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fake_files.h"

#include <algorithm>

namespace bytoman {

FileSystem::Status FakeFileSystem::status(const std::string& path) {
    // Links are looked up first and not followed, so a path in both maps counts as a link.
    if (links.count(path)) return {true, false, true, 0777};
    const auto it = files.find(path);
    if (it == files.end()) return {};
    return {true, true, false, it->second.mode};
}

std::optional<std::string> FakeFileSystem::readLink(const std::string& path) {
    const auto it = links.find(path);
    if (it == links.end()) return std::nullopt;
    return it->second;
}

FakeFileSystem::File* FakeFileSystem::fileOf(Handle h) {
    // A handle stands for a path, not for a file's bytes: after a rename or removal it finds
    // nothing, unless a file is at that path again.
    const auto it = open_.find(h);
    if (it == open_.end()) return nullptr;
    const auto f = files.find(it->second);
    return f == files.end() ? nullptr : &f->second;
}

FileSystem::Handle FakeFileSystem::openAs(const std::string& path) {
    // Numbers only go up, so a closed handle is not given out again.
    open_[next_] = path;
    return next_++;
}

FileSystem::Handle FakeFileSystem::createNew(const std::string& path) {
    if (refuseNewFiles || files.count(path) || links.count(path)) return -1;
    // With the default umask of 022 the mode comes out as 0644.
    files[path] = File{"", 0666 & ~umask, true};
    return openAs(path);
}

FileSystem::Handle FakeFileSystem::openToReplace(const std::string& path) {
    const auto it = files.find(path);
    if (it == files.end() || !it->second.writable) return -1;
    // The old bytes go at the open, before anything is written.
    it->second.bytes.clear();
    return openAs(path);
}

FileSystem::Handle FakeFileSystem::openToRead(const std::string& path) {
    return files.count(path) ? openAs(path) : -1;
}

bool FakeFileSystem::write(Handle h, std::string_view bytes) {
    File* f = fileOf(h);
    if (!f) return false;
    // What fits is kept even when the write fails: with 10 bytes of room, writing 4 succeeds, then
    // writing 8 stores 6, leaves 0 and returns false.
    const std::size_t fits = roomLeft ? std::min(*roomLeft, bytes.size()) : bytes.size();
    f->bytes.append(bytes.substr(0, fits));
    if (roomLeft) *roomLeft -= fits;
    return fits == bytes.size();
}

bool FakeFileSystem::read(Handle h, std::size_t limit, std::string& bytes, bool& more) {
    const File* f = fileOf(h);
    if (!f) return false;
    // A file of exactly `limit` bytes has no more to give.
    more = f->bytes.size() > limit;
    bytes = f->bytes.substr(0, limit);
    return true;
}

bool FakeFileSystem::setMode(Handle h, unsigned mode) {
    File* f = fileOf(h);
    if (!f) return false;
    f->mode = mode;
    return true;
}

bool FakeFileSystem::sync(Handle h) { return fileOf(h) && !syncFails; }

bool FakeFileSystem::close(Handle h) { return open_.erase(h) == 1; }

bool FakeFileSystem::rename(const std::string& from, const std::string& to) {
    const auto it = files.find(from);
    if (renameFails || it == files.end()) return false;
    // Copied before the erase, which ends the iterator; erasing before storing also keeps the file
    // when both names are the same.
    File moved = it->second;
    files.erase(it);
    files[to] = moved;
    return true;
}

// A link is removed itself, and what it points to stays.
bool FakeFileSystem::remove(const std::string& path) { return files.erase(path) == 1 || links.erase(path) == 1; }

bool FakeFileSystem::syncFolder(const std::string&) { return !syncFails; }

}  // namespace bytoman
