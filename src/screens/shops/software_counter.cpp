// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/shops/software_counter.h"

#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "text/texts.h"

namespace bytoman {

namespace {

// The bottom outline of each button is not part of its hit box.
constexpr Box kOsButton{180, 40, 462, 59};
constexpr Box kLanguageButton{180, 70, 462, 89};
constexpr Box kBackButton{180, 100, 462, 119};
constexpr Button kButtons[] = {{kOsButton}, {kLanguageButton}, {kBackButton, true}};

void drawCounter(std::string_view title) {
    mouseHide();
    setColor(White);
    outlineBox(kSoftwareFrame);
    outTextXY(kCentreX, 30, title);
    outTextXY(kCentreX, 50, txt::kOsButton);
    outTextXY(kCentreX, 80, txt::kLanguageButton);
    outTextXY(kCentreX, 110, txt::kBack);
    outlineBox({180, 40, 462, 60});
    outlineBox({180, 70, 462, 90});
    outlineBox({180, 100, 462, 120});
    outlineBox(kSoftwareOfferArea);
    mouseShow();
}

void runButton(const Box& hit, const LadderButton& b) {
    if (!pointedAt(hit)) return;
    b.preview();
    if (mouseState().left) b.act();
}

}  // namespace

void clearSoftwareOffer() {
    clearBox(kSoftwareOfferArea);
    outlineBox(kSoftwareOfferArea);
}

void runSoftwareCounter(std::string_view title, const LadderButton& os, const LadderButton& language) {
    drawCounter(title);
    const ButtonsShown shown(kButtons);
    for (;;) {
        mousePoll();
        runButton(kOsButton, os);
        runButton(kLanguageButton, language);
        delay(1000);
        if (clicked(kBackButton)) break;
    }
    eraseFrame(kSoftwareFrame);
}

}  // namespace bytoman
