// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reader.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/buttons.h"
#include "platform/cp866.h"
#include "platform/graphics.h"

namespace bytoman {

namespace {

std::function<void(const std::string&)> gSay;
std::span<const Button> gSaidScreen;  // the buttons of what was said open
const Button* gSaidButton = nullptr;
std::uint64_t gSeenUpTo = 0;  // the texts drawn up to the last reading

// A text is a button's when its middle lies on it (a label may stand out
// past the hit box a little).
bool onButton(const ShownText& t, const Box& b) { return b.contains((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2); }

// The texts, top to bottom and left to right, as one utterance.
std::string spoken(std::vector<const ShownText*> texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const ShownText* a, const ShownText* b) {
        return a->y1 != b->y1 ? a->y1 < b->y1 : a->x1 < b->x1;
    });
    std::string words;
    for (const ShownText* t : texts) words += (words.empty() ? "" : ". ") + cp866ToUtf8(t->cp866);
    return words;
}

void say(const std::string& words) {
    if (!words.empty()) gSay(words);
}

}  // namespace

void startReader(std::function<void(const std::string&)> sayThrough) {
    gSay = std::move(sayThrough);
    gSaidScreen = {};
    gSaidButton = nullptr;
    keepTextsShown(bool(gSay));
}

bool readerOn() { return bool(gSay); }

void readerLooked(int x, int y) {
    if (!gSay) return;
    const std::span<const Button> shown = buttonsShown();
    if (shown.data() != gSaidScreen.data() || shown.size() != gSaidScreen.size()) {
        // A screen or a box opened, or one closed: what it shows.
        // A box says the texts drawn for it; a screen with nothing new, all it shows.
        gSaidScreen = shown;
        gSaidButton = nullptr;
        std::vector<const ShownText*> fresh, all;
        for (const ShownText& t : textsShown()) {
            all.push_back(&t);
            if (t.drawn > gSeenUpTo) fresh.push_back(&t);
        }
        say(spoken(fresh.empty() ? all : fresh));
    }
    for (const ShownText& t : textsShown()) gSeenUpTo = std::max(gSeenUpTo, t.drawn);
    const auto on = std::find_if(shown.begin(), shown.end(), [&](const Button& b) { return b.box.contains(x, y); });
    const Button* button = on == shown.end() ? nullptr : &*on;
    if (button == gSaidButton) return;
    gSaidButton = button;
    if (!button) return;
    std::vector<const ShownText*> onIt;
    for (const ShownText& t : textsShown())
        if (onButton(t, button->box)) onIt.push_back(&t);
    say(spoken(onIt));
}

}  // namespace bytoman
