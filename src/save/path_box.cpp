// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/path_box.h"

#include <vector>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "save/save_file.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

namespace {

constexpr Box kField = kPathBoxField, kCancelBar = kPathBoxCancel;
constexpr Button kButtons[] = {{.box = kField, .typing = Typing::Always}, {kCancelBar, true}};
constexpr int kEchoX = 186, kEchoY = 62;
// The full stop is taken only while the path is short: it may be at most
// the 35th character. A quirk of the game, kept.
constexpr std::size_t kLastFullStopAt = 34;

void drawBox(std::string_view prompt, std::string_view title) {
    outlineBox(kMessageFrame);
    outTextXY(kCentreX, 30, title.empty() ? std::string_view(txt::kSaveTitle) : title);
    outTextXY(kCentreX, 40, prompt);
    // A pad types letter by letter: the box says with which buttons.
    if (padPlays()) outTextXY(kCentreX, 50, txt::kPadNaming);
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

// A key as the reader says it: a character by itself, the space by name.
std::string keyName(int c) {
    if (c == ' ') return std::string(txt::kSpaceSaid);
    return c > ' ' ? std::string(1, char(c)) : std::string();
}

// The reader says each key as the box takes it (Backspace what it erased),
// a key it refuses as refused, and the whole name on Enter.
void sayKey(const std::string& path, int c, bool taken, char erased) {
    if (!readerOn()) return;
    if (c == kEnterKey) return readerSay(path);
    if (!taken) return readerSay((keyName(c).empty() ? "" : keyName(c) + " ") + std::string(txt::kKeyRefusedSaid));
    readerSay(c == kBackspaceKey ? keyName(erased) + " " + std::string(txt::kErasedSaid) : keyName(c));
}

// Backspace, or a character the box takes; true when the path changed.
bool typeInto(std::string& path, int c) {
    if (c == kBackspaceKey && !path.empty()) {
        path.pop_back();
        return true;
    }
    if (c == kBackspaceKey || !typable(c, path.size()) || path.size() >= kMaxTextLength) return false;
    path.push_back(static_cast<char>(c));
    return true;
}

// Types a key into the path, shows it with `show` and says it.
template <class Show>
void typeAndSay(std::string& path, int c, Show show) {
    const char erased = path.empty() ? 0 : path.back();
    const bool taken = typeInto(path, c);
    if (taken) show();
    sayKey(path, c, taken, erased);
}

// Reads keys until Enter, the game's way: the letters drawn one by one.
void typePath(std::string& path) {
    mouseHide();
    for (;;) {
        const int c = readKey();
        if (c == kEnterKey) {
            sayKey(path, c, true, 0);
            break;
        }
        typeAndSay(path, c, [&] {
            if (c == kBackspaceKey)
                redrawField(path);
            else if (path.size() <= kPathFieldChars)
                outText(std::string(1, path.back()));
        });
    }
    mouseShow();
}

// The list of saved games under the box, a page of them, with "Ещё" to page on.
constexpr Box kListFrame{170, 104, 472, 312};
constexpr int kFirstRowY = 126, kRowStep = 12, kMoreTop = 296;
constexpr std::size_t kRowsShown = 14;

Box rowBox(std::size_t row) {
    const int y = kFirstRowY + kRowStep * int(row);
    return {180, y - 6, 462, y + 5};
}

void drawList(const PathBoxList& list, std::size_t page) {
    mouseHide();
    clearBox(kListFrame);
    outlineBox(kListFrame);
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    outTextXY(kCentreX, 112, list.names.empty() ? txt::kNoSavedGames : txt::kSavedGamesHere);
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    for (std::size_t row = 0; row < kRowsShown && page * kRowsShown + row < list.names.size(); ++row)
        outTextXY(kEchoX, rowBox(row).y1 + 2,
                  std::string_view(list.names[page * kRowsShown + row]).substr(0, kPathFieldChars));
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    if (list.names.size() > kRowsShown) drawBarButton(kMoreTop, txt::kMoreSaves);
    setTextJustify(HorizJustify::Left, VertJustify::Top);  // the field's, as the box left it
    mouseShow();
}

// A page of the list's rows, "Ещё" where there are more, and Cancel.
std::vector<Button> listButtons(const PathBoxList& list, std::size_t page) {
    std::vector<Button> b;
    for (std::size_t row = 0; row < kRowsShown && page * kRowsShown + row < list.names.size(); ++row)
        b.push_back({rowBox(row)});
    if (list.names.size() > kRowsShown) b.push_back({barButton(kMoreTop)});
    b.push_back({kCancelBar, true});
    return b;
}

void showTyped(const std::string& path) {
    mouseHide();
    redrawFieldWithCursor(path);
    mouseShow();
}

// With the comforts: keys at once, and only those typed from now on (no
// name typed too early, no Enter or Esc left over), Esc, a cursor, and the
// saved games here to click; Cancel stays clickable.
PathAnswer askWithComforts(const PathBoxList& list) {
    constexpr int kKeysPollMs = 50;
    PathAnswer answer;
    dropTypedKeys();
    wantKeys(true);
    std::size_t page = 0;
    std::vector<Button> buttons = listButtons(list, page);
    ButtonsShown shown(buttons);
    drawList(list, page);
    showTyped(answer.path);
    for (bool done = false; !done;) {
        mousePoll();
        const std::size_t first = page * kRowsShown;
        for (std::size_t row = 0; row < kRowsShown && first + row < list.names.size(); ++row) {
            if (!clicked(rowBox(row))) continue;
            answer.path = list.names[first + row];
            answer.confirmed = done = list.pickConfirms;
            showTyped(answer.path);
            waitForRelease();
        }
        const std::size_t pages = (list.names.size() + kRowsShown - 1) / kRowsShown;
        const auto turnTo = [&](std::size_t to) {
            page = to;
            buttons = listButtons(list, page);
            shown.change(buttons);
            drawList(list, page);
        };
        if (pages > 1 && clicked(barButton(kMoreTop))) {
            turnTo((page + 1) % pages);
            waitForRelease();
        }
        done = done || clicked(kCancelBar);
        while (!done) {
            const auto c = typedKey();
            if (!c) break;
            if (*c == kPageUpKey || *c == kPageDownKey) {
                if (pages > 1) turnTo((page + (*c == kPageDownKey ? 1 : pages - 1)) % pages);
            } else if (*c == kEnterKey && answer.path.empty() && !list.proposed.empty()) {
                // An empty name takes the one proposed, for Enter again to save.
                answer.path = list.proposed;
                showTyped(answer.path);
                if (readerOn()) readerSay(answer.path);
            } else if (*c == kEnterKey || *c == kEscapeKey) {
                answer.confirmed = *c == kEnterKey, done = true;
                if (answer.confirmed) sayKey(answer.path, *c, true, 0);
            } else
                typeAndSay(answer.path, *c, [&] { showTyped(answer.path); });
        }
        if (!done) delay(kKeysPollMs);
    }
    wantKeys(false);
    eraseFrame(kListFrame);
    return answer;
}

}  // namespace

bool typableName(std::string_view name) {
    if (name.empty() || name.size() > kMaxTextLength) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (!typable(static_cast<unsigned char>(name[i]), i) || name[i] == '/') return false;
    return true;
}

PathAnswer askFilePath(std::string_view prompt, std::string_view title, const PathBoxList* list) {
    drawBox(prompt, title);
    PathAnswer answer;
    if (comforts()) {
        answer = askWithComforts(list ? *list : PathBoxList{});
    } else {
        const ButtonsShown shown(kButtons);
        for (;;) {
            mousePoll();
            if (clicked(kField)) {
                typePath(answer.path);
                answer.confirmed = true;
            }
            delay(1000);
            // Once the field is clicked, only Enter leaves: Cancel is no longer read.
            if (answer.confirmed || clicked(kCancelBar)) break;
        }
    }
    eraseFrame(kMessageFrame);
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    return answer;
}

}  // namespace bytoman
