// SPDX-License-Identifier: GPL-3.0-or-later
// The game in English (--lang en): every screen, box, offer, refusal and
// encounter drawn, and each text checked from the pixels it set against
// the lines and texts already on the screen. The Russian game is left as it
// is (its golden images are checked in screens_test.cpp).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <span>
#include <string>

#include "platform/cp866.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "rules/employers.h"
#include "rules/hardware_chains.h"
#include "rules/software_ladders.h"
#include "save/save_file.h"
#include "save/saved_games.h"
#include "scenes/scenes.h"
#include "screens/internet/dating_site.h"
#include "screens/internet/internet_menu.h"
#include "screens/internet/job_site.h"
#include "screens/internet/mail_site.h"
#include "screens/leisure/game_club.h"
#include "screens/next_day.h"
#include "screens/rules.h"
#include "screens/shops/hardware_shop.h"
#include "screens/shops/software_shop.h"
#include "screens/shops/study.h"
#include "testkit/game_fixture.h"
#include "testkit/scratch_folder.h"
#include "testkit/text_fit.h"
#include "text/language.h"
#include "text/texts.h"

using namespace bytoman;
using namespace bytoman::testkit;

namespace {

std::string listed(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += "\n  " + l;
    return all;
}

// Runs the tests on a main screen drawn in the language that shownIn() names, while the watch
// gathers the texts set and their faults. A test plays its screens first, then asks the watch or
// reads the pixels that the last one left.
class InEnglish : public OnTheMainScreen {
protected:
    void SetUp() override {
        // The language goes first because the base SetUp draws the main screen, and a test may
        // read its words before playing anything. The other way round, the menu would still be in
        // the game's own language.
        setLanguage(shownIn());
        OnTheMainScreen::SetUp();
    }
    void TearDown() override {
        OnTheMainScreen::TearDown();
        // The language is a global setting, so it is put back for the tests that run after this
        // one in the same process.
        setLanguage(kGamesLanguage);
    }
    // Called from SetUp, not from a constructor, so a derived fixture's override is already in
    // force and decides both the language set and the texts that shown() looks up.
    virtual Language shownIn() const { return Language::English; }

    // Runs a screen from a fresh main screen until its script runs out.
    void play(const std::function<void(HeadlessBackend&)>& script_, const std::function<void(PlayerState&)>& prepare,
              void (*screen)(PlayerState&)) {
        // The order matters: the main screen is drawn before prepare changes the state, so
        // prepared values reach the pixels only through what the screen itself draws. The script
        // running out is the usual end, but a return or a program exit is accepted too. Nothing is
        // checked here, so a caller has to check that the text it wanted was really drawn.
        freshScript();
        showMainScreen();
        prepare(state);
        script_(script);
        try {
            screen(state);
        } catch (const ScriptExhausted&) {
        } catch (const ProgramExit&) {
        }
    }
    // The pointer resting on a point for a second and a half.
    static std::function<void(HeadlessBackend&)> restingOn(Point p) {
        return [p](HeadlessBackend& s) { s.pointerFrom(0, p.x, p.y).endAt(1500); };
    }
    static std::function<void(HeadlessBackend&)> clickOn(Point p) {
        return [p](HeadlessBackend& s) { s.clickAt(0, p.x, p.y, 500).endAt(1500); };
    }
    // Answers for the whole test so far, not for the last play: it cannot tell which screen drew
    // the text.
    bool drawn(std::string_view english) const { return watch.drawn().contains(std::string(english)); }
    // The text in the language shown.
    std::string_view shown(const Text& t) const { return t.in(shownIn()); }

