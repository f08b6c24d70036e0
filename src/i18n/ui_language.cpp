#include "ui_language.hpp"

namespace kelmocut {

namespace {

// The one interface language of the program. Only the user-interface thread
// reads or writes it, so it needs no lock.
UiLanguage current = russian;

}  // namespace

UiLanguage currentLanguage() { return current; }

void setCurrentLanguage(UiLanguage language) {
    // Every reader indexes three-element tables with this value; keep it in range.
    if (language >= russian && language <= english) {
        current = language;
    }
}

UiLanguage chooseLanguage(std::uint16_t languageId) {
    // The primary language sits in the low 10 bits; the sublanguage (the
    // country) above it does not matter. English is reached only by the
    // user's own switch.
    constexpr std::uint16_t primaryLanguageMask = 0x3FF;
    constexpr std::uint16_t primaryKazakh = 0x3F;
    return (languageId & primaryLanguageMask) == primaryKazakh ? kazakh : russian;
}

}  // namespace kelmocut
