// The simple bounds: none above the optimum, which the exhaustive search
// finds on small instances; each the strongest of the three on instances
// made for it; Martello and Toth's L2 of any counts the same as of the
// instance of just those items; and their answers on the shared families,
// digested.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "answer_digest.hpp"
#include "case_names.hpp"
#include "best/simple_bounds.hpp"
#include "instance_families.hpp"
#include "packing_checks.hpp"

namespace {

using cut::PackingInstance;
using kelmocut::test_support::AnswerDigest;
using kelmocut::test_support::describe;
using kelmocut::test_support::DigestCase;
using kelmocut::test_support::instance_of;
using kelmocut::test_support::InstanceWithOptimum;
using kelmocut::test_support::KnownOptimum;

std::uint64_t l2Of(const PackingInstance& instance) {
    return cut::martello_toth_bound(instance, cut::counts_of(instance));
}

TEST(SimpleBounds, SmallInstancesAreBoundedByTheirOptimum) {
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(300, 41)) {
        const std::uint64_t continuous = cut::continuous_bound(instance);
        const std::uint64_t l2 = l2Of(instance);
        const std::uint64_t dual = cut::dual_feasible_bound(instance);
        EXPECT_LE(continuous, optimum) << describe(instance);
        EXPECT_LE(l2, optimum) << describe(instance);
        EXPECT_LE(dual, optimum) << describe(instance);
        // L2 with no item below its threshold is the continuous bound with
        // the items above half a bin counted whole: never below it.
        EXPECT_GE(l2, continuous) << describe(instance);
        EXPECT_EQ(cut::packing_lower_bound(instance), std::max({continuous, l2, dual})) << describe(instance);
    }
}

// The search asks L2 of the items it has left, as counts of the instance's
// kinds: some kinds at 0, others at part of their count.
TEST(SimpleBounds, MartelloTothCountsOnlyTheCountsItIsGiven) {
    std::mt19937_64 random(42);
    for (const auto& [instance, optimum] : kelmocut::test_support::small_instances(200, 43)) {
        std::vector<std::uint32_t> counts = cut::counts_of(instance);
        std::vector<std::uint64_t> sizes;
        for (std::size_t k = 0; k < counts.size(); ++k) {
            counts[k] = static_cast<std::uint32_t>(kelmocut::test_support::draw(random, 0, counts[k]));
            sizes.insert(sizes.end(), counts[k], instance.kinds[k].size);
        }
        EXPECT_EQ(cut::martello_toth_bound(instance, counts), l2Of(instance_of(instance.capacity, sizes)))
            << describe(instance);
        EXPECT_EQ(cut::martello_toth_bound(instance, std::vector<std::uint32_t>(counts.size(), 0)), 0u)
            << describe(instance);
    }
}

struct StrongestCase {
    const char* label;
    PackingInstance instance;
    std::uint64_t continuous, l2, dual, optimum;
};

void PrintTo(const StrongestCase& c, std::ostream* os) { *os << c.label; }

class SimpleBoundsStrongest : public ::testing::TestWithParam<StrongestCase> {};

TEST_P(SimpleBoundsStrongest, GiveTheirValues) {
    const StrongestCase& c = GetParam();
    ASSERT_EQ(kelmocut::test_support::exhaustive_optimum(c.instance), c.optimum);
    EXPECT_EQ(cut::continuous_bound(c.instance), c.continuous);
    EXPECT_EQ(l2Of(c.instance), c.l2);
    EXPECT_EQ(cut::dual_feasible_bound(c.instance), c.dual);
    EXPECT_EQ(cut::packing_lower_bound(c.instance), std::max({c.continuous, c.l2, c.dual}));
}

