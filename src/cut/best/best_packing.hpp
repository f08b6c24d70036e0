// The packing with the fewest bins the search finds within its budget: first
// fit and best fit decreasing and the rounded pattern relaxation
// (pattern_bound.hpp), then the complete bin-completion search
// (completion_search.hpp), the search among exact fills
// (exact_fill_search.hpp), the local search into a fixed number of bins
// (fixed_bins_search.hpp), the completion search's short runs and its last
// complete run, each phase within its share of the budget
// (search_options.hpp).
#pragma once

#include <cstdint>
#include <vector>

#include "packing_instance.hpp"
#include "search_options.hpp"
#include "search_stats.hpp"

namespace cut {

struct BestPacking {
    std::vector<PackedBin> bins;   // never more than first fit decreasing needs
    std::uint64_t lowerBound = 0;  // proven: no packing has fewer bins
    SearchStats stats;             // what the search did to find them
};

// The packing with the fewest bins the search finds within its budget, and
// the best lower bound known at the end, which the complete search may have
// raised by proving a number of bins impossible.
BestPacking best_packing(const PackingInstance& instance, const SearchBudget& budget);

}  // namespace cut
