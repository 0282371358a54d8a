// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files.h"

#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace bytoman {

namespace {

class HostFileSystem : public FileSystem {
public:
    Status status(const std::string& path) override {
        struct stat st{};
        if (::lstat(path.c_str(), &st) != 0) return {};
        return {true, S_ISREG(st.st_mode), S_ISLNK(st.st_mode), unsigned(st.st_mode & 07777)};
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
    Handle openToReplace(const std::string& path) override {
        return retry([&] { return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW); });
    }
    Handle openToRead(const std::string& path) override {
        return retry([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    }
    bool write(Handle fd, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            bytes.remove_prefix(std::size_t(n));
        }
        return true;
    }
    bool read(Handle fd, std::size_t limit, std::string& bytes, bool& more) override {
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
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
    bool setMode(Handle fd, unsigned mode) override { return ::fchmod(fd, mode_t(mode)) == 0; }
    bool sync(Handle fd) override { return ::fsync(fd) == 0; }
    bool close(Handle fd) override { return ::close(fd) == 0; }
    bool rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    bool remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    bool syncFolder(const std::string& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        return synced;
    }

private:
    template <class Open>
    static Handle retry(Open open) {
        int fd;
        do fd = open();
        while (fd < 0 && errno == EINTR);
        return fd;
    }
};

FileSystem* gAttached = nullptr;
std::string gRelativeBase;

std::string fromBase(const std::string& path) {
    if (gRelativeBase.empty() || path.empty() || path.front() == '/') return path;
    return gRelativeBase + (gRelativeBase.back() == '/' ? "" : "/") + path;
}

// The folder part of a path, with its final slash; empty for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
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
    return std::nullopt;
}

std::string temporaryNameBeside(const std::string& target) {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name = target + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// Writes, syncs and closes; the file is closed whatever failed.
bool writeAndClose(FileSystem& fs, FileSystem::Handle file, std::string_view bytes) {
    const bool written = fs.write(file, bytes) && fs.sync(file);
    return fs.close(file) && written;
}

// The last resort, when nothing can be made beside the target: rewrite the
// target itself. A failure then is told, though the old contents are gone.
bool writeInPlace(FileSystem& fs, const std::string& target, bool exists, std::string_view bytes) {
    const FileSystem::Handle file = exists ? fs.openToReplace(target) : fs.createNew(target);
    if (file < 0) return false;
    if (writeAndClose(fs, file, bytes)) return true;
    if (!exists) fs.remove(target);
    return false;
}

}  // namespace

FileSystem& hostFileSystem() {
    static HostFileSystem host;
    return host;
}

FileSystem& fileSystem() { return gAttached ? *gAttached : hostFileSystem(); }
void attachFileSystem(FileSystem* files) { gAttached = files; }
void setRelativePathBase(std::string folder) { gRelativeBase = std::move(folder); }

std::optional<std::string> readWholeFile(const std::string& path, std::size_t limit) {
    FileSystem& fs = fileSystem();
    const auto target = path.empty() ? std::nullopt : followLinks(fs, fromBase(path));
    if (!target || !fs.status(*target).regular) return std::nullopt;
    const FileSystem::Handle file = fs.openToRead(*target);
    if (file < 0) return std::nullopt;
    std::string bytes;
    bool more = false;
    const bool read = fs.read(file, limit, bytes, more);
    fs.close(file);
    if (!read || more) return std::nullopt;
    return bytes;
}

bool writeFileSafely(const std::string& path, std::string_view bytes) {
    FileSystem& fs = fileSystem();
    const auto target = path.empty() ? std::nullopt : followLinks(fs, fromBase(path));
    if (!target) return false;
    const FileSystem::Status old = fs.status(*target);
    if (old.exists && !old.regular) return false;

    std::string temp;
    FileSystem::Handle file = -1;
    for (int attempt = 0; attempt < 8 && file < 0; ++attempt) file = fs.createNew(temp = temporaryNameBeside(*target));
    if (file < 0) return writeInPlace(fs, *target, old.exists, bytes);

    // A replaced file keeps its mode; a new one has 0666 less the umask.
    const bool moded = !old.exists || fs.setMode(file, old.mode);
    if (writeAndClose(fs, file, bytes) && moded && fs.rename(temp, *target)) {
        const std::string folder = folderOf(*target);
        fs.syncFolder(folder.empty() ? "." : folder);
        return true;
    }
    fs.remove(temp);
    return false;
}

}  // namespace bytoman
