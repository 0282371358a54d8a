// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/internet/internet_menu.h"

#include <string>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "screens/internet/dating_site.h"
#include "screens/internet/job_site.h"
#include "screens/internet/mail_site.h"
#include "screens/internet/site_frame.h"
#include "text/texts.h"

namespace bytoman {

namespace {

constexpr int kDatingTop = kInternetMenuButtons[0].box.y1, kJobTop = kInternetMenuButtons[1].box.y1,
              kMailTop = kInternetMenuButtons[2].box.y1, kDisconnectTop = kInternetMenuButtons[3].box.y1;

void drawMenu(const PlayerState& s) {
    mouseHide();
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    drawSiteFrame(txt::kInternetTitle);
    // A modem text from a save file may be of any length: the line shows what
    // fits in the frame, so that nothing is left over the panel and the menu.
    const std::string speed = std::string(txt::kSpeedPrefix) + s.modemText + std::string(txt::kModemSpeedShort);
    outTextXY(kCentreX, 46, std::string_view(speed).substr(0, kFrameLineChars));
    drawBarButton(kDatingTop, txt::kDatingAddress);
    drawBarButton(kJobTop, txt::kJobAddress);
    drawBarButton(kMailTop, txt::kMailAddress);
    drawBarButton(kDisconnectTop, txt::kDisconnect);
    mouseShow();
}

void showMailboxExists() {
    mouseHide();
    clearBox(kInternetFrame);
    drawNoticeBox({txt::kMailboxExists1, txt::kMailboxExists2, txt::kMailboxExists3});
    mouseShow();
    waitForClickIn(kNoticeOk);
}

// Runs the site behind a clicked button; false when no site was clicked.
bool visitSite(PlayerState& s) {
    // Without a mailbox the dating button does nothing at all; the comforts say why.
    if (clicked(barButton(kDatingTop)) && s.mailboxRegistered) {
        runDatingSite(s);
    } else if (clicked(barButton(kDatingTop)) && comforts()) {
        runMessageBox({.title = {},
                       .lines = {txt::kNeedMailbox1, txt::kNeedMailbox2, txt::kNeedMailbox3},
                       .clearedFirst = true,
                       .pauseAfterClick = true});
    } else if (clicked(barButton(kJobTop))) {
        runJobSite(s);
    } else if (clicked(barButton(kMailTop))) {
        // A held "Ок" of the mailbox box that rests on this button opens the box again.
        if (s.mailboxRegistered)
            showMailboxExists();
        else
            runMailSite(s);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void runInternetMenu(PlayerState& s) {
    drawMenu(s);
    const ButtonsShown shown(kInternetMenuButtons);
    for (;;) {
        mousePoll();
        if (visitSite(s)) {
            drawMenu(s);
            continue;
        }
        delay(1000);
        if (clicked(barButton(kDisconnectTop))) break;
    }
    eraseFrame(kInternetFrame);
}

}  // namespace bytoman
