// The dispatcher's guard and its table of commands.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "command_ids.hpp"
#include "dispatch_rules.hpp"

namespace kelmocut::commands {
namespace {

// Cases print as their names in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GuardCase and EditorCase both reach this through their name member; without it, a failing
// parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The fields follow the parameters of commandAllowed, apart from the main window flag, which the
// parameterized test supplies itself. The two button flags are independent, so a case can claim
// that a missing button is enabled.
struct GuardCase {
    const char* name;
    int id;
    bool refreshing;
    bool buttonExists;
    bool buttonEnabled;
    bool allowed;
};

class Guard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(Guard, DecidesInItsOrder) {
    const GuardCase& c = GetParam();
    // The third argument says that the main window is enabled. It is fixed to true here so that a
    // refusal comes from the id, the refresh or the button; the false value has its own test
    // below.
    EXPECT_EQ(commandAllowed(c.id, c.refreshing, true, c.buttonExists, c.buttonEnabled), c.allowed);
}

// Save shows the button rule: 103 has a button, but a disabled one, so it is refused. Language,
// 112, passes with the same flags because no button is consulted for it, yet a running refresh
// still stops it. The ids 113, 114 and 117 are refused even with an enabled button, so an unknown
// id never gets through on its flags alone.
INSTANTIATE_TEST_SUITE_P(
    Commands, Guard,
    ::testing::Values(GuardCase{"NewWithEnabledButton", 101, false, true, true, true},
                      GuardCase{"StockWithEnabledButton", 111, false, true, true, true},
                      GuardCase{"SaveDisabledAsWithoutRows", 103, false, true, false, false},
                      GuardCase{"ExportDisabledAsWithoutRows", 104, false, true, false, false},
                      GuardCase{"EditWithoutSelection", 107, false, true, false, false},
                      GuardCase{"DeleteWithoutSelection", 108, false, true, false, false},
                      GuardCase{"NewWithoutButton", 101, false, false, false, false},
                      // A missing control is never reported as enabled, but must not pass if it were.
                      GuardCase{"MissingButtonClaimedEnabled", 105, false, false, true, false},
                      GuardCase{"IdWithoutButton109", 109, false, false, false, false},
                      GuardCase{"IdWithoutButton110", 110, false, false, false, false},
                      GuardCase{"LanguageNeedsNoButton", 112, false, false, false, true},
                      GuardCase{"LanguageDespiteDisabledFlag", 112, false, true, false, true},
                      // The plan switch has no button: Ctrl+B and the menu work whatever the guard is told.
                      GuardCase{"FewestBarsNeedsNoButton", 115, false, false, false, true},
                      GuardCase{"RefreshingDropsFewestBars", 115, true, false, false, false},
                      // Nor has Print: Ctrl+P and its menu item, whether or not there are rows to print.
                      GuardCase{"PrintNeedsNoButton", 116, false, false, false, true},
                      GuardCase{"RefreshingDropsPrint", 116, true, false, false, false},
                      GuardCase{"JustAbovePrint", 117, false, true, true, false},
                      GuardCase{"RefreshingDropsEnabledNew", 101, true, true, true, false},
                      GuardCase{"RefreshingDropsLanguage", 112, true, false, false, false},
                      GuardCase{"Zero", 0, false, true, true, false},
                      GuardCase{"IdOkFromDialogManager", 1, false, true, true, false},
                      GuardCase{"IdCancelFromDialogManager", 2, false, true, true, false},
                      GuardCase{"JustBelow", 100, false, true, true, false},
                      GuardCase{"PartsList", 113, false, true, true, false},
                      GuardCase{"ResultList", 114, false, true, true, false},
                      GuardCase{"LargestWord", 0xFFFF, false, true, true, false},
                      GuardCase{"Negative", -1, false, true, true, false}),
    [](const ::testing::TestParamInfo<GuardCase>& param) { return param.param.name; });

TEST(Guard, RefreshingIgnoresEveryId) {
    for (int id = 0; id <= 300; ++id) {
        // Every other argument favours the command, so the refresh flag alone must cause the
        // refusal. The range includes 112, 115 and 116, which need no button and would otherwise
        // pass.
        EXPECT_FALSE(commandAllowed(id, true, true, true, true)) << id;
    }
}

TEST(Guard, ADisabledMainWindowIgnoresEveryId) {
    // While the row editor or a question is open, a posted command must not
    // open a second dialog over it.
    for (int id = 0; id <= 300; ++id) {
        // Only the window flag speaks against the command here: no refresh is running and the
        // button is there and enabled.
        EXPECT_FALSE(commandAllowed(id, false, false, true, true)) << id;
    }
}

TEST(Guard, OnlyTheButtonCommandsAskForTheirButton) {
    std::vector<int> guarded;
    for (int id = 0; id <= 300; ++id) {
        // Collecting the ids instead of testing a few finds both missing and surplus ones. The
        // result must be 101 to 111 without gaps, so 109 and 110 count as guarded although the
        // command table has no action for them.
        if (guardedByButton(id)) guarded.push_back(id);
        // Whatever the guard is told about a button, ids outside 101..112,
        // the plan switch and Print never run.
        if ((id < 101 || id > 112) && id != window::fewestBarsCommand && id != window::printCommand) {
            EXPECT_FALSE(commandAllowed(id, false, true, true, true)) << id;
        }
    }
    std::vector<int> expected;
    for (int id = 101; id <= 111; ++id) expected.push_back(id);
    EXPECT_EQ(guarded, expected);
}

TEST(CommandTable, EachIdItsActionAndWhetherItConfirmsFirst) {
    using window::addRowCommand, window::deleteRowCommand, window::editRowCommand;
    using window::exampleCommand, window::exportCsvCommand, window::languageCommand;
    using window::fewestBarsCommand, window::printCommand, window::stockAndKerfCommand;
    using window::newDocumentCommand, window::openCommand, window::saveCommand;
    struct Row {
        int id;
        CommandAction action;
        // This is false for deleteRow even though deleting a row has a question of its own; the
        // flag stands for the confirmation that comes before the action starts.
        bool confirms;
    };
    const std::vector<Row> table{
        {newDocumentCommand, CommandAction::newDocument, true},
        {openCommand, CommandAction::open, true},
        {saveCommand, CommandAction::save, false},
        {exportCsvCommand, CommandAction::exportCsv, false},
        {exampleCommand, CommandAction::example, true},
        {addRowCommand, CommandAction::addRow, false},
        {editRowCommand, CommandAction::editRow, false},
        {deleteRowCommand, CommandAction::deleteRow, false},
        {stockAndKerfCommand, CommandAction::stockAndKerf, false},
        {languageCommand, CommandAction::language, false},
        {fewestBarsCommand, CommandAction::fewestBars, false},
        {printCommand, CommandAction::print, false},
    };
    // The table above uses the named constants, so a renumbered constant would change both the
    // lookup and the expectation and go unnoticed. The literal numbers pin the values, and the
    // guard cases above rely on the same literals.
    EXPECT_EQ(newDocumentCommand, 101);
    EXPECT_EQ(stockAndKerfCommand, 111);
    EXPECT_EQ(languageCommand, 112);
    EXPECT_EQ(fewestBarsCommand, 115);
    EXPECT_EQ(printCommand, 116);
    for (const Row& row : table) {
        EXPECT_EQ(commandAction(row.id), (CommandEntry{row.action, row.confirms})) << row.id;
    }
}

TEST(CommandTable, NoActionOutsideTheTable) {
    // The gaps inside the range matter as much as its ends: 109 and 110 lie between the row
    // commands and stockAndKerf, and 113 and 114 between language and fewestBars.
    for (int id : {-1, 0, 1, 2, 100, 109, 110, 113, 114, 117, 0xFFFF}) {
        EXPECT_EQ(commandAction(id), std::nullopt) << id;
    }
}

struct EditorCase {
    const char* name;
    CommandAction action;
    int selectedRow;
    // No value means that no editor is to be opened, which is different from a call whose row is
    // -1.
    std::optional<RowEditorCall> call;
};

class EditorCalls : public ::testing::TestWithParam<EditorCase> {};

// A pure mapping from action and selection to the call, so no window or document state has to be
// prepared.
TEST_P(EditorCalls, RowAndMode) {
    const EditorCase& c = GetParam();
    EXPECT_EQ(rowEditorCall(c.action, c.selectedRow), c.call);
}

// A selection of -1 is handled in three ways. Adding ignores the selection and always passes -1,
// even with row 3 selected; editing has nothing to work on and gives no call; stock and kerf still
// opens, passing -1. Other negative values are brought to the same -1, as -7 shows, so the editor
// sees a single value for no row.
INSTANTIATE_TEST_SUITE_P(
    Commands, EditorCalls,
    ::testing::Values(
        EditorCase{"AddAppendsWhateverIsSelected", CommandAction::addRow, 3, RowEditorCall{false, -1}},
        EditorCase{"AddWithoutSelection", CommandAction::addRow, -1, RowEditorCall{false, -1}},
        EditorCase{"EditTheSelectedRow", CommandAction::editRow, 3, RowEditorCall{false, 3}},
        EditorCase{"EditTheFirstRow", CommandAction::editRow, 0, RowEditorCall{false, 0}},
        EditorCase{"EditWithoutSelectionStops", CommandAction::editRow, -1, std::nullopt},
        EditorCase{"StockKeepsTheSelectedRow", CommandAction::stockAndKerf, 4, RowEditorCall{true, 4}},
        EditorCase{"StockWithoutSelectionPassesMinusOne", CommandAction::stockAndKerf, -1, RowEditorCall{true, -1}},
        EditorCase{"StockWithOtherNegativeIsNone", CommandAction::stockAndKerf, -7, RowEditorCall{true, -1}},
        EditorCase{"DeleteOpensNoEditor", CommandAction::deleteRow, 2, std::nullopt},
        EditorCase{"NewOpensNoEditor", CommandAction::newDocument, 2, std::nullopt},
        EditorCase{"LanguageOpensNoEditor", CommandAction::language, 2, std::nullopt}),
    [](const ::testing::TestParamInfo<EditorCase>& param) { return param.param.name; });

}  // namespace
}  // namespace kelmocut::commands
