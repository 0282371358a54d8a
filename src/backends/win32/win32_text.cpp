// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/win32/win32_text.h"

#include <windows.h>

#include <cerrno>

namespace bytoman::win32 {

std::wstring widen(std::string_view utf8) {
    // The API treats a length of 0 as an error, so empty text never reaches it.
    if (utf8.empty()) return {};
    // The first call only measures, the second fills. The length is given, so no ending null is
    // counted: the two bytes of "я" make n = 1. With no flags set, malformed bytes are replaced
    // rather than refused.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    // Measured in bytes here: one UTF-16 unit of "я" makes n = 2.
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string text(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), text.data(), n, nullptr, nullptr);
    return text;
}

int errnoOf(unsigned long e) {
    switch (e) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        // A file another program holds open reads as one we may not touch.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT: return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_INVALID_NAME:
        case ERROR_DIRECTORY:
        case ERROR_INVALID_PARAMETER: return EINVAL;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
        default: return EIO;
    }
}

// Call it straight after the failure, before another API call replaces the code.
void setErrnoFromLastError() { errno = errnoOf(GetLastError()); }

std::string systemMessage(unsigned long e) {
    wchar_t* text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, e, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // With no wording, n is 0, text stays null and code 5 gives "error 5". HRESULTs come here too,
    // from openVoice().
    std::string message = n ? narrow({text, n}) : "error " + std::to_string(e);
    // narrow() has made its own copy by now; freeing null does nothing.
    LocalFree(text);
    // The system ends its messages with a full stop and a line break: "Access is denied.\r\n"
    // becomes "Access is denied".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

}  // namespace bytoman::win32
