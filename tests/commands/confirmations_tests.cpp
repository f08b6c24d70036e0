// The unsaved-changes and delete questions: when each is asked, what each
// answer does, and the whole flows run against fakes of the message box and
// of saving.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "confirmations.hpp"
#include "cut_report.hpp"
#include "document_state.hpp"
#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "message_texts.hpp"
#include "table_views.hpp"

namespace kelmocut::commands {
namespace {

// Cases print as their names in failure messages.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this overload through the namespace of the case type and uses it instead of
// dumping the bytes of the object. The constraint limits it to types with a name member, here
// DiscardCase and RemovalCase.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

using test_support::CleanEnglishState;
using test_support::expectSameState;
using test_support::messageOf;

// The answers a message box can give, with the ones a box does not offer.
const std::vector<Answer> everyAnswer{Answer{0}, Answer::ok, Answer::cancel, Answer{3},
                                      Answer{4}, Answer{5},  Answer::yes,    Answer::no};

// Sets only what the discard question depends on. The report, path and status text keep their
// defaults and are not derived from the rows, so tests that compare reports load a document
// through replaceDocument instead.
DocumentState stateWith(bool changed, std::size_t rows) {
    DocumentState state;
    state.documentChanged = changed;
    state.currentDocument.rows.assign(rows, PieceRow{{"Post", "2450", "4"}});
    return state;
}

// The change mark decides first: three unchanged rows raise no question. Once it is set, only an
// empty table differs from a filled one, so 1 and 300 rows give the same result.
TEST(DiscardQuestion, DependsOnTheChangeMarkAndTheRows) {
    EXPECT_EQ(discardQuestion(stateWith(false, 0)), DiscardQuestion::none);
    EXPECT_EQ(discardQuestion(stateWith(false, 3)), DiscardQuestion::none);
    EXPECT_EQ(discardQuestion(stateWith(true, 0)), DiscardQuestion::unsavedEmptyTable);
    EXPECT_EQ(discardQuestion(stateWith(true, 1)), DiscardQuestion::unsavedChanges);
    EXPECT_EQ(discardQuestion(stateWith(true, 300)), DiscardQuestion::unsavedChanges);
}

TEST(DiscardQuestion, BoxesInTheCurrentLanguage) {
    test_support::LanguageGuard language(english);
    EXPECT_EQ(discardQuestionKey(DiscardQuestion::unsavedChanges), "unsaved");
    EXPECT_EQ(discardQuestionKey(DiscardQuestion::unsavedEmptyTable), "clearUnsaved");
    EXPECT_EQ(discardQuestionKey(DiscardQuestion::none), "");
    EXPECT_EQ(discardQuestionBox(DiscardQuestion::unsavedChanges),
              (Question{u"Save your changes before continuing?", 0x23}));
    EXPECT_EQ(discardQuestionBox(DiscardQuestion::unsavedEmptyTable),
              (Question{u"Continue without saving this empty table?", 0x121}));
    EXPECT_EQ(discardQuestionBox(DiscardQuestion::none), std::nullopt);

    // The text is looked up when the box is built, so a language switched between two calls
    // already shows in the second one.
    setCurrentLanguage(russian);
    EXPECT_EQ(discardQuestionBox(DiscardQuestion::unsavedChanges)->text, u"Сохранить изменения перед продолжением?");
}

TEST(DiscardOutcome, EveryAnswerOfEveryQuestion) {
    using enum DiscardOutcome;
    for (Answer answer : everyAnswer) {
        EXPECT_EQ(discardOutcome(DiscardQuestion::none, answer), goOn) << static_cast<int>(answer);

        // Only yes and no have a meaning here; ok, cancel and the codes this box does not offer
        // fall to stop, so an unexpected answer never discards the changes.
        const DiscardOutcome changes = answer == Answer::yes ? saveThenDecide : answer == Answer::no ? goOn : stop;
        EXPECT_EQ(discardOutcome(DiscardQuestion::unsavedChanges, answer), changes) << static_cast<int>(answer);

        // The same answer can mean different things: ok goes on here but stops at the
        // unsaved-changes question, and yes, which would save there, stops here.
        const DiscardOutcome empty = answer == Answer::ok ? goOn : stop;
        EXPECT_EQ(discardOutcome(DiscardQuestion::unsavedEmptyTable, answer), empty) << static_cast<int>(answer);
    }
}

// A message box and a save that record how they were used.
struct Fakes {
    // With these defaults a question is cancelled and a save reports failure, so a test must
    // choose explicitly any answer that lets the action go on.
    Answer answer = Answer::cancel;
    bool saveResult = false;
    std::vector<Question> asked;
    int saves = 0;

