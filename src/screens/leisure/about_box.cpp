// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/leisure/about_box.h"

#include "text/texts.h"
#include "ui/dialogs.h"

namespace bytoman {

// Passes the credit texts to the shared message box, with no state read or changed.
void runAboutBox() { runMessageBox({.title = txt::kAboutTitle, .lines = {txt::kAbout1, txt::kAbout2, txt::kAbout3}}); }

}  // namespace bytoman
