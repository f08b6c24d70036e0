// The plan the window shows, in tests: the state of a document text, and a
// choice that has shown it and got the search's answer, or none yet.
// Uses the window's rules (a window test links them already).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "best_plan.hpp"
#include "current_document.hpp"
#include "cut_report.hpp"
#include "plan_choice.hpp"
#include "tsv_file.hpp"

namespace kelmocut::test_support {

// The state of a document read from its text, with its first-fit report.
inline DocumentState stateOf(std::string_view text) {
    DocumentState state;
    state.currentDocument = parseDocumentText(text);
    state.currentReport = computeReport(state.currentDocument);
    return state;
}

// How the search of a choice has answered.
enum class SearchAnswer {
    pending,     // not yet
    engine,      // with the engine's plan and bound
    boundBelow,  // with the engine's plan and a bound one bar below it
    noPlan,      // with the engine's error mark
};

// A choice of the plan (first fit, or the fewest bars) that has shown the
// state, its search answered as told. A document without rows needs no
// search: its choice is answered at once whatever the answer told.
inline window::PlanChoice choiceFor(const DocumentState& state, bool fewestBars, SearchAnswer answer) {
    window::PlanChoice choice;
    choice.fewestBars = fewestBars;
    const std::optional<BestSearchRequest> request = window::documentShown(choice, state);
    if (!request || answer == SearchAnswer::pending) return choice;
    BestSearchAnswer reply = searchBestPlan(*request);
    if (answer == SearchAnswer::boundBelow) reply.lowerBound -= 1;
    if (answer == SearchAnswer::noPlan) reply.reportText = "!invalid";
    EXPECT_TRUE(window::acceptAnswer(choice, reply));
    return choice;
}

}  // namespace kelmocut::test_support
