// SPDX-License-Identifier: GPL-3.0-or-later
// The host's own files, through POSIX: what the file service (files.h)
// writes and reads on a desktop, and in the browser's file system.
#include "backends/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace bytoman {

namespace {

class HostFileSystem : public FileSystem {
public:
    std::optional<unsigned> runsAs() override { return unsigned(::geteuid()); }
    Status status(const std::string& path) override {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return {.error = errno == ENOENT || errno == ENOTDIR ? 0 : errno};
        Status s{.exists = true, .regular = S_ISREG(st.st_mode), .symlink = S_ISLNK(st.st_mode)};
        s.folder = S_ISDIR(st.st_mode);
        s.mode = unsigned(st.st_mode & 07777);
        s.owner = st.st_uid;
        s.group = st.st_gid;
        s.links = unsigned(st.st_nlink);
        s.size = std::uint64_t(st.st_size);
        s.device = std::uint64_t(st.st_dev);
        s.inode = std::uint64_t(st.st_ino);
        s.modified = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        return s;
    }
    std::optional<std::string> readLink(const std::string& path) override {
        std::string target(4096, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || std::size_t(n) >= target.size()) return std::nullopt;
        target.resize(std::size_t(n));
        return target;
    }
    Handle createNew(const std::string& path) override {
        return retry([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666); });
    }
    Handle openToWrite(const std::string& path) override {
        return retry([&] { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK); });
    }
    Handle openToRead(const std::string& path) override {
        return retry([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    }
    bool writeAt(Handle fd, std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset));
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) errno = ENOSPC;
            if (n <= 0) return false;
            bytes.remove_prefix(std::size_t(n));
            offset += std::uint64_t(n);
        }
        return true;
    }
    bool read(Handle fd, std::size_t limit, std::string& bytes, bool& more) override {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return false;
        if (!S_ISREG(st.st_mode)) {
            errno = EINVAL;
            return false;
        }
        bytes.clear();
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            if (bytes.size() + std::size_t(n) > limit) {
                more = true;
                return true;
            }
            bytes.append(buffer, std::size_t(n));
        }
        more = false;
        return true;
    }
    bool readAt(Handle fd, std::uint64_t offset, std::size_t limit, std::string& bytes) override {
        bytes.resize(limit);
        std::size_t got = 0;
        while (got < limit) {
            const ssize_t n = ::pread(fd, bytes.data() + got, limit - got, off_t(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return false;
            if (n == 0) break;
            got += std::size_t(n);
        }
        bytes.resize(got);
        return true;
    }
    bool cutTo(Handle fd, std::uint64_t size) override { return ::ftruncate(fd, off_t(size)) == 0; }
    bool setMode(Handle fd, unsigned mode) override { return ::fchmod(fd, mode_t(mode)) == 0; }
    bool setOwner(Handle fd, unsigned owner, unsigned group) override {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_uid == owner && st.st_gid == group) return true;
        return ::fchown(fd, uid_t(owner), gid_t(group)) == 0;
    }
    bool sync(Handle fd) override { return ::fsync(fd) == 0; }
    bool close(Handle fd) override { return ::close(fd) == 0; }
    bool rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    bool syncFolder(const std::string& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        // A file system that syncs no folders says EINVAL: its renames
        // last as they are.
        const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
        const int error = errno;
        ::close(fd);
        errno = error;
        return synced;
    }

    Handle createUnnamed(const std::string& folder) override {
#ifdef O_TMPFILE
        // The file has no name and vanishes on close unless nameUnnamed links it first.
        return retry([&] { return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); });
#else
        return FileSystem::createUnnamed(folder);
#endif
    }
    bool nameUnnamed(Handle fd, const std::string& path) override {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        // The /proc entry is a link to the open file, so it has to be followed. An existing path
        // is not replaced: linkat fails with EEXIST.
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
    }
    bool makeFolder(const std::string& folder) override {
        // Makes each parent in turn: "/a/b" makes "/a", then "/a/b". The search starts at 1 to
        // pass over the root's slash.
        for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
            const std::string part = folder.substr(0, slash);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
            if (slash != std::string::npos) continue;
            // What was there already must be a folder (or a link to one).
            struct stat there {};
            // errno may still be EEXIST from a parent although the last mkdir succeeded; stat then
            // finds the new folder, and the check passes.
            if (errno == EEXIST && (::stat(part.c_str(), &there) != 0 || !S_ISDIR(there.st_mode))) {
                errno = ENOTDIR;
                return false;
            }
            return true;
        }
    }
    std::vector<std::string> namesIn(const std::string& folder) override {
        std::vector<std::string> names;
        if (DIR* d = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(d)) names.emplace_back(entry->d_name);
            ::closedir(d);
        }
        // The names are in no set order and include "." and ".." where the system lists them; a
        // folder that can't be opened gives an empty list.
        return names;
    }

private:
    template <class Open>
    static Handle retry(Open open) {
        // A signal can interrupt an open before it has done anything, so EINTR means asking again.
        int fd;
        do fd = open();
        while (fd < 0 && errno == EINTR);
        return fd;
    }
};

}  // namespace

FileSystem& hostFileSystem() {
    static HostFileSystem host;
    return host;
}

}  // namespace bytoman
