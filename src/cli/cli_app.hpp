// The command-line planner: reads a TSV document, computes its plan with the
// same core as the window and prints it as an aligned table, the engine's
// report text or a CSV file; the plan is the window's first-fit one or, on
// request, the one with the fewest bars the engine finds (with, on standard
// error, the statistics of its search), and a lower bound on the bars can be
// printed alone. Everything here is portable; the two mains only adapt the
// process's arguments and standard streams.
#pragma once

#include <cstdio>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cut_report.hpp"

namespace kelmocut::cli {

inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;  // the core refused a file or the document
inline constexpr int exitUsage = 2;    // the command line itself is wrong

// The process's standard streams, so the planner can run in memory.
class PlannerStreams {
public:
    virtual ~PlannerStreams() = default;
    // Standard input up to its end, but never more than maxBytes bytes;
    // nullopt when it cannot be read.
    virtual std::optional<std::string> readInput(std::size_t maxBytes) = 0;
    // UTF-8 text to standard output; false when it was not written whole.
    virtual bool writeOutput(std::string_view utf8) = 0;
    // UTF-8 text to standard error; nothing is left to do when that fails.
    virtual void writeError(std::string_view utf8) = 0;
};

// A C stream (the process's standard input, opened in binary) read up to its
// end but never beyond maxBytes bytes; nullopt when reading fails. Shared by
// the platforms' PlannerStreams.
std::optional<std::string> readBoundedStream(std::FILE* stream, std::size_t maxBytes);

// Runs the planner on the arguments that follow the program name and returns
// the exit status. The interface language is set for the run and put back
// before returning.
int runPlanner(const std::vector<std::u16string>& arguments, PlannerStreams& streams);

// The same for arguments as UTF-8 bytes; one that is not UTF-8 is a usage error.
int runPlannerUtf8(const std::vector<std::string>& arguments, PlannerStreams& streams);

// The plan as the planner prints it, in the current language: the result
// captions and one line per bar, an empty line, then one line per total
// with its caption. Columns are aligned by display width; numbers are
// right-aligned, texts left-aligned; lengths and totals are digit-grouped.
std::string formatPlan(const CutReport& report);

// The line that ends the table of --best, the same in every language and
// with plain numbers, for scripts: "bars N, first fit N, lower bound N", with
// ", optimal" added when the bars equal the bound, and a line feed.
std::string formatBestSummary(std::uint64_t bars, std::uint64_t firstFitBars, std::uint64_t lowerBound);

}  // namespace kelmocut::cli
