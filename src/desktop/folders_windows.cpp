// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps a player's files on Windows: the settings and the
// saved games in the roaming application data folder, screenshots in the
// Pictures folder.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "backends/win32/win32_text.h"
#include "desktop/settings.h"

namespace bytoman::desktop {

namespace {

std::string knownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path) == S_OK) folder = win32::narrow(path);
    CoTaskMemFree(path);
    return folder;
}

// %APPDATA%\Bytoman\below; empty when Windows names no such folder.
std::string underAppData(const char* below) {
    const std::string appData = knownFolder(FOLDERID_RoamingAppData);
    return appData.empty() ? appData : appData + "\\Bytoman" + below;
}

}  // namespace

std::string settingsPath() { return underAppData("\\settings"); }
std::string userDataFolder() { return underAppData("\\saves"); }

std::string picturesFolder() {
    const std::string pictures = knownFolder(FOLDERID_Pictures);
    return pictures.empty() ? userDataFolder() : pictures;
}

}  // namespace bytoman::desktop
