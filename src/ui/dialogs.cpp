// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include "platform/buttons.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "text/texts.h"

namespace bytoman {

// Draws the modal boxes of the centre area and turns mouse presses into answers. The hit tests
// look only at the last polled mouse state, so each waiting loop calls mousePoll before it tests a
// box. A question draws its frame and buttons with the pointer hidden, keeps a ButtonsShown alive
// while it waits, and clears the frame once answered. No function here sets the text
// justification, so centred text relies on the one already in force.
bool clicked(const Box& box) { return mouseState().left && pointedAt(box); }
bool pointedAt(const Box& box) { return box.contains(mouseState().x, mouseState().y); }

void waitForRelease() {
    do mousePoll();
    while (mouseState().left);
}

void waitForClickIn(const Box& box) {
    const Button only[] = {{box, true}};  // Esc presses the box's one button
    const ButtonsShown shown(only);
    do mousePoll();
    while (!clicked(box));
}

void clearBox(const Box& box) {
    setFillStyle(FillPattern::Solid, DarkGrey);
    bar(box.x1, box.y1, box.x2, box.y2);
}

void outlineBox(const Box& box) { rectangle(box.x1, box.y1, box.x2, box.y2); }

void eraseFrame(const Box& box) {
    mouseHide();
    clearBox(box);
    mouseShow();
}

void drawBarButton(int top, std::string_view caption) {
    outlineBox(barButton(top));
    outTextXY(kCentreX, top + 6, caption);
}

void runMessageBox(const MessageBox& box) {
    // Without clearedFirst the box is drawn over what is there and the pointer is left as the
    // caller set it.
    if (box.clearedFirst) {
        mouseHide();
        clearBox(kMessageFrame);
    }
    outlineBox(kMessageFrame);
    if (!box.title.empty()) outTextXY(kCentreX, 30, box.title);
    // Three lines land at y 40, 50 and 60; a fourth would fall on 70, the top edge of the Ok bar.
    int y = 40;
    for (std::string_view line : box.lines) {
        outTextXY(kCentreX, y, line);
        y += 10;
    }
    outlineBox(kOkBar);
    outTextXY(kCentreX, 80, txt::kOkBar);
    if (box.clearedFirst) mouseShow();
    waitForClickIn(kOkBar);
    if (box.pauseAfterClick) delay(1000);
    eraseFrame(kMessageFrame);
}

namespace {

// Yes, No, or (where there is one) Back: nothing. Esc, with the comforts,
// answers Back where there is one (nothing is lost), else No.
std::optional<bool> askQuestion(std::string_view first, std::string_view second, bool withBack) {
    mouseHide();
    clearBox(kMessageFrame);
    outlineBox(kMessageFrame);
    outTextXY(kCentreX, 35, first);
    outTextXY(kCentreX, 50, second);
    outlineBox(kQuestionYes);
    outTextXY(280, 80, txt::kYes);
    outlineBox(kQuestionNo);
    outTextXY(360, 80, txt::kNo);
    if (withBack) {
        outlineBox(kQuestionBack);
        outTextXY(430, 80, txt::kBack);
    }
    mouseShow();
    constexpr Button kYesNo[] = {{kQuestionYes}, {kQuestionNo, true}};
    // Asked with the comforts only, before a game is dropped: its Yes opens the path box.
    constexpr Button kYesNoBack[] = {
        {.box = kQuestionYes, .typing = Typing::WithComforts}, {kQuestionNo}, {kQuestionBack, true}};
    const ButtonsShown shown{withBack ? std::span<const Button>(kYesNoBack) : kYesNo};
    std::optional<bool> answer;
    for (bool answered = false; !answered;) {
        mousePoll();
        if (comforts() && typedKey() == kEscapeKey) {
            if (!withBack) answer = false;
        } else if (clicked(kQuestionYes) || clicked(kQuestionNo))
            answer = clicked(kQuestionYes);
        else if (!(withBack && clicked(kQuestionBack)))
            continue;
        answered = true;
    }
    waitForRelease();
    eraseFrame(kMessageFrame);
    return answer;
}

}  // namespace

// The dereference holds because without Back the loop ends only on Esc, Yes or No, and each of
// them sets a value.
bool askYesNo(std::string_view first, std::string_view second) { return *askQuestion(first, second, false); }

std::optional<bool> askYesNoOrBack(std::string_view first, std::string_view second) {
    return askQuestion(first, second, true);
}

int askOneOf(std::string_view question, const std::string_view (&answers)[3]) {
    // Each bar covers 15 rows and starts 18 below the last, so three rows stay free between them;
    // y1 + 7 is the middle row, 45 for the first.
    constexpr Box kAnswers[3] = {{180, 38, 462, 52}, {180, 56, 462, 70}, {180, 74, 462, 88}};
    constexpr Button kButtons[] = {{kAnswers[0]}, {kAnswers[1]}, {kAnswers[2]}};
    const ButtonsShown shown(kButtons);
    mouseHide();
    clearBox(kMessageFrame);
    outlineBox(kMessageFrame);
    outTextXY(kCentreX, 29, question);
    for (int i = 0; i < 3; ++i) {
        outlineBox(kAnswers[i]);
        outTextXY(kCentreX, kAnswers[i].y1 + 7, answers[i]);
    }
    mouseShow();
    // A press still held from the box before (its Ok lies over the last bar) answers nothing.
    waitForRelease();
    int chosen = -1;
    while (chosen < 0) {
        mousePoll();
        for (int i = 0; i < 3 && chosen < 0; ++i)
            if (clicked(kAnswers[i])) chosen = i;
    }
    waitForRelease();
    eraseFrame(kMessageFrame);
    return chosen;
}

void drawNoticeBox(std::initializer_list<std::string_view> lines) {
    outlineBox(kNoticeFrame);
    outlineBox(kNoticeOk);
    // The game's lines stand 8 pixels apart and touch; a translation
    // leaves a row between them.
    const bool spaced = !languageRow(language()).gamesOwnLayout;
    int y = spaced && lines.size() > 3 ? 66 : 70;
    for (std::string_view line : lines) {
        outTextXY(kCentreX, y, line);
        y += spaced ? 9 : 8;
    }
    outTextXY(kCentreX, 108, txt::kOkButton);
}

}  // namespace bytoman
