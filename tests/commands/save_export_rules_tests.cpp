// Save and Export against a document state, with a stand-in for the file
// dialog and real files in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "document_state.hpp"
#include "language_guard.hpp"
#include "message_texts.hpp"
#include "save_export_rules.hpp"
#include "temporary_folder.hpp"
#include "text_conversion.hpp"

namespace kelmocut::commands {
namespace {

using test_support::exampleState;
using test_support::expectSameState;
using test_support::LanguageGuard;
using test_support::messageOf;
using test_support::platformPath;
using test_support::readFile;
using test_support::TemporaryFolder;
using test_support::writeFile;

// Bar length and kerf on the first line, then name, length and count for each row. Every line ends
// in CRLF, the last one too, so a byte-for-byte comparison also checks the line ends.
const std::string englishExampleTsv = "6000\t3\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n";

// The byte order mark comes first, every field is quoted, and an empty line parts the bars from
// the totals. Used length counts a kerf between neighbouring pieces: bar 1 is 2 × 2450 + 680 + 2 ×
// 3 = 5586, leaving 6000 - 5586 = 414. The totals add up the bars: kerf 6 + 6 + 12 + 9 = 33,
// offcuts 414 + 414 + 388 + 2831 = 4047.
const std::string englishExampleCsv =
    "\xEF\xBB\xBF"
    "\"No.\";\"Parts\";\"Used, mm\";\"Offcut, mm\"\r\n"
    "\"1\";\"Post \xC3\x97 2 + Strip \xC3\x97 1\";\"5586\";\"414\"\r\n"
    "\"2\";\"Post \xC3\x97 2 + Strip \xC3\x97 1\";\"5586\";\"414\"\r\n"
    "\"3\";\"Crossbar \xC3\x97 5\";\"5612\";\"388\"\r\n"
    "\"4\";\"Crossbar \xC3\x97 1 + Strip \xC3\x97 3\";\"3169\";\"2831\"\r\n"
    "\r\n"
    "\"Stock bars\";\"Pieces\";\"Kerf loss, mm\";\"Offcuts, mm\"\r\n"
    "\"4\";\"15\";\"33\";\"4047\"\r\n";

// Save and open share .tsv, export takes .csv. The path must be longer than the four characters
// compared, so "a.tsv" passes and ".tsv" does not. Case folding covers ASCII letters only; a wider
// Unicode folding would let the long s through.
TEST(RequiredExtension, LastFourCharactersWithoutRegardToCase) {
    struct Case {
        std::u16string path;
        FileDialogMode mode;
        bool accepted;
    };
    const Case cases[] = {
        {u"C:\\jobs\\frame.tsv", FileDialogMode::save, true},
        {u"a.tsv", FileDialogMode::save, true},
        {u"a.TSV", FileDialogMode::save, true},
        {u"a.TsV", FileDialogMode::save, true},
        {u"\u0440\u0430\u0441\u043A\u0440\u043E\u0439.tsv", FileDialogMode::save, true},
        {u".tsv", FileDialogMode::save, false},  // not longer than the extension
        {u"tsv", FileDialogMode::save, false},
        {u"", FileDialogMode::save, false},
        {u"a.txt", FileDialogMode::save, false},
        {u"a.csv", FileDialogMode::save, false},
        {u"a.tsv.txt", FileDialogMode::save, false},
        {u"a.tsvx", FileDialogMode::save, false},
        {u"a_tsv", FileDialogMode::save, false},
        {u"a.tsv ", FileDialogMode::save, false},
        {u"C:\\a.tsv\\frame", FileDialogMode::save, false},
        {u"a.t\u017Fv", FileDialogMode::save, false},  // the long s is no "s" here
        {u"a.\uFF34SV", FileDialogMode::save, false},  // nor the full-width T a "t"
        {u"a.csv", FileDialogMode::exportCsv, true},
        {u"a.CSV", FileDialogMode::exportCsv, true},
        {u"a.tsv", FileDialogMode::exportCsv, false},
        {u".csv", FileDialogMode::exportCsv, false},
        {u"a.tsv", FileDialogMode::open, true},
        {u"a.csv", FileDialogMode::open, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hasRequiredExtension(c.path, c.mode), c.accepted)
            << toUtf8(c.path) << " mode " << static_cast<int>(c.mode);
    }
}

// The dialog as the user answers it: records each set-up it is shown with
// and returns the prepared answer.
struct FakeDialog {
    // An empty answer stands for a cancelled dialog.
    std::u16string answer;
    // Grows with every call until a test clears it, so a test that counts calls over several cases
    // has to empty it first.
    std::vector<FileDialogSetup> shown;

