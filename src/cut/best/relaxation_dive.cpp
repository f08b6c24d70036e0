// Diving on the pattern relaxation (relaxation_dive.hpp).
#include "relaxation_dive.hpp"

#include <algorithm>
#include <limits>

#include "greedy_packings.hpp"
#include "pattern_bound.hpp"

namespace cut {

std::vector<PackedBin> dive_on_relaxation(const PackingInstance& instance, const SearchBudget& budget,
                                          StepBudget& steps, std::uint64_t fewerThan) {
    std::vector<PackedBin> bins;
    std::vector<std::uint32_t> kindOf;
    PackingInstance rest = left_over_instance(instance, bins, kindOf);
    for (std::uint64_t solve = 0; solve < tuning::diveSolves && !rest.kinds.empty() && !steps.exhausted(); ++solve) {
        // No cap of a relaxation passes the dive's steps left.
        SearchBudget caps = budget;
        for (std::uint64_t* cap :
             {&caps.knapsackNodes, &caps.knapsackTableCells, &caps.smallTableCells, &caps.pivotSteps})
            *cap = std::min(*cap, steps.left());
        // The dive fixes the solution's patterns as bins, so it wants them
        // as full as the relaxation makes them: no exchanges, whose
        // patterns leave room where an item stands in for a smaller one.
        PatternRelaxationSearch relaxation(rest, caps, false);
        const std::uint64_t restBound = relaxation.run(std::numeric_limits<std::uint64_t>::max());
        steps.take(relaxation.steps());
        // The items left need at least their bound's bins, whatever is fixed next.
        if (bins.size() + restBound >= fewerThan) break;
        const auto uses = relaxation.uses();
        if (uses.empty()) break;
        std::vector<std::uint32_t> counts = counts_of(rest);
        std::vector<PackedBin> fixed;
        for (const auto& [column, share] : uses) {
            const auto times = static_cast<std::uint64_t>(share + tuning::wholeTolerance);
            for (std::uint64_t copy = 0; copy < times; ++copy) {
                PackedBin bin = copy_of_pattern(column, counts);
                if (bin.empty()) break;
                fixed.push_back(std::move(bin));
            }
        }
        if (fixed.empty()) {
            const auto most = std::max_element(uses.begin(), uses.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
            PackedBin bin = copy_of_pattern(most->first, counts);
            if (bin.empty()) break;
            fixed.push_back(std::move(bin));
        }
        append_left_over_bins(bins, std::move(fixed), kindOf);
        rest = left_over_instance(instance, bins, kindOf);
    }
    return completed_by_first_fit(instance, std::move(bins));
}

}  // namespace cut
