// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers and their texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bytoman {

// Shortest decimal form, with a minus sign when negative: "8000", "-150".
std::string decimalText(std::int64_t value);
// A price as the shops write it: "3000$".
std::string priceText(std::int64_t dollars);

// The game's reading of a text as a number: a 16-bit signed decimal, leading
// blanks skipped, anything invalid or empty counting as 0 and a larger value
// cut to its low 16 bits.
std::int16_t textToInt16(std::string_view text);

// The same reading without the 16-bit cut: the value saturates at the
// limits of a signed 32-bit number instead.
std::int32_t textToInt32Saturating(std::string_view text);

// value + delta, held at the limits of a signed 32-bit number.
std::int32_t saturatingAdd(std::int32_t value, std::int64_t delta);

}  // namespace bytoman
