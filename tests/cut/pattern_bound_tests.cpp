// The pattern bound: never above the optimum, which an exhaustive search
// finds here on small instances, whatever its caps, never below
// packing_lower_bound, and at or one below the optimum where the simpler
// bounds fall further short; and its answers on the shared families,
// digested.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "answer_digest.hpp"
#include "case_names.hpp"
#include "best/best_packing.hpp"
#include "best/greedy_packings.hpp"
#include "best/simple_bounds.hpp"
#include "instance_families.hpp"
#include "packing_checks.hpp"
#include "best/pattern_bound.hpp"

namespace {

using cut::PackingInstance;
using kelmocut::test_support::AnswerDigest;
using kelmocut::test_support::describe;
using kelmocut::test_support::DigestCase;
using kelmocut::test_support::instance_of;
using kelmocut::test_support::InstanceWithOptimum;
using kelmocut::test_support::KnownOptimum;

constexpr std::uint64_t noPlan = std::numeric_limits<std::uint64_t>::max();

// The small family's bins are small, with knapsacks solved by a table, or
// large, by the branch and bound; its sizes range from two to five a bin,
// where the simple bounds are weakest, to many small items.
TEST(PatternBound, SmallRandomInstancesAreBoundedByTheirOptimum) {
    int aboveSimpleBounds = 0, belowOptimum = 0;
    constexpr int instances = 400;
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(instances, 2027)) {
        const std::uint64_t simple = cut::packing_lower_bound(instance);
        const std::uint64_t bound = cut::pattern_bound(instance, noPlan);
        EXPECT_LE(bound, optimum) << describe(instance);
        EXPECT_GE(bound, simple) << describe(instance);
        // The relaxation is within one bin of the optimum on every instance
        // known, and meets it on nearly all.
        EXPECT_GE(bound + 1, optimum) << describe(instance);
        if (bound > simple) ++aboveSimpleBounds;
        if (bound < optimum) ++belowOptimum;
        // Asked to stop at the optimum, it still proves the optimum or as
        // much as it proves when never asked to stop.
        const std::uint64_t stopped = cut::pattern_bound(instance, optimum);
        EXPECT_GE(stopped, std::min(bound, optimum)) << describe(instance);
        EXPECT_LE(stopped, optimum) << describe(instance);
    }
    EXPECT_GE(aboveSimpleBounds, 5);
    EXPECT_LT(belowOptimum, instances / 50) << aboveSimpleBounds;
}

class PatternBoundProves : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(PatternBoundProves, TheOptimum) {
    const KnownOptimum& c = GetParam();
    ASSERT_EQ(kelmocut::test_support::exhaustive_optimum(c.instance), c.optimum);
    EXPECT_EQ(cut::pattern_bound(c.instance, noPlan), c.optimum);
    EXPECT_EQ(cut::pattern_bound(c.instance, c.optimum), c.optimum);
}

// Instances whose optimum continuous, Martello and Toth's L2 and the dual
// feasible functions all miss by a bin: the relaxation is 2.5 bins in the
// first, and the others need a bin for what the pairs leave over.
INSTANTIATE_TEST_SUITE_P(
    SimpleBoundsFallShort, PatternBoundProves,
    ::testing::Values(KnownOptimum{"FourPairsAndOneLeftOver", PackingInstance{110, {{44, 4}, {30, 1}}}, 3},
                      KnownOptimum{"ThreeKindsOfFour", PackingInstance{126, {{59, 4}, {46, 4}, {41, 4}}}, 6},
                      KnownOptimum{"TwoSmallKinds", PackingInstance{30, {{12, 4}, {7, 9}}}, 5},
                      KnownOptimum{"FourKinds", PackingInstance{58, {{25, 2}, {24, 4}, {21, 4}, {18, 2}}}, 6},
                      KnownOptimum{"FiveKinds", PackingInstance{120, {{54, 4}, {46, 3}, {45, 1}, {30, 3}, {29, 3}}}, 6},
                      KnownOptimum{"SixKinds",
                                   PackingInstance{157, {{75, 4}, {71, 3}, {62, 2}, {44, 1}, {36, 3}, {35, 3}}}, 7}),
    kelmocut::test_support::ByLabel{});

