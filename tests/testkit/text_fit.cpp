// SPDX-License-Identifier: GPL-3.0-or-later
#include "testkit/text_fit.h"

#include <algorithm>

#include "platform/cp866.h"

namespace bytoman::testkit {

namespace {
// Follows each drawing as it happens and keeps a model of the screen: line_ marks pixels covered
// by lines, live_ holds the ink boxes of texts not yet wiped. A bar clears both where it falls,
// while lines and texts are checked against what is there and then added. The order of drawing
// therefore decides what counts as a fault.
bool overlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }
}  // namespace

// The callback holds this, so the object must stay at one address while it watches.
TextFitWatch::TextFitWatch() {
    watchDrawing([this](const Drawing& d) { seen(d); });
}
// Unhooks the callback before the members it writes to are gone.
TextFitWatch::~TextFitWatch() { watchDrawing(nullptr); }

void TextFitWatch::fault(const std::string& what) {
    if (std::find(faults_.begin(), faults_.end(), what) == faults_.end()) faults_.push_back(what);
}

void TextFitWatch::seen(const Drawing& d) {
    switch (d.kind) {
        case Drawing::Bar:
            for (int y = d.y1; y <= d.y2; ++y)
                std::fill_n(line_.begin() + y * kScreenWidth + d.x1, d.x2 - d.x1 + 1, false);
            // A bar that touches any part of a text's box drops the whole text.
            std::erase_if(live_, [&](const Ink& i) {
                return overlap(i.x1, i.x2, d.x1, d.x2) && overlap(i.y1, i.y2, d.y1, d.y2);
            });
            break;
        case Drawing::Line:
            for (auto [x, y] : d.pixels) {
                // Off-screen pixels would index outside line_.
                if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) continue;
                line_[y * kScreenWidth + x] = true;
                for (const Ink& i : live_)
                    if (x >= i.x1 && x <= i.x2 && y >= i.y1 && y <= i.y2)
                        fault("a line crosses \"" + cp866ToUtf8(i.text) + "\"");
            }
            break;
        case Drawing::Text: text(d); break;
    }
}

void TextFitWatch::text(const Drawing& d) {
    const std::string bytes(d.text);
    // Recorded before the return below, so a text without ink, such as spaces, still counts as
    // drawn.
    drawn_.insert(bytes);
    if (d.pixels.empty()) return;
    // Starts inside out, so the first pixel sets all four edges.
    Ink ink{bytes, kScreenWidth, kScreenHeight, -1, -1};
    for (auto [x, y] : d.pixels) {
        ink.x1 = std::min(ink.x1, x), ink.x2 = std::max(ink.x2, x);
        ink.y1 = std::min(ink.y1, y), ink.y2 = std::max(ink.y2, y);
    }
    const std::string name = "\"" + cp866ToUtf8(bytes) + "\"";
    if (ink.x1 < 0 || ink.y1 < 0 || ink.x2 >= kScreenWidth || ink.y2 >= kScreenHeight)
        fault(name + " runs off the screen");
    // A line within the ink's box, its edges included: the text touches or crosses it.
    for (int y = std::max(ink.y1, 0); y <= std::min(ink.y2, kScreenHeight - 1); ++y)
        for (int x = std::max(ink.x1, 0); x <= std::min(ink.x2, kScreenWidth - 1); ++x)
            if (line_[y * kScreenWidth + x]) {
                fault(name + " crosses a line at (" + std::to_string(x) + "," + std::to_string(y) + ")");
                // Ends the outer loop too: one crossing per text is enough.
                y = kScreenHeight;
                break;
            }
    // The same text with the same box is a redraw, not an overlap.
    for (const Ink& other : live_)
        if (!(other == ink) && overlap(other.x1, other.x2, ink.x1, ink.x2) &&
            overlap(other.y1, other.y2, ink.y1, ink.y2))
            fault(name + " is drawn over \"" + cp866ToUtf8(other.text) + "\"");
    // Removing the equal entry first keeps redraws from piling up in live_.
    std::erase(live_, ink);
    live_.push_back(ink);
}

}  // namespace bytoman::testkit
