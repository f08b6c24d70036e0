// Thousands separators for numbers on screen.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui_language.hpp"

namespace kelmocut {

// Inserts "," (English) or " " (Russian, Kazakh) every three UTF-16 units
// from the right, never between a leading "-" and the digits.
std::u16string groupDigits(std::u16string_view text, UiLanguage language);

// A whole number in plain decimal digits, without separators, as UTF-16
// (for texts composed by appending: counts, bounds, the parts of a name).
template <std::integral Number>
std::u16string decimalText(Number value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// The number a text of plain decimal digits stands for, when it is a whole
// run of ASCII digits that fits an int32; none for anything else (a sign,
// a space, a separator, an empty text).
std::optional<std::int32_t> readDecimal(std::string_view text);

}  // namespace kelmocut
