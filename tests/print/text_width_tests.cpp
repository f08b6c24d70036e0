// The estimate of a printed text's width and the breaking of texts into
// lines that fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.hpp"
#include "text_width.hpp"

namespace kelmocut::print {
namespace {

using test_support::PrintTo;

TEST(TextWidth, GrowsWithTheTextTheResolutionAndTheWeight) {
    EXPECT_EQ(textWidth(u"", PrintFont::body, 300), 0);
    // 9 pt at 300 dpi is 37.5 pixels; four digits of 0.65 em each.
    EXPECT_EQ(textWidth(u"2450", PrintFont::body, 300), 98);
    EXPECT_EQ(textWidth(u"2450", PrintFont::body, 600), 195);
    EXPECT_GT(textWidth(u"Cut list", PrintFont::heading, 300), textWidth(u"Cut list", PrintFont::body, 300) * 10 / 9);
    // Wide letters count more than narrow ones.
    EXPECT_GT(textWidth(u"\u0428\u0428", PrintFont::body, 300), textWidth(u"ll", PrintFont::body, 300) * 2);
}

struct WrapCase {
    const char* label;
    std::u16string text;
    std::int32_t width;
    std::vector<std::u16string> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksAtSpacesAndCutsOnlyWordsLongerThanALine) {
    const WrapCase& c = GetParam();
    const std::vector<std::u16string> lines = wrapText(c.text, PrintFont::body, 300, c.width);
    EXPECT_EQ(lines, c.lines);
    for (const std::u16string& line : lines) EXPECT_LE(textWidth(line, PrintFont::body, 300), c.width);
}

// "2450" is 98 pixels wide (97.5 rounded up), "2450 2450" 207.
INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    ::testing::Values(WrapCase{"Empty", u"", 100, {u""}}, WrapCase{"Fits", u"2450 2450", 208, {u"2450 2450"}},
                      WrapCase{"Breaks", u"2450 2450", 206, {u"2450", u"2450"}},
                      WrapCase{"SpacesAtABreakGo", u"2450   2450  ", 150, {u"2450", u"2450"}},
                      WrapCase{"ALongWordIsCut", u"24502450 1", 140, {u"24502", u"450 1"}},
                      WrapCase{"APairStaysWhole", u"\U0001F600\U0001F600", 60, {u"\U0001F600", u"\U0001F600"}}),
    test_support::ByLabel{});

}  // namespace
}  // namespace kelmocut::print
