// SPDX-License-Identifier: GPL-3.0-or-later
// The reader, headless: what a player who cannot see the screen is told as
// the game goes, in the game's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/main_screen.h"
#include "platform/graphics.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "save/path_box.h"
#include "screens/shops/hardware_shop.h"
#include "testkit/game_fixture.h"
#include "text/cp866_literal.h"
#include "text/language.h"
#include "text/speakable.h"
#include "text/texts.h"
#include "ui/status_panel.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {

// Runs the game on a scripted pointer and keyboard while a callback collects what the reader says.
// A test usually calls freshGame(), adds timed input to `script`, runs the dispatch loop until the
// script is exhausted, then checks `said` in order.
class Reader : public GameFixture {
protected:
    // The callback set by listen() captures `this`, so an empty one replaces it before the
    // fixture, and `said` with it, is destroyed. Comforts and language are set outside the fixture
    // too and would otherwise carry over into the next test.
    void TearDown() override {
        startReader({});
        setComforts(false);
        setLanguage(kGamesLanguage);
        GameFixture::TearDown();
    }
    // Clears first, so that indexes into `said` count from this call. The urgency is dropped:
    // these tests check words and their order only.
    void listen() {
        said.clear();
        startReader([&](const std::string& words, Urgency) { said.push_back(words); });
    }
    // Each case of a table afresh, in its language.
    void freshGame(Language language) {
        freshScript();
        closeGraph();
        setLanguage(language);
        // The language is set and the listening begun before the main screen is drawn, so its
        // opening is said[0] and in the case's language.
        listen();
        showMainScreen();
    }
    // The PC entry pressed from the main screen, the pointer then resting
    // on the shop's processor button.
    void intoTheShop() {
        // Adds to the script only, so it must follow freshGame(), which starts a new one. The
        // pointer reaches the processor button at 3000 ms; callers schedule their own input after
        // that.
        const Point part = middleOf(kHardwareShopButtons[0].box);
        script.pointerFrom(0, 320, 300).pointerFrom(1000, kPC.x, kPC.y).clickAt(2000, kPC.x, kPC.y, 500);
        script.pointerFrom(3000, part.x, part.y);
    }
    // What was said since the last clear, one element for each utterance, oldest first.
    std::vector<std::string> said;
};

bool has(const std::string& words, const std::string& part) { return words.find(part) != std::string::npos; }

