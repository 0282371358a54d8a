#include "screens/shops/study.h"

#include <string>

#include "game/status_panel.h"
#include "platform/graphics.h"
#include "screens/shops/ladder.h"
#include "screens/shops/software_counter.h"
#include "text/texts.h"

namespace bytoman {

namespace {

// The last course stores "WIN Me", not "WIN ME": nothing in the shop follows it.
constexpr Course kOsCourses[] = {
    {"Win3.1 st", "Обучиться Win3.1"_cp, "50$", "Win3.1", 50},
    {"Win95 st", "Обучиться Win95"_cp, "60$", "Win95", 60},
    {"Win98 st", "Обучиться Win98"_cp, "70$", "Win98", 70},
    {"Os/2 st", "Обучиться Os/2"_cp, "75$", "Os/2", 75},
    {"WIN2000 st", "Обучиться WIN2000"_cp, "85$", "WIN2000", 85},
    {"WIN ME st", "Обучиться WIN Me"_cp, "95$", "WIN Me", 95},
};

constexpr Course kLanguageCourses[] = {
    {"1", "Обучиться QBasic"_cp, "20$", "5", 20},
    {"6", "Обучиться Assembler"_cp, "30$", "10", 30},
    {"11", "Обучиться Pascal"_cp, "40$", "18", 40},
    {"19", "Обучиться Delphi"_cp, "50$", "27", 50},
    {"28", "Обучиться C++"_cp, "60$", "40", 60},
};

void preview(std::span<const Course> courses, const std::string& value) {
    clearSoftwareOffer();
    if (const Course* c = rowFor(courses, value)) {
        outTextXY(kCentreX, 162, c->offer);
        outTextXY(kCentreX, 175, c->price);
    }
}

void learn(PlayerState& s, std::span<const Course> courses, std::string& field, PanelRow row) {
    clearSoftwareOffer();
    const Course* c = rowFor(courses, field);
    if (!c) return;
    field = std::string(c->next);
    chargeAndShowMoney(s, c->charged);
    refreshPanelRow(row, field);
}

}  // namespace

std::span<const Course> operatingSystemCourses() { return kOsCourses; }
std::span<const Course> languageCourses() { return kLanguageCourses; }

void runStudy(PlayerState& s) {
    runSoftwareCounter(
        txt::kStudyTitle,
        {[&] { preview(kOsCourses, s.osName); }, [&] { learn(s, kOsCourses, s.osName, PanelRow::OperatingSystem); }},
        {[&] { preview(kLanguageCourses, s.skillText); },
         [&] { learn(s, kLanguageCourses, s.skillText, PanelRow::Programming); }});
}

}  // namespace bytoman
