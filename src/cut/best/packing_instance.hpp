// The cutting plan seen as bin packing, for cut_best and cut_lower_bound.
//
// A set of pieces fits on one bar with one kerf between adjacent pieces
// exactly when the sum of (length + kerf) over the pieces is at most
// stock + kerf. So each piece is an item of size length + kerf in a bin of
// capacity stock + kerf, and equal lengths, whatever their rows, are one kind
// of item with a count. Nothing of the search is exported from the shared
// library.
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

// A pattern: how many items of each kind (by index) one bin holds.
using Pattern = std::vector<std::uint32_t>;

// A hash of counts by kind (a pattern, or the items left), for the sets and
// maps that look them up: FNV-1a over the counts.
struct CountsHash {
    std::size_t operator()(const std::vector<std::uint32_t>& counts) const {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (const std::uint32_t count : counts) hash = (hash ^ count) * 0x100000001b3ull;
        return static_cast<std::size_t>(hash);
    }
};

// The instance of a validated plan.
PackingInstance packing_instance_of(const PlanInput& plan);

// The instance's counts, kind by kind.
inline std::vector<std::uint32_t> counts_of(const PackingInstance& instance) {
    std::vector<std::uint32_t> counts;
    counts.reserve(instance.kinds.size());
    for (const ItemKind& kind : instance.kinds) counts.push_back(kind.count);
    return counts;
}

// The items of all kinds together.
inline std::uint64_t items_of(const PackingInstance& instance) {
    std::uint64_t items = 0;
    for (const ItemKind& kind : instance.kinds) items += kind.count;
    return items;
}

// The sizes of all items together.
inline std::uint64_t total_size(const PackingInstance& instance) {
    std::uint64_t total = 0;
    for (const ItemKind& kind : instance.kinds) total += kind.size * kind.count;
    return total;
}

// The instance of the items in none of `bins` (bins of some of the
// instance's items), and in `kindOf`, for each of its kinds, the instance's.
PackingInstance left_over_instance(const PackingInstance& instance, const std::vector<PackedBin>& bins,
                                   std::vector<std::uint32_t>& kindOf);

// Appends to `bins` the bins of a left-over instance, their kinds turned
// back into the instance's through left_over_instance's `kindOf`.
void append_left_over_bins(std::vector<PackedBin>& bins, std::vector<PackedBin> more,
                           const std::vector<std::uint32_t>& kindOf);

}  // namespace cut
