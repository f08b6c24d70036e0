// First fit and best fit decreasing over the kinds of an instance.
#include "greedy_packings.hpp"

#include <set>

namespace cut {

namespace {

// Only the last entry is compared, so a kind stays in one entry per bin because callers add items
// kind by kind, with kinds increasing.
void addToBin(PackedBin& bin, std::uint32_t kind) {
    if (!bin.empty() && bin.back().first == kind) {
        ++bin.back().second;
    } else {
        bin.emplace_back(kind, 1);
    }
}

}  // namespace

std::vector<PackedBin> first_fit_decreasing_bins(const PackingInstance& instance) {
    std::vector<PackedBin> bins;
    std::vector<std::uint64_t> room;
    for (std::uint32_t kind = 0; kind < instance.kinds.size(); ++kind) {
        const std::uint64_t size = instance.kinds[kind].size;
        // The scan restarts at the first bin for each kind, since a smaller size may fit where a
        // larger did not: with capacity 10, two items of 6 open two bins, then two of 4 fill both.
        std::size_t from = 0;  // items of one size never go into a bin before the last one's
        for (std::uint32_t k = 0; k < instance.kinds[kind].count; ++k) {
            while (from < bins.size() && room[from] < size) ++from;
            if (from == bins.size()) {
                bins.emplace_back();
                room.push_back(instance.capacity);
            }
            addToBin(bins[from], kind);
            // Unsigned, so a size above the capacity would wrap around here.
            room[from] -= size;
        }
    }
    return bins;
}

std::vector<PackedBin> best_fit_decreasing_bins(const PackingInstance& instance) {
    std::vector<PackedBin> bins;
    std::set<std::pair<std::uint64_t, std::size_t>> open;  // (room, bin)
    for (std::uint32_t kind = 0; kind < instance.kinds.size(); ++kind) {
        const std::uint64_t size = instance.kinds[kind].size;
        for (std::uint32_t k = 0; k < instance.kinds[kind].count; ++k) {
            // Finds the least room that still holds the item, the lowest bin index among equals:
            // for size 4 and open (3, 1), (5, 0), (5, 2) it is bin 0.
            auto fit = open.lower_bound({size, 0});
            std::size_t bin;
            std::uint64_t room;
            if (fit == open.end()) {
                bin = bins.size();
                bins.emplace_back();
                room = instance.capacity;
            } else {
                bin = fit->second;
                room = fit->first;
                // The room is part of the set's key, so the entry is removed and inserted again
                // with what remains.
                open.erase(fit);
            }
            addToBin(bins[bin], kind);
            open.emplace(room - size, bin);
        }
    }
    return bins;
}

std::vector<PackedBin> completed_by_first_fit(const PackingInstance& instance, std::vector<PackedBin> bins) {
    std::vector<std::uint32_t> kindOf;
    // First fit sees only the left-out items, so room remaining in the given bins is not used.
    const PackingInstance rest = left_over_instance(instance, bins, kindOf);
    append_left_over_bins(bins, first_fit_decreasing_bins(rest), kindOf);
    return bins;
}

}  // namespace cut
