// From a document to its report: the checks before the engine, the engine's
// refusals as messages, the answers the bridge does not take from an engine,
// and the splitting of its answer.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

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

// Takes documents through computeReport and also calls runEngine and parseReportText directly.
// runEngine hands text to an engine and judges the answer by its count and by an error mark at its
// start; parseReportText splits a report into bar rows and totals. Refusals surface as messages,
// which messageOf collects for comparison in the current language. For answers a test wants to
// choose itself, stubEngine takes the engine's place and is steered through the globals stubAnswer
// and stubCapacity, which must be set or read around each call.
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
    // On the first bar two posts with their cuts take 2 × 2453 = 4906. A crossbar would bring that
    // to 6026, over 6000, but a strip fits: 4906 + 680 = 5586, leaving 414. The cut is counted
    // between pieces, not after the last one.
    const CutReport report = computeReport(document("6000", "3", englishRows));
    const std::vector<std::vector<std::string>> bars{
        {"1", "Post \xC3\x97 2 + Strip \xC3\x97 1", "5586", "414"},
        {"2", "Post \xC3\x97 2 + Strip \xC3\x97 1", "5586", "414"},
        {"3", "Crossbar \xC3\x97 5", "5612", "388"},
        {"4", "Crossbar \xC3\x97 1 + Strip \xC3\x97 3", "3169", "2831"},
    };
    EXPECT_EQ(report.barRows, bars);
    // 4 + 6 + 5 = 15 pieces; cuts of 6 + 6 + 12 + 9 = 33; offcuts of 414 + 414 + 388 + 2831 =
    // 4047.
    EXPECT_EQ(report.totals, (std::vector<std::string>{"4", "15", "33", "4047"}));
}

TEST_F(ReportBridge, DocumentWithoutRowsHasTheEmptyReportUnlessItsHeaderIsBad) {
    EXPECT_EQ(computeReport(document("6000", "3", {})), (CutReport{{}, {"0", "0", "0", "0"}}));
    EXPECT_EQ(emptyReport().totals.size(), 4u);
    // The header is checked before the lack of rows is considered, so a stock length of 0 is
    // refused even with nothing to cut.
    EXPECT_EQ(messageOf([] { computeReport(document("0", "3", {})); }),
              rangeMessage(u"Stock length, mm", u"1", u"100000"));
}

