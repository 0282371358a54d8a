// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/title_note.h"

#include <algorithm>

namespace bytoman {

void TitleNote::show(const std::string& shown, std::uint64_t now, int forMs) {
    if (until_ == 0) before_ = shown;
    until_ = now + std::uint64_t(std::max(forMs, 1));
}

std::optional<std::string> TitleNote::backIfDue(std::uint64_t now) {
    if (until_ == 0 || now < until_) return std::nullopt;
    until_ = 0;
    return before_;
}

int TitleNote::waitAtMost(int ms, std::uint64_t now) const {
    if (until_ == 0 || ms == 0) return ms;
    const int left = now >= until_ ? 0 : int(std::min<std::uint64_t>(until_ - now, 1u << 30));
    return ms < 0 ? left : std::min(ms, left);
}

bool TitleNote::keepForAfter(const std::string& title) {
    if (until_ == 0) return false;
    before_ = title;
    return true;
}

}  // namespace bytoman
