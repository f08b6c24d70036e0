// The document grammar: which texts are accepted, and which key the first
// broken rule gives.
#include <gtest/gtest.h>

#include "case_names.hpp"
#include "cut_engine.hpp"
#include "engine_calls.hpp"

namespace {

using kelmocut::test_support::calculate;

// Repeats a unit of one or more bytes, so name cases can count characters instead of bytes.
// Measured in UTF-16 units, 48 Cyrillic letters and 24 characters beyond the basic plane both come
// to 48 and are accepted, while 49 letters, or 25 such characters with 50 units, give "name".
std::string repeat(std::string_view unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

// Rows named R1, R2, ... of length 10 and quantity 1 after a 6000/3 header.
std::string numberedRows(int count) {
    // The names all differ and each row adds a single piece, so at 301 rows neither the repeat
    // rule nor the total of 1000 pieces is broken, and only the row limit can reject the text.
    std::string out = "6000\t3\n";
    for (int i = 1; i <= count; ++i) out += "R" + std::to_string(i) + "\t10\t1\n";
    return out;
}

struct BoundedCase {
    const char* field;
    std::uint64_t lowest, highest;
    bool accepted;
    // Compared only when the text is accepted; the 0 in rejected cases is a filler.
    std::uint64_t value;
};

TEST(ParseBoundedInteger, DigitsOnlyWithinBounds) {
    // Both ends of a range belong to it, and leading zeros are allowed. 18446744073709551616 is
    // 2^64: a parser that let it wrap would get 0, which lies within the bounds given, so the case
    // fails unless overflow itself is detected. The 23-digit number checks the same far beyond 64
    // bits.
    const BoundedCase cases[] = {
        {"0", 0, 50, true, 0},
        {"50", 0, 50, true, 50},
        {"51", 0, 50, false, 0},
        {"0006000", 1, 100000, true, 6000},
        {"000", 0, 50, true, 0},
        {"0", 1, 100000, false, 0},
        {"100000", 1, 100000, true, 100000},
        {"100001", 1, 100000, false, 0},
        {"18446744073709551615", 0, UINT64_MAX, true, UINT64_MAX},
        {"18446744073709551616", 0, UINT64_MAX, false, 0},
        {"99999999999999999999999", 1, 100000, false, 0},
        {"", 0, 50, false, 0},
        {"+5", 0, 50, false, 0},
        {"-0", 0, 50, false, 0},
        {" 5", 0, 50, false, 0},
        {"5 ", 0, 50, false, 0},
        {"5.0", 0, 50, false, 0},
        {"1,000", 0, 100000, false, 0},
        {"\xD9\xA3", 0, 50, false, 0},  // ARABIC-INDIC DIGIT THREE is not an ASCII digit
    };
    for (const BoundedCase& c : cases) {
        // The last argument is the key to report on failure. The parser must hand it back
        // unchanged, whichever way the text breaks the rules.
        const auto result = cut::parse_bounded_integer(c.field, c.lowest, c.highest, "kerf");
        EXPECT_EQ(result.ok(), c.accepted) << '"' << c.field << '"';
        if (c.accepted) {
            EXPECT_EQ(result.value, c.value) << c.field;
        } else {
            EXPECT_EQ(result.error, "kerf") << c.field;
        }
    }
}

struct DocumentCase {
    const char* label;
    std::string text;
    std::string expected;  // the error key, or "" when the document is accepted
};

// Shows the label in test output instead of the bytes of a document, which may hold control
// characters.
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.label; }

class Document : public ::testing::TestWithParam<DocumentCase> {};

// Puts one document through the parser, the calculation, the best plan and the lower bound, which
// must agree on whether it is valid. The cases also fix which key wins when several rules are
// broken: the number of fields comes before an empty name, a repeated name before a bad length,
// and the length, both its range and its fit in the stock, before the quantity. Lines after the
// first broken one do not matter.
TEST_P(Document, GivesItsKey) {
    const DocumentCase& c = GetParam();
    const auto plan = cut::parse_plan_text(c.text);
    EXPECT_EQ(std::string(plan.error), c.expected);
    // The entry point reports the same key after its "!".
    const std::string result = calculate(c.text);
    // Only the first two bytes of an accepted result are compared, so these cases say nothing
    // about its bars.
    if (c.expected.empty()) {
        EXPECT_EQ(result.substr(0, 2), "1\t") << result;
    } else {
        EXPECT_EQ(result, "!" + c.expected);
    }
    // The best plan reads the document by the same rules: the same error
    // bytes, and no bound for an invalid document.
    const std::uint64_t bound = cut_lower_bound(reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size());
    // A valid document has at least one row and each row at least one piece, so its bound is 1 or
    // more. That leaves 0 free to mean an invalid document.
    if (c.expected.empty()) {
        EXPECT_EQ(kelmocut::test_support::best_plan(c.text).substr(0, 2), "1\t");
        EXPECT_GE(bound, 1u);
    } else {
        // Compared with the whole earlier result, so the "!" and the key must match byte for byte.
        EXPECT_EQ(kelmocut::test_support::best_plan(c.text), result);
        EXPECT_EQ(bound, 0u);
    }
}

// Kept without a header so that cases can put their own in front. Used alone, its first line is
// read as the header and "Post" fails as a stock length.
const std::string rows = "Post\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n";
// Must stay below rows: strings at namespace scope are initialised in the order of their
// definitions, and this one copies from it.
const std::string example = "6000\t3\n" + rows;

// A line loses one CR directly before its LF and no more: "4\r\r\n" leaves "4\r", a bad quantity,
// and a CR at the end of the text without an LF stays too. Only lines then empty are skipped. A
// line of one space has a single field and is "invalid", while two tabs make three empty fields
// and fail at the name. A length over the row's own stock gives "piece", as 6001 against 6000, but
// 100001, over the limit for any stock, gives "invalid".
INSTANTIATE_TEST_SUITE_P(
    Engine, Document,
    ::testing::Values(
        // Lines and the header.
        DocumentCase{"Empty", "", "invalid"}, DocumentCase{"OnlyEmptyLines", "\n\r\n\n", "invalid"},
        DocumentCase{"HeaderWithoutRows", "6000\t3\n", "invalid"},
        DocumentCase{"HeaderFollowedByEmptyLines", "6000\t3\n\n\r\n", "invalid"},
        DocumentCase{"HeaderWithoutTab", "6000\n" + rows, "invalid"},
        DocumentCase{"MissingHeaderTakesFirstRow", rows, "stockSize"},
        DocumentCase{"EmptyStockField", "\t3\n" + rows, "stockSize"},
        DocumentCase{"EmptyKerfField", "6000\t\n" + rows, "kerf"},
        DocumentCase{"KerfFieldHoldsLaterTabs", "6000\t3\t\n" + rows, "kerf"},
        DocumentCase{"SpaceAfterStock", "6000 \t3\n" + rows, "stockSize"},
        DocumentCase{"SpaceBeforeKerf", "6000\t 3\n" + rows, "kerf"},
        DocumentCase{"LeadingZeros", "0006000\t000\n" + rows, ""},
        DocumentCase{"StockAtMaximum", "100000\t50\n" + rows, ""},
        DocumentCase{"StockAboveMaximum", "100001\t3\n" + rows, "stockSize"},
        DocumentCase{"StockZero", "0\t3\n" + rows, "stockSize"},
        DocumentCase{"StockTooLargeFor64Bits", "99999999999999999999999\t3\n" + rows, "stockSize"},
        DocumentCase{"StockWithPlus", "+6000\t3\n" + rows, "stockSize"},
        DocumentCase{"StockWithDecimalPoint", "6000.0\t3\n" + rows, "stockSize"},
        DocumentCase{"KerfAboveMaximum", "6000\t51\n" + rows, "kerf"},
        DocumentCase{"BothHeaderFieldsBad", "x\ty\n" + rows, "stockSize"},
        DocumentCase{"CrLfEverywhere", "6000\t3\r\nPost\t2450\t4\r\nStrip\t680\t5\r\n", ""},
        DocumentCase{"CrOnlyLastLineStaysInQuantity", "6000\t3\nPost\t2450\t4\nStrip\t680\t5\r", "pieceCount"},
        DocumentCase{"LoneCrAfterLastLf", example + "\r", "invalid"},
        DocumentCase{"TwoCrsBeforeLf", "6000\t3\nPost\t2450\t4\r\r\n", "pieceCount"},
        DocumentCase{"CrInsideHeaderNumber", "6000\r\t3\n" + rows, "stockSize"},
        DocumentCase{"EmptyLinesAnywhere", "\n\n6000\t3\n\nPost\t2450\t4\n\r\n\nStrip\t680\t5\n\n\n", ""},
        DocumentCase{"LastLineWithoutLf", "6000\t3\nPost\t2450\t4", ""},
        DocumentCase{"SpaceLineBetweenRows", "6000\t3\nPost\t2450\t4\n \nStrip\t680\t5\n", "invalid"},
        DocumentCase{"TwoTabsLine", "6000\t3\nPost\t2450\t4\n\t\t\n", "name"},
        // Fields of a piece row.
        DocumentCase{"TwoFields", "6000\t3\nPost\t2450\n", "invalid"},
        DocumentCase{"FourFieldsWhateverTheirValues", "6000\t3\n\t0\t0\t\n", "invalid"},
        DocumentCase{"TrailingTabMakesFourthField", "6000\t3\nPost\t2450\t4\t\n", "invalid"},
        DocumentCase{"NameTrimmed", "6000\t3\n  Post \t2450\t4\n", ""},
        DocumentCase{"NameOnlySpace", "6000\t3\n \t2450\t4\n", "name"},
        DocumentCase{"NameOnlyWhiteSpaceOfOtherScripts", "6000\t3\n\xE3\x80\x80\xC2\xA0\xE2\x80\xA8\t2450\t4\n",
                     "name"},
        DocumentCase{"Name48Cyrillic", "6000\t3\n" + repeat("\xD0\x96", 48) + "\t100\t1\n", ""},
        DocumentCase{"Name49Cyrillic", "6000\t3\n" + repeat("\xD0\x96", 49) + "\t100\t1\n", "name"},
        DocumentCase{"Name24Astral", "6000\t3\n" + repeat("\xF0\x9F\x98\x80", 24) + "\t100\t1\n", ""},
        DocumentCase{"Name25Astral", "6000\t3\n" + repeat("\xF0\x9F\x98\x80", 25) + "\t100\t1\n", "name"},
        DocumentCase{"Name48AfterTrimming", "6000\t3\n\xC2\xA0" + repeat("a", 48) + "\xE3\x80\x80\t100\t1\n", ""},
        DocumentCase{"NelInsideName", "6000\t3\nPo\xC2\x85st\t100\t1\n", "name"},
        DocumentCase{"NelAtBothEndsTrimmed", "6000\t3\n\xC2\x85Post\xC2\x85\t100\t1\n", ""},
        DocumentCase{"C1ControlInsideName", "6000\t3\nPo\xC2\x9Fst\t100\t1\n", "name"},
        DocumentCase{"NbspInsideNameAllowed", "6000\t3\nPo\xC2\xA0st\t100\t1\n", ""},
        DocumentCase{"DeleteInsideName", "6000\t3\nPo\x7Fst\t100\t1\n", "name"},
        DocumentCase{"CrInsideName", "6000\t3\nPo\rst\t100\t1\n", "name"},
        DocumentCase{"ByteOrderMarkInsideNameAllowed", "6000\t3\nPo\xEF\xBB\xBFst\t100\t1\n", ""},
        DocumentCase{"NameRepeatedAfterTrimming", "6000\t3\nPost\t100\t1\nPost \t200\t1\n", "repeat"},
        DocumentCase{"NamesDifferingInCase", "6000\t3\nPost\t100\t1\npost\t200\t1\n", ""},
        DocumentCase{"LengthZero", "6000\t3\nPost\t0\t1\n", "invalid"},
        DocumentCase{"LengthNotANumber", "6000\t3\nPost\t24.5\t1\n", "invalid"},
        DocumentCase{"LengthAboveStock", "6000\t3\nPost\t6001\t1\n", "piece"},
        DocumentCase{"LengthAboveAnyStock", "6000\t3\nPost\t100001\t1\n", "invalid"},
        DocumentCase{"LengthEqualsStock", "6000\t3\nPost\t6000\t1\n", ""},
        DocumentCase{"QuantityZero", "6000\t3\nPost\t100\t0\n", "pieceCount"},
        DocumentCase{"Quantity1001", "6000\t3\nPost\t100\t1001\n", "pieceCount"},
        DocumentCase{"Quantity1000", "6000\t3\nPost\t100\t1000\n", ""},
        DocumentCase{"TotalAbove1000", "6000\t3\nA\t100\t600\nB\t100\t600\n", "pieceCount"},
        DocumentCase{"TotalExactly1000", "6000\t3\nA\t100\t600\nB\t100\t400\n", ""},
        // Precedence: the order of the checks within a line, then document order.
        DocumentCase{"EmptyNameBeforeZeroQuantity", "6000\t3\n\t100\t0\n", "name"},
        DocumentCase{"ZeroLengthBeforeZeroQuantity", "6000\t3\nPost\t0\t0\n", "invalid"},
        DocumentCase{"RepeatBeforeBadLength", "6000\t3\nPost\t100\t1\nPost\tx\t1\n", "repeat"},
        DocumentCase{"PieceBeforeBadQuantity", "6000\t3\nPost\t7000\t0\n", "piece"},
        DocumentCase{"LaterLinesNotExamined", "6000\t3\nPost\t100\t0\nbroken\n", "pieceCount"},
        DocumentCase{"RowsChecked", "6000\t3\nPost\t100\t1\n\t\t\t\n", "invalid"},
        // The row limit.
        DocumentCase{"ThreeHundredRows", numberedRows(300), ""},
        DocumentCase{"ThreeHundredAndFirstRow", numberedRows(301), "invalid"},
        DocumentCase{"ThreeHundredRowsThenEmptyLines", numberedRows(300) + "\n\n", ""}),
    kelmocut::test_support::ByLabel{});

TEST(ParsePlanText, EnglishExamplePlan) {
    const std::string text = example;
    const auto plan = cut::parse_plan_text(text);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.value.stockLength, 6000u);
    EXPECT_EQ(plan.value.kerfWidth, 3u);
    // The names are indexed next, so a wrong count has to stop the test first.
    ASSERT_EQ(plan.value.partNames.size(), 3u);
    EXPECT_EQ(plan.value.partNames[0], "Post");
    EXPECT_EQ(plan.value.partNames[1], "Crossbar");
    EXPECT_EQ(plan.value.partNames[2], "Strip");
    // One piece for each unit of quantity: 4 + 6 + 5.
    ASSERT_EQ(plan.value.pieces.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
        // Pieces follow document order: 0 to 3 are Posts, 4 to 9 Crossbars and 10 to 14 Strips.
        // Rows count from 0 without the header.
        const std::size_t row = i < 4 ? 0 : i < 10 ? 1 : 2;
        const std::uint64_t length = row == 0 ? 2450 : row == 1 ? 1120 : 680;
        EXPECT_EQ(plan.value.pieces[i].partIndex, row) << i;
        EXPECT_EQ(plan.value.pieces[i].pieceLength, length) << i;
    }
}

