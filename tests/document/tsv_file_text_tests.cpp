// Document text: the application's reader, the writer and their round trip.
// (The engine reads the same text by rules of its own, tested with it.)
#include <gtest/gtest.h>

#include "cut.h"
#include "language_guard.hpp"
#include "message_texts.hpp"
#include "tsv_file.hpp"

namespace kelmocut {
namespace {

using test_support::InEnglish;
using test_support::messageOf;
using test_support::rangeMessage;
using test_support::text;

const std::string englishExample = "6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n";

CutDocument englishDocument() {
    CutDocument document;
    document.rows = {PieceRow{{"Post", "2450", "4"}}, PieceRow{{"Crossbar", "1120", "6"}},
                     PieceRow{{"Strip", "680", "5"}}};
    return document;
}

std::string rows(std::size_t count) {
    std::string out;
    for (std::size_t i = 1; i <= count; ++i) out += "R" + std::to_string(i) + "\t10\t1\n";
    return out;
}

TEST(SplitFields, KeepsEveryPieceBetweenSeparators) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {""}},         {"a", {"a"}},           {"a\tb", {"a", "b"}},
        {"a\t", {"a", ""}}, {"\t\t", {"", "", ""}}, {"\ta\t\tb", {"", "a", "", "b"}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(splitFields(input, '\t'), expected);
}

class DocumentText : public InEnglish {};

TEST_F(DocumentText, EnglishExampleIsWrittenAsItsFiftyOneBytes) {
    const std::string written = documentToText(englishDocument());
    EXPECT_EQ(written, "6000\t3\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n");
    EXPECT_EQ(written.size(), 51u);
    EXPECT_EQ(parseDocumentText(written), englishDocument());
    EXPECT_EQ(parseDocumentText(englishExample), englishDocument());
}

TEST_F(DocumentText, DocumentWithoutRowsIsItsHeaderLine) { EXPECT_EQ(documentToText(CutDocument{}), "6000\t3\r\n"); }

TEST_F(DocumentText, LineEndsMarksAndEmptyLinesReadAlike) {
    for (const std::string& variant : {
             std::string("6000\t3\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\nStrip\t680\t5"),
             "\xEF\xBB\xBF" + englishExample,
             "\n\r\n\xEF\xBB\xBF\n" + englishExample,
             "\xEF\xBB\xBF\n\xEF\xBB\xBF" + englishExample,
             std::string("\n\n6000\t3\n\nPost\t2450\t4\n\r\n\nCrossbar\t1120\t6\nStrip\t680\t5\n\n\n"),
             std::string("6000\t3\nPost  \t 2450\t4 \n  Crossbar\t1120\t6\nStrip\t680\t5\n"),
         }) {
        EXPECT_EQ(parseDocumentText(variant), englishDocument()) << variant;
    }
}

TEST_F(DocumentText, HeaderFieldsAreKeptAsTheyStand) {
    const CutDocument document = parseDocumentText(" 6000\t03\nPost\t2450\t4\n");
    EXPECT_EQ(document.stockText, " 6000");
    EXPECT_EQ(document.kerfText, "03");
    // A mark is removed only before the header: on a row it is part of the name.
    const CutDocument marked = parseDocumentText("6000\t3\n\xEF\xBB\xBFPost\t2450\t4\n");
    EXPECT_EQ(marked.rows.at(0).cells[0], "\xEF\xBB\xBFPost");
}

TEST_F(DocumentText, RefusalsAndTheirMessages) {
    const std::u16string read = text("read"), invalid = text("invalid"), limit = text("limit");
    const std::string longName = "Post" + std::string(4096 - 4 - 7, ' ');  // pads a line to 4096 bytes
    const struct {
        const char* label;
        std::string text;
        std::u16string expected;
    } cases[] = {
        {"empty", "", read},
        {"zero byte", std::string("6000\t3\nPo\0st\t1\t1\n", 17), read},
        {"UTF-16 text",
         std::string("6\0\t\0"
                     "3\0\n\0",
                     8),
         read},
        {"header without tab", "6000\nPost\t2450\t4\n", invalid},
        {"header with three fields", "6000\t3\tx\nPost\t2450\t4\n", invalid},
        {"header only", "6000\t3\n", invalid},
        {"only empty lines", "\n\r\n\n", invalid},
        {"two fields in a row", "6000\t3\nPost\t2450\n", invalid},
        {"four fields in a row", "6000\t3\nPost\t2450\t4\t\n", invalid},
        {"line over 4096 bytes", "6000\t3\n" + longName + " \t2450\t4\n", invalid},
        {"CR inside a name", "6000\t3\nPo\rst\t2450\t4\n", invalid},
        {"empty name", "6000\t3\n \t2450\t4\n", text("name")},
        {"bad length", "6000\t3\nPost\t0\t4\n", rangeMessage(u"Length, mm", u"1", u"100000")},
        {"301 rows", "6000\t3\n" + rows(301), limit},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf([&] { parseDocumentText(c.text); }), c.expected) << c.label;
    }
}