// The relaxation's own account: solved within the engine's caps on the
// instances above, with the steps it spent and an objective its bound rounds
// up from; stopped by caps that leave the pricing nothing, with the simple
// bound; at once when the simple bound is enough.
TEST(PatternRelaxation, SaysWhetherItConvergedAndWhatItSpent) {
    constexpr cut::SearchBudget noPricing{.knapsackNodes = 0, .knapsackTableCells = 0, .smallTableCells = 0};
    const PackingInstance instances[] = {
        PackingInstance{110, {{44, 4}, {30, 1}}},
        PackingInstance{126, {{59, 4}, {46, 4}, {41, 4}}},
        PackingInstance{157, {{75, 4}, {71, 3}, {62, 2}, {44, 1}, {36, 3}, {35, 3}}},
        instance_of(100'001, {50'001, 50'001, 49'999, 40'000, 30'000, 30'000, 29'999, 20'001, 20'000}),
    };
    for (const PackingInstance& instance : instances) {
        SCOPED_TRACE(describe(instance));
        const std::uint64_t simple = cut::packing_lower_bound(instance);
        const cut::PatternRelaxation solved = cut::pattern_relaxation(instance, noPlan);
        EXPECT_TRUE(solved.converged);
        EXPECT_GT(solved.steps, 0u);
        const std::uint64_t rows = instance.kinds.size();
        EXPECT_LE(solved.steps, cut::pattern_bound_steps(cut::searchBudget, rows));
        EXPECT_GT(solved.objective + 1.0, static_cast<double>(solved.bound));
        EXPECT_LE(solved.objective, static_cast<double>(cut::first_fit_decreasing_bins(instance).size()));

        const cut::PatternRelaxation capped = cut::pattern_relaxation(instance, noPlan, noPricing);
        EXPECT_FALSE(capped.converged);
        EXPECT_EQ(capped.bound, simple);

        const cut::PatternRelaxation enough = cut::pattern_relaxation(instance, simple);
        EXPECT_TRUE(enough.converged);
        EXPECT_EQ(enough.steps, 0u);
    }
}

// A relaxation stopped at its caps goes on where it stopped once it is
// given more, and then proves what one run with ample caps proves.
TEST(PatternRelaxationSearch, GoesOnWithMoreCaps) {
    constexpr cut::SearchBudget tiny{.knapsackNodes = 1, .knapsackTableCells = 1, .smallTableCells = 1};
    const KnownOptimum cases[] = {
        KnownOptimum{"FourPairsAndOneLeftOver", PackingInstance{110, {{44, 4}, {30, 1}}}, 3},
        KnownOptimum{"ThreeKindsOfFour", PackingInstance{126, {{59, 4}, {46, 4}, {41, 4}}}, 6},
        KnownOptimum{"SixKinds", PackingInstance{157, {{75, 4}, {71, 3}, {62, 2}, {44, 1}, {36, 3}, {35, 3}}}, 7},
    };
    for (const KnownOptimum& c : cases) {
        SCOPED_TRACE(c.label);
        cut::PatternRelaxationSearch search(c.instance, tiny);
        const std::uint64_t capped = search.run(noPlan);
        EXPECT_TRUE(search.stoppedAtCap());
        EXPECT_EQ(capped, cut::packing_lower_bound(c.instance));
        const std::uint64_t stepsBefore = search.steps();

        search.grant(10'000'000);
        EXPECT_EQ(search.run(noPlan), c.optimum);
        EXPECT_FALSE(search.stoppedAtCap());
        EXPECT_TRUE(search.result().converged);
        EXPECT_GT(search.steps(), stepsBefore);
        // Nothing more to do once solved.
        search.grant(1);
        EXPECT_EQ(search.run(noPlan), c.optimum);
    }
}

TEST(PatternBound, ProvesPackingLowerBoundWhenItIsEnough) {
    const PackingInstance instance{126, {{59, 4}, {46, 4}, {41, 4}}};
    const std::uint64_t simple = cut::packing_lower_bound(instance);
    EXPECT_EQ(cut::pattern_bound(instance, simple), simple);
    EXPECT_EQ(cut::pattern_bound(instance, 0), simple);
}

class PatternBoundDegenerate : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(PatternBoundDegenerate, IsTheOptimum) {
    const KnownOptimum& c = GetParam();
    EXPECT_EQ(cut::pattern_bound(c.instance, noPlan), c.optimum);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PatternBoundDegenerate,
    ::testing::Values(KnownOptimum{"Empty", PackingInstance{100, {}}, 0},
                      KnownOptimum{"OneKind", PackingInstance{100, {{30, 7}}}, 3},
                      KnownOptimum{"ItemsEqualToTheCapacity", PackingInstance{100, {{100, 5}, {40, 3}}}, 7},
                      KnownOptimum{"ItemsOfSizeOne", PackingInstance{7, {{1, 1000}}}, 143},
                      KnownOptimum{"ItemsOfSizeOneInTheLargestBin", PackingInstance{100001, {{1, 1000}}}, 1},
                      KnownOptimum{"LargestBinWithPairsJustAboveHalf",
                                   PackingInstance{100001, {{50001, 500}, {50000, 2}, {49999, 499}}}, 501},
                      KnownOptimum{"LargestBinOneItemEach", PackingInstance{100001, {{100001, 3}, {99999, 2}}}, 5}),
    kelmocut::test_support::ByLabel{});

