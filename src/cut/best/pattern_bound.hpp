// The lower bound of the pattern formulation's linear relaxation (Gilmore and
// Gomory): a bin holds a pattern, a number of items of each kind that fits it,
// and the fewest patterns that together cover every kind's count is bounded
// below by the relaxation in which patterns may be used fractionally. That
// bound is rarely more than one bin below the optimum, also where every bin
// holds only a few items and the bounds of packing_lower_bound fall short.
#pragma once

#include <cstdint>
#include <vector>

#include "packing_instance.hpp"
#include "search_options.hpp"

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
};

// The bound of pattern_bound and the relaxation's last solution rounded down.
PatternRelaxation pattern_relaxation(const PackingInstance& instance, std::uint64_t enough,
                                     const SearchBudget& budget = searchBudget);

}  // namespace cut
