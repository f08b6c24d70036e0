// A local search that packs an instance's items into a given number of bins.
//
// It keeps all bins but two within their capacity and the items that are in
// none of them in a pool, and trades sets of at most two items between a bin
// and the pool, each time the trade that leaves the least in the pool, with
// a short tabu on putting an item back into the bin it just left (after
// Buljubasic and Vasquez's consistent neighbourhood search, 2016). As soon as
// the pool splits into the two bins left, every item is packed.
//
// The search draws its ties from a generator of its own, seeded by the
// instance, and counts its work in steps: the same instance and budget give
// the same packing everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "packing.hpp"

namespace cut {

// Looks for a packing of all the instance's items into `bins` bins, spending
// at most `steps` steps and taking those it spends off `steps`; true with the
// packing in `packing` (at most `bins` bins, none empty, in the form of
// packing.hpp) when one is found. False when the steps ran out first or
// `bins` bins cannot hold the items' total.
bool pack_into_bins(const PackingInstance& instance, std::uint64_t bins, std::uint64_t& steps,
                    std::vector<PackedBin>& packing);

}  // namespace cut