    // The callable holds a pointer to this object, so the Fakes must outlive it and stay in place.
    // In return, the test can read the recorded questions directly after the call.
    AskQuestion ask() {
        return [this](const Question& question) {
            asked.push_back(question);
            return answer;
        };
    }
    SaveDocument save() {
        return [this] {
            // The count goes up before the result is returned, so a save that reports false is
            // still seen as one attempt.
            ++saves;
            return saveResult;
        };
    }
};

struct DiscardCase {
    const char* name;
    bool changed;
    std::size_t rows;
    Answer answer;
    // This is true even in cases that must not save, such as NoLosesTheChanges; there only the
    // expected count of 0 shows that the save was left alone.
    bool saveResult;
    bool goesOn;
    std::optional<std::uint32_t> askedStyle;  // none: no question
    int saves;
};

// The parameter interface is added separately because CleanEnglishState is already a GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class ConfirmDiscard : public CleanEnglishState, public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(ConfirmDiscard, AsksAndDecides) {
    const DiscardCase& c = GetParam();
    documentState() = stateWith(c.changed, c.rows);
    // Asking and deciding must not alter the document state themselves. Even in YesAndSaved the
    // change mark stays set, since the fake save does not clear it and confirmDiscardWith must not
    // do so on its behalf.
    const DocumentState before = documentState();
    Fakes fakes;
    fakes.answer = c.answer;
    fakes.saveResult = c.saveResult;

    EXPECT_EQ(confirmDiscardWith(fakes.ask(), fakes.save()), c.goesOn);

    if (c.askedStyle) {
        // ASSERT rather than EXPECT, because the next lines index the first question and must not
        // run when none was asked.
        ASSERT_EQ(fakes.asked.size(), 1u);
        EXPECT_EQ(fakes.asked[0].style, *c.askedStyle);
        EXPECT_EQ(fakes.asked[0].text, *c.askedStyle == unsavedChangesStyle
                                           ? u"Save your changes before continuing?"
                                           : u"Continue without saving this empty table?");
    } else {
        EXPECT_TRUE(fakes.asked.empty());
    }
    EXPECT_EQ(fakes.saves, c.saves);
    expectSameState(documentState(), before);
}

// In YesButSaveCancelled, three changed rows raise the unsaved-changes question, yes runs the save
// once, and its false result keeps the pending action from going on. With YesAndSaved only the
// save result differs, and the action goes on. The names become part of the test names, so each
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConfirmDiscard,
    ::testing::Values(
        DiscardCase{"NeverChangedWithRows", false, 3, Answer::cancel, false, true, std::nullopt, 0},
        DiscardCase{"NeverChangedEmpty", false, 0, Answer::cancel, false, true, std::nullopt, 0},
        DiscardCase{"YesAndSaved", true, 3, Answer::yes, true, true, unsavedChangesStyle, 1},
        DiscardCase{"YesButSaveCancelled", true, 3, Answer::yes, false, false, unsavedChangesStyle, 1},
        DiscardCase{"NoLosesTheChanges", true, 3, Answer::no, true, true, unsavedChangesStyle, 0},
        DiscardCase{"CancelStays", true, 3, Answer::cancel, true, false, unsavedChangesStyle, 0},
        DiscardCase{"UnexpectedAnswerStays", true, 3, Answer{0}, true, false, unsavedChangesStyle, 0},
        DiscardCase{"EmptyTableOk", true, 0, Answer::ok, true, true, unsavedEmptyTableStyle, 0},
        // Enter presses the default button, Cancel.
        DiscardCase{"EmptyTableEnterCancels", true, 0, Answer::cancel, true, false, unsavedEmptyTableStyle, 0},
        DiscardCase{"EmptyTableYesIsNotOk", true, 0, Answer::yes, true, false, unsavedEmptyTableStyle, 0}),
    [](const ::testing::TestParamInfo<DiscardCase>& param) { return param.param.name; });