    // Lives as long as the test, so texts and faults pile up over all its plays. That is what lets
    // a test run a loop of screens and check them once at the end.
    TextFitWatch watch;
};

// What must fit, in every language but the game's own.
class InEveryOtherLanguage : public InEnglish, public ::testing::WithParamInterface<Language> {
protected:
    Language shownIn() const override { return GetParam(); }
};

// Built from the language table, so a language added there gets all the InEveryOtherLanguage tests
// without a change here.
std::vector<Language> otherLanguages() {
    std::vector<Language> others;
    for (const LanguageRow& row : kLanguageTable)
        if (row.language != kGamesLanguage) others.push_back(row.language);
    return others;
}

}  // namespace

// The language code becomes the ending of the test's name. GoogleTest accepts only letters, digits
// and underscores there, and wants each name once in the suite.
INSTANTIATE_TEST_SUITE_P(Languages, InEveryOtherLanguage, ::testing::ValuesIn(otherLanguages()),
                         [](const auto& info) { return std::string(languageCode(info.param)); });

TEST_P(InEveryOtherLanguage, EveryScreenOfTheScreenshotsFitsItsTexts) {
    for (const Scene& scene : screenScenes()) {
        freshScript();
        // An assertion, not an expectation: a scene that cannot be played stops the test at once,
        // with its name.
        ASSERT_TRUE(playScene(scene, script)) << scene.name;
        closeGraph();
    }
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
    // A watch that saw nothing would have no faults either. These texts from different screens
    // prove that the scenes were drawn in the language under test.
    for (const Text* t :
         {&txt::kPanelHeading, &txt::kNextDay, &txt::kUnemployedSalary, &txt::kHowManyHours, &txt::kReallyPlay,
          &txt::kWhatToHear, &txt::kAbout2, &txt::kSpam2, &txt::kRefused, &txt::kRegister, &txt::kHint})
        EXPECT_TRUE(drawn(shown(*t))) << shown(*t);
}

