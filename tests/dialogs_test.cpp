// SPDX-License-Identifier: GPL-3.0-or-later
// The message box, its Ok bar and the modal wait.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "testkit/game_fixture.h"
#include "text/texts.h"
#include "ui/dialogs.h"

using namespace bytoman;
using namespace bytoman::testkit;

using Dialogs = OnTheMainScreen;

// The bar answers from x 180 to 462 and y 70 to 90, edges included: the four closing points lie on
// its outline, and 179, 69 and 91 are one pixel outside.
TEST_F(Dialogs, TheOkBarReactsOnItsOutlineOnlyToTheLeftButton) {
    struct Case {
        int x, y;
        bool closes;
    };
    for (Case c : {Case{180, 80, true}, Case{462, 80, true}, Case{300, 70, true}, Case{300, 90, true},
                   Case{179, 80, false}, Case{300, 91, false}, Case{300, 69, false}}) {
        freshScript();
        // The right button is already down inside the bar at time 0, so closing at 10 proves that
        // only the left click counted. A box that ignores the click runs into the script's end at
        // 100 and throws ScriptExhausted.
        script.pointerFrom(0, 300, 80, RightButton).clickAt(10, c.x, c.y, 5).endAt(100);
        if (c.closes) {
            runMessageBox({.title = "About"_cp, .lines = {"a"_cp}});
            EXPECT_EQ(now(), 10) << c.x << "," << c.y;
            EXPECT_TRUE(allPixels(kMessageFrame, DarkGrey));
        } else {
            EXPECT_THROW(runMessageBox({.title = "About"_cp, .lines = {"a"_cp}}), ScriptExhausted) << c.x << "," << c.y;
        }
    }
}

TEST_F(Dialogs, ClearedFirstWipesTheAreaAndPauseWaitsASecondAfterTheClick) {
    setFillStyle(FillPattern::Solid, Blue);
    // Blue is painted over the area first so that a pixel the box fails to wipe shows up.
    bar(170, 20, 472, 100);
    setFillStyle(FillPattern::Solid, DarkGrey);
    script.endAt(50);
    EXPECT_THROW(runMessageBox({.title = {}, .lines = {"x"_cp, "y"_cp}, .clearedFirst = true}), ScriptExhausted);
    EXPECT_TRUE(noPixelOf(kMessageFrame, Blue));
    EXPECT_TRUE(textAt("x"_cp, 319, 40));
    EXPECT_TRUE(textAt("y"_cp, 319, 50));
    EXPECT_TRUE(mousePointerShown()) << "shown again while it waits";

    freshScript();
    script.clickAt(20, 319, 80, 5);
    runMessageBox({.title = {}, .lines = {"x"_cp}, .clearedFirst = true, .pauseAfterClick = true});
    // The click at 20 plus a pause of 1000 milliseconds.
    EXPECT_EQ(now(), 1020);
    EXPECT_TRUE(standingSettingsHold());
}

TEST_F(Dialogs, AButtonStillHeldWhenTheBoxClosesIsSeenByTheNextReading) {
    script.pointerFrom(0, 319, 80, LeftButton).endAt(100);
    runMessageBox({.title = {}, .lines = {"x"_cp}});
    EXPECT_EQ(now(), 0) << "the first reading closes the box; the release is not awaited";
    // The held button must survive the box: a later reading reports it without a new press.
    mousePoll();
    EXPECT_TRUE(mouseState().left);
}
