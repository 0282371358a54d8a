// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/win32/win32_console.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>

#include "backends/win32/win32_text.h"

namespace bytoman::win32 {

// CommandLineToArgvW gives null on failure, and the loop then never runs and the list is empty.
// The array and its strings are one block, so a single LocalFree lets them all go.
std::vector<std::string> utf8Arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide && i < count; ++i) arguments.push_back(narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

bool useParentConsole() {
    const auto nowhere = [](DWORD which) {
        const HANDLE h = GetStdHandle(which);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    if (!nowhere(STD_OUTPUT_HANDLE) && !nowhere(STD_ERROR_HANDLE)) return true;
    // Kept from before attaching: it decides the answer when there is no parent console, and which
    // stream to reopen, whatever AttachConsole does to the handles.
    const bool stderrNowhere = nowhere(STD_ERROR_HANDLE);
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return !stderrNowhere;
    SetConsoleOutputCP(CP_UTF8);
    if (nowhere(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
    if (stderrNowhere) std::freopen("CONOUT$", "w", stderr);
    return true;
}

void showMessage(const std::string& text) {
    // A view, so the line ends are cut without copying the text.
    std::string_view shown = text;
    while (shown.ends_with('\n')) shown.remove_suffix(1);
    MessageBoxW(nullptr, widen(shown).c_str(), L"Bytoman", MB_ICONWARNING | MB_OK);
}

void markRunning() {
    // Held until the process ends, when Windows lets it go.
    static const HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\Bytoman-running");
    (void)running;
}

}  // namespace bytoman::win32
