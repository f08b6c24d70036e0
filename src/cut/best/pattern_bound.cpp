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

PackedBin copy_of_pattern(const MasterProgram::Column& column, std::vector<std::uint32_t>& counts) {
    PackedBin bin;
    for (const auto& [kind, items] : column) {
        const std::uint32_t take = std::min(items, counts[kind]);
        if (take == 0) continue;
        counts[kind] -= take;
        bin.emplace_back(kind, take);
    }
    return bin;
}

std::uint64_t pattern_bound(const PackingInstance& instance, std::uint64_t enough, const SearchBudget& budget) {
    return pattern_relaxation(instance, enough, budget).bound;
}

PatternRelaxation pattern_relaxation(const PackingInstance& instance, std::uint64_t enough,
                                     const SearchBudget& budget) {
    PatternRelaxationSearch search(instance, budget);
    search.run(enough);
    return search.result();
}

PatternRelaxationSearch::PatternRelaxationSearch(const PackingInstance& instance, const SearchBudget& budget,
                                                 bool exchanges)
    : instance_(instance), budget_(budget), exchanges_(exchanges), bound_(packing_lower_bound(instance)) {}

std::uint64_t PatternRelaxationSearch::run(std::uint64_t enough) {
    using namespace tuning;
    if (bound_ >= enough || instance_.kinds.empty()) {
        converged_ = true;
        return bound_;
    }
    const std::size_t m = instance_.kinds.size();
    if (!master_) {
        for (const ItemKind& kind : instance_.kinds)
            if (kind.size == 0 || kind.size > instance_.capacity) return bound_;
        std::vector<double> demands;
        std::vector<std::uint32_t> most;
        for (const ItemKind& kind : instance_.kinds) {
            demands.push_back(kind.count);
            most.push_back(
                static_cast<std::uint32_t>(std::min<std::uint64_t>(kind.count, instance_.capacity / kind.size)));
        }
        master_.emplace(demands, most, exchanges_);
        const std::vector<PackedBin> firstFit = first_fit_decreasing_bins(instance_);
        firstFitBins_ = firstFit.size();
        for (const PackedBin& bin : firstFit) master_->add(patternOf(bin, m));
        pricer_.emplace(instance_, budget_);
        pivots_ = StepBudget(pattern_bound_pivots(budget_, m));
        rounds_ = StepBudget(pattern_bound_rounds(m));
    }
    if (converged_ || failed_) return bound_;
    MasterProgram& master = *master_;
    std::vector<std::uint64_t> prices(m);
    std::vector<Pattern> better;
    for (; rounds_.take(1); ++round_) {
        const bool pivoting = master.optimise(pivots_, pivotsPerRound);
        master.computeDuals();
        const std::vector<double>& duals = master.duals();

        // The integer prices, and the proof from them when the pricing is exact.
        for (std::size_t i = 0; i < m; ++i) {
            const double price = std::min(std::max(duals[i], 0.0), 1.0);
            prices[i] = static_cast<std::uint64_t>(price * static_cast<double>(priceScale));
        }
        const bool quick = pivoting && !exactNext_ && round_ % exactPricingEvery != exactPricingEvery - 1;
        std::uint64_t maximum = 0;
        // A pattern above the scale has a negative reduced cost, in the
        // pool or not; below it, the scale itself bounds every pattern.
        const auto outcome = pricer_->price(prices, priceScale, quick, maximum, better);
        if (outcome == PatternPricer::Outcome::failed) break;
        const bool exact = outcome == PatternPricer::Outcome::exact;
        if (exact && maximum > 0) {
            std::uint64_t covered = 0;
            for (std::size_t i = 0; i < m; ++i) covered += instance_.kinds[i].count * prices[i];
            bound_ = std::max(bound_, (covered + maximum - 1) / maximum);
        }
        if (bound_ >= enough) {
            converged_ = true;
            break;
        }
        if (!pivoting) {
            // Out of pivots, a cap; otherwise the arithmetic failed.
            failed_ = !pivots_.exhausted();
            break;
        }

        // The pool's feasible solution costs at least the relaxation of all
        // patterns, so no price of the kinds proves more than its round-up.
        const double reach = master.objective() - objectiveTolerance;
        if (static_cast<double>(bound_) >= reach) {
            converged_ = true;
            break;
        }
        exactNext_ = false;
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
                converged_ = true;
                break;
            }
            exactNext_ = true;
        }
    }
    KELMOCUT_SEARCH_CHECK(bound_ <= firstFitBins_, "pattern bound");
    return bound_;
}

void PatternRelaxationSearch::grant(std::uint64_t times) {
    if (!master_) return;
    const std::uint64_t m = instance_.kinds.size();
    pricer_->grant(budget_, times);
    pivots_.grant(pattern_bound_pivots(budget_, m) * times);
    rounds_.grant(pattern_bound_rounds(m) * times);
}

std::uint64_t PatternRelaxationSearch::steps() const {
    if (!master_) return 0;
    const std::uint64_t m = instance_.kinds.size();
    return pricer_->spent() + pivots_.spent() * m * m;
}

PatternRelaxation PatternRelaxationSearch::result() const {
    PatternRelaxation relaxation;
    relaxation.bound = bound_;
    relaxation.converged = converged_;
    if (!master_) return relaxation;
    relaxation.steps = steps();
    relaxation.objective = master_->objective();
    // Copies of a pattern never take more items of a kind than are left;
    // only the counts decide, so the bins are items of the instance.
    std::vector<std::uint32_t> left = counts_of(instance_);
    for (const auto& [column, times] : master_->wholeUses()) {
        for (std::uint64_t copy = 0; copy < times; ++copy) {
            PackedBin bin = copy_of_pattern(column, left);
            if (bin.empty()) break;
            relaxation.wholePatterns.push_back(std::move(bin));
        }
    }
    return relaxation;
}

}  // namespace cut
