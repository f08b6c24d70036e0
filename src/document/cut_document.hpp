// The user's input as typed: stock length, kerf and the parts list, all held
// as text. Numbers are only ever interpreted by the checks here and by the
// cutting engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cut_limits.hpp"

namespace kelmocut {

// The plan's limits are the engine's (cut_limits.hpp).
using cut::maxCellBytes;
using cut::maxNameUnits;
using cut::maxPieceRows;

// One row of the parts list: name, length in mm, quantity (UTF-8 cells).
struct PieceRow {
    std::vector<std::string> cells;
    bool operator==(const PieceRow&) const = default;
};

// Invariant: every row passed validatePieceRow, so no cell holds a TAB, CR,
// LF or other control byte and the TSV form needs no escaping. stockText and
// kerfText are checked whenever a report is computed, not when they are set.
struct CutDocument {
    std::vector<PieceRow> rows;
    std::string stockText = "6000";
    std::string kerfText = "3";
    bool operator==(const CutDocument&) const = default;
};

// Strips spaces, CRs and LFs (nothing else) from both ends.
std::string trimText(std::string_view text);

// Accepts 1 to 10 ASCII digits whose value fits a signed 32-bit integer and
// lies in [minimum, maximum]; otherwise raises the range message: the label,
// a line feed, the text of "numbers", " ", minimum, "–", maximum, ".".
void checkWholeNumber(std::string_view cell, int minimum, int maximum, std::u16string_view label);

// The same for one of the plan's ranges (cut_limits.hpp).
void checkWholeNumber(std::string_view cell, cut::NumberRange range, std::u16string_view label);

// Trims the row's cells in place and checks them; raises a MessageError
// ("invalid", "name" or a range message) at the first failure.
void validatePieceRow(PieceRow& row);

// Validates the row, then replaces rows[index] or, for a negative index,
// appends it ("limit" when maxPieceRows rows are there already). An index
// past the last row raises "invalid". On failure the list is unchanged.
void putPieceRow(std::vector<PieceRow>& rows, int index, PieceRow row);

}  // namespace kelmocut
