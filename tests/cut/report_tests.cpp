// The report text written for a plan and its bars, and the bound of the
// buffer it is written into.
#include <gtest/gtest.h>

#include <functional>

#include "cut_engine.hpp"
#include "case_names.hpp"
#include "engine_calls.hpp"

namespace {

using kelmocut::test_support::calculate;

const std::string times = " \xC3\x97 ";

TEST(Report, PartListFollowsDocumentOrder) {
    EXPECT_EQ(calculate("6000\t3\nStrip\t680\t1\nPost\t2450\t2\n"),
              "1\tStrip" + times + "1 + Post" + times + "2\t5586\t414\nTOTAL\t1\t3\t6\t414\n");
}

TEST(Report, SinglePieceExactFillAndZeroKerf) {
    EXPECT_EQ(calculate("1000\t0\nA\t1000\t1\nB\t250\t4\n"),
              "1\tA" + times + "1\t1000\t0\n2\tB" + times + "4\t1000\t0\nTOTAL\t2\t5\t0\t0\n");
}

TEST(Report, ThousandFullBars) {
    const std::string result = calculate("5000\t50\nBar\t5000\t1000\n");
    std::string expected;
    for (int bar = 1; bar <= 1000; ++bar) expected += std::to_string(bar) + "\tBar" + times + "1\t5000\t0\n";
    expected += "TOTAL\t1000\t1000\t0\t0\n";
    EXPECT_EQ(result, expected);
}

TEST(Report, NamesWrittenUnchanged) {
    // Separators inside a name are not escaped; the trimmed name is written.
    EXPECT_EQ(calculate("6000\t3\n  A + B \xC3\x97 2\xC2\xA0\t100\t1\n"),
              "1\tA + B \xC3\x97 2" + times + "1\t100\t5900\nTOTAL\t1\t1\t0\t5900\n");
}

TEST(Report, LocalisedExamplesGiveTheSameNumbers) {
    EXPECT_EQ(calculate("6000\t3\n\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0\t2450\t4\n"
                        "\xD0\x9F\xD0\xBE\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD1\x87\xD0\xB8\xD0\xBD\xD0\xB0\t1120\t6\n"
                        "\xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0\t680\t5\n"),
              "1\t\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0" + times +
                  "2 + \xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0" + times + "1\t5586\t414\n" +
                  "2\t\xD0\xA1\xD1\x82\xD0\xBE\xD0\xB9\xD0\xBA\xD0\xB0" + times +
                  "2 + \xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0" + times + "1\t5586\t414\n" +
                  "3\t\xD0\x9F\xD0\xBE\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD1\x87\xD0\xB8\xD0\xBD\xD0\xB0" + times +
                  "5\t5612\t388\n" +
                  "4\t\xD0\x9F\xD0\xBE\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB5\xD1\x87\xD0\xB8\xD0\xBD\xD0\xB0" + times +
                  "1 + \xD0\x9F\xD0\xBB\xD0\xB0\xD0\xBD\xD0\xBA\xD0\xB0" + times + "3\t3169\t2831\n" +
                  "TOTAL\t4\t15\t33\t4047\n");
}

TEST(Report, ManyRowsOnOneBarListedInRowOrder) {
    // Placement runs longest first; the list runs in row order.
    std::string text = "100000\t1\n";
    std::string list;
    for (int row = 1; row <= 300; ++row) {
        text += "N" + std::to_string(row) + "\t" + std::to_string(row) + "\t1\n";
        list += (row > 1 ? " + N" : "N") + std::to_string(row) + times + "1";
    }
    // Sum of 1..300 is 45150, plus 299 kerfs.
    EXPECT_EQ(calculate(text), "1\t" + list + "\t45449\t54551\nTOTAL\t1\t300\t299\t54551\n");
}

// ---- the writer's bound ----

// Row r's name: the most bytes a name may hold (maxNameUnits characters of
// three bytes), ending in a character of its own so that no two rows clash.
std::string longestName(std::size_t row) {
    std::string name;
    for (std::size_t k = 1; k < cut::maxNameUnits; ++k) name += "\xE8\xA7\x92";  // U+89D2
    const char32_t last = U'\u4E00' + static_cast<char32_t>(row);
    name += static_cast<char>(0xE0 | (last >> 12));
    name += static_cast<char>(0x80 | ((last >> 6) & 0x3F));
    name += static_cast<char>(0x80 | (last & 0x3F));
    return name;
}

// The most rows, holding the most pieces between them, all of one length
// and each row under a longest name.
std::string fullPlan(std::uint64_t stock, std::uint64_t kerf, std::uint64_t length) {
    std::string text = std::to_string(stock) + "\t" + std::to_string(kerf) + "\n";
    for (std::size_t row = 0; row < cut::maxPieceRows; ++row) {
        const std::uint64_t quantity =
            cut::maxPieces / cut::maxPieceRows + (row < cut::maxPieces % cut::maxPieceRows ? 1 : 0);
        text += longestName(row) + "\t" + std::to_string(length) + "\t" + std::to_string(quantity) + "\n";
    }
    return text;
}

struct LargestReportCase {
    std::string label;
    std::string document;
    std::size_t bars;
};

class LargestReport : public ::testing::TestWithParam<LargestReportCase> {};

TEST_P(LargestReport, StaysInsideTheBound) {
    const LargestReportCase& c = GetParam();
    const auto plan = cut::parse_plan_text(c.document);
    ASSERT_TRUE(plan.ok()) << plan.error;
    ASSERT_EQ(plan.value.pieces.size(), cut::maxPieces);
    const cut::BarList bars =
        cut::pack_first_fit_decreasing(plan.value.pieces, plan.value.stockLength, plan.value.kerfWidth);
    ASSERT_EQ(bars.size(), c.bars);

    const std::string report = cut::format_report(plan.value, bars);
    const std::size_t bound = cut::report_bound(plan.value, bars);
    EXPECT_LE(report.size(), bound);
    EXPECT_LE(bound, cut::maxReportBytes);
    EXPECT_EQ(calculate(c.document), report);
}

INSTANTIATE_TEST_SUITE_P(Report, LargestReport,
                         ::testing::Values(
                             // A bar per piece: 1000 lines of the longest name and six-digit lengths.
                             LargestReportCase{"ThousandBarsOfLongestNames", fullPlan(100000, 50, 100000), 1000},
                             // A bar per piece again, with the largest total offcut (49999 per bar).
                             LargestReportCase{"ThousandBarsOfLargestOffcuts", fullPlan(100000, 50, 50001), 1000},
                             // One bar listing all 300 rows: the most separators between entries.
                             LargestReportCase{"EveryRowOnOneBar", fullPlan(100000, 50, 1), 1},
                             // The largest count and the largest kerf loss (999 kerfs of 50).
                             LargestReportCase{"ThousandCopiesOnOneBar",
                                               "100000\t50\n" + longestName(0) + "\t1\t1000\n", 1}),
                         kelmocut::test_support::ByLabel{});

TEST(ReportBound, ABarPerPieceUnderLongestNamesHasTheLargestBound) {
    const std::string text = fullPlan(100000, 50, 100000);
    const auto plan = cut::parse_plan_text(text);
    ASSERT_TRUE(plan.ok());
    const cut::BarList bars =
        cut::pack_first_fit_decreasing(plan.value.pieces, plan.value.stockLength, plan.value.kerfWidth);
    EXPECT_EQ(cut::report_bound(plan.value, bars), cut::maxReportBytes);
}

TEST(ReportWriter, FillsItsCapacityExactly) {
    const std::string_view expected = "TOTAL\t18446744073709551615";
    std::string buffer(expected.size(), '\0');
    cut::ReportWriter out(buffer.data(), buffer.size());
    out.put("TOTAL");
    out.put('\t');
    out.number(18446744073709551615u);
    out.put(std::string_view());
    EXPECT_EQ(out.end(), buffer.data() + buffer.size());
    EXPECT_EQ(buffer, expected);
}

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
struct OverrunCase {
    const char* label;
    std::size_t capacity;
    std::function<void(cut::ReportWriter&)> write;
};

// Not under Wine: there a death test would start the whole program again
// in a process of its own for every case.
TEST(ReportWriterDeathTest, EndsTheProcessRatherThanPassItsCapacity) {
    const OverrunCase cases[] = {
        {"text one byte too long", 4, [](cut::ReportWriter& out) { out.put("TOTAL"); }},
        {"text after a full buffer", 5,
         [](cut::ReportWriter& out) {
             out.put("TOTAL");
             out.put(" + ");
         }},
        {"a character after a full buffer", 3,
         [](cut::ReportWriter& out) {
             out.put(" + ");
             out.put('\n');
         }},
        {"a number one digit too long", 5, [](cut::ReportWriter& out) { out.number(100000); }},
        // A number needs the room of the longest, whatever its own digits.
        {"one digit with less room than the longest number", cut::reportNumberBytes - 1,
         [](cut::ReportWriter& out) { out.number(7); }},
        {"a number into no room", 0, [](cut::ReportWriter& out) { out.number(0); }},
    };
    for (const OverrunCase& c : cases) {
        EXPECT_DEATH(
            {
                std::string buffer(c.capacity, '\0');
                cut::ReportWriter out(buffer.data(), buffer.size());
                c.write(out);
            },
            "passed the bound")
            << c.label;
    }
}
#endif

}  // namespace
