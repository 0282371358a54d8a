// SPDX-License-Identifier: GPL-3.0-or-later
// A file system in memory, for tests: its files are plain strings, and it
// fails on purpose where a test asks it to (no room, no permission, a
// rename or a sync that fails, an owner that cannot be given), so that
// every failure path can be walked without tricks on the host. Failures
// leave their reason in errno, as the host's calls do.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace bytoman {

class FakeFileSystem : public FileSystem {
public:
    struct File {
        std::string bytes;
        unsigned mode = 0644;
        bool writable = true;
        unsigned owner = 1000, group = 1000;
        unsigned links = 1;
        int id = 0;  // the file itself, whatever its name: a rename keeps it, a new file gets another
        bool readable = true;
    };
    std::map<std::string, File> files;
    std::map<std::string, std::string> links;  // a symbolic link and what it holds
    std::map<std::string, std::string> others;  // a FIFO, a device, a folder: what it is
    unsigned umask = 022;
    unsigned user = 1000, userGroup = 1000;  // who makes new files

    // No new file can be made anywhere, or anywhere but in this folder.
    bool refuseNewFiles = false;
    std::optional<std::string> newFilesOnlyIn;
    // Writes that make files longer fail once this many bytes in all have
    // been added; writing over bytes already there needs no room.
    std::optional<std::size_t> roomLeft;
    bool renameFails = false;
    bool syncFails = false;  // of files and folders
    bool folderSyncFails = false;
    // Looking at these paths fails with that errno value (EIO, EACCES).
    std::map<std::string, int> statusFails;
    // Makes files with no name until they are named, as Linux's O_TMPFILE.
    bool unnamedFiles = false;
    // The machine stops at this call that changes the disk (the first is
    // 1): the call does nothing and throws Killed, and what is on the disk
    // stays as it is. `changes` counts the calls so far.
    std::optional<int> killAtChange;
    int changes = 0;
    struct Killed {};
    // A file cannot be given another owner or group than it has.
    bool ownerCannotChange = false;

    Status status(const std::string& path) override;
    std::optional<std::string> readLink(const std::string& path) override;
    Handle createNew(const std::string& path) override;
    Handle openToWrite(const std::string& path) override;
    Handle openToRead(const std::string& path) override;
    bool writeAt(Handle file, std::uint64_t offset, std::string_view bytes) override;
    bool read(Handle file, std::size_t limit, std::string& bytes, bool& more) override;
    bool readAt(Handle file, std::uint64_t offset, std::size_t limit, std::string& bytes) override;
    bool cutTo(Handle file, std::uint64_t size) override;
    bool setMode(Handle file, unsigned mode) override;
    bool setOwner(Handle file, unsigned owner, unsigned group) override;
    bool sync(Handle file) override;
    bool close(Handle file) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool syncFolder(const std::string& folder) override;
    Handle createUnnamed(const std::string& folder) override;
    bool nameUnnamed(Handle file, const std::string& path) override;
    std::vector<std::string> namesIn(const std::string& folder) override;
    bool makeFolder(const std::string& folder) override;

    int openCount() const { return int(open_.size()); }
    // A file as a test puts it there, with an id of its own.
    File& put(const std::string& path, std::string bytes, unsigned mode = 0644);

private:
    File* fileOf(Handle h);
    void change();  // each call that changes the disk, where a kill may come
    Handle openAs(const std::string& path);

    std::map<Handle, std::string> open_;
    std::map<Handle, File> unnamed_;  // made, and not named yet
    Handle next_ = 3;
    int nextId_ = 1;
};

}  // namespace bytoman
