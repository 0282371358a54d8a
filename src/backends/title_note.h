// SPDX-License-Identifier: GPL-3.0-or-later
// A few words in the window's title for a while (what a player started from
// a menu would never see on a terminal), then the title as it was. The
// window's own backend sets the title; this keeps the time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bytoman {

class TitleNote {
public:
    static constexpr int kShownMs = 6000;
    // The words are shown now over `shown`, the title the window has.
    void show(const std::string& shown, std::uint64_t now, int forMs = kShownMs);
    // The title to put back, once the words' time is over; nothing before.
    std::optional<std::string> backIfDue(std::uint64_t now);
    // A wait of `ms` (negative: until input) cut short to end when the words go.
    int waitAtMost(int ms, std::uint64_t now) const;
    // A title set meanwhile is the one the window goes back to; true while
    // the words are shown (the title is not to be set now).
    bool keepForAfter(const std::string& title);

private:
    std::string before_;
    std::uint64_t until_ = 0;  // 0: no words shown
};

}  // namespace bytoman
