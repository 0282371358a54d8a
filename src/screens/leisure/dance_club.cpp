// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/leisure/dance_club.h"

#include <iterator>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/numbers.h"
#include "text/texts.h"
#include "ui/dialogs.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

// Draws a button for each style and one for going home, then polls until the last is clicked. A
// style click runs dance, which charges the entry price, sets fun and refreshes both panel rows;
// the loop then goes on, so one visit can pay for several dances.
constexpr Box kFrame{170, 20, 472, 160};
constexpr int kEntryPrice = 50;
// Four styles, one effect: the club charges the same whatever plays.
constexpr Text kStyles[] = {txt::kClassics, txt::kCountry, txt::kLatin, txt::kRap};
constexpr int kStyleCount = int(std::size(kStyles));
static_assert(std::size(kDanceClubButtons) == kStyleCount + 1, "a button each style, then Домой");
// Home sits right after the styles, so its index equals their count: styles take 0 to 3, home 4.
constexpr const Button& kHome = kDanceClubButtons[kStyleCount];

void dance(PlayerState& s) {
    addMoney(s, -kEntryPrice);
    // Fun is set, not added to: 40 becomes 100, and a player already at 100 pays the 50 and stays
    // there.
    setFun(s, 100);
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    refreshFunAndMoneyRows(s);
}

}  // namespace

void runDanceClub(PlayerState& s) {
    mouseHide();
    outlineBox(kFrame);
    outTextXY(kCentreX, 30, txt::kDanceClubTitle);
    outTextXY(kCentreX, 50, txt::kWhatToHear);
    for (int i = 0; i < kStyleCount; ++i) drawBarButton(kDanceClubButtons[i].box.y1, kStyles[i]);
    drawBarButton(kHome.box.y1, txt::kHome);
    mouseShow();
    const ButtonsShown shown(kDanceClubButtons);
    for (;;) {
        mousePoll();
        for (int i = 0; i < kStyleCount; ++i)
            if (clicked(kDanceClubButtons[i].box)) dance(s);
        delay(1000);
        if (clicked(kHome.box)) break;
    }
    eraseFrame(kFrame);
}

}  // namespace bytoman
