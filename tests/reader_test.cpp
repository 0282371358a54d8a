// SPDX-License-Identifier: GPL-3.0-or-later
// The reader, headless: what a player who cannot see the screen is told as
// the game goes, in the game's language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/main_screen.h"
#include "platform/graphics.h"
#include "platform/reader.h"
#include "screens/shops/hardware_shop.h"
#include "testkit/game_fixture.h"
#include "text/language.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {

class Reader : public GameFixture {
protected:
    void TearDown() override {
        startReader({});
        setLanguage(kGamesLanguage);
        GameFixture::TearDown();
    }
    // The main screen of a new game; the pointer rests on it, on the PC
    // entry, then the entry is pressed and the pointer rests on the shop's
    // first part.
    std::vector<std::string> heard() {
        std::vector<std::string> said;
        startReader([&](const std::string& words) { said.push_back(words); });
        showMainScreen();
        const Point part = middleOf(kHardwareShopButtons[0].box);
        script.pointerFrom(0, 320, 300).pointerFrom(1000, kPC.x, kPC.y).clickAt(2000, kPC.x, kPC.y, 500);
        script.pointerFrom(3000, part.x, part.y).endAt(4500);
        EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
        return said;
    }
};

TEST_F(Reader, SaysTheScreenWhenItOpensAndTheButtonThePointerComesTo) {
    struct Case {
        Language language;
        std::string title, onTheMenu, inTheShop, onThePart;
    } const cases[] = {
        {Language::Russian, "Байтоман", "PC", "Процессор", "Процессор"},
        {Language::English, "Bytoman", "PC", "Processor", "Processor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        freshScript();
        closeGraph();
        setLanguage(c.language);
        const std::vector<std::string> said = heard();
        ASSERT_EQ(said.size(), 4u) << ::testing::PrintToString(said);
        EXPECT_TRUE(said[0].starts_with(c.title)) << "the whole main screen first: " << said[0];
        EXPECT_NE(said[0].find("8000"), std::string::npos) << "the panel's money too";
        EXPECT_EQ(said[1], c.onTheMenu) << "the entry under the pointer";
        EXPECT_NE(said[2].find(c.inTheShop), std::string::npos) << "the shop as it opens: " << said[2];
        EXPECT_EQ(said[2].find("Bytoman"), std::string::npos) << "the shop alone, not the screen under it";
        EXPECT_EQ(said[3], c.onThePart);
    }
}

TEST_F(Reader, OffItSaysNothingAndNoTextIsKept) {
    showMainScreen();
    script.pointerFrom(0, kPC.x, kPC.y).endAt(1500);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_FALSE(readerOn());
    EXPECT_TRUE(textsShown().empty());
}

}  // namespace
