// The bytes of the CSV export.
#include <gtest/gtest.h>

#include "csv_export.hpp"
#include "cut_report.hpp"
#include "language_guard.hpp"
#include "message_texts.hpp"
#include "tsv_file.hpp"

namespace kelmocut {
namespace {

using test_support::InEnglish;

// Compares the CSV text of whole reports and single rows byte for byte. The reports come from
// small documents run through the parser and computeReport, so the expected bytes also depend on
// the plan the engine finds. reportToCsv gives a caption row, the bar rows, an empty row and the
// totals under their own captions; writeCsvRow is also called directly for quoting and formula
// starts. Switching the language may change the captions but not the numbers.
CutReport englishReport() {
    return computeReport(parseDocumentText("6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n"));
}

class CsvExport : public InEnglish {};

TEST_F(CsvExport, EnglishExampleFile) {
    // EF BB BF is the UTF-8 byte order mark, expected once, before the first caption.
    EXPECT_EQ(reportToCsv(englishReport()),
              "\xEF\xBB\xBF"
              "\"No.\";\"Parts\";\"Used, mm\";\"Offcut, mm\"\r\n"
              "\"1\";\"Post \xC3\x97 2 + Strip \xC3\x97 1\";\"5586\";\"414\"\r\n"
              "\"2\";\"Post \xC3\x97 2 + Strip \xC3\x97 1\";\"5586\";\"414\"\r\n"
              "\"3\";\"Crossbar \xC3\x97 5\";\"5612\";\"388\"\r\n"
              "\"4\";\"Crossbar \xC3\x97 1 + Strip \xC3\x97 3\";\"3169\";\"2831\"\r\n"
              "\r\n"
              "\"Stock bars\";\"Pieces\";\"Kerf loss, mm\";\"Offcuts, mm\"\r\n"
              "\"4\";\"15\";\"33\";\"4047\"\r\n");
}

TEST_F(CsvExport, CellsAreQuotedAndFormulaStartsDefused) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "\r\n"},
        {{""}, "\"\"\r\n"},
        {{"=A1", "+1", "-2", "@x"}, "\"'=A1\";\"'+1\";\"'-2\";\"'@x\"\r\n"},
        {{"a=b", " =x", "x-"}, "\"a=b\";\" =x\";\"x-\"\r\n"},
        {{"say \"hi\"", "\""}, "\"say \"\"hi\"\"\";\"\"\"\"\r\n"},
        {{"a;b,c"}, "\"a;b,c\"\r\n"},
        {{"=\"x\""}, "\"'=\"\"x\"\"\"\r\n"},
    };
    for (const auto& [cells, expected] : cases) {
        // Starting with text shows that the row is appended and does not replace what is there.
        std::string out = "prefix";
        writeCsvRow(out, cells);
        EXPECT_EQ(out, "prefix" + expected);
    }
}

TEST_F(CsvExport, OnlyTheStartOfAPartsCellIsDefused) {
    // With no kerf, 500 + 400 + 100 fills the bar of 1000, which puts all three names into one
    // cell.
    const CutReport report = computeReport(parseDocumentText("1000\t0\n=Sum\t500\t1\n-Minus\t400\t1\n@At\t100\t1\n"));
    const std::string csv = reportToCsv(report);
    EXPECT_NE(csv.find("\"1\";\"'=Sum \xC3\x97 1 + -Minus \xC3\x97 1 + @At \xC3\x97 1\";\"1000\";\"0\"\r\n"),
              std::string::npos)
        << csv;
}

TEST_F(CsvExport, CaptionsFollowTheLanguageAndDataStaysTheSame) {
    const CutReport report = englishReport();
    const std::string english = reportToCsv(report);
    for (const UiLanguage language : {russian, kazakh}) {
        setCurrentLanguage(language);
        const std::string localised = reportToCsv(report);
        const LanguageRecord& record = languageRecords()[static_cast<std::size_t>(language)];
        std::string captions;
        // The expected captions go through the same writer, so they are quoted and ended like the
        // exported row.
        writeCsvRow(captions, record.resultColumns);
        EXPECT_TRUE(localised.starts_with("\xEF\xBB\xBF" + captions));
        // The bar rows are the same bytes in every language.
        const auto rowsOf = [](const std::string& csv) {
            // The 2 skips the line end after the captions; the rows then run up to the first empty
            // line.
            const std::size_t first = csv.find("\r\n") + 2;
            return csv.substr(first, csv.find("\r\n\r\n") - first);
        };
        EXPECT_EQ(rowsOf(localised), rowsOf(english));
        EXPECT_TRUE(localised.ends_with("\"4\";\"15\";\"33\";\"4047\"\r\n"));
    }
}

}  // namespace
}  // namespace kelmocut
