// The local search for a packing into a fixed number of bins: whatever it
// returns is a packing of exactly the instance's items within the bins'
// capacity in at most the bins asked for, the same on every run; it finds
// the known optimum of instances built bin by bin and of nearly all small
// instances, and it never claims fewer bins than the items' total needs nor
// spends more steps than it was given; and its answers on the shared
// families, digested.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "answer_digest.hpp"
#include "case_names.hpp"
#include "best/fixed_bins_search.hpp"
#include "best/greedy_packings.hpp"
#include "best/simple_bounds.hpp"
#include "instance_families.hpp"
#include "packing_checks.hpp"

namespace {

using cut::PackedBin;
using cut::PackingInstance;
using kelmocut::test_support::AnswerDigest;
using kelmocut::test_support::describe;
using kelmocut::test_support::DigestCase;
using kelmocut::test_support::instance_of;
using kelmocut::test_support::InstanceWithOptimum;
using kelmocut::test_support::KnownOptimum;
using kelmocut::test_support::labelled;
using kelmocut::test_support::packing_problem_within;
using kelmocut::test_support::perfect_packing;
using kelmocut::test_support::triplets;

constexpr std::uint64_t budget = 20'000'000;

class FixedBinsKnown : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(FixedBinsKnown, FindsTheOptimumTheSameEveryTime) {
    const KnownOptimum& c = GetParam();
    // First fit decreasing misses the optimum, so the search has work to do.
    ASSERT_GT(cut::first_fit_decreasing_bins(c.instance).size(), c.optimum);
    std::vector<PackedBin> packing, again;
    cut::StepBudget steps(budget), stepsAgain(budget);
    ASSERT_TRUE(cut::pack_into_bins(c.instance, c.optimum, steps, packing));
    EXPECT_EQ(packing_problem_within(c.instance, packing, c.optimum), "");
    EXPECT_LT(steps.left(), budget);
    EXPECT_EQ(steps.spent(), budget - steps.left());
    ASSERT_TRUE(cut::pack_into_bins(c.instance, c.optimum, stepsAgain, again));
    EXPECT_EQ(again, packing);
    EXPECT_EQ(stepsAgain.left(), steps.left());
}

TEST_P(FixedBinsKnown, StartsFromAGivenPacking) {
    const KnownOptimum& c = GetParam();
    // First fit decreasing's packing as the start, which a search that kept
    // a bin of it twice or dropped one would give away.
    std::vector<PackedBin> packing = cut::first_fit_decreasing_bins(c.instance);
    cut::StepBudget steps(budget);
    ASSERT_TRUE(cut::pack_into_bins(c.instance, c.optimum, steps, packing));
    EXPECT_EQ(packing_problem_within(c.instance, packing, c.optimum), "");
}

TEST_P(FixedBinsKnown, RefusesFewerBinsThanTheItemsFill) {
    const KnownOptimum& c = GetParam();
    const std::uint64_t bound = cut::continuous_bound(c.instance);
    const std::vector<PackedBin> start = cut::first_fit_decreasing_bins(c.instance);
    std::vector<PackedBin> packing = start;
    cut::StepBudget steps(budget);
    EXPECT_FALSE(cut::pack_into_bins(c.instance, bound - 1, steps, packing));
    EXPECT_EQ(packing, start);
}

INSTANTIATE_TEST_SUITE_P(
    Instances, FixedBinsKnown,
    ::testing::Values(labelled("Triplets20", triplets(20, 60)), labelled("Triplets40", triplets(40, 121)),
                      labelled("Triplets83", triplets(83, 249)), labelled("Triplets167", triplets(167, 501)),
                      // Bins cut without waste into two to six items each.
                      labelled("Perfect40", perfect_packing(6003, 40, 2, 6, 6003)),
                      labelled("Perfect100", perfect_packing(1000, 100, 2, 6, 7)),
                      // First and best fit take three bins: 4 + 4, 3 + 3 + 3, 3; the split is 4 + 3 + 3 twice.
                      KnownOptimum{"TwoBinsBySplit", instance_of(10, {4, 4, 3, 3, 3, 3}), 2},
                      // The same with one bin kept and two for the pool.
                      KnownOptimum{"ThreeBins", instance_of(10, {4, 4, 4, 3, 3, 3, 3, 3, 3}), 3}),
    kelmocut::test_support::ByLabel{});

struct EdgeCase {
    const char* label;
    PackingInstance instance;
    std::uint64_t bins;
    bool packs;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.label; }

class FixedBinsEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(FixedBinsEdge, PacksExactlyWhenItCan) {
    const EdgeCase& c = GetParam();
    std::vector<PackedBin> packing;
    cut::StepBudget steps(budget);
    EXPECT_EQ(cut::pack_into_bins(c.instance, c.bins, steps, packing), c.packs);
    if (c.packs) {
        EXPECT_EQ(packing_problem_within(c.instance, packing, c.bins), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Instances, FixedBinsEdge,
    ::testing::Values(
        EdgeCase{"OneKindFits", instance_of(1000, std::vector<std::uint64_t>(10, 300)), 4, true},
        // Ten items of 300 fill three bins by the total, but only three fit a bin.
        EdgeCase{"OneKindNeedsAFourthBin", instance_of(1000, std::vector<std::uint64_t>(10, 300)), 3, false},
        EdgeCase{"ItemsOfTheCapacity", instance_of(500, std::vector<std::uint64_t>(7, 500)), 7, true},
        EdgeCase{"ItemsOfTheCapacityOneBinShort", instance_of(500, std::vector<std::uint64_t>(7, 500)), 6, false},
        EdgeCase{"CapacityItemsAmongSmallOnes", instance_of(100, {100, 100, 60, 40, 50, 50, 30, 70}), 5, true},
        EdgeCase{"MoreBinsThanItems", instance_of(100, {90, 80, 70}), 10, true},
        EdgeCase{"OneBin", instance_of(100, {50, 30, 20}), 1, true},
        EdgeCase{"OneBinTooFew", instance_of(100, {50, 30, 21}), 1, false},
        EdgeCase{"NoBins", instance_of(100, {1}), 0, false}),
    kelmocut::test_support::ByLabel{});

TEST(FixedBins, EveryPackingOfRandomInstancesIsValid) {
    // Sizes of Falkenauer's uniform class, asked for the bound and one more
    // bin: whatever the search returns must hold.
    std::mt19937_64 random(150);
    int found = 0;
    for (int d = 0; d < 20; ++d) {
        const std::uint64_t items = kelmocut::test_support::draw(random, 50, 249);
        const PackingInstance instance = kelmocut::test_support::uniform_sizes(random, 150, items, 20, 100);
        const std::uint64_t bound = cut::packing_lower_bound(instance);
        for (const std::uint64_t bins : {bound, bound + 1}) {
            std::vector<PackedBin> packing;
            cut::StepBudget steps(budget / 10);
            if (!cut::pack_into_bins(instance, bins, steps, packing)) continue;
            ++found;
            EXPECT_EQ(packing_problem_within(instance, packing, bins), "")
                << "instance " << d << ", " << bins << " bins";
        }
    }
    EXPECT_GT(found, 20);
}

// Small instances, whose optimum the exhaustive search gives: into the
// optimum's bins the search packs nearly all of them, and into one bin
// fewer none, keeping the packing it was given.
TEST(FixedBins, SmallInstancesArePackedIntoTheirOptimum) {
    int found = 0, instances = 0;
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(300, 91)) {
        ++instances;
        std::vector<PackedBin> packing;
        cut::StepBudget steps(200'000);
        if (cut::pack_into_bins(instance, optimum, steps, packing)) {
            ++found;
            EXPECT_EQ(packing_problem_within(instance, packing, optimum), "") << describe(instance);
        }
        const std::vector<PackedBin> start = cut::first_fit_decreasing_bins(instance);
        std::vector<PackedBin> fewer = start;
        cut::StepBudget fewerSteps(20'000);
        EXPECT_FALSE(cut::pack_into_bins(instance, optimum - 1, fewerSteps, fewer)) << describe(instance);
        EXPECT_EQ(fewer, start) << describe(instance);
    }
    EXPECT_GE(found * 100, instances * 95);
}

// Instances first and best fit decreasing do not pack into their optimum,
// so the search itself must run.
std::vector<KnownOptimum> searchedInstances() {
    std::vector<KnownOptimum> instances;
    for (const std::uint64_t seed : {92, 93, 94}) instances.push_back(labelled("Triplets", triplets(20, seed)));
    for (const std::uint64_t seed : {95, 96, 97})
        instances.push_back(labelled("Perfect", perfect_packing(1000, 30, 2, 6, seed)));
    instances.push_back(KnownOptimum{"TwoBinsBySplit", instance_of(10, {4, 4, 3, 3, 3, 3}), 2});
    return instances;
}

// With budgets from none up, from no packing and from first fit's: a search
// either packs or leaves the packing it was given, and spends no more than
// its steps; with none it finds nothing.
TEST(FixedBins, SpendsNoMoreThanItsStepsAndKeepsThePackingItFailsFrom) {
    for (const KnownOptimum& c : searchedInstances()) {
        ASSERT_GT(cut::best_fit_decreasing_bins(c.instance).size(), c.optimum) << c.label;
        ASSERT_GT(cut::first_fit_decreasing_bins(c.instance).size(), c.optimum) << c.label;
        for (const std::vector<PackedBin>& start :
             {std::vector<PackedBin>{}, cut::first_fit_decreasing_bins(c.instance)}) {
            for (const std::uint64_t given : {0, 1, 10, 100, 1'000, 10'000}) {
                std::vector<PackedBin> packing = start;
                cut::StepBudget steps(given);
                const bool found = cut::pack_into_bins(c.instance, c.optimum, steps, packing);
                EXPECT_EQ(steps.spent() + steps.left(), given) << c.label;
                if (given == 0) {
                    EXPECT_FALSE(found) << c.label;
                }
                if (found) {
                    EXPECT_EQ(packing_problem_within(c.instance, packing, c.optimum), "") << c.label;
                } else {
                    EXPECT_EQ(packing, start) << c.label;
                    EXPECT_EQ(steps.left(), 0u) << c.label;
                }
            }
        }
    }
}

class FixedBinsDigest : public ::testing::TestWithParam<DigestCase> {};

// The search into the optimum's bins (where it is not known, the bins the
// items' total fills) for every instance of the family, from best fit
// decreasing: whether it packs and its packing. A family's value changes
// whenever one of these answers does; it must then be updated here
// deliberately, to the value the failure prints.
TEST_P(FixedBinsDigest, IsTheGoldenValue) {
    const DigestCase& c = GetParam();
    AnswerDigest digest;
    for (const auto& [instance, optimum] : c.instances()) {
        const std::uint64_t total = cut::total_size(instance);
        const std::uint64_t bins = optimum > 0 ? optimum : (total + instance.capacity - 1) / instance.capacity;
        std::vector<PackedBin> packing;
        cut::StepBudget steps(1'000'000);
        digest.add(cut::pack_into_bins(instance, bins, steps, packing) ? 1 : 0);
        digest.add(packing);
    }
    EXPECT_EQ(digest.value(), c.digest) << std::hex << "digest 0x" << digest.value();
}

INSTANTIATE_TEST_SUITE_P(
    Families, FixedBinsDigest,
    ::testing::Values(
        DigestCase{"Triplets", [] { return kelmocut::test_support::drawn_triplets(3, 98, 40); }, 0xd78021eb3796e9bfull},
        DigestCase{"Perfect", [] { return kelmocut::test_support::drawn_perfect_packings(3, 99, 1000, 50, 2, 6); },
                   0x16fbfc9320ef1c76ull},
        DigestCase{"Uniform", [] { return kelmocut::test_support::drawn_uniform_sizes(3, 100, 150, 120, 20, 100); },
                   0xd01b8347e303cdfdull},
        DigestCase{"Small", [] { return kelmocut::test_support::small_instances(60, 101); }, 0xb97547b79f891c8eull}),
    kelmocut::test_support::ByLabel{});

}  // namespace
