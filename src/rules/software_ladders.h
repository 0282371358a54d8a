// SPDX-License-Identifier: GPL-3.0-or-later
// The two software ladders: the operating systems and the programming tools
// that the software shop sells, each against the hardware it needs, and the
// study screen's courses that complete them. A system bought waits in
// `osName` as "<name> st" until its course; a tool bought raises `skillText`
// by one and its course sets the next milestone.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "rules/player_state.h"
#include "text/cp866_literal.h"
#include "text/language.h"

namespace bytoman {

// A step is refused when a hardware field holds one of the listed texts.
struct HardwareExclusion {
    std::string PlayerState::*field = nullptr;
    std::string_view values[3] = {};
};

struct SoftwareStep {
    std::string_view current;
    Text lines[3];
    HardwareExclusion refusedWhen[4];
    std::string_view next;
    int charged;
};

struct Course {
    std::string_view current;
    Text offer;
    std::string_view next;  // set outright, not added
    int charged;  // dollars, shown as the price
};

namespace ladders {

using P = PlayerState;

// clang-format off
// A bought system waits as "<name> st" until the study screen teaches it.
inline constexpr SoftwareStep kOperatingSystems[] = {
    {"MS-DOS", {{"Обновить до Win3.1"_cp, "Upgrade to Win3.1"}, {"Требуется:386,40mb HDD"_cp, "Needs: 386, 40 MB HDD"}, {"200$", "$200"}},
     {{&P::cpuName, {"286"}}}, "Win3.1 st", 200},
    {"Win3.1", {{"Обновить до Win95"_cp, "Upgrade to Win95"}, {"Требуется:486,100mb HDD,4mb RAM,"_cp, "Needs: 486, 100 MB HDD,"}, {"1mb VRAM, 250$", "4 MB RAM, 1 MB VRAM, $250"}},
     {{&P::cpuName, {"386"}}, {&P::hddText, {"40 mb"}}, {&P::ramText, {"2 mb"}}}, "Win95 st", 250},
    {"Win95", {{"Обновить до Win98"_cp, "Upgrade to Win98"}, {"Требуется:P-133,500mb HDD,8mb RAM,"_cp, "Needs: P-133, 500 MB HDD,"}, {"2mb VRAM, 300$", "8 MB RAM, 2 MB VRAM, $300"}},
     {{&P::cpuName, {"386", "486", "P-100"}}, {&P::hddText, {"100 mb"}}, {&P::ramText, {"4 mb"}},
      {&P::videoRamText, {"1 mb"}}}, "Win98 st", 300},
    {"Win98", {{"Обновить до Os/2"_cp, "Upgrade to Os/2"}, {"Требуется:P-180,1.5gb HDD,16mb RAM,"_cp, "Needs: P-180, 1.5 GB HDD,"}, {"4mb VRAM, 350$", "16 MB RAM, 4 MB VRAM, $350"}},
     {{&P::cpuName, {"P-133", "P-166"}}, {&P::hddText, {"500 mb"}}, {&P::ramText, {"8 mb"}},
      {&P::videoRamText, {"2 mb"}}}, "Os/2 st", 350},
    {"Os/2", {{"Обновить до WIN2000"_cp, "Upgrade to WIN2000"}, {"Требуется:P-200,5gb HDD,32mb RAM,"_cp, "Needs: P-200, 5 GB HDD,"}, {"4mb VRAM, 400$", "32 MB RAM, 4 MB VRAM, $400"}},
     {{&P::cpuName, {"P-180"}}, {&P::hddText, {"1,5 gb"}}, {&P::ramText, {"16 mb"}}}, "WIN2000 st", 400},
    {"WIN2000", {{"Обновить до WIN ME"_cp, "Upgrade to WIN ME"}, {"Требуется:P-266,8gb HDD,64mb RAM"_cp, "Needs: P-266, 8 GB HDD,"}, {"4mb VRAM, 450$", "64 MB RAM, 4 MB VRAM, $450"}},
     {{&P::cpuName, {"P-200", "P-233"}}, {&P::hddText, {"5 gb"}}, {&P::ramText, {"32 mb"}}}, "WIN ME st", 450},
};
// clang-format on

// clang-format off
// A bought tool raises the skill by one; its course sets the next milestone.
inline constexpr SoftwareStep kLanguages[] = {
    {"0", {{"Обновить до QBasic"_cp, "Buy QBasic"}, {"Требуется:286, 40mb HDD"_cp, "Needs: 286, 40 MB HDD"}, {"200$", "$200"}}, {}, "1", 200},
    {"5", {{"Обновить до Assembler"_cp, "Upgrade to Assembler"}, {"Требуется:386, 100mb HDD"_cp, "Needs: 386, 100 MB HDD"}, {"250$", "$250"}},
     {{&P::hddText, {"40 mb"}}, {&P::cpuName, {"286"}}}, "6", 250},
    {"10", {{"Обновить до Pascal"_cp, "Upgrade to Pascal"}, {"Требуется:486, 500mb HDD"_cp, "Needs: 486, 500 MB HDD"}, {"300$", "$300"}},
     {{&P::hddText, {"100 mb"}}, {&P::cpuName, {"386"}}}, "11", 300},
    {"18", {{"Обновить до Delphi"_cp, "Upgrade to Delphi"}, {"Требуется:P-100, 1,5gb HDD"_cp, "Needs: P-100, 1.5 GB HDD"}, {"350$", "$350"}},
     {{&P::hddText, {"500 mb"}}, {&P::cpuName, {"486"}}}, "19", 350},
    {"27", {{"Обновить до C++"_cp, "Upgrade to C++"}, {"Требуется:P-133, 5gb HDD"_cp, "Needs: P-133, 5 GB HDD"}, {"400$", "$400"}},
     {{&P::hddText, {"1,5 gb"}}, {&P::cpuName, {"P-100"}}}, "28", 400},
};
// clang-format on

// The last course stores "WIN Me", not "WIN ME": nothing in the shop follows it.
inline constexpr Course kOsCourses[] = {
    {"Win3.1 st", {"Обучиться Win3.1"_cp, "Learn Win3.1"}, "Win3.1", 50},
    {"Win95 st", {"Обучиться Win95"_cp, "Learn Win95"}, "Win95", 60},
    {"Win98 st", {"Обучиться Win98"_cp, "Learn Win98"}, "Win98", 70},
    {"Os/2 st", {"Обучиться Os/2"_cp, "Learn Os/2"}, "Os/2", 75},
    {"WIN2000 st", {"Обучиться WIN2000"_cp, "Learn WIN2000"}, "WIN2000", 85},
    {"WIN ME st", {"Обучиться WIN Me"_cp, "Learn WIN Me"}, "WIN Me", 95},
};

inline constexpr Course kLanguageCourses[] = {
    {"1", {"Обучиться QBasic"_cp, "Learn QBasic"}, "5", 20},
    {"6", {"Обучиться Assembler"_cp, "Learn Assembler"}, "10", 30},
    {"11", {"Обучиться Pascal"_cp, "Learn Pascal"}, "18", 40},
    {"19", {"Обучиться Delphi"_cp, "Learn Delphi"}, "27", 50},
    {"28", {"Обучиться C++"_cp, "Learn C++"}, "40", 60},
};

}  // namespace ladders

// Whether the ladders can leave the text in `osName` (or `skillText`): the
// start, every step bought and every course learnt.
template <class Steps, class Courses>
constexpr bool onLadder(const Steps& steps, const Courses& courses, std::string_view text) {
    const auto known = [&](const auto& rows) {
        return std::any_of(std::begin(rows), std::end(rows),
                           [&](const auto& r) { return r.current == text || r.next == text; });
    };
    return known(steps) || known(courses);
}
constexpr bool isLadderOsName(std::string_view text) {
    return onLadder(ladders::kOperatingSystems, ladders::kOsCourses, text);
}
constexpr bool isLadderSkill(std::string_view text) {
    return onLadder(ladders::kLanguages, ladders::kLanguageCourses, text);
}

}  // namespace bytoman
