// SPDX-License-Identifier: GPL-3.0-or-later
// The reader on every screen of the main menu, played with keys as a
// player who cannot see it plays: the entry pressed, the screen or box says
// itself first, then Tab goes round its buttons and each says its label.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <algorithm>

#include "backends/headless/fake_files.h"
#include "backends/headless/headless.h"
#include "backends/headless/key_window.h"
#include "game/main_screen.h"
#include "game/program.h"
#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/reader.h"
#include "rules/comforts.h"
#include "text/language.h"

using namespace bytoman;

namespace {

struct Heard {
    std::string words;
    Urgency urgency;
};

class ReaderOnEveryScreen : public ::testing::Test {
protected:
    void SetUp() override {
        attachFileSystem(&disk);
        setComforts(true);
        mouseForget();
    }
    void TearDown() override {
        startReader({});
        setComforts(false);
        setLanguage(kGamesLanguage);
        closeGraph();
        attachBackend(nullptr);
        attachFileSystem(nullptr);
    }
    // The entry pressed from the main screen, then Tab once round what opened.
    std::vector<Heard> heardOn(MainScreenButton entry, std::size_t& buttons) {
        std::vector<Heard> heard;
        startReader([&](const std::string& w, Urgency u) { heard.push_back({w, u}); });
        const Box hit = menuEntry(entry).hitBox;
        std::size_t tabs = 0;
        int budget = 0;
        buttons = 0;
        const Button* mainScreen = nullptr;
        KeyWindow window([&](KeyWindow& w) {
            if (!mainScreen) {
                const bool on = hit.contains(mouseState().x, mouseState().y);
                w.press(on ? PlayKey::Press : PlayKey::Next);
                if (on) mainScreen = buttonsShown().data(), heard.push_back({"(pressed)", Urgency::Polite});
                return true;
            }
            if (++budget > 200) return false;
            if (buttonsShown().data() == mainScreen) {
                w.press(PlayKey::Up);  // nothing up there: the entry's screen to open
                return true;
            }
            if (buttons == 0) buttons = buttonsShown().size();
            if (tabs++ == buttons) return false;
            w.press(PlayKey::Next);
            return true;
        });
        try {
            runProgram(window);
        } catch (const ScriptExhausted&) {
        }
        closeGraph();
        startReader({});
        return heard;
    }
    FakeFileSystem disk;
};

TEST_F(ReaderOnEveryScreen, EachSaysItselfFirstAndEachButtonItsLabel) {
    struct Case {
        MainScreenButton entry;
        std::string opens;  // what the first utterance after the press begins with
    } const cases[] = {
        {MainScreenButton::OverGame, "Сохранить игру. перед выходом? Да. Нет. Назад"},
        {MainScreenButton::SaveGame, "Save. Введите путь сохранения файла:"},
        {MainScreenButton::LoadGame, "Save. Введите путь загрузки файла:"},
        {MainScreenButton::GameClub, "Game Club. Сколько часов вы хотите поиграть? (1 час - пять долларов). 1."},
        {MainScreenButton::PC, "PC. Процессор. Винчестер."},
        {MainScreenButton::Soft, "Soft"},
        {MainScreenButton::Study, "Study"},
        {MainScreenButton::Internet, "У вас нет модема! Вы  неможете выйти в интернет! Оk."},
        {MainScreenButton::DanceClub, "Dance Club. Что слушать будем? Классика. Кантри. Латина. Рэп. Домой."},
        {MainScreenButton::About, "About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        std::size_t buttons = 0;
        const std::vector<Heard> heard = heardOn(c.entry, buttons);
        std::string all;
        for (const Heard& h : heard) all += "[" + h.words + "] ";
        SCOPED_TRACE(all);
        const auto press =
            std::find_if(heard.begin(), heard.end(), [](const Heard& h) { return h.words == "(pressed)"; });
        ASSERT_NE(press, heard.end());
        const auto opened =
            std::find_if(press, heard.end(), [](const Heard& h) { return h.urgency == Urgency::Opened; });
        if (opened == heard.end()) {
            ADD_FAILURE() << "nothing opened";
            continue;
        }
        EXPECT_TRUE(opened->words.starts_with(c.opens)) << opened->words;
        EXPECT_FALSE(opened->words.starts_with("Байтоман")) << "the main screen again";
        // The pointer came to a button as it opened (its label ends the
        // opening), and each Tab after it to another with a label of its own.
        std::set<std::string> labels = {opened->words.substr(opened->words.rfind(". ") + 2)};
        for (auto h = opened + 1; h != heard.end(); ++h) labels.insert(h->words.substr(0, h->words.find(". ")));
        EXPECT_EQ(labels.size(), buttons) << "a button said nothing, or what another says";
    }
}

}  // namespace
