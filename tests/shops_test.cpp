// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware shop, the software shop and the study screen.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "screens/shops/hardware_shop.h"
#include "screens/shops/software_shop.h"
#include "screens/shops/study.h"
#include "testkit/game_fixture.h"
#include "text/texts.h"
#include "ui/status_panel.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {

// Plays scripted mouse input into the hardware shop, the software shop and the study, then checks
// the player's state and the drawn pixels. The tables spell out each ladder as literal values, and
// the tests walk them through the shared state and script. A pass takes one of two forms: the
// script runs out while the screen is still open, so its offers can be read, or a click on "Назад"
// closes it, so the result can be checked. The shop sells a system or tool in one step and the
// study teaches it in the next, so the software and course tables interlock.
constexpr Point kBackPC{319, 200};
constexpr Point kBackSoft{319, 110};
// Covers the hardware shop's offer line at y 220, its price at 230 and the hint at 225, so a
// uniform dark grey here means none of them is drawn.
constexpr Box kOfferArea{181, 214, 461, 236};
// Holds the three software lines at y 162, 171 and 180, and the study's two at 162 and 175.
constexpr Box kSoftOffer{181, 156, 461, 184};

// The upgrade chains as the shop's price list reads, row by row: what the
// field holds, the offer and price shown, the dollars taken, the new value.
struct Upgrade {
    std::string_view current, offer, price;
    int charged;
    // This is the stored text, which need not match the number in the offer, and it must equal the
    // next row's current value or the walk through the chain stops.
    std::string_view next;
};
struct PartCase {
    const char* name;
    // A pointer to member lets one loop read and write a different text of the player for each
    // part.
    std::string PlayerState::*field;
    int buttonY;
    Point row;
    // Must not be empty and must be in buying order: the first row's current value seeds the
    // field, and each later row relies on the purchase before it.
    std::vector<Upgrade> chain;
};
// clang-format off
const PartCase kParts[] = {
    {"processor", &PlayerState::cpuName, 60, kProcessorValue,
     {{"286", "Обновить до 386"_cp, "3000$", 3000, "386"},
      {"386", "Обновить до 486"_cp, "4000$", 4000, "486"},
      {"486", "Обновить до P-100"_cp, "6000$", 6000, "P-100"},
      {"P-100", "Обновить до P-133"_cp, "8000$", 8000, "P-133"},
      {"P-133", "Обновить до P-166"_cp, "9000$", 9000, "P-166"},
      {"P-166", "Обновить до P-180"_cp, "10000$", 10000, "P-180"},
      {"P-180", "Обновить до P-200"_cp, "12000$", 12000, "P-200"},
      {"P-200", "Обновить до P-233"_cp, "13000$", 13000, "P-233"},
      {"P-233", "Обновить до P-266"_cp, "15000$", 15000, "P-266"},
      {"P-266", "Обновить до P-280"_cp, "18000$", 18000, "P-280"},
      {"P-280", "Обновить до P-366"_cp, "20000$", 20000, "P-366"},
      {"P-366", "Обновить до P-400"_cp, "25000$", 25000, "P-400"}}},
    {"hard disk", &PlayerState::hddText, 80, kHardDiskValue,
     {{"40 mb", "Обновить до 100 mb"_cp, "200$", 200, "100 mb"},
      {"100 mb", "Обновить до 500 mb"_cp, "800$", 800, "500 mb"},
      {"500 mb", "Обновить до 1,5 gb"_cp, "1200$", 1200, "1,5 gb"},
      {"1,5 gb", "Обновить до 5 gb"_cp, "6000$", 6000, "5 gb"},
      {"5 gb", "Обновить до 8 gb"_cp, "1400$", 1400, "8 gb"}}},  // cheaper than the step before: the game's price
    {"memory", &PlayerState::ramText, 100, kMemoryValue,
     {{"2 mb", "Обновить до 4 mb"_cp, "250$", 250, "4 mb"},
      {"4 mb", "Обновить до 8 mb"_cp, "500$", 500, "8 mb"},
      {"8 mb", "Обновить до 16 mb"_cp, "1000$", 1000, "16 mb"},
      {"16 mb", "Обновить до 32 mb"_cp, "2000$", 2000, "32 mb"},
      {"32 mb", "Обновить до 64 mb"_cp, "4000$", 4000, "64 mb"},
      {"64 mb", "Обновить до 128 mb"_cp, "8000$", 8000, "128 mb"}}},
    {"video memory", &PlayerState::videoRamText, 120, kVideoMemoryValue,
     {{"1 mb", "Обновить до 2 mb"_cp, "2000$", 2000, "2 mb"},
      {"2 mb", "Обновить до 4 mb"_cp, "4000$", 4000, "4 mb"}}},
    {"accelerator", &PlayerState::acceleratorName, 140, kAcceleratorValue,
     {{"", "Обновить до 3dfx Voodo"_cp, "2000$", 2000, "3dfx Voodo"},
      {"3dfx Voodo", "Обновить до 3dfx Voodo 2"_cp, "4000$", 4000, "3dfx Voodo 2"},
      {"3dfx Voodo 2", "Обновить до TNT"_cp, "6000$", 6000, "TNT"},
      {"TNT", "Обновить до Riva TNT 2"_cp, "8000$", 8000, "Riva TNT 2"}}},
    {"modem", &PlayerState::modemText, 160, kModemValue,
     {{"", "Обновить 2400kb"_cp, "125$", 125, "2400"},
      {"2400", "Обновить 9600kb"_cp, "250$", 250, "9600"},
      {"9600", "Обновить 1800kb"_cp, "500$", 500, "18000"},  // four digits offered, five stored
      {"18000", "Обновить 36600kb"_cp, "1000$", 1000, "36600"},
      {"36600", "Обновить 57000kb"_cp, "2000$", 2000, "57000"},
      {"57000", "Обновить 115200kb"_cp, "4000$", 4000, "115200"}}},
    {"monitor", &PlayerState::monitorName, 180, kMonitorValue,
     {{"CGI", "Обновить VGA"_cp, "2000$", 2000, "VGA"},
      {"VGA", "Обновить SuperVGA"_cp, "6000$", 6000, "SuperVGA"},
      {"SuperVGA", "Обновить XVGA"_cp, "8000$", 8000, "XVGA"},
      {"XVGA", "Обновить MultiMon15GA"_cp, "12000$", 12000, "MultiMon15GA"}}},
};
// clang-format on

