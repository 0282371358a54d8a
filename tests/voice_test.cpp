// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's voice on Windows: SAPI's, or one line of why not, and the
// game plays on either way. (Linux's, against a speech-dispatcher of its
// own, is tests/speech_test.sh.)
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "backends/voice.h"
#ifdef _WIN32
#include "backends/win32/win32_voice.h"
#endif

#ifdef _WIN32
// What the reader's words become for SAPI, seen where SAPI is handed them:
// the words in UTF-16, always spoken aside (SPF_ASYNC, 1) and never read
// as markup (SPF_IS_NOT_XML, 16), and a cut purges what was waiting
// (SPF_PURGEBEFORESPEAK, 2). A refusal is said once, with SAPI's reason.
TEST(Voice, TheReadersWordsReachSapiAsTheyAreMeantAndARefusalIsSaidOnce) {
    struct Handed {
        std::wstring words;
        unsigned long flags;
    };
    std::vector<Handed> handed;
    long answer = 0;  // S_OK
    auto voice = bytoman::win32::sapiVoice([&](const std::wstring& words, unsigned long flags) {
        handed.push_back({words, flags});
        return answer;
    });
    std::vector<std::string> told;
    voice->whenItCannotSpeak([&](const std::string& why) { told.push_back(why); });

    voice->say("Байтоман. Следующий день", true);
    voice->say("<b>PC</b> 12000$", false);
    answer = long(0x80004001);  // E_NOTIMPL, as Wine's SAPI answers
    voice->say("PC", true);
    voice->say("SOFT", false);

    const std::vector<std::pair<std::wstring, unsigned long>> expected = {
        {L"\u0411\u0430\u0439\u0442\u043e\u043c\u0430\u043d. \u0421\u043b\u0435\u0434\u0443\u044e\u0449\u0438\u0439 "
         L"\u0434\u0435\u043d\u044c",
         1 | 16 | 2},
        {L"<b>PC</b> 12000$", 1 | 16},
        {L"PC", 1 | 16 | 2},
        {L"SOFT", 1 | 16},
    };
    ASSERT_EQ(handed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(handed[i].words == expected[i].first);
        EXPECT_EQ(handed[i].flags, expected[i].second);
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].starts_with("SAPI's voice cannot speak: ")) << told[0];
    EXPECT_GT(told[0].size(), std::string("SAPI's voice cannot speak: ").size()) << "SAPI's reason is said";
}

// A voice that will not speak (Wine's SAPI answers E_NOTIMPL) says so once,
// however often it is asked; one not of the language says so as it opens.
TEST(Voice, SapiSpeaksInEachLanguageOrSaysWhyNotOnce) {
    for (const bytoman::VoiceLanguage language : {bytoman::VoiceLanguage{"ru", 0x419}, {"en", 0x409}}) {
        SCOPED_TRACE(language.speechDispatcher);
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
        RecordProperty("told, " + std::string(language.speechDispatcher), told.empty() ? "nothing" : told[0]);
    }
}
#endif
