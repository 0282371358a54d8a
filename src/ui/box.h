// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of the surface with both corners included: a frame, a
// button's outline, a hit box.
#pragma once

namespace bytoman {

struct Box {
    int x1, y1, x2, y2;
    constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

}  // namespace bytoman
