// The statistics of the search for the fewest bars: they tell what the
// search behind cut_best and cut_lower_bound did, phase by phase, and agree
// with its answers; no phase spends more steps than its budget gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "case_names.hpp"
#include "cut_engine.hpp"
#include "cut_search_stats.hpp"
#include "engine_calls.hpp"
#include "instance_families.hpp"
#include "best/packing_instance.hpp"
#include "best/search_options.hpp"
#include "best/simple_bounds.hpp"

namespace {

using cut::SearchPhase;
using cut::SearchStats;
using kelmocut::test_support::best_plan;
using kelmocut::test_support::calculate;

constexpr std::size_t phaseCount = cut::searchPhaseCount;

SearchPhase phaseAt(std::size_t p) { return static_cast<SearchPhase>(p); }

std::uint64_t barsOf(const std::string& report) {
    const std::size_t at = report.rfind("TOTAL\t");
    return at == std::string::npos ? 0 : std::stoull(report.substr(at + 6));
}

std::uint64_t bound(std::string_view document) {
    return cut_lower_bound(reinterpret_cast<const std::uint8_t*>(document.data()), document.size());
}

// The most steps each phase may spend with the engine's budget on the
// instance, from the budget's own fields.
std::uint64_t phaseCap(SearchPhase phase, const cut::PackingInstance& instance) {
    const cut::SearchBudget& budget = cut::searchBudget;
    const std::uint64_t rows = instance.kinds.size();
    const std::uint64_t patternCaps = cut::pattern_bound_steps(budget, rows);
    switch (phase) {
        case SearchPhase::patternBound:
            return patternCaps;
        case SearchPhase::relaxationDive:
            return budget.diveSteps;
        case SearchPhase::morePatternBound:
            return cut::more_caps_pattern_bound_steps(budget, rows);
        case SearchPhase::firstCompleteRun:
            return budget.firstCompleteSteps;
        case SearchPhase::exactFills:
            return budget.exactFillSteps;
        case SearchPhase::quickFixedBins:
            return budget.quickFixedBinsSteps;
        case SearchPhase::fixedBins:
            return cut::tuning::fixedBinsRuns *
                   (budget.fixedBinsSteps + budget.fixedBinsStepsPerItem * cut::items_of(instance));
        case SearchPhase::shortRuns:
            return budget.restartSteps;
        case SearchPhase::lastCompleteRun:
            return budget.lastCompleteSteps;
        default:
            return 0;
    }
}

// Everything that holds for the statistics of any valid document; returns them.
SearchStats expectConsistentStats(const std::string& document) {
    const std::string report = best_plan(document);
    const std::uint64_t lower = bound(document);
    const std::optional<SearchStats> asked = cut::best_search_stats(document);
    EXPECT_TRUE(asked.has_value()) << document;
    if (!asked) return {};
    const SearchStats& stats = *asked;
    const cut::Checked<cut::PlanInput> plan = cut::read_document(document);
    const cut::PackingInstance instance = cut::packing_instance_of(plan.value);

    // The greedy plan and the simple bounds always come first; every phase
    // that gave the answer ran, and one that did not run spent nothing.
    EXPECT_TRUE(stats[SearchPhase::firstFitDecreasing].ran);
    EXPECT_TRUE(stats[SearchPhase::simpleBounds].ran);
    EXPECT_TRUE(stats[stats.planPhase].ran) << document;
    EXPECT_TRUE(stats[stats.boundPhase].ran) << document;
    std::size_t lastRan = 0;
    for (std::size_t p = 0; p < phaseCount; ++p) {
        const SearchPhase phase = phaseAt(p);
        SCOPED_TRACE(std::string(cut::phase_name(phase)));
        if (stats[phase].ran) lastRan = p;
        if (!stats[phase].ran || !cut::phase_counts_steps(phase)) {
            EXPECT_EQ(stats[phase].steps, 0u);
        }
        EXPECT_LE(stats[phase].steps, phaseCap(phase, instance));
    }
    EXPECT_LE(stats.steps(), cut::most_search_steps(cut::searchBudget));

    // The plan is first fit's exactly when no phase beat it.
    const std::uint64_t firstFit = barsOf(calculate(document));
    if (stats.planPhase == SearchPhase::firstFitDecreasing) {
        EXPECT_EQ(report, calculate(document));
    } else {
        EXPECT_LT(barsOf(report), firstFit);
    }
    // The bound is the one of the phase that gave it.
    EXPECT_EQ(stats.simpleBound, cut::packing_lower_bound(instance));
    EXPECT_GE(lower, stats.simpleBound);
    if (stats.boundPhase == SearchPhase::simpleBounds) {
        EXPECT_EQ(lower, stats.simpleBound);
    }
    if (stats[SearchPhase::patternBound].ran) {
        EXPECT_GE(stats.patternBound, stats.simpleBound);
        EXPECT_LE(stats.patternBound, firstFit);
        EXPECT_GE(lower, stats.patternBound);
        if (stats.boundPhase == SearchPhase::patternBound) {
            EXPECT_EQ(lower, stats.patternBound);
        }
        // The relaxation's objective is what its bound rounds up from.
        EXPECT_GT(stats.relaxationObjective + 1.0, static_cast<double>(stats.patternBound));
    }
    // The search stops once the plan meets the bound, so the last phase that
    // ran gave one of them; until then the complete search's last run runs.
    if (barsOf(report) == lower) {
        EXPECT_TRUE(phaseAt(lastRan) == stats.planPhase || phaseAt(lastRan) == stats.boundPhase)
            << cut::phase_name(phaseAt(lastRan));
    } else {
        EXPECT_TRUE(stats[SearchPhase::lastCompleteRun].ran);
    }
    return stats;
}

// Falkenauer's triplets as a document: the optimum is the bars and the
// items' total proves it.
std::string tripletsDocument(std::uint64_t seed, int bars) {
    std::mt19937_64 random(seed);
    return kelmocut::test_support::document_of(kelmocut::test_support::triplets(random, bars).instance, 0);
}

struct StatsCase {
    const char* label;
    std::string document;
    std::vector<SearchPhase> planPhases;  // the phase that found the plan is one of these
    SearchPhase boundPhase;
};

void PrintTo(const StatsCase& c, std::ostream* os) { *os << c.label; }

class SearchStatsOf : public ::testing::TestWithParam<StatsCase> {};

TEST_P(SearchStatsOf, TellWhichPhaseFoundThePlanAndTheBound) {
    const StatsCase& c = GetParam();
    const SearchStats stats = expectConsistentStats(c.document);
    EXPECT_NE(std::find(c.planPhases.begin(), c.planPhases.end(), stats.planPhase), c.planPhases.end())
        << cut::phase_name(stats.planPhase);
    EXPECT_EQ(stats.boundPhase, c.boundPhase) << cut::phase_name(stats.boundPhase);
}

const std::vector<SearchPhase> searchesAfterTheRounding{SearchPhase::firstCompleteRun, SearchPhase::exactFills,
                                                        SearchPhase::quickFixedBins,   SearchPhase::fixedBins,
                                                        SearchPhase::shortRuns,        SearchPhase::lastCompleteRun};

INSTANTIATE_TEST_SUITE_P(Documents, SearchStatsOf,
                         ::testing::Values(
                             // First fit meets the sum bound: nothing after the simple bounds runs.
                             StatsCase{"FirstFitIsOptimal",
                                       std::string(kelmocut::test_support::englishExample),
                                       {SearchPhase::firstFitDecreasing},
                                       SearchPhase::simpleBounds},
                             // Two bars of A + B + C, which the greedy plans miss and the
                             // relaxation's two whole patterns are.
                             StatsCase{"TheRoundedRelaxationFills",
                                       "100\t0\nA\t49\t2\nB\t26\t2\nC\t25\t2\n",
                                       {SearchPhase::roundedRelaxation},
                                       SearchPhase::simpleBounds},
                             // Only a search finds the triples that fill every bar.
                             StatsCase{"Triplets", tripletsDocument(60, 20), searchesAfterTheRounding,
                                       SearchPhase::simpleBounds},
                             // First fit takes 18 bars; the relaxation's whole patterns, with
                             // the rest by first fit, meet the simple bounds' 17.
                             StatsCase{"SmallJobFoundByRoundingTheRelaxation",
                                       "38152\t50\nP0\t16905\t10\nP1\t16548\t12\nP2\t13937\t5\nP3\t13127\t3\n"
                                       "P4\t12024\t2\nP5\t11411\t3\nP6\t9222\t4\nP7\t5787\t6\n",
                                       {SearchPhase::roundedRelaxation},
                                       SearchPhase::simpleBounds}),
                         kelmocut::test_support::ByLabel{});

TEST(SearchStats, FirstFitThatMeetsTheBoundRunsOnlyTheFirstPhases) {
    const SearchStats stats = expectConsistentStats(std::string(kelmocut::test_support::englishExample));
    for (std::size_t p = 0; p < phaseCount; ++p) {
        const SearchPhase phase = phaseAt(p);
        EXPECT_EQ(stats[phase].ran, phase == SearchPhase::firstFitDecreasing || phase == SearchPhase::simpleBounds)
            << cut::phase_name(phase);
    }
    EXPECT_EQ(stats.steps(), 0u);
}

TEST(SearchStats, RandomDocumentsAgreeWithTheAnswers) {
    // Two to five pieces to a bar, where the greedy plans and the simple
    // bounds often leave the answer open for the searches.
    std::mt19937_64 random(31);
    std::set<SearchPhase> plansFrom, boundsFrom;
    for (int d = 0; d < 24; ++d) {
        const std::uint64_t stock = 1000 + random() % 11000;
        std::string document = std::to_string(stock) + "\t" + std::to_string(random() % 6) + "\n";
        const int rows = 2 + static_cast<int>(random() % 12);
        for (int row = 0; row < rows; ++row) {
            const std::uint64_t length = stock / 5 + random() % (stock * 3 / 10);
            document += "R" + std::to_string(row) + "\t" + std::to_string(length) + "\t" +
                        std::to_string(1 + random() % 6) + "\n";
        }
        SCOPED_TRACE(document);
        const SearchStats stats = expectConsistentStats(document);
        plansFrom.insert(stats.planPhase);
        boundsFrom.insert(stats.boundPhase);
    }
    // First fit, the rounding and the complete search find plans, the simple
    // and the pattern bound give bounds.
    EXPECT_GE(plansFrom.size(), 3u);
    EXPECT_GE(boundsFrom.size(), 2u);
}

// Documents of the random classes where bins hold two to four items: the
// dive on the relaxation finds some plans there that nothing before it does,
// and the relaxation given more caps proves some plans that the
// searches left unproven. Each phase's account holds on all of them.
std::string randomClassDocument(std::mt19937_64& random, std::uint64_t stock, std::uint64_t shortest,
                                std::uint64_t longest, int pieces) {
    return kelmocut::test_support::document_of(
        kelmocut::test_support::uniform_sizes(random, stock, static_cast<std::uint64_t>(pieces), shortest, longest), 0);
}

TEST(SearchStats, TheDiveAndThePatternBoundWithMoreCapsGiveTheirShare) {
    std::mt19937_64 random(1251000);
    bool dived = false;
    for (int d = 0; d < 10 && !dived; ++d) {
        const SearchStats stats = expectConsistentStats(randomClassDocument(random, 125, 25, 100, 1000));
        dived = stats.planPhase == SearchPhase::relaxationDive;
    }
    EXPECT_TRUE(dived);
    bool provenByMore = false;
    for (int d = 0; d < 10 && !provenByMore; ++d) {
        const SearchStats stats = expectConsistentStats(randomClassDocument(random, 10000, 2000, 5000, 200));
        provenByMore = stats.boundPhase == SearchPhase::morePatternBound;
    }
    EXPECT_TRUE(provenByMore);
}

// Where bars hold many small items, the relaxation converges slowly and a
// short local search often meets the bound at once: it runs first, and the
// relaxation gets no more caps where it does.
TEST(SearchStats, AQuickLocalSearchSparesTheRelaxationMoreCaps) {
    std::mt19937_64 random(6000);
    int spared = 0;
    for (int d = 0; d < 10; ++d) {
        const std::string document = randomClassDocument(random, 6000, 100, 3000, 250);
        const SearchStats stats = expectConsistentStats(document);
        if (stats.planPhase != SearchPhase::quickFixedBins || barsOf(best_plan(document)) != bound(document)) continue;
        EXPECT_FALSE(stats[SearchPhase::morePatternBound].ran);
        ++spared;
    }
    EXPECT_GT(spared, 0);
}

// The relaxation with more caps runs before the searches for a bar fewer,
// so that once one of them meets its bound the rest do not run: on large
// bins the plan is often optimal as soon as it is found.
TEST(SearchStats, TheSearchesStopAtTheBoundOfTheRelaxationWithMoreCaps) {
    std::mt19937_64 random(1000300);
    int stopped = 0;
    for (int d = 0; d < 3; ++d) {
        const std::string document = randomClassDocument(random, 100000, 20000, 50000, 300);
        const SearchStats stats = expectConsistentStats(document);
        if (stats.boundPhase != SearchPhase::morePatternBound || barsOf(best_plan(document)) != bound(document))
            continue;
        if (stats.planPhase != SearchPhase::quickFixedBins && stats.planPhase != SearchPhase::relaxationDive &&
            stats.planPhase != SearchPhase::fixedBins)
            continue;
        EXPECT_FALSE(stats[SearchPhase::shortRuns].ran);
        EXPECT_FALSE(stats[SearchPhase::lastCompleteRun].ran);
        ++stopped;
    }
    EXPECT_GT(stopped, 0);
}

TEST(SearchStats, AreTheSameWhetherTheSearchIsRememberedOrMadeAgain) {
    const std::string triplets = tripletsDocument(61, 20);
    const std::string other = "100\t0\nA\t49\t2\nB\t26\t2\nC\t25\t2\n";
    const SearchStats first = *cut::best_search_stats(triplets);
    EXPECT_EQ(*cut::best_search_stats(triplets), first);
    ASSERT_TRUE(cut::best_search_stats(other).has_value());
    EXPECT_EQ(*cut::best_search_stats(triplets), first);
    // Asked first, the statistics leave the answers as they are.
    EXPECT_EQ(barsOf(best_plan(triplets)), 20u);
    EXPECT_EQ(bound(triplets), 20u);
}

TEST(SearchStats, NoneForARefusedDocument) {
    for (const char* document : {"", "6000\t3\n", "6000\t3\nA\t6001\t1\n", "6000\t3\nA\xC0\x80\t100\t1\n"})
        EXPECT_FALSE(cut::best_search_stats(document).has_value()) << document;
}

TEST(SearchStats, FormatOneLinePerPhaseThatRanThenTheBounds) {
    SearchStats firstFitOnly;
    firstFitOnly[SearchPhase::firstFitDecreasing].ran = true;
    firstFitOnly[SearchPhase::simpleBounds].ran = true;
    firstFitOnly.simpleBound = 4;

    SearchStats searched = firstFitOnly;
    for (const SearchPhase phase :
         {SearchPhase::bestFitDecreasing, SearchPhase::patternBound, SearchPhase::roundedRelaxation,
          SearchPhase::firstCompleteRun, SearchPhase::fixedBins, SearchPhase::lastCompleteRun})
        searched[phase].ran = true;
    searched[SearchPhase::patternBound].steps = 1845;
    searched[SearchPhase::firstCompleteRun].steps = 200000;
    searched[SearchPhase::fixedBins].steps = 31;
    searched[SearchPhase::lastCompleteRun].steps = 1000000;
    searched.planPhase = SearchPhase::fixedBins;
    searched.boundPhase = SearchPhase::lastCompleteRun;
    searched.simpleBound = 16;
    searched.patternBound = 17;
    searched.relaxationObjective = 16.25;

    SearchStats oneDoesBoth = firstFitOnly;
    oneDoesBoth.planPhase = SearchPhase::simpleBounds;
    oneDoesBoth[SearchPhase::patternBound].ran = true;
    oneDoesBoth.patternConverged = true;
    oneDoesBoth.patternBound = 4;
    oneDoesBoth.relaxationObjective = 3.9999999;

    const struct {
        const char* what;
        const SearchStats* stats;
        const char* text;
    } cases[] = {
        {"first fit alone", &firstFitOnly,
         "phase                         steps  gave\n"
         "first fit decreasing              -  plan\n"
         "simple bounds                     -  bound\n"
         "lower bounds: simple 4, no pattern bound\n"
         "steps in all: 0\n"},
        {"a search stopped by a cap", &searched,
         "phase                         steps  gave\n"
         "first fit decreasing              -\n"
         "simple bounds                     -\n"
         "best fit decreasing               -\n"
         "pattern bound                  1845\n"
         "rounded relaxation                -\n"
         "first complete run           200000\n"
         "fixed-bins local search          31  plan\n"
         "last complete run           1000000  bound\n"
         "lower bounds: simple 16, pattern 17 (relaxation 16.250, stopped by a cap)\n"
         "steps in all: 1201876\n"},
        {"one phase with both marks", &oneDoesBoth,
         "phase                         steps  gave\n"
         "first fit decreasing              -\n"
         "simple bounds                     -  plan bound\n"
         "pattern bound                     0\n"
         "lower bounds: simple 4, pattern 4 (relaxation 4.000, converged)\n"
         "steps in all: 0\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(cut::format_search_stats(*c.stats), c.text) << c.what;
}

}  // namespace
