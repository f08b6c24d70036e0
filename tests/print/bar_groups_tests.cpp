// The cut list's entries on paper: runs of equal bars, and each bar's
// pieces read back from the report for its drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.hpp"
#include "cut_document.hpp"
#include "engine_calls.hpp"
#include "page_plan.hpp"
#include "tsv_file.hpp"

namespace kelmocut::print {
namespace {

using test_support::PrintTo;

// Checks how a report's bars become entries on paper: groupBars() joins neighbouring bars with
// equal contents, and barPieces() turns the text of a bar's parts cell back into rows of the
// document. Names may contain the separators that the cell uses, so a cell can have several
// readings; the bar's used length and the quantities of the rows decide between them, and an empty
// list means that no reading fits. The tests use hand-made reports as well as reports computed by
// both engines.
CutReport reportOf(const std::vector<std::vector<std::string>>& bars) { return CutReport{bars, {"0", "0", "0", "0"}}; }

TEST(GroupBars, JoinsNeighboursWithTheSamePieces) {
    // The columns are bar number, parts, used length and offcut. For bar 1, 2 × 2450 + 680 and two
    // kerfs of 3 make 5586, which leaves 414 of 6000.
    const CutReport report = reportOf({{"1", "Post × 2 + Strip × 1", "5586", "414"},
                                       {"2", "Post × 2 + Strip × 1", "5586", "414"},
                                       {"3", "Crossbar × 5", "5612", "388"},
                                       {"4", "Post × 2 + Strip × 1", "5586", "414"}});
    const std::vector<BarGroup> groups = groupBars(report);
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0], (BarGroup{1, 2, "Post × 2 + Strip × 1", "5586", "414"}));
    EXPECT_EQ(groups[0].count(), 2U);
    EXPECT_EQ(groups[1], (BarGroup{3, 3, "Crossbar × 5", "5612", "388"}));
    // An equal bar further on is an entry of its own: the entries keep the
    // cut list's numbers in order.
    EXPECT_EQ(groups[2], (BarGroup{4, 4, "Post × 2 + Strip × 1", "5586", "414"}));
    EXPECT_TRUE(groupBars(reportOf({})).empty());
}

TEST(GroupBars, AThousandEqualBarsAreOneEntry) {
    // Each piece of 100 fills a stock bar of 100, so the thousand pieces give a thousand bars with
    // the same contents.
    const CutDocument document = parseDocumentText("100\t0\nBar\t100\t1000\n");
    const std::vector<BarGroup> groups = groupBars(computeReport(document));
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(groups[0].first, 1U);
    EXPECT_EQ(groups[0].last, 1000U);
}

struct PiecesCase {
    const char* label;
    const char* document;
    const char* cell;
    // Includes the kerf between the pieces, as the report's used column does.
    std::uint64_t used;
    // Each entry is the index of the document row, counted from 0, and the length of the piece;
    // empty where the cell cannot be read.
    std::vector<DrawnPiece> pieces;
};

class BarPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(BarPieces, AreTheRowsTheCellNamesLongestFirst) {
    const PiecesCase& c = GetParam();
    EXPECT_EQ(barPieces(parseDocumentText(c.document), c.cell, c.used), c.pieces);
}

constexpr const char* example = "6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n";

// The refused cases differ from a good one in a single point. "Post × 5" has the right length, 5 ×
// 2450 + 4 × 3 = 12262, but the row has only 4 pieces. "Post × 2 +" has the right length 4903, but
// a separator with nothing after it. "Post × 2" with 4000 names a real row, but its length is
// 4903.
INSTANTIATE_TEST_SUITE_P(
    Cells, BarPieces,
    ::testing::Values(
        PiecesCase{"Example", example, "Post × 2 + Strip × 1", 5586, {{0, 2450}, {0, 2450}, {2, 680}}},
        PiecesCase{"LongestFirst",
                   "6000\t3\nStrip\t680\t1\nPost\t2450\t2\n",
                   "Strip × 1 + Post × 2",
                   5586,
                   {{1, 2450}, {1, 2450}, {0, 680}}},
        PiecesCase{
            "EqualLengthsKeepTheRowsOrder", "100\t0\nB\t10\t1\nA\t10\t1\n", "B × 1 + A × 1", 20, {{0, 10}, {1, 10}}},
        // A name holding the report's own separators is still read whole.
        PiecesCase{"SeparatorsInNames",
                   "100\t0\nA + B × 1\t30\t1\nA\t20\t2\n",
                   "A + B × 1 × 1 + A × 2",
                   70,
                   {{0, 30}, {1, 20}, {1, 20}}},
        PiecesCase{"ANameThatHoldsAnEntry",
                   "100\t0\nA\t10\t2\nA × 1 + B\t40\t1\nB\t5\t1\n",
                   "A × 1 + B × 1 + B × 1",
                   45,
                   {{1, 40}, {2, 5}}},
        // "A × 1 + B × 1" reads as rows 0 and 2, or as row 1 alone.
        PiecesCase{"TheUsedLengthDecides",
                   "100\t0\nA\t10\t2\nA × 1 + B\t40\t1\nB\t5\t1\n",
                   "A × 1 + B × 1",
                   15,
                   {{0, 10}, {2, 5}}},
        PiecesCase{"TheOtherReading", "100\t0\nA\t10\t2\nA × 1 + B\t40\t1\nB\t5\t1\n", "A × 1 + B × 1", 40, {{1, 40}}},
        PiecesCase{"NoRowOfThatName", example, "Beam × 1", 2450, {}},
        PiecesCase{"MoreThanTheRowHas", example, "Post × 5", 12262, {}},
        PiecesCase{"AUsedLengthNoReadingGives", example, "Post × 2", 4000, {}},
        PiecesCase{"ABrokenCell", example, "Post × 2 +", 4903, {}}),
    test_support::ByLabel{});

TEST(BarPieces, ReadEveryBarOfTheEnginesPlans) {
    for (const std::string_view text : {test_support::englishExample, test_support::fewerBarsDocument})
        for (const EngineEntry engine : {EngineEntry{cut_calculate}, EngineEntry{cut_best}}) {
            const CutDocument document = parseDocumentText(text);
            const CutReport report = computeReport(document, engine);
            std::size_t pieces = 0;
            for (const std::vector<std::string>& bar : report.barRows) {
                const std::vector<DrawnPiece> drawn = barPieces(document, bar[1], std::stoull(bar[2]));
                EXPECT_FALSE(drawn.empty()) << bar[1];
                pieces += drawn.size();
            }
            // Total 1 of the report is its number of pieces. Comparing the sum with it shows that
            // no piece is lost or read twice over the whole plan.
            EXPECT_EQ(std::to_string(pieces), report.totals[1]);
        }
}

}  // namespace
}  // namespace kelmocut::print