class PatternBoundEdge : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(PatternBoundEdge, IsTheOptimum) {
    const KnownOptimum& c = GetParam();
    EXPECT_EQ(cut::pattern_bound(c.instance, noPlan), c.optimum);
}

INSTANTIATE_TEST_SUITE_P(Edges, PatternBoundEdge, ::testing::ValuesIn(kelmocut::test_support::edge_instances()),
                         kelmocut::test_support::ByLabel{});

struct CapsCase {
    const char* label;
    cut::SearchBudget budget;
};

void PrintTo(const CapsCase& c, std::ostream* os) { *os << c.label; }

class PatternBoundCaps : public ::testing::TestWithParam<CapsCase> {};

// Caps that run out in the first pricings or part way: what is proven up to
// then is still a bound, never below packing_lower_bound.
TEST_P(PatternBoundCaps, LeaveABoundNotAboveTheOptimum) {
    const CapsCase& c = GetParam();
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(150, 121)) {
        const std::uint64_t bound = cut::pattern_bound(instance, noPlan, c.budget);
        EXPECT_LE(bound, optimum) << describe(instance);
        EXPECT_GE(bound, cut::packing_lower_bound(instance)) << describe(instance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, PatternBoundCaps,
    ::testing::Values(
        CapsCase{"None", {.knapsackNodes = 0, .knapsackTableCells = 0, .smallTableCells = 0, .pivotSteps = 0}},
        CapsCase{"FewNodesNoTable", {.knapsackNodes = 50, .knapsackTableCells = 0, .smallTableCells = 0}},
        CapsCase{"FewTableCellsNoNodes", {.knapsackNodes = 0, .knapsackTableCells = 3'000, .smallTableCells = 3'000}}),
    kelmocut::test_support::ByLabel{});

class PatternBoundDigest : public ::testing::TestWithParam<DigestCase> {};

// The bound and the relaxation's whole patterns of every instance of the
// family. A family's value changes whenever one of these answers does; it
// must then be updated here deliberately, to the value the failure prints.
TEST_P(PatternBoundDigest, IsTheGoldenValue) {
    const DigestCase& c = GetParam();
    AnswerDigest digest;
    for (const InstanceWithOptimum& known : c.instances()) {
        const cut::PatternRelaxation relaxation = cut::pattern_relaxation(known.instance, noPlan);
        digest.add(relaxation.bound);
        digest.add(relaxation.wholePatterns);
    }
    EXPECT_EQ(digest.value(), c.digest) << std::hex << "digest 0x" << digest.value();
}

INSTANTIATE_TEST_SUITE_P(
    Families, PatternBoundDigest,
    ::testing::Values(
        DigestCase{"Triplets", [] { return kelmocut::test_support::drawn_triplets(3, 122, 10); },
                   0x046e2edf240ad6ebull},
        DigestCase{"Perfect", [] { return kelmocut::test_support::drawn_perfect_packings(3, 123, 1'000, 10, 2, 5); },
                   0xc8669d5e73728587ull},
        DigestCase{"Uniform", [] { return kelmocut::test_support::drawn_uniform_sizes(3, 124, 150, 120, 20, 100); },
                   0x76903ba1373500beull},
        DigestCase{"LargeItems",
                   [] { return kelmocut::test_support::drawn_uniform_sizes(3, 125, 100'000, 100, 20'000, 35'000); },
                   0x594b941a6ba5c3cbull},
        DigestCase{"TwoToFiveABin",
                   [] { return kelmocut::test_support::drawn_uniform_sizes(2, 127, 100'000, 150, 20'000, 50'000); },
                   0xe17d2060e074d3b4ull},
        DigestCase{"Small", [] { return kelmocut::test_support::small_instances(60, 126); }, 0xa31d3b5b2e44bb06ull}),
    kelmocut::test_support::ByLabel{});

// A budget a tenth of the engine's or less, without the exact-fill search:
// the plans below only need to be packings, found quickly.
constexpr cut::SearchBudget quick{.firstCompleteSteps = 20'000,
                                  .restartSteps = 100'000,
                                  .stepsPerRestart = 2'000,
                                  .lastCompleteSteps = 20'000,
                                  .fixedBinsSteps = 20'000,
                                  .fixedBinsStepsPerItem = 1'000,
                                  .exactFillSteps = 0};

// Instances of up to 300 items with two to ten a bin, too many for the
// exhaustive search: the plan the engine's search finds is a packing, so the
// bound stays at or below its bins.
TEST(PatternBound, MediumRandomInstancesStayAtOrBelowAPlan) {
    std::mt19937_64 random(300);
    for (int d = 0; d < 40; ++d) {
        const std::uint64_t capacity = 1'000 + random() % 99'002;
        const std::uint64_t smallest = capacity / (d % 2 == 0 ? 5 : 10);
        const std::uint64_t largest = capacity / 2;
        std::vector<std::uint64_t> pool;
        const auto kinds = 5 + random() % 100;
        for (std::uint64_t k = 0; k < kinds; ++k) pool.push_back(smallest + random() % (largest - smallest + 1));
        std::vector<std::uint64_t> sizes;
        const auto items = 50 + random() % 251;
        for (std::uint64_t i = 0; i < items; ++i) sizes.push_back(pool[random() % pool.size()]);
        const PackingInstance instance = instance_of(capacity, sizes);
        const std::uint64_t plan = cut::best_packing(instance, quick).bins.size();
        const std::uint64_t bound = cut::pattern_bound(instance, noPlan);
        EXPECT_LE(bound, plan) << describe(instance);
        EXPECT_GE(bound, cut::packing_lower_bound(instance)) << describe(instance);
    }
}

// Instances at the limits, 300 kinds and 1000 items in bins of 100001 with
// two to five items each: the bound lies between packing_lower_bound and the
// bins of a plan, and the same instance gives the same bound.
TEST(PatternBound, LargestInstancesStayBetweenTheSimpleBoundAndAPlan) {
    std::mt19937_64 random(100001);
    for (int d = 0; d < 3; ++d) {
        std::vector<std::uint64_t> pool;
        for (int k = 0; k < 300; ++k) pool.push_back(20'000 + random() % 30'001);
        std::vector<std::uint64_t> sizes(pool);
        while (sizes.size() < 1000) sizes.push_back(pool[random() % pool.size()]);
        const PackingInstance instance = instance_of(100'001, sizes);
        const std::uint64_t plan = cut::best_packing(instance, quick).bins.size();
        const std::uint64_t bound = cut::pattern_bound(instance, noPlan);
        EXPECT_GE(bound, cut::packing_lower_bound(instance)) << d;
        EXPECT_LE(bound, plan) << d;
        EXPECT_EQ(cut::pattern_bound(instance, noPlan), bound) << d;
    }
}

}  // namespace

// The relaxation's whole patterns are bins of the instance's items whatever
// the instance, and first fit packs the rest: a plan of every item, never
// below the bound.
TEST(PatternRelaxation, WholePatternsAreBinsOfTheItemsAndFirstFitCompletesThem) {
    std::mt19937_64 random(77);
    int rounded = 0;
    for (int d = 0; d < 60; ++d) {
        const std::uint64_t capacity = 100 + random() % 100'000;
        const std::uint64_t smallest = std::max<std::uint64_t>(1, capacity / (3 + random() % 8));
        std::vector<std::uint64_t> sizes;
        const auto items = 10 + random() % 400;
        const auto kinds = 1 + random() % 60;
        std::vector<std::uint64_t> pool;
        for (std::uint64_t k = 0; k < kinds; ++k) pool.push_back(smallest + random() % (capacity - smallest + 1));
        for (std::uint64_t i = 0; i < items; ++i) sizes.push_back(pool[random() % pool.size()]);
        const PackingInstance instance = instance_of(capacity, sizes);
        cut::PatternRelaxation relaxation = cut::pattern_relaxation(instance, noPlan);
        EXPECT_EQ(relaxation.bound, cut::pattern_bound(instance, noPlan));
        EXPECT_EQ(kelmocut::test_support::packing_problem(instance, relaxation.wholePatterns, false), "")
            << describe(instance);
        if (!relaxation.wholePatterns.empty()) ++rounded;
        const auto plan = cut::completed_by_first_fit(instance, std::move(relaxation.wholePatterns));
        EXPECT_EQ(kelmocut::test_support::packing_problem(instance, plan, true), "") << describe(instance);
        EXPECT_GE(plan.size(), relaxation.bound) << describe(instance);
    }
    // The case is about rounding, so most instances must have some to round.
    EXPECT_GT(rounded, 30);
}

TEST(PatternRelaxation, FirstFitAloneWhenNoBinIsGiven) {
    const PackingInstance instance = instance_of(10, {6, 6, 4, 4, 3, 3});
    EXPECT_EQ(cut::completed_by_first_fit(instance, {}), cut::first_fit_decreasing_bins(instance));
}
