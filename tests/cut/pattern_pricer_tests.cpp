// The pricing of the pattern bound: its maximum is the greatest value of any
// pattern, which plain enumeration finds here on small instances, whichever
// way it is found (the branch and bound, the search among dominant patterns
// when the branch and bound runs out, the small table built instead of any
// search), and the patterns it hands back fit a bin and beat the threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "best/pattern_pricer.hpp"

namespace {

using cut::PackingInstance;
using cut::Pattern;
using cut::PatternPricer;

// Kinds of distinct sizes, largest first, each wanted 1 to 4 times; bins of
// up to 200 are priced by a small table, larger ones by a search.
PackingInstance randomInstance(std::mt19937_64& random, std::uint64_t capacity) {
    std::set<std::uint64_t, std::greater<>> sizes;
    const std::uint64_t kinds = std::min<std::uint64_t>(1 + random() % 6, capacity);
    while (sizes.size() < kinds) sizes.insert(1 + random() % capacity);
    PackingInstance instance;
    instance.capacity = capacity;
    for (const std::uint64_t size : sizes)
        instance.kinds.push_back({size, static_cast<std::uint32_t>(1 + random() % 4)});
    return instance;
}

// The values of the kinds: some 0, as the prices of kinds a basis leaves
// out are, the others anything up to the scale.
std::vector<std::uint64_t> randomValues(std::mt19937_64& random, std::size_t kinds) {
    std::vector<std::uint64_t> values;
    for (std::size_t i = 0; i < kinds; ++i)
        values.push_back(random() % 4 == 0 ? 0 : random() % (cut::tuning::priceScale + 1));
    return values;
}

std::uint64_t valueOf(const Pattern& pattern, const std::vector<std::uint64_t>& values) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) value += pattern[i] * values[i];
    return value;
}

bool fits(const Pattern& pattern, const PackingInstance& instance) {
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] > instance.kinds[i].count) return false;
        used += pattern[i] * instance.kinds[i].size;
    }
    return pattern.size() == instance.kinds.size() && used <= instance.capacity;
}

// Every pattern, one kind after another.
std::uint64_t enumeratedMaximum(const PackingInstance& instance, const std::vector<std::uint64_t>& values,
                                std::size_t kind, std::uint64_t room, std::uint64_t value) {
    if (kind == instance.kinds.size()) return value;
    std::uint64_t best = 0;
    const cut::ItemKind& item = instance.kinds[kind];
    for (std::uint64_t count = 0; count <= item.count && count * item.size <= room; ++count)
        best = std::max(best, enumeratedMaximum(instance, values, kind + 1, room - count * item.size,
                                                value + count * values[kind]));
    return best;
}

std::uint64_t enumeratedMaximum(const PackingInstance& instance, const std::vector<std::uint64_t>& values) {
    return enumeratedMaximum(instance, values, 0, instance.capacity, 0);
}

struct PricingWay {
    const char* name;
    cut::SearchBudget budget;
    std::uint64_t capacity;
};

void PrintTo(const PricingWay& way, std::ostream* out) { *out << way.name; }

class PatternPricerWay : public ::testing::TestWithParam<PricingWay> {};

TEST_P(PatternPricerWay, FindsTheGreatestValueOfAnyPattern) {
    const PricingWay& way = GetParam();
    std::mt19937_64 random(2026);
    for (int round = 0; round < 300; ++round) {
        const PackingInstance instance = randomInstance(random, 1 + random() % way.capacity);
        const std::vector<std::uint64_t> values = randomValues(random, instance.kinds.size());
        const std::uint64_t expected = enumeratedMaximum(instance, values);
        PatternPricer pricer(instance, way.budget);
        std::uint64_t maximum = 0;
        std::vector<Pattern> better;
        ASSERT_EQ(pricer.price(values, 0, false, maximum, better), PatternPricer::Outcome::exact) << round;
        EXPECT_EQ(maximum, expected) << round;
        if (expected == 0) {
            EXPECT_TRUE(better.empty()) << round;
            continue;
        }
        ASSERT_FALSE(better.empty()) << round;
        EXPECT_EQ(valueOf(better.back(), values), expected) << round;
        for (const Pattern& pattern : better) {
            EXPECT_TRUE(fits(pattern, instance)) << round;
            EXPECT_GT(valueOf(pattern, values), 0u) << round;
        }
        // At the maximum as the threshold nothing is better.
        EXPECT_EQ(pricer.price(values, expected, false, maximum, better), PatternPricer::Outcome::exact) << round;
        EXPECT_EQ(maximum, expected) << round;
        EXPECT_TRUE(better.empty()) << round;
    }
}

cut::SearchBudget searchOnly() {
    cut::SearchBudget budget;
    budget.smallTableCells = 0;
    return budget;
}

cut::SearchBudget dominanceOnly() {
    cut::SearchBudget budget;
    budget.smallTableCells = 0;
    budget.knapsackNodes = 0;
    return budget;
}