// The hardware a system or a tool asks for, as its offer lines state it.
struct Hardware {
    // These texts are put into the player's state as they stand, so they must be spelt as the
    // hardware chains store them: Os/2 needs "1,5 gb" here although its offer line reads "1.5gb".
    const char* cpu;
    const char* hdd;
    const char* ram;
    const char* vram;
};
// One field to overwrite on top of the least hardware, so that this part alone causes the refusal.
struct Refusal {
    std::string PlayerState::*field;
    const char* value;
};
constexpr auto kCpu = &PlayerState::cpuName;
constexpr auto kHdd = &PlayerState::hddText;
constexpr auto kRam = &PlayerState::ramText;
constexpr auto kVram = &PlayerState::videoRamText;

// One step of a software ladder: what it offers, the least hardware that
// buys it, each hardware value one step below that which refuses it.
struct SoftwareCase {
    const char* current;
    // Drawn from top to bottom, nine pixels apart. The last one carries the price.
    std::string_view lines[3];
    Hardware least;
    // May name several values of one part, as Win98 is refused with a 386, a 486 and a P-100. It
    // is empty for QBasic, whose needs are the first values of the hardware chains.
    std::vector<Refusal> refusals;
    // For a system the " st" ending marks it as bought but not yet learnt. For a tool it is a
    // number that only a course moves on.
    const char* next;
    int charged;
};
// clang-format off
const SoftwareCase kSystems[] = {
    {"MS-DOS", {"Обновить до Win3.1"_cp, "Требуется:386,40mb HDD"_cp, "200$"}, {"386", "40 mb", "2 mb", "1 mb"},
     {{kCpu, "286"}}, "Win3.1 st", 200},
    {"Win3.1", {"Обновить до Win95"_cp, "Требуется:486,100mb HDD,4mb RAM,"_cp, "1mb VRAM, 250$"},
     {"486", "100 mb", "4 mb", "1 mb"}, {{kCpu, "386"}, {kHdd, "40 mb"}, {kRam, "2 mb"}}, "Win95 st", 250},
    {"Win95", {"Обновить до Win98"_cp, "Требуется:P-133,500mb HDD,8mb RAM,"_cp, "2mb VRAM, 300$"},
     {"P-133", "500 mb", "8 mb", "2 mb"},
     {{kCpu, "386"}, {kCpu, "486"}, {kCpu, "P-100"}, {kHdd, "100 mb"}, {kRam, "4 mb"}, {kVram, "1 mb"}}, "Win98 st",
     300},
    {"Win98", {"Обновить до Os/2"_cp, "Требуется:P-180,1.5gb HDD,16mb RAM,"_cp, "4mb VRAM, 350$"},
     {"P-180", "1,5 gb", "16 mb", "4 mb"},
     {{kCpu, "P-133"}, {kCpu, "P-166"}, {kHdd, "500 mb"}, {kRam, "8 mb"}, {kVram, "2 mb"}}, "Os/2 st", 350},
    {"Os/2", {"Обновить до WIN2000"_cp, "Требуется:P-200,5gb HDD,32mb RAM,"_cp, "4mb VRAM, 400$"},
     {"P-200", "5 gb", "32 mb", "4 mb"}, {{kCpu, "P-180"}, {kHdd, "1,5 gb"}, {kRam, "16 mb"}}, "WIN2000 st", 400},
    {"WIN2000", {"Обновить до WIN ME"_cp, "Требуется:P-266,8gb HDD,64mb RAM"_cp, "4mb VRAM, 450$"},
     {"P-266", "8 gb", "64 mb", "4 mb"}, {{kCpu, "P-200"}, {kCpu, "P-233"}, {kHdd, "5 gb"}, {kRam, "32 mb"}},
     "WIN ME st", 450},
};
// clang-format on
// clang-format off
const SoftwareCase kTools[] = {
    {"0", {"Обновить до QBasic"_cp, "Требуется:286, 40mb HDD"_cp, "200$"}, {"286", "40 mb", "2 mb", "1 mb"}, {},
     "1", 200},
    {"5", {"Обновить до Assembler"_cp, "Требуется:386, 100mb HDD"_cp, "250$"}, {"386", "100 mb", "2 mb", "1 mb"},
     {{kHdd, "40 mb"}, {kCpu, "286"}}, "6", 250},
    {"10", {"Обновить до Pascal"_cp, "Требуется:486, 500mb HDD"_cp, "300$"}, {"486", "500 mb", "2 mb", "1 mb"},
     {{kHdd, "100 mb"}, {kCpu, "386"}}, "11", 300},
    {"18", {"Обновить до Delphi"_cp, "Требуется:P-100, 1,5gb HDD"_cp, "350$"}, {"P-100", "1,5 gb", "2 mb", "1 mb"},
     {{kHdd, "500 mb"}, {kCpu, "486"}}, "19", 350},
    {"27", {"Обновить до C++"_cp, "Требуется:P-133, 5gb HDD"_cp, "400$"}, {"P-133", "5 gb", "2 mb", "1 mb"},
     {{kHdd, "1,5 gb"}, {kCpu, "P-100"}}, "28", 400},
};
// clang-format on

