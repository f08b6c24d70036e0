// The greedy packings: first fit and best fit, items in decreasing size.
#pragma once

#include <vector>

#include "packing_instance.hpp"

namespace cut {

// First fit and best fit decreasing; bins in opening order.
std::vector<PackedBin> first_fit_decreasing_bins(const PackingInstance& instance);
std::vector<PackedBin> best_fit_decreasing_bins(const PackingInstance& instance);

// `bins`, bins of some of the instance's items, followed by the bins first
// fit decreasing packs the items they leave out into.
std::vector<PackedBin> completed_by_first_fit(const PackingInstance& instance, std::vector<PackedBin> bins);

}  // namespace cut
