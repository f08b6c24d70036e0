// From a document to its report: the checks before the engine, the engine's
// refusals as messages, and the splitting of its answer.
#include <gtest/gtest.h>

#include "cut_report.hpp"
#include "language_guard.hpp"
#include "message_texts.hpp"
#include "tsv_file.hpp"

namespace kelmocut {
namespace {

using test_support::InEnglish;
using test_support::messageOf;
using test_support::rangeMessage;
using test_support::text;

CutDocument document(std::string stock, std::string kerf, std::vector<PieceRow> rows) {
    CutDocument result;
    result.stockText = std::move(stock);
    result.kerfText = std::move(kerf);
    result.rows = std::move(rows);
    return result;
}

PieceRow row(std::string name, std::string length, std::string quantity) {
    return PieceRow{{std::move(name), std::move(length), std::move(quantity)}};
}

const std::vector<PieceRow> englishRows{row("Post", "2450", "4"), row("Crossbar", "1120", "6"),
                                        row("Strip", "680", "5")};

class ReportBridge : public InEnglish {};

TEST_F(ReportBridge, EnglishExampleGivesFourBarsAndItsTotals) {
    const CutReport report = computeReport(document("6000", "3", englishRows));
    const std::vector<std::vector<std::string>> bars{
        {"1", "Post \xC3\x97 2 + Strip \xC3\x97 1", "5586", "414"},
        {"2", "Post \xC3\x97 2 + Strip \xC3\x97 1", "5586", "414"},
        {"3", "Crossbar \xC3\x97 5", "5612", "388"},
        {"4", "Crossbar \xC3\x97 1 + Strip \xC3\x97 3", "3169", "2831"},
    };
    EXPECT_EQ(report.barRows, bars);
    EXPECT_EQ(report.totals, (std::vector<std::string>{"4", "15", "33", "4047"}));
}

TEST_F(ReportBridge, DocumentWithoutRowsHasTheEmptyReportUnlessItsHeaderIsBad) {
    EXPECT_EQ(computeReport(document("6000", "3", {})), (CutReport{{}, {"0", "0", "0", "0"}}));
    EXPECT_EQ(emptyReport().totals.size(), 4u);
    EXPECT_EQ(messageOf([] { computeReport(document("0", "3", {})); }),
              rangeMessage(u"Stock length, mm", u"1", u"100000"));
}

TEST_F(ReportBridge, StockAndKerfAreCheckedBeforeTheEngine) {
    const std::u16string stock = rangeMessage(u"Stock length, mm", u"1", u"100000");
    const std::u16string kerf = rangeMessage(u"Saw kerf, mm", u"0", u"50");
    const struct {
        const char* stock;
        const char* kerf;
        std::u16string expected;  // empty when accepted
    } cases[] = {
        {"6000", "0", u""},      {"6000", "50", u""},   {"100000", "3", u""}, {"6000", "51", kerf},
        {"6000", "-1", kerf},    {"6000", "", kerf},    {" 6000", "3", stock}, {"100001", "3", stock},
        {"x", "51", stock},      {"6000", "3 ", kerf},
    };
    for (const auto& c : cases) {
        const CutDocument candidate = document(c.stock, c.kerf, englishRows);
        if (c.expected.empty()) {
            EXPECT_NO_THROW(computeReport(candidate)) << c.stock << " / " << c.kerf;
        } else {
            EXPECT_EQ(messageOf([&] { computeReport(candidate); }), c.expected) << c.stock << " / " << c.kerf;
        }
    }
}

TEST_F(ReportBridge, EngineRefusalsShowTheirCatalogText) {
    const struct {
        std::vector<PieceRow> rows;
        std::u16string expected;
    } cases[] = {
        {{row("Post", "100", "1"), row("Post", "200", "1")}, u"This name or ID already exists."},
        {{row("Post", "7000", "1")}, text("piece")},
        {{row("A", "100", "1000"), row("B", "100", "1")}, text("pieceCount")},
        // Trimmed by the application, but a name the engine's own rules refuse.
        {{row("Po\xC2\x85st", "100", "1")}, text("name")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf([&] { computeReport(document("6000", "3", c.rows)); }), c.expected);
    }
}

TEST_F(ReportBridge, EngineMessagesFollowTheLanguage) {
    setCurrentLanguage(kazakh);
    EXPECT_EQ(messageOf([] { runEngine("6000\t3\nPost\t7000\t1\n"); }), localText("piece"));
}

TEST_F(ReportBridge, RunEngineReturnsTheReportText) {
    EXPECT_EQ(runEngine("100\t0\nA\t100\t1\n"), "1\tA \xC3\x97 1\t100\t0\nTOTAL\t1\t1\t0\t0\n");
    EXPECT_EQ(messageOf([] { runEngine(""); }), text("invalid"));
}

TEST_F(ReportBridge, MalformedAnswersAreInvalid) {
    for (const char* answer : {
             "1\tA\t100\n"
             "TOTAL\t1\t1\t0\t0\n",                             // a bar line of three cells
             "1\tA\t100\t0\tx\nTOTAL\t1\t1\t0\t0\n",            // five cells
             "1\tA\t100\t0\n",                                  // no totals line
             "1\tA\t100\t0\nTOTAL\t1\t1\t0\n",                  // totals of three cells
             "TOTAL\t1\t1\t0\t0\n1\tA\t100\t0\n",               // totals not last
             "1\tA\t100\t0\n\nTOTAL\t1\t1\t0\t0\n",             // an empty line
             "1\tA\t100\t0\nTOTAL\t1\t1\t0\t0\n\n",             // something after the totals
             "",
         }) {
        EXPECT_EQ(messageOf([&] { parseReportText(answer); }), text("invalid")) << answer;
    }
}

TEST_F(ReportBridge, TotalsLineMayLackItsLineFeed) {
    const CutReport report = parseReportText("1\tA\t100\t0\nTOTAL\t1\t1\t0\t0");
    EXPECT_EQ(report.barRows.size(), 1u);
    EXPECT_EQ(report.totals, (std::vector<std::string>{"1", "1", "0", "0"}));
}

}  // namespace
}  // namespace kelmocut
