// Which plan the window shows and what it says about it: the notice that
// fewer bars will do, the header's hint and the cut list's note for each
// choice and state of the search, the report the views take, which answers
// are taken, when a new search starts, and the texts in every language.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "best_plan.hpp"
#include "case_names.hpp"
#include "document_state.hpp"
#include "engine_calls.hpp"
#include "language_guard.hpp"
#include "plan_choice.hpp"
#include "plan_choices.hpp"
#include "tsv_file.hpp"
#include "window_printers.hpp"

namespace kelmocut::window {
namespace {

using test_support::choiceFor;
using test_support::emptyState;
using test_support::englishExample;
using test_support::exampleState;
using test_support::fewerBarsDocument;
using test_support::LanguageGuard;
using test_support::narrow;
using test_support::PrintTo;
using test_support::SearchAnswer;
using test_support::stateOf;

const std::string cutHint = "Longer pieces are placed first. Kerf is counted between adjacent pieces.";

// The totals of the plans of the fewer-bars document, of the English
// example (whose first-fit plan has the fewest bars already) and of a
// document without rows.
const std::vector<std::string> firstFitTotals{"5", "12", "21", "6099"};
const std::vector<std::string> fewestTotals{"4", "12", "24", "96"};
const std::vector<std::string> exampleTotals{"4", "15", "33", "4047"};
const std::vector<std::string> emptyTotals{"0", "0", "0", "0"};

std::optional<std::string> narrowed(const std::optional<std::u16string>& text) {
    if (!text) return std::nullopt;
    return narrow(*text);
}

void expectSameChoice(const PlanChoice& actual, const PlanChoice& expected) {
    EXPECT_EQ(actual.fewestBars, expected.fewestBars);
    EXPECT_EQ(actual.generation, expected.generation);
    EXPECT_EQ(actual.searchedText, expected.searchedText);
    EXPECT_EQ(actual.answered, expected.answered);
    EXPECT_EQ(actual.best, expected.best);
}

// One state of the window: the document (empty: one without rows), the plan
// chosen and how the search answered; what the header's hint and the cut
// list's note say, which plan the views take, and whether it is searching.
struct ShownCase {
    std::string label;
    std::string_view document;
    bool fewestBars;
    SearchAnswer answer;
    std::string hint;
    std::optional<std::string> note;
    bool showsBest;
    std::vector<std::string> totals;
    bool searching;
};

class PlanShown : public ::testing::TestWithParam<ShownCase> {
protected:
    LanguageGuard language{english};
};

TEST_P(PlanShown, HintNoteAndReportFollowTheChoiceAndTheSearch) {
    const ShownCase& c = GetParam();
    const DocumentState state = c.document.empty() ? emptyState() : stateOf(c.document);
    const PlanChoice choice = choiceFor(state, c.fewestBars, c.answer);

    EXPECT_EQ(narrow(planHint(choice, state)), c.hint);
    EXPECT_EQ(narrowed(planNote(choice, state)), c.note);
    EXPECT_EQ(showsBestPlan(choice, state), c.showsBest);
    EXPECT_EQ(searching(choice, state), c.searching);
    const CutReport& shown = shownReport(choice, state);
    // First fit is the document's own report, not a copy of it.
    EXPECT_EQ(&shown == &state.currentReport, !c.showsBest);
    EXPECT_EQ(shown.totals, c.totals);
    EXPECT_EQ(shown.barRows.size(), static_cast<std::size_t>(std::stoul(c.totals.front())));
}

constexpr std::string_view fewerBars = fewerBarsDocument;
constexpr std::string_view example = englishExample;
constexpr std::string_view withoutRows;

const std::string notice = "Fewer stock bars will do: 4. Ctrl+B shows the plan.";
const std::string fewestNote = "Fewest stock bars. Ctrl+B shows the first plan again.";
const std::string provenHint = "Fewest stock bars. No plan has fewer bars.";

INSTANTIATE_TEST_SUITE_P(
    States, PlanShown,
    ::testing::Values(
        // First fit chosen: the header and the cards stay first fit's; the
        // note appears only when a plan with fewer bars is known.
        ShownCase{"FirstFitWithFewerBarsKnown", fewerBars, false, SearchAnswer::engine, cutHint, notice, false,
                  firstFitTotals, false},
        ShownCase{"FirstFitWhileSearching", fewerBars, false, SearchAnswer::pending, cutHint, std::nullopt, false,
                  firstFitTotals, true},
        ShownCase{"FirstFitThatIsFewestAlready", example, false, SearchAnswer::engine, cutHint, std::nullopt, false,
                  exampleTotals, false},
        ShownCase{"FirstFitWhenTheSearchGaveNoPlan", fewerBars, false, SearchAnswer::noPlan, cutHint, std::nullopt,
                  false, firstFitTotals, false},
        ShownCase{"FirstFitWithoutRows", withoutRows, false, SearchAnswer::engine, cutHint, std::nullopt, false,
                  emptyTotals, false},
        // Fewest bars chosen: first fit stays until the answer is there.
        ShownCase{"FewestWhileSearching", fewerBars, true, SearchAnswer::pending, cutHint,
                  "Searching for the plan with the fewest stock bars.", false, firstFitTotals, true},
        ShownCase{"FewestProven", fewerBars, true, SearchAnswer::engine, provenHint, fewestNote, true, fewestTotals,
                  false},
        ShownCase{"FewestAboveItsBound", fewerBars, true, SearchAnswer::boundBelow,
                  "Fewest stock bars. No plan can have fewer bars than 3.", fewestNote, true, fewestTotals, false},
        ShownCase{"FewestThatIsFirstFitsCount", example, true, SearchAnswer::engine, provenHint, fewestNote, true,
                  exampleTotals, false},
        ShownCase{"FewestWhenTheSearchGaveNoPlan", fewerBars, true, SearchAnswer::noPlan, cutHint, std::nullopt, false,
                  firstFitTotals, false},
        ShownCase{"FewestWithoutRows", withoutRows, true, SearchAnswer::engine, cutHint, std::nullopt, false,
                  emptyTotals, false}),
    test_support::ByLabel{});

class PlanAnswers : public test_support::InEnglish {};

TEST_F(PlanAnswers, AnAnswerOfAnEarlierDocumentIsDroppedAndTheCurrentOneIsTakenOnce) {
    const DocumentState earlier = stateOf(englishExample);
    const DocumentState shown = stateOf(fewerBarsDocument);
    PlanChoice choice;
    const std::optional<BestSearchRequest> earlierRequest = documentShown(choice, earlier);
    const std::optional<BestSearchRequest> shownRequest = documentShown(choice, shown);
    ASSERT_TRUE(earlierRequest && shownRequest);
    EXPECT_EQ(shownRequest->generation, earlierRequest->generation + 1);

    const PlanChoice waiting = choice;
    EXPECT_FALSE(acceptAnswer(choice, searchBestPlan(*earlierRequest)));
    expectSameChoice(choice, waiting);
    EXPECT_TRUE(searching(choice, shown));
    EXPECT_EQ(planNote(choice, shown), std::nullopt);

    EXPECT_TRUE(acceptAnswer(choice, searchBestPlan(*shownRequest)));
    ASSERT_TRUE(choice.best.has_value());
    EXPECT_EQ(choice.best->bars(), 4u);
    EXPECT_FALSE(searching(choice, shown));

    // Taken once: a repeated answer, another one of the same generation and
    // the earlier document's all leave the plan as it is.
    const PlanChoice taken = choice;
    const BestSearchAnswer late[] = {
        searchBestPlan(*shownRequest),
        BestSearchAnswer{shownRequest->generation, "!invalid", 0},
        searchBestPlan(*earlierRequest),
    };
    for (const BestSearchAnswer& answer : late) {
        SCOPED_TRACE(answer.reportText);
        EXPECT_FALSE(acceptAnswer(choice, answer));
        expectSameChoice(choice, taken);
    }
}

TEST_F(PlanAnswers, ADocumentWithoutRowsIsAnsweredAtOnceWithTheEmptyPlan) {
    // The first document shown at start has no rows: nothing to search.
    PlanChoice choice;
    const DocumentState empty = emptyState();
    EXPECT_EQ(documentShown(choice, empty), std::nullopt);
    EXPECT_EQ(choice.generation, 1u);
    EXPECT_TRUE(choice.answered);
    ASSERT_TRUE(choice.best.has_value());
    EXPECT_EQ(choice.best->report, emptyReport());
    EXPECT_FALSE(searching(choice, empty));
    EXPECT_EQ(documentShown(choice, empty), std::nullopt);
    EXPECT_EQ(choice.generation, 1u);

    // Rows come and go before their search answers: its answer is dropped.
    const std::optional<BestSearchRequest> request = documentShown(choice, stateOf(fewerBarsDocument));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->generation, 2u);
    EXPECT_EQ(documentShown(choice, empty), std::nullopt);
    EXPECT_EQ(choice.generation, 3u);
    EXPECT_FALSE(acceptAnswer(choice, searchBestPlan(*request)));
    ASSERT_TRUE(choice.best.has_value());
    EXPECT_EQ(choice.best->report, emptyReport());
}

// A document shown after another one: the same text keeps the search and
// its answer whatever else changed, another text starts a new search.
struct ShownAgainCase {
    std::string label;
    DocumentState (*before)();
    DocumentState (*after)();
    bool newSearch;
};

DocumentState fewerBarsState() { return stateOf(fewerBarsDocument); }

DocumentState fewerBarsSaved() {
    DocumentState state = stateOf(fewerBarsDocument);
    state.currentPath = u"C:\\jobs\\bars.tsv";
    state.statusText = u"File saved   \u00B7   bars.tsv";
    return state;
}

DocumentState fewerBarsInRussian() {
    const LanguageGuard language(russian);
    return stateOf(fewerBarsDocument);
}

DocumentState fewerBarsEdited() {
    DocumentState state = stateOf(fewerBarsDocument);
    state.currentDocument.rows.back().cells[2] = "5";
    state.currentReport = computeReport(state.currentDocument);
    state.documentChanged = true;
    return state;
}

DocumentState fewerBarsWithAnotherKerf() {
    DocumentState state = stateOf(fewerBarsDocument);
    state.currentDocument.kerfText = "4";
    state.currentReport = computeReport(state.currentDocument);
    return state;
}

DocumentState englishExampleState() {
    const LanguageGuard language(english);
    return exampleState();
}

DocumentState russianExampleState() {
    const LanguageGuard language(russian);
    return exampleState();
}

class PlanShownAgain : public ::testing::TestWithParam<ShownAgainCase> {
protected:
    LanguageGuard language{english};
};

TEST_P(PlanShownAgain, SearchesAgainOnlyForAnotherText) {
    const ShownAgainCase& c = GetParam();
    const DocumentState before = c.before();
    const DocumentState after = c.after();
    PlanChoice choice;
    const std::optional<BestSearchRequest> first = documentShown(choice, before);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->documentText, documentToText(before.currentDocument));
    ASSERT_TRUE(acceptAnswer(choice, searchBestPlan(*first)));
    const PlanChoice answered = choice;