// L2 is never below the continuous bound, so the continuous bound is at
// best level with it; each other bound is strictly above the other two
// somewhere.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SimpleBoundsStrongest,
    ::testing::Values(
        // The items pass one bin by a unit, which every dual feasible function rounds away.
        StrongestCase{"ContinuousAboveTheDualFunctions", instance_of(172, {55, 45, 44, 29}), 2, 2, 1, 2},
        // 16 leaves room for none of the others, which pass a bin together.
        StrongestCase{"L2LargeItemHoldsNoneOfTheRest", instance_of(20, {16, 9, 6, 6}), 2, 3, 2, 3},
        // 9 holds only the 1 beside it; 5 + 4 + 3 pass the bin.
        StrongestCase{"L2ThresholdAboveTheSmallest", instance_of(11, {9, 5, 4, 3, 1}), 2, 3, 2, 3},
        // Fekete and Schepers' u(8) counts each 5 as half a bin, the 4 as
        // 3/8 and the 3 as 2/8: 2 1/8 bins for items that fill two exactly.
        StrongestCase{"FeketeSchepersThreeFives", instance_of(11, {5, 5, 5, 4, 3}), 2, 2, 3, 3},
        // u(5): 9 counts 4/5, 6 a half, 5 2/5 and each 2 a sixth.
        StrongestCase{"FeketeSchepersNineAndSix", instance_of(12, {9, 6, 5, 2, 2}), 2, 2, 3, 3},
        // Carlier, Clautiaux and Moukrim's function of step 3 in tenths of a
        // bin: 6 for each of 10 and 9, 4 for each 6, 2 for the 3.
        StrongestCase{"CarlierClautiauxMoukrimStepThree", instance_of(17, {10, 9, 6, 6, 3}), 2, 2, 3, 3},
        // Three to a bin: u(3) counts each a third.
        StrongestCase{"FeketeSchepersAllItemsEqual", PackingInstance{100, {{30, 10}}}, 3, 3, 4, 4},
        // Each 51 alone; the 50s pair up only with each other.
        StrongestCase{"L2AndDualHalvesAndJustAbove", PackingInstance{100, {{51, 3}, {50, 3}}}, 4, 5, 5, 5}),
    kelmocut::test_support::ByLabel{});

class SimpleBoundsEdge : public ::testing::TestWithParam<KnownOptimum> {};

TEST_P(SimpleBoundsEdge, MeetTheOptimum) {
    const KnownOptimum& c = GetParam();
    ASSERT_EQ(kelmocut::test_support::exhaustive_optimum(c.instance), c.optimum);
    EXPECT_LE(cut::continuous_bound(c.instance), c.optimum);
    EXPECT_LE(l2Of(c.instance), c.optimum);
    EXPECT_LE(cut::dual_feasible_bound(c.instance), c.optimum);
    EXPECT_EQ(cut::packing_lower_bound(c.instance), c.optimum);
}

INSTANTIATE_TEST_SUITE_P(Edges, SimpleBoundsEdge, ::testing::ValuesIn(kelmocut::test_support::edge_instances()),
                         kelmocut::test_support::ByLabel{});

class SimpleBoundsDigest : public ::testing::TestWithParam<DigestCase> {};

// The three bounds of every instance of the family and of the items its
// smaller kinds leave once its largest are taken away, a quarter of the
// kinds at a time, as a search takes them (L2 of those counts). A family's
// value changes whenever one of these bounds does on one of them; it must
// then be updated here deliberately, to the value the failure prints.
TEST_P(SimpleBoundsDigest, IsTheGoldenValue) {
    const DigestCase& c = GetParam();
    AnswerDigest digest;
    for (const InstanceWithOptimum& known : c.instances()) {
        const PackingInstance& instance = known.instance;
        for (std::size_t quarter = 0; quarter < 4; ++quarter) {
            const std::size_t from = instance.kinds.size() * quarter / 4;
            PackingInstance rest{instance.capacity,
                                 {instance.kinds.begin() + static_cast<std::ptrdiff_t>(from), instance.kinds.end()}};
            std::vector<std::uint32_t> counts = cut::counts_of(instance);
            std::fill(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(from), 0);
            digest.add(cut::continuous_bound(rest));
            digest.add(cut::martello_toth_bound(instance, counts));
            digest.add(cut::dual_feasible_bound(rest));
        }
    }
    EXPECT_EQ(digest.value(), c.digest) << std::hex << "digest 0x" << digest.value();
}

INSTANTIATE_TEST_SUITE_P(
    Families, SimpleBoundsDigest,
    ::testing::Values(
        DigestCase{"Triplets", [] { return kelmocut::test_support::drawn_triplets(10, 51, 30); },
                   0xdaf22ba5ea1cce4bull},
        DigestCase{"Perfect", [] { return kelmocut::test_support::drawn_perfect_packings(10, 52, 10'000, 30, 2, 5); },
                   0xe8a9e729df645e44ull},
        DigestCase{"Uniform", [] { return kelmocut::test_support::drawn_uniform_sizes(10, 53, 150, 120, 20, 100); },
                   0xa32ac6e3cb0aa299ull},
        DigestCase{"LargeItems",
                   [] { return kelmocut::test_support::drawn_uniform_sizes(10, 54, 100'000, 200, 20'000, 35'000); },
                   0x90efb4db16e48944ull},
        DigestCase{"Small", [] { return kelmocut::test_support::small_instances(100, 55); }, 0x1a84901ce39a9301ull}),
    kelmocut::test_support::ByLabel{});

}  // namespace
