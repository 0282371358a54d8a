// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/leisure/dance_club.h"

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/numbers.h"
#include "text/texts.h"
#include "ui/dialogs.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

constexpr Box kFrame{170, 20, 472, 160};
constexpr int kHomeTop = 140;
constexpr int kEntryPrice = 50;
// Four styles, one effect: the club charges the same whatever plays.
constexpr Text kStyles[] = {txt::kClassics, txt::kCountry, txt::kLatin, txt::kRap};
constexpr int styleTop(int i) { return 60 + 20 * i; }

void dance(PlayerState& s) {
    addMoney(s, -kEntryPrice);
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
    for (int i = 0; i < 4; ++i) drawBarButton(styleTop(i), kStyles[i]);
    drawBarButton(kHomeTop, txt::kHome);
    mouseShow();
    const ButtonsShown shown(kDanceClubButtons);
    for (;;) {
        mousePoll();
        for (int i = 0; i < 4; ++i)
            if (clicked(kDanceClubButtons[i].box)) dance(s);
        delay(1000);
        if (clicked(kDanceClubButtons[4].box)) break;
    }
    eraseFrame(kFrame);
}

}  // namespace bytoman