    const std::optional<BestSearchRequest> again = documentShown(choice, after);
    if (!c.newSearch) {
        EXPECT_EQ(again, std::nullopt);
        expectSameChoice(choice, answered);
        return;
    }
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->generation, first->generation + 1);
    EXPECT_EQ(again->documentText, documentToText(after.currentDocument));
    EXPECT_EQ(choice.generation, again->generation);
    EXPECT_FALSE(choice.best.has_value());
    EXPECT_TRUE(searching(choice, after));
    // The earlier answer is of no use to the new text.
    EXPECT_FALSE(acceptAnswer(choice, searchBestPlan(*first)));
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PlanShownAgain,
    ::testing::Values(ShownAgainCase{"SameDocumentRefreshed", fewerBarsState, fewerBarsState, false},
                      ShownAgainCase{"SameTextSavedUnderAPath", fewerBarsState, fewerBarsSaved, false},
                      ShownAgainCase{"SameTextInAnotherLanguage", fewerBarsState, fewerBarsInRussian, false},
                      ShownAgainCase{"RowEdited", fewerBarsState, fewerBarsEdited, true},
                      ShownAgainCase{"KerfChanged", fewerBarsState, fewerBarsWithAnotherKerf, true},
                      ShownAgainCase{"ExampleInAnotherLanguage", englishExampleState, russianExampleState, true}),
    test_support::ByLabel{});

