// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps a player's files on Windows: the settings in the
// roaming application data folder, saved games in the Saved Games folder,
// screenshots in the Pictures folder.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "backends/win32/win32_text.h"
#include "desktop/settings.h"
#include "platform/file_system.h"

namespace bytoman::desktop {

namespace {

// Where Windows keeps the folder, whether or not it is there yet: ours are
// made when first needed.
std::string knownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path) == S_OK) folder = win32::narrow(path);
    CoTaskMemFree(path);
    return folder;
}

// %APPDATA%\Bytoman\below; empty when Windows names no such folder.
std::string underAppData(const char* below) {
    const std::string appData = knownFolder(FOLDERID_RoamingAppData);
    return appData.empty() ? appData : appData + "\\Bytoman" + below;
}

// A folder with a file of the player's in it (what the program keeps of
// its own there does not count).
bool holdsGames(const std::string& folder) {
    for (const std::string& name : fileSystem().namesIn(folder))
        if (name != "." && name != ".." && name != "unfinished-saves") return true;
    return false;
}

}  // namespace

std::string settingsPath() { return underAppData("\\settings"); }
std::string userDataFolder() { return underAppData("\\saves"); }

std::string picturesFolder() {
    const std::string pictures = knownFolder(FOLDERID_Pictures);
    return pictures.empty() ? userDataFolder() : pictures;
}

// Earlier versions' --user-saves kept the games in the data folder.
std::string userSavesFolder() {
    if (const std::string old = userDataFolder(); !old.empty() && holdsGames(old)) return old;
    const std::string savedGames = knownFolder(FOLDERID_SavedGames);
    return savedGames.empty() ? savedGames : savedGames + "\\Bytoman";
}

std::string noFolderReason() { return "Windows names no Saved Games folder"; }

FolderRules folderRules() {
    return {"the Saved Games folder's Bytoman (%USERPROFILE%\\Saved Games\\Bytoman)", "%APPDATA%\\Bytoman\\settings",
            "the Pictures folder"};
}

}  // namespace bytoman::desktop
