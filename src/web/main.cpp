// SPDX-License-Identifier: GPL-3.0-or-later
// Bytoman in the browser: the game on the page's canvas, its saved games in
// the browser's lasting storage. The page (web/page.js) mounts that storage
// at /saves before the game starts; a bare file name typed in the path box
// is a file there.
#include <emscripten.h>

#include <sstream>
#include <string>

#include "game/program.h"
#include "platform/files.h"
#include "backends/recording/recording.h"
#include "backends/web/web_backend.h"
#include "backends/web/web_saves.h"
#include "text/language.h"

using namespace bytoman;

// clang-format off
EM_JS(int, web_wants_recording, (), { return BytomanPage.wantsRecording() ? 1 : 0; });
EM_JS(int, web_wants_english, (), { return BytomanPage.wantsEnglish() ? 1 : 0; });
// clang-format on

namespace {
std::ostringstream gRecording;
}

// The recording of this game so far, when the page asked for one (?record):
// the same text `bytoman --record` writes, for `bytoman --replay`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bytoman_recording() {
    static std::string text;
    text = gRecording.str();
    return text.c_str();
}

int main() {
    WebSaves saves(hostFileSystem());
    attachFileSystem(&saves);
    setRelativePathBase("/saves");
    if (web_wants_english()) setLanguage(Language::English);

    WebBackend page;
    int code;
    if (web_wants_recording()) {
        const double start = WebBackend::nowMs();
        RecordingBackend recorder(page, gRecording, BYTOMAN_VERSION,
                                  [start] { return std::int64_t(WebBackend::nowMs() - start); });
        code = runProgram(recorder);
        recorder.finish();
    } else {
        code = runProgram(page);
    }
    page.ended(code);
    return code;
}
