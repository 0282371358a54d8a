// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/numbers.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace bytoman {

namespace {

// Reads "[blanks][sign]digits" to the end of the text. The value is kept
// saturated at +-2^40, far beyond what either caller keeps, plus the low 16
// bits exactly.
struct Parsed {
    bool negative = false;
    std::int64_t saturated = 0;
    std::uint32_t low16 = 0;
};

// Gives nothing for an empty text, a lone sign or any stray character, a trailing blank included;
// both callers turn that into 0.
std::optional<Parsed> parseDecimal(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    Parsed p;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) p.negative = s[i++] == '-';
    if (i == s.size()) return std::nullopt;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        const int d = s[i] - '0';
        // Capped after each digit, so the next multiplication by 10 stays within 64 bits however
        // long the text is.
        p.saturated = std::min<std::int64_t>(p.saturated * 10 + d, std::int64_t{1} << 40);
        // Higher bits never affect the low 16, so dropping them at each step is exact: "70000"
        // leaves 4464.
        p.low16 = (p.low16 * 10 + d) & 0xFFFF;
    }
    return p;
}

}  // namespace

std::string priceText(std::int64_t dollars) { return decimalText(dollars) + "$"; }

std::string decimalText(std::int64_t value) { return std::to_string(value); }

std::int16_t textToInt16(std::string_view text) {
    const auto p = parseDecimal(text);
    if (!p) return 0;
    // Negates within 16 bits: "-1" becomes 0xFFFF, read back as -1. The mask brings "-0" from
    // 0x10000 back to 0.
    const std::uint32_t bits = p->negative ? (0x10000 - p->low16) & 0xFFFF : p->low16;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
}

std::int32_t textToInt32Saturating(std::string_view text) {
    const auto p = parseDecimal(text);
    if (!p) return 0;
    // Adding to 0 borrows the clamp: "3000000000" gives 2147483647.
    return saturatingAdd(0, p->negative ? -p->saturated : p->saturated);
}

std::int32_t saturatingAdd(std::int32_t value, std::int64_t delta) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // Summed in 64 bits before clamping, so 2147483647 + 1 stays at the limit instead of wrapping.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + delta, lo, hi));
}

}  // namespace bytoman
