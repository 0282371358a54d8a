// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/internet/job_site.h"

#include <cstdint>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/comforts.h"
#include "rules/employers.h"
#include "rules/numbers.h"
#include "screens/internet/site_frame.h"
#include "text/texts.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

// Shows the employers as a table of names and salaries and turns a click on a name into a hire or
// a refusal. The loop polls the mouse, then tests each row: meets compares the player with what
// the employer needs, and hire writes the salary text and refreshes the panel. A message box is
// followed by drawSite and a new poll before anything else is tested.
constexpr int kBackTop = kJobSiteButtons.back().box.y1;

void drawSite() {
    mouseHide();
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    drawSiteFrame(txt::kJobAddress);
    rectangle(180, 40, 462, 160);
    drawBarButton(kBackTop, txt::kBack);
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    // Rows are 15 pixels apart: names start at y 44 and end with the eighth at 149, while the
    // seven separators run from 54 to 144, inside the 40 to 160 frame.
    for (int k = 0; k < 8; ++k) outTextXY(185, 44 + 15 * k, kEmployers[k].name);
    line(310, 40, 310, 160);
    for (int k = 0; k < 7; ++k) line(180, 54 + 15 * k, 462, 54 + 15 * k);
    for (int k = 0; k < 8; ++k) outTextXY(315, 44 + 15 * k, dollars(kEmployers[k].shownSalary));
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    mouseShow();
}

// Only the skill case uses the number passed in; the other two read the state directly. A contact
// needs no threshold, just the flag the dating site sets.
bool meets(const PlayerState& s, std::int16_t skill, const Employer& e) {
    switch (e.needs) {
        case Needs::Skill: return skill >= e.atLeast;
        case Needs::Contact: return s.contactMet;
        case Needs::CareerDays: return s.careerDays >= e.atLeast;
    }
    // Reached only when needs matches none of the cases above; such an employer refuses.
    return false;
}

void hire(PlayerState& s, const Employer& e) {
    s.salaryText = std::string(e.salary);
    refreshPanelRow(PanelRow::Salary, e.salaryRow);
    // A hire at Nikita starts the career counter again; other hires leave it running.
    if (e.needs == Needs::Contact) s.careerDays = 1;
}

// The comforts say the hire the panel's row shows: the company, its pay.
void sayHired(const Employer& e) {
    const std::string pay = std::string(txt::kSalaryLabel) + " " + dollars(std::string(e.salary) + "$");
    runMessageBox({.title = {}, .lines = {txt::kHired, e.name, pay}, .clearedFirst = true, .pauseAfterClick = true});
}

}  // namespace

void runJobSite(PlayerState& s) {
    drawSite();
    std::int16_t skill = textToInt16(s.skillText);
    const ButtonsShown shown(kJobSiteButtons);
    for (;;) {
        mousePoll();
        // Set whenever the site was drawn again, so a hire with the comforts sets it too.
        bool refused = false;
        for (const Employer& e : kEmployers) {
            if (!clicked(nameColumn(e))) continue;
            if (meets(s, skill, e)) {
                hire(s, e);
                // Without the comforts no box covers the table, so the scan simply goes on to the
                // remaining rows and then to the Back button.
                if (!comforts()) continue;
                sayHired(e);
                drawSite();
                refused = true;  // the site is drawn again: the next reading decides
                break;
            }
            runMessageBox(
                {.title = {}, .lines = {e.refusal, txt::kRefused}, .clearedFirst = true, .pauseAfterClick = true});
            drawSite();
            skill = textToInt16(s.skillText);
            refused = true;
            break;
        }
        // Skips the delay and the Back test, which would otherwise follow a box without a new
        // poll.
        if (refused) continue;
        delay(1000);
        if (clicked(barButton(kBackTop))) return;
    }
}

}  // namespace bytoman
