// Instances, and the instances of the items some bins leave out.
#include "packing_instance.hpp"

#include <functional>
#include <map>

namespace cut {

PackingInstance packing_instance_of(const PlanInput& plan) {
    // Descending keys give the kinds their strictly decreasing sizes, and equal lengths share one
    // key.
    std::map<std::uint64_t, std::uint32_t, std::greater<>> counts;
    for (const Piece& piece : plan.pieces) ++counts[piece.pieceLength + plan.kerfWidth];
    PackingInstance instance;
    // With stock 100 and kerf 5, three pieces of 30 become items of 35 and fill the capacity of
    // 105 exactly.
    instance.capacity = plan.stockLength + plan.kerfWidth;
    instance.kinds.reserve(counts.size());
    for (const auto& [size, count] : counts) instance.kinds.push_back(ItemKind{size, count});
    return instance;
}

PackingInstance left_over_instance(const PackingInstance& instance, const std::vector<PackedBin>& bins,
                                   std::vector<std::uint32_t>& kindOf) {
    PackingInstance rest;
    rest.capacity = instance.capacity;
    std::vector<std::uint32_t> counts = counts_of(instance);
    // The counts are unsigned: bins holding more of a kind than the instance has would wrap its
    // count round.
    for (const PackedBin& bin : bins)
        for (const auto& [kind, count] : bin) counts[kind] -= count;
    kindOf.clear();
    // Used-up kinds drop out and the others keep their order: counts 3, 0, 4 give two kinds and
    // kindOf {0, 2}.
    for (std::uint32_t k = 0; k < counts.size(); ++k) {
        if (counts[k] == 0) continue;
        rest.kinds.push_back(ItemKind{instance.kinds[k].size, counts[k]});
        kindOf.push_back(k);
    }
    return rest;
}

void append_left_over_bins(std::vector<PackedBin>& bins, std::vector<PackedBin> more,
                           const std::vector<std::uint32_t>& kindOf) {
    bins.reserve(bins.size() + more.size());
    for (PackedBin& bin : more) {
        // kindOf is increasing, so a bin's kinds stay in increasing order once renumbered.
        for (auto& item : bin) item.first = kindOf[item.first];
        bins.push_back(std::move(bin));
    }
}

}  // namespace cut
