// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes from a file, made safe to quote in a message on a terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bytoman {

// The text as it reads, in at most `most` bytes (then "..."), with
// control bytes and anything that is not well-formed UTF-8 shown as \xNN,
// so that no escape sequence in a file reaches the terminal.
std::string printable(std::string_view text, std::size_t most = 60);

}  // namespace bytoman
