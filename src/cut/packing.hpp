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
#include <vector>

#include "cut_engine.hpp"

namespace cut {

struct ItemKind {
    std::uint64_t size;
    std::uint32_t count;
};

struct PackingInstance {
    std::uint64_t capacity = 0;
    std::vector<ItemKind> kinds;  // sizes strictly decreasing, every count at least 1
};

// The instance of a validated plan.
PackingInstance packing_instance_of(const PlanInput& plan);

// ceil(sum of all sizes / capacity).
std::uint64_t continuous_bound(const PackingInstance& instance);

// The best lower bound the engine knows for the instance.
std::uint64_t packing_lower_bound(const PackingInstance& instance);

}  // namespace cut
