// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/next_day.h"

#include "platform/platform.h"
#include "rules/comforts.h"
#include "rules/employers.h"
#include "rules/numbers.h"
#include "text/texts.h"
#include "ui/dialogs.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

constexpr std::int32_t kDebtLimit = -50000;
constexpr int kDailyFunLoss = 5;

[[noreturn]] void lose(std::string_view reason) {
    runMessageBox({.title = txt::kLossTitle, .lines = {reason, txt::kYouLost}});
    if (comforts()) throw GameLost{};
    throw ProgramExit{0};
}

void invite(std::string_view employer) {
    runMessageBox({.title = txt::kInvitationTitle, .lines = {txt::kYouMayWork, employer}});
}

}  // namespace

void runNextDay(PlayerState& s) {
    if (s.money <= kDebtLimit) lose(txt::kLossByDebt);

    addMoney(s, textToInt16(s.salaryText));

    if (s.salaryText != kJoblessSalary) {
        // Experience grows past 32767, unlike the other texts' 16-bit reading.
        s.experienceText = decimalText(saturatingAdd(textToInt32Saturating(s.experienceText), 1));
        refreshPanelRow(PanelRow::Experience, s.experienceText);
    }

    addFun(s, -kDailyFunLoss);
    // Only exactly -5 loses: fun that jumps past it (the dating site takes 35) never does.
    if (s.funText == "-5") lose(txt::kLossByFun);

    refreshFunAndMoneyRows(s);

    if (s.careerDays == 0) return;
    s.careerDays = saturatingAdd(s.careerDays, 1);
    // The days the job site asks of its last three employers.
    for (const Employer& e : kEmployers)
        if (e.needs == Needs::CareerDays && s.careerDays == e.atLeast) invite(e.invitation);
}

}  // namespace bytoman
