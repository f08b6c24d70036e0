// The common file dialogs: their set-up for each mode and language, the
// file name buffer, and what an answer means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_dialog_rules.hpp"
#include "language_guard.hpp"
#include "message_texts.hpp"
#include "text_conversion.hpp"

namespace kelmocut::commands {
namespace {

using namespace std::string_literals;
using test_support::LanguageGuard;
using test_support::messageOf;

// The set-up is compared as one value, so expected spells out its members in order: mode, a flag
// that is true for both saving modes, extension, type name, filter, title, proposed name, dialog
// flags and the key of the failure text.
struct SetupCase {
    const char* name;
    UiLanguage language;
    FileDialogMode mode;
    std::u16string currentPath;
    FileDialogSetup expected;
};

TEST(FileDialogSetups, FollowTheModeTheLanguageAndTheCurrentPath) {
    const std::u16string path = u"C:\\jobs\\frame.tsv";
    // The filter is a label and a pattern, each ended by a zero, with one more zero to end the
    // list. The s suffix keeps those zeros: built from a plain literal the string would stop after
    // the label. With it the text has 16 + 1 + 5 + 2 = 24 units.
    const std::u16string tsvFilter = u"TSV data (*.tsv)\0*.tsv\0\0"s;
    const std::u16string csvFilter = u"CSV report (*.csv)\0*.csv\0\0"s;
    const SetupCase cases[] = {
        {"open proposes no name, even with a current path",
         english,
         FileDialogMode::open,
         path,
         {FileDialogMode::open, false, u"tsv", u"TSV data", tsvFilter, u"Open TSV", u"", 0x0208180C, "read"}},
        {"first save proposes cut.tsv",
         english,
         FileDialogMode::save,
         u"",
         {FileDialogMode::save, true, u"tsv", u"TSV data", tsvFilter, u"Save TSV", u"cut.tsv", 0x0208080E, "write"}},
        {"a later save proposes the full current path",
         english,
         FileDialogMode::save,
         path,
         {FileDialogMode::save, true, u"tsv", u"TSV data", tsvFilter, u"Save TSV", path, 0x0208080E, "write"}},
        {"export always proposes cut-report.csv",
         english,
         FileDialogMode::exportCsv,
         path,
         {FileDialogMode::exportCsv, true, u"csv", u"CSV report", csvFilter, u"Export CSV", u"cut-report.csv",
          0x0208080E, "write"}},
        {"open in Russian",
         russian,
         FileDialogMode::open,
         u"",
         {FileDialogMode::open, false, u"tsv", u"Таблица TSV", u"Таблица TSV (*.tsv)\0*.tsv\0\0"s, u"Открыть TSV", u"",
          0x0208180C, "read"}},
        {"save in Russian",
         russian,
         FileDialogMode::save,
         u"",
         {FileDialogMode::save, true, u"tsv", u"Таблица TSV", u"Таблица TSV (*.tsv)\0*.tsv\0\0"s, u"Сохранить TSV",
          u"cut.tsv", 0x0208080E, "write"}},
        {"export in Russian",
         russian,
         FileDialogMode::exportCsv,
         u"",
         {FileDialogMode::exportCsv, true, u"csv", u"Отчёт CSV", u"Отчёт CSV (*.csv)\0*.csv\0\0"s, u"Экспорт в CSV",
          u"cut-report.csv", 0x0208080E, "write"}},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The title, type name and filter label follow the current language, so the guard must
        // stand before the call.
        LanguageGuard language{c.language};
        EXPECT_EQ(fileDialogSetup(c.mode, c.currentPath), c.expected);
    }
}

// The extension is what follows the last dot of the file name, and it is replaced unless it is tsv
// in either case. So data.tsv.txt loses just .txt, and "data." does not end up with two dots. A
// dot in a folder name does not count, and a name whose sole dot comes first, like .txt, has no
// extension and gets .tsv added.
TEST(FileDialogSetups, SaveProposesAFileOfAnotherExtensionAsTsv) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\jobs\\frame.tsv", u"C:\\jobs\\frame.tsv"},
        {u"C:\\jobs\\frame.TSV", u"C:\\jobs\\frame.TSV"},
        {u"C:\\jobs\\data.txt", u"C:\\jobs\\data.tsv"},
        {u"C:\\jobs\\data.tsv.txt", u"C:\\jobs\\data.tsv.tsv"},
        {u"C:\\jobs\\data", u"C:\\jobs\\data.tsv"},
        {u"C:\\jobs\\data.", u"C:\\jobs\\data.tsv"},
        {u"C:\\my.jobs\\data", u"C:\\my.jobs\\data.tsv"},
        {u"C:\\jobs\\.txt", u"C:\\jobs\\.txt.tsv"},
        {u"/home/u/\u0437\u0430\u043a\u0430\u0437.csv", u"/home/u/\u0437\u0430\u043a\u0430\u0437.tsv"},
        {u"D:data.tsvx", u"D:data.tsv"},
    };
    for (const auto& [path, proposed] : cases) {
        SCOPED_TRACE(toUtf8(path));
        EXPECT_EQ(pathWithTsvExtension(path), proposed);
        LanguageGuard language{english};
        EXPECT_EQ(fileDialogSetup(FileDialogMode::save, path).initialFileName, proposed);
    }
}

