// The bridge to the cutting engine and the report it produces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cut.h"
#include "cut_answer.hpp"
#include "cut_document.hpp"

namespace kelmocut {

inline constexpr std::size_t engineOutputCapacity = 524288;
static_assert(engineOutputCapacity >= cut::maxReportBytes, "every report the plan limits allow fits");

// The engine's entry point as the bridge calls it: cut_calculate, or a
// stand-in that a test gives.
using EngineEntry = std::uint64_t (*)(const std::uint8_t* docText, std::uint64_t docLength, std::uint8_t* outBuffer,
                                      std::uint64_t outCapacity);

// The engine's report, cell by cell, taken verbatim (no grouping).
struct CutReport {
    std::vector<std::vector<std::string>> barRows;  // number, parts, used, offcut
    std::vector<std::string> totals;                // bars, pieces, kerf loss, offcuts
    bool operator==(const CutReport&) const = default;
};

// The report of a document without rows: no bars, a "0" per totals caption.
CutReport emptyReport();

// Checks stock and kerf (range messages), then runs the engine on the
// document's TSV text and splits its answer. Changes nothing anywhere. The
// window's plan is cut_calculate's; the planner can ask for cut_best's.
CutReport computeReport(const CutDocument& document, EngineEntry engine = cut_calculate);

// The bytes an engine entry answers for a document text, in a buffer of
// engineOutputCapacity bytes; none when it wrote nothing or claims more than
// the buffer holds. Reads nothing of the program's state, so any thread may
// call it.
std::optional<std::string> engineAnswer(std::string_view documentText, EngineEntry engine);

// Runs the engine on a document text in a buffer of engineOutputCapacity
// bytes: the report text, or a MessageError with the text of the engine's
// error key. An answer that is not the engine's is "invalid": nothing, a
// count larger than the buffer, or a key other than its seven after "!".
std::string runEngine(std::string_view documentText, EngineEntry engine = cut_calculate);

// Splits a report text into bar rows and totals; "invalid" for a bar line of
// the wrong width or a missing or malformed final totals line.
CutReport parseReportText(std::string_view reportText);

}  // namespace kelmocut
