// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reader.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/buttons.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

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
// What is open, one over another, the screen at the bottom: each with its
// name (its first words, or what the screen calls itself) and what it
// showed when the next opened over it, so that coming back to it says its
// name and what changed, not all it shows again.
struct Opened {
    const Button* id;  // its buttons' place, never read through
    std::size_t buttons;
    std::string name;
    std::vector<Known> left;
};
std::vector<Opened> gOpen;
std::string gNextName;  // what the screen about to open calls itself (cp866)
std::string gOf, gKeys;  // the game's words (UTF-8)
std::string (*gSpeakable)(std::string_view) = nullptr;
bool gKeysTold = false;
std::string gLastSaid;
const Button* gSaidButton = nullptr;
std::uint64_t gSeenUpTo = 0;  // the texts drawn up to the last reading
std::vector<Known> gKnown;  // what the surface showed then
// The player moved, pressed or typed since the last utterance: the next one cuts.
bool gActed = false;
bool gPressed = false;  // in the last reading

Known known(const ShownText& t) { return {t.cp866, t.x1, t.y1, t.x2, t.y2}; }
int middleX(const ShownText& t) { return (t.x1 + t.x2) / 2; }
int middleY(const ShownText& t) { return (t.y1 + t.y2) / 2; }
// The panel's texts are read after the rest, as the screen that drew them says.
bool inPanel(const ShownText& t) { return t.role.kind != TextRole::OfTheScreen; }

// A text is a button's when its middle lies on it (a label may stand out
// past the hit box a little).
bool onButton(const ShownText& t, const Box& b) { return b.contains(middleX(t), middleY(t)); }

bool labelOf(const ShownText& label, const ShownText& value) {
    return label.role.kind == TextRole::Label && value.role.kind == TextRole::Value && label.role.row == value.role.row;
}

// A sentence's own stop is kept: a label's colon, a "!" or a "?".
bool stopped(const std::string& words) {
    return !words.empty() && std::string_view(".!?:").find(words.back()) != std::string_view::npos;
}

// The button a text stands on, if any.
const Button* buttonOf(const ShownText& t) {
    for (const Button& b : buttonsShown())
        if (onButton(t, b.box)) return &b;
    return nullptr;
}

bool smallLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 0xA0 && c <= 0xAF) || (c >= 0xE0 && c <= 0xEF) || c == 0xF1;
}