struct CourseCase {
    // The value the software shop leaves behind. For the tools the two tables alternate: the shop
    // turns "0" into "1", the course makes it "5", the shop "6", the course "10", and so on up to
    // "40".
    const char* current;
    std::string_view offer, price;
    const char* next;
    int charged;
};
const CourseCase kSystemCourses[] = {
    {"Win3.1 st", "Обучиться Win3.1"_cp, "50$", "Win3.1", 50},
    {"Win95 st", "Обучиться Win95"_cp, "60$", "Win95", 60},
    {"Win98 st", "Обучиться Win98"_cp, "70$", "Win98", 70},
    {"Os/2 st", "Обучиться Os/2"_cp, "75$", "Os/2", 75},
    {"WIN2000 st", "Обучиться WIN2000"_cp, "85$", "WIN2000", 85},
    {"WIN ME st", "Обучиться WIN Me"_cp, "95$", "WIN Me", 95},  // "Me", not "ME": the ladder's end
};
// clang-format off
const CourseCase kToolCourses[] = {
    {"1", "Обучиться QBasic"_cp, "20$", "5", 20},
    {"6", "Обучиться Assembler"_cp, "30$", "10", 30},
    {"11", "Обучиться Pascal"_cp, "40$", "18", 40},
    {"19", "Обучиться Delphi"_cp, "50$", "27", 50},
    {"28", "Обучиться C++"_cp, "60$", "40", 60},
};
// clang-format on

}  // namespace

