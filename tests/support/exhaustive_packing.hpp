// The fewest bins a set of sizes fits in, by exhaustive search: the check of
// the engine's plans and bounds on small instances, independent of the
// engine's own searches.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kelmocut::test_support {

namespace detail {

// Whether the items from `next` on, largest first, fit in `bins` bins: each
// goes into an open bin of a load not tried yet for it, or into a new bin.
inline bool fitsIn(const std::vector<std::uint64_t>& items, std::size_t next, std::vector<std::uint64_t>& loads,
                   std::size_t bins, std::uint64_t capacity) {
    if (next == items.size()) return true;
    for (std::size_t b = 0; b < loads.size(); ++b) {
        if (loads[b] + items[next] > capacity) continue;
        const auto before = loads.begin() + static_cast<std::ptrdiff_t>(b);
        if (std::find(loads.begin(), before, loads[b]) != before) continue;
        loads[b] += items[next];
        const bool fits = fitsIn(items, next + 1, loads, bins, capacity);
        loads[b] -= items[next];
        if (fits) return true;
    }
    if (loads.size() < bins) {
        loads.push_back(items[next]);
        const bool fits = fitsIn(items, next + 1, loads, bins, capacity);
        loads.pop_back();
        if (fits) return true;
    }
    return false;
}

}  // namespace detail

// The fewest bins of the capacity that hold every size (each at most the capacity).
inline std::uint64_t fewest_bins(std::vector<std::uint64_t> sizes, std::uint64_t capacity) {
    std::sort(sizes.begin(), sizes.end(), std::greater<>{});
    for (std::size_t bins = 1;; ++bins) {
        std::vector<std::uint64_t> loads;
        if (detail::fitsIn(sizes, 0, loads, bins, capacity)) return bins;
    }
}

}  // namespace kelmocut::test_support
