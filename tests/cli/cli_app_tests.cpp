/*
 * Runs the command-line planner inside the test process and checks its exit status, standard
 * output, standard error and files. plan feeds arguments and input to runPlanner through
 * MemoryStreams and returns what came out. Tests that need files use the folder of
 * cliPlannerFiles; tests that need another system language or a failing read install an
 * AdjustedPlatform. Expected texts are either written out in full or computed from the core
 * functions under a LanguageGuard, which must then hold the same language as the run.
 */
#include "cli_app.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "csv_export.hpp"
#include "cut_search_stats.hpp"
#include "display_width.hpp"
#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "platform.hpp"
#include "text_conversion.hpp"
#include "tsv_file.hpp"

namespace kelmocut::cli {
namespace {

using test_support::LanguageGuard;

// The first line holds the stock length and the kerf, each further line a name, a length and a
// count. The 15 pieces add up to 9800 + 6720 + 3400 = 19920.
constexpr std::string_view exampleDocument = "6000\t3\nPost\t2450\t4\nCrossbar\t1120\t6\nStrip\t680\t5\n";

// Standard streams in memory. Input is handed out up to the bound the
// planner asks for, which is recorded.
class MemoryStreams final : public PlannerStreams {
public:
    std::string input;
    bool inputFails = false;
    bool outputFails = false;
    std::string out;
    std::string err;
    // Holds the bound of the last readInput call; 0 until the planner asks for input.
    std::size_t askedInputBytes = 0;

