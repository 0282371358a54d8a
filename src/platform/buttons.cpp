// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/buttons.h"

namespace bytoman {

namespace {
std::span<const Button> gShown;
}  // namespace

// The span only borrows its buttons, so their array must outlive this object; nested objects must
// end in reverse order of their making.
ButtonsShown::ButtonsShown(std::span<const Button> buttons) : under_(gShown) { gShown = buttons; }
ButtonsShown::~ButtonsShown() { gShown = under_; }
void ButtonsShown::change(std::span<const Button> buttons) { gShown = buttons; }

std::span<const Button> buttonsShown() { return gShown; }

}  // namespace bytoman
