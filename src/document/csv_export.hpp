// The plan as a CSV file for a spreadsheet: UTF-8 with a byte-order mark,
// semicolons, every cell quoted.
#pragma once

#include <string>
#include <vector>

#include "cut_report.hpp"

namespace kelmocut {

// Appends one row: cells quoted, quotes doubled, an apostrophe after the
// opening quote of a cell starting with "=", "+", "-" or "@", then CR LF.
void writeCsvRow(std::string& out, const std::vector<std::string>& cells);
// The same for captions, converted to UTF-8 first.
void writeCsvRow(std::string& out, const std::vector<std::u16string>& captions);

// The whole file: captions, bar rows, an empty row, totals captions, totals;
// captions in the current language.
std::string reportToCsv(const CutReport& report);

}  // namespace kelmocut
