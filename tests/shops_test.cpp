// The hardware shop, the software shop and the study screen.
#include <gtest/gtest.h>

#include "game/status_panel.h"
#include "platform/graphics.h"
#include "screens/shops/hardware_shop.h"
#include "screens/shops/software_shop.h"
#include "screens/shops/study.h"
#include "testkit/game_fixture.h"
#include "text/texts.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {

constexpr Point kBackPC{319, 200};
constexpr Point kOsButton{319, 50}, kLanguageButton{319, 80}, kBackSoft{319, 110};
constexpr Box kOfferArea{181, 214, 461, 236};
constexpr Box kSoftOffer{181, 156, 461, 184};

struct PartCase {
    HardwarePart part;
    std::string PlayerState::*field;
    PanelRow row;
    int buttonY;
};
const PartCase kParts[] = {
    {HardwarePart::Processor, &PlayerState::cpuName, PanelRow::Processor, 60},
    {HardwarePart::HardDisk, &PlayerState::hddText, PanelRow::HardDisk, 80},
    {HardwarePart::Memory, &PlayerState::ramText, PanelRow::Memory, 100},
    {HardwarePart::VideoMemory, &PlayerState::videoRamText, PanelRow::VideoMemory, 120},
    {HardwarePart::Accelerator, &PlayerState::acceleratorName, PanelRow::Accelerator, 140},
    {HardwarePart::Modem, &PlayerState::modemText, PanelRow::Modem, 160},
    {HardwarePart::Monitor, &PlayerState::monitorName, PanelRow::Monitor, 180},
};

}  // namespace

class Shops : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        showMainScreen();
    }
    // One pass with the pointer resting on a point; the shop is still open after it.
    template <class Screen>
    void restOn(Point p, Screen screen) {
        freshScript();
        script.pointerFrom(0, p.x, p.y).endAt(500);
        EXPECT_THROW(screen(state), ScriptExhausted);
    }
    // One click on a point, then "Назад"; the shop has closed after it.
    template <class Screen>
    void clickThenBack(Point p, Point back, Screen screen) {
        freshScript();
        Player(script).click(p).click(back);
        screen(state);
        EXPECT_TRUE(standingSettingsHold());
    }
};

TEST_F(Shops, EveryHardwareStepOffersChargesAndShowsItsUpgrade) {
    for (const PartCase& p : kParts) {
        for (const UpgradeStep& step : upgradeChain(p.part)) {
            state.*p.field = std::string(step.current);
            state.money = 100000;
            restOn({319, p.buttonY}, runHardwareShop);
            EXPECT_TRUE(textAt(step.offer, 319, 220)) << testkit::utf8(step.offer);
            EXPECT_TRUE(textAt(step.price, 319, 230));
            EXPECT_EQ(std::string(step.price), std::to_string(step.charged) + "$");

            clickThenBack({319, p.buttonY}, kBackPC, runHardwareShop);
            EXPECT_EQ(state.*p.field, step.next);
            EXPECT_EQ(state.money, 100000 - step.charged);
            EXPECT_EQ(state.moneyText, std::to_string(100000 - step.charged));
            EXPECT_TRUE(textAt(state.moneyText + "$", 81, 352));
            const std::string shown = p.part == HardwarePart::Modem ? std::string(step.next) + " kb" : std::string(step.next);
            EXPECT_TRUE(textAt(shown, 81, panelValueY(p.row))) << shown;
            EXPECT_TRUE(allPixels({170, 20, 472, 247}, DarkGrey)) << "the shop erased itself";
        }
        // The chain's end, and a text no chain knows, offer nothing and ignore clicks.
        for (std::string end : {state.*p.field, std::string("hand-edited")}) {
            state.*p.field = end;
            state.money = 5;
            restOn({319, p.buttonY}, runHardwareShop);
            EXPECT_TRUE(allPixels(kOfferArea, DarkGrey)) << end;
            clickThenBack({319, p.buttonY}, kBackPC, runHardwareShop);
            EXPECT_EQ(state.*p.field, end);
            EXPECT_EQ(state.money, 5);
        }
    }
}

TEST_F(Shops, TheHardwareButtonsOutlinesAndBackShowTheHint) {
    for (Point p : {Point{319, 53}, Point{180, 60}, Point{462, 60}, Point{319, 67}, kBackPC, Point{600, 400}}) {
        restOn(p, runHardwareShop);
        EXPECT_TRUE(textAt("Подсказка"_cp, 319, 225)) << p.x << "," << p.y;
        clickThenBack(p, kBackPC, runHardwareShop);
        EXPECT_EQ(state, PlayerState{}) << "a click on an outline buys nothing";
    }
}

