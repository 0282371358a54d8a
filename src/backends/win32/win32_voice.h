// SPDX-License-Identifier: GPL-3.0-or-later
// SAPI's voice around how it is handed its words, so that what the reader
// asks of it can be seen without a voice that speaks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backends/voice.h"

namespace bytoman::win32 {

// Hands SAPI the words with its SPF_ flags; answers SAPI's HRESULT.
using SapiSpeak = std::function<long(const std::wstring& words, unsigned long flags)>;

std::unique_ptr<Voice> sapiVoice(SapiSpeak speak);

}  // namespace bytoman::win32
