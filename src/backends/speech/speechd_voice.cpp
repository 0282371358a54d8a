// SPDX-License-Identifier: GPL-3.0-or-later
// Linux's voice: speech-dispatcher, which speaks through the voice the
// player chose for the language (espeak-ng's by default).
#include <libspeechd.h>

#include <algorithm>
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

// speech-dispatcher's rate runs from -100 to 100, 0 the voice's own; with
// espeak-ng 100 is some three times as fast.
int speechdRate(int percent) { return std::clamp((percent - 100) / 2, -100, 100); }

}  // namespace

std::unique_ptr<Voice> openVoice(const VoiceLanguage& language, int ratePercent, std::string& error) {
    char* why = nullptr;
    SPDConnection* c = spd_open2("bytoman", "main", nullptr, SPD_MODE_THREADED, nullptr, 0, &why);
    if (!c) {
        error = "no speech-dispatcher answers" + (why ? ": " + std::string(why) : std::string());
        free(why);
        return nullptr;
    }
    spd_set_language(c, std::string(language.speechDispatcher).c_str());
    if (ratePercent != 100) spd_set_voice_rate(c, speechdRate(ratePercent));
    return std::make_unique<SpeechdVoice>(c);
}

}  // namespace bytoman