TEST_F(ReportBridge, StockAndKerfAreCheckedBeforeTheEngine) {
    const std::u16string stock = rangeMessage(u"Stock length, mm", u"1", u"100000");
    const std::u16string kerf = rangeMessage(u"Saw kerf, mm", u"0", u"50");
    // Header cells are not trimmed at this point, so " 6000" and "3 " are refused. With both cells
    // bad, as in "x" and "51", the stock message comes first.
    const struct {
        const char* stock;
        const char* kerf;
        std::u16string expected;  // empty when accepted
    } cases[] = {
        {"6000", "0", u""}, {"6000", "50", u""},   {"100000", "3", u""},   {"6000", "51", kerf}, {"6000", "-1", kerf},
        {"6000", "", kerf}, {" 6000", "3", stock}, {"100001", "3", stock}, {"x", "51", stock},   {"6000", "3 ", kerf},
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
    // The limits behind the cases: 7000 is longer than the stock of 6000, and 1000 + 1 pieces are
    // one more than a document may have. C2 85 is U+0085, a control character that takes two bytes
    // in UTF-8.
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
    // The expected text is looked up after the switch, so both sides are in Kazakh.
    EXPECT_EQ(messageOf([] { runEngine("6000\t3\nPost\t7000\t1\n"); }), localText("piece"));
}

TEST_F(ReportBridge, RunEngineReturnsTheReportText) {
    // The piece is as long as the stock, so it needs no cut and leaves no offcut: 100 used, 0
    // left, and both losses in the totals are 0.
    EXPECT_EQ(runEngine("100\t0\nA\t100\t1\n"), "1\tA \xC3\x97 1\t100\t0\nTOTAL\t1\t1\t0\t0\n");
    // An empty text ends in a message, unlike a document without rows, which has the empty report.
    EXPECT_EQ(messageOf([] { runEngine(""); }), text("invalid"));
}

// A stand-in for the engine: it answers what the test chose, whatever the
// document, and notes the capacity it was given.
struct StubAnswer {
    std::string text;     // copied into the buffer as far as it fits
    std::uint64_t count;  // what the stand-in returns
};
// An engine's parameters leave no room for test data, so the answer reaches the stub through this
// global.
StubAnswer stubAnswer;
std::uint64_t stubCapacity = 0;

std::uint64_t stubEngine(const std::uint8_t*, std::uint64_t, std::uint8_t* outBuffer, std::uint64_t outCapacity) {
    stubCapacity = outCapacity;
    // Only what fits is copied, while the count is returned as set, even when it is larger than
    // the buffer.
    std::memcpy(outBuffer, stubAnswer.text.data(), std::min<std::size_t>(stubAnswer.text.size(), outCapacity));
    return stubAnswer.count;
}

std::u16string stubMessage(std::string text, std::uint64_t count) {
    stubAnswer = StubAnswer{std::move(text), count};
    return messageOf([] { runEngine("6000\t3\nPost\t2450\t4\n", stubEngine); });
}

// For answers with a true count: the length of the text itself.
std::u16string stubMessage(const std::string& text) { return stubMessage(text, text.size()); }

TEST_F(ReportBridge, CountsLargerThanTheBufferAreInvalid) {
    // A well-formed report lies in the buffer each time, so the refusal can only come from the
    // count. The largest count would wrap around if anything were added to it before the
    // comparison.
    const std::string report = "1\tA \xC3\x97 1\t100\t0\nTOTAL\t1\t1\t0\t0\n";
    const struct {
        const char* label;
        std::uint64_t count;
    } cases[] = {
        {"one byte more than the buffer", engineOutputCapacity + 1},
        {"twice the buffer", 2 * engineOutputCapacity},
        {"the largest count", std::numeric_limits<std::uint64_t>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stubMessage(report, c.count), text("invalid")) << c.label;
        EXPECT_EQ(stubCapacity, engineOutputCapacity) << c.label;
    }
}

// The upper edge of the case above: a count equal to the capacity is accepted. The text of x is no
// report, which also shows that runEngine returns it without splitting it.
TEST_F(ReportBridge, AnswerFillingTheWholeBufferIsTaken) {
    stubAnswer = StubAnswer{std::string(engineOutputCapacity, 'x'), engineOutputCapacity};
    EXPECT_EQ(runEngine("6000\t3\nPost\t2450\t4\n", stubEngine), stubAnswer.text);
}

TEST_F(ReportBridge, OnlyTheEnginesOwnErrorKeysAreShown) {
    // Walks the engine's own list, so a key added there is tested here without a change.
    for (const std::string_view key : cut::errorKeys) {
        const std::string answer = std::string(1, cut::errorMark) + std::string(key);
        EXPECT_EQ(stubMessage(answer), text(key)) << key;
        // An unrecognised key also gives the "invalid" text. If another key shared that text, the
        // comparison above would pass even when the key was not recognised.
        if (key != cut::keyInvalid) {
            EXPECT_NE(text(key), text("invalid")) << key;
        }
    }
    // The whole rest of the answer after the first mark must equal a key: another case, a space, a
    // second mark or a trailing line feed makes it unknown.
    for (const char* answer : {
             "!limit",  // the application's own key, never the engine's
             "!read",
             "!unknown",
             "!",         // no key at all
             "!piece\n",  // a key and more
             "!Piece",
             "!!piece",
             "! piece",
         }) {
        EXPECT_EQ(stubMessage(answer), text("invalid")) << answer;
    }
}

TEST_F(ReportBridge, TheLargestReportFitsTheBuffer) {
    // Every piece on a bar of its own, every name of the most bytes: the
    // longest report the limits allow.
    std::vector<PieceRow> rows;
    std::string sameStart;
    // Counting from 1 leaves one unit free for the last character, which tells the names apart.
    // U+89D2 is one UTF-16 unit but three UTF-8 bytes, the most a single unit can take.
    for (std::size_t k = 1; k < maxNameUnits; ++k) sameStart += "\xE8\xA7\x92";  // U+89D2
    for (std::size_t i = 0; i < maxPieceRows; ++i) {
        const char32_t last = U'\u4E00' + static_cast<char32_t>(i);
        // Writes the last character as three UTF-8 bytes by hand: U+4E00 becomes E4 B8 80. All 300
        // values from there on stay in the three-byte range.
        const std::string name = sameStart + static_cast<char>(0xE0 | (last >> 12)) +
                                 static_cast<char>(0x80 | ((last >> 6) & 0x3F)) +
                                 static_cast<char>(0x80 | (last & 0x3F));
        // Spreads the pieces so that they add up to the limit: 1000 % 300 = 100 rows get 4 and the
        // other 200 get 3, so 400 + 600 = 1000.
        rows.push_back(row(name, "100000", i < cut::maxPieces % maxPieceRows ? "4" : "3"));
    }
    // Each piece is as long as the stock, so no two share a bar. With one piece per bar there is
    // no cut, and the kerf of 50 adds nothing to the totals.
    const CutReport report = computeReport(document("100000", "50", rows));
    EXPECT_EQ(report.barRows.size(), cut::maxPieces);
    EXPECT_EQ(report.totals, (std::vector<std::string>{"1000", "1000", "0", "0"}));
}

TEST_F(ReportBridge, MalformedAnswersAreInvalid) {
    for (const char* answer : {
             "1\tA\t100\n"
             "TOTAL\t1\t1\t0\t0\n",                   // a bar line of three cells
             "1\tA\t100\t0\tx\nTOTAL\t1\t1\t0\t0\n",  // five cells
             "1\tA\t100\t0\n",                        // no totals line
             "1\tA\t100\t0\nTOTAL\t1\t1\t0\n",        // totals of three cells
             "TOTAL\t1\t1\t0\t0\n1\tA\t100\t0\n",     // totals not last
             "1\tA\t100\t0\n\nTOTAL\t1\t1\t0\t0\n",   // an empty line
             "1\tA\t100\t0\nTOTAL\t1\t1\t0\t0\n\n",   // something after the totals
             "",
         }) {
        // The splitter is called directly, so these texts are judged by their form alone, with no
        // count or error mark involved.
        EXPECT_EQ(messageOf([&] { parseReportText(answer); }), text("invalid")) << answer;
    }
}

TEST_F(ReportBridge, TotalsLineMayLackItsLineFeed) {
    // A missing last line feed is the one departure accepted; an extra one is refused in the test
    // above.
    const CutReport report = parseReportText("1\tA\t100\t0\nTOTAL\t1\t1\t0\t0");
    EXPECT_EQ(report.barRows.size(), 1u);
    EXPECT_EQ(report.totals, (std::vector<std::string>{"1", "1", "0", "0"}));
}

}  // namespace
}  // namespace kelmocut