// The helpers are templates, so the same pass can be run on any of the three screens by handing
// over its function.
class Shops : public OnTheMainScreen {
protected:
    // One pass with the pointer resting on a point; the shop is still open after it.
    template <class Screen>
    void restOn(Point p, Screen screen) {
        // Script times count from 0, so each pass needs an empty script instead of adding to the
        // one already played.
        freshScript();
        script.pointerFrom(0, p.x, p.y).endAt(500);
        // Without a click on "Назад" the screen keeps running until the script ends, and the
        // exception is what gets the test out. What was drawn last stays on the surface for the
        // checks.
        EXPECT_THROW(screen(state), ScriptExhausted);
    }
    // One click on a point, then "Назад"; the shop has closed after it.
    template <class Screen>
    void clickThenBack(Point p, Point back, Screen screen) {
        freshScript();
        Player(script).click(p).click(back);
        // Must return normally. If the click on "Назад" missed, the script would run out and the
        // exception would fail the test.
        screen(state);
        EXPECT_TRUE(standingSettingsHold());
    }
};

TEST_F(Shops, EveryHardwareStepOffersChargesAndShowsItsUpgrade) {
    for (const PartCase& p : kParts) {
        // Seeded once per part. After that the purchases themselves carry the field along the
        // chain, so the loop also proves that the steps link up.
        state.*p.field = std::string(p.chain.front().current);
        for (const Upgrade& step : p.chain) {
            // Fatal on purpose: once a link is broken, the later rows would test the wrong offers.
            ASSERT_EQ(state.*p.field, step.current) << p.name << ": each step starts where the last one ended";
            // Refilled before each step so that the sum left shows this step's price alone: the
            // first processor leaves 97000.
            state.money = 100000;
            restOn({319, p.buttonY}, runHardwareShop);
            EXPECT_TRUE(textAt(step.offer, 319, 220)) << p.name << " " << testkit::utf8(step.offer);
            // Built from the number that is later subtracted, so the price on the screen and the
            // money taken cannot drift apart unnoticed.
            const std::string price = std::to_string(step.charged) + "$";  // the amount charged
            EXPECT_TRUE(textAt(price, 319, 230)) << p.name << " " << price;

            clickThenBack({319, p.buttonY}, kBackPC, runHardwareShop);
            EXPECT_EQ(state.*p.field, step.next) << p.name;
            EXPECT_EQ(state.money, 100000 - step.charged) << p.name << " " << step.next;
            // The money is kept both as a number and as text, and the panel shows the text, so a
            // purchase has to update the two together.
            EXPECT_EQ(state.moneyText, std::to_string(100000 - step.charged));
            EXPECT_TRUE(textAt(state.moneyText + "$", kMoneyValue));
            // The shop writes " kb" after the modem speed, not the full panel's " kb в с".
            const std::string shown = std::string(step.next) + (p.field == &PlayerState::modemText ? " kb" : "");
            EXPECT_TRUE(textAt(shown, p.row)) << shown;
            EXPECT_TRUE(allPixels({170, 20, 472, 247}, DarkGrey)) << "the shop erased itself";
        }
        // The chain's end, and a text no chain knows, offer nothing and ignore clicks.
        for (std::string end : {state.*p.field, std::string("hand-edited")}) {
            // The list copied the chain's last value before the loop began, so the first round
            // tests that value, "P-400" for the processor, and the second the unknown text.
            state.*p.field = end;
            // A small sum would not block a purchase, since the shop sells on debt. It only makes
            // a wrong charge plain to see.
            state.money = 5;
            restOn({319, p.buttonY}, runHardwareShop);
            // Even the hint is gone: resting on a button with nothing to sell leaves the area
            // blank, unlike resting beside the buttons.
            EXPECT_TRUE(allPixels(kOfferArea, DarkGrey)) << end;
            clickThenBack({319, p.buttonY}, kBackPC, runHardwareShop);
            EXPECT_EQ(state.*p.field, end);
            EXPECT_EQ(state.money, 5);
        }
    }
}

