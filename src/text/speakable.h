// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn words as a voice should say them, in the game's language: a
// price in dollars, a salary and its job, megabytes, a modem's speed.
#pragma once

#include <string>
#include <string_view>

namespace bytoman {

// `utf8` as the reader says it ("200\системщик" is "200 долларов, системщик").
std::string speakable(std::string_view utf8);

}  // namespace bytoman
