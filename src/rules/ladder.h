// SPDX-License-Identifier: GPL-3.0-or-later
// The shops' ladders: each row applies to one exact current value.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

namespace bytoman {

// The row whose `current` is exactly the value (case and spaces count), or
// nothing at the ladder's end or for a text no row knows.
template <class Row>
const Row* rowFor(std::span<const Row> rows, std::string_view value) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.current == value; });
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace bytoman
