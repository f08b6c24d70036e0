// Which notifications of the language box switch the language, and what a
// switch does to the document, its report and the status.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cut_report.hpp"
#include "document_state.hpp"
#include "language_guard.hpp"
#include "language_switch.hpp"
#include "message_catalog.hpp"
#include "message_texts.hpp"
#include "tsv_file.hpp"

namespace kelmocut::commands {
namespace {

// Cases print as their names in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// case types. Without it, a failing case would be printed as the raw bytes of its struct. The
// constraint keeps it away from types that have no name member.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using test_support::CleanEnglishState;
using test_support::expectSameState;
using test_support::messageOf;

// The box's other notifications, which choose nothing: CBN_DROPDOWN and
// CBN_CLOSEUP.
constexpr int cbnDropDown = 7;
constexpr int cbnCloseUp = 8;

// code and item are what the box reports: the notification and the index of its selected item. An
// empty language means that nothing is switched.
struct ChoiceCase {
    const char* name;
    int code;
    int item;
    std::optional<UiLanguage> language;
};

class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};

// Both conditions must hold: the code is the selection change, and the item is one of 0 to 2. A
// valid item with another code is refused just as an invalid item is.
TEST_P(LanguageChoice, OnlyASelectionChangeToAnItemCounts) {
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(languageChoice(c.code, c.item), c.language);
}

// The items stand in the order Russian, Kazakh, English. The indexes -1 and 3 lie just outside
// them, and the cases with another code carry a valid item, so that the code alone can be the
// reason for refusing. GoogleTest builds test names from these names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Notifications, LanguageChoice,
    ::testing::Values(ChoiceCase{"Russian", cbnSelChange, 0, russian}, ChoiceCase{"Kazakh", cbnSelChange, 1, kazakh},
                      ChoiceCase{"English", cbnSelChange, 2, english},
                      ChoiceCase{"NoSelection", cbnSelChange, -1, std::nullopt},
                      ChoiceCase{"PastTheItems", cbnSelChange, 3, std::nullopt},
                      ChoiceCase{"DropDown", cbnDropDown, 2, std::nullopt},
                      ChoiceCase{"CloseUp", cbnCloseUp, 2, std::nullopt}, ChoiceCase{"ClickCode", 0, 2, std::nullopt},
                      ChoiceCase{"DoubleClick", 2, 2, std::nullopt}, ChoiceCase{"SetFocus", 3, 0, std::nullopt},
                      ChoiceCase{"SelEndOk", 9, 1, std::nullopt}),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return param.param.name; });

// Takes the example of the given language, whichever is current. This needs the records to be
// stored in the order of the language values; at() throws for a value without a record.
std::string exampleOf(UiLanguage language) {
    return languageRecords().at(static_cast<std::size_t>(language)).sampleDocument;
}

// Cell 0 is the name, 1 the length and 2 the quantity. The test compares columns because a switch
// translates the names and leaves the numbers alone.
std::vector<std::string> column(const CutDocument& document, std::size_t cell) {
    std::vector<std::string> cells;
    for (const PieceRow& row : document.rows) cells.push_back(row.cells.at(cell));
    return cells;
}

class LanguageSwitch : public CleanEnglishState {};

TEST_F(LanguageSwitch, EnglishWhileTheRussianExampleIsShown) {
    setCurrentLanguage(russian);
    replaceDocument(exampleOf(russian), u"", true);
    // A copy, since the switch overwrites the document in the state.
    const CutDocument russianExample = documentState().currentDocument;
    // Drops whatever the set-up has recorded, so that the check at the end sees the switch alone.
    refreshes.clear();

    switchLanguage(english, documentState());

    const DocumentState& state = documentState();
    EXPECT_EQ(currentLanguage(), english);
    EXPECT_EQ(column(state.currentDocument, 0), (std::vector<std::string>{"Post", "Crossbar", "Strip"}));
    EXPECT_EQ(column(state.currentDocument, 1), column(russianExample, 1));
    EXPECT_EQ(column(state.currentDocument, 2), column(russianExample, 2));
    EXPECT_EQ(state.currentDocument.stockText, russianExample.stockText);
    EXPECT_EQ(state.currentDocument.kerfText, russianExample.kerfText);
    EXPECT_EQ(state.currentReport, computeReport(state.currentDocument));
    EXPECT_FALSE(state.documentChanged);
    EXPECT_TRUE(state.showingSample);
    EXPECT_TRUE(state.currentPath.empty());
    EXPECT_EQ(state.statusText, u"Example data");
    EXPECT_TRUE(refreshes.empty());  // the shell refreshes with the selected row
}

