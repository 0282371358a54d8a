// SPDX-License-Identifier: GPL-3.0-or-later
#include "testkit/game_fixture.h"

#include "game/main_screen.h"
#include "game/program.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"

namespace bytoman::testkit {

// Plugs the script in as the backend before each test, forgetting the earlier mouse state, and
// closes the graphics before unplugging it. Tests open the surface or start a game only when they
// ask.
void GameFixture::SetUp() {
    attachBackend(&script);
    mouseForget();
}

void GameFixture::TearDown() {
    closeGraph();
    attachBackend(nullptr);
}

void GameFixture::openSurface() {
    mouseStart();
    initGraph();
}

void GameFixture::showMainScreen() {
    openSurface();
    startNewGame(state);
}

int GameFixture::runWholeProgram() { return runProgram(script); }

}  // namespace bytoman::testkit
