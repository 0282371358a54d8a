// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/saved_games.h"

#include <string>

#include "platform/files.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "save/path_box.h"
#include "save/save_file.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

SaveWritten writeSaveFile(const std::string& path, const PlayerState& state) {
    const Written written = writeTypedFile(path, saveFileBytes(state));
    return {.saved = written.inPlace(), .confirmed = written.kept()};
}

bool readSaveFile(const std::string& path, PlayerState& state) {
    const auto bytes = readWholeFile(path, kLargestSaveFile);
    if (!bytes) return false;
    const auto loaded = loadSaveLines(readSaveLines(*bytes), state);
    if (loaded) state = *loaded;
    return loaded.has_value();
}

namespace {

// A name with nothing before its extension (".SAV", what "игра.sav" is
// once the box has dropped the letters it does not take) is no DOS name:
// DOS made no such file, and here it would be one a file manager hides.
bool dosName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    return !name.starts_with('.');
}

// The saved games the comforts list under the path box: the files here
// whose name the box can type and that load as a game, the newest first.
PathBoxList savedGamesHere(bool pickConfirms) {
    constexpr std::size_t kNamesLookedAt = 1000, kGamesListed = 140;
    PathBoxList list{.names = {}, .pickConfirms = pickConfirms, .proposed = {}};
    for (const std::string& name : filesHereNewestFirst(kNamesLookedAt)) {
        if (list.names.size() == kGamesListed) break;
        PlayerState scratch;
        if (typableName(name) && readSaveFile(name, scratch)) list.names.push_back(name);
    }
    return list;
}

// The first of GAME1.SAV, GAME2.SAV, ... that names no file here.
std::string freeName() {
    for (int n = 1;; ++n)
        if (std::string name = "GAME" + std::to_string(n) + ".SAV"; !pathTaken(name) || n == 9999) return name;
}

// The comforts say where the game went: a long path by its end.
void sayWhereSaved(const std::string& path) {
    constexpr std::size_t kLineChars = 36;
    const std::string shown = path.size() <= kLineChars ? path : "..." + path.substr(path.size() - (kLineChars - 3));
    runMessageBox({.title = {}, .lines = {txt::kSaved, shown}});
}

}  // namespace

void runSaveGame(const PlayerState& state) { saveGameAsked(state); }

bool saveGameAsked(const PlayerState& state) {
    PathBoxList games = comforts() ? savedGamesHere(false) : PathBoxList{};
    if (comforts()) games.proposed = freeName();
    const PathAnswer answer = askFilePath(txt::kSavePrompt, {}, &games);
    if (!answer.confirmed) return false;
    // The comforts ask before a save takes the place of a file.
    if (comforts() && pathTaken(answer.path) && !askYesNo(txt::kFileThere, txt::kReplaceIt)) return false;
    const SaveWritten written = dosName(answer.path) ? writeSaveFile(answer.path, state) : SaveWritten{};
    // Saved, and the system could not say it is on the disk: that is what is said.
    if (written && !written.confirmed)
        runMessageBox({.title = {}, .lines = {txt::kSavedUnconfirmed1, txt::kSavedUnconfirmed2}});
    else if (written && comforts())
        sayWhereSaved(answer.path);
    if (written) return true;
    runMessageBox({.title = {}, .lines = {txt::kNotSaved1, txt::kNotSaved2}});
    return false;
}

void runLoadGame(PlayerState& state) { loadGameAsked(state); }

bool loadGameAsked(PlayerState& state) {
    const PathBoxList games = comforts() ? savedGamesHere(true) : PathBoxList{};
    readerNames(txt::kLoadBoxSaid);
    const PathAnswer answer = askFilePath(txt::kLoadPrompt, txt::kLoadTitle, &games);
    if (!answer.confirmed) return false;
    if (readSaveFile(answer.path, state)) {
        if (readerOn()) readerSay(std::string(txt::kLoadedSaid) + " " + answer.path);
        return true;
    }
    runMessageBox({.title = {}, .lines = {txt::kNotLoaded1, txt::kNotLoaded2}});
    return false;
}

}  // namespace bytoman