TEST_F(DocumentText, LimitsThatAreStillAccepted) {
    // A row of exactly 4096 bytes whose name is padded with spaces.
    const std::string line = "Post" + std::string(4096 - 4 - 7, ' ') + "\t2450\t4";
    ASSERT_EQ(line.size(), 4096u);
    EXPECT_EQ(parseDocumentText("6000\t3\n" + line + "\r\n").rows.at(0), (PieceRow{{"Post", "2450", "4"}}));
    EXPECT_EQ(parseDocumentText("6000\t3\n" + rows(300)).rows.size(), 300u);
    // A stock or kerf out of range is read; the report refuses it later.
    EXPECT_EQ(parseDocumentText("0\t99\nPost\t2450\t4\n").kerfText, "99");
    // A repeated name is the engine's to refuse, not the reader's.
    EXPECT_EQ(parseDocumentText("6000\t3\nPost\t1\t1\nPost\t2\t1\n").rows.size(), 2u);
}

TEST(FileNameOf, TakesWhatFollowsTheLastSeparatorOfEitherKind) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\work\\frame.tsv", u"frame.tsv"},
        {u"/home/user/frame.tsv", u"frame.tsv"},
        {u"C:\\work/sub\\frame.tsv", u"frame.tsv"},
        {u"C:/work\\sub/frame.tsv", u"frame.tsv"},
        {u"frame.tsv", u"frame.tsv"},
        {u"C:\\work\\", u""},
        {u"", u""},
        {u"D:\\\u0420\u0430\u0441\u043A\u0440\u043E\u0439.tsv", u"\u0420\u0430\u0441\u043A\u0440\u043E\u0439.tsv"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(fileNameOf(path), name);
}

}  // namespace
}  // namespace kelmocut

namespace kelmocut {
namespace {

// The application reads a file by its own rules before the engine sees the
// text it writes; the two differ on purpose and must stay apart.
class ApplicationAndEngineRules : public test_support::InEnglish {};

std::string engineResult(const std::string& text) {
    std::string answer(1024, '\0');
    const auto written = cut_calculate(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(),
                                       reinterpret_cast<std::uint8_t*>(answer.data()), answer.size());
    answer.resize(static_cast<std::size_t>(written));
    return answer;
}

TEST_F(ApplicationAndEngineRules, DifferWhereTheyShould) {
    const std::string nbspName = "6000\t3\n\xC2\xA0Post\t2450\t4\n";
    const std::string crAtTheEnd = "6000\t3\nPost\t2450\t4\nStrip\t680\t5\r";
    const std::string twoMarks =
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "6000\t3\nPost\t2450\t4\n";
    const std::string nulInName = std::string("6000\t3\nPo\0st\t2450\t4\n", 20);
    const std::string longNumber = "6000\t3\nPost\t00000002450\t4\n";
    std::string rows301 = "6000\t3\n";
    for (int i = 1; i <= 301; ++i) rows301 += "R" + std::to_string(i) + "\t10\t1\n";

    // Only spaces, CRs and LFs are trimmed by the application; the engine
    // trims every White_Space character.
    EXPECT_EQ(parseDocumentText(nbspName).rows.at(0).cells[0], "\xC2\xA0Post");
    EXPECT_EQ(engineResult(nbspName).substr(0, 6), "1\tPost");
    // A CR ending the last line is removed by the application only.
    EXPECT_EQ(parseDocumentText(crAtTheEnd).rows.at(1).cells[2], "5");
    EXPECT_EQ(engineResult(crAtTheEnd), "!pieceCount");
    // One mark per line before the header for the application, all leading
    // marks for the engine.
    EXPECT_EQ(parseDocumentText(twoMarks).stockText,
              "\xEF\xBB\xBF"
              "6000");
    EXPECT_EQ(engineResult(twoMarks).substr(0, 2), "1\t");
    // A NUL byte makes the file unreadable; to the engine it is a character.
    EXPECT_EQ(test_support::messageOf([&] { parseDocumentText(nulInName); }), test_support::text("read"));
    EXPECT_EQ(engineResult(nulInName), "!name");
    // Eleven digits are too long a number for the application, not for the engine.
    EXPECT_EQ(test_support::messageOf([&] { parseDocumentText(longNumber); }),
              test_support::rangeMessage(u"Length, mm", u"1", u"100000"));
    EXPECT_EQ(engineResult(longNumber).substr(0, 2), "1\t");
    // The 301st row: the table is full for the application, malformed for the engine.
    EXPECT_EQ(test_support::messageOf([&] { parseDocumentText(rows301); }), test_support::text("limit"));
    EXPECT_EQ(engineResult(rows301), "!invalid");
}

}  // namespace
}  // namespace kelmocut
