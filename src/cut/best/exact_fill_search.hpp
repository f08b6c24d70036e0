// A search for packings whose bins are filled (almost) exactly.
//
// Where the bins of the lower bound leave almost no room, every bin must be
// filled (almost) exactly, and with large sizes each exact fill is nearly
// unique: a search that tries every subset that fits runs out of steps
// among them, and a local search seldom meets the one packing there is.
#pragma once

#include <cstdint>
#include <vector>

#include "packing_instance.hpp"
#include "step_budget.hpp"

namespace cut {

enum class ExactFillOutcome {
    packed,      // `packing` holds the items in the bins asked for
    impossible,  // proven: the bins asked for cannot hold the items
    notFound,    // the steps ran out, or the instance is not one this search suits
};

// Looks for a packing of the instance into `bins` bins, where `bins` leave at
// most a hundredth of a bin's capacity empty in all and exact fills are few
// (the sizes are large and distinct enough that sums seldom meet); anything
// else is left to the other searches at once. Spends steps of `steps`,
// counted in words of bit sets and nodes of the enumeration, so that the same
// instance gives the same answer everywhere.
ExactFillOutcome pack_exactly(const PackingInstance& instance, std::uint64_t bins, StepBudget& steps,
                              std::vector<PackedBin>& packing);

}  // namespace cut