TEST_F(Shops, TheHardwareShopCentresItsTextsWhateverItFinds) {
    // Sets an alignment the shop does not use. If the shop relied on the one it was handed, its
    // texts would land away from the points checked below.
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    restOn({319, 60}, runHardwareShop);
    EXPECT_TRUE(textAt("PC"_cp, 319, 35));
    EXPECT_TRUE(textAt("Процессор"_cp, 319, 60));
    EXPECT_TRUE(textAt("Назад"_cp, 319, 200));
    // A new game has a 286, so resting on the processor button offers the first step of its chain.
    EXPECT_TRUE(textAt("Обновить до 386"_cp, 319, 220));
}

TEST_F(Shops, TheHardwareButtonsOutlinesAndBackShowTheHint) {
    // The first four points lie on the processor button's outline, which does not count as the
    // button here: a click has to fall inside x 181 to 461 and y 54 to 66. The last point is
    // outside the shop.
    for (Point p : {Point{319, 53}, Point{180, 60}, Point{462, 60}, Point{319, 67}, kBackPC, Point{600, 400}}) {
        restOn(p, runHardwareShop);
        EXPECT_TRUE(textAt("Подсказка"_cp, 319, 225)) << p.x << "," << p.y;
        // When the point is "Назад" itself, the first click already closes the shop and the second
        // is never needed.
        clickThenBack(p, kBackPC, runHardwareShop);
        EXPECT_EQ(state, PlayerState{}) << "a click on an outline buys nothing";
    }
}

TEST_F(Shops, NothingComparesMoneyWithThePrice) {
    state.money = 1000;
    clickThenBack({319, 60}, kBackPC, runHardwareShop);
    // The first processor step costs 3000, so 1000 becomes -2000 and the sale still goes through.
    EXPECT_EQ(state.money, -2000);
    EXPECT_TRUE(textAt("-2000$"_cp, kMoneyValue));
    // The processor is a 386 by now, so the next step costs 4000. With only 100 left above the
    // lowest value, a plain subtraction would overflow, and the money has to stop at the limit
    // instead.
    state.money = std::numeric_limits<std::int32_t>::min() + 100;
    clickThenBack({319, 60}, kBackPC, runHardwareShop);
    EXPECT_EQ(state.money, std::numeric_limits<std::int32_t>::min()) << "debt stops at the 32-bit limit";
}

TEST_F(Shops, AHeldMemoryButtonBuysOneStepASecondUpTo128mb) {
    freshScript();
    // The button is never released: it stays down on the memory row for eight seconds, longer than
    // the six steps need, and then slides onto "Назад", which closes the shop as well.
    script.pointerFrom(0, 319, 100, LeftButton).pointerFrom(8000, 319, 200, LeftButton);
    runHardwareShop(state);
    EXPECT_EQ(state.ramText, "128 mb");
    // The six steps cost 15750 together, which leaves -7750. The spare seconds after the last step
    // must charge nothing.
    EXPECT_EQ(state.money, 8000 - (250 + 500 + 1000 + 2000 + 4000 + 8000));
    EXPECT_TRUE(textAt("128 mb"_cp, kMemoryValue));
}