// Added up, these are the numbers in the set-up cases: 0x0208180C to open and 0x0208080E to save.
// The two differ in 0x1000 and 0x2, so a flag meant for both has to go into both constants.
TEST(FileDialogSetups, FlagsAreTheNamedOfnFlags) {
    // The same numbers as commdlg.h: OFN_EXPLORER, OFN_FILEMUSTEXIST,
    // OFN_PATHMUSTEXIST, OFN_HIDEREADONLY, OFN_NOCHANGEDIR,
    // OFN_DONTADDTORECENT; the save dialogs OFN_OVERWRITEPROMPT instead of
    // OFN_FILEMUSTEXIST.
    EXPECT_EQ(openDialogFlags, 0x00080000u | 0x1000u | 0x800u | 0x4u | 0x8u | 0x02000000u);
    EXPECT_EQ(saveDialogFlags, 0x00080000u | 0x2u | 0x800u | 0x4u | 0x8u | 0x02000000u);
}

TEST(FileNameBuffer, HoldsTheInitialNameInZeroFilledSpace) {
    LanguageGuard language{english};
    struct Case {
        const char* name;
        std::u16string initialName;
        std::u16string expectedText;  // up to the first zero
    };
    // With 32768 units in the buffer this name has 32767, which leaves one for the zero that ends
    // it.
    const std::u16string longest(fileNameBufferUnits - 1, u'a');
    const Case cases[] = {
        {"open: empty", u"", u""},
        {"save: cut.tsv", u"cut.tsv", u"cut.tsv"},
        {"a name that just fits", longest, longest},
        {"a longer one is cut to leave the terminator", longest + u"bcd", longest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileDialogSetup setup = fileDialogSetup(FileDialogMode::save, u"");
        // The name is put in directly, past the extension rule, so that the buffer alone decides
        // what becomes of it.
        setup.initialFileName = c.initialName;
        const std::vector<char16_t> buffer = fileNameBuffer(setup);
        // The size is fixed whatever the name, because the dialog writes the chosen path back into
        // the same buffer.
        ASSERT_EQ(buffer.size(), 32768u);
        const std::u16string_view all(buffer.data(), buffer.size());
        EXPECT_EQ(all.substr(0, all.find(u'\0')), c.expectedText);
        // The search starts at the terminator, so stray units after the name would be found even
        // though the check above stops at the first zero.
        EXPECT_EQ(all.find_first_not_of(u'\0', c.expectedText.size()), std::u16string_view::npos);
    }
}

// The answer depends on three things in turn: an accepted dialog gives the path, a refused one
// with error 0 gives an empty path, and a refused one with another error raises the message of the
// mode.
TEST(FileDialogResults, PathCancellationOrTheModesFailure) {
    LanguageGuard language{english};
    const FileDialogSetup open = fileDialogSetup(FileDialogMode::open, u"");
    const FileDialogSetup save = fileDialogSetup(FileDialogMode::save, u"");
    const FileDialogSetup exportCsv = fileDialogSetup(FileDialogMode::exportCsv, u"");

    // The text up to the first zero of the buffer; what follows is not read.
    const std::u16string buffer = u"C:\\jobs\\frame.tsv\0old-name.tsv\0"s;
    // The old name after the zero stands for what a longer earlier text may leave in the buffer.
    EXPECT_EQ(fileDialogResult(save, true, buffer, 0), u"C:\\jobs\\frame.tsv");
    EXPECT_EQ(fileDialogResult(open, true, u"D:\\a.tsv", 0), u"D:\\a.tsv");  // no zero at all

    // Closed without a choice: CommDlgExtendedError is 0.
    for (const FileDialogSetup* setup : {&open, &save, &exportCsv}) {
        EXPECT_EQ(fileDialogResult(*setup, false, buffer, 0), u"");
    }

    // The dialog itself failed (here FNERR_BUFFERTOOSMALL, CDERR_INITIALIZATION).
    for (const std::uint32_t error : {0x3003u, 0x0002u}) {
        EXPECT_EQ(messageOf([&] { fileDialogResult(open, false, buffer, error); }),
                  u"Cannot read the file. Choose a UTF-8 TSV file up to 2 MB.");
        // Saving and exporting share one message, and the error number does not change it.
        EXPECT_EQ(messageOf([&] { fileDialogResult(save, false, buffer, error); }), localText("write"));
        EXPECT_EQ(messageOf([&] { fileDialogResult(exportCsv, false, buffer, error); }), localText("write"));
    }
}

}  // namespace
}  // namespace kelmocut::commands
