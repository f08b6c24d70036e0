// The packing with the fewest bins: the phases of the search in their order
// (best_packing.hpp).
#include "best_packing.hpp"

#include <algorithm>

#include "completion_search.hpp"
#include "exact_fill_search.hpp"
#include "fixed_bins_search.hpp"
#include "greedy_packings.hpp"
#include "pattern_bound.hpp"
#include "simple_bounds.hpp"
#include "step_budget.hpp"

namespace cut {

BestPacking best_packing(const PackingInstance& instance, const SearchBudget& budget) {
    BestPacking best;
    best.lowerBound = packing_lower_bound(instance);
    best.bins = first_fit_decreasing_bins(instance);
    if (best.bins.size() <= best.lowerBound) return best;
    std::vector<PackedBin> bestFit = best_fit_decreasing_bins(instance);
    if (bestFit.size() < best.bins.size()) best.bins = std::move(bestFit);
    // The relaxation's bound settles most documents the bounds above leave
    // open, and lets the searches stop as soon as they meet it; its solution
    // rounded down, with the rest by first fit, is a plan of its own.
    PatternRelaxation relaxation = pattern_relaxation(instance, best.bins.size(), budget);
    best.lowerBound = relaxation.bound;
    if (best.bins.size() <= best.lowerBound) return best;
    std::vector<PackedBin> rounded = completed_by_first_fit(instance, std::move(relaxation.wholePatterns));
    if (rounded.size() < best.bins.size()) best.bins = std::move(rounded);
    if (best.bins.size() <= best.lowerBound) return best;

    // A first short run of the complete search settles the easy cases both
    // ways: it finds a packing in fewer bins or proves there is none.
    CompletionSearch search(instance);
    const auto completeRun = [&](StepBudget& steps) {
        while (best.bins.size() > best.lowerBound) {
            std::vector<PackedBin> fewer;
            const auto outcome = search.run(best.bins.size() - 1, steps, fewer);
            if (outcome == CompletionOutcome::packed) {
                best.bins = std::move(fewer);
            } else {
                if (outcome == CompletionOutcome::impossible) best.lowerBound = best.bins.size();
                return;
            }
        }
    };
    StepBudget firstComplete(budget.firstCompleteSteps);
    completeRun(firstComplete);

    // Where the bins of the lower bound leave almost no room, each must be
    // filled (almost) exactly, and the search among exact fills settles it.
    if (best.bins.size() > best.lowerBound && budget.exactFillSteps > 0) {
        std::vector<PackedBin> packed;
        StepBudget exactFill(budget.exactFillSteps);
        const ExactFillOutcome outcome = pack_exactly(instance, best.lowerBound, exactFill, packed);
        if (outcome == ExactFillOutcome::packed) {
            best.bins = std::move(packed);
            return best;
        }
        if (outcome == ExactFillOutcome::impossible) best.lowerBound += 1;
    }

    // The local search for one bin fewer at a time: it reaches packings that
    // leave almost no room, which the tree search seldom finds among its many
    // completions. A run starts from the best packing so far, which is often
    // close to one with a bin fewer; when it fails, a run from best fit
    // decreasing tries another way there. A run may spend a run's budget, all
    // of them together twice that.
    const std::uint64_t runSteps = budget.fixedBinsSteps + budget.fixedBinsStepsPerItem * items_of(instance);
    StepBudget fixedBins(tuning::fixedBinsRuns * runSteps);
    bool fromBest = true;
    while (best.bins.size() > best.lowerBound && !fixedBins.exhausted()) {
        StepBudget run = fixedBins.share(runSteps);
        std::vector<PackedBin> packed;
        if (fromBest) packed = best.bins;
        const bool found = pack_into_bins(instance, best.bins.size() - 1, run, packed);
        fixedBins.refund(run);
        if (found) {
            best.bins = std::move(packed);
            fromBest = true;
        } else if (fromBest) {
            fromBest = false;
        } else {
            break;
        }
    }

    // Then short runs, each with the ties in another order: a complete search
    // that goes wrong near its root seldom recovers, a fresh start often does.
    StepBudget restarts(budget.restartSteps);
    for (std::uint64_t seed = 1; best.bins.size() > best.lowerBound && !restarts.exhausted(); ++seed) {
        StepBudget run = restarts.share(budget.stepsPerRestart + tuning::restartStepsPerBin * best.bins.size());
        search.shuffleTies(seed);
        search.keepFullest(tuning::restartKeep[(seed - 1) % 2], tuning::restartStepsPerNode[(seed - 1) % 2]);
        std::vector<PackedBin> fewer;
        if (search.run(best.bins.size() - 1, run, fewer) == CompletionOutcome::packed) best.bins = std::move(fewer);
        restarts.refund(run);
    }
    search.shuffleTies(0);
    search.keepFullest(0, 0);

    // What is left unproven gets the complete search's last run.
    StepBudget lastComplete(budget.lastCompleteSteps);
    completeRun(lastComplete);
    return best;
}

}  // namespace cut
