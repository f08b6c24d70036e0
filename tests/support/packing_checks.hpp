// Packing instances made from lists of sizes and described on a line, a
// check of bins of an instance's items, and the table case of an instance
// whose fewest bins are known: what the tests of the engine's searches and
// bounds share.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "best/packing_instance.hpp"

namespace kelmocut::test_support {

// The instance of bins of `capacity` that holds the sizes, equal sizes one
// kind, largest first.
inline cut::PackingInstance instance_of(std::uint64_t capacity, const std::vector<std::uint64_t>& sizes) {
    std::map<std::uint64_t, std::uint32_t, std::greater<>> counts;
    for (const std::uint64_t size : sizes) ++counts[size];
    cut::PackingInstance instance;
    instance.capacity = capacity;
    for (const auto& [size, count] : counts) instance.kinds.push_back(cut::ItemKind{size, count});
    return instance;
}

// The instance on one line, for failure messages.
inline std::string describe(const cut::PackingInstance& instance) {
    std::string text = "capacity " + std::to_string(instance.capacity) + ":";
    for (const cut::ItemKind& kind : instance.kinds)
        text += " " + std::to_string(kind.count) + " x " + std::to_string(kind.size);
    return text;
}

// What is wrong with bins of the instance's items, or "" when nothing is:
// every bin holds items, in the form of packing_instance.hpp (kinds increasing, no
// count 0), within the capacity; no kind is used more often than its count;
// and, when `everyItem` is set, every item is in a bin.
inline std::string packing_problem(const cut::PackingInstance& instance, const std::vector<cut::PackedBin>& bins,
                                   bool everyItem) {
    std::vector<std::uint64_t> used(instance.kinds.size(), 0);
    for (const cut::PackedBin& bin : bins) {
        if (bin.empty()) return "an empty bin";
        std::uint64_t load = 0;
        for (std::size_t i = 0; i < bin.size(); ++i) {
            const auto [kind, count] = bin[i];
            if (kind >= instance.kinds.size() || count == 0 || (i > 0 && bin[i - 1].first >= kind))
                return "a bin out of form";
            load += instance.kinds[kind].size * count;
            used[kind] += count;
        }
        if (load > instance.capacity) return "a bin over the capacity";
    }
    for (std::size_t k = 0; k < used.size(); ++k) {
        if (used[k] > instance.kinds[k].count) return "kind " + std::to_string(k) + " used too often";
        if (everyItem && used[k] < instance.kinds[k].count) return "an item of kind " + std::to_string(k) + " left out";
    }
    return "";
}

// What is wrong with a packing of every item of the instance into at most
// `bins` bins, or "" when nothing is.
inline std::string packing_problem_within(const cut::PackingInstance& instance,
                                          const std::vector<cut::PackedBin>& packing, std::uint64_t bins) {
    if (packing.size() > bins) return std::to_string(packing.size()) + " bins";
    return packing_problem(instance, packing, true);
}

// A case of a table: an instance and the fewest bins that hold it.
struct KnownOptimum {
    const char* label;
    cut::PackingInstance instance;
    std::uint64_t optimum;
};

inline void PrintTo(const KnownOptimum& c, std::ostream* os) { *os << c.label; }

}  // namespace kelmocut::test_support
