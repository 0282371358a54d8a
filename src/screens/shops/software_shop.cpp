#include "screens/shops/software_shop.h"

#include "game/status_panel.h"
#include "platform/graphics.h"
#include "screens/shops/ladder.h"
#include "screens/shops/software_counter.h"
#include "text/texts.h"

namespace bytoman {

namespace {

using P = PlayerState;

// A bought system waits as "<name> st" until the study screen teaches it.
constexpr SoftwareStep kOperatingSystems[] = {
    {"MS-DOS", {"Обновить до Win3.1"_cp, "Требуется:386,40mb HDD"_cp, "200$"},
     {{&P::cpuName, {"286"}}}, "Win3.1 st", 200},
    {"Win3.1", {"Обновить до Win95"_cp, "Требуется:486,100mb HDD,4mb RAM,"_cp, "1mb VRAM, 250$"},
     {{&P::cpuName, {"386"}}, {&P::hddText, {"40 mb"}}, {&P::ramText, {"2 mb"}}}, "Win95 st", 250},
    {"Win95", {"Обновить до Win98"_cp, "Требуется:P-133,500mb HDD,8mb RAM,"_cp, "2mb VRAM, 300$"},
     {{&P::cpuName, {"386", "486", "P-100"}}, {&P::hddText, {"100 mb"}}, {&P::ramText, {"4 mb"}},
      {&P::videoRamText, {"1 mb"}}}, "Win98 st", 300},
    {"Win98", {"Обновить до Os/2"_cp, "Требуется:P-180,1.5gb HDD,16mb RAM,"_cp, "4mb VRAM, 350$"},
     {{&P::cpuName, {"P-133", "P-166"}}, {&P::hddText, {"500 mb"}}, {&P::ramText, {"8 mb"}},
      {&P::videoRamText, {"2 mb"}}}, "Os/2 st", 350},
    {"Os/2", {"Обновить до WIN2000"_cp, "Требуется:P-200,5gb HDD,32mb RAM,"_cp, "4mb VRAM, 400$"},
     {{&P::cpuName, {"P-180"}}, {&P::hddText, {"1,5 gb"}}, {&P::ramText, {"16 mb"}}}, "WIN2000 st", 400},
    {"WIN2000", {"Обновить до WIN ME"_cp, "Требуется:P-266,8gb HDD,64mb RAM"_cp, "4mb VRAM, 450$"},
     {{&P::cpuName, {"P-200", "P-233"}}, {&P::hddText, {"5 gb"}}, {&P::ramText, {"32 mb"}}}, "WIN ME st", 450},
};

// A bought tool raises the skill by one; its course sets the next milestone.
constexpr SoftwareStep kLanguages[] = {
    {"0", {"Обновить до QBasic"_cp, "Требуется:286, 40mb HDD"_cp, "200$"}, {}, "1", 200},
    {"5", {"Обновить до Assembler"_cp, "Требуется:386, 100mb HDD"_cp, "250$"},
     {{&P::hddText, {"40 mb"}}, {&P::cpuName, {"286"}}}, "6", 250},
    {"10", {"Обновить до Pascal"_cp, "Требуется:486, 500mb HDD"_cp, "300$"},
     {{&P::hddText, {"100 mb"}}, {&P::cpuName, {"386"}}}, "11", 300},
    {"18", {"Обновить до Delphi"_cp, "Требуется:P-100, 1,5gb HDD"_cp, "350$"},
     {{&P::hddText, {"500 mb"}}, {&P::cpuName, {"486"}}}, "19", 350},
    {"27", {"Обновить до C++"_cp, "Требуется:P-133, 5gb HDD"_cp, "400$"},
     {{&P::hddText, {"1,5 gb"}}, {&P::cpuName, {"P-100"}}}, "28", 400},
};

const SoftwareStep* stepFor(std::span<const SoftwareStep> steps, const std::string& value) {
    return rowFor(steps, value);
}

void preview(std::span<const SoftwareStep> steps, const std::string& value) {
    clearSoftwareOffer();
    if (const SoftwareStep* step = stepFor(steps, value))
        for (int i = 0; i < 3; ++i) outTextXY(kCentreX, 162 + 9 * i, step->lines[i]);
}

void buyOperatingSystem(PlayerState& s) {
    clearSoftwareOffer();
    const SoftwareStep* step = stepFor(kOperatingSystems, s.osName);
    if (!step) return;
    if (hardwareRefuses(s, *step)) {
        outTextXY(kCentreX, 180, txt::kWeakHardware);
        return;
    }
    s.osName = std::string(step->next);
    chargeAndShowMoney(s, step->charged);
    // The panel keeps the old system until its course is taken.
}

void buyLanguage(PlayerState& s) {
    clearSoftwareOffer();
    const SoftwareStep* step = stepFor(kLanguages, s.skillText);
    if (!step || hardwareRefuses(s, *step)) return;  // a refused tool is refused silently
    s.skillText = std::string(step->next);
    chargeAndShowMoney(s, step->charged);
    refreshPanelRow(PanelRow::Programming, s.skillText);
}

}  // namespace

std::span<const SoftwareStep> operatingSystemSteps() { return kOperatingSystems; }
std::span<const SoftwareStep> languageSteps() { return kLanguages; }

bool hardwareRefuses(const PlayerState& s, const SoftwareStep& step) {
    for (const HardwareExclusion& e : step.refusedWhen) {
        if (!e.field) continue;
        for (std::string_view v : e.values)
            if (!v.empty() && s.*e.field == v) return true;
    }
    return false;
}

void runSoftwareShop(PlayerState& s) {
    runSoftwareCounter(txt::kSoftTitle,
                       {[&] { preview(kOperatingSystems, s.osName); }, [&] { buyOperatingSystem(s); }},
                       {[&] { preview(kLanguages, s.skillText); }, [&] { buyLanguage(s); }});
}

}  // namespace bytoman