INSTANTIATE_TEST_SUITE_P(Ways, PatternPricerWay,
                         ::testing::Values(PricingWay{"small_table", cut::SearchBudget{}, 200},
                                           PricingWay{"branch_and_bound", searchOnly(), 200},
                                           PricingWay{"branch_and_bound_large_bins", searchOnly(), 100000},
                                           PricingWay{"dominant_patterns_when_the_search_runs_out", dominanceOnly(),
                                                      1000}),
                         [](const ::testing::TestParamInfo<PricingWay>& way) { return std::string(way.param.name); });

// On instances too large to enumerate, the search among dominant patterns
// and the table, both exact, agree: many kinds of up to 40 items, sizes
// down to 1, values near proportional to the sizes as the relaxation's
// prices are, where many patterns come close to the maximum.
TEST(PatternPricer, TheDominantPatternsAgreeWithTheTable) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 60; ++round) {
        PackingInstance instance;
        instance.capacity = 200 + random() % 800;
        std::set<std::uint64_t, std::greater<>> sizes;
        const std::uint64_t kinds = 5 + random() % 25;
        while (sizes.size() < kinds) sizes.insert(1 + random() % (instance.capacity / 2));
        std::vector<std::uint64_t> values;
        for (const std::uint64_t size : sizes) {
            instance.kinds.push_back({size, static_cast<std::uint32_t>(1 + random() % 40)});
            values.push_back(size * (cut::tuning::priceScale / instance.capacity) + random() % 1000);
        }
        std::uint64_t byTable = 0, byDominance = 0;
        std::vector<Pattern> better;
        PatternPricer table(instance, cut::SearchBudget{});
        ASSERT_EQ(table.price(values, 0, false, byTable, better), PatternPricer::Outcome::exact) << round;
        PatternPricer dominance(instance, dominanceOnly());
        ASSERT_EQ(dominance.price(values, 0, false, byDominance, better), PatternPricer::Outcome::exact) << round;
        EXPECT_EQ(byDominance, byTable) << round;
        ASSERT_FALSE(better.empty()) << round;
        EXPECT_TRUE(fits(better.back(), instance)) << round;
        EXPECT_EQ(valueOf(better.back(), values), byTable) << round;
    }
}

// Where the branch and bound has no nodes, the search among dominant
// patterns hands back, besides the maximum, the patterns that beat the best
// known on the way there: each above the threshold and a pattern of the
// items, at most a round's columns, the maximum last.
TEST(PatternPricer, TheDominantPatternsHandBackThoseThatBeatTheBestOnTheWay) {
    std::mt19937_64 random(23);
    int several = 0;
    constexpr int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        PackingInstance instance;
        instance.capacity = 100000;
        std::set<std::uint64_t, std::greater<>> sizes;
        while (sizes.size() < 60) sizes.insert(20000 + random() % 30001);
        std::vector<std::uint64_t> values;
        for (const std::uint64_t size : sizes) {
            instance.kinds.push_back({size, static_cast<std::uint32_t>(1 + random() % 4)});
            values.push_back(size * (cut::tuning::priceScale / instance.capacity) + random() % 100000);
        }
        const std::uint64_t threshold = cut::tuning::priceScale;
        std::uint64_t maximum = 0;
        std::vector<Pattern> better;
        PatternPricer dominance(instance, dominanceOnly());
        ASSERT_EQ(dominance.price(values, threshold, false, maximum, better), PatternPricer::Outcome::exact) << round;
        std::uint64_t searched = 0;
        std::vector<Pattern> searchedBetter;
        PatternPricer search(instance, searchOnly());
        ASSERT_EQ(search.price(values, threshold, false, searched, searchedBetter), PatternPricer::Outcome::exact);
        EXPECT_EQ(maximum, searched) << round;
        if (maximum == threshold) continue;
        ASSERT_FALSE(better.empty()) << round;
        EXPECT_LE(better.size(), cut::tuning::columnsPerRound) << round;
        EXPECT_EQ(valueOf(better.back(), values), maximum) << round;
        for (const Pattern& pattern : better) {
            EXPECT_TRUE(fits(pattern, instance)) << round;
            EXPECT_GT(valueOf(pattern, values), threshold) << round;
        }
        if (better.size() > 1) ++several;
    }
    EXPECT_GT(several, rounds / 4);
}

// A quick look may stop before the maximum, but what it hands back beats
// the threshold and fits.
TEST(PatternPricer, AQuickLookHandsBackOnlyBetterPatterns) {
    std::mt19937_64 random(7);
    for (int round = 0; round < 300; ++round) {
        const PackingInstance instance = randomInstance(random, 1 + random() % 100000);
        const std::vector<std::uint64_t> values = randomValues(random, instance.kinds.size());
        const std::uint64_t threshold = enumeratedMaximum(instance, values) / 2;
        PatternPricer pricer(instance, searchOnly());
        std::uint64_t maximum = 0;
        std::vector<Pattern> better;
        const PatternPricer::Outcome outcome = pricer.price(values, threshold, true, maximum, better);
        ASSERT_NE(outcome, PatternPricer::Outcome::failed) << round;
        for (const Pattern& pattern : better) {
            EXPECT_TRUE(fits(pattern, instance)) << round;
            EXPECT_GT(valueOf(pattern, values), threshold) << round;
        }
    }
}

}  // namespace
