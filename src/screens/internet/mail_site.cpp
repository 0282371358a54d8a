// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/internet/mail_site.h"

#include "platform/buttons.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "screens/internet/site_frame.h"
#include "text/texts.h"

namespace bytoman {

namespace {
constexpr int kRegisterTop = 60, kDisconnectTop = 170;
constexpr Button kButtons[] = {{barButton(kRegisterTop)}, {barButton(kDisconnectTop), true}};
}  // namespace

void runMailSite(PlayerState& s) {
    mouseHide();
    drawSiteFrame(txt::kMailAddress);
    drawBarButton(kRegisterTop, txt::kRegister);
    drawBarButton(kDisconnectTop, txt::kMailSiteBack);
    mouseShow();
    const ButtonsShown shown(kButtons);
    for (;;) {
        mousePoll();
        delay(1000);
        if (clicked(barButton(kRegisterTop))) break;
        // "Отключение" goes back to the Internet menu without a mailbox.
        if (clicked(barButton(kDisconnectTop))) return;
    }
    s.mailboxRegistered = true;
    if (comforts())
        runMessageBox({.title = {},
                       .lines = {txt::kMailboxMade1, txt::kMailboxMade2},
                       .clearedFirst = true,
                       .pauseAfterClick = true});
}

}  // namespace bytoman