class ConfirmDiscardFlow : public CleanEnglishState {};

// The exception must leave confirmDiscardWith unchanged: the caller then gets its message and no
// return value that could be taken for permission to go on.
TEST_F(ConfirmDiscardFlow, AFailingSaveStopsThePendingAction) {
    documentState() = stateWith(true, 2);
    Fakes fakes;
    fakes.answer = Answer::yes;
    const std::u16string message =
        messageOf([&] { confirmDiscardWith(fakes.ask(), []() -> bool { throw MessageError(u"cannot write"); }); });
    EXPECT_EQ(message, u"cannot write");
}

TEST_F(ConfirmDiscardFlow, AfterDeletingEveryRowNewAsksAboutTheEmptyTable) {
    replaceDocument("6000\t3\nPost\t2450\t4\n", u"", false);
    // Committing an empty document sets the change mark even though no rows are left. That pair,
    // changed with 0 rows, selects the empty-table question rather than none.
    commitDocumentChange(CutDocument{}, 0);
    Fakes fakes;
    fakes.answer = Answer::cancel;
    EXPECT_FALSE(confirmDiscardWith(fakes.ask(), fakes.save()));
    ASSERT_EQ(fakes.asked.size(), 1u);
    EXPECT_EQ(fakes.asked[0], (Question{u"Continue without saving this empty table?", 0x121}));
    EXPECT_TRUE(documentState().documentChanged);
}

TEST(DeleteQuestion, TheNameAsStoredOnItsOwnLine) {
    test_support::LanguageGuard language(english);
    CutDocument document;
    // The double space in the second name checks that the text is shown as stored, without
    // collapsing blanks. The third name checks the conversion from UTF-8 to the UTF-16 of the box.
    document.rows = {PieceRow{{"Post", "2450", "4"}}, PieceRow{{"Big  post (left)", "100", "1"}},
                     PieceRow{{"Стойка", "680", "5"}}};
    EXPECT_EQ(deleteQuestion(document, 0), (Question{u"Delete the selected row?\nPost", 0x124}));
    EXPECT_EQ(deleteQuestion(document, 1)->text, u"Delete the selected row?\nBig  post (left)");
    EXPECT_EQ(deleteQuestion(document, 2)->text, u"Delete the selected row?\nСтойка");

    setCurrentLanguage(kazakh);
    EXPECT_EQ(deleteQuestion(document, 0)->text, u"Таңдалған жолды жою керек пе?\nPost");
}

// With two rows the valid indexes are 0 and 1. Both neighbours, -1 for no selection and 2 just
// past the end, give no question instead of an exception.
TEST(DeleteQuestion, NoneWithoutASelectedRow) {
    CutDocument document;
    document.rows.assign(2, PieceRow{{"Post", "2450", "4"}});
    EXPECT_EQ(deleteQuestion(document, -1), std::nullopt);
    EXPECT_EQ(deleteQuestion(document, 2), std::nullopt);
    EXPECT_EQ(deleteQuestion(CutDocument{}, 0), std::nullopt);
}

TEST(DeleteQuestion, ANameThatIsNotUtf8RaisesInvalid) {
    test_support::LanguageGuard language(english);
    CutDocument document;
    // The byte 0xFF cannot occur in UTF-8, so converting the name for the box fails. The hex
    // escape ends before the s, which is not a hex digit, leaving the name as P, o, 0xFF, s, t.
    document.rows = {PieceRow{{"Po\xFFst", "2450", "4"}}};
    EXPECT_EQ(messageOf([&] { deleteQuestion(document, 0); }), localText("invalid"));
}

// An ok does not count as consent here, unlike at the empty-table question.
TEST(DeleteOutcome, OnlyYesDeletes) {
    for (Answer answer : everyAnswer)
        EXPECT_EQ(deleteOutcome(answer), answer == Answer::yes) << static_cast<int>(answer);
}

