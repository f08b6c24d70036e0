#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "digit_grouping.hpp"
#include "ui_language.hpp"

namespace kelmocut {
namespace {

struct GroupingCase {
    std::u16string text;
    std::u16string russianAndKazakh;
    std::u16string english;
};

// Shown in test names: the input text.
void PrintTo(const GroupingCase& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class GroupDigits : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(GroupDigits, InsertsTheLanguagesSeparatorEveryThreeUnitsFromTheRight) {
    const GroupingCase& c = GetParam();
    EXPECT_EQ(groupDigits(c.text, russian), c.russianAndKazakh);
    EXPECT_EQ(groupDigits(c.text, kazakh), c.russianAndKazakh);
    EXPECT_EQ(groupDigits(c.text, english), c.english);
}

INSTANTIATE_TEST_SUITE_P(
    GroupDigitsCases, GroupDigits,
    ::testing::Values(
        // Short texts are left alone.
        GroupingCase{u"", u"", u""}, GroupingCase{u"0", u"0", u"0"}, GroupingCase{u"414", u"414", u"414"},
        // One separator, after the first, second or third digit.
        GroupingCase{u"5586", u"5 586", u"5,586"}, GroupingCase{u"12000", u"12 000", u"12,000"},
        GroupingCase{u"100000", u"100 000", u"100,000"},
        // Two and three separators.
        GroupingCase{u"1234567", u"1 234 567", u"1,234,567"},
        GroupingCase{u"123456789", u"123 456 789", u"123,456,789"},
        GroupingCase{u"1234567890", u"1 234 567 890", u"1,234,567,890"},
        // A leading minus sign stays with the digits.
        GroupingCase{u"-", u"-", u"-"}, GroupingCase{u"-5", u"-5", u"-5"}, GroupingCase{u"-414", u"-414", u"-414"},
        GroupingCase{u"-5586", u"-5 586", u"-5,586"}, GroupingCase{u"-100000", u"-100 000", u"-100,000"},
        GroupingCase{u"-1234567", u"-1 234 567", u"-1,234,567"},
        // Anything else is grouped by length only: a minus sign elsewhere, a
        // decimal point, letters and units outside the basic plane all count
        // as one position per UTF-16 unit.
        GroupingCase{u"12-4", u"1 2-4", u"1,2-4"}, GroupingCase{u"12.50", u"12 .50", u"12,.50"},
        GroupingCase{u"abcd", u"a bcd", u"a,bcd"}, GroupingCase{u"+1234", u"+1 234", u"+1,234"},
        GroupingCase{u"\U0001F600\U0001F600", u"\xD83D \xDE00\xD83D\xDE00", u"\xD83D,\xDE00\xD83D\xDE00"},
        GroupingCase{u"1 234", u"1  234", u"1 ,234"}));

TEST(GroupDigitsInput, LeavesTheTextItWasGivenUnchanged) {
    const std::u16string text = u"9876543";
    EXPECT_EQ(groupDigits(text, english), u"9,876,543");
    EXPECT_EQ(text, u"9876543");
}

TEST(ReadDecimal, TakesOnlyAWholeRunOfDigitsThatFitsAnInt32) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},           {"6000", 6000}, {"007", 7}, {"2147483647", 2147483647},
        {"2147483648", {}}, {"", {}},       {"-1", {}}, {"+1", {}},
        {"12a", {}},        {"1 000", {}},  {" 5", {}}, {"99999999999999999999", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readDecimal(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace kelmocut
