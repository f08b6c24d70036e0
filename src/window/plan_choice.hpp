// Which plan the window shows: the first-fit plan (longer pieces first), as
// at every start, or the plan with the fewest bars that the search finds.
// The user switches between them (Ctrl+B, the system menu, a click on the
// note of the cut list's caption line); the choice holds across edits,
// documents and languages and is never stored. The search runs for every
// document shown, whichever plan is chosen, so that the window can say
// unasked when fewer bars will do; until its answer is there, the first-fit
// plan is shown.
//
// Nothing changes for a document whose first-fit plan already has as few
// bars as the best one, as long as first fit is chosen: the window then
// looks exactly as it always has.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "best_plan.hpp"
#include "current_document.hpp"

namespace kelmocut::window {

struct PlanChoice {
    bool fewestBars = false;  // the user's choice; off at every start
    // The search of the document shown: its generation (counted up for
    // every new document text), that text, whether it has answered, and
    // the plan it answered with (none when it gave none).
    std::uint64_t generation = 0;
    std::string searchedText;
    bool answered = false;
    std::optional<BestPlan> best;
};

// The window's choice, owned by the user-interface thread.
PlanChoice& planChoice();

// A document became current or the views were refreshed: the search to
// start when the document's text is not the one searched already (a new
// generation, whose answer alone is taken from now on). A document without
// rows has nothing to search: its best plan is the empty one at once.
std::optional<BestSearchRequest> documentShown(PlanChoice& choice, const DocumentState& state);

// Takes the worker's answer when it is for the document shown; false, and
// nothing changed, for an answer of an earlier document.
bool acceptAnswer(PlanChoice& choice, const BestSearchAnswer& answer);

// The fewest-bars plan is chosen and known for a document with rows.
bool showsBestPlan(const PlanChoice& choice, const DocumentState& state);

// The report that the cut list, its utilisation bars, the totals cards and
// Export CSV take: the best plan while it is shown, else currentReport.
const CutReport& shownReport(const PlanChoice& choice, const DocumentState& state);

// The search has not answered yet for the document shown (with rows).
bool searching(const PlanChoice& choice, const DocumentState& state);

// The hint of the header band: the rule of the plan shown, and with the
// fewest-bars plan what is proven ("proven" when it meets the lower bound,
// else "bound" with the bound).
std::u16string planHint(const PlanChoice& choice, const DocumentState& state);

// That fewer bars will do than first fit's ("Fewer stock bars will do: 4."),
// once the search has found such a plan for the document shown; none
// before, and none when first fit has the fewest bars already.
std::optional<std::u16string> fewerBarsNotice(const PlanChoice& choice, const DocumentState& state);

// What the cut list's caption line says in place of the usage legend, if
// anything: with first fit chosen, the notice that a plan with fewer bars
// exists (only when the search found one); with the fewest bars chosen,
// that the search is running, or that the fewest-bars plan is shown and how
// to go back. A click on it switches the plan, as Ctrl+B does.
std::optional<std::u16string> planNote(const PlanChoice& choice, const DocumentState& state);

// The system menu's item of the choice (checked while the fewest bars are
// chosen), with the shortcut after a tab.
std::u16string fewestBarsMenuText();

}  // namespace kelmocut::window