TEST(ParsePlanText, NamesAreTrimmedOfEveryWhiteSpaceCharacter) {
    // Each entry is one character in UTF-8. U+2000 to U+200A are a run of spaces, tried at its two
    // ends. Tab and line feed are white space as well but cannot be part of a name, since they end
    // a field and a line.
    const std::string spaces[] = {"\x0B",         "\x0C",         " ",
                                  "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80",
                                  "\xE2\x80\x80", "\xE2\x80\x8A", "\xE2\x80\xA8",
                                  "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
                                  "\xE3\x80\x80"};
    for (const std::string& space : spaces) {
        // One character before the name and two after it: trimming must work at both ends and go
        // on until none is left, and must remove whole characters, as a leftover byte of a longer
        // sequence would show in the name.
        const std::string text = "6000\t3\n" + space + "Post" + space + space + "\t100\t1\n";
        const auto plan = cut::parse_plan_text(text);
        // The parsed value is read below only if the document was accepted; the key is printed to
        // show which rule refused it.
        ASSERT_TRUE(plan.ok()) << plan.error;
        EXPECT_EQ(plan.value.partNames.at(0), "Post");
    }
    // Neither ZERO WIDTH SPACE nor the byte-order mark is White_Space: they stay.
    for (const std::string kept : {"\xE2\x80\x8B", "\xEF\xBB\xBF"}) {
        const std::string text = "6000\t3\n" + kept + "Post\t100\t1\n";
        const auto plan = cut::parse_plan_text(text);
        ASSERT_TRUE(plan.ok());
        // The three bytes stay at the front of the name, so such a name differs from a plain
        // "Post" though both may look alike on screen.
        EXPECT_EQ(plan.value.partNames.at(0), kept + "Post");
    }
}

}  // namespace
