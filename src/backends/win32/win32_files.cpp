// SPDX-License-Identifier: GPL-3.0-or-later
// The host's own files on Windows, through the Win32 API: what the file
// service (files.h) writes and reads there. Paths are UTF-8 to the game and
// UTF-16 here; a failure leaves the errno value nearest to Windows' reason.
#include <windows.h>

#include <cerrno>
#include <vector>

#include "backends/host_files.h"
#include "backends/win32/win32_text.h"

namespace bytoman {

namespace {

// Windows' files have a read-only flag where POSIX has permission bits.
constexpr unsigned kReadOnlyMode = 0444, kWritableMode = 0666;

class Win32FileSystem : public FileSystem {
public:
    // Windows' paths, as DOS's, start at a drive ("C:") or a backslash too,
    // and either slash parts folders.
    std::string_view slashes() const override { return "/\\"; }
    bool fromTheTop(std::string_view path) const override {
        return !path.empty() && (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':'));
    }
    Status status(const std::string& path) override {
        const HANDLE h = CreateFileW(win32::widen(path).c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            // Only a name that is not there is missing; a file Windows would
            // not let us look at is not to be written from nothing.
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME)
                return {};
            return {.error = win32::errnoOf(error)};
        }
        Status s{.exists = true};
        BY_HANDLE_FILE_INFORMATION info{};
        if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info)) {
            s.folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            s.regular = !s.folder;
            s.mode = info.dwFileAttributes & FILE_ATTRIBUTE_READONLY ? kReadOnlyMode : kWritableMode;
            s.links = info.nNumberOfLinks;
            s.size = std::uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
            // 100-nanosecond steps from 1601.
            s.modified = std::int64_t(std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32 |
                                      info.ftLastWriteTime.dwLowDateTime) *
                         100;
        }
        CloseHandle(h);
        return s;
    }
    // Windows follows its links itself when a file is opened.
    std::optional<std::string> readLink(const std::string&) override { return std::nullopt; }
    Handle createNew(const std::string& path) override { return open(path, GENERIC_WRITE, CREATE_NEW); }
    // A read-only file is refused as Windows refuses it (which Wine run by
    // root, who may write anything, would not).
    Handle openToWrite(const std::string& path) override {
        const DWORD attributes = GetFileAttributesW(win32::widen(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            errno = EACCES;
            return -1;
        }
        return open(path, GENERIC_WRITE, OPEN_EXISTING);
    }
    Handle openToRead(const std::string& path) override { return open(path, GENERIC_READ, OPEN_EXISTING); }
    bool writeAt(Handle file, std::uint64_t offset, std::string_view bytes) override {
        const HANDLE h = handleOf(file);
        while (!bytes.empty()) {
            OVERLAPPED at{};
            at.Offset = DWORD(offset);
            at.OffsetHigh = DWORD(offset >> 32);
            DWORD n = 0;
            const DWORD chunk = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
            if (!WriteFile(h, bytes.data(), chunk, &n, &at)) return failed();
            if (n == 0) {
                errno = ENOSPC;
                return false;
            }
            bytes.remove_prefix(n);
            offset += n;
        }
        return true;
    }
    bool read(Handle file, std::size_t limit, std::string& bytes, bool& more) override {
        const HANDLE h = handleOf(file);
        if (GetFileType(h) != FILE_TYPE_DISK) {
            errno = EINVAL;
            return false;
        }
        bytes.clear();
        char buffer[65536];
        for (;;) {
            DWORD n = 0;
            if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) return failed();
            if (n == 0) break;
            if (bytes.size() + n > limit) {
                more = true;
                return true;
            }
            bytes.append(buffer, n);
        }
        more = false;
        return true;
    }
    bool readAt(Handle file, std::uint64_t offset, std::size_t limit, std::string& bytes) override {
        bytes.resize(limit);
        std::size_t got = 0;
        while (got < limit) {
            OVERLAPPED at{};
            at.Offset = DWORD(offset + got);
            at.OffsetHigh = DWORD((offset + got) >> 32);
            DWORD n = 0;
            const DWORD want = DWORD(std::min<std::size_t>(limit - got, 1u << 20));
            if (!ReadFile(handleOf(file), bytes.data() + got, want, &n, &at)) {
                if (GetLastError() == ERROR_HANDLE_EOF) break;
                return failed();
            }
            if (n == 0) break;
            got += n;
        }
        bytes.resize(got);
        return true;
    }
    bool cutTo(Handle file, std::uint64_t size) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = LONGLONG(size);
        return SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end) || failed();
    }
    bool setMode(Handle file, unsigned mode) override {
        FILE_BASIC_INFO basic{};
        const HANDLE h = handleOf(file);
        if (!GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic)) return failed();
        const DWORD readOnly = mode & 0222 ? 0 : FILE_ATTRIBUTE_READONLY;
        if ((basic.FileAttributes & FILE_ATTRIBUTE_READONLY) == readOnly) return true;
        basic.FileAttributes = (basic.FileAttributes & ~DWORD(FILE_ATTRIBUTE_READONLY)) | readOnly;
        if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        return SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic) || failed();
    }
    // A file made by the player is the player's: there is no owner to keep.
    bool setOwner(Handle, unsigned, unsigned) override { return true; }
    bool sync(Handle file) override { return FlushFileBuffers(handleOf(file)) || failed(); }
    bool close(Handle file) override {
        const HANDLE h = handleOf(file);
        if (h == INVALID_HANDLE_VALUE) {
            errno = EBADF;
            return false;
        }
        open_[std::size_t(file)] = INVALID_HANDLE_VALUE;
        return CloseHandle(h) || failed();
    }
    bool rename(const std::string& from, const std::string& to) override {
        return MoveFileExW(win32::widen(from).c_str(), win32::widen(to).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
               failed();
    }
    bool remove(const std::string& path) override { return DeleteFileW(win32::widen(path).c_str()) || failed(); }
    // The rename above is written through: there is no folder to sync.
    bool syncFolder(const std::string&) override { return true; }
    // Each folder on the way is made where it is missing ("C:" and a
    // share's name are never made); the last must be a folder at the end.
    bool makeFolder(const std::string& folder) override {
        const std::wstring wide = win32::widen(folder);
        for (std::size_t at = wide.find_first_of(L"\\/", 1); at != std::wstring::npos;
             at = wide.find_first_of(L"\\/", at + 1))
            CreateDirectoryW(wide.substr(0, at).c_str(), nullptr);
        if (CreateDirectoryW(wide.c_str(), nullptr)) return true;
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
        SetLastError(error == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : error);
        return failed();
    }
    std::vector<std::string> namesIn(const std::string& folder) override {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(win32::widen(folder + "\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do names.push_back(win32::narrow(found.cFileName));
        while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

private:
    static bool failed() {
        win32::setErrnoFromLastError();
        return false;
    }

    Handle open(const std::string& path, DWORD access, DWORD how) {
        const HANDLE h = CreateFileW(win32::widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                     how, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            failed();
            return -1;
        }
        std::size_t slot = 0;
        while (slot < open_.size() && open_[slot] != INVALID_HANDLE_VALUE) ++slot;
        if (slot == open_.size())
            open_.push_back(h);
        else
            open_[slot] = h;
        return Handle(slot);
    }

    HANDLE handleOf(Handle file) const {
        if (file < 0 || std::size_t(file) >= open_.size()) return INVALID_HANDLE_VALUE;
        return open_[std::size_t(file)];
    }

    std::vector<HANDLE> open_;  // by handle number; INVALID_HANDLE_VALUE where none
};

}  // namespace

FileSystem& hostFileSystem() {
    static Win32FileSystem host;
    return host;
}

}  // namespace bytoman
