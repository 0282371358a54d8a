// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/leisure/game_club.h"

#include <cstdint>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/numbers.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

namespace {

// Sells hours of play in two steps: chooseHours lets the arrows change a count held by
// runGameClub, then confirm asks about that count in a second frame below. Yes applies the price
// and the fun to the state, No clears both frames and starts again, and Cancel leaves with the
// state untouched. Both ways out erase the whole club area.
constexpr Box kHoursFrame{170, 20, 472, 135};
constexpr Box kQuestionFrame{170, 140, 472, 190};
// Both frames, which the club clears when it closes.
constexpr Box kWholeClub{kHoursFrame.x1, kHoursFrame.y1, kQuestionFrame.x2, kQuestionFrame.y2};
// Encloses both arrow boxes and the count between them, so clearing it wipes all three.
constexpr Box kSelector{300, 85, 342, 97};
constexpr Box kLess = kGameClubHoursButtons[0].box, kMore = kGameClubHoursButtons[1].box,
              kCancel = kGameClubHoursButtons[2].box, kReady = kGameClubHoursButtons[3].box;
constexpr Box kYes = kGameClubQuestionButtons[0].box, kNo = kGameClubQuestionButtons[1].box;
constexpr int kPricePerHour = 5;
constexpr int kFunPerHour = 5;

void triangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    line(x1, y1, x2, y2);
    line(x2, y2, x3, y3);
    line(x3, y3, x1, y1);
}

void drawSelector() {
    outlineBox(kSelector);
    outlineBox(kLess);
    outlineBox(kMore);
    triangle(334, 87, 334, 95, 340, 92);
    triangle(308, 87, 308, 95, 302, 92);
}

// The count stands left-aligned between the two arrows.
void drawCount(std::int16_t hours) {
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    outTextXY(312, 88, decimalText(hours));
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
}

void drawHoursScreen() {
    setColor(White);
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    outlineBox(kHoursFrame);
    outTextXY(kCentreX, 30, txt::kGameClubTitle);
    outTextXY(kCentreX, 50, txt::kHowManyHours);
    outTextXY(kCentreX, 70, txt::kHourPrice);
    drawSelector();
    outlineBox(kCancel);
    outTextXY(kCentreX, 111, txt::kCancel);
    outlineBox(kReady);
    outTextXY(kCentreX, 126, txt::kReady);
}

// The count runs 1..24 and wraps round at both ends.
void changeCount(std::int16_t& hours, int by) {
    mouseHide();
    // Clearing removes the old digits but also the outlines and arrows, so the selector must be
    // drawn again before the new count.
    clearBox(kSelector);
    drawSelector();
    // One step at a time: 1 less one gives 0 and becomes 24, 24 plus one gives 25 and becomes 1.
    hours = static_cast<std::int16_t>(hours + by);
    if (hours < 1) hours = 24;
    if (hours > 24) hours = 1;
    drawCount(hours);
    mouseShow();
}

enum class HoursChoice { Ready, Cancel };

// The count is changed in place, so the caller has the chosen number when Ready comes back.
HoursChoice chooseHours(std::int16_t& hours) {
    const ButtonsShown shown(kGameClubHoursButtons);
    for (;;) {
        mousePoll();
        if (clicked(kLess)) changeCount(hours, -1);
        if (clicked(kMore)) changeCount(hours, +1);
        // Ready is tested before the delay and Cancel after it, and a Ready noted here wins over
        // Cancel.
        const bool ready = clicked(kReady);
        delay(1000);
        if (ready) return HoursChoice::Ready;
        if (clicked(kCancel)) return HoursChoice::Cancel;
    }
}

bool confirm(std::int16_t hours) {
    setColor(White);
    mouseHide();
    outlineBox(kQuestionFrame);
    outTextXY(kCentreX, 150, txt::kReallyPlay);
    outTextXY(kCentreX, 160, decimalText(hours) + std::string(hours == 1 ? txt::kHourQuestion : txt::kHoursQuestion));
    outlineBox(kYes);
    outTextXY(304, 176, txt::kYes);
    outlineBox(kNo);
    outTextXY(338, 176, txt::kNo);
    mouseShow();
    const ButtonsShown shown(kGameClubQuestionButtons);
    for (;;) {
        mousePoll();
        if (clicked(kYes)) return true;
        if (clicked(kNo)) return false;
    }
}

}  // namespace

void runGameClub(PlayerState& s) {
    for (;;) {
        drawHoursScreen();
        // Declared inside the loop, so answering No brings the count back to 1.
        std::int16_t hours = 1;
        drawCount(hours);
        if (chooseHours(hours) == HoursChoice::Cancel) break;
        if (confirm(hours)) {
            // The numbers alone: the main loop writes their texts after the club.
            s.money = saturatingAdd(s.money, -std::int64_t{kPricePerHour} * hours);
            // Three hours take 15 from money and add 15 to fun; a full 24 move each by 120. The
            // products are 64-bit before the saturating addition.
            s.fun = saturatingAdd(s.fun, std::int64_t{kFunPerHour} * hours);
            break;
        }
        // drawHoursScreen clears nothing itself, so the old count and question must go before the
        // next round.
        mouseHide();
        clearBox(kHoursFrame);
        clearBox(kQuestionFrame);
        mouseShow();
    }
    eraseFrame(kWholeClub);
}

}  // namespace bytoman
