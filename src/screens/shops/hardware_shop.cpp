// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/shops/hardware_shop.h"

#include <optional>

#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "rules/hardware_chains.h"
#include "rules/ladder.h"
#include "rules/numbers.h"
#include "text/texts.h"
#include "ui/dialogs.h"
#include "ui/status_panel.h"

namespace bytoman {

namespace {

// Sells computer parts one upgrade step at a time. Each pass reads the mouse, finds the part under
// the pointer, shows its next step and, with the left button down, buys it. A table row ties a
// part to its caption, its string in the player's state and its panel row. That string is also the
// key into the part's upgrade chain, so a purchase rewrites it and the next pass offers the step
// after.
struct PartButton {
    HardwarePart part;
    Text caption;
    std::string PlayerState::*field;
    PanelRow row;
};

// Row i belongs to button i, so the order here must follow the buttons from top to bottom. Index 7
// is the back button and has no row, which is why the loops test for it before indexing or stop
// short of it.
constexpr PartButton kParts[] = {
    {HardwarePart::Processor, txt::kProcessorButton, &PlayerState::cpuName, PanelRow::Processor},
    {HardwarePart::HardDisk, txt::kHardDiskButton, &PlayerState::hddText, PanelRow::HardDisk},
    {HardwarePart::Memory, txt::kMemoryButton, &PlayerState::ramText, PanelRow::Memory},
    {HardwarePart::VideoMemory, txt::kVideoMemoryButton, &PlayerState::videoRamText, PanelRow::VideoMemory},
    {HardwarePart::Accelerator, txt::kAcceleratorButton, &PlayerState::acceleratorName, PanelRow::Accelerator},
    {HardwarePart::Modem, txt::kModemButton, &PlayerState::modemText, PanelRow::Modem},
    {HardwarePart::Monitor, txt::kMonitorButton, &PlayerState::monitorName, PanelRow::Monitor},
};

constexpr Box kFrame{170, 20, 472, 247};
// The back button's outline ends at y 53 + 20 * 7 + 14 = 207, so the offer area starts six pixels
// below it.
constexpr Box kOfferArea{180, 213, 462, 237};

constexpr Box buttonOutline(int i) { return hardwareButtonOutline(i); }
constexpr Box buttonHitBox(int i) { return kHardwareShopButtons[std::size_t(i)].box; }
constexpr int kBackButton = kHardwareBackButton;

// Looks the part's current text up in its chain. Null means no row matches, and callers then offer
// and sell nothing.
const UpgradeStep* stepFor(const PlayerState& s, const PartButton& p) {
    return rowFor(upgradeChain(p.part), s.*p.field);
}

void drawShop() {
    outlineBox(kFrame);
    outTextXY(kCentreX, 35, txt::kPcTitle);
    for (int i = 0; i <= kBackButton; ++i) {
        const Box b = buttonOutline(i);
        outlineBox(b);
        outTextXY(kCentreX, b.y1 + 7, i == kBackButton ? txt::kBack.shown() : kParts[i].caption.shown());
    }
    outlineBox(kOfferArea);
}

// Leaves the back button out, so a returned index can be used on kParts directly.
std::optional<int> partUnderPointer() {
    for (int i = 0; i < kBackButton; ++i)
        if (pointedAt(buttonHitBox(i))) return i;
    return std::nullopt;
}

void showOffer(const PlayerState& s, std::optional<int> part) {
    mouseHide();
    clearBox(kOfferArea);
    outlineBox(kOfferArea);
    // The hint appears only when the pointer is on no part; a part without a further step leaves
    // the box empty.
    if (!part) {
        outTextXY(kCentreX, 225, txt::kHint);
    } else if (const UpgradeStep* step = stepFor(s, kParts[*part])) {
        outTextXY(kCentreX, 220, step->offer);
        outTextXY(kCentreX, 230, dollars(priceText(step->charged)));
    }
    mouseShow();
}

std::string rowText(const PlayerState& s, const PartButton& p) {
    // The shop writes the short " kb" after the modem speed, not the panel's " kb в с".
    if (p.part == HardwarePart::Modem) return s.modemText + std::string(txt::kModemSpeedShort);
    if (p.part == HardwarePart::Accelerator) return acceleratorRowText(s.*p.field);
    return sizeRowText(s.*p.field);
}

void buy(PlayerState& s, const PartButton& p) {
    mouseHide();
    // The step is found from the old value, so the lookup must come before the assignment, while
    // the row text is built after it to show the new value. The player's money is not compared
    // with the price here.
    if (const UpgradeStep* step = stepFor(s, p)) {
        s.*p.field = std::string(step->next);
        chargeAndShowMoney(s, step->charged);
        refreshPanelRow(p.row, rowText(s, p));
    }
    mouseShow();
}

}  // namespace

void runHardwareShop(PlayerState& s) {
    setTextJustify(HorizJustify::Centre, VertJustify::Centre);
    drawShop();
    const ButtonsShown shown(kHardwareShopButtons);
    for (;;) {
        mousePoll();
        const std::optional<int> part = partUnderPointer();
        showOffer(s, part);
        // The same reading that chose the offer buys: at most one part a pass.
        if (part && mouseState().left) buy(s, kParts[*part]);
        // A button still held on the next pass buys the following step as well, so this pause sets
        // the pace of repeated purchases.
        delay(1000);
        if (clicked(buttonHitBox(kBackButton))) break;
    }
    eraseFrame(kFrame);
}

}  // namespace bytoman