// Each step sells on the least hardware its offer asks for and is refused,
// with nothing changed, when any one part is a step below it.
TEST_F(Shops, EverySoftwareStepSellsOnTheHardwareItNeeds) {
    struct Ladder {
        const std::span<const SoftwareCase> steps;
        std::string PlayerState::*field;
        Point button;
    };
    for (Ladder l : {Ladder{kSystems, &PlayerState::osName, kOsButton},
                     Ladder{kTools, &PlayerState::skillText, kLanguageButton}}) {
        for (const SoftwareCase& step : l.steps) {
            // Rebuilds the whole player, so each try starts with a new game's 8000 and no trace of
            // the purchase or refusal before it.
            auto onLeastHardware = [&] {
                state = PlayerState{};
                state.cpuName = step.least.cpu, state.hddText = step.least.hdd;
                state.ramText = step.least.ram, state.videoRamText = step.least.vram;
                state.*l.field = step.current;
            };
            onLeastHardware();
            restOn(l.button, runSoftwareShop);
            // The longest requirement lines run over the offer area's outline, as they always did.
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(inkAt(step.lines[i], 319, 162 + 9 * i)) << step.current << " " << i;

            clickThenBack(l.button, kBackSoft, runSoftwareShop);
            EXPECT_EQ(state.*l.field, step.next) << step.current << ": the least hardware passes";
            EXPECT_EQ(state.money, 8000 - step.charged) << step.current;
            EXPECT_TRUE(textAt(state.moneyText + "$", kMoneyValue));

            for (const Refusal& r : step.refusals) {
                // Needed again because the sale above, or the previous refusal, changed the state.
                onLeastHardware();
                state.*r.field = r.value;
                // Copied after the part is weakened, so the comparison below covers the money and
                // the other fields, not just the ladder's own.
                const PlayerState weak = state;
                clickThenBack(l.button, kBackSoft, runSoftwareShop);
                EXPECT_EQ(state, weak) << step.current << " refused with " << r.value;
            }
        }
    }
}

