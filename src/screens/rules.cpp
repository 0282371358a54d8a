// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/rules.h"

#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

namespace {

// Shows the rules one page at a time: each pass draws a whole page, then waits for a choice that
// either moves on or ends the loop. Drawing and erasing use the same frame box, so leaving clears
// just the area the pages covered.
constexpr Box kRulesFrame{170, 20, 472, 240};
constexpr int kNextTop = 200, kBackTop = 220, kFirstLineY = 48, kLineStep = 12;

void drawPage(std::size_t page) {
    mouseHide();
    clearBox(kRulesFrame);
    outlineBox(kRulesFrame);
    outTextXY(kCentreX, 30, txt::kRulesTitle);
    // Lines are 12 pixels apart from y 48, so the twelfth lands at 48 + 12 * 11 = 180, above the
    // bar at 200.
    for (std::size_t i = 0; i < txt::kRulesLines; ++i)
        outTextXY(kCentreX, kFirstLineY + kLineStep * int(i), txt::kRulesPages[page][i]);
    drawBarButton(kNextTop, txt::kRulesNext);
    drawBarButton(kBackTop, txt::kBack);
    mouseShow();
}

// A click, or Esc; the press is let go before the next page reads.
enum class Asked { Next, Back };
Asked nextOrBack() {
    constexpr Button kButtons[] = {{barButton(kNextTop)}, {barButton(kBackTop), true}};
    const ButtonsShown shown(kButtons);
    for (;;) {
        mousePoll();
        const bool back = clicked(barButton(kBackTop)) || typedKey() == kEscapeKey;
        // Back is decided first, so Esc wins over a click on the other bar in the same pass.
        if (back || clicked(barButton(kNextTop))) {
            waitForRelease();
            return back ? Asked::Back : Asked::Next;
        }
    }
}

}  // namespace

void runRules() {
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    constexpr std::size_t kPages = std::size(txt::kRulesPages);
    // The modulo wraps the last page to the first: with three pages, (2 + 1) % 3 is 0.
    for (std::size_t page = 0;; page = (page + 1) % kPages) {
        drawPage(page);
        if (nextOrBack() == Asked::Back) break;
    }
    eraseFrame(kRulesFrame);
}

}  // namespace bytoman
