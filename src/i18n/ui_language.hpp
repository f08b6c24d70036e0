// The interface language: one current value for the whole program.
#pragma once

#include <cstdint>

namespace kelmocut {

// 0 Russian, 1 Kazakh, 2 English: the index into every three-language text.
using UiLanguage = std::int32_t;
inline constexpr UiLanguage russian = 0;
inline constexpr UiLanguage kazakh = 1;
inline constexpr UiLanguage english = 2;

UiLanguage currentLanguage();
// Only values 0 to 2 are accepted; anything else leaves the language as it is.
void setCurrentLanguage(UiLanguage language);

// The start-up language for a Windows user-interface language identifier:
// Kazakh when its primary language (low 10 bits) is 0x3F, else Russian.
UiLanguage chooseLanguage(std::uint16_t languageId);

}  // namespace kelmocut
