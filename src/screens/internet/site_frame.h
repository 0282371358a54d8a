// SPDX-License-Identifier: GPL-3.0-or-later
// The frame every Internet screen stands in, cleared first.
#pragma once

#include <string_view>

#include "ui/dialogs.h"

namespace bytoman {

inline constexpr Box kInternetFrame{170, 20, 472, 190};

// Clears and outlines the frame and writes the title; the pointer must be
// hidden by the caller.
void drawSiteFrame(std::string_view title);

}  // namespace bytoman
