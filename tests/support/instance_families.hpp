// The families of packing instances that the tests of the engine's searches
// and bounds draw from: Falkenauer's triplets, bins cut without waste,
// uniform sizes, instances small enough for the exhaustive search, and the
// hand-made instances at the edges. Every draw is
// lowest + random() % (highest - lowest + 1) from a std::mt19937_64, so a
// seed gives the same instance on every standard library. Each family comes
// as a function of a stream, for tests that draw several instances in turn,
// and one of a seed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "best/packing_instance.hpp"
#include "exhaustive_packing.hpp"
#include "packing_checks.hpp"

namespace kelmocut::test_support {

// An instance and the fewest bins that hold it, or 0 where the family does
// not know them (an instance with an item needs a bin).
struct InstanceWithOptimum {
    cut::PackingInstance instance;
    std::uint64_t optimum = 0;
};

// The case of a table for an instance of a family whose optimum is known.
inline KnownOptimum labelled(const char* label, InstanceWithOptimum known) {
    return KnownOptimum{label, std::move(known.instance), known.optimum};
}

// The document of an instance whose sizes are lengths plus `kerf`: stock
// capacity - kerf, one row per kind, named after its length, shortest first.
inline std::string document_of(const cut::PackingInstance& instance, std::uint64_t kerf) {
    std::string document = std::to_string(instance.capacity - kerf) + "\t" + std::to_string(kerf) + "\n";
    for (auto kind = instance.kinds.rbegin(); kind != instance.kinds.rend(); ++kind) {
        const std::string length = std::to_string(kind->size - kerf);
        document += "L" + length + "\t" + length + "\t" + std::to_string(kind->count) + "\n";
    }
    return document;
}

// Uniform in [lowest, highest].
inline std::uint64_t draw(std::mt19937_64& random, std::uint64_t lowest, std::uint64_t highest) {
    return lowest + random() % (highest - lowest + 1);
}

// Every item of the instance, largest first.
inline std::vector<std::uint64_t> sizes_of(const cut::PackingInstance& instance) {
    std::vector<std::uint64_t> sizes;
    for (const cut::ItemKind& kind : instance.kinds) sizes.insert(sizes.end(), kind.count, kind.size);
    return sizes;
}

// The fewest bins of the instance, by the exhaustive search (small instances
// only); none for no item.
inline std::uint64_t exhaustive_optimum(const cut::PackingInstance& instance) {
    return instance.kinds.empty() ? 0 : fewest_bins(sizes_of(instance), instance.capacity);
}

// Falkenauer's triplets: bin by bin a first size in [380, 490], a second in
// [250, (1000 - first) / 2] and the third that fills the bin of 1000 with
// them, so the optimum is the bins.
inline InstanceWithOptimum triplets(std::mt19937_64& random, std::uint64_t bins) {
    std::vector<std::uint64_t> sizes;
    for (std::uint64_t b = 0; b < bins; ++b) {
        const std::uint64_t first = draw(random, 380, 490);
        const std::uint64_t second = draw(random, 250, (1000 - first) / 2);
        sizes.insert(sizes.end(), {first, second, 1000 - first - second});
    }
    return {instance_of(1000, sizes), bins};
}

inline InstanceWithOptimum triplets(std::uint64_t bins, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    return triplets(random, bins);
}

// Bins of the capacity each cut without waste into `fewest` to `most` items,
// so the optimum is the bins. Each piece but a bin's last is drawn from half
// to one and a half times its share of what the bin has left, at least 1.
// With a kerf every item is a piece and the kerf after it, as the engine
// sees a bar's pieces (packing_instance.hpp): the pieces of a bin of k items
// add up to the capacity less k kerfs. The capacity must be at least `most`
// times (kerf + 1).
inline InstanceWithOptimum perfect_packing(std::mt19937_64& random, std::uint64_t capacity, std::uint64_t bins,
                                           std::uint64_t fewest, std::uint64_t most, std::uint64_t kerf = 0) {
    std::vector<std::uint64_t> sizes;
    for (std::uint64_t b = 0; b < bins; ++b) {
        const std::uint64_t items = draw(random, fewest, most);
        std::uint64_t left = capacity - items * kerf;
        for (std::uint64_t p = items; p > 1; --p) {
            // Room for a piece of at least 1 for each item still to come.
            const std::uint64_t lowest = std::max<std::uint64_t>(1, left / p / 2);
            const std::uint64_t highest = std::min(left - (p - 1), std::max(lowest, left / p * 3 / 2));
            const std::uint64_t piece = draw(random, lowest, highest);
            sizes.push_back(piece + kerf);
            left -= piece;
        }
        sizes.push_back(left + kerf);
    }
    return {instance_of(capacity, sizes), bins};
}

inline InstanceWithOptimum perfect_packing(std::uint64_t capacity, std::uint64_t bins, std::uint64_t fewest,
                                           std::uint64_t most, std::uint64_t seed, std::uint64_t kerf = 0) {
    std::mt19937_64 random(seed);
    return perfect_packing(random, capacity, bins, fewest, most, kerf);
}

// `items` sizes uniform in [lowest, highest] (Falkenauer's uniform class is
// 20 to 100 in bins of 150); the optimum is not known.
inline cut::PackingInstance uniform_sizes(std::mt19937_64& random, std::uint64_t capacity, std::uint64_t items,
                                          std::uint64_t lowest, std::uint64_t highest) {
    std::vector<std::uint64_t> sizes;
    for (std::uint64_t i = 0; i < items; ++i) sizes.push_back(draw(random, lowest, highest));
    return instance_of(capacity, sizes);
}

inline cut::PackingInstance uniform_sizes(std::uint64_t capacity, std::uint64_t items, std::uint64_t lowest,
                                          std::uint64_t highest, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    return uniform_sizes(random, capacity, items, lowest, highest);
}

// An instance small enough for the exhaustive search: 4 to 14 items, each
// of one of 1 to 6 sizes drawn in [smallest, largest] (at most the
// capacity), with its optimum from that search.
inline InstanceWithOptimum small_instance(std::mt19937_64& random, std::uint64_t capacity, std::uint64_t smallest,
                                          std::uint64_t largest) {
    const std::uint64_t items = draw(random, 4, 14);
    const std::uint64_t kinds = draw(random, 1, 6);
    std::vector<std::uint64_t> pool;
    for (std::uint64_t k = 0; k < kinds; ++k) pool.push_back(draw(random, smallest, largest));
    std::vector<std::uint64_t> sizes;
    for (std::uint64_t i = 0; i < items; ++i) sizes.push_back(pool[draw(random, 0, pool.size() - 1)]);
    InstanceWithOptimum small{instance_of(capacity, sizes), 0};
    small.optimum = exhaustive_optimum(small.instance);
    return small;
}

// `count` small instances in turns of shapes: half of them with small bins
// (20 to 419), whose knapsacks a table solves, half with bins up to the
// largest stock and kerf (20000 to 100001); their sizes from a fifth to a
// half of the bin or a quarter to three fifths (two to five items a bin,
// where the simple bounds are weakest), up to a third (many small items) or
// up to the whole bin.
inline std::vector<InstanceWithOptimum> small_instances(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<InstanceWithOptimum> instances;
    for (std::size_t d = 0; d < count; ++d) {
        const std::uint64_t capacity = d % 8 < 4 ? draw(random, 20, 419) : draw(random, 20'000, 100'001);
        std::uint64_t smallest = 1, largest = capacity;
        switch (d % 4) {
            case 0:
                smallest = capacity / 5, largest = capacity / 2;
                break;
            case 1:
                smallest = capacity / 4, largest = capacity * 3 / 5;
                break;
            case 2:
                largest = capacity / 3;
                break;
            default:
                break;
        }
        instances.push_back(small_instance(random, capacity, smallest, largest));
    }
    return instances;
}

// `count` instances drawn in turn from one stream of the seed by
// `next(random)`, which returns an InstanceWithOptimum.
template <class Next>
std::vector<InstanceWithOptimum> drawn(std::size_t count, std::uint64_t seed, Next next) {
    std::mt19937_64 random(seed);
    std::vector<InstanceWithOptimum> instances;
    for (std::size_t i = 0; i < count; ++i) instances.push_back(next(random));
    return instances;
}

// `count` instances of one family, drawn in turn from one stream of the
// seed, with the family's arguments after the stream.
inline std::vector<InstanceWithOptimum> drawn_triplets(std::size_t count, std::uint64_t seed, std::uint64_t bins) {
    return drawn(count, seed, [&](std::mt19937_64& random) { return triplets(random, bins); });
}
inline std::vector<InstanceWithOptimum> drawn_perfect_packings(std::size_t count, std::uint64_t seed,
                                                               std::uint64_t capacity, std::uint64_t bins,
                                                               std::uint64_t fewest, std::uint64_t most) {
    return drawn(count, seed,
                 [&](std::mt19937_64& random) { return perfect_packing(random, capacity, bins, fewest, most); });
}
inline std::vector<InstanceWithOptimum> drawn_uniform_sizes(std::size_t count, std::uint64_t seed,
                                                            std::uint64_t capacity, std::uint64_t items,
                                                            std::uint64_t lowest, std::uint64_t highest) {
    return drawn(count, seed, [&](std::mt19937_64& random) {
        return InstanceWithOptimum{uniform_sizes(random, capacity, items, lowest, highest), 0};
    });
}

// Hand-made instances at the edges, with their optima: one item, items of
// the full capacity, all items equal, items of exactly half the capacity and
// just around it, a capacity of 1, and no item at all.
inline std::vector<KnownOptimum> edge_instances() {
    using cut::PackingInstance;
    return {
        {"NoItem", PackingInstance{100, {}}, 0},
        {"OneItem", PackingInstance{100, {{37, 1}}}, 1},
        {"OneItemOfTheCapacity", PackingInstance{100, {{100, 1}}}, 1},
        {"ItemsOfTheCapacity", PackingInstance{100, {{100, 4}}}, 4},
        // 60 + 40 and 30 + 30 beside the two full bins.
        {"ItemsOfTheCapacityAmongSmallOnes", PackingInstance{100, {{100, 2}, {60, 1}, {40, 1}, {30, 2}}}, 4},
        {"CapacityOne", PackingInstance{1, {{1, 5}}}, 5},
        // Three to a bin, the tenth alone.
        {"AllItemsEqual", PackingInstance{100, {{30, 10}}}, 4},
        {"AllItemsEqualFillingTheBins", PackingInstance{100, {{25, 8}}}, 2},
        {"HalvesInPairs", PackingInstance{100, {{50, 6}}}, 3},
        {"HalvesOneLeftOver", PackingInstance{100, {{50, 7}}}, 4},
        // Every 51 needs a bin of its own, a 50 fits none of them.
        {"HalvesAndJustAbove", PackingInstance{100, {{51, 3}, {50, 3}}}, 5},
        {"JustAboveAndBelowHalf", PackingInstance{100, {{51, 4}, {49, 4}}}, 4},
        // 50 + 50 and 50 + 30 + 20, then the other 30.
        {"HalvesAmongOthers", PackingInstance{100, {{50, 3}, {30, 2}, {20, 1}}}, 3},
    };
}

}  // namespace kelmocut::test_support
