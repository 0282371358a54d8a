// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/web/web_saves.h"

#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <vector>

// Copies the files to lasting storage and sleeps until that is done:
// 1 when it worked.
// clang-format off
EM_JS(int, web_persist, (const char* path), {
    const file = UTF8ToString(path);
    return Asyncify.handleSleep(wakeUp => BytomanPage.persist(file, ok => wakeUp(ok ? 1 : 0)));
});
// Before a file is looked at: sleeps until what other tabs saved is in.
EM_JS(void, web_fresh, (), {
    if (BytomanPage.stale) Asyncify.handleSleep(wakeUp => BytomanPage.whenFresh(wakeUp));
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

}  // namespace

// A file of the kept folder itself (the folder below it is not kept by the page).
bool WebSaves::isKept(const std::string& path) const {
    const std::vector<std::string> names = resolved(path), folder = resolved(kept_);
    return path.starts_with('/') && names.size() == folder.size() + 1 &&
           std::equal(folder.begin(), folder.end(), names.begin());
}

FileSystem::Status WebSaves::status(const std::string& path) {
    web_fresh();
    return inner_.status(path);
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
    if (kept && keptTold_) keptTold_(path);
    return kept;
}

FileSystem::Handle WebSaves::createNew(const std::string& path) { return refused(path) ? -1 : inner_.createNew(path); }

FileSystem::Handle WebSaves::openToWrite(const std::string& path) {
    if (refused(path)) return -1;
    const Handle file = inner_.openToWrite(path);
    if (file >= 0) inPlace_[file] = {path, false};
    return file;
}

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
    return !refused(to) && inner_.rename(from, to) && keep(to);
}

}  // namespace bytoman
