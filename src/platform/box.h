// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of the surface with both corners included: a frame, a
// button's outline, a hit box.
#pragma once

#include "platform/graphics.h"

namespace bytoman {

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

struct Box {
    int x1, y1, x2, y2;
    constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool operator==(const Box&) const = default;
};

// The middle of the part of a box that lies on the surface: where a test
// clicks it, and where the keyboard puts the pointer on it.
constexpr Point middleOf(const Box& b) {
    return {(b.x1 + (b.x2 < kScreenWidth ? b.x2 : kScreenWidth - 1)) / 2,
            (b.y1 + (b.y2 < kScreenHeight ? b.y2 : kScreenHeight - 1)) / 2};
}

}  // namespace bytoman