    // Returns at most maxBytes, so the planner sees a longer input only as one that fills the
    // bound. A failing read gives no value, unlike an empty input, which gives an empty string.
    std::optional<std::string> readInput(std::size_t maxBytes) override {
        askedInputBytes = maxBytes;
        if (inputFails) return std::nullopt;
        return input.substr(0, maxBytes);
    }
    bool writeOutput(std::string_view utf8) override {
        // Nothing is kept from a refused write, so out shows only what the planner was told had
        // been written.
        if (outputFails) return false;
        out += utf8;
        return true;
    }
    void writeError(std::string_view utf8) override { err += utf8; }
};

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Each call has its own streams, so the output of one run cannot leak into the next. Tests that
// need failing streams or the requested bound call runPlanner directly instead.
RunResult plan(const std::vector<std::u16string>& arguments, std::string input = {}) {
    MemoryStreams streams;
    streams.input = std::move(input);
    const int status = runPlanner(arguments, streams);
    return {status, streams.out, streams.err};
}

// The help text as "--help" prints it; usage errors print it too.
std::string helpText() { return plan({u"--help"}).out; }

// The catalog text of a key in a language, as the planner prints it.
std::string messageLine(std::string_view key, UiLanguage language) {
    // The guard ends with the function, so the lookup does not change the language the caller
    // works in.
    const LanguageGuard guard(language);
    return toUtf8(lookupText(key)) + "\n";
}

// Binary mode keeps CR LF pairs as they are. A file that cannot be opened reads as an empty
// string, so comparing contents does not by itself show that a file exists.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Truncates an existing file in place, so hard links to it still name the same file afterwards.
void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of its own per test process, removed afterwards.
class cliPlannerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("kelmocut-cli-" + std::to_string(platform::platform().processId()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run with the same process id may have left, since some
        // tests count the folder's entries.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // The overload with an error code does not report failures by exception, so a file that
        // cannot be removed does not fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // Writes over a file of the same name, which lets loops reuse one name for document after
    // document.
    std::filesystem::path file(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path path = folder_ / name;
        writeBytes(path, bytes);
        return path;
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// Reports the system's platform in everything, but can claim another
// interface language or make reading a file throw something unexpected.
class AdjustedPlatform final : public platform::Platform {
public:
    std::uint16_t languageId = 0x0419;
    bool readThrows = false;

    std::optional<std::string> readWholeFile(const std::u16string& path, std::uint64_t maxBytes) override {
        // std::out_of_range is a failure that carries no catalog message, unlike a MessageError.
        if (readThrows) throw std::out_of_range("injected");
        return system().readWholeFile(path, maxBytes);
    }
    std::unique_ptr<platform::NewFile> createNewFile(const std::u16string& path) override {
        return system().createNewFile(path);
    }
    platform::ReplaceResult replaceFile(const std::u16string& source, const std::u16string& target) override {
        return system().replaceFile(source, target);
    }
    bool deleteFile(const std::u16string& path) override { return system().deleteFile(path); }
    std::optional<platform::FileIdentity> identifyFile(const std::u16string& path) override {
        return system().identifyFile(path);
    }
    std::uint32_t processId() override { return system().processId(); }
    std::uint64_t millisecondCounter() override { return system().millisecondCounter(); }
    std::optional<std::u16string> utf8ToUtf16(std::string_view bytes) override { return system().utf8ToUtf16(bytes); }
    std::optional<std::string> utf16ToUtf8(std::u16string_view text) override { return system().utf16ToUtf8(text); }
    std::uint16_t userInterfaceLanguage() override { return languageId; }
    bool highContrast() override { return system().highContrast(); }

private:
    // Forwarding goes to the system platform itself. The installed platform would be the wrong
    // target, because during a test that is this very object and the calls would never end.
    static platform::Platform& system() { return platform::systemPlatform(); }
};

// Installs a platform for the lifetime of the object and uninstalls it with a null pointer.
// Declare it after the platform it installs, so that it is destroyed first and no pointer to a
// dead object stays installed. Copies are ruled out because the end of a copy would uninstall the
// platform too early.
class PlatformInstalled {
public:
    explicit PlatformInstalled(platform::Platform& replacement) { platform::installPlatform(&replacement); }
    ~PlatformInstalled() { platform::installPlatform(nullptr); }
    PlatformInstalled(const PlatformInstalled&) = delete;
    PlatformInstalled& operator=(const PlatformInstalled&) = delete;
};

// --- The printed plan ------------------------------------------------------

const struct {
    // A bar with n pieces has n - 1 kerfs between them: two Posts and a Strip take 2 x 2450 + 680
    // + 2 x 3 = 5586 and leave 414 of 6000. The kerfs of the four bars are 6 + 6 + 12 + 9 = 33,
    // and 4 x 6000 - 19920 - 33 = 4047 is left over. Other tests pick rows by index, 0 for
    // English, 1 for Russian and 2 for Kazakh, so the order counts.
    const char16_t* option;
    const char* plan;
} examplePlans[] = {
    {u"en",
     "No.  Parts                     Used, mm  Offcut, mm\n"
     "  1  Post × 2 + Strip × 1         5,586         414\n"
     "  2  Post × 2 + Strip × 1         5,586         414\n"
     "  3  Crossbar × 5                 5,612         388\n"
     "  4  Crossbar × 1 + Strip × 3     3,169       2,831\n"
     "\n"
     "Stock bars         4\n"
     "Pieces            15\n"
     "Kerf loss, mm     33\n"
     "Offcuts, mm    4,047\n"},
    {u"ru",
     "№  Детали                    Занято, мм  Остаток, мм\n"
     "1  Post × 2 + Strip × 1           5 586          414\n"
     "2  Post × 2 + Strip × 1           5 586          414\n"
     "3  Crossbar × 5                   5 612          388\n"
     "4  Crossbar × 1 + Strip × 3       3 169        2 831\n"
     "\n"
     "Заготовок        4\n"
     "Деталей         15\n"
     "Пропилы, мм     33\n"
     "Остаток, мм  4 047\n"},
    {u"kk",
     "№  Бөлшектер                 Жұмсалды, мм  Қалдық, мм\n"
     "1  Post × 2 + Strip × 1             5 586         414\n"
     "2  Post × 2 + Strip × 1             5 586         414\n"
     "3  Crossbar × 5                     5 612         388\n"
     "4  Crossbar × 1 + Strip × 3         3 169       2 831\n"
     "\n"
     "Дайындама         4\n"
     "Бөлшектер        15\n"
     "Кесіктер, мм     33\n"
     "Қалдық, мм    4 047\n"},
};

// Names from the document stay as typed in each language; captions, digit separators and column
// widths change.
TEST_F(cliPlannerFiles, PrintsTheExamplePlanInEachLanguage) {
    const std::u16string path = file("example.tsv", exampleDocument).u16string();
    for (const auto& c : examplePlans) {
        SCOPED_TRACE(toUtf8(c.option));
        const RunResult result = plan({u"--lang", c.option, path});
        EXPECT_EQ(result.status, exitSuccess);
        EXPECT_EQ(result.out, c.plan);
        EXPECT_EQ(result.err, "");
    }
}

// The lines of a text, without their line feeds, measured in columns.
std::vector<std::size_t> lineWidths(std::string_view text) {
    // Only text that ends in a line feed is counted: whatever follows the last one is left out, so
    // callers must pass the final line feed as well.
    std::vector<std::size_t> widths;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
        widths.push_back(displayWidth(toWide(text.substr(start, end - start))));
        start = end + 1;
    }
    return widths;
}

TEST_F(cliPlannerFiles, ColumnsLineUpByDisplayWidthWhateverTheScript) {
    // Cyrillic and Kazakh captions and names, a wide CJK name and a combining
    // accent all take more bytes (and, for CJK, more columns) than letters.
    // Every table line ends at the same column because the last column is
    // right-aligned; so does every totals line.
    const std::u16string path =
        file("mixed.tsv", "1000\t0\n角材\t600\t1\nБрус\t700\t1\ncafe\xCC\x81\t300\t2\nҚалдық\t90\t3\n").u16string();
    for (const char16_t* language : {u"ru", u"kk", u"en"}) {
        SCOPED_TRACE(toUtf8(language));
        const RunResult result = plan({u"--lang", language, path});
        ASSERT_EQ(result.status, exitSuccess) << result.err;
        const std::size_t blank = result.out.find("\n\n");
        ASSERT_NE(blank, std::string::npos);
        // blank + 1 keeps the line feed of the last table line, without which lineWidths would
        // skip that line; blank + 2 starts after both line feeds.
        const std::vector<std::size_t> table = lineWidths(result.out.substr(0, blank + 1));
        const std::vector<std::size_t> totals = lineWidths(result.out.substr(blank + 2));
        // The four totals are bars, pieces, kerf loss and offcuts. The count guards against a
        // split at the wrong place, which could leave nothing to compare.
        ASSERT_EQ(totals.size(), 4u);
        for (std::size_t width : table) EXPECT_EQ(width, table.front());
        for (std::size_t width : totals) EXPECT_EQ(width, totals.front());
    }
}

TEST_F(cliPlannerFiles, WideAndCombiningNamesArePaddedByColumns) {
    // Both part lists are 19 columns wide although their byte and unit counts
    // differ, so neither gets padding.
    const std::u16string path =
        file("wide.tsv", "1000\t0\n角材\t600\t1\nБрус\t700\t1\ncafe\xCC\x81\t300\t2\n").u16string();
    // The kerf is 0, so 700 + 300 fills the first bar and 600 + 300 leaves 100 on the second. The
    // accented name has five code points but takes four columns.
    const RunResult result = plan({u"--lang", u"en", path});
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_EQ(result.out,
              "No.  Parts                Used, mm  Offcut, mm\n"
              "  1  Брус × 1 + cafe\xCC\x81 × 1     1,000           0\n"
              "  2  角材 × 1 + cafe\xCC\x81 × 1       900         100\n"
              "\n"
              "Stock bars       2\n"
              "Pieces           4\n"
              "Kerf loss, mm    0\n"
              "Offcuts, mm    100\n");
}

// Bar number 1000 must stay without a separator while the totals get one: 1000 bars and 1000 x
// 99999 = 99999000 of offcuts. The texts searched for begin and end with a line feed, so they
// match whole lines only.
TEST(cliFormatPlan, GroupsLengthsAndTotalsButNotBarNumbers) {
    const LanguageGuard guard(english);
    CutReport report;
    for (int bar = 1; bar <= 1000; ++bar) report.barRows.push_back({std::to_string(bar), "A × 1", "1", "99999"});
    report.totals = {"1000", "1000", "0", "99999000"};
    const std::string text = formatPlan(report);
    EXPECT_NE(text.find("\n1000  A × 1         1      99,999\n"), std::string::npos);
    EXPECT_NE(text.find("\nStock bars          1,000\n"), std::string::npos);
    EXPECT_NE(text.find("\nOffcuts, mm    99,999,000\n"), std::string::npos);
}

// --- Report text and CSV ---------------------------------------------------

TEST_F(cliPlannerFiles, ReportOptionPrintsTheEngineBytesUnchanged) {
    // The engine gets the document parsed and written out again, not the raw file text. One
    // expected text serves all three languages, because the report must not depend on the
    // language.
    const std::string engineText = runEngine(documentToText(parseDocumentText(exampleDocument)));
    const std::u16string path = file("example.tsv", exampleDocument).u16string();
    for (const char16_t* language : {u"ru", u"kk", u"en"}) {
        SCOPED_TRACE(toUtf8(language));
        const RunResult result = plan({u"--report", u"--lang", language, path});
        EXPECT_EQ(result.status, exitSuccess);
        EXPECT_EQ(result.out, engineText);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(cliPlannerFiles, CsvOptionWritesTheExportBytesAndStillPrintsThePlan) {
    const std::u16string path = file("example.tsv", exampleDocument).u16string();
    const std::filesystem::path csv = folder() / "out.csv";
    const struct {
        const char16_t* option;
        UiLanguage language;
    } languages[] = {{u"ru", russian}, {u"kk", kazakh}, {u"en", english}};
    for (const auto& c : languages) {
        SCOPED_TRACE(toUtf8(c.option));
        std::string expectedCsv;
        std::string expectedPlan;
        {
            // The guard covers only the expected values. The planner run below must choose the
            // language from its own --lang option.
            const LanguageGuard guard(c.language);
            const CutReport report = computeReport(parseDocumentText(exampleDocument));
            expectedCsv = reportToCsv(report);
            expectedPlan = formatPlan(report);
        }
        // The old content shows that an existing target is replaced, not appended to or refused.
        writeBytes(csv, "an older export");
        const RunResult result = plan({u"--csv", csv.u16string(), u"--lang", c.option, path});
        EXPECT_EQ(result.status, exitSuccess) << result.err;
        EXPECT_EQ(readBytes(csv), expectedCsv);
        EXPECT_EQ(result.out, expectedPlan);
    }
    // Only the target is left: the temporary file of the atomic write is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder()), std::filesystem::directory_iterator()), 2);
}

TEST_F(cliPlannerFiles, CsvWithTheReportOptionWritesTheSameFile) {
    const std::u16string path = file("example.tsv", exampleDocument).u16string();
    const std::filesystem::path csv = folder() / "out.csv";
    // Uses the --name=value form for both options, where the test above passes the values as
    // separate arguments.
    const RunResult result = plan({u"--lang=en", u"--report", u"--csv=" + csv.u16string(), path});
    EXPECT_EQ(result.status, exitSuccess);
    const LanguageGuard guard(english);
    EXPECT_EQ(readBytes(csv), reportToCsv(computeReport(parseDocumentText(exampleDocument))));
    EXPECT_EQ(result.out, runEngine(documentToText(parseDocumentText(exampleDocument))));
}

// Empty output means that a failed export stops the plan from being printed.
// OutputThatCannotBeWrittenLeavesTheCsvAsItWas checks the opposite failure, so neither result may
// appear when the other one fails.
TEST_F(cliPlannerFiles, CsvThatCannotBeWrittenFailsWithWriteAndPrintsNothing) {
    const std::u16string path = file("example.tsv", exampleDocument).u16string();
    const std::filesystem::path existingFolder = folder() / "taken";
    std::filesystem::create_directory(existingFolder);
    for (const std::filesystem::path& target : {folder() / "missing" / "out.csv", existingFolder}) {
        SCOPED_TRACE(target.string());
        const RunResult result = plan({u"--lang", u"ru", u"--csv", target.u16string(), path});
        EXPECT_EQ(result.status, exitFailure);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, messageLine("write", russian));
    }
}

TEST_F(cliPlannerFiles, CsvTargetFollowsTheExportRuleAndIsNeverTheDocument) {
    // The document under a ".csv" name too, so that only the check against
    // the document itself can refuse it; a hard link is a second name.
    const std::filesystem::path document = file("plan.csv", exampleDocument);
    const std::filesystem::path tsvDocument = file("plan.tsv", exampleDocument);
    std::filesystem::create_hard_link(document, folder() / "linked.csv");
    // Holds the platform's path separator. The case with a dot joins it by hand into a path that
    // ends in /./plan.csv, a different text for the same file, which a comparison of the names
    // alone would miss.
    const std::u16string dot = std::u16string(1, static_cast<char16_t>(std::filesystem::path::preferred_separator));
    const struct {
        const char* what;
        std::u16string csv;
        std::u16string document;
        bool accepted;
    } cases[] = {
        {"the document's own TSV name", tsvDocument.u16string(), tsvDocument.u16string(), false},
        {"another extension", (folder() / "out.txt").u16string(), tsvDocument.u16string(), false},
        {"an extension after .csv", (folder() / "out.csv.bak").u16string(), tsvDocument.u16string(), false},
        {"no extension", (folder() / "out").u16string(), tsvDocument.u16string(), false},
        {"nothing before .csv", u".csv", tsvDocument.u16string(), false},
        {"the same text", document.u16string(), document.u16string(), false},
        {"the same file through .", folder().u16string() + dot + u"." + dot + u"plan.csv", document.u16string(), false},
        {"the same file by a hard link", (folder() / "linked.csv").u16string(), document.u16string(), false},
        {"upper case", (folder() / "OUT.CSV").u16string(), document.u16string(), true},
        {"mixed case", (folder() / "out.Csv").u16string(), document.u16string(), true},
        {"standard input", document.u16string(), u"-", true},
    };
    std::string expectedCsv;
    {
        const LanguageGuard guard(kazakh);
        expectedCsv = reportToCsv(computeReport(parseDocumentText(exampleDocument)));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts from the same document. In the last case plan.csv is an allowed target
        // because the document comes from standard input, and the export then replaces that file.
        // It has to follow the hard-link case, which needs both names to lead to one file.
        writeBytes(document, exampleDocument);
        // Standard input is filled in every case but matters only where the document is a dash.
        const RunResult result = plan({u"--lang", u"kk", u"--csv", c.csv, c.document}, std::string(exampleDocument));
        if (c.accepted) {
            EXPECT_EQ(result.status, exitSuccess) << result.err;
            EXPECT_EQ(result.out, examplePlans[2].plan);
            EXPECT_EQ(readBytes(c.csv), expectedCsv);
        } else {
            EXPECT_EQ(result.status, exitFailure);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, messageLine("write", kazakh));
            EXPECT_EQ(readBytes(document), exampleDocument);
            EXPECT_EQ(readBytes(tsvDocument), exampleDocument);
        }
    }
}

TEST_F(cliPlannerFiles, OutputThatCannotBeWrittenLeavesTheCsvAsItWas) {
    const std::u16string path = file("example.tsv", exampleDocument).u16string();
    const std::filesystem::path kept = file("kept.csv", "an older export");
    const std::filesystem::path absent = folder() / "absent.csv";
    for (const bool report : {false, true}) {
        // Covers an existing target, which must keep its old bytes, and a new one, which must not
        // appear, each with both kinds of output.
        for (const std::filesystem::path& csv : {kept, absent}) {
            SCOPED_TRACE(csv.filename().string() + (report ? ", report" : ", table"));
            MemoryStreams streams;
            streams.outputFails = true;
            std::vector<std::u16string> arguments{u"--lang", u"en", u"--csv", csv.u16string(), path};
            if (report) arguments.insert(arguments.begin(), u"--report");
            EXPECT_EQ(runPlanner(arguments, streams), exitFailure);
            EXPECT_EQ(streams.err, messageLine("write", english));
            // Nothing new beside the document: no CSV file, no temporary one.
            EXPECT_EQ(readBytes(kept), "an older export");
            EXPECT_FALSE(std::filesystem::exists(absent));
            EXPECT_EQ(
                std::distance(std::filesystem::directory_iterator(folder()), std::filesystem::directory_iterator()), 2);
        }
    }
}

// --- The best plan and the lower bound --------------------------------------

// First fit puts both 49s on one bar and needs 3; the best plan needs 2,
// which is the lower bound.
constexpr std::string_view sharedDocument = "100\t0\nA\t49\t2\nB\t26\t2\nC\t25\t2\n";

// The word optimal depends on the bars equalling the bound, not on beating first fit: 4, 4, 4 has
// it and 5, 5, 4 does not, since a plan above the bound is not proved best. The counts carry no
// digit separators, so 1000 stays 1000.
TEST(cliFormatBestSummary, NamesTheThreeCountsAndOptimalOnlyAtTheBound) {
    const struct {
        std::uint64_t bars, firstFit, bound;
        const char* line;
    } cases[] = {
        {2, 3, 2, "bars 2, first fit 3, lower bound 2, optimal\n"},
        {4, 4, 4, "bars 4, first fit 4, lower bound 4, optimal\n"},
        {5, 5, 4, "bars 5, first fit 5, lower bound 4\n"},
        {11, 12, 10, "bars 11, first fit 12, lower bound 10\n"},
        {1000, 1002, 999, "bars 1000, first fit 1002, lower bound 999\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatBestSummary(c.bars, c.firstFit, c.bound), c.line);
    }
}

TEST_F(cliPlannerFiles, BestPrintsTheBestPlanAndEndsWithTheCounts) {
    const std::u16string shared = file("shared.tsv", sharedDocument).u16string();
    const std::u16string example = file("example.tsv", exampleDocument).u16string();
    // 49 + 26 + 25 fills a bar of 100 exactly, twice. The six pieces add up to 200, so fewer bars
    // cannot hold them.
    const RunResult result = plan({u"--best", u"--lang", u"en", shared});
    EXPECT_EQ(result.status, exitSuccess);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "No.  Parts                  Used, mm  Offcut, mm\n"
              "  1  A × 1 + B × 1 + C × 1       100           0\n"
              "  2  A × 1 + B × 1 + C × 1       100           0\n"
              "\n"
              "Stock bars     2\n"
              "Pieces         6\n"
              "Kerf loss, mm  0\n"
              "Offcuts, mm    0\n"
              "bars 2, first fit 3, lower bound 2, optimal\n");

    // In every language: the best plan's table as formatPlan prints it, then
    // the counts in the same words.
    const struct {
        const char16_t* option;
        UiLanguage language;
        const std::u16string* path;
        std::string_view document;
        const char* counts;
    } cases[] = {
        {u"ru", russian, &shared, sharedDocument, "bars 2, first fit 3, lower bound 2, optimal\n"},
        {u"kk", kazakh, &example, exampleDocument, "bars 4, first fit 4, lower bound 4, optimal\n"},
        {u"en", english, &example, exampleDocument, "bars 4, first fit 4, lower bound 4, optimal\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.option));
        std::string table;
        {
            const LanguageGuard guard(c.language);
            // cut_best selects the best plan; without it computeReport gives the first-fit one.
            table = formatPlan(computeReport(parseDocumentText(c.document), cut_best));
        }
        // --best comes after --lang here and before it above, so the order of the options must not
        // matter.
        const RunResult best = plan({u"--lang", c.option, u"--best", *c.path});
        EXPECT_EQ(best.status, exitSuccess);
        EXPECT_EQ(best.out, table + c.counts);
    }
}

TEST_F(cliPlannerFiles, WithoutBestThePlanIsTheFirstFitOne) {
    const std::u16string shared = file("shared.tsv", sharedDocument).u16string();
    const RunResult result = plan({u"--lang", u"en", shared});
    EXPECT_EQ(result.status, exitSuccess);
    const LanguageGuard guard(english);
    // First fit puts 49 + 49 = 98 on the first bar and 26 + 26 + 25 = 77 on the second, where the
    // last 25 would make 102, so it opens a third.
    const CutReport firstFit = computeReport(parseDocumentText(sharedDocument));
    EXPECT_EQ(firstFit.barRows.size(), 3u);
    EXPECT_EQ(result.out, formatPlan(firstFit));
}

TEST_F(cliPlannerFiles, BestReportsAndExportsTheBestPlan) {
    const std::u16string shared = file("shared.tsv", sharedDocument).u16string();
    const std::filesystem::path csv = folder() / "best.csv";
    std::string bestCsv;
    std::string bestTable;
    {
        const LanguageGuard guard(english);
        const CutReport best = computeReport(parseDocumentText(sharedDocument), cut_best);
        EXPECT_EQ(best.barRows.size(), 2u);
        bestCsv = reportToCsv(best);
        bestTable = formatPlan(best);
    }
    // The report is the engine's text and nothing else: unlike the table, it is not followed by
    // the line of counts.
    const std::string bestText = runEngine(documentToText(parseDocumentText(sharedDocument)), cut_best);

    const RunResult report = plan({u"--lang", u"en", u"--best", u"--report", shared});
    EXPECT_EQ(report.status, exitSuccess);
    EXPECT_EQ(report.out, bestText);

    const RunResult exported = plan({u"--lang", u"en", u"--best", u"--csv", csv.u16string(), shared});
    EXPECT_EQ(exported.status, exitSuccess) << exported.err;
    EXPECT_EQ(readBytes(csv), bestCsv);
    EXPECT_EQ(exported.out, bestTable + "bars 2, first fit 3, lower bound 2, optimal\n");

    // Without the file from the run above, the last comparison can pass only if this run writes
    // it.
    std::filesystem::remove(csv);
    const RunResult both = plan({u"--report", u"--csv=" + csv.u16string(), u"--best", u"--lang=en", shared});
    EXPECT_EQ(both.status, exitSuccess);
    EXPECT_EQ(both.out, bestText);
    EXPECT_EQ(readBytes(csv), bestCsv);
}

TEST_F(cliPlannerFiles, BoundPrintsTheLowerBoundAlone) {
    const struct {
        const char* what;
        std::string_view document;
        const char* out;
    } cases[] = {
        {"first fit above the bound", sharedDocument, "2\n"},
        {"the example", exampleDocument, "4\n"},
        {"one piece", "6000\t3\nPost\t2450\t1\n", "1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string path = file("bound.tsv", c.document).u16string();
        // No --lang is given, as a bare number must read the same in whatever language the system
        // chooses.
        const RunResult result = plan({u"--bound", path});
        EXPECT_EQ(result.status, exitSuccess);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
        const RunResult fromInput = plan({u"--lang", u"kk", u"--bound", u"-"}, std::string(c.document));
        EXPECT_EQ(fromInput.out, c.out);
        // Checks the expected number against the core's own bound, which takes the engine text as
        // bytes. For the example, 19920 of pieces cannot fit on three bars of 6000, so 4 is the
        // least.
        const std::string_view text = c.document;
        const std::string engineText = documentToText(parseDocumentText(text));
        EXPECT_EQ(std::to_string(
                      cut_lower_bound(reinterpret_cast<const std::uint8_t*>(engineText.data()), engineText.size())) +
                      "\n",
                  c.out);
    }
}

TEST_F(cliPlannerFiles, BestAndBoundRefuseWhatThePlanRefuses) {
    const struct {
        const char* what;
        std::string_view document;
    } refused[] = {
        {"a repeated name", "6000\t3\nPost\t2450\t4\nPost\t1120\t6\n"},
        {"a piece longer than the stock", "6000\t3\nPost\t7000\t1\n"},
        {"a kerf out of range", "6000\t51\nPost\t100\t1\n"},
        {"a header without pieces", "6000\t3\n"},
    };
    for (const auto& r : refused) {
        const std::u16string path = file("refused.tsv", r.document).u16string();
        // The plain run gives the expected message, so the test asks only that all modes refuse
        // alike. The assertion stops it from comparing against a run that succeeded.
        const RunResult plain = plan({u"--lang", u"ru", path});
        ASSERT_EQ(plain.status, exitFailure) << r.what;
        for (const std::vector<std::u16string>& mode :
             std::vector<std::vector<std::u16string>>{{u"--best"}, {u"--bound"}, {u"--best", u"--stats"}}) {
            SCOPED_TRACE(std::string(r.what) + ", " + toUtf8(mode.back()));
            std::vector<std::u16string> arguments{u"--lang", u"ru"};
            arguments.insert(arguments.end(), mode.begin(), mode.end());
            arguments.push_back(path);
            const RunResult result = plan(arguments);
            EXPECT_EQ(result.status, exitFailure);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, plain.err);
        }
    }
}

TEST(cliPlanner, BestAndBoundOutputThatCannotBeWrittenFails) {
    // The statistics of --stats follow only a plan printed whole.
    for (const std::vector<std::u16string>& mode :
         std::vector<std::vector<std::u16string>>{{u"--best"}, {u"--bound"}, {u"--best", u"--stats"}}) {
        SCOPED_TRACE(toUtf8(mode.back()));
        MemoryStreams streams;
        streams.input = std::string(sharedDocument);
        streams.outputFails = true;
        std::vector<std::u16string> arguments{u"--lang", u"en"};
        arguments.insert(arguments.end(), mode.begin(), mode.end());
        arguments.push_back(u"-");
        EXPECT_EQ(runPlanner(arguments, streams), exitFailure);
        // An exact match, so statistics printed after the message would fail it too.
        EXPECT_EQ(streams.err, messageLine("write", english));
    }
}

TEST_F(cliPlannerFiles, StatsGoToStandardErrorAndLeaveTheOutputAsItIs) {
    const std::u16string shared = file("shared.tsv", sharedDocument).u16string();
    const std::u16string example = file("example.tsv", exampleDocument).u16string();
    const std::u16string csv = (folder() / "best.csv").u16string();
    const struct {
        const char* what;
        const std::u16string* path;
        std::string_view document;
        std::vector<std::u16string> options;
        const char* planLine;  // the line of the phase whose plan is printed
    } cases[] = {
        {"the table", &shared, sharedDocument, {u"--best"}, "rounded relaxation                -  plan\n"},
        {"the report",
         &shared,
         sharedDocument,
         {u"--report", u"--best"},
         "rounded relaxation                -  plan\n"},
        {"the CSV file",
         &example,
         exampleDocument,
         {u"--best", u"--csv", csv},
         "first fit decreasing              -  plan\n"},
    };
    // For the shared document the best plan has 2 bars against 3 by first fit and comes from the
    // rounded relaxation, while for the example first fit decreasing already reaches the bound of
    // 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::u16string> arguments{u"--lang", u"en"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(*c.path);
        const RunResult without = plan(arguments);
        // In the first two cases no CSV file exists yet and both reads give an empty string; the
        // third compares real files.
        const std::string csvWithout = readBytes(csv);
        // Index 2 lies just after --lang and its value, so the pair is not split.
        arguments.insert(arguments.begin() + 2, u"--stats");
        const RunResult with = plan(arguments);
        EXPECT_EQ(with.status, exitSuccess);
        EXPECT_EQ(without.err, "");
        EXPECT_EQ(with.out, without.out);
        EXPECT_EQ(readBytes(csv), csvWithout);
        // The statistics of the search that gave the plan, line for line.
        const std::optional<cut::SearchStats> stats =
            cut::best_search_stats(documentToText(parseDocumentText(c.document)));
        ASSERT_TRUE(stats.has_value());
        // The expected text comes from a separate search of the same document, so the statistics
        // must not hold anything that differs between runs, such as elapsed time.
        EXPECT_EQ(with.err, cut::format_search_stats(*stats));
        EXPECT_TRUE(with.err.starts_with("phase ")) << with.err;
        EXPECT_NE(with.err.find("simple bounds                     -  bound\n"), std::string::npos) << with.err;
        EXPECT_NE(with.err.find(c.planLine), std::string::npos) << with.err;
    }
}

TEST(cliPlanner, HelpSaysWhatBestAndBoundMean) {
    const std::string help = helpText();
    for (const char* words :
         {"[--best [--stats]]", "--bound FILE.tsv", "how the search went", "first-fit one the window shows",
          "fewest bars", "\"bars N, first fit N, lower bound N\"", "\", optimal\"", "lower bound"}) {
        // find needs each fragment unbroken, so wrapping the help text at another place can fail
        // this test without a change of words.
        EXPECT_NE(help.find(words), std::string::npos) << words;
    }
}

// --- Failures of the core --------------------------------------------------

TEST_F(cliPlannerFiles, RefusedDocumentPrintsTheCoreMessageAndLeavesTheCsvAlone) {
    const struct {
        const char* what;
        // The zero-byte case gives its length because a view made from the pointer alone would end
        // at the first zero. The 20 bytes are 18 of text, the written zero and the literal's own
        // terminator.
        std::string_view document;
    } refused[] = {
        {"a repeated name, refused by the engine", "6000\t3\nPost\t2450\t4\nPost\t1120\t6\n"},
        {"a piece longer than the stock", "6000\t3\nPost\t7000\t1\n"},
        {"a stock out of range", "0\t3\nPost\t100\t1\n"},
        {"a kerf out of range", "6000\t51\nPost\t100\t1\n"},
        {"a header without pieces", "6000\t3\n"},
        {"a name that is not UTF-8", "6000\t3\nP\xC3\x28st\t100\t1\n"},
        {"a text holding a zero byte", std::string_view("6000\t3\nPost\t100\t1\n\0", 20)},
    };
    const std::filesystem::path csv = folder() / "out.csv";
    const std::string oldCsv = "\xEF\xBB\xBF\"kept\"\r\n";
    const struct {
        const char16_t* option;
        UiLanguage language;
    } languages[] = {{u"ru", russian}, {u"kk", kazakh}, {u"en", english}};
    for (const auto& r : refused) {
        for (const auto& l : languages) {
            SCOPED_TRACE(std::string(r.what) + ", " + toUtf8(l.option));
            std::string expected;
            {
                // Both the refusal and the reading of its text happen under the guard, so expected
                // is in the language of the run whichever of the two picks it.
                const LanguageGuard guard(l.language);
                try {
                    computeReport(parseDocumentText(r.document));
                    // FAIL returns from the test at once, so a document that the core accepts
                    // never reaches the planner run.
                    FAIL() << "the core accepted the document";
                } catch (const MessageError& error) {
                    expected = toUtf8(error.text()) + "\n";
                }
            }
            // The target exists before every run, so the test can see that a refused document
            // leaves its old bytes alone.
            writeBytes(csv, oldCsv);
            const std::u16string path = file("refused.tsv", r.document).u16string();
            const RunResult result = plan({u"--lang", l.option, u"--csv", csv.u16string(), path});
            EXPECT_EQ(result.status, exitFailure);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, expected);
            EXPECT_EQ(readBytes(csv), oldCsv);
        }
    }
}

TEST_F(cliPlannerFiles, RepeatedNameIsReportedInPlainWords) {
    const std::u16string path = file("posts.tsv", "6000\t3\nPost\t2450\t4\nPost\t1120\t6\n").u16string();
    const RunResult result = plan({u"--lang", u"en", path});
    EXPECT_EQ(result.status, exitFailure);
    // The literal pins the English wording, and the next check ties it to the catalog key, so a
    // changed catalog text fails here and not only a wrong key.
    EXPECT_EQ(result.err, "This name or ID already exists.\n");
    EXPECT_EQ(result.err, messageLine("repeat", english));
}

TEST_F(cliPlannerFiles, FileThatCannotBeReadFailsWithRead) {
    const std::filesystem::path empty = file("empty.tsv", "");
    // One byte over the limit is the smallest file that must be refused for its size.
    const std::filesystem::path tooLarge = file("large.tsv", std::string(maxFileBytes + 1, '\n'));
    const struct {
        const char* what;
        std::u16string path;
    } cases[] = {
        {"missing", (folder() / "missing.tsv").u16string()},
        {"a folder", folder().u16string()},
        {"empty", empty.u16string()},
        {"over 2 MiB", tooLarge.u16string()},
    };
    // Four different causes share one message, and an empty file counts as unreadable, not as a
    // document with bad values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunResult inEnglish = plan({u"--lang", u"en", c.path});
        EXPECT_EQ(inEnglish.status, exitFailure);
        EXPECT_EQ(inEnglish.out, "");
        EXPECT_EQ(inEnglish.err, "Cannot read the file. Choose a UTF-8 TSV file up to 2 MB.\n");
        const RunResult inKazakh = plan({u"--lang", u"kk", c.path});
        EXPECT_EQ(inKazakh.status, exitFailure);
        EXPECT_EQ(inKazakh.err, messageLine("read", kazakh));
    }
}

TEST(cliPlanner, UnexpectedFailureIsShownAsInvalid) {
    AdjustedPlatform adjusted;
    adjusted.readThrows = true;
    const PlatformInstalled installed(adjusted);
    // No example.tsv is needed, because the installed platform throws instead of reading a file.
    // The exception carries no text for the user, so the planner must fall back to a general
    // message.
    const RunResult result = plan({u"--lang", u"en", u"example.tsv"});
    EXPECT_EQ(result.status, exitFailure);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Check the format and values in the TSV file.\n");
}

TEST(cliPlanner, OutputThatCannotBeWrittenFails) {
    MemoryStreams streams;
    streams.input = std::string(exampleDocument);
    streams.outputFails = true;
    EXPECT_EQ(runPlanner({u"--lang", u"en", u"-"}, streams), exitFailure);
    EXPECT_EQ(streams.err, messageLine("write", english));
}

// --- Standard input --------------------------------------------------------

TEST(cliPlanner, DashReadsTheDocumentFromStandardInput) {
    for (const auto& c : examplePlans) {
        SCOPED_TRACE(toUtf8(c.option));
        MemoryStreams streams;
        streams.input = std::string(exampleDocument);
        EXPECT_EQ(runPlanner({u"--lang", c.option, u"-"}, streams), exitSuccess);
        EXPECT_EQ(streams.out, c.plan);
        // One byte more than the limit is enough to tell an input of exactly 2 MiB from a longer
        // one without reading the rest.
        EXPECT_EQ(streams.askedInputBytes, maxFileBytes + 1);
    }
}

TEST(cliPlanner, StandardInputIsBoundedLikeAFile) {
    // The example padded with empty lines, which the reader skips, to sizes
    // around the 2 MiB limit.
    auto padded = [](std::size_t size) {
        // resize pads with line feeds but would cut the text if size were below the example's
        // length, so the sizes must be larger.
        std::string text(exampleDocument);
        text.resize(size, '\n');
        return text;
    };
    const struct {
        const char* what;
        std::string input;
        // Separates a read error from an empty input: the error case holds a valid document, so
        // only the failed read can cause the refusal.
        bool inputFails;
        bool accepted;
    } cases[] = {
        {"exactly 2 MiB", padded(maxFileBytes), false, true},
        {"one byte more", padded(maxFileBytes + 1), false, false},
        {"far more", padded(3 * maxFileBytes), false, false},
        {"nothing", "", false, false},
        {"a read error", std::string(exampleDocument), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStreams streams;
        // MemoryStreams hands out no more than it is asked for, so with a bound of maxFileBytes +
        // 1 the input of three times the limit reaches the planner as one byte too many.
        streams.input = c.input;
        streams.inputFails = c.inputFails;
        const int status = runPlanner({u"--lang", u"en", u"-"}, streams);
        if (c.accepted) {
            EXPECT_EQ(status, exitSuccess) << streams.err;
            EXPECT_EQ(streams.out, examplePlans[0].plan);
        } else {
            EXPECT_EQ(status, exitFailure);
            EXPECT_EQ(streams.out, "");
            EXPECT_EQ(streams.err, messageLine("read", english));
        }
    }
}

// --- Language --------------------------------------------------------------

TEST(cliPlanner, WithoutLangTheSystemLanguageDecides) {
    const struct {
        // The low ten bits of a Windows language id name the language and the bits above them the
        // sublanguage. 0x043F and 0x083F share 0x03F, so both must give Kazakh.
        std::uint16_t languageId;
        const char* plan;
    } cases[] = {
        {0x043F, examplePlans[2].plan},  // Kazakh
        {0x083F, examplePlans[2].plan},  // another Kazakh sublanguage
        {0x0419, examplePlans[1].plan},  // Russian
        {0x0409, examplePlans[1].plan},  // English is never chosen by itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languageId);
        AdjustedPlatform adjusted;
        adjusted.languageId = c.languageId;
        const PlatformInstalled installed(adjusted);
        const RunResult result = plan({u"-"}, std::string(exampleDocument));
        EXPECT_EQ(result.status, exitSuccess);
        EXPECT_EQ(result.out, c.plan);
    }
}

TEST(cliPlanner, LanguageIsPutBackAfterARun) {
    // Kazakh is the language of neither run, so a run that fails to restore it shows. The second
    // run is meant to end in an error, which must restore it as well.
    const LanguageGuard guard(kazakh);
    const std::vector<std::vector<std::u16string>> runs = {{u"--lang", u"en", u"-"},
                                                           {u"--lang", u"ru", u"missing.tsv"}};
    for (const auto& arguments : runs) {
        plan(arguments, std::string(exampleDocument));
        EXPECT_EQ(currentLanguage(), kazakh);
    }
}

// --- Command line ----------------------------------------------------------

TEST(cliPlanner, UsageErrorsPrintTheUsageAndExitTwo) {
    // The cases are a missing or second document, unknown options or languages, options without
    // their value or given twice, flags given a value, and options that do not go together:
    // --bound stands with none of --best, --report, --csv and --stats, and --stats needs --best.
    // Language codes are matched in lower case only.
    const std::vector<std::vector<std::u16string>> cases = {
        {},
        {u"--lang", u"en"},
        {u"--bogus", u"a.tsv"},
        {u"-x", u"a.tsv"},
        {u"--report=yes", u"a.tsv"},
        {u"a.tsv", u"b.tsv"},
        {u"-", u"a.tsv"},
        {u"--lang"},
        {u"a.tsv", u"--lang"},
        {u"--lang", u"de", u"a.tsv"},
        {u"--lang", u"EN", u"a.tsv"},
        {u"--lang=", u"a.tsv"},
        {u"--lang", u"en", u"--lang", u"ru", u"a.tsv"},
        {u"--csv"},
        {u"a.tsv", u"--csv"},
        {u"--csv", u"", u"a.tsv"},
        {u"--csv=", u"a.tsv"},
        {u"--csv", u"x.csv", u"--csv", u"y.csv", u"a.tsv"},
        {u"--", u"a.tsv", u"b.tsv"},
        {u"--best=yes", u"a.tsv"},
        {u"--bound=1", u"a.tsv"},
        {u"--bound"},
        {u"--bound", u"--best", u"a.tsv"},
        {u"--report", u"--bound", u"a.tsv"},
        {u"--bound", u"--csv", u"x.csv", u"a.tsv"},
        {u"--stats", u"a.tsv"},
        {u"--report", u"--stats", u"a.tsv"},
        {u"--bound", u"--stats", u"a.tsv"},
        {u"--stats=yes", u"--best", u"a.tsv"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const auto& argument : arguments) shown += "[" + toUtf8(argument) + "] ";
        SCOPED_TRACE(shown);
        // A valid document waits on standard input, so the refusal can come only from the
        // arguments.
        const RunResult result = plan(arguments, std::string(exampleDocument));
        EXPECT_EQ(result.status, exitUsage);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("kelmocut: ")) << result.err;
        // Only the prefix and the help text at the end are checked; the wording between them is
        // free.
        EXPECT_TRUE(result.err.ends_with(helpText())) << result.err;
    }
}

TEST(cliPlanner, HelpAndVersionPrintToStandardOutput) {
    const RunResult help = plan({u"--help"});
    EXPECT_EQ(help.status, exitSuccess);
    EXPECT_TRUE(help.out.starts_with("Usage: kelmocut ")) << help.out;
    EXPECT_TRUE(help.out.ends_with("\n")) << help.out;
    EXPECT_EQ(help.err, "");

    // --help counts even with an unknown option after it, and --version even beside a document
    // name. The Kazakh case expects the same help as the run without --lang, so the help text must
    // not depend on the language.
    const struct {
        std::vector<std::u16string> arguments;
        std::string out;
    } cases[] = {
        {{u"--lang", u"kk", u"--help", u"--bogus"}, help.out},
        {{u"--version"}, "kelmocut " KELMOCUT_PROJECT_VERSION "\n"},
        {{u"a.tsv", u"--version"}, "kelmocut " KELMOCUT_PROJECT_VERSION "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        const RunResult result = plan(c.arguments);
        EXPECT_EQ(result.status, exitSuccess);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(cliPlannerFiles, DoubleDashEndsTheOptions) {
    // After "--" a name that looks like an option is the document's name.
    const std::u16string path = file("-dash.tsv", exampleDocument).u16string();
    // The failure is one of reading, not of usage, which shows that --report was taken for a file
    // name.
    const RunResult unknown = plan({u"--lang", u"en", u"--", u"--report"});
    EXPECT_EQ(unknown.status, exitFailure);
    EXPECT_EQ(unknown.err, messageLine("read", english));
    const RunResult found = plan({u"--lang", u"en", u"--", path});
    EXPECT_EQ(found.status, exitSuccess);
    EXPECT_EQ(found.out, examplePlans[0].plan);
}

TEST_F(cliPlannerFiles, Utf8ArgumentsAreConvertedStrictly) {
    // The path is built from UTF-16 because a narrow string would be read in the system's own
    // encoding, which need not be UTF-8.
    const std::filesystem::path path = folder() / std::filesystem::path(u"план.tsv");
    writeBytes(path, exampleDocument);
    MemoryStreams streams;
    EXPECT_EQ(runPlannerUtf8({"--lang", "en", toUtf8(path.u16string())}, streams), exitSuccess) << streams.err;
    EXPECT_EQ(streams.out, examplePlans[0].plan);

    // A lead byte without its continuation, an encoded surrogate and an overlong zero are all
    // ill-formed UTF-8. They must stop the run as a usage error, not be replaced by other
    // characters and then fail as an unknown file.
    for (const std::string bad : {"\xC3\x28", "\xED\xA0\x80", "\xC0\x80"}) {
        MemoryStreams rejected;
        EXPECT_EQ(runPlannerUtf8({"--lang", "en", bad}, rejected), exitUsage);
        EXPECT_EQ(rejected.out, "");
        EXPECT_TRUE(rejected.err.ends_with(helpText()));
    }
}

}  // namespace
}  // namespace kelmocut::cli
