// SPDX-License-Identifier: GPL-3.0-or-later
// A voice that says the reader's words aloud: the system's speech service
// (each system's backend makes its own).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace bytoman {

class Voice {
public:
    virtual ~Voice() = default;
    // Says the words: cutting short what it was saying and what waited, or
    // after it all.
    virtual void say(const std::string& utf8, bool cut) = 0;
    // Told once, in a line, when the service refuses to speak.
    void whenItCannotSpeak(std::function<void(const std::string&)> told) { cannotSpeak_ = std::move(told); }

protected:
    void cannotSpeak(const std::string& why) {
        if (auto told = std::exchange(cannotSpeak_, {})) told(why);
    }

private:
    std::function<void(const std::string&)> cannotSpeak_;
};

// A language as the voices name it: speech-dispatcher's code, and SAPI's
// Windows language id.
struct VoiceLanguage {
    std::string_view speechDispatcher;
    unsigned sapi;
};

// A voice of the language, `ratePercent` as fast as its own, or none and
// why in `error` (no speech service answers). A voice that is not the
// language's own comes with a line that says so in `error`.
std::unique_ptr<Voice> openVoice(const VoiceLanguage& language, int ratePercent, std::string& error);

}  // namespace bytoman
