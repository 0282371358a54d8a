// SPDX-License-Identifier: GPL-3.0-or-later
// The job site's eight employers, in the site's order: what each shows and
// pays, what it asks of the player, and, for the last three, the invitation
// the next day brings when the career reaches their days.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/texts.h"

namespace bytoman {

enum class Needs { Skill, Contact, CareerDays };

struct Employer {
    std::string_view name;
    std::string_view shownSalary;
    Needs needs;
    std::int32_t atLeast;
    Text refusal;
    std::string_view salary;
    Text salaryRow;
    int yFrom, yTo;  // the row's hit box; x runs from 180 to 310
    Text invitation = Text("");  // the next day's line when the career reaches atLeast days
};

// Zelkosoft shows 4000$ but pays 4500: the dating site knows its people by that.
inline constexpr std::string_view kZelkosoftSalary = "4500";

// A salary's row on the panel holds 19 letters: Microprose's English row
// names the company after a comma, as "at Microprose" would not fit.
inline constexpr Employer kEmployers[] = {
    {"NewSoft", "500$", Needs::Skill, 5, txt::kNoQBasic, "500", {"500\\NewSoft", "$500 at NewSoft"}, 41, 53},
    {"Buka", "1000$", Needs::Skill, 10, txt::kNoAssembler, "1000", {"1000\\Buka", "$1,000 at Buka"}, 55, 68},
    {"Fargus", "3000$", Needs::Skill, 18, txt::kNoDelphi, "3000", {"3000\\Fargus", "$3,000 at Fargus"}, 70, 83},
    {"Zelkosoft",
     "4000$",
     Needs::Skill,
     40,
     txt::kNoCpp,
     kZelkosoftSalary,
     {"4500\\Zelkosoft", "$4,500 at Zelkosoft"},
     85,
     98},
    {"Nikita", "5000$", Needs::Contact, 0, txt::kNoConnections, "5000", {"5000\\Nikita", "$5,000 at Nikita"}, 100, 113},
    {"Microprose",
     "6500$",
     Needs::CareerDays,
     50,
     txt::kTooLittleExperience,
     "6500",
     {"6500\\Microprose", "$6,500, Microprose"},
     115,
     128,
     txt::kAtMicroprose},
    {"Electronic Arts",
     "7000$",
     Needs::CareerDays,
     100,
     txt::kTooLittleExperience,
     "7000",
     {"7000\\EA", "$7,000 at EA"},
     130,
     143,
     txt::kAtElectronicArts},
    {"Microsoft",
     "9600$",
     Needs::CareerDays,
     150,
     txt::kTooLittleExperience,
     "9600",
     {"9600\\Microsoft", "$9,600 at Microsoft"},
     145,
     158,
     txt::kAtMicrosoft},
};

}  // namespace bytoman
