// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/comforts.h"

namespace bytoman {

namespace {
bool gComforts = false;
}  // namespace

void setComforts(bool on) { gComforts = on; }
bool comforts() { return gComforts; }

}  // namespace bytoman
