// SPDX-License-Identifier: GPL-3.0-or-later
// A file system in memory, for tests: its files are plain strings, and it
// fails on purpose where a test asks it to (no room, no permission, a
// rename or a sync that fails), so that every failure path can be walked
// without tricks on the host.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace bytoman {

class FakeFileSystem : public FileSystem {
public:
    struct File {
        std::string bytes;
        unsigned mode = 0644;
        bool writable = true;
    };
    std::map<std::string, File> files;
    std::map<std::string, std::string> links;  // a symbolic link and what it holds
    unsigned umask = 022;

    // No new file can be made anywhere.
    bool refuseNewFiles = false;
    // Writes fail once this many bytes in all have been written.
    std::optional<std::size_t> roomLeft;
    bool renameFails = false;
    bool syncFails = false;

    Status status(const std::string& path) override;
    std::optional<std::string> readLink(const std::string& path) override;
    Handle createNew(const std::string& path) override;
    Handle openToReplace(const std::string& path) override;
    Handle openToRead(const std::string& path) override;
    bool write(Handle file, std::string_view bytes) override;
    bool read(Handle file, std::size_t limit, std::string& bytes, bool& more) override;
    bool setMode(Handle file, unsigned mode) override;
    bool sync(Handle file) override;
    bool close(Handle file) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool syncFolder(const std::string& folder) override;

    int openCount() const { return int(open_.size()); }

private:
    File* fileOf(Handle h);
    Handle openAs(const std::string& path);

    std::map<Handle, std::string> open_;
    Handle next_ = 3;
};

}  // namespace bytoman
