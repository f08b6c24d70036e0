// Lower bounds on the number of bins of a packing instance.
#include "simple_bounds.hpp"

#include <algorithm>

#include "search_options.hpp"

namespace cut {

std::uint64_t continuous_bound(const PackingInstance& instance) {
    return (total_size(instance) + instance.capacity - 1) / instance.capacity;
}

std::uint64_t martello_toth_bound(const PackingInstance& instance, const std::vector<std::uint32_t>& counts) {
    const std::vector<ItemKind>& kinds = instance.kinds;
    const std::uint64_t capacity = instance.capacity;
    const std::size_t n = kinds.size();
    // Prefix counts and sizes over the kinds, largest first.
    std::vector<std::uint64_t> items(n + 1, 0), sizes(n + 1, 0);
    for (std::size_t j = 0; j < n; ++j) {
        items[j + 1] = items[j] + counts[j];
        sizes[j + 1] = sizes[j] + counts[j] * kinds[j].size;
    }
    // The kinds above half the capacity come first.
    std::size_t half = 0;
    while (half < n && 2 * kinds[half].size > capacity) ++half;

    // For a threshold a: J1 = kinds [0, big), sizes above capacity - a;
    // J2 = kinds [big, half); J3 = kinds [half, small), sizes at least a.
    const auto boundFor = [&](std::size_t big, std::size_t small) {
        const std::uint64_t j2Items = items[half] - items[big];
        const std::uint64_t j2Room = j2Items * capacity - (sizes[half] - sizes[big]);
        const std::uint64_t j3Size = sizes[small] - sizes[half];
        const std::uint64_t extra = j3Size > j2Room ? (j3Size - j2Room + capacity - 1) / capacity : 0;
        return items[half] + extra;
    };
    std::uint64_t best = boundFor(0, n);
    // Thresholds from the smallest size not above half upwards: the set J1
    // grows as a does.
    std::size_t big = 0;
    for (std::size_t small = n; small > half; --small) {
        const std::size_t j = small - 1;
        if (counts[j] == 0) continue;
        const std::uint64_t a = kinds[j].size;
        while (big < half && kinds[big].size > capacity - a) ++big;
        best = std::max(best, boundFor(big, small));
    }
    return best;
}

std::uint64_t dual_feasible_bound(const PackingInstance& instance) {
    const std::uint64_t capacity = instance.capacity;
    std::uint64_t best = 0;
    // Each function maps every size to a value, scaled so that a bin holds at
    // most `scale`; the bound is the values' total over the scale, rounded up.
    const auto boundOf = [&](std::uint64_t scale, auto&& value) {
        std::uint64_t total = 0;
        for (const ItemKind& kind : instance.kinds) total += value(kind.size) * kind.count;
        best = std::max(best, (total + scale - 1) / scale);
    };
    // Fekete and Schepers' u(k): a size that is not a multiple of
    // capacity / (k + 1) is rounded down to one and counted as if the bin
    // held k such shares.
    for (std::uint64_t k = 1; k <= tuning::dualFeasibleShares; ++k) {
        boundOf(k * (k + 1), [&](std::uint64_t size) {
            const std::uint64_t shares = (k + 1) * size;
            return shares % capacity == 0 ? k * (shares / capacity) : (k + 1) * (shares / capacity);
        });
    }
    // Carlier, Clautiaux and Moukrim's first function, for every step that
    // is a size not above half the capacity: small sizes count their whole
    // steps, large ones what the room they leave takes away.
    for (const ItemKind& step : instance.kinds) {
        const std::uint64_t lambda = step.size;
        if (2 * lambda > capacity) continue;
        const std::uint64_t steps = capacity / lambda;
        boundOf(2 * steps, [&](std::uint64_t size) {
            if (2 * size > capacity) return 2 * (steps - (capacity - size) / lambda);
            if (2 * size == capacity) return steps;
            return 2 * (size / lambda);
        });
    }
    return best;
}

std::uint64_t packing_lower_bound(const PackingInstance& instance) {
    return std::max({continuous_bound(instance), martello_toth_bound(instance, counts_of(instance)),
                     dual_feasible_bound(instance)});
}

}  // namespace cut
