// Diving on the pattern relaxation (in the way of Belov and Scheithauer's
// sequential value correction): the relaxation of the items left is solved,
// the whole copies of the patterns its solution uses become bins, or, when it
// uses none whole, one copy of the pattern it uses most; then again on the
// items left. Where the optimum is the relaxation's round-up, as on almost
// every document, the bins a dive fixes are mostly those of an optimal
// packing, which the greedy packings and the searches can miss.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "packing_instance.hpp"
#include "search_options.hpp"
#include "step_budget.hpp"

namespace cut {

// A packing of all the instance's items: the dive's bins, from at most
// tuning::diveSolves relaxations, each within the budget's caps and all
// within the steps of `steps` (counted as the pattern bound counts them),
// and first fit decreasing for what is left. A dive stops as soon as the
// bins it has fixed and the bound of the items left show that it cannot end
// with fewer bins than `fewerThan`: its packing then has no fewer.
std::vector<PackedBin> dive_on_relaxation(const PackingInstance& instance, const SearchBudget& budget,
                                          StepBudget& steps,
                                          std::uint64_t fewerThan = std::numeric_limits<std::uint64_t>::max());

}  // namespace cut
