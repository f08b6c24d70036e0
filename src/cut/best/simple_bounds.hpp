// The lower bounds on the number of bins that take one pass over the kinds.
#pragma once

#include <cstdint>
#include <vector>

#include "packing_instance.hpp"

namespace cut {

// ceil(sum of all sizes / capacity).
std::uint64_t continuous_bound(const PackingInstance& instance);

// Martello and Toth's L2 for the given counts of the instance's kinds (the
// instance's own counts are not looked at): the items above half the
// capacity each need a bin of their own, and the items of a threshold size
// or more that are not above half fill at best the room those bins leave.
std::uint64_t martello_toth_bound(const PackingInstance& instance, const std::vector<std::uint32_t>& counts);

// The best of the bounds of dual feasible functions the engine knows: each
// maps sizes to values so that what fits a bin never passes the value of a
// whole bin (Fekete and Schepers 2001; Carlier, Clautiaux and Moukrim 2007).
std::uint64_t dual_feasible_bound(const PackingInstance& instance);

// The best of the three.
std::uint64_t packing_lower_bound(const PackingInstance& instance);

}  // namespace cut
