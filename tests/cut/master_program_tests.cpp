// The master program with exchanges: an item of a kind may stand in for one
// of the next smaller kind. Over a pool that lacks the patterns of the
// smaller kinds, that is cheaper, and its solution then holds patterns that
// are not in the pool: each must still be a pattern of the items, and all
// of them together must cover every kind at the solution's cost. Over every
// pattern, exchanges change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "best/master_program.hpp"
#include "best/pattern_bound.hpp"
#include "case_names.hpp"
#include "instance_families.hpp"

namespace {

using cut::MasterProgram;
using cut::PackingInstance;
using cut::Pattern;
using kelmocut::test_support::describe;

struct ExchangeCase {
    const char* label;
    PackingInstance instance;
    std::vector<Pattern> pool;  // beside the single-kind patterns
    double withExchanges;
    double without;
};

// Every kind covered at the solution's cost, by patterns of the items that
// fit a bin, to within `tolerance`.
void expectCoveringPatterns(const PackingInstance& instance,
                            const std::vector<std::pair<MasterProgram::Column, double>>& uses, double objective,
                            double tolerance) {
    std::vector<double> covered(instance.kinds.size(), 0.0);
    double cost = 0.0;
    for (const auto& [column, use] : uses) {
        std::uint64_t load = 0;
        for (const auto& [kind, items] : column) {
            ASSERT_LT(kind, instance.kinds.size());
            load += instance.kinds[kind].size * items;
            covered[kind] += use * items;
        }
        EXPECT_LE(load, instance.capacity);
        cost += use;
    }
    for (std::size_t k = 0; k < covered.size(); ++k)
        EXPECT_GE(covered[k], instance.kinds[k].count - tolerance) << "kind " << k;
    EXPECT_NEAR(cost, objective, tolerance);
}

MasterProgram solved(const ExchangeCase& c, bool exchanges) {
    std::vector<double> demands;
    std::vector<std::uint32_t> most;
    for (const cut::ItemKind& kind : c.instance.kinds) {
        demands.push_back(kind.count);
        most.push_back(
            static_cast<std::uint32_t>(std::min<std::uint64_t>(kind.count, c.instance.capacity / kind.size)));
    }
    MasterProgram master(demands, most, exchanges);
    for (const Pattern& pattern : c.pool) master.add(pattern);
    cut::StepBudget pivots(1000);
    EXPECT_TRUE(master.optimise(pivots, 1000));
    return master;
}

class MasterExchanges : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(MasterExchanges, CoverEveryKindWithPatternsOfTheItems) {
    const ExchangeCase& c = GetParam();
    const MasterProgram without = solved(c, false);
    EXPECT_NEAR(without.objective(), c.without, 1e-9);
    expectCoveringPatterns(c.instance, without.uses(), without.objective(), 1e-9);
    const MasterProgram with = solved(c, true);
    EXPECT_NEAR(with.objective(), c.withExchanges, 1e-9);
    expectCoveringPatterns(c.instance, with.uses(), with.objective(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, MasterExchanges,
    ::testing::Values(
        // Two items of 4 in a bin; one of them stands in for the 3.
        ExchangeCase{"OneStandIn", PackingInstance{10, {{4, 1}, {3, 1}}}, {{2, 0}}, 1.0, 1.5},
        // Items of 4 stand in for the 3, which stands in for the 2: three
        // halves of the pattern of two 4s, given up to the smaller kinds in
        // parts of its use.
        ExchangeCase{"AChainOfStandIns", PackingInstance{10, {{4, 1}, {3, 1}, {2, 1}}}, {{2, 0, 0}}, 1.5, 2.5},
        // The pool has the best pattern: no exchange is cheaper.
        ExchangeCase{"NothingToGain", PackingInstance{10, {{4, 2}, {3, 2}, {2, 2}}}, {{1, 1, 1}}, 2.0, 2.0}),
    kelmocut::test_support::ByLabel{});

// The column generation proves the same bound with and without the
// exchanges, and the solution it leaves is one of patterns alone. (It stops
// once the bound is the round-up of the solution's cost, so the costs
// themselves may differ.)
TEST(PatternRelaxationSearch, ExchangesKeepTheRelaxation) {
    constexpr std::uint64_t noPlan = std::numeric_limits<std::uint64_t>::max();
    cut::SearchBudget ample = cut::searchBudget;
    for (std::uint64_t* cap :
         {&ample.knapsackNodes, &ample.knapsackTableCells, &ample.smallTableCells, &ample.pivotSteps})
        *cap *= 100;
    std::vector<PackingInstance> instances;
    for (const auto& drawn : kelmocut::test_support::drawn_uniform_sizes(6, 31, 100'000, 150, 20'000, 50'000))
        instances.push_back(drawn.instance);
    for (std::uint64_t seed = 1; seed <= 3; ++seed)
        instances.push_back(kelmocut::test_support::perfect_packing(1000, 40, 2, 4, seed).instance);
    for (const PackingInstance& instance : instances) {
        SCOPED_TRACE(describe(instance));
        cut::PatternRelaxationSearch with(instance, ample, true), without(instance, ample, false);
        const std::uint64_t bound = with.run(noPlan);
        EXPECT_EQ(bound, without.run(noPlan));
        ASSERT_TRUE(with.converged());
        ASSERT_TRUE(without.converged());
        expectCoveringPatterns(instance, with.uses(), with.objective(), 1e-6);
    }
}

}  // namespace
