// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/internet/site_frame.h"

#include "platform/graphics.h"

namespace bytoman {

// Clears the frame before outlining it, then writes the title in the caller's current text
// justification.
void drawSiteFrame(std::string_view title) {
    clearBox(kInternetFrame);
    outlineBox(kInternetFrame);
    outTextXY(kCentreX, 30, title);
}

}  // namespace bytoman
