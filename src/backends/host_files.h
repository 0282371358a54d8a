// SPDX-License-Identifier: GPL-3.0-or-later
// The host's own files, which a program attaches as it starts (each
// system's backend makes its own: POSIX's, the Win32 API's).
#pragma once

#include "platform/file_system.h"

namespace bytoman {

FileSystem& hostFileSystem();

}  // namespace bytoman
