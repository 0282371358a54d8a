// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/standing_settings.h"

#include <sstream>

#include "platform/graphics.h"
#include "platform/mouse.h"

namespace bytoman {

// Compares the drawing settings and the pointer with those expected between screens and gathers
// every difference into one text. Each part starts with a space and ends with a semicolon, so a
// caller can append the result right after a colon.
std::string brokenStandingSettings() {
    std::ostringstream bad;
    const TextSettings t = getTextSettings();
    if (getColor() != White) bad << " colour " << getColor() << ";";
    if (t.font != Font::Default || t.size != 1) bad << " font is not the 8x8 font at size 1;";
    if (getFillPattern() != FillPattern::Solid || getFillColor() != DarkGrey) bad << " fill is not solid dark grey;";
    if (t.horiz != HorizJustify::Centre || t.vert != VertJustify::Centre) bad << " text is not centred;";
    if (!mousePointerShown()) bad << " pointer hidden (counter " << mouseHideCounter() << ");";
    return bad.str();
}

}  // namespace bytoman
