// The lower bound of the pattern formulation's linear relaxation (Gilmore and
// Gomory): a bin holds a pattern, a number of items of each kind that fits it,
// and the fewest patterns that together cover every kind's count is bounded
// below by the relaxation in which patterns may be used fractionally. That
// bound is rarely more than one bin below the optimum, also where every bin
// holds only a few items and the bounds of packing_lower_bound fall short.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "master_program.hpp"
#include "packing_instance.hpp"
#include "pattern_pricer.hpp"
#include "search_options.hpp"
#include "step_budget.hpp"

namespace cut {

// A proven lower bound on the bins of any packing of the instance, at least
// packing_lower_bound(instance); the work stops early once the bound reaches `enough`.
//
// The relaxation is solved in floating point by column generation, but the
// number returned does not depend on its accuracy: the final prices of the
// kinds are rounded down to integers Y, the exact integer maximum K of the
// prices over all patterns is found, and then no packing has fewer than
// ceil(sum of count * Y over the kinds / K) bins, since each bin holds at most K.
// Whatever runs out of its caps (the budget's pattern bound caps) leaves
// the best bound proven up to then.
std::uint64_t pattern_bound(const PackingInstance& instance, std::uint64_t enough,
                            const SearchBudget& budget = searchBudget);

struct PatternRelaxation {
    std::uint64_t bound = 0;  // as pattern_bound gives it
    // The whole copies of the patterns in the relaxation's last solution, as
    // bins, each pattern's items cut to what the kinds' counts still leave:
    // bins of the instance's items (none empty), not all of them. Residual
    // rounding: with the rest packed by first fit, a plan that is often close
    // to the optimum where the greedy plans are not.
    std::vector<PackedBin> wholePatterns;
    // The steps spent: the pricer's caps and the pivots, each counted as
    // rows * rows steps (search_options.hpp).
    std::uint64_t steps = 0;
    // Whether the relaxation was solved as far as the bound goes: the prices
    // were optimal, the bound reached the round-up of the master's objective
    // or `enough`. False when a cap stopped it: the pricing failed, or the
    // pivots or the rounds ran out.
    bool converged = false;
    // The master's objective at the end, for the statistics only: the
    // numbers above never depend on it. 0 when no program was solved.
    double objective = 0.0;
};

// One copy of a pattern of the relaxation's solution, its items cut to what
// `counts` still leave and taken off them: a bin of the instance's items, or
// empty when nothing is left of the pattern.
PackedBin copy_of_pattern(const MasterProgram::Column& column, std::vector<std::uint32_t>& counts);

// The column generation behind pattern_relaxation, kept between runs: a run
// that a cap stopped can be given more caps and goes on where it stopped,
// with the patterns and the basis it has.
class PatternRelaxationSearch {
public:
    // With `exchanges`, the master's (master_program.hpp): quicker, but its
    // solution may hold patterns with items where larger ones would fit.
    PatternRelaxationSearch(const PackingInstance& instance, const SearchBudget& budget, bool exchanges = true);

    // Goes on until the bound reaches `enough`, the relaxation is solved or
    // a cap stops it; the bound proven so far.
    std::uint64_t run(std::uint64_t enough);

    // The bound proven so far, and whether the relaxation was solved as far
    // as it goes (PatternRelaxation's `converged`).
    std::uint64_t bound() const { return bound_; }
    bool converged() const { return converged_; }

    // Whether the last run ended at a cap, where more caps may raise the bound.
    bool stoppedAtCap() const { return master_.has_value() && !converged_ && !failed_; }
    // The cost of the solution over the patterns found so far (0 before any).
    double objective() const { return master_ ? master_->objective() : 0.0; }

    // `times` the budget's caps (and rounds) more, for the runs from now on.
    void grant(std::uint64_t times);

    // The steps spent so far, as PatternRelaxation counts them.
    std::uint64_t steps() const;

    // The patterns the last solution uses, with how much of each.
    std::vector<std::pair<MasterProgram::Column, double>> uses() const {
        return master_ ? master_->uses() : std::vector<std::pair<MasterProgram::Column, double>>{};
    }

    // The bound so far, the whole patterns of the last solution and the rest.
    PatternRelaxation result() const;

private:
    const PackingInstance& instance_;
    const SearchBudget budget_;
    const bool exchanges_;
    std::uint64_t bound_ = 0;
    bool converged_ = false;
    bool failed_ = false;  // the simplex's arithmetic failed: no run goes on
    std::optional<MasterProgram> master_;
    std::optional<PatternPricer> pricer_;
    StepBudget pivots_{0};
    StepBudget rounds_{0};
    std::uint64_t round_ = 0;
    bool exactNext_ = false;
    std::uint64_t firstFitBins_ = 0;
};

// The bound of pattern_bound and the relaxation's last solution rounded down.
PatternRelaxation pattern_relaxation(const PackingInstance& instance, std::uint64_t enough,
                                     const SearchBudget& budget = searchBudget);

}  // namespace cut
