// Rows and cells: trimming, number checks, row checks and the row limit.
#include <gtest/gtest.h>

#include "cut_document.hpp"
#include "language_guard.hpp"
#include "message_texts.hpp"

namespace kelmocut {
namespace {

using test_support::InEnglish;
using test_support::messageOf;
using test_support::rangeMessage;
using test_support::text;

// Tests trimming, number cells, piece rows and the table of rows, mostly with values on both sides
// of a limit. validatePieceRow trims the cells in place and raises the message of the first rule
// broken; putPieceRow appends at index -1 or replaces an existing row, and a refused call leaves
// the table as it was. The helpers build rows in which only the cell under test differs from a
// good one. Refusals are compared by message text, hence the fixed language.
std::string repeat(std::string_view unit, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// The defaults pass the checks, so a test names only what it breaks: row("") fails by its name,
// row("Post", "0") by its length.
PieceRow row(std::string name, std::string length = "100", std::string quantity = "1") {
    return PieceRow{{std::move(name), std::move(length), std::move(quantity)}};
}

// Tabs, no-break spaces (C2 A0) and spaces between words stay. A tab kept this way matters later,
// as the row check refuses tabs in a cell.
TEST(TrimText, RemovesOnlySpacesCarriageReturnsAndLineFeeds) {
    const std::pair<std::string, std::string> cases[] = {
        {"  Post  ", "Post"},     {"\r\n Post\n\r", "Post"},
        {" \r\n ", ""},           {"", ""},
        {"\tPost\t", "\tPost\t"}, {"\xC2\xA0Post\xC2\xA0", "\xC2\xA0Post\xC2\xA0"},
        {"a  b", "a  b"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(trimText(input), expected) << input;
}

class WholeNumber : public InEnglish {};

TEST_F(WholeNumber, AcceptsDigitsWithinTheBounds) {
    // Leading zeros are accepted up to ten digits in all: 0000000007 passes here, and the same
    // number with one more zero is refused below.
    for (const char* cell : {"1", "100000", "007", "0000000007", "2147483647"}) {
        EXPECT_NO_THROW(checkWholeNumber(cell, 1, 2147483647, u"Label")) << cell;
    }
    EXPECT_NO_THROW(checkWholeNumber("0", 0, 50, u"Label"));
}

TEST_F(WholeNumber, RefusesWithTheLabelledRangeMessage) {
    const std::u16string expected = rangeMessage(u"Length, mm", u"1", u"100000");
    EXPECT_EQ(expected, u"Length, mm\nEnter a whole number in the range 1\u2013100000.");
    // The check does not trim, so "5 " and " 5" fail. Signs fail even where the value would fit,
    // and D9 A3 is an Arabic-Indic 3, a digit but not an ASCII one.
    for (const char* cell : {"0", "100001", "+5", "-0", "5 ", " 5", "5.0", "1e3", "", "00000000007", "2147483648",
                             "99999999999", "\xD9\xA3"}) {
        EXPECT_EQ(messageOf([&] { checkWholeNumber(cell, 1, 100000, u"Length, mm"); }), expected) << cell;
    }
    // Too large for 32 bits even where the maximum would allow it.
    EXPECT_EQ(messageOf([] { checkWholeNumber("2147483648", 0, 2147483647, u"X"); }),
              rangeMessage(u"X", u"0", u"2147483647"));
}

class PieceRowCheck : public InEnglish {};

TEST_F(PieceRowCheck, TrimsCellsInPlace) {
    PieceRow candidate = row("  Post  ", " 2450\r\n", "\n4 ");
    validatePieceRow(candidate);
    EXPECT_EQ(candidate, row("Post", "2450", "4"));
}

TEST_F(PieceRowCheck, GivesTheFirstFailingRule) {
    const std::u16string invalid = text("invalid"), name = text("name");
    const std::u16string lengthRange = rangeMessage(u"Length, mm", u"1", u"100000");
    const std::u16string quantityRange = rangeMessage(u"Quantity", u"1", u"1000");
    // The cases fix the order of the rules: cell count and bytes, then name, length, quantity. A
    // cell holds at most 192 bytes and a name at most 48 UTF-16 units. So 97 two-byte letters (194
    // bytes) are invalid, while 96 of them (192 bytes) pass the byte limit and fail as a name.
    // Characters above U+FFFF take two units each: 25 make 50, too many.
    const struct {
        const char* label;
        PieceRow row;
        std::u16string expected;
    } cases[] = {
        {"two cells", PieceRow{{"Post", "100"}}, invalid},
        {"four cells", PieceRow{{"Post", "100", "1", ""}}, invalid},
        {"tab inside a cell", row("Po\tst"), invalid},
        {"carriage return inside", row("Po\rst"), invalid},
        {"delete byte", row("Po\x7Fst"), invalid},
        {"control byte in the quantity", row("Post", "100", "1\x01"), invalid},
        {"97 Cyrillic letters: over 192 bytes", row(repeat("\xD0\x96", 97)), invalid},
        {"193 digits", row("Post", repeat("1", 193)), invalid},
        {"name over 192 bytes before an empty quantity", row(repeat("a", 193), "x", ""), invalid},
        {"empty name", row(""), name},
        {"only spaces", row("    "), name},
        {"49 Cyrillic letters", row(repeat("\xD0\x96", 49)), name},
        {"96 Cyrillic letters", row(repeat("\xD0\x96", 96)), name},
        {"25 characters above U+FFFF", row(repeat("\xF0\x9F\x98\x80", 25)), name},
        {"not UTF-8", row("Po\xC3\x28st"), invalid},
        {"empty name before a bad length", row("", "0"), name},
        {"length 0", row("Post", "0"), lengthRange},
        {"length 100001", row("Post", "100001"), lengthRange},
        {"192 digits", row("Post", repeat("1", 192)), lengthRange},
        {"11 digits", row("Post", "00000000001"), lengthRange},
        {"quantity 1001", row("Post", "100", "1001"), quantityRange},
        {"bad length before bad quantity", row("Post", "x", "x"), lengthRange},
    };
    for (const auto& c : cases) {
        // Validation writes the trimmed cells back, so it needs a copy that is not const.
        PieceRow candidate = c.row;
        EXPECT_EQ(messageOf([&] { validatePieceRow(candidate); }), c.expected) << c.label;
    }
}

TEST_F(PieceRowCheck, AcceptsTheLimits) {
    // Both names have exactly 48 units: 48 letters of one unit, or 24 characters of two.
    for (PieceRow candidate : {row(repeat("\xD0\x96", 48)), row(repeat("\xF0\x9F\x98\x80", 24)),
                               row("Post", "100000", "1000"), row("Post", "1", "1")}) {
        EXPECT_NO_THROW(validatePieceRow(candidate));
    }
}

TEST_F(PieceRowCheck, RangeMessagesUseTheCurrentLanguagesCaptions) {
    setCurrentLanguage(russian);
    PieceRow candidate = row("Post", "0");
    EXPECT_EQ(messageOf([&] { validatePieceRow(candidate); }),
              rangeMessage(languageRecords()[russian].inputColumns[1], u"1", u"100000"));
}

class PutPieceRow : public InEnglish {};

TEST_F(PutPieceRow, AppendsAndReplaces) {
    std::vector<PieceRow> rows;
    putPieceRow(rows, -1, row(" A "));
    putPieceRow(rows, -1, row("B"));
    // Index 0 replaces the first row and leaves the second in its place.
    putPieceRow(rows, 0, row("C", "5", "6"));
    EXPECT_EQ(rows, (std::vector<PieceRow>{row("C", "5", "6"), row("B")}));
}

TEST_F(PutPieceRow, RefusesBadIndexesFullTablesAndBadRowsWithoutChange) {
    std::vector<PieceRow> rows{row("A"), row("B")};
    const auto before = rows;
    // Index 2 is one past the last row and is refused: appending is asked for with -1 alone.
    EXPECT_EQ(messageOf([&] { putPieceRow(rows, 2, row("C")); }), text("invalid"));
    // Here the index is good and the row is bad, so the check has to come before the old row is
    // overwritten.
    EXPECT_EQ(messageOf([&] { putPieceRow(rows, 0, row("")); }), text("name"));
    EXPECT_EQ(rows, before);

    std::vector<PieceRow> full;
    for (std::size_t i = 0; i < maxPieceRows; ++i) full.push_back(row("R" + std::to_string(i)));
    const auto fullBefore = full;
    EXPECT_EQ(messageOf([&] { putPieceRow(full, -1, row("One more")); }), text("limit"));
    EXPECT_EQ(full, fullBefore);
    // A full table still takes replacements. 299 is the last index of its 300 rows.
    putPieceRow(full, 299, row("Last"));
    EXPECT_EQ(full.back(), row("Last"));
}

}  // namespace
}  // namespace kelmocut
