// SPDX-License-Identifier: GPL-3.0-or-later
// The few operations on files that the file service (files.h) is made of,
// one virtual each, so that a test can put a file system in place of the
// host's that fails on purpose. A call that fails leaves its reason in
// errno, as the host's own calls do.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bytoman {

class FileSystem {
public:
    using Handle = int;  // negative: no file
    struct Status {
        bool exists = false;
        bool regular = false;
        bool symlink = false;
        bool folder = false;
        unsigned mode = 0;  // permission bits
        unsigned owner = 0, group = 0;
        unsigned links = 1;  // names of the same file
        std::uint64_t size = 0;
        // The file itself, whatever its name (its device and inode): 0 where
        // the file system does not say.
        std::uint64_t device = 0, inode = 0;
        // When it was last written, in nanoseconds from the system's epoch:
        // for ordering only; 0 where the file system does not say.
        std::int64_t modified = 0;
        // Why the path could not be looked at, where that is not because
        // nothing is there (an errno value; 0: looked at, or missing).
        int error = 0;
    };

    virtual ~FileSystem() = default;
    // The path itself (a symbolic link is not followed); nothing there is
    // missing only when the system says so (ENOENT, ENOTDIR).
    virtual Status status(const std::string& path) = 0;
    virtual std::optional<std::string> readLink(const std::string& path) = 0;
    // A new file that must not exist yet, mode 0666 less the umask.
    virtual Handle createNew(const std::string& path) = 0;
    // An existing file, for writing over its bytes (nothing is cut).
    virtual Handle openToWrite(const std::string& path) = 0;
    virtual Handle openToRead(const std::string& path) = 0;
    // Writes every byte from the offset on, or fails.
    virtual bool writeAt(Handle file, std::uint64_t offset, std::string_view bytes) = 0;
    // Up to `limit` bytes, then whether more followed.
    virtual bool read(Handle file, std::size_t limit, std::string& bytes, bool& more) = 0;
    // Up to `limit` bytes from the offset on (fewer at the end, none past
    // it), for a file read a piece at a time.
    virtual bool readAt(Handle file, std::uint64_t offset, std::size_t limit, std::string& bytes) = 0;
    virtual bool cutTo(Handle file, std::uint64_t size) = 0;
    virtual bool setMode(Handle file, unsigned mode) = 0;
    virtual bool setOwner(Handle file, unsigned owner, unsigned group) = 0;
    virtual bool sync(Handle file) = 0;
    virtual bool close(Handle file) = 0;
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual bool syncFolder(const std::string& folder) = 0;
    // A new file in the folder with no name yet, so that a kill leaves
    // nothing behind; -1 where the file system makes none.
    virtual Handle createUnnamed(const std::string& folder) {
        (void)folder;
        errno = EOPNOTSUPP;
        return -1;
    }
    // Gives such a file a name that must not exist yet.
    virtual bool nameUnnamed(Handle file, const std::string& path) {
        (void)file, (void)path;
        errno = EOPNOTSUPP;
        return false;
    }
    // Makes the folder (and those above it) for the program's own files.
    virtual bool makeFolder(const std::string& folder) {
        (void)folder;
        errno = EOPNOTSUPP;
        return false;
    }
    // The user the program runs as, whom links in shared folders must be
    // made by (files.cpp); none where the system has no such rule.
    virtual std::optional<unsigned> runsAs() { return std::nullopt; }
    // How the system writes a path: the characters that part its folders,
    // and whether it starts at the top (else it is taken from the folder
    // relative names go to). POSIX's unless the system's are other.
    virtual std::string_view slashes() const { return "/"; }
    virtual bool fromTheTop(std::string_view path) const { return !path.empty() && path.front() == '/'; }
    // The names in a folder; none where it cannot be read.
    virtual std::vector<std::string> namesIn(const std::string& folder) {
        (void)folder;
        return {};
    }
};

// The file system the program uses, attached as it starts (the host's,
// from its backend, or a test's); with none attached, every call fails
// (ENODEV).
FileSystem& fileSystem();
void attachFileSystem(FileSystem* files);

}  // namespace bytoman