// The notes, hints and menu item are composed in the language of the call,
// whichever language the answer came in, from the catalog's parts, the
// number and the shortcut's name, with single spaces.
TEST_F(PlanAnswers, TextsComposeInEveryLanguage) {
    const DocumentState state = stateOf(fewerBarsDocument);
    const PlanChoice firstFitKnown = choiceFor(state, false, SearchAnswer::engine);
    const PlanChoice fewestSearching = choiceFor(state, true, SearchAnswer::pending);
    const PlanChoice fewestProven = choiceFor(state, true, SearchAnswer::engine);
    const PlanChoice fewestAboveBound = choiceFor(state, true, SearchAnswer::boundBelow);

    const struct {
        UiLanguage language;
        const char* notice;
        const char* searchingNote;
        const char* fewestNote;
        const char* provenHint;
        const char* boundHint;
        const char* menu;
    } cases[] = {
        {russian, "Заготовок может быть меньше: 4. Ctrl+B показывает раскрой.",
         "Идёт поиск раскроя с наименьшим числом заготовок.",
         "Наименьшее число заготовок. Ctrl+B возвращает первый раскрой.",
         "Наименьшее число заготовок. Раскроя с меньшим числом заготовок нет.",
         "Наименьшее число заготовок. Заготовок в любом раскрое не меньше 3.", "Наименьшее число заготовок\tCtrl+B"},
        {kazakh, "Дайындама азырақ болуы мүмкін: 4. Ctrl+B пішуді көрсетеді.", "Дайындамасы ең аз пішу ізделуде.",
         "Дайындаманың ең аз саны. Ctrl+B алғашқы пішуді қайтарады.",
         "Дайындаманың ең аз саны. Дайындамасы азырақ пішу жоқ.",
         "Дайындаманың ең аз саны. Кез келген пішуде дайындама саны кемінде 3.", "Дайындаманың ең аз саны\tCtrl+B"},
        {english, "Fewer stock bars will do: 4. Ctrl+B shows the plan.",
         "Searching for the plan with the fewest stock bars.", "Fewest stock bars. Ctrl+B shows the first plan again.",
         "Fewest stock bars. No plan has fewer bars.", "Fewest stock bars. No plan can have fewer bars than 3.",
         "Fewest stock bars\tCtrl+B"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.language);
        const LanguageGuard language(expected.language);
        EXPECT_EQ(narrowed(planNote(firstFitKnown, state)), expected.notice);
        EXPECT_EQ(narrowed(planNote(fewestSearching, state)), expected.searchingNote);
        EXPECT_EQ(narrowed(planNote(fewestProven, state)), expected.fewestNote);
        EXPECT_EQ(narrow(planHint(fewestProven, state)), expected.provenHint);
        EXPECT_EQ(narrow(planHint(fewestAboveBound, state)), expected.boundHint);
        EXPECT_EQ(narrow(fewestBarsMenuText()), expected.menu);
        EXPECT_EQ(narrow(planHint(firstFitKnown, state)), narrow(localText("cutHint")));
    }
}

}  // namespace
}  // namespace kelmocut::window