    // The callable holds a pointer to this object, so the dialog must outlive it. The answer is
    // read when the callable runs, not when ask() is called.
    AskFilePath ask() {
        return [this](const FileDialogSetup& setup) {
            shown.push_back(setup);
            return answer;
        };
    }
};

// GoogleTest builds a new fixture for each test, so each starts with an empty folder, the example
// state and a dialog that has not been shown.
class SaveExport : public ::testing::Test {
protected:
    std::u16string pathOf(const char* name) const { return platformPath(folder / name); }

    std::vector<std::string> namesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no specified order; sorting lets tests compare against a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay above the state: members are initialised in declaration order, and exampleState()
    // takes its piece names from the language in force.
    LanguageGuard language{english};
    TemporaryFolder folder;
    DocumentState state = exampleState();
    FakeDialog dialog;
};

TEST_F(SaveExport, SavingTheExampleMakesItTheDocumentsFile) {
    dialog.answer = pathOf("frame.tsv");
    const SaveExportOutcome outcome = saveOrExportWith(FileDialogMode::save, state, dialog.ask());

    // The second field is what sets the two modes apart: true after a save, false after an export.
    EXPECT_EQ(outcome, (SaveExportOutcome{true, true, true}));
    EXPECT_EQ(readFile(folder / "frame.tsv"), englishExampleTsv);
    // Checks the constant itself: 8 + 13 + 17 + 13 bytes, each CRLF counting as two.
    EXPECT_EQ(englishExampleTsv.size(), 51u);
    // Nothing but the chosen file may be left behind, such as a temporary file from the write.
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.tsv"}));
    EXPECT_EQ(state.currentPath, pathOf("frame.tsv"));
    EXPECT_FALSE(state.documentChanged);
    EXPECT_FALSE(state.showingSample);
    EXPECT_EQ(state.statusText, u"File saved   \u00B7   frame.tsv");
    EXPECT_EQ(state.currentDocument, exampleState().currentDocument);
}

TEST_F(SaveExport, FirstSaveProposesCutTsvALaterOneTheFullPath) {
    dialog.answer = pathOf("frame.tsv");
    saveOrExportWith(FileDialogMode::save, state, dialog.ask());
    // The first save cleared the flag. Raising it again makes the last check of this test depend
    // on the second save.
    state.documentChanged = true;
    dialog.answer = pathOf("second.tsv");
    saveOrExportWith(FileDialogMode::save, state, dialog.ask());
    dialog.answer = pathOf("report.csv");
    saveOrExportWith(FileDialogMode::exportCsv, state, dialog.ask());

    ASSERT_EQ(dialog.shown.size(), 3u);
    EXPECT_EQ(dialog.shown[0], fileDialogSetup(FileDialogMode::save, u""));
    EXPECT_EQ(dialog.shown[0].initialFileName, u"cut.tsv");
    // The proposal is taken before the answer is known, so the second dialog still shows the first
    // file, not second.tsv.
    EXPECT_EQ(dialog.shown[1].initialFileName, pathOf("frame.tsv"));
    EXPECT_EQ(dialog.shown[1].title, u"Save TSV");
    // Export proposes its fixed name even though the document has a path by now.
    EXPECT_EQ(dialog.shown[2].initialFileName, u"cut-report.csv");
    EXPECT_EQ(dialog.shown[2].title, u"Export CSV");
    // The export to report.csv came last and must not have become the document's path.
    EXPECT_EQ(state.currentPath, pathOf("second.tsv"));
    EXPECT_FALSE(state.documentChanged);
}

TEST_F(SaveExport, ExportWritesTheReportAndKeepsTheFlagsAndThePath) {
    struct Case {
        const char* name;
        bool changed;
        bool sample;
        std::u16string path;
    };
    const Case cases[] = {
        {"changed document with a file", true, false, u"C:\\jobs\\frame.tsv"},
        {"the example", false, true, u""},
        {"saved document", false, false, u"C:\\jobs\\frame.tsv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh example, then sets only the two flags and the path, so the
        // expected CSV is the same for all three. The later cases write over the report.csv of the
        // one before.
        state = exampleState();
        state.documentChanged = c.changed;
        state.showingSample = c.sample;
        state.currentPath = c.path;
        dialog.answer = pathOf("report.csv");
        dialog.shown.clear();

        EXPECT_EQ(saveOrExportWith(FileDialogMode::exportCsv, state, dialog.ask()),
                  (SaveExportOutcome{true, false, true}));
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0].initialFileName, u"cut-report.csv");
        EXPECT_EQ(readFile(folder / "report.csv"), englishExampleCsv);
        EXPECT_EQ(state.documentChanged, c.changed);
        EXPECT_EQ(state.showingSample, c.sample);
        EXPECT_EQ(state.currentPath, c.path);
        // The status text is the one thing an export does change in the state.
        EXPECT_EQ(state.statusText, u"File saved   \u00B7   report.csv");
    }
}

TEST_F(SaveExport, ExportWritesTheReportItIsGivenAndSaveStillWritesTheDocument) {
    // A plan other than the document's own report, as the fewest-bars plan is.
    const CutReport shown{{{"1", "Crossbar \xC3\x97 5", "5612", "388"}}, {"1", "5", "12", "388"}};
    dialog.answer = pathOf("report.csv");
    // The optional last argument replaces the state's own report in the file: one bar of 5 × 1120
    // + 4 × 3 = 5612 instead of the example's four. The state's report must not be replaced by it.
    EXPECT_EQ(saveOrExportWith(FileDialogMode::exportCsv, state, dialog.ask(), shown),
              (SaveExportOutcome{true, false, true}));
    EXPECT_EQ(readFile(folder / "report.csv"),
              "\xEF\xBB\xBF"
              "\"No.\";\"Parts\";\"Used, mm\";\"Offcut, mm\"\r\n"
              "\"1\";\"Crossbar \xC3\x97 5\";\"5612\";\"388\"\r\n"
              "\r\n"
              "\"Stock bars\";\"Pieces\";\"Kerf loss, mm\";\"Offcuts, mm\"\r\n"
              "\"1\";\"5\";\"12\";\"388\"\r\n");
    EXPECT_EQ(state.currentReport, exampleState().currentReport);
    EXPECT_TRUE(state.showingSample);

    dialog.answer = pathOf("frame.tsv");
    // The same report is passed to a save, which has to ignore it: the file holds all three rows
    // of the document, not just the crossbars.
    EXPECT_EQ(saveOrExportWith(FileDialogMode::save, state, dialog.ask(), shown),
              (SaveExportOutcome{true, true, true}));
    EXPECT_EQ(readFile(folder / "frame.tsv"), englishExampleTsv);
    EXPECT_EQ(state.currentPath, pathOf("frame.tsv"));
    EXPECT_FALSE(state.showingSample);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"frame.tsv", "report.csv"}));
}

