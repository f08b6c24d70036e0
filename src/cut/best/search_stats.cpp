// The names of the search's phases and the statistics as text (search_stats.hpp).
#include "search_stats.hpp"

#include <charconv>

namespace cut {

namespace {

// The name column is as wide as the longest name and a space.
constexpr std::size_t nameWidth = 24;
// The longest name, "pattern bound, more caps", has 24 characters and fills its column, so the gap
// before the number comes from this one: a count of up to ten digits leaves at least one space.
constexpr std::size_t stepsWidth = 11;

// Text as wide as the column or wider comes back uncut, which shifts the rest of its line but
// loses nothing; returning early also keeps the unsigned subtraction from wrapping.
std::string padded(std::string text, std::size_t width, bool right) {
    if (text.size() >= width) return text;
    const std::string spaces(width - text.size(), ' ');
    return right ? spaces + text : text + spaces;
}

// Three decimals, whatever the locale.
std::string decimal(double value) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3).ptr;
    // to_chars writes no terminating null, so the string is built from the range up to end; 0.0
    // gives "0.000".
    return std::string(digits, end);
}

}  // namespace

std::string_view phase_name(SearchPhase phase) {
    switch (phase) {
        case SearchPhase::firstFitDecreasing:
            return "first fit decreasing";
        case SearchPhase::simpleBounds:
            return "simple bounds";
        case SearchPhase::bestFitDecreasing:
            return "best fit decreasing";
        case SearchPhase::patternBound:
            return "pattern bound";
        case SearchPhase::roundedRelaxation:
            return "rounded relaxation";
        case SearchPhase::firstCompleteRun:
            return "first complete run";
        case SearchPhase::exactFills:
            return "exact fills";
        case SearchPhase::quickFixedBins:
            return "quick local search";
        case SearchPhase::morePatternBound:
            return "pattern bound, more caps";
        case SearchPhase::relaxationDive:
            return "relaxation dive";
        case SearchPhase::fixedBins:
            return "fixed-bins local search";
        case SearchPhase::shortRuns:
            return "short runs";
        case SearchPhase::lastCompleteRun:
            return "last complete run";
    }
    return "unknown phase";
}

// A phase not listed here counts as spending steps, so a new one that has no budget must be added
// to the cases to print "-" instead of a number.
bool phase_counts_steps(SearchPhase phase) {
    switch (phase) {
        case SearchPhase::firstFitDecreasing:
        case SearchPhase::simpleBounds:
        case SearchPhase::bestFitDecreasing:
        case SearchPhase::roundedRelaxation:
            return false;
        default:
            return true;
    }
}

std::string format_search_stats(const SearchStats& stats) {
    std::string text = padded("phase", nameWidth, false) + padded("steps", stepsWidth, true) + "  gave\n";
    // The cast needs the enumerators to run from 0 without gaps and searchPhaseCount to match
    // them: a phase added without raising the count would not be printed.
    for (std::size_t p = 0; p < searchPhaseCount; ++p) {
        const auto phase = static_cast<SearchPhase>(p);
        if (!stats[phase].ran) continue;
        std::string line = padded(std::string(phase_name(phase)), nameWidth, false);
        line += padded(phase_counts_steps(phase) ? std::to_string(stats[phase].steps) : "-", stepsWidth, true);
        std::string gave;
        // One phase may have given both, which prints "  plan bound"; the second space added below
        // lines the words up with "gave" in the heading.
        if (phase == stats.planPhase) gave += " plan";
        if (phase == stats.boundPhase) gave += " bound";
        if (!gave.empty()) line += " " + gave;
        text += line + "\n";
    }
    text += "lower bounds: simple " + std::to_string(stats.simpleBound);
    // The flag decides, not the value, as patternBound is also 0 when the phase did not run.
    if (stats[SearchPhase::patternBound].ran) {
        text += ", pattern " + std::to_string(stats.patternBound) + " (relaxation " +
                decimal(stats.relaxationObjective) + ", " +
                (stats.patternConverged ? "converged" : "stopped by a cap") + ")";
    } else {
        text += ", no pattern bound";
    }
    text += "\nsteps in all: " + std::to_string(stats.steps()) + "\n";
    return text;
}

}  // namespace cut
