// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/program.h"

#include "game/main_screen.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"

namespace bytoman {

int runProgram(Backend& b) {
    attachBackend(&b);  // the run-time services: console, Delay and ReadKey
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