TEST_F(SaveExport, ExportInRussianWritesRussianCaptionsAndStatus) {
    LanguageGuard russianLanguage{russian};
    // The fixture filled the state while English was in force, so it is built again to get Russian
    // piece names into the report.
    state = exampleState();
    dialog.answer = pathOf("report.csv");
    saveOrExportWith(FileDialogMode::exportCsv, state, dialog.ask());
    const std::optional<std::string> bytes = readFile(folder / "report.csv");
    ASSERT_TRUE(bytes.has_value());
    // Cuts out the caption line, up to the first line end, with the byte order mark still in
    // front.
    EXPECT_EQ(bytes->substr(0, bytes->find("\r\n")),
              "\xEF\xBB\xBF\"\xE2\x84\x96\";\"Детали\";\"Занято, мм\";\"Остаток, мм\"");
    EXPECT_NE(bytes->find("\"1\";\"Стойка \xC3\x97 2 + Планка \xC3\x97 1\";\"5586\";\"414\"\r\n"), std::string::npos);
    EXPECT_EQ(state.statusText, u"Файл сохранён   \u00B7   report.csv");
}

TEST_F(SaveExport, ExtensionIsCheckedWithoutRegardToCase) {
    dialog.answer = pathOf("FRAME.TSV");
    EXPECT_TRUE(saveOrExportWith(FileDialogMode::save, state, dialog.ask()).written);
    EXPECT_EQ(readFile(folder / "FRAME.TSV"), englishExampleTsv);
    EXPECT_EQ(state.statusText, u"File saved   \u00B7   FRAME.TSV");

    dialog.answer = pathOf("Report.Csv");
    EXPECT_TRUE(saveOrExportWith(FileDialogMode::exportCsv, state, dialog.ask()).written);
    EXPECT_EQ(readFile(folder / "Report.Csv"), englishExampleCsv);
}

