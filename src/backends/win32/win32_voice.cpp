// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' voice: SAPI's, the voice of the game's language where the system
// has one (Windows keeps a voice per language it speaks), the player's
// default voice otherwise.
#include <windows.h>
// windows.h first: SAPI's headers use its types.
#include <sapi.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "backends/win32/win32_text.h"
#include "backends/win32/win32_voice.h"

namespace bytoman {

namespace {

// A COM pointer released when it goes.
template <class T>
struct Held {
    T* p = nullptr;
    ~Held() {
        if (p) p->Release();
    }
    T** out() { return &p; }
};

class SapiVoice final : public Voice {
public:
    explicit SapiVoice(win32::SapiSpeak speak) : speak_(std::move(speak)) {}
    void say(const std::string& utf8, bool cut) override {
        const unsigned long how = SPF_ASYNC | SPF_IS_NOT_XML | (cut ? SPF_PURGEBEFORESPEAK : 0);
        const HRESULT spoken = speak_(win32::widen(utf8), how);
        if (FAILED(spoken))
            cannotSpeak("SAPI's voice cannot speak: " + win32::systemMessage(static_cast<unsigned long>(spoken)));
    }

private:
    win32::SapiSpeak speak_;
};

// The system's voice, and COM, held for as long as the reader speaks.
struct OpenedSapi {
    ISpVoice* voice;
    ~OpenedSapi() {
        voice->Release();
        CoUninitialize();
    }
};

// SAPI names a voice's language by its LCID in hexadecimal.
std::wstring sapiLanguage(unsigned id) {
    wchar_t hex[16];
    std::swprintf(hex, std::size(hex), L"%X", id);
    return L"Language=" + std::wstring(hex);
}

// The first voice the system has for the language; false when it has none.
bool chooseVoice(ISpVoice* voice, unsigned languageId) {
    const std::wstring wanted = sapiLanguage(languageId);
    Held<ISpObjectTokenCategory> voices;
    Held<IEnumSpObjectTokens> found;
    Held<ISpObjectToken> first;
    if (languageId == 0 ||
        FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_ISpObjectTokenCategory,
                                reinterpret_cast<void**>(voices.out()))) ||
        FAILED(voices.p->SetId(SPCAT_VOICES, FALSE)) ||
        FAILED(voices.p->EnumTokens(wanted.c_str(), nullptr, found.out())) ||
        found.p->Next(1, first.out(), nullptr) != S_OK)
        return false;
    return SUCCEEDED(voice->SetVoice(first.p));
}

}  // namespace

std::unique_ptr<Voice> win32::sapiVoice(SapiSpeak speak) { return std::make_unique<SapiVoice>(std::move(speak)); }

std::unique_ptr<Voice> openVoice(const VoiceLanguage& language, int ratePercent, std::string& error) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(com)) {
        error = "no SAPI voice answers: " + win32::systemMessage(static_cast<unsigned long>(com));
        return nullptr;
    }
    ISpVoice* voice = nullptr;
    const HRESULT made =
        CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_ISpVoice, reinterpret_cast<void**>(&voice));
    if (FAILED(made)) {
        error = "no SAPI voice answers: " + win32::systemMessage(static_cast<unsigned long>(made));
        CoUninitialize();
        return nullptr;
    }
    if (!chooseVoice(voice, language.sapi))
        error = "Windows has no voice of the language '" + std::string(language.speechDispatcher) +
                "': its default voice reads it";
    // SAPI's rate runs from -10 to 10, each step some 1.12 times the last: 10 is three times as fast.
    if (ratePercent != 100)
        voice->SetRate(std::clamp(int(std::lround(10 * std::log(ratePercent / 100.0) / std::log(3.0))), -10, 10));
    auto opened = std::make_shared<OpenedSapi>(voice);
    return win32::sapiVoice([opened](const std::wstring& words, unsigned long how) {
        return long(opened->voice->Speak(words.c_str(), how, nullptr));
    });
}

}  // namespace bytoman
