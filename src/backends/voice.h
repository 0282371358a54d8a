// SPDX-License-Identifier: GPL-3.0-or-later
// A voice that says the reader's words aloud: the system's speech service
// (each system's backend makes its own).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace bytoman {

class Voice {
public:
    virtual ~Voice() = default;
    // Says the words: cutting short what it was saying and what waited, or
    // after it all.
    virtual void say(const std::string& utf8, bool cut) = 0;
};

// A voice of the language (its code), `ratePercent` as fast as its own, or
// none and why in `error` (no speech service answers).
std::unique_ptr<Voice> openVoice(std::string_view languageCode, int ratePercent, std::string& error);

}  // namespace bytoman
