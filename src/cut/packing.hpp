// The cutting plan seen as bin packing, for cut_best and cut_lower_bound.
//
// A set of pieces fits on one bar with one kerf between adjacent pieces
// exactly when the sum of (length + kerf) over the pieces is at most
// stock + kerf. So each piece is an item of size length + kerf in a bin of
// capacity stock + kerf, and equal lengths, whatever their rows, are one kind
// of item with a count. Nothing here is exported from the shared library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "cut_engine.hpp"

namespace cut {

struct ItemKind {
    std::uint64_t size;
    std::uint32_t count;
    bool operator==(const ItemKind&) const = default;
};

struct PackingInstance {
    std::uint64_t capacity = 0;
    std::vector<ItemKind> kinds;  // sizes strictly decreasing, every count at least 1
    bool operator==(const PackingInstance&) const = default;
};

// One bin: how many items of each kind it holds, as (kind, count) pairs with
// kinds increasing (so sizes decreasing) and every count at least 1.
using PackedBin = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The instance of a validated plan.
PackingInstance packing_instance_of(const PlanInput& plan);

// ceil(sum of all sizes / capacity).
std::uint64_t continuous_bound(const PackingInstance& instance);

// Martello and Toth's L2 for the given counts of the instance's kinds (the
// instance's own counts are not looked at): the items above half the
// capacity each need a bin of their own, and the items of a threshold size
// or more that are not above half fill at best the room those bins leave.
std::uint64_t martello_toth_bound(const PackingInstance& instance, const std::vector<std::uint32_t>& counts);

// The best of the bounds of dual feasible functions the engine knows: each
// maps sizes to values so that what fits a bin never passes the value of a
// whole bin (Fekete and Schepers 2001; Carlier, Clautiaux and Moukrim 2007).
std::uint64_t dual_feasible_bound(const PackingInstance& instance);

// The best lower bound the engine computes directly for the instance.
std::uint64_t packing_lower_bound(const PackingInstance& instance);

// First fit and best fit, items in decreasing size; bins in opening order.
std::vector<PackedBin> first_fit_decreasing_bins(const PackingInstance& instance);
std::vector<PackedBin> best_fit_decreasing_bins(const PackingInstance& instance);

// A bin-completion search's step down and back: the bin of one item of the
// largest kind left (already off `counts`) and a completion's (kind, count)
// pairs, items[begin] to items[end - 1], whose items come off `counts` and
// `itemsLeft`; and the completion's items put back.
using KindCounts = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

inline PackedBin take_completion(std::uint32_t largest, const KindCounts& items, std::size_t begin, std::size_t end,
                                 std::vector<std::uint32_t>& counts, std::uint64_t& itemsLeft) {
    PackedBin bin;
    bin.emplace_back(largest, 1);
    for (std::size_t k = begin; k < end; ++k) {
        const auto [kind, count] = items[k];
        counts[kind] -= count;
        itemsLeft -= count;
        if (kind == largest) {
            bin.front().second += count;
        } else {
            bin.emplace_back(kind, count);
        }
    }
    return bin;
}

inline void put_back_completion(const KindCounts& items, std::size_t begin, std::size_t end,
                                std::vector<std::uint32_t>& counts, std::uint64_t& itemsLeft) {
    for (std::size_t k = begin; k < end; ++k) {
        counts[items[k].first] += items[k].second;
        itemsLeft += items[k].second;
    }
}

// The searches draw their choices from a generator of their own
// (splitmix64): the same draws on every machine and standard library.
inline std::uint64_t next_random(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Spends `count` of the steps left, or, when fewer are left, all of them and
// returns false: a search that runs out stops where it is.
inline bool take_steps(std::uint64_t& steps, std::uint64_t count) {
    if (steps < count) {
        steps = 0;
        return false;
    }
    steps -= count;
    return true;
}

// The instance's counts, kind by kind.
inline std::vector<std::uint32_t> counts_of(const PackingInstance& instance) {
    std::vector<std::uint32_t> counts;
    counts.reserve(instance.kinds.size());
    for (const ItemKind& kind : instance.kinds) counts.push_back(kind.count);
    return counts;
}

// The instance of the items in none of `bins` (bins of some of the
// instance's items), and in `kindOf`, for each of its kinds, the instance's.
PackingInstance left_over_instance(const PackingInstance& instance, const std::vector<PackedBin>& bins,
                                   std::vector<std::uint32_t>& kindOf);

// Appends to `bins` the bins of a left-over instance, their kinds turned
// back into the instance's through left_over_instance's `kindOf`.
void append_left_over_bins(std::vector<PackedBin>& bins, std::vector<PackedBin> more,
                           const std::vector<std::uint32_t>& kindOf);

// `bins`, bins of some of the instance's items, followed by the bins first
// fit decreasing packs the items they leave out into.
std::vector<PackedBin> completed_by_first_fit(const PackingInstance& instance, std::vector<PackedBin> bins);

struct BestPacking {
    std::vector<PackedBin> bins;   // never more than first fit decreasing needs
    std::uint64_t lowerBound = 0;  // proven: no packing has fewer bins
};

// How far the search for fewer bins may go, in steps (a node of the search
// or a completion it looks at): a first complete run, then the local search
// for one bin fewer at a time, then short runs that each give up after their
// steps and try the completions of equal room in another order, then a last
// complete run.
struct SearchBudget {
    std::uint64_t firstCompleteSteps;
    std::uint64_t restartSteps;  // all the short runs together
    std::uint64_t stepsPerRestart;
    std::uint64_t lastCompleteSteps;
    // A run of the local search for a number of bins (fixed_bins_search.hpp)
    // may spend the first and the second for each item; all runs together
    // twice that.
    std::uint64_t fixedBinsSteps;
    std::uint64_t fixedBinsStepsPerItem;
    // The search among exact fills, where the bins of the lower bound leave
    // almost no room: its steps are words of the bit sets of sums it builds
    // and nodes of its enumeration.
    std::uint64_t exactFillSteps;
};

// The budget cut_best and cut_lower_bound give the search.
inline constexpr SearchBudget searchBudget{
    .firstCompleteSteps = 200'000,
    .restartSteps = 2'000'000,
    .stepsPerRestart = 20'000,
    .lastCompleteSteps = 1'000'000,
    .fixedBinsSteps = 2'000'000,
    .fixedBinsStepsPerItem = 30'000,
    .exactFillSteps = 300'000'000,
};

// The packing with the fewest bins the search finds within its budget, and
// the best lower bound known at the end, which the complete search may have
// raised by proving a number of bins impossible.
BestPacking best_packing(const PackingInstance& instance, const SearchBudget& budget);

}  // namespace cut