// Lengths rise by 100 per row, so {"A", "B"} becomes A of 100 and B of 200, each with quantity 1.
// An empty list gives a document without rows.
CutDocument documentNamed(const std::vector<std::string>& names) {
    CutDocument document;
    int length = 100;
    for (const std::string& name : names) {
        document.rows.push_back(PieceRow{{name, std::to_string(length), "1"}});
        length += 100;
    }
    return document;
}

// Cell 0 holds the name. Keeping table order lets one comparison check both which rows remain and
// how they are arranged.
std::vector<std::string> namesOf(const CutDocument& document) {
    std::vector<std::string> names;
    for (const PieceRow& row : document.rows) names.push_back(row.cells.at(0));
    return names;
}

struct RemovalCase {
    const char* name;
    std::vector<std::string> rows;
    // Counts from 0, as does selectedAfterRefresh, which refers to the shortened table and is
    // nullopt when no row is left.
    int deleted;
    std::vector<std::string> remaining;
    std::optional<std::size_t> selectedAfterRefresh;
    std::optional<std::string> selectedName;
};

class RowRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RowRemoval, RowsMoveUpAndTheRefreshSelectsTheFollower) {
    const RemovalCase& c = GetParam();
    CutDocument document = documentNamed(c.rows);
    document.stockText = "5000";
    document.kerfText = "2";

    const RowDeletion deletion = documentWithoutRow(document, c.deleted);

