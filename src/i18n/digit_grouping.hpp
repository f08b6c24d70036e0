// Thousands separators for numbers on screen.
#pragma once

#include <string>
#include <string_view>

#include "ui_language.hpp"

namespace kelmocut {

// Inserts "," (English) or " " (Russian, Kazakh) every three UTF-16 units
// from the right, never between a leading "-" and the digits.
std::u16string groupDigits(std::u16string_view text, UiLanguage language);

}  // namespace kelmocut
