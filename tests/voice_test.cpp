// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's voice on Windows: SAPI's, or one line of why not, and the
// game plays on either way. (Linux's, against a speech-dispatcher of its
// own, is tests/speech_test.sh.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/voice.h"

#ifdef _WIN32
// A voice that will not speak (Wine's SAPI answers E_NOTIMPL) says so once,
// however often it is asked; one not of the language says so as it opens.
TEST(Voice, SapiSpeaksInEachLanguageOrSaysWhyNotOnce) {
    for (const char* language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        std::string error;
        const auto voice = bytoman::openVoice(language, 200, error);
        if (!voice) {
            EXPECT_TRUE(error.starts_with("no SAPI voice answers: ")) << error;
            continue;
        }
        EXPECT_TRUE(error.empty() || error.starts_with("Windows has no voice of the language '")) << error;
        std::vector<std::string> told;
        voice->whenItCannotSpeak([&](const std::string& why) { told.push_back(why); });
        voice->say("Байтоман. Следующий день", true);
        voice->say("Bytoman", false);  // after the one before
        voice->say("PC", true);  // cuts them short
        ASSERT_LE(told.size(), 1u);
        if (!told.empty()) {
            EXPECT_TRUE(told[0].starts_with("SAPI's voice cannot speak: ")) << told[0];
        }
        RecordProperty(std::string("told, ") + language, told.empty() ? "nothing" : told[0]);
    }
}
#endif
