// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/shops/software_shop.h"

#include <iterator>
#include <span>
#include <string>

#include "platform/graphics.h"
#include "rules/comforts.h"
#include "rules/ladder.h"
#include "rules/software_ladders.h"
#include "screens/shops/software_counter.h"
#include "text/texts.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

using namespace ladders;

bool hardwareRefuses(const PlayerState& s, const SoftwareStep& step) {
    for (const HardwareExclusion& e : step.refusedWhen) {
        if (!e.field) continue;
        for (std::string_view v : e.values)
            if (!v.empty() && s.*e.field == v) return true;
    }
    return false;
}

// A bought system waits as "<name> st" for its course.
bool waitsForItsCourse(const std::string& osName) { return osName.ends_with(" st"); }

void preview(std::span<const SoftwareStep> steps, const std::string& value) {
    clearSoftwareOffer();
    if (const SoftwareStep* step = rowFor(steps, value))
        for (std::size_t i = 0; i < std::size(step->lines); ++i) outTextXY(kCentreX, 162 + 9 * int(i), step->lines[i]);
    else if (comforts() && steps.data() == kOperatingSystems && waitsForItsCourse(value))
        outTextXY(kCentreX, 171, txt::kLearnItInStudy);  // the comforts say what it waits for
}

void buyOperatingSystem(PlayerState& s) {
    clearSoftwareOffer();
    const SoftwareStep* step = rowFor<SoftwareStep>(kOperatingSystems, s.osName);
    if (!step) return;
    if (hardwareRefuses(s, *step)) {
        // The game's third line lies a pixel above the area's edge; a
        // translation says it on the middle line.
        outTextXY(kCentreX, languageRow(language()).gamesOwnLayout ? 180 : 171, txt::kWeakHardware);
        return;
    }
    s.osName = std::string(step->next);
    chargeAndShowMoney(s, step->charged);
    // The panel keeps the old system until its course is taken.
    if (comforts()) outTextXY(kCentreX, 171, txt::kLearnItInStudy);
}

void buyLanguage(PlayerState& s) {
    clearSoftwareOffer();
    const SoftwareStep* step = rowFor<SoftwareStep>(kLanguages, s.skillText);
    if (!step || hardwareRefuses(s, *step)) return;  // a refused tool is refused silently
    s.skillText = std::string(step->next);
    chargeAndShowMoney(s, step->charged);
    refreshPanelRow(PanelRow::Programming, s.skillText);
}

}  // namespace

void runSoftwareShop(PlayerState& s) {
    runSoftwareCounter(txt::kSoftTitle, {[&] { preview(kOperatingSystems, s.osName); }, [&] { buyOperatingSystem(s); }},
                       {[&] { preview(kLanguages, s.skillText); }, [&] { buyLanguage(s); }});
}

}  // namespace bytoman
