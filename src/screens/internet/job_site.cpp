#include "screens/internet/job_site.h"

#include <cstdint>

#include "game/numbers.h"
#include "game/status_panel.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "screens/internet/site_frame.h"
#include "text/texts.h"

namespace bytoman {

namespace {

enum class Needs { Skill, Contact, CareerDays };

struct Employer {
    std::string_view name;
    std::string_view shownSalary;
    Needs needs;
    std::int32_t atLeast;
    std::string_view refusal;
    std::string_view salary;
    std::string_view salaryRow;
    int yFrom, yTo;  // the row's hit box; x runs from 180 to 310
};

// Zelkosoft shows 4000$ but pays 4500: the dating site knows its people by that.
constexpr Employer kEmployers[] = {
    {"NewSoft", "500$", Needs::Skill, 5, txt::kNoQBasic, "500", "500\\NewSoft", 41, 53},
    {"Buka", "1000$", Needs::Skill, 10, txt::kNoAssembler, "1000", "1000\\Buka", 55, 68},
    {"Fargus", "3000$", Needs::Skill, 18, txt::kNoDelphi, "3000", "3000\\Fargus", 70, 83},
    {"Zelkosoft", "4000$", Needs::Skill, 40, txt::kNoCpp, "4500", "4500\\Zelkosoft", 85, 98},
    {"Nikita", "5000$", Needs::Contact, 0, txt::kNoConnections, "5000", "5000\\Nikita", 100, 113},
    {"Microprose", "6500$", Needs::CareerDays, 50, txt::kTooLittleExperience, "6500", "6500\\Microprose", 115, 128},
    {"Electronic Arts", "7000$", Needs::CareerDays, 100, txt::kTooLittleExperience, "7000", "7000\\EA", 130, 143},
    {"Microsoft", "9600$", Needs::CareerDays, 150, txt::kTooLittleExperience, "9600", "9600\\Microsoft", 145, 158},
};

constexpr int kBackTop = 170;

void drawSite() {
    mouseHide();
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    drawSiteFrame(txt::kJobAddress);
    rectangle(180, 40, 462, 160);
    drawBarButton(kBackTop, txt::kBack);
    setTextJustify(HorizJustify::Left, VertJustify::Top);
    for (int k = 0; k < 8; ++k) outTextXY(185, 44 + 15 * k, kEmployers[k].name);
    line(310, 40, 310, 160);
    for (int k = 0; k < 7; ++k) line(180, 54 + 15 * k, 462, 54 + 15 * k);
    for (int k = 0; k < 8; ++k) outTextXY(315, 44 + 15 * k, kEmployers[k].shownSalary);
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    mouseShow();
}

bool meets(const PlayerState& s, std::int16_t skill, const Employer& e) {
    switch (e.needs) {
        case Needs::Skill: return skill >= e.atLeast;
        case Needs::Contact: return s.contactMet;
        case Needs::CareerDays: return s.careerDays >= e.atLeast;
    }
    return false;
}

void hire(PlayerState& s, const Employer& e) {
    s.salaryText = std::string(e.salary);
    refreshPanelRow(PanelRow::Salary, e.salaryRow);
    // A hire at Nikita starts the career counter again; other hires leave it running.
    if (e.needs == Needs::Contact) s.careerDays = 1;
}

}  // namespace

void runJobSite(PlayerState& s) {
    drawSite();
    std::int16_t skill = textToInt16(s.skillText);
    for (;;) {
        mousePoll();
        bool refused = false;
        for (const Employer& e : kEmployers) {
            if (!clicked({180, e.yFrom, 310, e.yTo})) continue;
            if (meets(s, skill, e)) {
                hire(s, e);
                continue;
            }
            runMessageBox({.title = {}, .lines = {e.refusal, txt::kRefused}, .clearedFirst = true,
                           .pauseAfterClick = true});
            drawSite();
            skill = textToInt16(s.skillText);
            refused = true;
            break;
        }
        if (refused) continue;
        delay(1000);
        if (clicked(barButton(kBackTop))) return;
    }
}

std::vector<std::string_view> jobSalaries() {
    std::vector<std::string_view> salaries;
    for (const Employer& e : kEmployers) salaries.push_back(e.salary);
    return salaries;
}

}  // namespace bytoman
