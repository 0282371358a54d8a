// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's voice on Windows: SAPI's, or one line of why not, and the
// game plays on either way. (Linux's, against a speech-dispatcher of its
// own, is tests/speech_test.sh.)
#include <gtest/gtest.h>

#include <string>

#include "backends/voice.h"

#ifdef _WIN32
TEST(Voice, SapiSpeaksInEachLanguageOrSaysWhyNot) {
    for (const char* language : {"ru", "en"}) {
        SCOPED_TRACE(language);
        std::string error;
        const auto voice = bytoman::openVoice(language, error);
        if (!voice) {
            EXPECT_TRUE(error.starts_with("no SAPI voice answers: ")) << error;
            continue;
        }
        EXPECT_EQ(error, "");
        voice->say("Байтоман. Следующий день");
        voice->say("Bytoman");  // cuts the one before short
    }
}
#endif
