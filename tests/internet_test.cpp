// SPDX-License-Identifier: GPL-3.0-or-later
// The Internet menu and its three sites, and a whole career through them.
#include <gtest/gtest.h>

#include "game/main_screen.h"
#include "platform/graphics.h"
#include "screens/internet/dating_site.h"
#include "screens/internet/internet_menu.h"
#include "screens/internet/job_site.h"
#include "screens/internet/mail_site.h"
#include "testkit/game_fixture.h"
#include "text/texts.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {
// Screens share places: the dating button and the mail site's register button are the same point,
// as are the menu's disconnect and the job site's back button. What a click does depends on which
// screen is open when it is read.
constexpr Point kDating{319, 65}, kJobs{319, 85}, kMail{319, 105}, kDisconnect{319, 175};
constexpr Point kRegister{319, 65}, kNoticeOkBelowMail{320, 113}, kJobsBack{319, 175}, kMessageOk{319, 80};
}  // namespace

// Each test starts on the main screen with a modem already owned, and either runs the menu or
// calls one site directly. The tests script the pointer in advance, run the screen until it closes
// or the script runs out, then look at the pixels, the clock and the player's state. A test that
// replaces the state with a new PlayerState loses the modem text and must set it again or buy a
// modem.
class Internet : public OnTheMainScreen {
protected:
    void SetUp() override {
        OnTheMainScreen::SetUp();
        state.modemText = "2400";
    }
};

