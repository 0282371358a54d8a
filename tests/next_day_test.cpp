// SPDX-License-Identifier: GPL-3.0-or-later
// The next day: salary, experience, fun, the career counter and the losses.
#include <gtest/gtest.h>

#include <limits>

#include "platform/platform.h"
#include "screens/next_day.h"
#include "testkit/game_fixture.h"
#include "text/texts.h"

using namespace bytoman;
using namespace bytoman::testkit;

using NextDay = OnTheMainScreen;

TEST_F(NextDay, PaysTheSalaryCountsExperienceAndTakesFun) {
    struct Case {
        std::int32_t money, fun;
        const char* salary;
        const char* experience;
        std::int32_t moneyAfter, funAfter;
        const char* experienceAfter;
    };
    // clang-format off
    const Case cases[] = {
        {8000, 100, "200", "0", 8200, 95, "0"},        // a new player gains no experience
        {100, 50, "4500", "7", 4600, 45, "8"},         // employed: one more day of experience
        {-49999, 5, "200", "0", -49799, 0, "0"},       // just above the debt limit, fun 5 -> 0 goes on
        {10, 10, "9600", "32767", 9610, 5, "32768"},   // experience does not wrap at 16 bits
        {0, 100, "abc", "x", 0, 95, "1"},              // texts that are no numbers count as 0
        {std::numeric_limits<std::int32_t>::max() - 10, 100, "9600", "0", std::numeric_limits<std::int32_t>::max(),
         95, "1"},                                     // a rich player stays rich
    };
    // clang-format on
    for (const Case& c : cases) {
        state.money = c.money;
        state.fun = c.fun;
        state.salaryText = c.salary;
        state.experienceText = c.experience;
        runNextDay(state);
        EXPECT_EQ(state.money, c.moneyAfter) << c.salary;
        EXPECT_EQ(state.moneyText, std::to_string(c.moneyAfter));
        EXPECT_EQ(state.fun, c.funAfter);
        EXPECT_EQ(state.funText, std::to_string(c.funAfter));
        EXPECT_EQ(state.experienceText, c.experienceAfter);
        EXPECT_TRUE(textAt(state.funText + "%", kFunValue));
        EXPECT_TRUE(textAt(state.moneyText + "$", kMoneyValue));
        EXPECT_TRUE(standingSettingsHold());
    }
}

TEST_F(NextDay, TheExperienceRowIsRedrawnOnlyWhileEmployed) {
    state.experienceText = "41";  // not on the panel yet, which shows the new game's "0"
    runNextDay(state);
    EXPECT_TRUE(textAt("0"_cp, kExperienceValue)) << "salary 200: the row is left alone";
    state.salaryText = "500";
    runNextDay(state);
    EXPECT_TRUE(textAt("42"_cp, kExperienceValue));
}

TEST_F(NextDay, FunThatSkipsMinusFiveNeverLoses) {
    state.fun = -25;  // after the dating site took 35 from 10
    for (int day = 0; day < 20; ++day) runNextDay(state);
    EXPECT_EQ(state.fun, -125);
}

TEST_F(NextDay, InvitationsComeWhenTheCareerReaches50_100And150) {
    struct Case {
        std::int32_t before;
        std::string_view employer;
    };
    for (Case c : {Case{49, txt::kAtMicroprose}, Case{99, txt::kAtElectronicArts}, Case{149, txt::kAtMicrosoft}}) {
        freshScript();
        script.endAt(100);
        state.careerDays = c.before;
        EXPECT_THROW(runNextDay(state), ScriptExhausted) << "the box waits for its Ok";
        EXPECT_EQ(state.careerDays, c.before + 1);
        EXPECT_TRUE(textAt("Приглашение"_cp, 319, 30));
        EXPECT_TRUE(textAt("Вы можете работать"_cp, 319, 40));
        EXPECT_TRUE(textAt(c.employer, 319, 50));
        eraseFrame({170, 20, 472, 100});
    }
    for (std::int32_t before : {0, 50, 51, 100}) {
        state.careerDays = before;
        runNextDay(state);  // no box: it returns at once
        EXPECT_EQ(state.careerDays, before == 0 ? 0 : before + 1);
    }
}

TEST_F(NextDay, DebtAtTheLimitLosesBeforeAnyPayment) {
    state.money = -50000;
    state.salaryText = "9600";
    script.endAt(50);
    EXPECT_THROW(runNextDay(state), ScriptExhausted);
    EXPECT_EQ(state.money, -50000);
    EXPECT_EQ(state.fun, 100);
    EXPECT_TRUE(textAt("Проигрыш"_cp, 319, 30));
    EXPECT_TRUE(textAt("Вы поуши в долгах!"_cp, 319, 40));
    EXPECT_TRUE(textAt("Вы проиграли!"_cp, 319, 50));
}

TEST_F(NextDay, FunReachingMinusFiveLosesAfterTheDaysPay) {
    state.fun = 0;
    state.salaryText = "500";
    script.clickAt(10, 319, 80);
    try {
        runNextDay(state);
        FAIL() << "the game went on";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(state.money, 8500);
    EXPECT_EQ(state.experienceText, "1");
    EXPECT_EQ(state.funText, "-5");
}

TEST_F(NextDay, ALossEndsTheWholeProgramWithCode0) {
    freshScript();
    // Twenty-one days bring fun from 100 to -5; the loss box's Ok comes after.
    script.pointerFrom(0, kNextDay.x, kNextDay.y, LeftButton).pointerFrom(20'500, kNextDay.x, kNextDay.y);
    script.clickAt(21'000, 319, 80, 10);
    EXPECT_EQ(runWholeProgram(), 0);
    EXPECT_FALSE(graphicsOpen());
    EXPECT_EQ(now(), 21'000) << "the box closed on the Ok click and the program ended at once";
}
