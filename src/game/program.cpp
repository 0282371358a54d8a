// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/program.h"

#include "game/main_screen.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "text/speakable.h"
#include "text/texts.h"

namespace bytoman {

namespace {

// The reader's words in the game's language while the game runs.
struct ReaderWordsKept {
    ReaderWordsKept() {
        readerUseWords({.of = txt::kPlaceOfSaid,
                        .keys = comforts() ? txt::kReaderKeys : txt::kReaderKeysWithoutComforts,
                        .speakable = speakable});
    }
    ~ReaderWordsKept() { readerUseWords({}); }
    ReaderWordsKept(const ReaderWordsKept&) = delete;
    ReaderWordsKept& operator=(const ReaderWordsKept&) = delete;
};

}  // namespace

int runProgram(Backend& b) {
    attachBackend(&b);  // the run-time services: console, Delay and ReadKey
    const ReaderWordsKept words;
    int code = 0;
    try {
        mouseStart();
        initGraph();
        runMainScreen();
    } catch (const ProgramExit& end) {
        code = end.code;
    } catch (const CloseAsked&) {  // closed before the main screen could ask
    }
    closeGraph();
    return code;
}

}  // namespace bytoman