// Covers all nine pairs, the three from a language to itself included.
TEST_F(LanguageSwitch, EveryPairOfLanguagesGivesTheTargetsExample) {
    for (UiLanguage from : {russian, kazakh, english}) {
        for (UiLanguage to : {russian, kazakh, english}) {
            setCurrentLanguage(from);
            replaceDocument(exampleOf(from), u"", true);
            switchLanguage(to, documentState());
            const DocumentState& state = documentState();
            EXPECT_EQ(state.currentDocument, parseDocumentText(exampleOf(to))) << from << "->" << to;
            EXPECT_EQ(state.currentReport, computeReport(state.currentDocument)) << from << "->" << to;
            // localText reads the current language, so this check also fails if the switch leaves
            // the language as it was.
            EXPECT_EQ(state.statusText, localText("sample")) << from << "->" << to;
            // The figures fit together: 4 + 6 + 5 = 15 pieces take 19920 mm, four lengths of 6000
            // leave 4080 mm beside them, and 4080 is 33 + 4047.
            EXPECT_EQ(state.currentReport.totals, (std::vector<std::string>{"4", "15", "33", "4047"}));
        }
    }
}

struct FileCase {
    const char* name;
    bool changed;
    const char16_t* status;  // in Kazakh, the language switched to
};

// WithParamInterface adds the parameter without a second test base class, which TestWithParam
// would bring in beside the fixture's own.
class LanguageSwitchAfterOpening : public CleanEnglishState, public ::testing::WithParamInterface<FileCase> {};

// With showingSample off, the switch rebuilds the status and nothing else in the state. The path
// itself stays, although the status no longer names the file.
TEST_P(LanguageSwitchAfterOpening, KeepsTheDocumentAndDropsTheFileName) {
    replaceDocument("6000\t3\nPost\t2450\t4\n", u"C:\\jobs\\frame.tsv", false);
    if (GetParam().changed) {
        CutDocument copy = copyCurrentDocument();
        copy.rows.push_back(PieceRow{{"Strip", "680", "5"}});
        commitDocumentChange(copy, 1);
    }
    const DocumentState before = documentState();
    // If the status were already the expected one, a switch that never touched it would pass.
    ASSERT_NE(before.statusText, GetParam().status);

    switchLanguage(kazakh, documentState());

    const DocumentState& state = documentState();
    EXPECT_EQ(state.statusText, GetParam().status);
    EXPECT_EQ(state.currentDocument, before.currentDocument);
    EXPECT_EQ(state.currentReport, before.currentReport);
    EXPECT_EQ(state.documentChanged, before.documentChanged);
    EXPECT_FALSE(state.showingSample);
    EXPECT_EQ(state.currentPath, u"C:\\jobs\\frame.tsv");
}

INSTANTIATE_TEST_SUITE_P(Status, LanguageSwitchAfterOpening,
                         ::testing::Values(FileCase{"Loaded", false, u"Деректер компьютеріңізде сақталады"},
                                           FileCase{"Changed", true, u"Сақталмаған өзгерістер бар"}),
                         [](const ::testing::TestParamInfo<FileCase>& param) { return param.param.name; });

