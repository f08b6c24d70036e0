// Every tuning value and step cap of the search for the fewest bins, in one
// place, each with its unit and the reason for its value.
//
// A step is the search's unit of work, the same on every machine: a node or
// a completion of a tree search, a word of a bit set, a knapsack node, a
// cell of a knapsack table, a pivot's share of the basis. Budgets in steps
// instead of a clock make every answer the same everywhere. The values were
// set on the benchmark's classes (bench/best_bench.cpp): they keep each
// class's optima and proofs at the least time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "cut_limits.hpp"

namespace cut {

// How far the search for fewer bins may go, in steps.
struct SearchBudget {
    // The complete bin-completion search's first run, which settles the easy
    // documents both ways: a packing in fewer bins or a proof there is none.
    std::uint64_t firstCompleteSteps = 200'000;
    // Its short runs that each give up after their steps and try the
    // completions of equal room in another order, all together, and the
    // steps of one (plus tuning::restartStepsPerBin per bin). Lowered from
    // more so that the slowest documents stay near a second.
    std::uint64_t restartSteps = 2'000'000;
    std::uint64_t stepsPerRestart = 20'000;
    // Its last run, for what the others left unproven.
    std::uint64_t lastCompleteSteps = 1'000'000;
    // A run of the local search into a fixed number of bins may spend the
    // first plus the second for each item, all runs together
    // tuning::fixedBinsRuns times that. 30k per item brings perfect cuts of
    // 200 bars to their optimum (20k lost some) for a few ms more on the
    // workshop mixes.
    std::uint64_t fixedBinsSteps = 2'000'000;
    std::uint64_t fixedBinsStepsPerItem = 30'000;
    // Before the relaxation gets more caps, a run of the local search of
    // this many steps looks for a bar fewer: where bars hold many small
    // items the relaxation converges slowly, and the search often meets
    // the bound at once (a workshop's document of 1000 pieces on stock
    // 6000: 0.4M steps, where the relaxation took 1G steps, 0.8 s, to prove
    // nothing more). A run is the same for the same bars and start, so
    // where it fails the local search's first run later goes the same way.
    std::uint64_t quickFixedBinsSteps = 2'000'000;
    // The search among exact fills, in words of the bit sets of sums it
    // builds and nodes of its enumeration: 300M (about 100 ms) keeps the
    // optima it reaches and costs less where it fails than 500M did.
    std::uint64_t exactFillSteps = 300'000'000;
    // The pattern bound's caps, for all its pricings together: the nodes of
    // the knapsacks' branch and bound, the steps of the search among
    // dominant patterns when a branch and bound runs out, counted as
    // tuning::cellsPerDominanceStep cells of a table each, the cells of the
    // small tables built instead of any search, and the pivots of the
    // simplex, counted as rows * rows steps each (at least
    // tuning::leastPivots pivots). They keep the largest documents (300
    // kinds, bins of 100001) to about a tenth of a second.
    std::uint64_t knapsackNodes = 1'000'000;
    std::uint64_t knapsackTableCells = 60'000'000;
    std::uint64_t smallTableCells = 50'000'000;
    std::uint64_t pivotSteps = 100'000'000;
    // Where the first searches leave a plan above the bound and the
    // relaxation had stopped at a cap, it goes on with this many times its
    // caps (and rounds) more: the plan is often optimal already, and the
    // bound only short of the relaxation's round-up. Eleven times solve the
    // relaxation of every document of the benchmark's large classes; eight
    // leave two of large 100000 x 1000 unsolved, six leave seven.
    std::uint64_t morePatternBoundTimes = 11;
    // The dive on the relaxation, all its relaxations together, counted as
    // the pattern bound's steps.
    std::uint64_t diveSteps = 200'000'000;
};

// The budget cut_best and cut_lower_bound give the search.
inline constexpr SearchBudget searchBudget{};

namespace tuning {

// --- The simple bounds
// Fekete and Schepers' functions u(k) for k = 1 to this: beyond it they
// raised no bound on any class of the benchmark.
inline constexpr std::uint64_t dualFeasibleShares = 100;

// --- The bin-completion search's short runs
// The completions a node of a short run tries at most, about, and the steps
// it spends looking for them once it has found one: short runs take turns
// between a wider and a narrower search, which suit different documents.
inline constexpr std::size_t restartKeep[2] = {4, 2};
inline constexpr std::uint64_t restartStepsPerNode[2] = {500, 200};
// A short run's steps grow by this many per bin, so large documents get
// runs long enough to reach their leaves.
inline constexpr std::uint64_t restartStepsPerBin = 500;
// A short run orders the completions by their room plus noise of up to the
// smaller of 1/perturbWasteShare of the room the bins may still leave and
// 1/perturbCapacityShare of the capacity: enough to change the order among
// nearly equal completions, not enough to try loose ones first.
inline constexpr std::uint64_t perturbWasteShare = 4;
inline constexpr std::uint64_t perturbCapacityShare = 20;

// The complete runs remember the nodes they proved impossible, up to this
// many words of counts in all (a word per kind and node; 16 MB), and then
// start afresh: enough for every node of a small document, and a bounded
// share of memory for a large one.
inline constexpr std::uint64_t provenImpossibleWords = 4'000'000;

// --- The dive on the relaxation
// The relaxations a dive solves at most.
inline constexpr std::uint64_t diveSolves = 30;

// --- The local search into a fixed number of bins
// Its runs together may spend this many runs' budgets: a run from the best
// packing so far, and one more from best fit decreasing when that fails.
inline constexpr std::uint64_t fixedBinsRuns = 2;
// The bins the pool must split into at the end. Two leave the pool room to
// hold items in many combinations, and splitting it is still a small search.
inline constexpr std::uint64_t poolBins = 2;
// The nodes one refill of a bin may look at; past them it keeps the fullest
// subset found so far. A quick refill is close to greedy and cheap: where
// bins hold many items, many quick refills do better than fewer exact ones.
// One refill in exactRefillOdds, drawn at random, looks much further, as
// bins that must be filled exactly need (the optima of triplets and perfect
// cuts).
inline constexpr std::uint64_t quickFillNodes = 100;
inline constexpr std::uint64_t exactFillNodes = 20'000;
inline constexpr std::uint64_t exactRefillOdds = 16;
// When the pool has not shrunk for this many refills per bin, a bin chosen
// at random is emptied into it: every bin is then as full as the pool
// allows, and a larger pool lets the search move on.
inline constexpr std::uint64_t refillsPerKick = 5;

// --- The search among exact fills
// It runs where the bins of the lower bound may leave at most
// 1/exactWasteShare of a bin's capacity empty in all, and keeps bit sets of
// sums for capacities up to maxExactCapacity (a set is capacity / 64 words).
inline constexpr std::uint64_t exactWasteShare = 100;
inline constexpr std::uint64_t maxExactCapacity = 1'000'000;
// It pays where exact fills are few, as when the sums of pairs of distinct
// sizes, about kinds * kinds / 2 of them, seldom meet: at most
// exactPairsShare / 2 of them for each unit of the capacity. Where they meet
// often, the local search finds one of the many exact fills sooner.
inline constexpr std::uint64_t exactPairsShare = 2;
// Its runs are measured in descents: the steps of one path from the root to
// a packing without a step back. A run that reaches a packing mostly does so
// within two or three descents; one that has not after a few went wrong near
// the root, while a run with the ties in another order often gets through.
// So the first run gets exactFirstTenths / 10 descents, the shuffled runs
// exactRestartTenths / 10 and then exactRestartGrowth / 100 times as many as
// the run before (a document that needs longer runs still gets them), while
// more than exactRepairSteps are left for the repairs.
inline constexpr std::uint64_t exactFirstTenths = 45;
inline constexpr std::uint64_t exactRestartTenths = 30;
inline constexpr std::uint64_t exactRestartGrowth = 150;
// Where the sets are a few words, the nodes of the enumeration cost more
// than a descent counts; no run starts with fewer steps than these.
inline constexpr std::uint64_t exactLeastRunSteps = 1'000'000;
inline constexpr std::uint64_t exactRepairSteps = 30'000'000;
// A repair of the deepest packing first empties this many of its bins and
// spends at most repairStepsPerTry steps refilling them.
inline constexpr std::size_t repairEmptiedBins = 6;
inline constexpr std::uint64_t repairStepsPerTry = 10'000'000;
// A node of the enumeration counts for this many words of the sets, about
// what it takes in time.
inline constexpr std::uint64_t enumerationStepWords = 16;
// The completions one node keeps at most; past them the search is no longer
// complete, which only costs it the proof of impossibility.
inline constexpr std::size_t maxExactCompletions = 1000;

// --- The pattern bound
// The prices of the kinds, between 0 and 1 bin, become integers at this
// scale. The totals stay far below 2^64: a pattern holds at most 1000 items,
// so its value is below 2^40, and a price times a size is below 2^47.
inline constexpr std::uint64_t priceScale = std::uint64_t{1} << 30;
// One knapsack's share of the caps: a branch and bound that runs out of its
// nodes hands over to the search among dominant patterns, which gives up
// past this many cells (1M steps). On the hard class one search takes at
// most about 120k steps; the cap also bounds its memory, 36 bytes a step.
// Where the branch and bound finds a pattern at all, it mostly does so in a
// few thousand nodes; past 20k the search among dominant patterns is the
// quicker: with 200k the slowest of the largest documents took half as
// many instructions again. The nodes of all knapsacks together (knapsackNodes)
// then allow a quick branch and bound for the whole run: 300k ran out on
// the largest documents, and every pricing after was the slower search.
inline constexpr std::uint64_t nodesPerKnapsack = 20'000;
inline constexpr std::uint64_t tableCellsPerKnapsack = 30'000'000;
// A step of that search (a pattern made, with its relaxation worked out)
// takes 27-34 ns on the benchmark's large bins, a cell of a table about 1:
// counted so, the caps keep the time they had when tables did the work.
inline constexpr std::uint64_t cellsPerDominanceStep = 30;
// Where a kind adds at most this many counts to those patterns, the
// patterns made are merged in order rather than sorted: bins of a few large
// items, the search's commonest case, take up to 5.
inline constexpr std::uint32_t dominanceMergedCounts = 8;
// Tables up to this size are built instead of any search: quicker, and exact.
inline constexpr std::uint64_t smallTableCellsPerKnapsack = 250'000;
// The simplex makes at least this many pivots, however many rows.
inline constexpr std::uint64_t leastPivots = 1'000;
// The rounds of pricing: this many per row, at least roundsAtLeast.
inline constexpr std::uint64_t roundsPerRow = 20;
inline constexpr std::uint64_t roundsAtLeast = 200;
// A quick look goes on this many nodes after its first pattern above the
// threshold, for better ones; the patterns it adds need only a negative
// reduced cost, while the exact maximum is needed only for a proof.
inline constexpr std::uint64_t nodesAfterFinding = 2'000;
// Every this many rounds the pricing is exact, for a proof on the way.
inline constexpr std::uint64_t exactPricingEvery = 16;
// The patterns a pricing adds to the pool at most, and the pivots the master
// makes between two pricings at most: the prices need not be optimal for the
// pool to price well, and a fresh pattern often ends a run of degenerate
// pivots.
inline constexpr std::size_t columnsPerRound = 10;
inline constexpr std::uint64_t pivotsPerRound = 10;
// The simplex brings its inverse up to date once in this many pivots, a
// column at a time, rather than going through all of it at every pivot:
// on 300 rows the inverse is 700 KB, and a column's ten changes in a row
// are made while it stays in the cache. A round's pivots, all at once.
inline constexpr std::size_t pivotsPerUpdate = pivotsPerRound;
// The simplex's tolerances: a reduced cost below -pricingTolerance enters,
// a column entry above pivotTolerance may leave, ratios within
// ratioTieTolerance tie (the largest entry then leaves, for stability), and
// a solution value within wholeTolerance below a whole number counts as it.
inline constexpr double pricingTolerance = 1e-9;
inline constexpr double pivotTolerance = 1e-9;
inline constexpr double ratioTieTolerance = 1e-12;
inline constexpr double wholeTolerance = 1e-9;
// The master's objective less this is what no bound from the prices can
// pass: the pricing stops once the bound reaches it.
inline constexpr double objectiveTolerance = 1e-7;

}  // namespace tuning

// The pivots one run of the pattern bound may make on `rows` rows (at least
// one), each counted as rows * rows steps, and its rounds of pricing.
constexpr std::uint64_t pattern_bound_pivots(const SearchBudget& budget, std::uint64_t rows) {
    return std::max(tuning::leastPivots, budget.pivotSteps / (rows * rows));
}
constexpr std::uint64_t pattern_bound_rounds(std::uint64_t rows) {
    return std::max(tuning::roundsAtLeast, tuning::roundsPerRow * rows);
}

// The most steps one run of the pattern bound spends on `rows` rows: its
// pricing's caps and its pivots.
constexpr std::uint64_t pattern_bound_steps(const SearchBudget& budget, std::uint64_t rows) {
    return budget.knapsackNodes + budget.knapsackTableCells + budget.smallTableCells +
           pattern_bound_pivots(budget, rows) * rows * rows;
}

// The most steps the relaxation's run with more caps spends on `rows` rows.
constexpr std::uint64_t more_caps_pattern_bound_steps(const SearchBudget& budget, std::uint64_t rows) {
    return budget.morePatternBoundTimes * pattern_bound_steps(budget, rows);
}

// The most steps one search can take with `budget`, at the engine's limits:
// every phase's cap, with the ones that grow with the items or the rows
// taken at their largest.
constexpr std::uint64_t most_search_steps(const SearchBudget& budget) {
    const std::uint64_t rows = maxPieceRows;
    // The pivots' steps are largest at one row or at the most rows.
    const std::uint64_t pivots = std::max(budget.pivotSteps, tuning::leastPivots * rows * rows);
    const std::uint64_t pricing = budget.knapsackNodes + budget.knapsackTableCells + budget.smallTableCells;
    return budget.firstCompleteSteps + budget.restartSteps + budget.lastCompleteSteps + budget.quickFixedBinsSteps +
           tuning::fixedBinsRuns * (budget.fixedBinsSteps + budget.fixedBinsStepsPerItem * maxPieces) +
           budget.exactFillSteps + budget.diveSteps + (1 + budget.morePatternBoundTimes) * (pricing + pivots);
}

}  // namespace cut
