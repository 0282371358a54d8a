// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/web/web_saves.h"

#include <emscripten.h>

// Copies the files to lasting storage and sleeps until that is done:
// 1 when it worked.
// clang-format off
EM_JS(int, web_persist, (), {
    return Asyncify.handleSleep(wakeUp => BytomanPage.persist(ok => wakeUp(ok ? 1 : 0)));
});
// clang-format on

namespace bytoman {

FileSystem::Handle WebSaves::openToWrite(const std::string& path) {
    const Handle file = inner_.openToWrite(path);
    if (file >= 0) existing_.insert(file);
    return file;
}

bool WebSaves::writeAt(Handle file, std::uint64_t offset, std::string_view bytes) {
    if (existing_.count(file)) rewritten_.insert(file);
    return inner_.writeAt(file, offset, bytes);
}

bool WebSaves::cutTo(Handle file, std::uint64_t size) {
    if (existing_.count(file)) rewritten_.insert(file);
    return inner_.cutTo(file, size);
}

bool WebSaves::close(Handle file) {
    const bool closed = inner_.close(file);
    existing_.erase(file);
    if (!rewritten_.erase(file)) return closed;
    return web_persist() == 1 && closed;
}

bool WebSaves::rename(const std::string& from, const std::string& to) {
    return inner_.rename(from, to) && web_persist() == 1;
}

}  // namespace bytoman
