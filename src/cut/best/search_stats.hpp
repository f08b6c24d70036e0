// What one search for the fewest bins did (best_packing.hpp): the phases it
// ran, the steps each spent, which phase found the packing it returned and
// which gave its lower bound. For the developer's eyes (the planner's
// --stats, best_bench --stats); the search itself never reads them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cut {

// The phases of best_packing, in the order it runs them.
enum class SearchPhase {
    firstFitDecreasing,
    simpleBounds,
    bestFitDecreasing,
    patternBound,
    roundedRelaxation,
    firstCompleteRun,
    exactFills,
    quickFixedBins,
    morePatternBound,
    relaxationDive,
    fixedBins,
    shortRuns,
    lastCompleteRun,
};

inline constexpr std::size_t searchPhaseCount = 13;

// The phase's name in lower-case words, as the statistics print it.
std::string_view phase_name(SearchPhase phase);

// Whether the phase spends steps of a budget; the greedy packings, the simple
// bounds and the rounding take one pass each and count none.
bool phase_counts_steps(SearchPhase phase);

struct PhaseStats {
    bool ran = false;
    std::uint64_t steps = 0;  // spent, by its budget's count
    bool operator==(const PhaseStats&) const = default;
};

struct SearchStats {
    std::array<PhaseStats, searchPhaseCount> phases{};
    // The last phase that made the packing smaller: the packing returned is
    // its own. First fit decreasing when none did.
    SearchPhase planPhase = SearchPhase::firstFitDecreasing;
    // The last phase that raised the lower bound: the bound returned is its own.
    SearchPhase boundPhase = SearchPhase::simpleBounds;
    std::uint64_t simpleBound = 0;
    // The pattern bound when it ran (0 when not), whether its relaxation was
    // solved (pattern_bound.hpp), and the relaxation's objective at the end,
    // only to be shown (0 when no linear program was solved).
    std::uint64_t patternBound = 0;
    bool patternConverged = false;
    double relaxationObjective = 0.0;

    PhaseStats& operator[](SearchPhase phase) { return phases[static_cast<std::size_t>(phase)]; }
    const PhaseStats& operator[](SearchPhase phase) const { return phases[static_cast<std::size_t>(phase)]; }

    bool operator==(const SearchStats&) const = default;

    // The steps of all phases together.
    std::uint64_t steps() const {
        std::uint64_t total = 0;
        for (const PhaseStats& phase : phases) total += phase.steps;
        return total;
    }
};

// The statistics in plain English lines: one per phase that ran, with its
// steps and "plan" or "bound" where the answer's packing or bound is its
// own, then the bounds and the steps in all.
std::string format_search_stats(const SearchStats& stats);

}  // namespace cut
