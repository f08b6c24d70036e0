/*
 * Ties the search for a plan with fewer bars to the document on screen and words what the window
 * says about it. documentShown stamps a request with a generation, acceptAnswer takes the answer
 * bearing that stamp, and the functions after them only read the outcome. They don't compare the
 * state with searchedText, so documentShown must run after a change of rows before they are asked.
 */
#include "plan_choice.hpp"

#include <string>

#include "digit_grouping.hpp"
#include "message_catalog.hpp"
#include "shortcuts.hpp"
#include "tsv_file.hpp"

namespace kelmocut::window {

namespace {

// An answer may come without a plan, so answered alone is not enough: choice.best is dereferenced
// only where this has held.
bool knownForRows(const PlanChoice& choice, const DocumentState& state) {
    return !state.currentDocument.rows.empty() && choice.answered && choice.best.has_value();
}

// "Ctrl+B" and what it does, as the end of a note.
std::u16string shortcutSentence(MessageKey what) {
    std::u16string text(fewestBarsShortcutName);
    text += u' ';
    text += localText(what);
    text += u'.';
    return text;
}

}  // namespace

PlanChoice& planChoice() {
    static PlanChoice choice;
    return choice;
}

std::optional<BestSearchRequest> documentShown(PlanChoice& choice, const DocumentState& state) {
    // A document without rows is told apart by an empty text: documentToText
    // of one is never empty.
    std::string text = state.currentDocument.rows.empty() ? std::string() : documentToText(state.currentDocument);
    // Generation 0 means no document was taken yet. Without that test a first document without
    // rows would equal the initial empty searchedText and stay unanswered.
    if (choice.generation != 0 && text == choice.searchedText) return std::nullopt;
    // Makes a pending answer stale: one stamped 3 is refused once this reaches 4.
    ++choice.generation;
    choice.searchedText = std::move(text);
    choice.best.reset();
    choice.answered = choice.searchedText.empty();
    if (choice.answered) {
        choice.best = BestPlan{state.currentReport, 0};
        return std::nullopt;
    }
    // The text was moved from above, so the request copies the stored one.
    return BestSearchRequest{choice.generation, choice.searchedText};
}

bool acceptAnswer(PlanChoice& choice, const BestSearchAnswer& answer) {
    // Also refuses a second answer to the same generation.
    if (answer.generation != choice.generation || choice.answered) return false;
    choice.answered = true;
    choice.best = bestPlanOf(answer);
    return true;
}

bool showsBestPlan(const PlanChoice& choice, const DocumentState& state) {
    return choice.fewestBars && knownForRows(choice, state);
}

// The reference points into choice or state; documentShown may reset the plan behind it.
const CutReport& shownReport(const PlanChoice& choice, const DocumentState& state) {
    return showsBestPlan(choice, state) ? choice.best->report : state.currentReport;
}

bool searching(const PlanChoice& choice, const DocumentState& state) {
    return !state.currentDocument.rows.empty() && !choice.answered;
}

std::u16string planHint(const PlanChoice& choice, const DocumentState& state) {
    if (!showsBestPlan(choice, state)) return localText("cutHint");
    const BestPlan& best = *choice.best;
    std::u16string hint = localText("fewest");
    hint += u". ";
    if (best.proven()) {
        hint += localText("proven");
    } else {
        hint += localText("bound");
        hint += u' ';
        hint += decimalText(best.lowerBound);
        hint += u'.';
    }
    return hint;
}

std::optional<std::u16string> fewerBarsNotice(const PlanChoice& choice, const DocumentState& state) {
    // Equal counts give no notice: with 5 bars in first fit, a best of 5 is silent and 4 is
    // announced.
    if (!knownForRows(choice, state) || choice.best->bars() >= state.currentReport.barRows.size()) return std::nullopt;
    std::u16string notice = localText("fewerBars");
    notice += u": ";
    notice += decimalText(choice.best->bars());
    notice += u'.';
    return notice;
}

std::optional<std::u16string> planNote(const PlanChoice& choice, const DocumentState& state) {
    if (state.currentDocument.rows.empty()) return std::nullopt;
    std::u16string note;
    if (!choice.fewestBars) {
        const std::optional<std::u16string> notice = fewerBarsNotice(choice, state);
        if (!notice) return std::nullopt;
        note = *notice;
        note += u' ';
        note += shortcutSentence("showBest");
    } else if (searching(choice, state)) {
        note = localText("searching");
        // Rows exist and the search has answered here, so a plan present is the one shown.
        note += u'.';
    } else if (choice.best) {
        note = localText("fewest");
        note += u". ";
        note += shortcutSentence("showFirst");
    } else {
        // The search gave no plan: the first-fit one stays, as without it.
        return std::nullopt;
    }
    return note;
}

std::u16string fewestBarsMenuText() {
    std::u16string text = localText("fewest");
    text += u'\t';
    text += fewestBarsShortcutName;
    return text;
}

}  // namespace kelmocut::window
