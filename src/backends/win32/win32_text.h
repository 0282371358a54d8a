// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 API's side of text and errors: its paths and texts are UTF-16,
// ours are UTF-8; its failures are GetLastError() codes, ours errno values.
#pragma once

#include <string>
#include <string_view>

namespace bytoman::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// The errno value closest to a Win32 error code (EIO for one we do not know).
int errnoOf(unsigned long win32Error);
// errno set from GetLastError(); for a failing call's return.
void setErrnoFromLastError();

// The system's wording of a Win32 error code, in one line.
std::string systemMessage(unsigned long win32Error);

}  // namespace bytoman::win32
