// The plan with the fewest bars, as the window gets it: the search runs on a
// worker thread over a copy of the document's text and hands back the
// engine's bytes; the window's thread checks them and makes them a report.
// The search itself reads nothing of the program's state (not even the
// language), so it is safe on any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cut.h"
#include "cut_report.hpp"

namespace kelmocut {

// One search: the document's TSV text and the generation of the document it
// was made from, by which its answer is told apart from a stale one.
struct BestSearchRequest {
    std::uint64_t generation = 0;
    std::string documentText;
    bool operator==(const BestSearchRequest&) const = default;
};

// What the engine answered for a request, unchecked.
struct BestSearchAnswer {
    std::uint64_t generation = 0;
    std::string reportText;        // cut_best's bytes; empty when it wrote none
    std::uint64_t lowerBound = 0;  // cut_lower_bound's; 0 when it had none
    bool operator==(const BestSearchAnswer&) const = default;
};

// The engine's two entry points of the best plan; tests give stand-ins.
using BoundEntry = std::uint64_t (*)(const std::uint8_t* docText, std::uint64_t docLength);
struct BestEngine {
    EngineEntry best = cut_best;
    BoundEntry lowerBound = cut_lower_bound;
};

// Runs the search for a request. The bound reuses the plan's search (the
// engine remembers the last document), so the two calls search once.
BestSearchAnswer searchBestPlan(const BestSearchRequest& request, const BestEngine& engine = {});

// A checked answer: the fewest-bars plan and the bound it was proven against.
struct BestPlan {
    CutReport report;
    std::uint64_t lowerBound = 0;
    std::size_t bars() const { return report.barRows.size(); }
    // No plan can have fewer bars than this one.
    bool proven() const { return lowerBound != 0 && bars() <= lowerBound; }
    bool operator==(const BestPlan&) const = default;
};

// The plan of an answer; none when the engine wrote no report, answered
// with an error, or wrote one that does not parse. Reads the current
// language's captions (for the number of columns), so it runs on the
// window's thread.
std::optional<BestPlan> bestPlanOf(const BestSearchAnswer& answer);

}  // namespace kelmocut
