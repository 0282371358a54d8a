// SPDX-License-Identifier: GPL-3.0-or-later
// The layout and loop that the software shop and the study screen share:
// an operating-system button, a language button, "Назад", and an offer area.
#pragma once

#include <functional>
#include <string_view>

#include "platform/buttons.h"
#include "ui/dialogs.h"

namespace bytoman {

inline constexpr Box kSoftwareFrame{170, 20, 472, 195};
inline constexpr Box kSoftwareOfferArea{180, 155, 462, 185};
// The operating system, the language, "Назад" (the bottom outline of each
// is not part of its hit box).
inline constexpr Button kSoftwareCounterButtons[] = {
    {{180, 40, 462, 59}}, {{180, 70, 462, 89}}, {{180, 100, 462, 119}, true}};

// What one of the two ladder buttons does in a pass: its preview while the
// pointer rests on it, its action when the reading also has the left button.
struct LadderButton {
    std::function<void()> preview;
    std::function<void()> act;
};

// Clears the offer area and outlines it again.
void clearSoftwareOffer();

// Draws the screen, runs its passes until "Назад", erases it.
void runSoftwareCounter(std::string_view title, const LadderButton& os, const LadderButton& language);

}  // namespace bytoman