// The extension is checked before the file is touched. Opening plan.txt for writing first would
// already have emptied it, and the "old" content would be gone.
TEST_F(SaveExport, WrongExtensionRaisesWriteAndWritesNothing) {
    struct Case {
        FileDialogMode mode;
        const char* name;
    };
    const Case cases[] = {
        {FileDialogMode::save, "plan.txt"},      {FileDialogMode::save, "plan.csv"},
        {FileDialogMode::save, "plan"},          {FileDialogMode::exportCsv, "plan.tsv"},
        {FileDialogMode::exportCsv, "plan.txt"}, {FileDialogMode::exportCsv, "plan.csv.bak"},
    };
    // An existing file at the chosen path stays as it was.
    writeFile(folder / "plan.txt", "old");
    // Values unlike those a successful save leaves behind, so that a flag, path or status updated
    // too early shows up in the comparison.
    state.documentChanged = true;
    state.showingSample = false;
    state.currentPath = u"C:\\jobs\\frame.tsv";
    state.statusText = u"Unsaved changes";
    const DocumentState before = state;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.answer = pathOf(c.name);
        EXPECT_EQ(messageOf([&] { saveOrExportWith(c.mode, state, dialog.ask()); }),
                  u"Cannot save. Check folder permissions and close the file in other applications.");
        expectSameState(state, before);
        EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"plan.txt"}));
        EXPECT_EQ(readFile(folder / "plan.txt"), "old");
    }
}

TEST_F(SaveExport, WriteIntoAMissingFolderRaisesWriteAndChangesNothing) {
    const DocumentState before = state;
    // std::pair deduces const char* for both names; the bare literals are arrays of 10 and 11
    // characters and would not share one type.
    for (const auto& [mode, name] :
         {std::pair{FileDialogMode::save, "frame.tsv"}, std::pair{FileDialogMode::exportCsv, "report.csv"}}) {
        SCOPED_TRACE(name);
        dialog.answer = platformPath(folder / "missing" / name);
        // The extensions are right here, so the error comes from the write itself. The state may
        // be updated only once the write has succeeded.
        EXPECT_EQ(messageOf([&] { saveOrExportWith(mode, state, dialog.ask()); }), localText("write"));
        expectSameState(state, before);
        // The missing folder must not be created on the way.
        EXPECT_TRUE(namesInFolder().empty());
    }
}

TEST_F(SaveExport, NoRowsOrACancelledDialogWriteNothing) {
    for (const FileDialogMode mode : {FileDialogMode::save, FileDialogMode::exportCsv}) {
        SCOPED_TRACE(static_cast<int>(mode));

        // No rows: nothing is asked at all.
        DocumentState empty;
        empty.statusText = u"Data stays on this computer";
        const DocumentState emptyBefore = empty;
        dialog.shown.clear();
        // A usable path, so that a dialog asked by mistake would not pass for a cancelled one.
        dialog.answer = pathOf("frame.tsv");
        EXPECT_EQ(saveOrExportWith(mode, empty, dialog.ask()), SaveExportOutcome{});
        EXPECT_TRUE(dialog.shown.empty());
        expectSameState(empty, emptyBefore);

        // Cancelled: asked once, nothing else.
        state = exampleState();
        state.documentChanged = true;
        state.showingSample = false;
        const DocumentState before = state;
        dialog.answer.clear();
        EXPECT_EQ(saveOrExportWith(mode, state, dialog.ask()), SaveExportOutcome{});
        // The list was still empty after the first half, so the one entry belongs to the cancelled
        // call.
        EXPECT_EQ(dialog.shown.size(), 1u);
        expectSameState(state, before);
        EXPECT_TRUE(namesInFolder().empty());
    }
}

TEST_F(SaveExport, AFailingDialogPropagatesAndChangesNothing) {
    const DocumentState before = state;
    // Lets the real fileDialogResult turn a failed dialog into its exception, which is thrown
    // inside saveOrExportWith and has to reach the caller with its message intact.
    const AskFilePath failing = [](const FileDialogSetup& setup) -> std::u16string {
        return fileDialogResult(setup, false, u"", 0x3003);
    };
    EXPECT_EQ(messageOf([&] { saveOrExportWith(FileDialogMode::save, state, failing); }), localText("write"));
    expectSameState(state, before);
}

TEST_F(SaveExport, OpenIsNotAWritingMode) {
    // The mode is refused before the dialog is shown, and as a programming error of its own type,
    // not as a message for the user.
    EXPECT_THROW(saveOrExportWith(FileDialogMode::open, state, dialog.ask()), std::invalid_argument);
    EXPECT_TRUE(dialog.shown.empty());
}

}  // namespace
}  // namespace kelmocut::commands
