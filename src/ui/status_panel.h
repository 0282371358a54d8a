// SPDX-License-Identifier: GPL-3.0-or-later
// The status panel: the left column with the player's hardware, software
// and status, thirteen rows of a label and a value ten pixels below it.
#pragma once

#include <string>
#include <string_view>

#include "platform/box.h"
#include "rules/player_state.h"

namespace bytoman {

enum class PanelRow {
    Processor,
    HardDisk,
    Memory,
    VideoMemory,
    Accelerator,
    Modem,
    Monitor,
    OperatingSystem,
    Experience,
    Programming,
    Money,
    Salary,
    Fun,
    Count  // how many there are
};

inline constexpr int kPanelRowCount = int(PanelRow::Count);
inline constexpr int kPanelCentreX = 81;

int panelLabelY(PanelRow row);
int panelValueY(PanelRow row);
std::string_view panelLabel(PanelRow row);
// The strip of a row's value line that a refresh clears; a value stays inside it.
Box panelValueStrip(PanelRow row);

// What the full panel draw shows in a row's value line.
std::string panelValue(const PlayerState& state, PanelRow row);

// Shows a new value in a row: clears the strip of its value line and draws
// the text centred on it.
void refreshPanelRow(PanelRow row, std::string_view text);

// The money row and the fun row from their display texts: fun first.
void refreshFunAndMoneyRows(const PlayerState& state);
void refreshFunRow(const PlayerState& state);
std::string moneyRowText(const PlayerState& state);
// The card as the panel names it: the English spells "Voodoo", where the
// game and its save files keep "Voodo".
std::string acceleratorRowText(const std::string& name);
// A size as the panel shows it: the game's "40 mb" and "1,5 gb"; in
// English "40 MB" and "1.5 GB".
std::string sizeRowText(const std::string& size);
std::string funRowText(const PlayerState& state);

// All thirteen rows, the two pointer shows and the next-day button.
void drawFullPanel(const PlayerState& state);

// Takes a price from the player's money (which may go below zero: nothing
// compares money with a price), and shows the new amount in the money row.
void chargeAndShowMoney(PlayerState& state, int price);
// Changes fun by a difference and shows it in the fun row.
void changeFunAndShow(PlayerState& state, std::int64_t delta);

// The next-day button, which the full panel draw draws; it is its own hit box.
inline constexpr Box kNextDayButton{173, 454, 287, 474};

}  // namespace bytoman
