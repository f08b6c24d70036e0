// The search among exact fills: it packs small instances whose bins are cut
// (almost) without waste; it never proves impossible a number of bins that
// holds the items, which the exhaustive search tells on small instances
// filled up to whole bins; it leaves at once what it does not suit; a run
// out of steps claims no proof and spends no more than it was given; and its
// answers on the shared families, digested.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "answer_digest.hpp"
#include "case_names.hpp"
#include "best/exact_fill_search.hpp"
#include "instance_families.hpp"
#include "packing_checks.hpp"

namespace {

using cut::ExactFillOutcome;
using cut::PackedBin;
using cut::PackingInstance;
using cut::StepBudget;
using kelmocut::test_support::AnswerDigest;
using kelmocut::test_support::describe;
using kelmocut::test_support::DigestCase;
using kelmocut::test_support::draw;
using kelmocut::test_support::drawn;
using kelmocut::test_support::instance_of;
using kelmocut::test_support::InstanceWithOptimum;
using kelmocut::test_support::KnownOptimum;
using kelmocut::test_support::packing_problem_within;

// Below the steps after which the search would start its shuffled runs, far
// more than a small instance needs.
constexpr std::uint64_t generous = 5'000'000;

// Not a packing of any instance here: what a search that packs nothing must leave.
const std::vector<PackedBin> untouched{{{0, 1}}, {{0, 1}}};

std::uint64_t binsOfTheTotal(const PackingInstance& instance) {
    return (cut::total_size(instance) + instance.capacity - 1) / instance.capacity;
}

// A perfect packing with `units` units shaved off items drawn at random:
// the items still pass all bins but one, so the optimum is still the bins,
// which now leave that much room.
InstanceWithOptimum shaved(std::mt19937_64& random, InstanceWithOptimum perfect, std::uint64_t units) {
    std::vector<std::uint64_t> sizes = kelmocut::test_support::sizes_of(perfect.instance);
    for (std::uint64_t u = 0; u < units; ++u) {
        std::uint64_t& size = sizes[draw(random, 0, sizes.size() - 1)];
        if (size > 1) --size;
    }
    return {instance_of(perfect.instance.capacity, sizes), perfect.optimum};
}

// A small instance with one more item that brings its total to whole bins,
// and the optimum of that.
InstanceWithOptimum filledUp(const InstanceWithOptimum& small) {
    std::vector<std::uint64_t> sizes = kelmocut::test_support::sizes_of(small.instance);
    const std::uint64_t capacity = small.instance.capacity;
    const std::uint64_t over = cut::total_size(small.instance) % capacity;
    if (over != 0) sizes.push_back(capacity - over);
    InstanceWithOptimum filled{instance_of(capacity, sizes), 0};
    filled.optimum = kelmocut::test_support::exhaustive_optimum(filled.instance);
    return filled;
}

TEST(ExactFillSearch, PacksSmallPerfectAndNearPerfectPackings) {
    std::mt19937_64 random(81);
    for (int i = 0; i < 150; ++i) {
        const std::uint64_t capacity = draw(random, 200, 2000);
        InstanceWithOptimum perfect =
            kelmocut::test_support::perfect_packing(random, capacity, draw(random, 2, 4), 2, 4);
        for (const auto& [instance, optimum] : {perfect, shaved(random, perfect, draw(random, 1, capacity / 100))}) {
            std::vector<PackedBin> packing;
            StepBudget steps(generous);
            ASSERT_EQ(cut::pack_exactly(instance, optimum, steps, packing), ExactFillOutcome::packed)
                << describe(instance);
            EXPECT_EQ(packing_problem_within(instance, packing, optimum), "") << describe(instance);
            // A bin fewer cannot hold the items' total.
            std::vector<PackedBin> fewer = untouched;
            EXPECT_EQ(cut::pack_exactly(instance, optimum - 1, steps, fewer), ExactFillOutcome::impossible);
            EXPECT_EQ(fewer, untouched);
        }
    }
}

std::vector<InstanceWithOptimum> filledUpSmallInstances(std::size_t count, std::uint64_t seed) {
    std::vector<InstanceWithOptimum> filled;
    for (const InstanceWithOptimum& small : kelmocut::test_support::small_instances(count, seed))
        filled.push_back(filledUp(small));
    return filled;
}

// Where the items fill their bins exactly but do not fit them, the search
// may prove it, and it must never prove what fits impossible.
TEST(ExactFillSearch, ProvesImpossibleOnlyWhatDoesNotFit) {
    int packed = 0, proven = 0;
    for (const auto& [instance, optimum] : filledUpSmallInstances(300, 82)) {
        for (std::uint64_t bins = binsOfTheTotal(instance); bins <= optimum; ++bins) {
            std::vector<PackedBin> packing = untouched;
            StepBudget steps(generous);
            const ExactFillOutcome outcome = cut::pack_exactly(instance, bins, steps, packing);
            if (outcome == ExactFillOutcome::packed) {
                ++packed;
                EXPECT_EQ(packing_problem_within(instance, packing, bins), "") << describe(instance);
                continue;
            }
            EXPECT_EQ(packing, untouched);
            if (outcome == ExactFillOutcome::impossible) {
                ++proven;
                EXPECT_LT(bins, optimum) << describe(instance);
            }
        }
    }
    // The family has instances of both kinds for the search.
    EXPECT_GT(packed, 20);
    EXPECT_GT(proven, 20);
}

struct SuitCase {
    const char* label;
    PackingInstance instance;
    std::uint64_t bins;
    ExactFillOutcome outcome;
};

void PrintTo(const SuitCase& c, std::ostream* os) { *os << c.label; }

class ExactFillSuits : public ::testing::TestWithParam<SuitCase> {};

TEST_P(ExactFillSuits, OnlyInstancesOfFewExactFills) {
    const SuitCase& c = GetParam();
    std::vector<PackedBin> packing = untouched;
    StepBudget steps(generous);
    EXPECT_EQ(cut::pack_exactly(c.instance, c.bins, steps, packing), c.outcome);
    if (c.outcome == ExactFillOutcome::packed) {
        EXPECT_EQ(packing_problem_within(c.instance, packing, c.bins), "");
    } else {
        EXPECT_EQ(packing, untouched);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Instances, ExactFillSuits,
    ::testing::Values(
        SuitCase{"ExactPairs", instance_of(100, {60, 60, 40, 40}), 2, ExactFillOutcome::packed},
        SuitCase{"NoItemNoBin", PackingInstance{100, {}}, 0, ExactFillOutcome::packed},
        // A hundredth of the capacity is the most the bins may leave.
        SuitCase{"AHundredthLeft", instance_of(1000, {600, 590, 400, 400}), 2, ExactFillOutcome::packed},
        SuitCase{"MoreThanAHundredthLeft", instance_of(1000, {600, 589, 400, 400}), 2, ExactFillOutcome::notFound},
        SuitCase{"OneBinMore", instance_of(100, {60, 60, 40, 40}), 3, ExactFillOutcome::notFound},
        // Each 60 needs a bin of its own.
        SuitCase{"ThreeLargeInTwoFullBins", instance_of(100, {60, 60, 60, 20}), 2, ExactFillOutcome::impossible},
        SuitCase{"FewerBinsThanTheTotal", instance_of(100, {60, 60}), 1, ExactFillOutcome::impossible},
        // The squared kinds may be up to twice the capacity: where more, the
        // sums of pairs meet too often.
        SuitCase{"AsManyKindsAsTheCapacityAllows", instance_of(18, {10, 8, 6, 5, 4, 3}), 2, ExactFillOutcome::packed},
        SuitCase{"OneKindTooManyForTheCapacity", instance_of(24, {12, 9, 8, 7, 5, 4, 3}), 2,
                 ExactFillOutcome::notFound},
        SuitCase{"LargestCapacityOfTheSetsOfSums", instance_of(1'000'000, {600'000, 400'000}), 1,
                 ExactFillOutcome::packed},
        SuitCase{"CapacityAboveTheSetsOfSums", instance_of(1'000'001, {600'001, 400'000}), 1,
                 ExactFillOutcome::notFound}),
    kelmocut::test_support::ByLabel{});

class ExactFillEdge : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(ExactFillEdge, NeverProvesTheOptimumImpossible) {
    const KnownOptimum& c = GetParam();
    std::vector<PackedBin> packing = untouched;
    StepBudget steps(generous);
    const ExactFillOutcome outcome = cut::pack_exactly(c.instance, c.optimum, steps, packing);
    EXPECT_NE(outcome, ExactFillOutcome::impossible);
    if (outcome == ExactFillOutcome::packed) {
        EXPECT_EQ(packing_problem_within(c.instance, packing, c.optimum), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, ExactFillEdge, ::testing::ValuesIn(kelmocut::test_support::edge_instances()),
                         kelmocut::test_support::ByLabel{});

TEST(ExactFillSearch, GivenNoStepsFindsNothing) {
    std::mt19937_64 random(83);
    for (int i = 0; i < 30; ++i) {
        const auto [instance, optimum] = kelmocut::test_support::perfect_packing(random, 1000, 4, 2, 4);
        std::vector<PackedBin> packing = untouched;
        StepBudget none(0);
        EXPECT_EQ(cut::pack_exactly(instance, optimum, none, packing), ExactFillOutcome::notFound);
        EXPECT_EQ(packing, untouched);
        EXPECT_EQ(none.spent(), 0u);
    }
}

// With budgets from a few steps up, each search either ends with a right
// answer or finds nothing, and spends no more than its steps: an outcome of
// impossible from a search cut short would be a false proof.
TEST(ExactFillSearch, RunsOutOfStepsWithoutAFalseProof) {
    const auto instances = filledUpSmallInstances(100, 84);
    for (const std::uint64_t budget : {16, 100, 1'000, 10'000, 100'000}) {
        for (const auto& [instance, optimum] : instances) {
            const std::uint64_t bins = binsOfTheTotal(instance);
            std::vector<PackedBin> packing = untouched;
            StepBudget steps(budget);
            const ExactFillOutcome outcome = cut::pack_exactly(instance, bins, steps, packing);
            EXPECT_EQ(steps.spent() + steps.left(), budget);
            if (outcome == ExactFillOutcome::packed) {
                EXPECT_EQ(packing_problem_within(instance, packing, bins), "") << describe(instance);
                continue;
            }
            EXPECT_EQ(packing, untouched);
            if (outcome == ExactFillOutcome::impossible) {
                EXPECT_LT(bins, optimum) << describe(instance);
            }
        }
    }
}

class ExactFillDigest : public ::testing::TestWithParam<DigestCase> {};

// The search into the bins the items' total fills, for every instance of
// the family: its outcome and packing. A family's value changes whenever one
// of these answers does; it must then be updated here deliberately, to the
// value the failure prints.
TEST_P(ExactFillDigest, IsTheGoldenValue) {
    const DigestCase& c = GetParam();
    AnswerDigest digest;
    for (const InstanceWithOptimum& known : c.instances()) {
        std::vector<PackedBin> packing;
        StepBudget steps(40'000'000);
        digest.add(static_cast<std::uint64_t>(
            cut::pack_exactly(known.instance, binsOfTheTotal(known.instance), steps, packing)));
        digest.add(packing);
    }
    EXPECT_EQ(digest.value(), c.digest) << std::hex << "digest 0x" << digest.value();
}

INSTANTIATE_TEST_SUITE_P(
    Families, ExactFillDigest,
    ::testing::Values(
        DigestCase{"Triplets", [] { return kelmocut::test_support::drawn_triplets(4, 85, 10); }, 0x588afb75716c8462ull},
        DigestCase{"Perfect", [] { return kelmocut::test_support::drawn_perfect_packings(4, 86, 10'000, 30, 3, 5); },
                   0xac2b71592f53dbbbull},
        DigestCase{"NearPerfect",
                   [] {
                       return drawn(4, 87, [](std::mt19937_64& random) {
                           return shaved(random, kelmocut::test_support::perfect_packing(random, 20'000, 30, 3, 5),
                                         150);
                       });
                   },
                   0xaf246ca7f2346b46ull},
        DigestCase{"SmallFilledUp", [] { return filledUpSmallInstances(60, 88); }, 0x671a045d6cb2a22eull}),
    kelmocut::test_support::ByLabel{});

}  // namespace
