// A local search that packs an instance's items into a given number of bins.
//
// All bins but two are kept within their capacity and the items in none of
// them wait in a pool, as in Buljubasic and Vasquez's consistent
// neighbourhood search (2016). Step by step a kept bin is refilled from its
// own items and the pool's with the fullest subset that fits, in the way of
// Gupta and Ho's minimum bin slack, so the pool never grows; when it stops
// shrinking, a kept bin is emptied into it. As soon as the pool splits into
// the two bins left, every item is packed.
//
// The search draws its choices from a generator of its own, seeded by the
// instance, and counts its work in steps: the same instance and budget give
// the same packing everywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "packing_instance.hpp"
#include "step_budget.hpp"

namespace cut {

// Looks for a packing of all the instance's items into `bins` bins, spending
// steps of `steps`; true with the
// packing in `packing` (at most `bins` bins, none empty, in the form of
// packing.hpp) when one is found. False, with `packing` as it was, when the
// steps ran out first or `bins` bins cannot hold the items' total. A packing
// of the instance in `packing` on entry (in any number of bins) is where the
// search starts, its fullest bins kept; an empty one starts it from best fit
// decreasing.
bool pack_into_bins(const PackingInstance& instance, std::uint64_t bins, StepBudget& steps,
                    std::vector<PackedBin>& packing);

}  // namespace cut
