// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/buttons.h"
#include "platform/cp866.h"
#include "platform/graphics.h"

namespace bytoman {

namespace {

using Texts = std::vector<const ShownText*>;

struct Known {
    std::string cp866;
    int x1, y1, x2, y2;
    bool operator==(const Known&) const = default;
};

std::function<void(const std::string&, Urgency)> gSay;
std::span<const Button> gSaidScreen;  // the buttons of what was said open
const Button* gSaidButton = nullptr;
std::uint64_t gSeenUpTo = 0;  // the texts drawn up to the last reading
std::vector<Known> gKnown;  // what the surface showed then
std::optional<Box> gPanel;
// The player moved, pressed or typed since the last utterance: the next one cuts.
bool gActed = false;
bool gPressed = false;  // in the last reading

Known known(const ShownText& t) { return {t.cp866, t.x1, t.y1, t.x2, t.y2}; }
int middleX(const ShownText& t) { return (t.x1 + t.x2) / 2; }
int middleY(const ShownText& t) { return (t.y1 + t.y2) / 2; }
bool inPanel(const ShownText& t) { return gPanel && gPanel->contains(middleX(t), middleY(t)); }

// A text is a button's when its middle lies on it (a label may stand out
// past the hit box a little).
bool onButton(const ShownText& t, const Box& b) { return b.contains(middleX(t), middleY(t)); }

// The panel's value lines stand ten pixels under their labels.
bool labelOf(const ShownText& label, const ShownText& value) {
    return inPanel(label) && label.y1 < value.y1 && value.y1 - label.y1 <= 12 && label.x1 <= value.x2 &&
           value.x1 <= label.x2;
}

// A sentence's own stop is kept: a label's colon, a "!" or a "?".
bool stopped(const std::string& words) {
    return !words.empty() && std::string_view(".!?:").find(words.back()) != std::string_view::npos;
}

std::string joined(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() ? a + b : a + (stopped(a) ? " " : ". ") + b;
}

// Reading order: top to bottom and left to right, the panel after the rest.
Texts inReadingOrder(Texts texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const ShownText* a, const ShownText* b) {
        if (inPanel(*a) != inPanel(*b)) return inPanel(*b);
        return a->y1 != b->y1 ? a->y1 < b->y1 : a->x1 < b->x1;
    });
    return texts;
}

// The texts as one utterance; a panel value follows its label after a colon.
std::string spoken(const Texts& texts) {
    std::string words;
    const ShownText* before = nullptr;
    for (const ShownText* t : inReadingOrder(texts)) {
        if (t->cp866.empty()) continue;
        if (!words.empty()) words += stopped(words) ? " " : before && labelOf(*before, *t) ? ": " : ". ";
        words += cp866ToUtf8(t->cp866);
        before = t;
    }
    return words;
}

Texts allShown() {
    Texts all;
    for (const ShownText& t : textsShown()) all.push_back(&t);
    return all;
}

// What is drawn now counts as heard.
void remember() {
    gKnown.clear();
    for (const ShownText& t : textsShown()) {
        gSeenUpTo = std::max(gSeenUpTo, t.drawn);
        gKnown.push_back(known(t));
    }
}

// The texts drawn since the last reading that were not there as they are:
// a panel value comes with its label.
Texts changed() {
    Texts news;
    for (const ShownText& t : textsShown()) {
        if (t.drawn <= gSeenUpTo || std::find(gKnown.begin(), gKnown.end(), known(t)) != gKnown.end()) continue;
        if (inPanel(t))
            for (const ShownText& label : textsShown())
                if (labelOf(label, t) && std::find(news.begin(), news.end(), &label) == news.end())
                    news.push_back(&label);
        if (std::find(news.begin(), news.end(), &t) == news.end()) news.push_back(&t);
    }
    return news;
}

// A screen or a box opened, or one closed: what it shows. A box says the
// texts drawn for it; a screen with nothing new, all it shows.
std::string opened() {
    Texts fresh;
    for (const ShownText& t : textsShown())
        if (t.drawn > gSeenUpTo) fresh.push_back(&t);
    return spoken(fresh.empty() ? allShown() : fresh);
}

std::string pointedAt(int x, int y, std::span<const Button> shown) {
    const auto on = std::find_if(shown.begin(), shown.end(), [&](const Button& b) { return b.box.contains(x, y); });
    const Button* button = on == shown.end() ? nullptr : &*on;
    if (button == gSaidButton) return {};
    gSaidButton = button;
    if (!button) return {};
    Texts onIt;
    for (const ShownText& t : textsShown())
        if (onButton(t, button->box)) onIt.push_back(&t);
    if (onIt.empty() && button->said) return cp866ToUtf8(button->said());
    return spoken(onIt);
}

// Said as the player's act asks: at once over what was being said, or
// after it when the game showed it by itself.
void say(const std::string& words, bool opened = false) {
    if (words.empty()) return;
    gSay(words, !gActed ? Urgency::Polite : opened ? Urgency::Opened : Urgency::Cuts);
    gActed = false;
}

}  // namespace

void startReader(std::function<void(const std::string&, Urgency)> sayThrough) {
    gSay = std::move(sayThrough);
    gSaidScreen = {};
    gSaidButton = nullptr;
    gKnown.clear();
    gActed = gPressed = false;
    keepTextsShown(bool(gSay));
}

bool readerOn() { return bool(gSay); }

void readerPanelAt(const Box& panel) { gPanel = panel; }

void readerLooked(int x, int y, bool pressed) {
    if (!gSay) return;
    if (pressed && !gPressed) gActed = true;
    gPressed = pressed;
    const std::span<const Button> shown = buttonsShown();
    if (shown.data() != gSaidScreen.data() || shown.size() != gSaidScreen.size()) {
        gSaidScreen = shown;
        gSaidButton = nullptr;
        const std::string words = opened();
        remember();
        say(joined(words, pointedAt(x, y, shown)), true);
        return;
    }
    Texts news = changed(), panel;
    std::erase_if(news, [&](const ShownText* t) { return inPanel(*t) && (panel.push_back(t), true); });
    remember();
    const Button* before = gSaidButton;
    const std::string button = pointedAt(x, y, shown);
    // A screen shows what belongs to the button under the pointer after it
    // read the pointer: what it drew since is the last button's, and is
    // not said for this one. The panel's changes are the player's acts.
    if (gSaidButton != before) news.clear(), gActed = true;
    say(joined(button, joined(spoken(panel), spoken(news))));
}

void readerSayScreen() {
    gActed = true;
    if (gSay) say(spoken(allShown()));
}

void readerSayPanel() {
    if (!gSay) return;
    gActed = true;
    Texts panel;
    for (const ShownText& t : textsShown())
        if (inPanel(t)) panel.push_back(&t);
    say(spoken(panel));
}

void readerSay(std::string_view cp866) {
    if (!gSay) return;
    gActed = true;
    remember();
    say(cp866ToUtf8(std::string(cp866)));
}

}  // namespace bytoman
