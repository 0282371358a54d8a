// SPDX-License-Identifier: GPL-3.0-or-later
// Linux's voice: speech-dispatcher, which speaks through the voice the
// player chose for the language (espeak-ng's by default).
#include <libspeechd.h>

#include <string>

#include "backends/voice.h"

namespace bytoman {

namespace {

class SpeechdVoice final : public Voice {
public:
    explicit SpeechdVoice(SPDConnection* connection) : connection_(connection) {}
    ~SpeechdVoice() override { spd_close(connection_); }
    // Messages wait for one another; a cancel takes the one spoken and those waiting.
    void say(const std::string& utf8, bool cut) override {
        if (cut) spd_cancel(connection_);
        spd_say(connection_, SPD_MESSAGE, utf8.c_str());
    }

private:
    SPDConnection* connection_;
};

}  // namespace

std::unique_ptr<Voice> openVoice(std::string_view languageCode, std::string& error) {
    char* why = nullptr;
    SPDConnection* c = spd_open2("bytoman", "main", nullptr, SPD_MODE_THREADED, nullptr, 0, &why);
    if (!c) {
        error = "no speech-dispatcher answers" + (why ? ": " + std::string(why) : std::string());
        free(why);
        return nullptr;
    }
    spd_set_language(c, std::string(languageCode).c_str());
    return std::make_unique<SpeechdVoice>(c);
}

}  // namespace bytoman
