// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse service: the hide counter, the button bits, and start-up
// without a pointing device.
#include <gtest/gtest.h>

#include <sstream>

#include "game/program.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "testkit/game_fixture.h"

using namespace bytoman;
using namespace bytoman::testkit;

using Mouse = GameFixture;

// The counter is 0 while the pointer shows and negative while it is hidden. Traced through the
// calls: -1 after the reset, 0 after the first show, still 0 after the second, -2 after two hides,
// -1 after one show, 0 after the last.
TEST_F(Mouse, HideCounterFollowsTheDriversRules) {
    openSurface();
    EXPECT_EQ(mouseHideCounter(), -1) << "reset leaves the pointer hidden";
    mouseShow();
    EXPECT_TRUE(mousePointerShown());
    // Checked beside the service's own answer, so a counter that moves without the backend
    // following fails here.
    EXPECT_TRUE(script.pointerVisible());
    mouseShow();
    EXPECT_EQ(mouseHideCounter(), 0) << "a show while visible changes nothing";
    mouseHide();
    mouseHide();
    mouseShow();
    EXPECT_FALSE(mousePointerShown()) << "two hides need two shows";
    EXPECT_FALSE(script.pointerVisible());
    mouseShow();
    EXPECT_TRUE(script.pointerVisible());
}

TEST_F(Mouse, PollReportsEachButtonByItsBit) {
    openSurface();
    // One entry per millisecond, in the order of the expectations below. The last lies outside the
    // 640x480 surface: x 700 is held to 639 and y -5 to 0.
    script.pointerFrom(0, 10, 20, LeftButton)
        .pointerFrom(1, 11, 21, RightButton)
        .pointerFrom(2, 12, 22, MiddleButton)
        .pointerFrom(3, 700, -5, LeftButton | RightButton | MiddleButton);
    struct Expect {
        int x, y;
        bool l, r, m;
    };
    for (Expect e : {Expect{10, 20, true, false, false}, Expect{11, 21, false, true, false},
                     Expect{12, 22, false, false, true}, Expect{639, 0, true, true, true}}) {
        mousePoll();  // busy polls: one millisecond apart
        EXPECT_EQ(mouseState().x, e.x);
        EXPECT_EQ(mouseState().y, e.y);
        EXPECT_EQ(mouseState().left, e.l);
        EXPECT_EQ(mouseState().right, e.r);
        EXPECT_EQ(mouseState().middle, e.m);
    }
    EXPECT_TRUE(mouseState().driverPresent);
}

TEST(MouseMissing, TheProgramEndsWithCode0AndSaysNothing) {
    HeadlessBackend script;
    script.setPointingDevice(false);
    std::ostringstream out;
    // The console is set to a local stream, so it must be reset before the test returns; the
    // backend, also a local, is detached at the end likewise.
    setConsole(&out);
    testing::internal::CaptureStderr();
    EXPECT_EQ(runProgram(script), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    setConsole(nullptr);
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(script.surfaceOpen()) << "no graphics are shown";
    attachBackend(nullptr);
}
