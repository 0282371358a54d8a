// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/steering.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace bytoman {

namespace {

const Button* under(std::span<const Button> buttons, Point p) {
    for (const Button& b : buttons)
        if (b.box.contains(p.x, p.y)) return &b;
    return nullptr;
}

bool readsBefore(const Box& a, const Box& b) { return a.y1 != b.y1 ? a.y1 < b.y1 : a.x1 < b.x1; }

// How far a button's middle lies that way, and how far aside: a button
// aside counts twice its distance. Negative: not that way at all.
int cost(Point from, Point to, Step step) {
    const int dx = to.x - from.x, dy = to.y - from.y;
    int along = 0, aside = 0;
    switch (step) {
        case Step::Left: along = -dx, aside = dy; break;
        case Step::Right: along = dx, aside = dy; break;
        case Step::Up: along = -dy, aside = dx; break;
        case Step::Down: along = dy, aside = dx; break;
        default: return -1;
    }
    return along <= 0 ? -1 : along + 2 * std::abs(aside);
}

std::optional<Point> inReadingOrder(std::span<const Button> buttons, const Button* from, Point p, bool forward) {
    if (buttons.empty()) return std::nullopt;
    std::vector<const Button*> order;
    for (const Button& b : buttons) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return readsBefore(a->box, b->box); });
    const Box here = from ? from->box : Box{p.x, p.y, p.x, p.y};
    if (forward) {
        for (const Button* b : order)
            if (b != from && readsBefore(here, b->box)) return middleOf(b->box);
        return middleOf(order.front()->box);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (*it != from && readsBefore((*it)->box, here)) return middleOf((*it)->box);
    return middleOf(order.back()->box);
}

}  // namespace

std::optional<Point> stepFrom(std::span<const Button> buttons, Point pointer, Step step) {
    const Button* from = under(buttons, pointer);
    if (step == Step::Next || step == Step::Previous) return inReadingOrder(buttons, from, pointer, step == Step::Next);
    const Point origin = from ? middleOf(from->box) : pointer;
    std::optional<Point> best;
    int bestCost = 0;
    for (const Button& b : buttons) {
        if (&b == from) continue;
        const int c = cost(origin, middleOf(b.box), step);
        if (c >= 0 && (!best || c < bestCost)) best = middleOf(b.box), bestCost = c;
    }
    return best;
}

std::optional<Point> leaveButton(std::span<const Button> buttons) {
    for (const Button& b : buttons)
        if (b.leaves) return middleOf(b.box);
    return std::nullopt;
}

}  // namespace bytoman
