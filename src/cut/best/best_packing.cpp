// The packing with the fewest bins: the phases of the search in their order
// (best_packing.hpp).
#include "best_packing.hpp"

#include <algorithm>
#include <limits>

#include "completion_search.hpp"
#include "exact_fill_search.hpp"
#include "fixed_bins_search.hpp"
#include "greedy_packings.hpp"
#include "pattern_bound.hpp"
#include "relaxation_dive.hpp"
#include "search_checks.hpp"
#include "simple_bounds.hpp"
#include "step_budget.hpp"

namespace cut {

BestPacking best_packing(const PackingInstance& instance, const SearchBudget& budget) {
    BestPacking best;
    SearchStats& stats = best.stats;
    // Where the packing and the bound stand when a phase starts, and the
    // phase's end, for the statistics: the packing is its own when it made
    // it smaller, the bound when it raised it. What it leaves is checked
    // (search_checks.hpp): the phases after it rely on it.
    struct Found {
        std::size_t bins;
        std::uint64_t bound;
    };
    const auto standing = [&] { return Found{best.bins.size(), best.lowerBound}; };
    const auto ended = [&](SearchPhase phase, bool ran, std::uint64_t steps, Found before) {
        if (ran) {
            stats[phase].ran = true;
            stats[phase].steps = steps;
            if (best.bins.size() < before.bins) stats.planPhase = phase;
            if (best.lowerBound > before.bound) stats.boundPhase = phase;
        }
        KELMOCUT_SEARCH_CHECK_PACKING(instance, best.bins, before.bins, phase_name(phase));
        KELMOCUT_SEARCH_CHECK(best.lowerBound >= before.bound, phase_name(phase));
        KELMOCUT_SEARCH_CHECK(best.lowerBound <= best.bins.size(), phase_name(phase));
    };

    best.bins = first_fit_decreasing_bins(instance);
    ended(SearchPhase::firstFitDecreasing, true, 0, Found{std::numeric_limits<std::size_t>::max(), 0});
    Found before = standing();
    best.lowerBound = packing_lower_bound(instance);
    stats.simpleBound = best.lowerBound;
    ended(SearchPhase::simpleBounds, true, 0, before);
    if (best.bins.size() <= best.lowerBound) return best;
    before = standing();
    std::vector<PackedBin> bestFit = best_fit_decreasing_bins(instance);
    if (bestFit.size() < best.bins.size()) best.bins = std::move(bestFit);
    ended(SearchPhase::bestFitDecreasing, true, 0, before);
    // The relaxation's bound settles most documents the bounds above leave
    // open, and lets the searches stop as soon as they meet it; its solution
    // rounded down, with the rest by first fit, is a plan of its own.
    before = standing();
    PatternRelaxationSearch relaxationSearch(instance, budget);
    relaxationSearch.run(best.bins.size());
    PatternRelaxation relaxation = relaxationSearch.result();
    best.lowerBound = relaxation.bound;
    stats.patternBound = relaxation.bound;
    stats.patternConverged = relaxation.converged;
    stats.relaxationObjective = relaxation.objective;
    ended(SearchPhase::patternBound, true, relaxation.steps, before);
    if (best.bins.size() <= best.lowerBound) return best;
    before = standing();
    std::vector<PackedBin> rounded = completed_by_first_fit(instance, std::move(relaxation.wholePatterns));
    if (rounded.size() < best.bins.size()) best.bins = std::move(rounded);
    ended(SearchPhase::roundedRelaxation, true, 0, before);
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
    before = standing();
    completeRun(firstComplete);
    ended(SearchPhase::firstCompleteRun, before.bins > before.bound, firstComplete.spent(), before);

    // Where the bins of the lower bound leave almost no room, each must be
    // filled (almost) exactly, and the search among exact fills settles it.
    if (best.bins.size() > best.lowerBound && budget.exactFillSteps > 0) {
        std::vector<PackedBin> packed;
        StepBudget exactFill(budget.exactFillSteps);
        before = standing();
        const ExactFillOutcome outcome = pack_exactly(instance, best.lowerBound, exactFill, packed);
        if (outcome == ExactFillOutcome::packed) {
            best.bins = std::move(packed);
            ended(SearchPhase::exactFills, true, exactFill.spent(), before);
            return best;
        }
        if (outcome == ExactFillOutcome::impossible) best.lowerBound += 1;
        ended(SearchPhase::exactFills, true, exactFill.spent(), before);
    }

    // The plan may be optimal already and its bound short only because the
    // relaxation stopped at a cap: it goes on with more, where it stopped,
    // before the searches, which then stop as soon as they meet its bound
    // rather than spend their budgets on a bar fewer that does not exist
    // (on the benchmark's largest documents the fixed-bins search did so on
    // every one, for a fifth to a third of their time). Not where the
    // pieces fill the bars of the bound exactly: there the relaxation is
    // nearly always that many bars, and no run of it proves more (on the
    // perfect cuts none ever did, and their runs took up to 2.4 s).
    const bool noRoom = total_size(instance) >= best.lowerBound * instance.capacity;
    if (best.bins.size() > best.lowerBound && relaxationSearch.stoppedAtCap() && budget.morePatternBoundTimes > 0 &&
        !noRoom) {
        // But first a short look for a bar fewer, which settles many
        // documents of small items at once (search_options.hpp).
        before = standing();
        StepBudget quick(budget.quickFixedBinsSteps);
        while (best.bins.size() > best.lowerBound && !quick.exhausted()) {
            std::vector<PackedBin> packed = best.bins;
            if (!pack_into_bins(instance, best.bins.size() - 1, quick, packed)) break;
            best.bins = std::move(packed);
        }
        ended(SearchPhase::quickFixedBins, budget.quickFixedBinsSteps > 0, quick.spent(), before);
        if (best.bins.size() <= best.lowerBound) return best;
        before = standing();
        const std::uint64_t stepsBefore = relaxationSearch.steps();
        relaxationSearch.grant(budget.morePatternBoundTimes);
        best.lowerBound = std::max(best.lowerBound, relaxationSearch.run(best.bins.size()));
        stats.patternBound = relaxationSearch.bound();
        stats.patternConverged = relaxationSearch.converged();
        stats.relaxationObjective = relaxationSearch.objective();
        ended(SearchPhase::morePatternBound, true, relaxationSearch.steps() - stepsBefore, before);
        if (best.bins.size() <= best.lowerBound) return best;
    }

    // Where the relaxation was solved, its round-up is almost always the
    // optimum, and a dive on it finds such a packing far sooner than the
    // searches, above all where bins hold many items. Only where its first
    // run solved it: where that took more caps, the documents are large,
    // and on the benchmark's largest the dive never found a plan, for its
    // whole budget on each.
    if (best.bins.size() > best.lowerBound && relaxation.converged && budget.diveSteps > 0) {
        before = standing();
        StepBudget dive(budget.diveSteps);
        std::vector<PackedBin> dived = dive_on_relaxation(instance, budget, dive, best.bins.size());
        if (dived.size() < best.bins.size()) best.bins = std::move(dived);
        ended(SearchPhase::relaxationDive, true, dive.spent(), before);
        if (best.bins.size() <= best.lowerBound) return best;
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
    before = standing();
    bool ran = false;
    while (best.bins.size() > best.lowerBound && !fixedBins.exhausted()) {
        ran = true;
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
    ended(SearchPhase::fixedBins, ran, fixedBins.spent(), before);

    // Then short runs, each with the ties in another order: a complete search
    // that goes wrong near its root seldom recovers, a fresh start often does.
    StepBudget restarts(budget.restartSteps);
    before = standing();
    ran = false;
    for (std::uint64_t seed = 1; best.bins.size() > best.lowerBound && !restarts.exhausted(); ++seed) {
        ran = true;
        StepBudget run = restarts.share(budget.stepsPerRestart + tuning::restartStepsPerBin * best.bins.size());
        search.shuffleTies(seed);
        search.keepFullest(tuning::restartKeep[(seed - 1) % 2], tuning::restartStepsPerNode[(seed - 1) % 2]);
        std::vector<PackedBin> fewer;
        if (search.run(best.bins.size() - 1, run, fewer) == CompletionOutcome::packed) best.bins = std::move(fewer);
        restarts.refund(run);
    }
    ended(SearchPhase::shortRuns, ran, restarts.spent(), before);
    search.shuffleTies(0);
    search.keepFullest(0, 0);

    // What is left unproven gets the complete search's last run.
    StepBudget lastComplete(budget.lastCompleteSteps);
    before = standing();
    completeRun(lastComplete);
    ended(SearchPhase::lastCompleteRun, before.bins > before.bound, lastComplete.spent(), before);

    return best;
}

}  // namespace cut
