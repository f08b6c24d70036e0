// Lower bounds on the number of bins of a packing instance.
#include "packing.hpp"

#include <algorithm>
#include <map>

namespace cut {

// Counts the pieces in a map keyed by size, largest first, so equal lengths merge and the kinds
// come out strictly decreasing, as PackingInstance requires.
PackingInstance packing_instance_of(const PlanInput& plan) {
    std::map<std::uint64_t, std::uint32_t, std::greater<>> counts;
    for (const Piece& piece : plan.pieces) ++counts[piece.pieceLength + plan.kerfWidth];
    PackingInstance instance;
    instance.capacity = plan.stockLength + plan.kerfWidth;
    instance.kinds.reserve(counts.size());
    for (const auto& [size, count] : counts) instance.kinds.push_back(ItemKind{size, count});
    return instance;
}

std::uint64_t continuous_bound(const PackingInstance& instance) {
    std::uint64_t total = 0;
    for (const ItemKind& kind : instance.kinds) total += kind.size * kind.count;
    // Rounds up: with capacity 10, a total of 21 gives 30 / 10 = 3. No kinds gives 0; the capacity
    // must not be 0.
    return (total + instance.capacity - 1) / instance.capacity;
}

// pattern_relaxation starts from this value and only raises it, so it must never exceed the true
// minimum.
std::uint64_t packing_lower_bound(const PackingInstance& instance) { return continuous_bound(instance); }

}  // namespace cut