TEST_F(Reader, SaysTheScreenWhenItOpensAndTheButtonThePointerComesTo) {
    struct Case {
        Language language;
        std::string title, nextDay, money, inTheShop, onThePart, onTheNext, nextOffer;
    } const cases[] = {
        {Language::Russian, "Байтоман. Bytoman", "Следующий день", "Кол-во денег: 8000$", "Процессор", "Процессор",
         "Винчестер", "Обновить до 100 mb. 200$"},
        {Language::English, "Bytoman", "Next day", "Money: $8,000", "Processor", "Processor", "Hard disk",
         "Upgrade to 100 MB. $200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        freshGame(c.language);
        intoTheShop();
        const Point disk = middleOf(kHardwareShopButtons[1].box);
        script.pointerFrom(4000, disk.x, disk.y).endAt(5500);
        EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
        ASSERT_EQ(said.size(), 6u) << ::testing::PrintToString(said);
        // The English title and logo are the same word: said once.
        EXPECT_TRUE(said[0].starts_with(c.title + ". New Game.")) << "the main screen first: " << said[0];
        EXPECT_LT(said[0].find(c.nextDay), said[0].find(c.money)) << "the centre, then the panel";
        EXPECT_EQ(said[1], "PC") << "the entry under the pointer";
        EXPECT_TRUE(has(said[2], c.inTheShop)) << "the shop as it opens: " << said[2];
        EXPECT_FALSE(has(said[2], "Bytoman")) << "the shop alone, not the screen under it";
        EXPECT_TRUE(said[3].starts_with(c.onThePart)) << said[3];
        EXPECT_EQ(said[4], c.onTheNext) << "the next button alone: the offer still shown is the last one's";
        EXPECT_EQ(said[5], c.nextOffer) << "the offer the shop shows for it";
    }
}

// The 386 costs 3000$ of the 8000$: the panel's two rows that changed are
// said with their labels, before the next offer.
TEST_F(Reader, APurchaseSaysThePanelRowsItChanged) {
    struct Case {
        Language language;
        std::string money, processor, nextOffer;
    } const cases[] = {
        {Language::Russian, "Кол-во денег: 5000$", "Процессор: 386", "Обновить до 486"},
        {Language::English, "Money: $5,000", "Processor: 386", "Upgrade to 486"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        freshGame(c.language);
        intoTheShop();
        const Point part = middleOf(kHardwareShopButtons[0].box);
        script.clickAt(5000, part.x, part.y, 500).endAt(7500);
        EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
        const auto after = std::ranges::find_if(said, [&](const std::string& w) { return has(w, c.money); });
        ASSERT_NE(after, said.end()) << ::testing::PrintToString(said);
        EXPECT_TRUE(has(*after, c.processor)) << *after;
        EXPECT_FALSE(has(*after, "40 mb")) << "a row that did not change: " << *after;
        const std::string& next = has(*after, c.nextOffer) ? *after : *(after + 1);
        EXPECT_TRUE(has(next, c.nextOffer)) << ::testing::PrintToString(said);
        if (&next == &*after) {
            EXPECT_LT(after->find(c.money), after->find(c.nextOffer));
        }
    }
}

// A day passed: the jobless salary of 200$ comes in and fun drops by 5;
// those two rows are said, nothing else.
TEST_F(Reader, TheNextDaySaysTheRowsItChanged) {
    struct Case {
        Language language;
        std::string changed;
    } const cases[] = {
        {Language::Russian, "Кол-во денег: 8200$. Веселость: 95%"},
        {Language::English, "Money: $8,200. Fun: 95%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        freshGame(c.language);
        const Point nextDay = middleOf(kNextDayButton);
        script.clickAt(1000, nextDay.x, nextDay.y, 300).pointerFrom(2000, 320, 300).endAt(4000);
        EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
        ASSERT_EQ(said.size(), 3u) << ::testing::PrintToString(said);
        EXPECT_EQ(said[2], c.changed);
    }
}

// A voice that takes time to say each utterance, 60 ms a byte (espeak-ng's
// pace, near enough), on the game's clock: what answers the player's move
// cuts short what is said and what waits; the rest waits its turn.
struct TimedVoice {
    struct Heard {
        std::string words;
        std::int64_t from, to;
        bool whole = true;
    };
    std::vector<Heard> heard;
    void say(const std::string& words, Urgency urgency, std::int64_t now) {
        if (urgency != Urgency::Polite)
            for (Heard& h : heard)
                if (h.to > now) h.whole = false, h.to = std::max(h.from, now);
        const std::int64_t from = std::max(now, heard.empty() ? now : heard.back().to);
        heard.push_back({words, from, from + 60 * std::int64_t(words.size())});
    }
    const Heard* startingWith(const std::string& words) const {
        for (const Heard& h : heard)
            if (h.words.starts_with(words)) return &h;
        return nullptr;
    }
};

// What the game shows by itself a second after the player's act (the
// shop's next offer, a day's result) waits until the act's result is
// heard whole; the pointer moved to another button cuts the offer short.
TEST_F(Reader, AResultIsHeardWholeAndOnlyAMoveCutsWhatIsSaid) {
    struct Case {
        const char* what;
        void (*play)(HeadlessBackend&);
        std::string whole, cut;  // heard whole; cut short (none: nothing)
    } const cases[] = {
        {"a purchase, then the next offer",
         [](HeadlessBackend& s) {
             const Point part = middleOf(kHardwareShopButtons[0].box);
             s.clickAt(5000, part.x, part.y, 500).endAt(12000);
         },
         "Процессор: 386. Кол-во денег: 5000$", ""},
        {"an offer, then the pointer on the next part",
         [](HeadlessBackend& s) {
             const Point disk = middleOf(kHardwareShopButtons[1].box);
             s.pointerFrom(4300, disk.x, disk.y).endAt(7000);
         },
         "Винчестер", "Обновить до 386"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame(Language::Russian);
        TimedVoice voice;
        startReader([&](const std::string& w, Urgency u) { voice.say(w, u, now()); });
        intoTheShop();
        c.play(script);
        EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
        std::string all;
        for (const auto& h : voice.heard)
            all +=
                "[" + std::to_string(h.from) + "-" + std::to_string(h.to) + (h.whole ? " " : " cut ") + h.words + "] ";
        SCOPED_TRACE(all);
        const TimedVoice::Heard* whole = voice.startingWith(c.whole);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(whole->whole);
        if (!c.cut.empty()) {
            const TimedVoice::Heard* cut = voice.startingWith(c.cut);
            ASSERT_NE(cut, nullptr);
            EXPECT_FALSE(cut->whole) << "the move did not cut it";
        }
    }
}

// Drawn texts and what is said of them: the lines of one sentence joined
// by a space, a stop only where the text has one or between two things;
// a panel value after its label.
TEST_F(Reader, TheLinesOfASentenceAreJoinedAndTwoThingsParted) {
    struct Line {
        int x, y;
        std::string_view cp866;
        TextRole role = {};
    };
    struct Case {
        const char* what;
        std::vector<Line> lines;
        std::string said;
    } const cases[] = {
        {"a sentence over two lines",
         {{319, 40, "Сохранить игру"_cp}, {319, 50, "перед выходом?"_cp}},
         "Сохранить игру перед выходом?"},
        {"in English", {{319, 40, "You already have"}, {319, 50, "a mailbox!"}}, "You already have a mailbox!"},
        {"its own stop kept",
         {{319, 40, "У вас нет модема!"_cp}, {319, 50, "Вы  неможете"_cp}},
         "У вас нет модема! Вы  неможете"},
        {"two sentences", {{319, 40, "Процессор"_cp}, {319, 50, "Винчестер"_cp}}, "Процессор. Винчестер"},
        {"after a comma", {{319, 40, "NewSoft, Buka,"}, {319, 50, "18 и 40."_cp}}, "NewSoft, Buka, 18 и 40."},
        {"a number that ends the sentence",
         {{319, 40, "хотите проиграть"_cp}, {319, 50, "2 час?"_cp}},
         "хотите проиграть 2 час?"},
        {"an offer and its price", {{319, 40, "Обновить до 100 mb"_cp}, {319, 50, "200$"}}, "Обновить до 100 mb. 200$"},
        // The salary's label has no colon of its own.
        {"a label and its value, as the panel says they are",
         {{81, 372, "Зарплата"_cp, {TextRole::Label, 11}}, {81, 382, "500\\NewSoft", {TextRole::Value, 11}}},
         "Зарплата: 500\\NewSoft"},
        {"another row's value is no label's",
         {{81, 372, "Зарплата"_cp, {TextRole::Label, 11}}, {81, 382, "500\\NewSoft", {TextRole::Value, 12}}},
         "Зарплата. 500\\NewSoft"},
        {"the same words twice running", {{60, 4, "Bytoman"}, {540, 8, "Bytoman"}}, "Bytoman"},
        {"two buttons, the second's word small",
         {{319, 205, "Память"_cp}, {319, 225, "video ram"}},
         "Память. video ram"},
    };
    constexpr Button kTwo[] = {{{180, 200, 462, 210}}, {{180, 220, 462, 230}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshScript();
        closeGraph();
        openSurface();
        listen();
        const ButtonsShown shown(kTwo);
        setTextJustify(HorizJustify::Centre, VertJustify::Centre);
        for (const Line& l : c.lines) {
            nextTextIs(l.role);
            outTextXY(l.x, l.y, l.cp866);
        }
        readerSayScreen();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], c.said);
    }
}

// Back on a screen after what opened over it closed: its name, and only
// what it shows that was not heard (the game club's new money and fun,
// with their labels), not all of it again.
TEST_F(Reader, AScreenComeBackToSaysItsNameAndWhatChanged) {
    freshGame(Language::Russian);
    intoTheShop();
    const Point back = middleOf(kHardwareShopButtons[kHardwareBackButton].box);
    script.clickAt(4000, back.x, back.y, 300).endAt(6500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    const auto home = std::ranges::find_if(said, [](const std::string& w) { return w.starts_with("Байтоман"); });
    ASSERT_NE(home, said.end());
    const auto again =
        std::find_if(home + 1, said.end(), [](const std::string& w) { return w.starts_with("Байтоман"); });
    ASSERT_NE(again, said.end()) << ::testing::PrintToString(said);
    EXPECT_EQ(*again, "Байтоман") << "the main screen's name alone: the purchase's rows were heard in the shop";

    freshGame(Language::Russian);
    const Point club = kGameClub, ready{319, 125}, yes{304, 175};
    script.clickAt(1000, club.x, club.y, 300).clickAt(3000, ready.x, ready.y, 300).clickAt(5000, yes.x, yes.y, 300);
    script.pointerFrom(6000, 320, 300).endAt(8000);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    // An hour of 5$; fun stays at its 100%, and its row, drawn again the same, is not said.
    EXPECT_EQ(said.back(), "Байтоман. Кол-во денег: 7995$") << ::testing::PrintToString(said);
}

// The drawn words as a voice says them, in each language: dollars with
// their count's form, a salary and its job, megabytes, a modem's speed.
TEST(Speakable, TheDrawnWordsAsAVoiceSaysThem) {
    struct Case {
        Language language;
        std::string drawn, said;
    } const cases[] = {
        {Language::Russian, "Кол-во денег: 8000$", "Кол-во денег: 8000 долларов"},
        {Language::Russian, "Обновить до 386. 3001$", "Обновить до 386. 3001 доллар"},
        {Language::Russian, "1000$ и 22$ и 11$ и -5$", "1000 долларов и 22 доллара и 11 долларов и -5 долларов"},
        {Language::Russian, "Зарплата: 200\\системщик", "Зарплата: 200 долларов, системщик"},
        {Language::Russian, "Зарплата: 4500\\Zelkosoft", "Зарплата: 4500 долларов, Zelkosoft"},
        {Language::Russian, "Винчестер: 40 mb. Память: 2 mb. 1 mb",
         "Винчестер: 40 мегабайт. Память: 2 мегабайта. 1 мегабайт"},
        {Language::Russian, "Модем: 2400 kb в с", "Модем: 2400 килобит в секунду"},
        {Language::Russian, "Скорость : 18000 kb", "Скорость : 18000 килобит"},
        {Language::Russian, "3dfx Voodo", "3dfx Voodo"},
        {Language::English, "Money: $8,000. Upgrade to 486. $1", "Money: 8,000 dollars. Upgrade to 486. 1 dollar"},
        {Language::English, "Money: $2,155,000 and -$1,001", "Money: 2,155,000 dollars and -1,001 dollars"},
        {Language::English, "$21 and 21 MB, 1 MB", "21 dollars and 21 megabytes, 1 megabyte"},
        // A comma that does not group three digits is the text's own.
        {Language::English, "$12,00 and 5,1234 and $1,", "12 dollars,00 and 5,1234 and 1 dollar,"},
        {Language::English, "Salary: $500 at NewSoft", "Salary: 500 dollars at NewSoft"},
        {Language::English, "Hard disk: 40 MB, 1 MB", "Hard disk: 40 megabytes, 1 megabyte"},
        {Language::English, "Hard disk: 1.5 GB", "Hard disk: 1.5 gigabytes"},
        {Language::English, "Modem: 2400 bit/s", "Modem: 2400 bits a second"},
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(speakable(c.drawn), c.said);
    }
    setLanguage(kGamesLanguage);
}

TEST_F(Reader, ItsKeysSayTheWholeScreenOrThePanelAlone) {
    struct Case {
        Language language;
        std::string screenStart, panel;
    } const cases[] = {
        {Language::Russian, "Байтоман. Bytoman. New Game. Save Game.",
         "ЖЕЛЕЗО, СОФТ, СТАТУС. Процессор: 286. Винчестер: 40 mb. Память: 2 mb. Видео память: 1 mb. "
         "3dfx Ускоритель: Нет. Модем: Нет. Монитор: CGI. Оп. система: MS-DOS. Опыт: 0. Программирование: 0. "
         "Кол-во денег: 8000$. Зарплата: 200\\системщик. Веселость: 100%"},
        {Language::English, "Bytoman. New Game. Save Game.", "PC, SOFTWARE, STATUS. Processor: 286. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        freshGame(c.language);
        said.clear();
        readerSayScreen();
        readerSayPanel();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_TRUE(said[0].starts_with(c.screenStart)) << said[0];
        EXPECT_TRUE(said[0].ends_with(said[1])) << "the panel last: " << said[0];
        EXPECT_TRUE(said[1].starts_with(c.panel)) << said[1];
        if (c.language == Language::Russian) {
            EXPECT_EQ(said[1], c.panel);
        }
    }
}

// "A", a Cyrillic letter the box does not take, Backspace, "b", a space
// and Enter, with and without the comforts.
TEST_F(Reader, ThePathBoxSaysEachKeyTheRefusedOnesAndTheName) {
    struct Case {
        Language language;
        bool comforts;
        std::vector<std::string> keys;
    } const cases[] = {
        {Language::Russian, false, {"A", "ж нельзя", "A стёрто", "b", "пробел", "b "}},
        {Language::Russian, true, {"A", "ж нельзя", "A стёрто", "b", "пробел", "b "}},
        {Language::English, false, {"A", "ж refused", "A deleted", "b", "space", "b "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)) + (c.comforts ? " with the comforts" : ""));
        freshScript();
        closeGraph();
        // No main screen here: the box opens on a bare surface, so its prompt is the first thing
        // said.
        openSurface();
        setLanguage(c.language);
        setComforts(c.comforts);
        listen();
        // The click at 0 lands in the path field before the typing starts; key 8 is Backspace and
        // 13, below, is Enter.
        script.clickAt(0, kPathField.x, kPathField.y, 10).typeAt(100, "A" + std::string("ж"_cp)).keyAt(200, 8);
        script.typeAt(300, "b ").keyAt(400, 13);
        const PathAnswer answer = askFilePath(txt::kSavePrompt);
        // The refused letter never enters the name and "A" is deleted again, which leaves "b" and
        // the space, kept at the end.
        EXPECT_EQ(answer.path, "b ");
        // Keeps the iterator arithmetic below from stepping before the beginning of `said`.
        ASSERT_GE(said.size(), c.keys.size());
        EXPECT_TRUE(has(said[0], c.language == Language::Russian ? "Введите путь" : "Enter the path")) << said[0];
        // Only the tail is compared: six keys give six utterances, the last being the whole name
        // at Enter.
        EXPECT_EQ(std::vector(said.end() - std::ptrdiff_t(c.keys.size()), said.end()), c.keys)
            << ::testing::PrintToString(said);
    }
}

// listen() is not called, so no callback is set, though the pointer rests on an entry that would
// be said with the reader on.
TEST_F(Reader, OffItSaysNothingAndNoTextIsKept) {
    showMainScreen();
    script.pointerFrom(0, kPC.x, kPC.y).endAt(1500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_FALSE(readerOn());
    EXPECT_TRUE(textsShown().empty());
}

}  // namespace
