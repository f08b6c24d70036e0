// The best-plan search as the worker runs it and its answer as the window
// checks it: what the two entry points are given and what is kept of their
// answers, which answers give a plan, and when a plan is proven the fewest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "best_plan.hpp"
#include "case_names.hpp"
#include "engine_calls.hpp"
#include "language_guard.hpp"
#include "tsv_file.hpp"

namespace kelmocut {
namespace {

using test_support::InEnglish;
using test_support::PrintTo;

const std::string oneBarReport = "1\tA \xC3\x97 2\t4983\t1017\nTOTAL\t1\t2\t3\t1017\n";
const CutReport oneBarPlan{{{"1", "A \xC3\x97 2", "4983", "1017"}}, {"1", "2", "3", "1017"}};

// Stand-ins for cut_best and cut_lower_bound: they note what they were given
// and answer what the test chose.
struct StandIns {
    std::string bestText;
    std::string boundText;
    std::uint64_t bestCapacity = 0;
    std::string report;       // copied into the buffer as far as it fits
    std::uint64_t count = 0;  // what the plan's stand-in returns
    std::uint64_t bound = 0;  // what the bound's stand-in returns
};
StandIns standIns;

std::uint64_t bestStandIn(const std::uint8_t* text, std::uint64_t length, std::uint8_t* out, std::uint64_t capacity) {
    // Copied by length, as the text comes without a promise of a terminator and the test reads it
    // after the search has returned.
    standIns.bestText.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    standIns.bestCapacity = capacity;
    // The copy stops at the buffer's end, but the count returned below is set apart from it, so a
    // test can claim more bytes than were written.
    std::memcpy(out, standIns.report.data(), std::min<std::size_t>(standIns.report.size(), capacity));
    return standIns.count;
}

std::uint64_t boundStandIn(const std::uint8_t* text, std::uint64_t length) {
    standIns.boundText.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
    return standIns.bound;
}

constexpr BestEngine standInEngine{bestStandIn, boundStandIn};

class BestPlanSearch : public InEnglish {
protected:
    void SetUp() override {
        InEnglish::SetUp();
        // The global outlives the fixture, so texts and counts of the previous test would
        // otherwise still be there.
        standIns = StandIns{};
    }
};

TEST_F(BestPlanSearch, GivesTheTextToBothEntryPointsAndKeepsTheGeneration) {
    standIns.report = oneBarReport;
    standIns.count = oneBarReport.size();
    standIns.bound = 1;
    // The carriage returns would show any rewriting of the text on its way to the entry points.
    const BestSearchRequest request{41, "6000\t3\r\nA\t2490\t2\r\n"};

    EXPECT_EQ(searchBestPlan(request, standInEngine), (BestSearchAnswer{41, oneBarReport, 1}));
    EXPECT_EQ(standIns.bestText, request.documentText);
    EXPECT_EQ(standIns.boundText, request.documentText);
    EXPECT_EQ(standIns.bestCapacity, engineOutputCapacity);
}

TEST_F(BestPlanSearch, KeepsOnlyAWholeReportAndTheBoundAsAnswered) {
    const struct {
        const char* name;
        std::uint64_t count;
        std::uint64_t bound;
        std::string kept;
    } cases[] = {
        {"whole report", oneBarReport.size(), 1, oneBarReport},
        {"nothing written", 0, 0, ""},
        {"a count larger than the buffer", engineOutputCapacity + 1, 1, ""},
        {"a bound without a plan", 0, 7, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer holds a good report in every case, even with count 0, so an empty result can
        // only come from the count.
        standIns.report = oneBarReport;
        standIns.count = c.count;
        standIns.bound = c.bound;
        EXPECT_EQ(searchBestPlan(BestSearchRequest{5, "6000\t3\r\n"}, standInEngine),
                  (BestSearchAnswer{5, c.kept, c.bound}));
    }
}

TEST_F(BestPlanSearch, TheEngineFindsTheFewestBarsAndProvesThem) {
    // Parsing and writing back gives the text in the writer's own form. The same string goes to
    // the search and to the direct call it is compared with.
    const std::string text = documentToText(parseDocumentText(test_support::fewerBarsDocument));
    const BestSearchAnswer answer = searchBestPlan(BestSearchRequest{3, text});
    EXPECT_EQ(answer.generation, 3u);
    EXPECT_EQ(answer.reportText, test_support::best_plan(text));
    EXPECT_EQ(answer.lowerBound, 4u);

    const std::optional<BestPlan> plan = bestPlanOf(answer);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->bars(), 4u);
    // The bound of 4 equals the 4 bars, so no plan with 3 can exist.
    EXPECT_TRUE(plan->proven());
    // In order: bars, pieces, kerf loss, offcuts.
    EXPECT_EQ(plan->report.totals, (std::vector<std::string>{"4", "12", "24", "96"}));
    EXPECT_EQ(plan->report.barRows.front(),
              (std::vector<std::string>{"1", "A \xC3\x97 1 + B \xC3\x97 1 + C \xC3\x97 1", "5976", "24"}));
}

struct AnswerCase {
    // Becomes part of the test's name through ByLabel, so GoogleTest needs it unique and made of
    // letters, digits or underscores.
    std::string label;
    std::string reportText;
    std::optional<BestPlan> plan;
};

class BestPlanOf : public ::testing::TestWithParam<AnswerCase> {
protected:
    test_support::LanguageGuard language{english};
};

TEST_P(BestPlanOf, GivesAPlanOnlyForAWholeReport) {
    const AnswerCase& c = GetParam();
    // Generation and bound are the same for every case, so the report text alone decides. The
    // bound of 1 must reappear in the expected plan.
    EXPECT_EQ(bestPlanOf(BestSearchAnswer{9, c.reportText, 1}), c.plan);
}

// The broken reports each differ from the whole one in one place: a bar line of three cells
// instead of four, no TOTAL line, or a TOTAL line with two of its four numbers.
INSTANTIATE_TEST_SUITE_P(
    Answers, BestPlanOf,
    ::testing::Values(AnswerCase{"NoReport", "", std::nullopt}, AnswerCase{"EngineError", "!invalid", std::nullopt},
                      AnswerCase{"EngineRefusal", "!piece", std::nullopt},
                      AnswerCase{"BarLineOfTheWrongWidth", "1\tA \xC3\x97 2\t4983\nTOTAL\t1\t2\t3\t1017\n",
                                 std::nullopt},
                      AnswerCase{"NoTotalsLine", "1\tA \xC3\x97 2\t4983\t1017\n", std::nullopt},
                      AnswerCase{"ShortTotalsLine", "1\tA \xC3\x97 2\t4983\t1017\nTOTAL\t1\t2\n", std::nullopt},
                      AnswerCase{"WholeReport", oneBarReport, BestPlan{oneBarPlan, 1}}),
    test_support::ByLabel{});

// Equality alone is no proof: 0 bars and bound 0 are equal, yet the plan is not proven, because 0
// stands for no known bound.
TEST(BestPlanProof, ProvenWhenTheBarsMeetAKnownBound) {
    const struct {
        std::size_t bars;
        std::uint64_t bound;
        bool proven;
    } cases[] = {
        {4, 4, true},  {1, 1, true}, {4, 3, false},  // a plan with fewer bars may exist
        {4, 0, false},                               // the engine had no bound
        {0, 0, false},                               // nor for the empty plan
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bars << " bars, bound " << c.bound);
        BestPlan plan{oneBarPlan, c.bound};
        // Only the rows are multiplied; the totals still say 1 bar. The case of 4 bars and bound 4
        // therefore holds only if the bars are counted from the rows.
        plan.report.barRows.assign(c.bars, oneBarPlan.barRows.front());
        EXPECT_EQ(plan.proven(), c.proven);
    }
}

}  // namespace
}  // namespace kelmocut
