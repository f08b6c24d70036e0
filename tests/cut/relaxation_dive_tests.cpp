// The dive on the relaxation: a packing of exactly the instance's items
// whatever its steps, first fit decreasing's own with none, and on the
// documents the relaxation suits, the relaxation's round-up.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "best/greedy_packings.hpp"
#include "best/pattern_bound.hpp"
#include "best/relaxation_dive.hpp"
#include "packing_checks.hpp"

namespace {

using cut::PackingInstance;
using kelmocut::test_support::instance_of;

// Falkenauer's uniform sizes and the literature's random classes: sizes
// from `smallest` to `largest` on bins of `capacity`, as many as `items`.
PackingInstance randomInstance(std::mt19937_64& random, std::uint64_t capacity, std::uint64_t smallest,
                               std::uint64_t largest, int items) {
    std::vector<std::uint64_t> sizes;
    for (int i = 0; i < items; ++i) sizes.push_back(smallest + random() % (largest - smallest + 1));
    return instance_of(capacity, sizes);
}

TEST(RelaxationDive, PacksEveryItemAndMostlyMeetsTheRoundUp) {
    std::mt19937_64 random(125);
    int met = 0, instances = 0;
    for (int d = 0; d < 12; ++d, ++instances) {
        const PackingInstance instance =
            d % 2 == 0 ? randomInstance(random, 150, 20, 100, 120) : randomInstance(random, 125, 25, 100, 200);
        cut::StepBudget steps(cut::searchBudget.diveSteps);
        const std::vector<cut::PackedBin> dived = cut::dive_on_relaxation(instance, cut::searchBudget, steps);
        EXPECT_EQ(kelmocut::test_support::packing_problem(instance, dived, true), "") << "instance " << d;
        EXPECT_GT(steps.spent(), 0u);
        EXPECT_LE(steps.spent(), cut::searchBudget.diveSteps);
        const std::uint64_t bound = cut::pattern_bound(instance, dived.size());
        EXPECT_GE(dived.size(), bound);
        if (dived.size() == bound) ++met;
    }
    // The round-up is the optimum of nearly every such instance.
    EXPECT_GE(met, instances - 1);
}

TEST(RelaxationDive, WithoutStepsIsFirstFitDecreasing) {
    std::mt19937_64 random(7);
    const PackingInstance instance = randomInstance(random, 1000, 200, 800, 100);
    cut::StepBudget none(0);
    EXPECT_EQ(cut::dive_on_relaxation(instance, cut::searchBudget, none), cut::first_fit_decreasing_bins(instance));
    EXPECT_EQ(none.spent(), 0u);
}

}  // namespace
