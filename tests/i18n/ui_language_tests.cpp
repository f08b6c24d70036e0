#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <ostream>

#include "language_guard.hpp"
#include "ui_language.hpp"

namespace kelmocut {
namespace {

// Taken during static initialisation, before any test can switch the language.
const UiLanguage languageBeforeMain = currentLanguage();

TEST(LanguageChoice, StartsInRussianBeforeAnythingChoosesALanguage) { EXPECT_EQ(languageBeforeMain, russian); }

struct ChoiceCase {
    std::uint16_t languageId;
    UiLanguage expected;
};

// Shown in test names: the identifier as Windows writes it.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << "0x" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << c.languageId;
}

class LanguageChoiceById : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceById, PicksKazakhOnlyForPrimaryLanguage0x3F) {
    EXPECT_EQ(chooseLanguage(GetParam().languageId), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(LanguageChoice, LanguageChoiceById,
                         ::testing::Values(
                             // Kazakh (Kazakhstan), and the same primary language with other sublanguages.
                             ChoiceCase{0x043F, kazakh}, ChoiceCase{0x003F, kazakh}, ChoiceCase{0x083F, kazakh},
                             ChoiceCase{0xFC3F, kazakh},
                             // Only the low 10 bits count: 0x043F with bit 10 set is still Kazakh,
                             // while 0x7F and 0x13F differ from 0x3F inside those bits.
                             ChoiceCase{0x0C3F, kazakh}, ChoiceCase{0x007F, russian}, ChoiceCase{0x013F, russian},
                             // Russian and English (United States) start in Russian; English is never chosen.
                             ChoiceCase{0x0419, russian}, ChoiceCase{0x0409, russian}, ChoiceCase{0x0809, russian},
                             // Kazakh's neighbours and the extremes.
                             ChoiceCase{0x043E, russian}, ChoiceCase{0x0440, russian}, ChoiceCase{0x0000, russian},
                             ChoiceCase{0xFFFF, russian}));

TEST(LanguageSetting, TakesEachOfTheThreeLanguages) {
    const test_support::LanguageGuard guard(russian);
    for (const UiLanguage language : {kazakh, english, russian, english}) {
        setCurrentLanguage(language);
        EXPECT_EQ(currentLanguage(), language);
    }
}

TEST(LanguageSetting, IgnoresValuesOutsideTheThreeLanguages) {
    const test_support::LanguageGuard guard(kazakh);
    for (const UiLanguage outside : {-1, 3, 4, 0x3F, INT32_MIN, INT32_MAX}) {
        setCurrentLanguage(outside);
        EXPECT_EQ(currentLanguage(), kazakh) << "after setting " << outside;
    }
}

}  // namespace
}  // namespace kelmocut