TEST_F(Internet, TheMenuShowsTheModemSpeedAndTheSitesAddresses) {
    state.modemText = "18000";
    // The menu would wait for a click forever. Ending the script throws out of it while it is
    // still drawn, so its pixels can be checked.
    script.endAt(500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Internet"_cp, 319, 30));
    EXPECT_TRUE(textAt("Скорость : 18000 kb"_cp, 319, 46));
    EXPECT_TRUE(textAt(txt::kDatingAddress, 319, 66));
    EXPECT_TRUE(textAt(txt::kJobAddress, 319, 86));
    EXPECT_TRUE(textAt(txt::kMailAddress, 319, 106));
    EXPECT_TRUE(textAt("Отключение"_cp, 319, 176));
    // If two addresses were the same text, the checks above could not tell swapped rows apart.
    EXPECT_NE(txt::kDatingAddress.shown(), txt::kJobAddress.shown());
    EXPECT_NE(txt::kJobAddress.shown(), txt::kMailAddress.shown());
}

// A modem text from a save file may be long: the speed line shows what fits
// in the frame and leaves nothing over the panel or the menu.
TEST_F(Internet, ALongModemTextStaysInsideTheFrame) {
    state.modemText = "1234567890123456789012345678901234567890";
    // A copy of the whole screen taken before the menu opens, used for both comparisons below.
    const std::vector<std::uint8_t> before = framebuffer().pixels();
    script.endAt(500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    // 11 characters of label and 26 of modem text make 37, or 296 pixels. Centred on 319 they run
    // from x 171 to 466, inside the menu's 170 to 472. One more character would start at 167.
    EXPECT_TRUE(textAt(std::string("Скорость : "_cp) + state.modemText.substr(0, 26), 319, 46));
    EXPECT_EQ(state.modemText.size(), 40u) << "the stored text stays whole";
    for (int y = 40; y <= 52; ++y)
        for (int x : {160, 169, 473, 500, 600})
            EXPECT_EQ(getPixel(x, y), before[y * kScreenWidth + x]) << x << "," << y;
    // The first run was cut off with the menu still open, so a second one is needed to see it
    // close.
    freshScript();
    Player(script).click(kDisconnect);
    runInternetMenu(state);
    EXPECT_EQ(framebuffer().pixels(), before) << "the closed menu left nothing behind";
}

TEST_F(Internet, TheDatingSiteWaitsForAMailboxAndTheMailSiteForNone) {
    Player(script).click(kDating).click(kDisconnect);
    runInternetMenu(state);
    EXPECT_EQ(now(), 2000) << "two quiet passes: the dating button did nothing";
    EXPECT_EQ(state.fun, 100);

    freshScript();
    // The state is carried through this test: the mailbox registered here is what makes the mail
    // button refuse and the dating button work in the two steps after it.
    Player(script).click(kMail).click(kRegister);
    script.endAt(2500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_TRUE(state.mailboxRegistered);
    EXPECT_TRUE(textAt("Internet"_cp, 319, 30)) << "back on the menu";

    freshScript();
    Player(script).click({200, 105});  // on the mail button, beside the box's "Ок"
    script.endAt(500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_TRUE(textAt("У вас уже есть"_cp, 319, 70));
    EXPECT_TRUE(textAt("почтовый ящик!"_cp, 319, 78));
    EXPECT_TRUE(textAt("А жирно не будет?"_cp, 319, 86));
    EXPECT_TRUE(textAt("Ок"_cp, 319, 108));

    freshScript();
    Player(script).click(kDating);
    script.endAt(500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Вы познокомились с Бримом,"_cp, 319, 70));
}

TEST_F(Internet, AHeldOkOverTheMailButtonReopensTheMailboxBox) {
    state.mailboxRegistered = true;
    // The point lies both on the mail button and on the box's "Ок", so while the button is held
    // each screen's click leads straight to the other.
    script.pointerFrom(0, 320, 105, LeftButton).pointerFrom(40, 320, 105).endAt(500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_EQ(now(), 40) << "box and menu took turns on every busy reading until the release";
    EXPECT_TRUE(textAt("Internet"_cp, 319, 30));
}

TEST_F(Internet, TheMailSitesDisconnectGoesBackWithoutAMailbox) {
    // The first disconnect closes the mail site and the second, at the same point, closes the
    // menu.
    Player(script).click(kMail).click(kDisconnect).click(kDisconnect);
    runInternetMenu(state);
    EXPECT_FALSE(state.mailboxRegistered);
    EXPECT_TRUE(allPixels({170, 20, 472, 190}, DarkGrey));
    EXPECT_TRUE(standingSettingsHold());
}

TEST_F(Internet, TheSpamEncounterCosts35FunAndZelkosoftMeetsGrumbix) {
    state.fun = 20;
    script.clickAt(10, 320, 108);
    runDatingSite(state);
    // 20 - 35 = -15: fun is not stopped at zero, and both the panel and the stored text show the
    // minus sign.
    EXPECT_EQ(state.fun, -15);
    EXPECT_TRUE(textAt("-15%"_cp, kFunValue));
    EXPECT_EQ(state.funText, "-15");
    EXPECT_FALSE(state.contactMet);

    freshScript();
    // The salary is all the test changes between the two visits, and it is the one Zelkosoft pays.
    // It turns the spam encounter into the meeting with Grumbix.
    state.salaryText = "4500";
    script.endAt(10);
    EXPECT_THROW(runDatingSite(state), ScriptExhausted);
    EXPECT_TRUE(textAt(txt::kDatingAddress, 319, 30));
    EXPECT_TRUE(textAt("Вы познокомились с Grumbix,"_cp, 319, 70));
    EXPECT_TRUE(textAt("утроить Вас в \"Nikita\""_cp, 319, 94));
    EXPECT_EQ(txt::kGrumbix4.russian().size(), 22u);
    // No "Ок" was pressed in this run, so the contact counts from the moment the site is shown.
    EXPECT_TRUE(state.contactMet);
    EXPECT_EQ(state.fun, -15);
}

TEST_F(Internet, EveryEmployerHiresAtItsThresholdAndRefusesBelowIt) {
    struct Case {
        int row;
        // For QBasic, false sets a skill of 4 and true sets 5. This pins the threshold from both
        // sides.
        std::function<void(PlayerState&, bool)> qualify;  // true: just enough; false: just short
        std::string_view refusal;
        const char* salary;
        std::string_view salaryRow;
    };
    auto skill = [](int at) {
        return [at](PlayerState& s, bool ok) { s.skillText = std::to_string(ok ? at : at - 1); };
    };
    auto days = [](int at) { return [at](PlayerState& s, bool ok) { s.careerDays = ok ? at : at - 1; }; };
    const Case cases[] = {
        {0, skill(5), "Вы не знаете QBasic!"_cp, "500", "500\\NewSoft"_cp},
        {1, skill(10), "Вы не знаете Assembler!"_cp, "1000", "1000\\Buka"_cp},
        {2, skill(18), "Вы не знаете Delphi!"_cp, "3000", "3000\\Fargus"_cp},
        {3, skill(40), "Вы не знаете C++!"_cp, "4500", "4500\\Zelkosoft"_cp},
        {4, [](PlayerState& s, bool ok) { s.contactMet = ok; }, "Туда берут только по блату!"_cp, "5000",
         "5000\\Nikita"_cp},
        {5, days(50), "У Вас недостаточно опыта!"_cp, "6500", "6500\\Microprose"_cp},
        {6, days(100), "У Вас недостаточно опыта!"_cp, "7000", "7000\\EA"_cp},
        {7, days(150), "У Вас недостаточно опыта!"_cp, "9600", "9600\\Microsoft"_cp},
    };
    for (const Case& c : cases) {
        // A new player for each row, so that what qualified for one employer cannot help with the
        // next.
        state = PlayerState{};
        c.qualify(state, false);
        // Copied after the player is made just short, so the comparison below proves that a
        // refusal changes nothing in the state.
        PlayerState before = state;
        freshScript();
        script.clickAt(0, employer(c.row).x, employer(c.row).y, 10).endAt(100);
        EXPECT_THROW(runJobSite(state), ScriptExhausted);
        EXPECT_TRUE(textAt(c.refusal, 319, 40)) << c.row;
        EXPECT_TRUE(textAt("вам откзали!"_cp, 319, 50));
        EXPECT_TRUE(textAt("Оk"_cp, 319, 80));
        EXPECT_EQ(state, before);

        c.qualify(state, true);
        // Read after qualify, which itself sets the career days for the last three employers.
        const std::int32_t daysBeforeHire = state.careerDays;
        freshScript();
        Player(script).click(employer(c.row)).click(kJobsBack);
        runJobSite(state);
        EXPECT_EQ(state.salaryText, c.salary) << c.row;
        EXPECT_TRUE(textAt(c.salaryRow, kSalaryValue));
        EXPECT_EQ(now(), 2000) << "the site stayed open after the hire";
        EXPECT_EQ(state.careerDays, c.row == 4 ? 1 : daysBeforeHire) << "only Nikita starts the career";
    }
    state = PlayerState{};
    freshScript();
    // The click on Ok closes the refusal, and the two passes of rest away from the buttons let the
    // site draw itself again before the script ends.
    Player(script).click(employer(5)).click(kMessageOk).rest({400, 300}, 2);
    script.endAt(3500);
    EXPECT_THROW(runJobSite(state), ScriptExhausted) << "a career of 0 days refuses the last three";
    EXPECT_TRUE(textAt("Microprose"_cp, 185, 119, Anchor::TopLeft)) << "the site was drawn again after the refusal";
    EXPECT_TRUE(textAt("4000$"_cp, 315, 89, Anchor::TopLeft));
}

TEST_F(Internet, OnlyTheNameColumnBetweenTheRulesHires) {
    // Skill, contact and career days satisfy all eight employers, so a click that leaves the
    // salary at 200 was ignored for its place alone.
    state.skillText = "40";
    state.contactMet = true;
    state.careerDays = 200;
    // x 311 and 400 are right of the name column and 179 is left of it. The rows are 15 pixels
    // apart, and y 54, 69, 144 and 159 fall on the rules between or below them.
    for (Point p : {Point{311, 47}, Point{400, 92}, Point{200, 40}, Point{200, 54}, Point{200, 69}, Point{200, 144},
                    Point{200, 159}, Point{200, 160}, Point{179, 47}}) {
        freshScript();
        Player(script).click(p).click(kJobsBack);
        runJobSite(state);
        EXPECT_EQ(state.salaryText, "200") << p.x << "," << p.y;
    }
    freshScript();
    // The last pixel column and the last line of the first row, one above the rule at y 54.
    Player(script).click({310, 53}).click(kJobsBack);
    runJobSite(state);
    EXPECT_EQ(state.salaryText, "500") << "the rule at x 310 still belongs to the names";
    EXPECT_EQ(state.careerDays, 200) << "a hire elsewhere leaves the career counter running";
}

TEST_F(Internet, ASecondHireAtNikitaStartsTheCareerAgain) {
    state.contactMet = true;
    state.careerDays = 120;
    state.salaryText = "6500";
    Player(script).click(employer(4)).click(kJobsBack);
    runJobSite(state);
    EXPECT_EQ(state.careerDays, 1) << "the 119 days counted are lost";
    EXPECT_EQ(state.salaryText, "5000");
}

// The job button (y 80 to 90) lies over the name column of Fargus (to 83)
// and Zelkosoft (from 85), and the site reads the mouse as soon as it is
// drawn: a click held on the job button hires or refuses there at once.
TEST_F(Internet, AClickHeldOnTheJobButtonActsOnTheEmployerBelowIt) {
    // Enough for Zelkosoft's C++, so the held click hires instead of being refused.
    state.skillText = "40";
    // y 86 is on the job button and, once the site is drawn, in Zelkosoft's row. The release at 5
    // comes after the site's first reading.
    script.pointerFrom(0, 200, 86, LeftButton).pointerFrom(5, 200, 86).endAt(500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_EQ(state.salaryText, "4500") << "hired at Zelkosoft";
    EXPECT_TRUE(textAt("4500\\Zelkosoft"_cp, kSalaryValue));

    freshScript();
    // The skill of 40 is gone with the old state, so Fargus at y 82 must refuse. The modem text
    // has to be put back by hand.
    state = PlayerState{};
    state.modemText = "2400";
    script.pointerFrom(0, 200, 82, LeftButton).pointerFrom(5, 200, 82).endAt(500);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_TRUE(textAt("Вы не знаете Delphi!"_cp, 319, 40)) << "refused at Fargus";
}

// A refusal box's Ok bar (y 70 to 90) lies over the same rows: an Ok held
// down is read again by the site drawn after it, which refuses once more.
TEST_F(Internet, AnOkHeldOnARefusalRefusesAgain) {
    // y 86 is in Zelkosoft's row and on the Ok bar, and a new player lacks the skill. The release
    // at 1500 falls in the second box's pause, so there is no third refusal.
    script.pointerFrom(0, 200, 86, LeftButton).pointerFrom(1500, 200, 86);
    script.pointerFrom(2500, kJobsBack.x, kJobsBack.y, LeftButton).pointerFrom(3500, kJobsBack.x, kJobsBack.y);
    runJobSite(state);
    // Refused at 0 and again at 1001 (each box pauses a second after its
    // Ok), a quiet pass from 2002, then "Назад" read at 3002.
    EXPECT_EQ(now(), 4002);
    EXPECT_EQ(state.salaryText, "200");
}

// The dating site's "Ок" (y 100 to 115) overlaps the mail button (y 100 to
// 110): held there once the site has closed, it opens the mailbox box.
TEST_F(Internet, ADatingOkHeldOntoTheMailButtonOpensTheMailboxBox) {
    state.mailboxRegistered = true;
    script.pointerFrom(0, kDating.x, kDating.y, LeftButton).pointerFrom(10, kDating.x, kDating.y);
    // y 113 is on the "Ок" but past the mail button's last row, 110. Without the slide that
    // follows, the menu would find nothing under the pointer.
    script.pointerFrom(100, 320, 113, LeftButton);  // "Ок", below the mail button
    // The slide comes during the pause after "Ок", so the menu's first reading already finds the
    // held button on the mail row.
    script.pointerFrom(600, 320, 105, LeftButton);  // slid up onto it, still held
    script.endAt(1101);
    EXPECT_THROW(runInternetMenu(state), ScriptExhausted);
    EXPECT_TRUE(textAt("У вас уже есть"_cp, 319, 70));
    EXPECT_TRUE(textAt("А жирно не будет?"_cp, 319, 86));
}

// From a new game to Microsoft through the real screens.
TEST_F(Internet, AWholeCareerFromANewGameToMicrosoft) {
    state = PlayerState{};
    freshScript();
    // The player only writes clicks into the script. No screen runs until runDispatchLoop at the
    // end, so a click too many or too few here shifts all that follow.
    Player p(script);
    auto atShop = [&](Point menu, Point button, int times, Point back) {
        p.click(menu).clickTimes(button, times).leave(back);
    };
    atShop(kPC, {319, 160}, 1, {319, 200});  // a modem
    atShop(kPC, {319, 60}, 4, {319, 200});  // up to P-133
    atShop(kPC, {319, 80}, 4, {319, 200});  // up to 5 gb
    // Five rounds of one program and one lesson bring the skill to 40, exactly what Zelkosoft
    // asks.
    for (int i = 0; i < 5; ++i) {
        atShop(kSoft, {319, 80}, 1, {319, 110});
        atShop(kStudy, {319, 80}, 1, {319, 110});
    }
    // The order matters from here on: the dating site needs the mailbox, Grumbix appears only with
    // Zelkosoft's salary, and Nikita hires only after Grumbix has been met.
    p.click(kInternet).click(kMail).click(kRegister).rest({400, 300});
    p.click(kJobs).click(employer(3)).leave(kJobsBack);  // Zelkosoft
    p.click(kDating).click(kNoticeOkBelowMail);  // Grumbix
    p.click(kJobs).click(employer(4)).leave(kJobsBack);  // Nikita
    p.leave(kDisconnect);
    int dances = 0;
    // The hire at Nikita set the career to day 1, so the loop names the day each click leads to:
    // 149 clicks bring it to 150.
    for (int day = 2; day <= 150; ++day) {
        if (day % 15 == 0) {  // fun would run out after twenty days
            p.click(kDanceClub).click({319, 65}).leave({319, 145});
            ++dances;
        }
        p.click(kNextDay);
        // On these days a message comes up, and its Ok must be clicked before the next button can
        // be reached.
        if (day == 50 || day == 100 || day == 150) p.click(kMessageOk);
    }
    // The career stands at 150, the least Microsoft accepts.
    p.click(kInternet).click(kJobs).click(employer(7)).leave(kJobsBack).leave(kDisconnect);
    // One more day, paid at the new salary: it takes the career to 151 and adds the 9600 in the
    // sum below.
    p.click(kNextDay);
    // The dispatch loop is left by running out of script, just when the last planned click is
    // done.
    script.endAt(p.time());
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    EXPECT_EQ(state.skillText, "40");
    EXPECT_TRUE(state.mailboxRegistered);
    EXPECT_TRUE(state.contactMet);
    EXPECT_EQ(state.careerDays, 151);
    EXPECT_EQ(state.salaryText, "9600");
    EXPECT_TRUE(textAt("9600\\Microsoft"_cp, kSalaryValue));
    EXPECT_EQ(state.experienceText, "150");
    // In the order bought: the modem, four processors, four disks, five programs and five lessons,
    // 31025 in all. That is more than the 8000 at the start, so the money goes below zero on the
    // first day and the shops still sell.
    const int spent = 125 + 3000 + 4000 + 6000 + 8000 + 200 + 800 + 1200 + 6000 + 200 + 250 + 300 + 350 + 400 + 20 +
                      30 + 40 + 50 + 60;
    // With ten dances, on days 15 to 150, this is 8000 - 31025 - 500 + 745000 + 9600 = 731075.
    EXPECT_EQ(state.money, 8000 - spent - 50 * dances + 149 * 5000 + 9600);
    EXPECT_TRUE(standingSettingsHold());
}
