// The search for the fewest bins, called directly: on small instances of a
// known optimum it packs the optimum and proves it, and each of its phases
// alone proves nothing false; on larger ones its packing holds every item in
// no more bins than first fit decreasing's and its bound lies between
// packing_lower_bound and its bins; and its answers on the shared families,
// digested. Its answers through the engine's entry points are best_tests.cpp's.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "answer_digest.hpp"
#include "case_names.hpp"
#include "best/best_packing.hpp"
#include "best/greedy_packings.hpp"
#include "best/simple_bounds.hpp"
#include "instance_families.hpp"
#include "packing_checks.hpp"

namespace {

using cut::BestPacking;
using kelmocut::test_support::AnswerDigest;
using kelmocut::test_support::describe;
using kelmocut::test_support::DigestCase;
using kelmocut::test_support::InstanceWithOptimum;
using kelmocut::test_support::KnownOptimum;
using kelmocut::test_support::packing_problem;

struct PhasesCase {
    const char* label;
    cut::SearchBudget budget;
    bool proves;  // with a complete run, which settles every small instance
};

void PrintTo(const PhasesCase& c, std::ostream* os) { *os << c.label; }

class BestPackingPhases : public ::testing::TestWithParam<PhasesCase> {};

// Small instances of a known optimum: those of the exhaustive search, which
// the greedy packings and the pattern bound nearly always settle, and small
// triplets and perfect packings, which most often they do not.
std::vector<InstanceWithOptimum> smallInstances() {
    std::vector<InstanceWithOptimum> instances = kelmocut::test_support::small_instances(50, 111);
    std::mt19937_64 random(112);
    for (int i = 0; i < 40; ++i) {
        instances.push_back(kelmocut::test_support::triplets(random, kelmocut::test_support::draw(random, 3, 6)));
        const std::uint64_t capacity = kelmocut::test_support::draw(random, 100, 1000);
        const std::uint64_t bins = kelmocut::test_support::draw(random, 3, 4);
        instances.push_back(kelmocut::test_support::perfect_packing(random, capacity, bins, 2, 4));
    }
    return instances;
}

// Each phase alone after the greedy packings and the pattern bound, and all
// of them: whatever a phase finds is a packing and whatever it proves holds;
// with a complete run, the optimum is found and proven.
TEST_P(BestPackingPhases, PackSmallInstancesAndProveOnlyWhatHolds) {
    const PhasesCase& c = GetParam();
    for (const auto& [instance, optimum] : smallInstances()) {
        const BestPacking best = cut::best_packing(instance, c.budget);
        EXPECT_EQ(packing_problem(instance, best.bins, true), "") << describe(instance);
        EXPECT_LE(best.bins.size(), cut::first_fit_decreasing_bins(instance).size()) << describe(instance);
        EXPECT_LE(best.lowerBound, optimum) << describe(instance);
        EXPECT_GE(best.lowerBound, cut::packing_lower_bound(instance)) << describe(instance);
        if (c.proves) {
            EXPECT_EQ(best.bins.size(), optimum) << describe(instance);
            EXPECT_EQ(best.lowerBound, optimum) << describe(instance);
        }
    }
}

// Each phase alone, with no step for the others.
constexpr cut::SearchBudget firstCompleteRunOnly{.firstCompleteSteps = 200'000,
                                                 .restartSteps = 0,
                                                 .lastCompleteSteps = 0,
                                                 .fixedBinsSteps = 0,
                                                 .fixedBinsStepsPerItem = 0,
                                                 .exactFillSteps = 0};
// One short run, cut short, that leaves the last complete run to settle it.
constexpr cut::SearchBudget lastCompleteRunAfterAShortRun{.firstCompleteSteps = 0,
                                                          .restartSteps = 200,
                                                          .stepsPerRestart = 0,
                                                          .lastCompleteSteps = 200'000,
                                                          .fixedBinsSteps = 0,
                                                          .fixedBinsStepsPerItem = 0,
                                                          .exactFillSteps = 0};
constexpr cut::SearchBudget shortRunsOnly{.firstCompleteSteps = 0,
                                          .restartSteps = 100'000,
                                          .stepsPerRestart = 1'000,
                                          .lastCompleteSteps = 0,
                                          .fixedBinsSteps = 0,
                                          .fixedBinsStepsPerItem = 0,
                                          .exactFillSteps = 0};
constexpr cut::SearchBudget fixedBinsOnly{.firstCompleteSteps = 0,
                                          .restartSteps = 0,
                                          .lastCompleteSteps = 0,
                                          .fixedBinsSteps = 200'000,
                                          .fixedBinsStepsPerItem = 1'000,
                                          .exactFillSteps = 0};
constexpr cut::SearchBudget exactFillOnly{.firstCompleteSteps = 0,
                                          .restartSteps = 0,
                                          .lastCompleteSteps = 0,
                                          .fixedBinsSteps = 0,
                                          .fixedBinsStepsPerItem = 0,
                                          .exactFillSteps = 5'000'000};

INSTANTIATE_TEST_SUITE_P(Budgets, BestPackingPhases,
                         ::testing::Values(PhasesCase{"TheEngines", cut::searchBudget, true},
                                           PhasesCase{"FirstCompleteRunOnly", firstCompleteRunOnly, true},
                                           PhasesCase{"LastCompleteRunAfterAShortRun", lastCompleteRunAfterAShortRun,
                                                      true},
                                           PhasesCase{"ShortRunsOnly", shortRunsOnly, false},
                                           PhasesCase{"FixedBinsOnly", fixedBinsOnly, false},
                                           PhasesCase{"ExactFillOnly", exactFillOnly, false}),
                         kelmocut::test_support::ByLabel{});

class BestPackingEdge : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(BestPackingEdge, IsTheOptimumProven) {
    const KnownOptimum& c = GetParam();
    const BestPacking best = cut::best_packing(c.instance, cut::searchBudget);
    EXPECT_EQ(packing_problem(c.instance, best.bins, true), "");
    EXPECT_EQ(best.bins.size(), c.optimum);
    EXPECT_EQ(best.lowerBound, c.optimum);
}

INSTANTIATE_TEST_SUITE_P(Edges, BestPackingEdge, ::testing::ValuesIn(kelmocut::test_support::edge_instances()),
                         kelmocut::test_support::ByLabel{});

// A tenth to a hundredth of the engine's budget in every phase: the answers
// below need not be optimal, and every phase still has its say.
constexpr cut::SearchBudget smallBudget{.firstCompleteSteps = 20'000,
                                        .restartSteps = 40'000,
                                        .stepsPerRestart = 2'000,
                                        .lastCompleteSteps = 20'000,
                                        .fixedBinsSteps = 20'000,
                                        .fixedBinsStepsPerItem = 300,
                                        .exactFillSteps = 3'000'000};

std::vector<InstanceWithOptimum> largerInstances() {
    std::mt19937_64 random(113);
    std::vector<InstanceWithOptimum> instances;
    for (int i = 0; i < 2; ++i) {
        instances.push_back({kelmocut::test_support::uniform_sizes(random, 150, 120, 20, 100), 0});
        instances.push_back({kelmocut::test_support::uniform_sizes(random, 100'000, 100, 20'000, 35'000), 0});
        instances.push_back(kelmocut::test_support::triplets(random, 20));
        instances.push_back(kelmocut::test_support::perfect_packing(random, 1'000, 15, 2, 5));
    }
    return instances;
}

TEST(BestPacking, StaysBetweenTheSimpleBoundsAndFirstFit) {
    for (const auto& [instance, optimum] : largerInstances()) {
        const BestPacking best = cut::best_packing(instance, smallBudget);
        EXPECT_EQ(packing_problem(instance, best.bins, true), "") << describe(instance);
        EXPECT_LE(best.bins.size(), cut::first_fit_decreasing_bins(instance).size()) << describe(instance);
        EXPECT_GE(best.lowerBound, cut::packing_lower_bound(instance)) << describe(instance);
        EXPECT_LE(best.lowerBound, best.bins.size()) << describe(instance);
        if (optimum > 0) {
            EXPECT_LE(best.lowerBound, optimum) << describe(instance);
        }
    }
}

// A perfect cut of 30 bars whose packing the searches miss: the pieces fill
// the bars of the bound exactly, so the relaxation is that many bars and no
// more of it could prove the plan. It gets no more caps, though a cap
// stopped it.
TEST(BestPacking, NoMoreRelaxationWhereThePiecesFillTheBoundsBarsExactly) {
    const InstanceWithOptimum perfect = kelmocut::test_support::perfect_packing(100'000, 30, 3, 5, 2);
    const BestPacking best = cut::best_packing(perfect.instance, cut::searchBudget);
    EXPECT_EQ(packing_problem(perfect.instance, best.bins, true), "");
    ASSERT_EQ(best.bins.size(), perfect.optimum + 1);
    EXPECT_EQ(best.lowerBound, perfect.optimum);
    EXPECT_FALSE(best.stats.patternConverged);
    EXPECT_FALSE(best.stats[cut::SearchPhase::morePatternBound].ran);
}

class BestPackingDigest : public ::testing::TestWithParam<DigestCase> {};

// The packing and the bound of every instance of the family, with the small
// budget above. A family's value changes whenever one of these answers does;
// it must then be updated here deliberately, to the value the failure prints.
TEST_P(BestPackingDigest, IsTheGoldenValue) {
    const DigestCase& c = GetParam();
    AnswerDigest digest;
    for (const InstanceWithOptimum& known : c.instances()) {
        const BestPacking best = cut::best_packing(known.instance, smallBudget);
        digest.add(best.bins);
        digest.add(best.lowerBound);
    }
    EXPECT_EQ(digest.value(), c.digest) << std::hex << "digest 0x" << digest.value();
}

INSTANTIATE_TEST_SUITE_P(
    Families, BestPackingDigest,
    ::testing::Values(
        DigestCase{"Triplets", [] { return kelmocut::test_support::drawn_triplets(3, 113, 10); },
                   0xe1797b3556a2b616ull},
        DigestCase{"Perfect", [] { return kelmocut::test_support::drawn_perfect_packings(3, 114, 1'000, 10, 3, 5); },
                   0x40788bce6cf1fe99ull},
        DigestCase{"Uniform", [] { return kelmocut::test_support::drawn_uniform_sizes(3, 115, 150, 120, 20, 100); },
                   0x67af664572879b6bull},
        DigestCase{"Small", [] { return kelmocut::test_support::small_instances(40, 116); }, 0x16c37f52a7dd28c1ull}),
    kelmocut::test_support::ByLabel{});

}  // namespace
