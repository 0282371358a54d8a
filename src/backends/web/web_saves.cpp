// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/web/web_saves.h"

#include <dirent.h>
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <vector>

// Copies the files to lasting storage and sleeps until that is done:
// 1 when it worked.
// clang-format off
EM_JS(int, web_persist, (const char* path), {
    const file = UTF8ToString(path);
    return Asyncify.handleSleep(wakeUp => BytomanWorker.persist(file, ok => wakeUp(ok === true ? 1 : 0)));
});
// Whether other tabs saved what this one has not taken in yet.
EM_JS(int, web_stale, (), { return BytomanWorker.stale ? 1 : 0; });
// Sleeps until what other tabs saved is in. It always sleeps: the runtime
// comes back into it on waking, when the tabs' files are in, and a sleep
// that was begun must be ended there.
EM_JS(void, web_fresh, (), {
    Asyncify.handleSleep(wakeUp => BytomanWorker.whenFresh(wakeUp));
});
// clang-format on

namespace bytoman {

namespace {

// The path with its "." and ".." and doubled slashes resolved, as a list of
// names from the root.
std::vector<std::string> resolved(const std::string& path) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at <= path.size()) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, slash - at);
        if (name == "..") {
            if (!names.empty()) names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        at = slash + 1;
    }
    return names;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// DOS and Windows find a file whatever case its name is typed in: a path of
// the kept folder names the file there whose name differs only in case.
std::string WebSaves::asThere(const std::string& path) {
    if (!isKept(path) || inner_.status(path).exists) return path;
    const std::size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash), name = path.substr(slash + 1);
    std::string found = path;
    if (DIR* d = ::opendir(folder.empty() ? "/" : folder.c_str())) {
        while (const dirent* entry = ::readdir(d))
            if (sameIgnoringCase(entry->d_name, name)) found = folder + "/" + entry->d_name;
        ::closedir(d);
    }
    return found;
}

// A file of the kept folder itself (the folder below it is not kept by the page).
bool WebSaves::isKept(const std::string& path) const {
    const std::vector<std::string> names = resolved(path), folder = resolved(kept_);
    return path.starts_with('/') && names.size() == folder.size() + 1 &&
           std::equal(folder.begin(), folder.end(), names.begin());
}

FileSystem::Status WebSaves::status(const std::string& path) {
    if (web_stale()) web_fresh();
    return inner_.status(asThere(path));
}

// Refuses a path out of the kept folder, as the host refuses a folder it
// may not write in.
bool WebSaves::refused(const std::string& path) const {
    if (isKept(path)) return false;
    errno = EACCES;
    return true;
}

bool WebSaves::keep(const std::string& path) {
    const bool kept = web_persist(path.c_str()) == 1;
    return kept;
}

FileSystem::Handle WebSaves::createNew(const std::string& path) { return refused(path) ? -1 : inner_.createNew(path); }

FileSystem::Handle WebSaves::openToWrite(const std::string& path) {
    if (refused(path)) return -1;
    const std::string there = asThere(path);
    const Handle file = inner_.openToWrite(there);
    if (file >= 0) inPlace_[file] = {there, false};
    return file;
}

FileSystem::Handle WebSaves::openToRead(const std::string& path) { return inner_.openToRead(asThere(path)); }

bool WebSaves::writeAt(Handle file, std::uint64_t offset, std::string_view bytes) {
    if (const auto it = inPlace_.find(file); it != inPlace_.end()) it->second.written = true;
    return inner_.writeAt(file, offset, bytes);
}

bool WebSaves::cutTo(Handle file, std::uint64_t size) {
    if (const auto it = inPlace_.find(file); it != inPlace_.end()) it->second.written = true;
    return inner_.cutTo(file, size);
}

bool WebSaves::close(Handle file) {
    const bool closed = inner_.close(file);
    const auto it = inPlace_.find(file);
    if (it == inPlace_.end()) return closed;
    const InPlace rewritten = it->second;
    inPlace_.erase(it);
    if (!rewritten.written) return closed;
    return keep(rewritten.path) && closed;
}

bool WebSaves::rename(const std::string& from, const std::string& to) {
    const std::string there = asThere(to);
    return !refused(there) && inner_.rename(from, there) && keep(there);
}

}  // namespace bytoman