TEST_F(Shops, NothingComparesMoneyWithThePrice) {
    state.money = 1000;
    clickThenBack({319, 60}, kBackPC, runHardwareShop);
    EXPECT_EQ(state.money, -2000);
    EXPECT_TRUE(textAt("-2000$"_cp, 81, 352));
    state.money = std::numeric_limits<std::int32_t>::min() + 100;
    clickThenBack({319, 60}, kBackPC, runHardwareShop);
    EXPECT_EQ(state.money, std::numeric_limits<std::int32_t>::min()) << "debt stops at the 32-bit limit";
}

TEST_F(Shops, AHeldMemoryButtonBuysOneStepASecondUpTo128mb) {
    freshScript();
    script.pointerFrom(0, 319, 100, LeftButton).pointerFrom(8000, 319, 200, LeftButton);
    runHardwareShop(state);
    EXPECT_EQ(state.ramText, "128 mb");
    EXPECT_EQ(state.money, 8000 - (250 + 500 + 1000 + 2000 + 4000 + 8000));
    EXPECT_TRUE(textAt("128 mb"_cp, 81, 112));
}

TEST_F(Shops, EverySoftwareStepSellsOnTheHardwareItNeeds) {
    struct Ladder { std::span<const SoftwareStep> steps; std::string PlayerState::*field; Point button; };
    for (Ladder l : {Ladder{operatingSystemSteps(), &PlayerState::osName, kOsButton},
                     Ladder{languageSteps(), &PlayerState::skillText, kLanguageButton}}) {
        for (const SoftwareStep& step : l.steps) {
            state = PlayerState{};
            state.cpuName = "P-400", state.hddText = "8 gb", state.ramText = "128 mb", state.videoRamText = "4 mb";
            state.*l.field = std::string(step.current);
            restOn(l.button, runSoftwareShop);
            // The longest requirement lines run over the offer area's outline, as they always did.
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(inkAt(step.lines[i], 319, 162 + 9 * i)) << i;

            clickThenBack(l.button, kBackSoft, runSoftwareShop);
            EXPECT_EQ(state.*l.field, step.next) << "the best hardware passes";
            EXPECT_EQ(state.money, 8000 - step.charged);
            EXPECT_TRUE(textAt(state.moneyText + "$", 81, 352));

            // Each excluded value refuses the step, and changes nothing.
            for (const HardwareExclusion& e : step.refusedWhen) {
                if (!e.field) continue;
                for (std::string_view v : e.values) {
                    if (v.empty()) continue;
                    PlayerState weak = state;
                    weak.*l.field = std::string(step.current);
                    weak.*e.field = std::string(v);
                    state = weak;
                    clickThenBack(l.button, kBackSoft, runSoftwareShop);
                    EXPECT_EQ(state, weak) << testkit::utf8(step.lines[0]) << " with " << v;
                }
            }
        }
    }
}