// A line that begins with a small letter goes on the sentence of the line
// before (a text the game broke to fit its box); so does one after a
// comma, and a number that ends the sentence a small word began ("хотите
// проиграть" "2 час?"). Two buttons' words are two things, whatever their letters.
bool goesOn(const ShownText& before, const ShownText& t) {
    const std::string &a = before.cp866, &b = t.cp866;
    if (a.empty() || b.empty() || buttonOf(before) != buttonOf(t)) return false;
    const auto first = static_cast<unsigned char>(b.front());
    const bool endsASentence = std::string_view(".!?").find(b.back()) != std::string_view::npos;
    return smallLetter(first) || a.back() == ',' ||
           (first >= '0' && first <= '9' && smallLetter(static_cast<unsigned char>(a.back())) && endsASentence);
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

// The texts as one utterance: a panel value follows its label after a
// colon, a line that goes on the sentence before after a space; the same
// words twice running are said once (the title and the logo in English).
std::string spoken(const Texts& texts) {
    std::string words;
    const ShownText* before = nullptr;
    for (const ShownText* t : inReadingOrder(texts)) {
        if (t->cp866.empty() || (before && before->cp866 == t->cp866)) continue;
        if (!words.empty()) words += stopped(words) || goesOn(*before, *t) ? " " : labelOf(*before, *t) ? ": " : ". ";
        words += cp866ToUtf8(t->cp866);
        before = t;
    }
    return words;
}

// A panel value comes with its label.
Texts withLabels(Texts texts) {
    for (std::size_t i = 0, n = texts.size(); i < n; ++i)
        if (inPanel(*texts[i]))
            for (const ShownText& label : textsShown())
                if (labelOf(label, *texts[i]) && std::find(texts.begin(), texts.end(), &label) == texts.end())
                    texts.push_back(&label);
    return texts;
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

// The texts shown now that were not among these as they are.
Texts notAmong(const std::vector<Known>& before, std::uint64_t drawnAfter = 0) {
    Texts news;
    for (const ShownText& t : textsShown())
        if (t.drawn > drawnAfter && std::find(before.begin(), before.end(), known(t)) == before.end())
            news.push_back(&t);
    return withLabels(news);
}

// The texts drawn since the last reading that were not there as they are.
Texts changed() { return notAmong(gKnown, gSeenUpTo); }

// A screen or a box opened: what it shows, and its name. A box says the
// texts drawn for it; a screen with nothing new, all it shows. A name it
// gave itself takes the place of its title.
std::pair<std::string, std::string> opened() {
    Texts fresh;
    for (const ShownText& t : textsShown())
        if (t.drawn > gSeenUpTo) fresh.push_back(&t);
    Texts texts = inReadingOrder(fresh.empty() ? allShown() : withLabels(fresh));
    std::erase_if(texts, [](const ShownText* t) { return t->cp866.empty(); });
    std::string name = texts.empty() ? std::string() : cp866ToUtf8(texts.front()->cp866);
    if (!gNextName.empty()) {
        name = cp866ToUtf8(std::exchange(gNextName, {}));
        if (!texts.empty()) texts.erase(texts.begin());
        return {name, joined(name, spoken(texts))};
    }
    return {name, spoken(texts)};
}

// What the reader says as the buttons shown change: a screen or box that
// opened, whole; one that is back after what was over it closed, by its
// name and what it shows that it did not show as it was left and that was
// not heard since (a loaded game's rows; not the menu it drew again).
std::string cameTo(std::span<const Button> shown) {
    const auto same = [&](const Opened& o) { return o.id == shown.data() && o.buttons == shown.size(); };
    const auto below = gOpen.empty() ? gOpen.end() : gOpen.end() - 1;  // what is under the last said
    const auto back = std::find_if(gOpen.begin(), below, same);
    if (back != below) {
        gOpen.erase(back + 1, gOpen.end());
        std::vector<Known> heard = back->left;
        heard.insert(heard.end(), gKnown.begin(), gKnown.end());
        return joined(back->name, spoken(notAmong(heard)));
    }
    if (!gOpen.empty()) gOpen.back().left = gKnown;
    constexpr std::size_t kDeepest = 32;  // deeper than any screen opens: an old bottom is forgotten
    if (gOpen.size() == kDeepest) gOpen.erase(gOpen.begin());
    auto [name, words] = opened();
    gOpen.push_back({shown.data(), shown.size(), std::move(name), {}});
    return words;
}

// ", 8 из 12": the button's place among those shown, in reading order, as
// screen readers tell it; nothing where it is the only one.
std::string placeOf(const Button& button, std::span<const Button> shown) {
    if (gOf.empty() || shown.size() < 2) return {};
    const auto before = [](const Button& a, const Button& b) {
        return a.box.y1 != b.box.y1 ? a.box.y1 < b.box.y1 : a.box.x1 < b.box.x1;
    };
    const auto place =
        1 + std::count_if(shown.begin(), shown.end(), [&](const Button& b) { return before(b, button); });
    return ", " + std::to_string(place) + " " + gOf + " " + std::to_string(shown.size());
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
    const std::string words = onIt.empty() && button->said ? cp866ToUtf8(button->said()) : spoken(onIt);
    return words + placeOf(*button, shown);
}

// Said as the player's act asks: at once over what was being said, or
// after it when the game showed it by itself.
void say(const std::string& words, bool opened = false) {
    if (words.empty()) return;
    gLastSaid = gSpeakable ? gSpeakable(words) : words;
    if (!std::exchange(gKeysTold, true) && !gKeys.empty()) gLastSaid = joined(gLastSaid, gKeys);
    gSay(gLastSaid, !gActed ? Urgency::Polite : opened ? Urgency::Opened : Urgency::Cuts);
    gActed = false;
}

}  // namespace

void startReader(std::function<void(const std::string&, Urgency)> sayThrough) {
    gSay = std::move(sayThrough);
    gSaidScreen = {};
    gSaidButton = nullptr;
    gKnown.clear();
    gOpen.clear();
    gNextName.clear();
    gLastSaid.clear();
    gActed = gPressed = gKeysTold = false;
    keepTextsShown(bool(gSay));
    mouseWhenPolled(gSay ? readerLooked : nullptr);
}

bool readerOn() { return bool(gSay); }

void readerLooked(int x, int y, bool pressed) {
    if (!gSay) return;
    if (pressed && !gPressed) gActed = true;
    gPressed = pressed;
    const std::span<const Button> shown = buttonsShown();
    if (shown.data() != gSaidScreen.data() || shown.size() != gSaidScreen.size()) {
        gSaidScreen = shown;
        gSaidButton = nullptr;
        const std::string words = cameTo(shown);
        remember();
        // The pointer on a button whose words end what opened ("... Ok"): said once.
        const std::string button = pointedAt(x, y, shown);
        say(words.ends_with(button) ? words : joined(words, button), true);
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

void readerUseWords(const ReaderWords& words) {
    gOf = cp866ToUtf8(std::string(words.of));
    gKeys = cp866ToUtf8(std::string(words.keys));
    gSpeakable = words.speakable;
    gKeysTold = false;
}

void readerSayAgain() {
    if (!gSay || gLastSaid.empty()) return;
    gSay(gLastSaid, Urgency::Cuts);
}

void readerNames(std::string_view cp866) {
    if (gSay) gNextName = cp866;
}

void readerSay(std::string_view cp866) {
    if (!gSay) return;
    gActed = true;
    remember();
    say(cp866ToUtf8(std::string(cp866)));
}

}  // namespace bytoman
