// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/language.h"

namespace bytoman {

namespace {
Language gLanguage = Language::Russian;
}

void setLanguage(Language language) { gLanguage = language; }
Language language() { return gLanguage; }

}  // namespace bytoman
