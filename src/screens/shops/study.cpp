// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/shops/study.h"

#include <span>
#include <string>

#include "platform/graphics.h"
#include "rules/ladder.h"
#include "rules/numbers.h"
#include "rules/software_ladders.h"
#include "screens/shops/software_counter.h"
#include "text/texts.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

using namespace ladders;

// Sells courses through the shared counter screen, once for operating systems and once for
// languages. The player's current text selects the course to preview or take, and taking it
// replaces that text, so the next pass looks up what follows. A text with no matching course just
// leaves the offer area empty.
void preview(std::span<const Course> courses, const std::string& value) {
    clearSoftwareOffer();
    if (const Course* c = rowFor(courses, value)) {
        outTextXY(kCentreX, 162, c->offer);
        outTextXY(kCentreX, 175, dollars(priceText(c->charged)));
    }
}

// The field refers to a string inside the player's state, so the assignment changes the state in
// place. The course must be looked up before that, while the field still holds the old text.
void learn(PlayerState& s, std::span<const Course> courses, std::string& field, PanelRow row) {
    clearSoftwareOffer();
    const Course* c = rowFor(courses, field);
    if (!c) return;
    field = std::string(c->next);
    chargeAndShowMoney(s, c->charged);
    refreshPanelRow(row, field);
}

}  // namespace

void runStudy(PlayerState& s) {
    runSoftwareCounter(
        txt::kStudyTitle,
        {[&] { preview(kOsCourses, s.osName); }, [&] { learn(s, kOsCourses, s.osName, PanelRow::OperatingSystem); }},
        {[&] { preview(kLanguageCourses, s.skillText); },
         [&] { learn(s, kLanguageCourses, s.skillText, PanelRow::Programming); }});
}

}  // namespace bytoman
