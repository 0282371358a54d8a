// SPDX-License-Identifier: GPL-3.0-or-later
// Bytoman in the browser: the game in a worker of the page (web/game_worker.js),
// drawing on the page's canvas, its saved games in the browser's lasting
// storage. The worker mounts that storage at /saves before the game starts;
// a bare file name typed in the path box is a file there.
#include <emscripten.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "backends/host_files.h"
#include "backends/recording/recording.h"
#include "backends/web/web_backend.h"
#include "backends/web/web_saves.h"
#include "game/main_screen.h"
#include "game/program.h"
#include "platform/bindings.h"
#include "platform/files.h"
#include "platform/mouse.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "save/path_box.h"
#include "save/save_file.h"
#include "save/saved_games.h"
#include "text/language.h"

using namespace bytoman;

// clang-format off
// Whether the game on the screen differs from the one last saved, loaded or begun.
EM_JS(void, web_unsaved, (int unsaved), { BytomanWorker.setUnsaved(unsaved != 0); });
EM_JS(int, web_wants_recording, (), { return BytomanWorker.wantsRecording() ? 1 : 0; });
// The code of the language the page chose.
EM_JS(void, web_language, (char* code, int room), { stringToUTF8(BytomanWorker.language(), code, room); });
EM_JS(int, web_wants_responsive, (), { return BytomanWorker.wantsResponsive() ? 1 : 0; });
EM_JS(int, web_wants_comforts, (), { return BytomanWorker.wantsComforts() ? 1 : 0; });
EM_JS(int, web_wants_speaking, (), { return BytomanWorker.wantsSpeaking() ? 1 : 0; });
// The reader's words, for the page's live regions and its voice.
// `cuts`: over what was being said (the player's move); else after it.
EM_JS(void, web_said, (const char* words, int opened, int cuts), {
    BytomanWorker.said(UTF8ToString(words), opened != 0, cuts != 0);
});
// clang-format on

namespace {

std::ostringstream gRecording;

// The page asks before it is left with a game that differs from the one
// last saved, loaded or begun.
void watchForUnsavedGames() {
    watchScreenReturns([](MainScreenButton, const PlayerState& state) { web_unsaved(gameUnsaved(state)); });
}

}  // namespace

// The recording of this game so far, when the page asked for one (?record):
// the same text `bytoman --record` writes, for `bytoman --replay`.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bytoman_recording() {
    static std::string text;
    text = gRecording.str();
    return text.c_str();
}

// The page's option of responsive clicks, changed while the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE void bytoman_set_responsive(int on) { mouseSetResponsive(on != 0); }
// And of the comforts, each looked at as it is used; a recording keeps
// those it began with (they change what the game does), the next game
// takes the new choice.
namespace {
WebBackend* gPage = nullptr;
// With the comforts the keyboard steers and presses, and Esc is a key.
void keysPlay(bool on) {
    gPage->steerByKeys(on);
    gPage->takeEscape(on);
}
}  // namespace
extern "C" EMSCRIPTEN_KEEPALIVE void bytoman_set_comforts(int on) {
    if (web_wants_recording()) return;
    setComforts(on != 0);
    if (gPage) keysPlay(on != 0);
}

// The page's option of the reader, changed while the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE void bytoman_set_speaking(int on) {
    if (on)
        startReader([](const std::string& words, Urgency u) {
            web_said(words.c_str(), u == Urgency::Opened, u != Urgency::Polite);
        });
    else
        startReader({});
}

// What the page needs to know of the game, so that it keeps no copies: the
// largest file the loader takes, and how much of a name the path box shows.
extern "C" EMSCRIPTEN_KEEPALIVE int bytoman_largest_save() { return int(kLargestSaveFile); }
extern "C" EMSCRIPTEN_KEEPALIVE int bytoman_path_field_chars() { return int(kPathFieldChars); }
// The codes of the game's languages, a space between each.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bytoman_language_codes() {
    static const std::string codes = [] {
        std::string all;
        for (const std::string& code : languageCodeList()) all += (all.empty() ? "" : " ") + code;
        return all;
    }();
    return codes.c_str();
}

// Whether the bytes are a saved game, as Load Game reads one: the page
// checks an upload with it.
// The keys the page passes on, a line each in the bindings' order: "play"
// or "read" (the reader's, passed on only while it speaks), a space, and
// the browser's name of the key (none where the page keeps the key).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bytoman_page_keys() {
    static const std::string lines = [] {
        std::string all;
        for (const KeyBinding& b : keyBindings())
            all += (all.empty() ? "" : "\n") + std::string(readsAloud(b.play) ? "read " : "play ") +
                   std::string(b.pageName);
        return all;
    }();
    return lines.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int bytoman_is_saved_game(const char* bytes, int size) {
    return loadSaveLines(readSaveLines(std::string_view(bytes, std::size_t(std::max(size, 0)))), PlayerState{}) ? 1 : 0;
}

int main() {
    WebSaves saves(hostFileSystem(), "/saves");
    attachFileSystem(&saves);
    setRelativePathBase("/saves");
    watchForUnsavedGames();
    char chosen[16] = {};
    web_language(chosen, int(sizeof chosen));
    setLanguage(languageByCode(chosen).value_or(kGamesLanguage));
    if (web_wants_responsive()) mouseSetResponsive(true);
    setComforts(web_wants_comforts() != 0);
    bytoman_set_speaking(web_wants_speaking());

    WebBackend page;
    gPage = &page;
    keysPlay(web_wants_comforts() != 0);
    int code;
    if (web_wants_recording()) {
        const double start = WebBackend::nowMs();
        RecordingBackend recorder(
            page, gRecording, BYTOMAN_VERSION, [start] { return std::int64_t(WebBackend::nowMs() - start); },
            {std::string(languageCode(language())), web_wants_responsive() != 0, web_wants_comforts() != 0});
        code = runProgram(recorder);
        recorder.finish();
    } else {
        code = runProgram(page);
    }
    gPage = nullptr;
    page.ended(code);
    return code;
}