TEST_F(Shops, ARefusedSystemSaysTheHardwareIsWeakAndAToolIsRefusedSilently) {
    // A new game's 286 cannot run Win3.1.
    freshScript();
    script.clickAt(0, kOsButton.x, kOsButton.y, 500).endAt(500);
    EXPECT_THROW(runSoftwareShop(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Железо хилое"_cp, 319, 180));
    EXPECT_FALSE(textAt("Обновить до Win3.1"_cp, 319, 162)) << "the click cleared the offer";
    EXPECT_EQ(state.money, 8000);

    state.skillText = "5";  // Assembler wants a 100 mb disk
    freshScript();
    script.clickAt(0, kLanguageButton.x, kLanguageButton.y, 500).endAt(500);
    EXPECT_THROW(runSoftwareShop(state), ScriptExhausted);
    EXPECT_TRUE(allPixels(kSoftOffer, DarkGrey));
    EXPECT_EQ(state.skillText, "5");
}

TEST_F(Shops, ABoughtSystemIsNotShownUntilItIsLearnt) {
    state.cpuName = "P-400";
    clickThenBack(kOsButton, kBackSoft, runSoftwareShop);
    EXPECT_EQ(state.osName, "Win3.1 st");
    EXPECT_TRUE(textAt("MS-DOS"_cp, 81, 262));
    restOn(kOsButton, runSoftwareShop);
    EXPECT_TRUE(allPixels(kSoftOffer, DarkGrey)) << "nothing more until the course";

    restOn(kOsButton, runStudy);
    EXPECT_TRUE(textAt("Обучиться Win3.1"_cp, 319, 162));
    EXPECT_TRUE(textAt("50$"_cp, 319, 175));
    clickThenBack(kOsButton, kBackSoft, runStudy);
    EXPECT_EQ(state.osName, "Win3.1");
    EXPECT_EQ(state.money, 8000 - 200 - 50);
    EXPECT_TRUE(textAt("Win3.1"_cp, 81, 262));
}

TEST_F(Shops, EveryCourseSetsItsLevelOutright) {
    struct Ladder { std::span<const Course> courses; std::string PlayerState::*field; Point button; PanelRow row; };
    for (Ladder l : {Ladder{operatingSystemCourses(), &PlayerState::osName, kOsButton, PanelRow::OperatingSystem},
                     Ladder{languageCourses(), &PlayerState::skillText, kLanguageButton, PanelRow::Programming}}) {
        for (const Course& c : l.courses) {
            state = PlayerState{};
            state.money = 10;
            state.*l.field = std::string(c.current);
            clickThenBack(l.button, kBackSoft, runStudy);
            EXPECT_EQ(state.*l.field, c.next);
            EXPECT_EQ(state.money, 10 - c.charged);
            EXPECT_TRUE(textAt(std::string(c.next), 81, panelValueY(l.row)));
            restOn(l.button, runStudy);
            EXPECT_TRUE(allPixels(kSoftOffer, DarkGrey)) << "a learnt step offers no course";
        }
    }
    EXPECT_EQ(operatingSystemCourses().back().next, "WIN Me");
}

TEST_F(Shops, AHeldButtonBuysOrLearnsOnce) {
    freshScript();
    script.pointerFrom(0, kLanguageButton.x, kLanguageButton.y, LeftButton).clickAt(5000, kBackSoft.x, kBackSoft.y);
    runSoftwareShop(state);
    EXPECT_EQ(state.skillText, "1");
    EXPECT_EQ(state.money, 7800);
}

// From a new game through the shops alone: the hardware for Windows Me and C++.
TEST_F(Shops, AScriptedClimbToWindowsMeAndCpp) {
    freshScript();
    Player p(script);
    auto inShop = [&](Point menu, auto body, Point back) { p.click(menu); body(); p.leave(back); };
    inShop(kPC, [&] {
        p.clickTimes({319, 60}, 12).clickTimes({319, 80}, 5).clickTimes({319, 100}, 6).clickTimes({319, 120}, 2);
    }, kBackPC);
    for (int step = 0; step < 6; ++step) {
        inShop(kSoft, [&] { p.click(kOsButton); }, kBackSoft);
        inShop(kStudy, [&] { p.click(kOsButton); }, kBackSoft);
    }
    for (int step = 0; step < 5; ++step) {
        inShop(kSoft, [&] { p.click(kLanguageButton); }, kBackSoft);
        inShop(kStudy, [&] { p.click(kLanguageButton); }, kBackSoft);
    }
    script.endAt(p.time());
    EXPECT_THROW(runWholeProgram(), ScriptExhausted);
    EXPECT_TRUE(textAt("WIN Me"_cp, 81, 262));
    EXPECT_TRUE(textAt("40"_cp, 81, 322));
    EXPECT_TRUE(textAt("P-400"_cp, 81, 52));
    EXPECT_TRUE(textAt("8 gb"_cp, 81, 82));
    EXPECT_TRUE(textAt("128 mb"_cp, 81, 112));
    EXPECT_TRUE(textAt("4 mb"_cp, 81, 142));
    const int hardware = 3000 + 4000 + 6000 + 8000 + 9000 + 10000 + 12000 + 13000 + 15000 + 18000 + 20000 + 25000 +
                         200 + 800 + 1200 + 6000 + 1400 + 250 + 500 + 1000 + 2000 + 4000 + 8000 + 2000 + 4000;
    const int software = 200 + 250 + 300 + 350 + 400 + 450 + 50 + 60 + 70 + 75 + 85 + 95 + 200 + 250 + 300 + 350 +
                         400 + 20 + 30 + 40 + 50 + 60;
    EXPECT_TRUE(textAt(std::to_string(8000 - hardware - software) + "$", 81, 352));
    EXPECT_TRUE(standingSettingsHold());
}
