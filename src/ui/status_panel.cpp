// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status_panel.h"

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "rules/comforts.h"
#include "rules/employers.h"
#include "rules/numbers.h"
#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

namespace {
// The comforts name the job a loaded game's salary is paid by, as the job
// site does when it hires; without them the row stays blank.
std::string comfortsSalaryRow(const PlayerState& s) {
    if (!comforts()) return {};
    for (const Employer& e : kEmployers)
        if (e.salary == s.salaryText) return std::string(e.salaryRow.shown());
    return {};
}
}  // namespace

namespace {

// clang-format off
constexpr Text kLabels[kPanelRowCount] = {
    txt::kProcessorLabel, txt::kHardDiskLabel, txt::kMemoryLabel, txt::kVideoMemoryLabel,
    txt::kAcceleratorLabel, txt::kModemLabel, txt::kMonitorLabel, txt::kOsLabel,
    txt::kExperienceLabel, txt::kProgrammingLabel, txt::kMoneyLabel, txt::kSalaryLabel, txt::kFunLabel};
// clang-format on

std::string orNone(const std::string& text) { return text.empty() ? std::string(txt::kNone) : text; }

// A value from a save file may be of any length: the panel shows the first
// 19 characters, all that fit inside the strip a refresh clears, so that it
// never draws over the centre area and the menu.
constexpr std::size_t kValueColumnChars = 19;

void drawValue(PanelRow row, std::string_view text) {
    nextTextIs({TextRole::Value, static_cast<int>(row)});
    outTextXY(kPanelCentreX, panelValueY(row), text.substr(0, kValueColumnChars));
}

}  // namespace

int panelLabelY(PanelRow row) { return 42 + 30 * static_cast<int>(row); }
int panelValueY(PanelRow row) { return panelLabelY(row) + 10; }
std::string_view panelLabel(PanelRow row) { return kLabels[static_cast<int>(row)]; }
Box panelValueStrip(PanelRow row) { return {2, panelValueY(row) - 6, 161, panelValueY(row) + 6}; }

std::string moneyRowText(const PlayerState& s) { return dollars(s.moneyText + std::string(txt::kDollar)); }
std::string acceleratorRowText(const std::string& name) {
    constexpr std::string_view kGames = "3dfx Voodo";
    if (languageRow(language()).gamesOwnLayout || !name.starts_with(kGames) || name.starts_with("3dfx Voodoo"))
        return name;
    return "3dfx Voodoo" + name.substr(kGames.size());
}

std::string funRowText(const PlayerState& s) { return s.funText + std::string(txt::kPercent); }

std::string sizeRowText(const std::string& size) {
    if (languageRow(language()).gamesOwnLayout) return size;
    std::string shown = size;
    for (const auto& [game, written] : {std::pair{" mb", " MB"}, std::pair{" gb", " GB"}})
        if (shown.ends_with(game)) shown.replace(shown.size() - 3, 3, written);
    if (shown.ends_with(" GB")) std::replace(shown.begin(), shown.end(), ',', '.');  // "1,5 gb": 1.5 GB
    return shown;
}

std::string panelValue(const PlayerState& s, PanelRow row) {
    switch (row) {
        case PanelRow::Processor: return s.cpuName;
        case PanelRow::HardDisk: return sizeRowText(s.hddText);
        case PanelRow::Memory: return sizeRowText(s.ramText);
        case PanelRow::VideoMemory: return sizeRowText(s.videoRamText);
        case PanelRow::Accelerator: return orNone(acceleratorRowText(s.acceleratorName));
        case PanelRow::Modem:
            return s.modemText.empty() ? std::string(txt::kNone) : s.modemText + std::string(txt::kModemSpeedSuffix);
        case PanelRow::Monitor: return s.monitorName;
        case PanelRow::OperatingSystem: return s.osName;
        case PanelRow::Experience: return s.experienceText;
        case PanelRow::Programming: return s.skillText;
        case PanelRow::Money: return moneyRowText(s);
        // Only the unemployed salary is named here; a job's label comes from the job site.
        case PanelRow::Salary:
            return s.salaryText == kJoblessSalary ? std::string(txt::kUnemployedSalary) : comfortsSalaryRow(s);
        case PanelRow::Fun: return funRowText(s);
        case PanelRow::Count: break;
    }
    return {};
}

void refreshPanelRow(PanelRow row, std::string_view text) {
    clearBox(panelValueStrip(row));
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    drawValue(row, text);
}

void refreshFunAndMoneyRows(const PlayerState& s) {
    refreshFunRow(s);
    refreshPanelRow(PanelRow::Money, moneyRowText(s));
}

void refreshFunRow(const PlayerState& s) { refreshPanelRow(PanelRow::Fun, funRowText(s)); }

void drawFullPanel(const PlayerState& s) {
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    for (int i = 0; i < kPanelRowCount; ++i) {
        const auto row = static_cast<PanelRow>(i);
        nextTextIs({TextRole::Label, i});
        outTextXY(kPanelCentreX, panelLabelY(row), panelLabel(row));
        drawValue(row, panelValue(s, row));
    }
    // The main-screen draw hid the pointer once and the driver's reset left
    // it hidden: two shows make it visible (and a third would do nothing).
    mouseShow();
    mouseShow();
    outlineBox(kNextDayButton);
    outTextXY(230, 465, txt::kNextDay);
}

void chargeAndShowMoney(PlayerState& s, int price) {
    addMoney(s, -std::int64_t{price});
    refreshPanelRow(PanelRow::Money, moneyRowText(s));
}

void changeFunAndShow(PlayerState& s, std::int64_t delta) {
    addFun(s, delta);
    refreshFunRow(s);
}

}  // namespace bytoman
