// The bridge to the cutting engine and the report it produces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cut_document.hpp"

namespace kelmocut {

inline constexpr std::size_t engineOutputCapacity = 524288;

// The engine's report, cell by cell, taken verbatim (no grouping).
struct CutReport {
    std::vector<std::vector<std::string>> barRows;  // number, parts, used, offcut
    std::vector<std::string> totals;                // bars, pieces, kerf loss, offcuts
    bool operator==(const CutReport&) const = default;
};

// The report of a document without rows: no bars, a "0" per totals caption.
CutReport emptyReport();

// Checks stock and kerf (range messages), then runs the engine on the
// document's TSV text and splits its answer. Changes nothing anywhere.
CutReport computeReport(const CutDocument& document);

// Runs the engine on a document text: the report text, or a MessageError
// with the text of the engine's error key ("invalid" when it gave nothing).
std::string runEngine(std::string_view documentText);

// Splits a report text into bar rows and totals; "invalid" for a bar line of
// the wrong width or a missing or malformed final totals line.
CutReport parseReportText(std::string_view reportText);

}  // namespace kelmocut