TEST_P(InEveryOtherLanguage, EveryHardwareOfferFits) {
    // clang-format off
    std::string PlayerState::*fields[] = {&PlayerState::cpuName, &PlayerState::hddText, &PlayerState::ramText,
                                          &PlayerState::videoRamText, &PlayerState::acceleratorName,
                                          &PlayerState::modemText, &PlayerState::monitorName};
    // clang-format on
    for (int part = 0; part < 7; ++part)
        for (const UpgradeStep& step : upgradeChain(HardwarePart(part))) {
            // Setting the field to the step's current value makes the shop offer just that step,
            // so one play covers one link of the chain.
            play(
                restingOn({319, 60 + 20 * part}), [&](PlayerState& s) { s.*fields[part] = std::string(step.current); },
                runHardwareShop);
            EXPECT_TRUE(drawn(shown(step.offer))) << shown(step.offer);
        }
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

TEST_P(InEveryOtherLanguage, EverySoftwareOfferCourseAndRefusalFits) {
    // Gives the shop plays hardware far above a new game's. The refusal further down is played
    // without it, because there the weak machine is the point.
    auto rich = [](PlayerState& s) {
        s.cpuName = "P-400", s.hddText = "8 gb", s.ramText = "128 mb", s.videoRamText = "4 mb";
    };
    // As with the hardware, the current name selects the step: each play pretends that the player
    // already owns what comes before the offer and rests on the button to have it shown.
    for (const SoftwareStep& step : ladders::kOperatingSystems)
        play(
            restingOn(kOsButton), [&](PlayerState& s) { rich(s), s.osName = std::string(step.current); },
            runSoftwareShop);
    for (const SoftwareStep& step : ladders::kLanguages)
        play(
            restingOn(kLanguageButton), [&](PlayerState& s) { rich(s), s.skillText = std::string(step.current); },
            runSoftwareShop);
    for (const Course& c : ladders::kOsCourses)
        play(
            restingOn(kOsButton), [&](PlayerState& s) { s.osName = std::string(c.current); }, runStudy);
    for (const Course& c : ladders::kLanguageCourses)
        play(
            restingOn(kLanguageButton), [&](PlayerState& s) { s.skillText = std::string(c.current); }, runStudy);
    play(
        clickOn(kOsButton), [](PlayerState&) {}, runSoftwareShop);  // a 286 runs no Windows
    EXPECT_TRUE(drawn(shown(txt::kWeakHardware)));
    // The two ladders are arrays of different types, so they are viewed as spans to be walked by
    // one loop. The check comes after all the plays, since a step's lines were drawn in its own
    // play.
    for (const auto& steps : {std::span<const SoftwareStep>(ladders::kOperatingSystems),
                              std::span<const SoftwareStep>(ladders::kLanguages)})
        for (const SoftwareStep& step : steps)
            for (const Text& line : step.lines) EXPECT_TRUE(drawn(shown(line))) << shown(line);
    for (const auto& courses :
         {std::span<const Course>(ladders::kOsCourses), std::span<const Course>(ladders::kLanguageCourses)})
        for (const Course& c : courses) EXPECT_TRUE(drawn(shown(c.offer))) << shown(c.offer);
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

// The panel's rows that grow, as a hire and a day change them: each job's
// salary, and money at its widest (the least an int32 holds,
// "-$2,147,483,648" in English).
TEST_P(InEveryOtherLanguage, EveryPanelRowFits) {
    static const Employer* hired = nullptr;
    for (const Employer& e : kEmployers) {
        hired = &e;
        play(
            restingOn({319, 300}), [](PlayerState&) {},
            [](PlayerState&) { refreshPanelRow(PanelRow::Salary, hired->salaryRow.shown()); });
        EXPECT_TRUE(drawn(shown(e.salaryRow))) << shown(e.salaryRow);
    }
    play(
        restingOn({319, 300}), [](PlayerState& s) { setMoney(s, std::numeric_limits<std::int32_t>::min()); },
        [](PlayerState& s) { refreshFunAndMoneyRows(s); });
    EXPECT_TRUE(drawn("-$2,147,483,648") || shownIn() != Language::English);
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

TEST_P(InEveryOtherLanguage, EveryBoxOfTheNextDayFits) {
    // No click is given: a box that waits for one stays open until the script ends at 100, and
    // play() swallows the exception.
    auto box = [](HeadlessBackend& s) { s.endAt(100); };
    play(
        box, [](PlayerState& s) { s.money = -50000; }, runNextDay);
    play(
        box, [](PlayerState& s) { s.fun = 0, s.salaryText = "500"; }, runNextDay);
    // Each value is one day short of a round count, 50, 100 or 150, so that a single next day
    // brings the invitation due there.
    for (int before : {49, 99, 149})
        play(
            box, [before](PlayerState& s) { s.careerDays = before; }, runNextDay);
    for (const Text* t : {&txt::kLossTitle, &txt::kLossByDebt, &txt::kLossByFun, &txt::kYouLost, &txt::kInvitationTitle,
                          &txt::kYouMayWork, &txt::kAtMicroprose, &txt::kAtElectronicArts, &txt::kAtMicrosoft})
        EXPECT_TRUE(drawn(shown(*t))) << shown(*t);
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

TEST_P(InEveryOtherLanguage, EveryRefusalEncounterAndMailboxBoxFits) {
    // One click per employer's row with the state left as a new game has it; the loop below then
    // wants the refusal of each entry in kEmployers.
    for (int row = 0; row < 8; ++row)
        play(
            clickOn(employer(row)), [](PlayerState&) {}, runJobSite);  // a new game: every door shut
    for (const Employer& e : kEmployers) EXPECT_TRUE(drawn(shown(e.refusal))) << shown(e.refusal);
    // The modem and the mailbox are set together for the three plays below. The salary then
    // decides the encounter: left alone it brings the spam, and 4500 brings Grumbix.
    auto online = [](PlayerState& s) { s.modemText = "2400", s.mailboxRegistered = true; };
    play([](HeadlessBackend& s) { s.endAt(100); }, online, runDatingSite);  // spam
    play([](HeadlessBackend& s) { s.endAt(100); }, [&](PlayerState& s) { online(s), s.salaryText = "4500"; },
         runDatingSite);  // Grumbix
    play(clickOn({200, 105}), online, runInternetMenu);  // the mail site with a mailbox already
    for (const Text* t :
         {&txt::kSpam1, &txt::kSpam4, &txt::kGrumbix1, &txt::kGrumbix4, &txt::kMailboxExists1, &txt::kMailboxExists3})
        EXPECT_TRUE(drawn(shown(*t))) << shown(*t);
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

TEST_P(InEveryOtherLanguage, ThePathBoxAndItsFailuresFit) {
    // Clicks the path field at 0 and types from 1000 on, ending with the Enter key. The script
    // then runs to 4000, which leaves time for the box that answers to be drawn.
    auto typed = [](const std::string& path) {
        return [path](HeadlessBackend& s) {
            s.clickAt(0, kPathField.x, kPathField.y, 500).typeAt(1000, path + "\r").endAt(4000);
        };
    };
    // The folder does not exist, so both the save and the load must fail and show their failure
    // boxes. runSaveGame is wrapped because play() takes a plain pointer to a void function of the
    // state, and a lambda that captures nothing converts to one.
    play(
        typed("NO/SUCH/FOLDER/A.SAV"), [](PlayerState&) {}, [](PlayerState& s) { runSaveGame(s); });
    play(
        typed("NO/SUCH/FOLDER/A.SAV"), [](PlayerState&) {}, runLoadGame);
    // With the comforts: a save over a file there asks first.
    const std::filesystem::path folder = scratchFolder("bytoman_en_there");
    std::filesystem::create_directories(folder);
    // The file has to exist before the save for the question to come up. Nothing in the script
    // answers it, so the play ends with the question on the screen.
    std::ofstream(folder / "A.SAV") << "there";
    setComforts(true);
    play(
        typed((folder / "A.SAV").string()), [](PlayerState&) {}, [](PlayerState& s) { runSaveGame(s); });
    // The comforts are global like the language, but TearDown does not reset them, so a test that
    // turns them on turns them off itself.
    setComforts(false);
    std::filesystem::remove_all(folder);
    for (const Text* t :
         {&txt::kSavePrompt, &txt::kLoadPrompt, &txt::kCancel, &txt::kNotSaved1, &txt::kNotSaved2, &txt::kNotLoaded1,
          &txt::kNotLoaded2, &txt::kSaveTitle, &txt::kLoadTitle, &txt::kFileThere, &txt::kReplaceIt})
        EXPECT_TRUE(drawn(shown(*t))) << shown(*t);
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

// Only what is shown changes: a save file holds the game's own texts in
// either language, and a game saved in Russian shows in English once loaded.
TEST_F(InEnglish, AGameSavedInRussianLoadsInEnglish) {
    PlayerState game;
    game.modemText = "2400", game.acceleratorName = "", game.money = 1234;
    setLanguage(Language::Russian);
    const std::string russianBytes = saveFileBytes(game);
    setLanguage(Language::English);
    EXPECT_EQ(saveFileBytes(game), russianBytes);
    EXPECT_NE(russianBytes.find("\r\nNo\r\n2400\r\n"), std::string::npos) << "no accelerator, a 2400 modem";

    const std::filesystem::path folder = scratchFolder("bytoman_en");
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "RU.SAV").string();
    std::ofstream(file, std::ios::binary) << russianBytes;
    script.clickAt(0, kLoadGame.x, kLoadGame.y, 10);
    script.clickAt(1000, kPathField.x, kPathField.y, 10).typeAt(1500, file + "\r").endAt(4000);
    EXPECT_THROW(runDispatchLoop(state), ScriptExhausted);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(state.modemText, "2400");
    EXPECT_TRUE(textAt("2400 bit/s", kModemValue));
    EXPECT_TRUE(textAt("None", kAcceleratorValue));
    EXPECT_TRUE(textAt("$200 as a sysadmin", kSalaryValue));
    EXPECT_TRUE(textAt("$1,234", kMoneyValue));
    EXPECT_TRUE(textAt("Modem:", kModemValue.x, kModemValue.y - 10));
}

// The English writes money with the sign before it and a comma between
// thousands, a modem's speed in bits a second, the card as "Voodoo" (its
// save file keeps the game's "Voodo"), a job's row as a salary at a
// company, and the labels with the colons the other rows have; the mail
// site's button only goes back.
TEST_F(InEnglish, MoneyUnitsAndNamesAreWrittenAsEnglishWritesThem) {
    EXPECT_TRUE(textAt("Quit Game", 510, 170, Anchor::TopLeft, LightGrey, Font::Simplex)) << "a menu word";
    const auto panelOf = [&](PlayerState& s) {
        s.acceleratorName = "3dfx Voodo 2", s.money = -15, s.moneyText = "-15", s.modemText = "9600",
        s.hddText = "1,5 gb";
    };
    play(restingOn({319, 300}), panelOf, [](PlayerState& s) { drawFullPanel(s); });
    for (const char* t :
         {"3dfx Voodoo 2", "-$15", "9600 bit/s", "$200 as a sysadmin", "Salary:", "Fun:", "1.5 GB", "2 MB", "1 MB"})
        EXPECT_TRUE(drawn(t)) << t;
    EXPECT_EQ(state.acceleratorName, "3dfx Voodo 2") << "the game's own text stays in the game";
    EXPECT_EQ(state.hddText, "1,5 gb") << "and its sizes";

    play(
        restingOn({319, 140}), [](PlayerState&) {}, runHardwareShop);  // over the card
    EXPECT_TRUE(drawn("Upgrade to 3dfx Voodoo") && drawn("$2,000"));
    play(
        restingOn({319, 160}), [](PlayerState& s) { s.modemText = "2400"; }, runHardwareShop);
    EXPECT_TRUE(drawn("Upgrade to 9600 bit/s") && drawn("$250"));
    play(
        restingOn({319, 80}), [](PlayerState&) {}, runHardwareShop);  // over the hard disk
    EXPECT_TRUE(drawn("Upgrade to 100 MB") && drawn("$200"));
    play(
        restingOn({319, 300}), [](PlayerState&) {}, runJobSite);
    for (const char* t : {"$500", "$1,000", "$3,000", "$4,000", "$5,000", "$6,500", "$7,000", "$9,600"})
        EXPECT_TRUE(drawn(t)) << t;
    play(
        clickOn(employer(0)), [](PlayerState& s) { s.skillText = "5"; }, runJobSite);
    EXPECT_TRUE(drawn("$500 at NewSoft"));
    play(
        restingOn({319, 300}), [](PlayerState&) {}, runMailSite);
    EXPECT_TRUE(drawn("Back"));
    EXPECT_FALSE(drawn("Disconnect"));
}

// The encounters' lines, touching in the game, stand a row apart in
// English; the refusal of weak hardware is on the offer area's middle line,
// not on its bottom edge.
TEST_P(InEveryOtherLanguage, TheEncountersLinesAndTheRefusalHaveRoom) {
    for (const char* salary : {"4500", "200"}) {
        play(
            restingOn({319, 300}), [&](PlayerState& s) { s.salaryText = salary; }, runDatingSite);
        for (int y : {61, 70, 79, 88, 97})
            EXPECT_TRUE(allPixels({181, y, 461, y}, DarkGrey)) << "the blank row " << y << " for salary " << salary;
    }
    // Only the last encounter is still on the screen. Accepting either first line keeps the check
    // independent of the order of the salaries above.
    EXPECT_TRUE(textAt(shown(txt::kGrumbix1), 319, 66) || textAt(shown(txt::kSpam1), 319, 66));
    // A 286 wants Win3.1: the refusal, before the next reading's preview.
    play([](HeadlessBackend& s) { s.clickAt(0, kOsButton.x, kOsButton.y, 500).endAt(900); }, [](PlayerState&) {},
         runSoftwareShop);
    EXPECT_TRUE(textAt("Your hardware is too weak.", 319, 171));
    EXPECT_TRUE(allPixels({181, 176, 461, 184}, DarkGrey)) << "nothing on the bottom line";
}

// The comforts' words of what happened fit their boxes in English too.
TEST_P(InEveryOtherLanguage, TheComfortsWordsFit) {
    setComforts(true);
    play(
        clickOn(employer(0)), [](PlayerState& s) { s.skillText = "5"; }, runJobSite);
    play(
        clickOn({319, 66}), [](PlayerState&) {}, runMailSite);
    play(
        clickOn({319, 66}), [](PlayerState& s) { s.modemText = "2400"; }, runInternetMenu);
    play(
        clickOn(kOsButton), [](PlayerState& s) { s.cpuName = "386"; }, runSoftwareShop);
    const std::filesystem::path folder = scratchFolder("bytoman_en_said");
    std::filesystem::create_directories(folder);
    // The folder exists, so this save succeeds and its message is shown. The long name makes that
    // message wide. The path is typed without clicking the field first.
    play(
        [&](HeadlessBackend& s) {
            s.typeAt(100, (folder / "A_LONG_NAME_OF_A_SAVED_GAME.SAV").string() + "\r").endAt(2500);
        },
        [](PlayerState&) {}, [](PlayerState& s) { runSaveGame(s); });
    std::filesystem::remove_all(folder);
    setComforts(false);
    for (const Text* t :
         {&txt::kHired, &txt::kMailboxMade1, &txt::kMailboxMade2, &txt::kNeedMailbox1, &txt::kNeedMailbox2,
          &txt::kNeedMailbox3, &txt::kLearnItInStudy, &txt::kSaved, &txt::kNoSavedGames})
        EXPECT_TRUE(drawn(shown(*t))) << shown(*t);
    EXPECT_TRUE(drawn("Salary: $500"));
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

// The rules' pages fit their box in English.
TEST_P(InEveryOtherLanguage, TheRulesFit) {
    play(
        [](HeadlessBackend& s) {
            s.clickAt(0, 319, 205, 10).clickAt(100, 319, 205, 10).clickAt(200, 319, 205, 10).endAt(1000);
        },
        [](PlayerState&) {}, [](PlayerState&) { runRules(); });
    for (const auto& page : txt::kRulesPages)
        for (const Text& line : page) EXPECT_TRUE(shown(line).empty() || drawn(shown(line))) << shown(line);
    EXPECT_TRUE(watch.faults().empty()) << listed(watch.faults());
}

// The question counts its hours in English ("1 hour", "2 hours"); the
// Russian says "час" whatever the count, as it always did.
TEST_F(InEnglish, TheHoursQuestionSaysHourOrHours) {
    const Point more{337, 91}, done{319, 125};
    struct Case {
        int more;
        Language language;
        std::string_view question;
    };
    // The count starts at one hour, so no click on "more" asks about 1 and one click asks about 2.
    const Case cases[] = {{0, Language::English, "1 hour?"},
                          {1, Language::English, "2 hours?"},
                          {0, Language::Russian, "1 час?"_cp},
                          {1, Language::Russian, "2 час?"_cp}};
    for (const Case& c : cases) {
        // Set before play(), which draws the main screen afresh. The last case leaves the game in
        // Russian, and TearDown puts the language right.
        setLanguage(c.language);
        play(
            [&](HeadlessBackend& s) {
                Player(s).clickTimes(more, c.more).click(done).rest({400, 300}, 1);
            },
            [](PlayerState&) {}, runGameClub);
        // Read from the pixels, where only the current case's question stands; the watch would
        // still remember the earlier ones.
        EXPECT_TRUE(textAt(c.question, 319, 160)) << c.question;
    }
}
