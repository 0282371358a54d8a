// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/path_box.h"

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "save/save_file.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

namespace {

constexpr Box kField{180, 60, 462, 70};
constexpr Box kCancelBar{180, 80, 462, 90};
constexpr int kEchoX = 186, kEchoY = 62;
constexpr int kEnter = 13, kBackspace = 8, kEscape = 27;
// The full stop is taken only while the path is short: it may be at most
// the 35th character. A quirk of the game, kept.
constexpr std::size_t kLastFullStopAt = 34;

void drawBox(std::string_view prompt, std::string_view title) {
    outlineBox(kMessageFrame);
    outTextXY(kCentreX, 30, title.empty() ? std::string_view(txt::kSaveTitle) : title);
    outTextXY(kCentreX, 40, prompt);
    outlineBox(kField);
    outTextXY(kCentreX, 86, txt::kCancel);
    outlineBox(kCancelBar);
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    moveTo(kEchoX, kEchoY);
}

// Digits, Latin letters and the signs between them (codes 48 to 122), the
// space, and the host's directory separator.
bool typable(int c, std::size_t length) {
    if (c == '.') return length <= kLastFullStopAt;
    return (c >= 48 && c <= 122) || c == ' ' || c == '/';
}

void redrawField(const std::string& path) {
    moveTo(kEchoX, kEchoY);
    clearBox(kField);
    outlineBox(kField);
    outText(std::string_view(path).substr(0, kPathFieldChars));
}

// With the comforts the field shows the end of the path and a cursor after it.
void redrawFieldWithCursor(const std::string& path) {
    const std::size_t shown = kPathFieldChars - 1;
    moveTo(kEchoX, kEchoY);
    clearBox(kField);
    outlineBox(kField);
    outText((path.size() > shown ? path.substr(path.size() - shown) : path) + "_");
}

// Reads keys until Enter; false when the comforts' Esc ended it instead.
bool typePath(std::string& path) {
    mouseHide();
    if (comforts()) redrawFieldWithCursor(path);
    bool entered = true;
    for (;;) {
        const int c = readKey();
        if (c == kEnter) break;
        if (c == kEscape && comforts()) {
            entered = false;
            break;
        }
        if (c == kBackspace && !path.empty()) {
            path.pop_back();
            redrawField(path);
        } else if (typable(c, path.size()) && path.size() < kMaxTextLength) {
            path.push_back(static_cast<char>(c));
            // With the comforts the field is drawn again below: a letter put
            // after the cursor would stand past the field's edge.
            if (!comforts() && path.size() <= kPathFieldChars) outText(std::string(1, static_cast<char>(c)));
        }
        if (comforts()) redrawFieldWithCursor(path);
    }
    mouseShow();
    return entered;
}

}  // namespace

PathAnswer askFilePath(std::string_view prompt, std::string_view title) {
    drawBox(prompt, title);
    PathAnswer answer;
    // With the comforts the field takes keys at once, and only those typed
    // from now on: no name typed too early, no Enter or Esc left over.
    if (comforts()) {
        dropTypedKeys();
        answer.confirmed = typePath(answer.path);
        eraseFrame(kMessageFrame);
        setTextJustify(HorizJustify::Centre, VertJustify::Centre);
        return answer;
    }
    for (;;) {
        mousePoll();
        bool escaped = false;
        if (clicked(kField)) {
            answer.confirmed = typePath(answer.path);
            escaped = !answer.confirmed;
        }
        delay(1000);
        // Once the field is clicked, only Enter leaves: Cancel is no longer read.
        if (answer.confirmed || escaped || clicked(kCancelBar)) break;
    }
    eraseFrame(kMessageFrame);
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    return answer;
}

}  // namespace bytoman