// Choosing the current language is no shortcut: the example is read again and replaces what the
// state holds.
TEST_F(LanguageSwitch, TheSameLanguageAgainRunsTheWholeSwitch) {
    replaceDocument(exampleOf(english), u"", true);
    DocumentState& state = documentState();
    // Traces that only a full switch would wipe out.
    state.currentDocument.rows.at(0).cells.at(0) = "Renamed";
    state.currentReport = emptyReport();
    state.statusText = u"Data saved   \u00B7   old.tsv";

    switchLanguage(english, state);

    EXPECT_EQ(state.currentDocument, parseDocumentText(exampleOf(english)));
    EXPECT_EQ(state.currentReport, computeReport(state.currentDocument));
    EXPECT_EQ(state.statusText, u"Example data");
}

// The document and report go into the state passed in. Its document is empty at first, so the flag
// alone makes the switch load the example.
TEST_F(LanguageSwitch, WorksOnTheStateItIsGiven) {
    DocumentState local;
    local.showingSample = true;
    const DocumentState globalBefore = documentState();
    switchLanguage(russian, local);
    EXPECT_EQ(local.currentDocument, parseDocumentText(exampleOf(russian)));
    expectSameState(documentState(), globalBefore);
}

TEST_F(LanguageSwitch, WithoutTheExampleNoExampleIsRead) {
    replaceDocument("6000\t3\nPost\t2450\t4\n", u"", false);
    int reads = 0;
    // The reader is passed in to count its calls. Its text is no valid document, so using it would
    // also show as a failure.
    switchLanguage(russian, documentState(), [&reads](UiLanguage) {
        ++reads;
        return std::string("not a document");
    });
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(documentState().statusText, u"Данные хранятся на вашем компьютере");
}

struct FailureCase {
    const char* name;
    std::string example;
};

class LanguageSwitchFailure : public CleanEnglishState, public ::testing::WithParamInterface<FailureCase> {};

// Whether parsing or the report fails, nothing is installed, and the
// language goes back so that the kept example and status still match it.
TEST_P(LanguageSwitchFailure, LeavesStateAndLanguageAsTheyWere) {
    setCurrentLanguage(russian);
    replaceDocument(exampleOf(russian), u"", true);
    const DocumentState before = documentState();
    const std::string broken = GetParam().example;
    // -1 is no language, so the check below also proves that the reader was called, and with the
    // new language.
    UiLanguage asked = -1;

    const std::u16string message = messageOf([&] {
        switchLanguage(english, documentState(), [&](UiLanguage language) {
            asked = language;
            return broken;
        });
    });

    EXPECT_EQ(asked, english);
    EXPECT_FALSE(message.empty());
    expectSameState(documentState(), before);
    EXPECT_EQ(currentLanguage(), russian);
}

// The texts range from nothing at all, over a row with two cells and a stock of 0, to well-formed
// rows that cannot be planned: 7000 mm out of 6000, and two parts named Post.
INSTANTIATE_TEST_SUITE_P(Examples, LanguageSwitchFailure,
                         ::testing::Values(FailureCase{"EmptyText", ""},
                                           FailureCase{"BadLine", "6000\t3\nPost\t2450\n"},
                                           FailureCase{"StockOutOfRange", "0\t3\nPost\t2450\t4\n"},
                                           FailureCase{"PartLongerThanStock", "6000\t3\nPost\t7000\t1\n"},
                                           FailureCase{"DuplicateNames", "6000\t3\nPost\t2450\t1\nPost\t100\t1\n"}),
                         [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// The language has to change before the example is read, or the message would come in the old one.
// The failure then puts it back.
TEST_F(LanguageSwitch, TheFailureIsRaisedInTheChosenLanguage) {
    setCurrentLanguage(russian);
    replaceDocument(exampleOf(russian), u"", true);
    const std::u16string message =
        messageOf([] { switchLanguage(english, documentState(), [](UiLanguage) { return std::string(); }); });
    // After the failed switch the language is Russian again, so English must be set before the
    // expected text is looked up.
    setCurrentLanguage(english);
    EXPECT_EQ(message, localText("read"));
}

}  // namespace
}  // namespace kelmocut::commands
