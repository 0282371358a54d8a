// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/internet/mail_site.h"

#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "screens/internet/site_frame.h"
#include "text/texts.h"

namespace bytoman {

namespace {
// Offers registration or a way back and polls until one of the two is clicked. Registering sets
// mailboxRegistered, which the Internet menu reads: it opens the dating site and makes the mail
// button show a notice instead of coming here again.
constexpr int kRegisterTop = kMailSiteButtons[0].box.y1, kDisconnectTop = kMailSiteButtons[1].box.y1;
}  // namespace

void runMailSite(PlayerState& s) {
    mouseHide();
    drawSiteFrame(txt::kMailAddress);
    drawBarButton(kRegisterTop, txt::kRegister);
    drawBarButton(kDisconnectTop, txt::kMailSiteBack);
    mouseShow();
    const ButtonsShown shown(kMailSiteButtons);
    for (;;) {
        mousePoll();
        delay(1000);
        if (clicked(barButton(kRegisterTop))) break;
        // "Отключение" goes back to the Internet menu without a mailbox.
        if (clicked(barButton(kDisconnectTop))) return;
    }
    // Reached only through the register button, since the other exit returns from inside the loop.
    s.mailboxRegistered = true;
    if (comforts())
        runMessageBox({.title = {},
                       .lines = {txt::kMailboxMade1, txt::kMailboxMade2},
                       .clearedFirst = true,
                       .pauseAfterClick = true});
}

}  // namespace bytoman