TEST_F(Shops, ARefusedSystemSaysTheHardwareIsWeakAndAToolIsRefusedSilently) {
    // A new game's 286 cannot run Win3.1.
    freshScript();
    // No click on "Назад" follows, so the shop is still open when the script ends and its answer
    // can be read.
    script.clickAt(0, kOsButton.x, kOsButton.y, 500).endAt(500);
    EXPECT_THROW(runSoftwareShop(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Железо хилое"_cp, 319, 180));
    EXPECT_FALSE(textAt("Обновить до Win3.1"_cp, 319, 162)) << "the click cleared the offer";
    EXPECT_EQ(state.money, 8000);

    // This level is offered Assembler, but the new game's 286 also falls short of the 386 it asks
    // for.
    state.skillText = "5";  // Assembler wants a 100 mb disk
    freshScript();
    script.clickAt(0, kLanguageButton.x, kLanguageButton.y, 500).endAt(500);
    EXPECT_THROW(runSoftwareShop(state), ScriptExhausted);
    EXPECT_TRUE(allPixels(kSoftOffer, DarkGrey));
    EXPECT_EQ(state.skillText, "5");
}

TEST_F(Shops, ABoughtSystemIsNotShownUntilItIsLearnt) {
    // Any processor from a 386 up would do. The rest of a new game's hardware is enough for
    // Win3.1.
    state.cpuName = "P-400";
    clickThenBack(kOsButton, kBackSoft, runSoftwareShop);
    EXPECT_EQ(state.osName, "Win3.1 st");
    // The stored name already ends in " st", yet the panel keeps the system the player can use.
    EXPECT_TRUE(textAt("MS-DOS"_cp, kSystemValue));
    restOn(kOsButton, runSoftwareShop);
    EXPECT_TRUE(allPixels(kSoftOffer, DarkGrey)) << "nothing more until the course";

    restOn(kOsButton, runStudy);
    EXPECT_TRUE(textAt("Обучиться Win3.1"_cp, 319, 162));
    EXPECT_TRUE(textAt("50$"_cp, 319, 175));
    clickThenBack(kOsButton, kBackSoft, runStudy);
    EXPECT_EQ(state.osName, "Win3.1");
    // 200 for the system and 50 for its course leave 7750.
    EXPECT_EQ(state.money, 8000 - 200 - 50);
    EXPECT_TRUE(textAt("Win3.1"_cp, kSystemValue));
}

TEST_F(Shops, EveryCourseSetsItsLevelOutright) {
    struct Ladder {
        std::span<const CourseCase> courses;
        std::string PlayerState::*field;
        Point button;
        Point row;
    };
    for (Ladder l : {Ladder{kSystemCourses, &PlayerState::osName, kOsButton, kSystemValue},
                     Ladder{kToolCourses, &PlayerState::skillText, kLanguageButton, kProgrammingValue}}) {
        for (const CourseCase& c : l.courses) {
            state = PlayerState{};
            // Less than the cheapest course, which costs 20, so each lesson here is taken on debt:
            // QBasic ends at -10.
            state.money = 10;
            state.*l.field = c.current;
            restOn(l.button, runStudy);
            EXPECT_TRUE(textAt(c.offer, 319, 162)) << c.current;
            EXPECT_TRUE(textAt(std::to_string(c.charged) + "$", 319, 175)) << c.current;
            clickThenBack(l.button, kBackSoft, runStudy);
            EXPECT_EQ(state.*l.field, c.next);
            EXPECT_EQ(state.money, 10 - c.charged) << c.current;
            EXPECT_TRUE(textAt(c.next, l.row));
            // The new value is no longer one a course starts from, so the study has to stay blank
            // until the shop sells the next step.
            restOn(l.button, runStudy);
            EXPECT_TRUE(allPixels(kSoftOffer, DarkGrey)) << "a learnt step offers no course";
        }
    }
}

// Each button's hit box takes its top, left and right outlines, not its bottom one.
TEST_F(Shops, TheSoftwareButtonsTakeAllButTheirBottomOutline) {
    struct Case {
        Point at;
        bool buys;
    };
    // Together these points fix the system button's hit box at x 180 to 462 and y 40 to 59, each
    // edge tried on both sides except the bottom corners.
    for (Case c : {Case{{319, 40}, true}, Case{{180, 50}, true}, Case{{462, 59}, true}, Case{{319, 60}, false},
                   Case{{319, 39}, false}, Case{{179, 50}, false}, Case{{463, 50}, false}}) {
        state = PlayerState{};
        // With a new game's 286 a hit would be refused and look just like a miss.
        state.cpuName = "P-400";
        clickThenBack(c.at, kBackSoft, runSoftwareShop);
        EXPECT_EQ(state.osName, c.buys ? "Win3.1 st" : "MS-DOS") << c.at.x << "," << c.at.y;
    }
    // No better processor is needed here, as QBasic sells on a new game's hardware. The box runs
    // from y 70 to 89.
    for (Case c : {Case{{319, 70}, true}, Case{{319, 89}, true}, Case{{319, 90}, false}, Case{{319, 69}, false}}) {
        state = PlayerState{};
        clickThenBack(c.at, kBackSoft, runSoftwareShop);
        EXPECT_EQ(state.skillText, c.buys ? "1" : "0") << c.at.x << "," << c.at.y;
    }
    for (Case c : {Case{{319, 100}, true}, Case{{319, 119}, true}, Case{{319, 120}, false}}) {
        freshScript();
        Player(script).click(c.at);
        // Bounds the run when the click misses, since nothing else would close the shop.
        script.endAt(2500);
        if (c.buys) {
            runSoftwareShop(state);
            // A hit closes the shop with the clock at 1000, long before the script's end at 2500.
            EXPECT_EQ(now(), 1000) << "\"Назад\" at " << c.at.y;
        } else {
            EXPECT_THROW(runSoftwareShop(state), ScriptExhausted) << "\"Назад\" at " << c.at.y;
        }
    }
}

TEST_F(Shops, AHeldButtonBuysOrLearnsOnce) {
    freshScript();
    // Five seconds of holding would be enough for several purchases if the button repeated as the
    // hardware shop's memory button does.
    script.pointerFrom(0, kLanguageButton.x, kLanguageButton.y, LeftButton).clickAt(5000, kBackSoft.x, kBackSoft.y);
    runSoftwareShop(state);
    // Level "1" waits for its course, and the single charge of 200 leaves 7800.
    EXPECT_EQ(state.skillText, "1");
    EXPECT_EQ(state.money, 7800);
}

// From a new game through the shops alone: the hardware for Windows Me and C++.
TEST_F(Shops, AScriptedClimbToWindowsMeAndCpp) {
    freshScript();
    Player p(script);
    // Only writes clicks into the script: the menu button, the visit's own clicks, then the way
    // back. Nothing is played until the whole program runs below.
    auto inShop = [&](Point menu, auto body, Point back) {
        p.click(menu);
        body();
        p.leave(back);
    };
    // The hardware comes first because the later systems and tools would be refused on a new
    // game's parts.
    inShop(
        kPC,
        [&] {
            // The counts are the lengths of the chains for processor, hard disk, memory and video
            // memory.
            p.clickTimes({319, 60}, 12).clickTimes({319, 80}, 5).clickTimes({319, 100}, 6).clickTimes({319, 120}, 2);
        },
        kBackPC);
    // Shop and study must alternate: a system that has been bought but not learnt gets no further
    // offer.
    for (int step = 0; step < 6; ++step) {
        inShop(
            kSoft, [&] { p.click(kOsButton); }, kBackSoft);
        inShop(
            kStudy, [&] { p.click(kOsButton); }, kBackSoft);
    }
    for (int step = 0; step < 5; ++step) {
        inShop(
            kSoft, [&] { p.click(kLanguageButton); }, kBackSoft);
        inShop(
            kStudy, [&] { p.click(kLanguageButton); }, kBackSoft);
    }
    // Ends the script right after the last planned click, which is how the program is stopped, as
    // nothing in the script quits it.
    script.endAt(p.time());
    EXPECT_THROW(runWholeProgram(), ScriptExhausted);
    EXPECT_TRUE(textAt("WIN Me"_cp, kSystemValue));
    EXPECT_TRUE(textAt("40"_cp, kProgrammingValue));
    EXPECT_TRUE(textAt("P-400"_cp, kProcessorValue));
    EXPECT_TRUE(textAt("8 gb"_cp, kHardDiskValue));
    EXPECT_TRUE(textAt("128 mb"_cp, kMemoryValue));
    EXPECT_TRUE(textAt("4 mb"_cp, kVideoMemoryValue));
    // Adds up to 174350, the full price of the four chains climbed.
    const int hardware = 3000 + 4000 + 6000 + 8000 + 9000 + 10000 + 12000 + 13000 + 15000 + 18000 + 20000 + 25000 +
                         200 + 800 + 1200 + 6000 + 1400 + 250 + 500 + 1000 + 2000 + 4000 + 8000 + 2000 + 4000;
    // Systems, their courses, tools and their courses add up to 4085, so the panel has to show
    // -170435$.
    const int software = 200 + 250 + 300 + 350 + 400 + 450 + 50 + 60 + 70 + 75 + 85 + 95 + 200 + 250 + 300 + 350 + 400 +
                         20 + 30 + 40 + 50 + 60;
    EXPECT_TRUE(textAt(std::to_string(8000 - hardware - software) + "$", kMoneyValue));
    EXPECT_TRUE(standingSettingsHold());
}
