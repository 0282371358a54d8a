// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/shops/software_counter.h"

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "text/texts.h"

namespace bytoman {

namespace {

// Runs a screen with two ladder buttons and a way back, leaving what is offered and sold to the
// callbacks its caller passes in. Each pass polls the mouse once, handles the system button and
// then the language button, pauses, and checks for leaving.
constexpr Box kOsButton = kSoftwareCounterButtons[0].box;
constexpr Box kLanguageButton = kSoftwareCounterButtons[1].box;
constexpr Box kBackButton = kSoftwareCounterButtons[2].box;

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
    // Nothing is cleared here, so the last offer stays on screen after the pointer moves off a
    // button.
    if (!pointedAt(hit)) return;
    b.preview();
    // The action runs after the preview has drawn, so it has to clear the offer area itself before
    // writing there.
    if (mouseState().left) b.act();
}

}  // namespace

void clearSoftwareOffer() {
    clearBox(kSoftwareOfferArea);
    outlineBox(kSoftwareOfferArea);
}

void runSoftwareCounter(std::string_view title, const LadderButton& os, const LadderButton& language) {
    drawCounter(title);
    const ButtonsShown shown(kSoftwareCounterButtons);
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
