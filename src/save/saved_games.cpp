#include "save/saved_games.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <vector>

#include "save/path_box.h"
#include "save/save_file.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

namespace {

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Written beside the target and renamed over it, so that a failed save never
// destroys the last good one.
bool writeSaveFile(const std::string& path, const PlayerState& state) {
    if (path.empty()) return false;
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const bool written = writeAll(fd, saveFileBytes(state)) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed) ::fchmodat(AT_FDCWD, name.data(), 0644, 0);
    if (written && closed && ::rename(name.data(), path.c_str()) == 0) return true;
    ::unlink(name.data());
    return false;
}

bool readSaveFile(const std::string& path, PlayerState& state) {
    struct stat st{};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    return in && loadSaveGame(in, state);
}

void runSaveGame(const PlayerState& state) {
    const PathAnswer answer = askFilePath(txt::kSavePrompt);
    if (!answer.confirmed || writeSaveFile(answer.path, state)) return;
    runMessageBox({.title = {}, .lines = {txt::kNotSaved1, txt::kNotSaved2}});
}

void runLoadGame(PlayerState& state) {
    const PathAnswer answer = askFilePath(txt::kLoadPrompt);
    if (!answer.confirmed || readSaveFile(answer.path, state)) return;
    runMessageBox({.title = {}, .lines = {txt::kNotLoaded1, txt::kNotLoaded2}});
}

}  // namespace bytoman
