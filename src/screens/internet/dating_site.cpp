// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/internet/dating_site.h"

#include "platform/mouse.h"
#include "rules/employers.h"
#include "rules/numbers.h"
#include "screens/internet/site_frame.h"
#include "text/texts.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {
constexpr int kSpamFunLoss = 35;
}  // namespace

void runDatingSite(PlayerState& s) {
    mouseHide();
    drawSiteFrame(txt::kDatingAddress);
    // Zelkosoft's people are known by their salary text.
    if (s.salaryText == kZelkosoftSalary) {
        drawNoticeBox({txt::kGrumbix1, txt::kGrumbix2, txt::kGrumbix3, txt::kGrumbix4});
        s.contactMet = true;
    } else {
        drawNoticeBox({txt::kSpam1, txt::kSpam2, txt::kSpam3, txt::kSpam4});
        // Its text too: the panel drawn again after a cancelled load shows funText.
        changeFunAndShow(s, -kSpamFunLoss);
    }
    mouseShow();
    waitForClickIn(kNoticeOk);
}

}  // namespace bytoman
