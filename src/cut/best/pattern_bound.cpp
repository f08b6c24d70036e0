// The pattern formulation's linear relaxation, by column generation: a master
// linear program over the patterns found so far (master_program.hpp) and an
// integer bounded knapsack that prices the patterns (pattern_pricer.hpp). A
// pricing that finds the exact maximum also proves a bound (Farley 1990):
// the prices over that maximum are feasible for the dual of the relaxation.
//
// Compiled with -ffp-contract=off, as the simplex is: the prices are read
// from its duals in double.
#include "pattern_bound.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "greedy_packings.hpp"
#include "master_program.hpp"
#include "pattern_pricer.hpp"
#include "search_checks.hpp"
#include "simple_bounds.hpp"

namespace cut {

namespace {

Pattern patternOf(const PackedBin& bin, std::size_t kinds) {
    Pattern pattern(kinds, 0);
    for (const auto& [kind, count] : bin) pattern[kind] += count;
    return pattern;
}

}  // namespace

std::uint64_t pattern_bound(const PackingInstance& instance, std::uint64_t enough, const SearchBudget& budget) {
    return pattern_relaxation(instance, enough, budget).bound;
}

PatternRelaxation pattern_relaxation(const PackingInstance& instance, std::uint64_t enough,
                                     const SearchBudget& budget) {
    using namespace tuning;
    PatternRelaxation relaxation;
    std::uint64_t& best = relaxation.bound;
    best = packing_lower_bound(instance);
    if (best >= enough || instance.kinds.empty()) {
        relaxation.converged = true;
        return relaxation;
    }
    const std::size_t m = instance.kinds.size();
    for (const ItemKind& kind : instance.kinds)
        if (kind.size == 0 || kind.size > instance.capacity) return relaxation;

    std::vector<double> demands;
    std::vector<std::uint32_t> most;
    for (const ItemKind& kind : instance.kinds) {
        demands.push_back(kind.count);
        most.push_back(static_cast<std::uint32_t>(std::min<std::uint64_t>(kind.count, instance.capacity / kind.size)));
    }
    MasterProgram master(demands, most);
    const std::vector<PackedBin> firstFit = first_fit_decreasing_bins(instance);
    for (const PackedBin& bin : firstFit) master.add(patternOf(bin, m));

    PatternPricer pricer(instance, budget);
    StepBudget pivots(std::max<std::uint64_t>(leastPivots, budget.pivotSteps / (m * m)));
    const std::uint64_t rounds = std::max<std::uint64_t>(roundsAtLeast, roundsPerRow * m);
    std::vector<std::uint64_t> prices(m);
    std::vector<Pattern> better;
    bool exactNext = false;
    for (std::uint64_t round = 0; round < rounds; ++round) {
        const bool pivoting = master.optimise(pivots, pivotsPerRound);
        master.computeDuals();
        const std::vector<double>& duals = master.duals();

        // The integer prices, and the proof from them when the pricing is exact.
        for (std::size_t i = 0; i < m; ++i) {
            const double price = std::min(std::max(duals[i], 0.0), 1.0);
            prices[i] = static_cast<std::uint64_t>(price * static_cast<double>(priceScale));
        }
        const bool quick = pivoting && !exactNext && round % exactPricingEvery != exactPricingEvery - 1;
        std::uint64_t maximum = 0;
        // A pattern above the scale has a negative reduced cost, in the
        // pool or not; below it, the scale itself bounds every pattern.
        const auto outcome = pricer.price(prices, priceScale, quick, maximum, better);
        if (outcome == PatternPricer::Outcome::failed) break;
        const bool exact = outcome == PatternPricer::Outcome::exact;
        if (exact && maximum > 0) {
            std::uint64_t covered = 0;
            for (std::size_t i = 0; i < m; ++i) covered += instance.kinds[i].count * prices[i];
            best = std::max(best, (covered + maximum - 1) / maximum);
        }
        if (best >= enough) {
            relaxation.converged = true;
            break;
        }
        if (!pivoting) break;

        // The pool's feasible solution costs at least the relaxation of all
        // patterns, so no price of the kinds proves more than its round-up.
        const double reach = master.objective() - objectiveTolerance;
        if (static_cast<double>(best) >= reach) {
            relaxation.converged = true;
            break;
        }
        exactNext = false;
        bool added = false;
        for (const Pattern& pattern : better) {
            double value = 0.0;
            for (std::size_t i = 0; i < m; ++i) value += pattern[i] * duals[i];
            if (value > 1.0 + pricingTolerance) {
                master.add(pattern);
                added = true;
            }
        }
        if (!added) {
            // Nothing the prices could still gain: the bound of an exact
            // pricing is the last word; after a quick one, make it exact.
            if (exact) {
                relaxation.converged = true;
                break;
            }
            exactNext = true;
        }
    }

    relaxation.steps = pricer.spent() + pivots.spent() * m * m;
    relaxation.objective = master.objective();
    KELMOCUT_SEARCH_CHECK(best <= firstFit.size(), "pattern bound");

    // Copies of a pattern never take more items of a kind than are left;
    // only the counts decide, so the bins are items of the instance.
    std::vector<std::uint32_t> left = counts_of(instance);
    for (const auto& [column, times] : master.wholeUses()) {
        for (std::uint64_t copy = 0; copy < times; ++copy) {
            PackedBin bin;
            for (const auto& [kind, items] : column) {
                const std::uint32_t take = std::min(items, left[kind]);
                if (take == 0) continue;
                left[kind] -= take;
                bin.emplace_back(kind, take);
            }
            if (bin.empty()) break;
            relaxation.wholePatterns.push_back(std::move(bin));
        }
    }
    return relaxation;
}

}  // namespace cut