    EXPECT_EQ(namesOf(deletion.document), c.remaining);
    EXPECT_EQ(deletion.document.stockText, "5000");
    EXPECT_EQ(deletion.document.kerfText, "2");
    // The deletion passes on the removed index as it is, even when it lies past the new end.
    // Fitting it to the table is the job of window::rowToSelect: deleting index 4 of five rows
    // yields 4, which with four rows left becomes 3.
    EXPECT_EQ(deletion.rowToSelect, c.deleted);
    const std::optional<std::size_t> selected =
        window::rowToSelect(deletion.rowToSelect, deletion.document.rows.size());
    EXPECT_EQ(selected, c.selectedAfterRefresh);
    // With an empty table there is no selection, and reading a row through the optional would be
    // invalid.
    if (selected) {
        EXPECT_EQ(deletion.document.rows.at(*selected).cells.at(0), c.selectedName);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowRemoval,
    ::testing::Values(
        // Row 2 of 5 (index 1): the former row 3 is now row 2 and selected.
        RemovalCase{"SecondOfFive", {"A", "B", "C", "D", "E"}, 1, {"A", "C", "D", "E"}, 1, "C"},
        RemovalCase{"FirstOfFive", {"A", "B", "C", "D", "E"}, 0, {"B", "C", "D", "E"}, 0, "B"},
        RemovalCase{"LastOfFiveSelectsTheNewLast", {"A", "B", "C", "D", "E"}, 4, {"A", "B", "C", "D"}, 3, "D"},
        RemovalCase{"OnlyRowLeavesNothingToSelect", {"A"}, 0, {}, std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<RemovalCase>& param) { return param.param.name; });

// Unlike deleteQuestion, which returns nullopt for these indexes, this function throws, so a
// caller has to establish that a row is selected before asking for the copy.
TEST(RowRemoval, AnIndexThatIsNotARowThrows) {
    const CutDocument document = documentNamed({"A", "B"});
    EXPECT_THROW(documentWithoutRow(document, 2), std::out_of_range);
    EXPECT_THROW(documentWithoutRow(document, -1), std::out_of_range);
    EXPECT_THROW(documentWithoutRow(CutDocument{}, 0), std::out_of_range);
}

class DeleteSelectedRow : public CleanEnglishState {
protected:
    void SetUp() override {
        // The base SetUp must run first, so that the five rows are loaded into the state it
        // prepares.
        CleanEnglishState::SetUp();
        replaceDocument("6000\t3\nA\t100\t1\nB\t200\t1\nC\t300\t1\nD\t400\t1\nE\t500\t1\n", u"C:\\jobs\\five.tsv",
                        false);
        // Drops whatever loading recorded, so that the tests below see only the refreshes their
        // own deletions cause.
        refreshes.clear();
    }
};

// Follows one deletion through: index 1 names B in the question, yes commits a copy without it,
// and the report is computed anew from that copy. The path survives, and the refresh is asked to
// select 1, where C now stands.
TEST_F(DeleteSelectedRow, YesCommitsTheCopyWithoutTheRow) {
    Fakes fakes;
    fakes.answer = Answer::yes;

    EXPECT_TRUE(deleteSelectedRowWith(1, fakes.ask()));

    ASSERT_EQ(fakes.asked.size(), 1u);
    EXPECT_EQ(fakes.asked[0], (Question{u"Delete the selected row?\nB", 0x124}));
    const DocumentState& state = documentState();
    EXPECT_EQ(namesOf(state.currentDocument), (std::vector<std::string>{"A", "C", "D", "E"}));
    EXPECT_EQ(state.currentReport, computeReport(state.currentDocument));
    EXPECT_TRUE(state.documentChanged);
    EXPECT_EQ(state.currentPath, u"C:\\jobs\\five.tsv");
    EXPECT_EQ(state.statusText, u"Unsaved changes");
    EXPECT_EQ(refreshes, (std::vector<int>{1}));
}

TEST_F(DeleteSelectedRow, EveryOtherAnswerChangesNothing) {
    const DocumentState before = documentState();
    for (Answer answer : everyAnswer) {
        if (answer == Answer::yes) continue;
        // Fresh fakes for each answer keep the question count at one per call. The state is
        // compared once after the loop, so a change left behind by any of the seven answers would
        // show.
        Fakes fakes;
        fakes.answer = answer;
        EXPECT_FALSE(deleteSelectedRowWith(2, fakes.ask())) << static_cast<int>(answer);
        EXPECT_EQ(fakes.asked.size(), 1u) << static_cast<int>(answer);
    }
    expectSameState(documentState(), before);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(DeleteSelectedRow, NoSelectionAsksNothing) {
    const DocumentState before = documentState();
    Fakes fakes;
    // The fake would agree to the deletion, so only the missing selection can be what prevents it.
    fakes.answer = Answer::yes;
    EXPECT_FALSE(deleteSelectedRowWith(-1, fakes.ask()));
    EXPECT_TRUE(fakes.asked.empty());
    expectSameState(documentState(), before);
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(DeleteSelectedRow, TheLastThenEveryRowDownToAnEmptyTable) {
    Fakes fakes;
    fakes.answer = Answer::yes;
    EXPECT_TRUE(deleteSelectedRowWith(4, fakes.ask()));
    EXPECT_EQ(namesOf(documentState().currentDocument), (std::vector<std::string>{"A", "B", "C", "D"}));
    // The counter only makes four passes; index 0 is deleted each time because the remaining rows
    // move up.
    for (int row = 3; row >= 0; --row) EXPECT_TRUE(deleteSelectedRowWith(0, fakes.ask()));

    const DocumentState& state = documentState();
    EXPECT_TRUE(state.currentDocument.rows.empty());
    EXPECT_EQ(state.currentReport, emptyReport());
    EXPECT_TRUE(state.documentChanged);
    // The first entry is 4 although only four rows remain at that moment, which shows that the
    // commit receives the removed index before it is fitted to the table.
    EXPECT_EQ(refreshes, (std::vector<int>{4, 0, 0, 0, 0}));
    EXPECT_FALSE(deleteSelectedRowWith(0, fakes.ask()));  // nothing left to delete
    // One question for the last row and four in the loop; the sixth call finds no row and asks
    // nothing.
    EXPECT_EQ(fakes.asked.size(), 5u);
}

// The sample replaces the five rows from SetUp, and its first row is named Post. A single deletion
// must both end the sample state and mark the document as changed, so that leaving it later raises
// a question.
TEST_F(DeleteSelectedRow, DeletingFromTheExampleClearsItsMark) {
    replaceDocument(currentRecord().sampleDocument, u"", true);
    Fakes fakes;
    fakes.answer = Answer::yes;
    EXPECT_TRUE(deleteSelectedRowWith(0, fakes.ask()));
    EXPECT_EQ(fakes.asked.at(0).text, u"Delete the selected row?\nPost");
    EXPECT_FALSE(documentState().showingSample);
    EXPECT_TRUE(documentState().documentChanged);
}

}  // namespace
}  // namespace kelmocut::commands
