/*
 * Builds the CSV text by appending to one string. reportToCsv passes captions, bar rows and totals
 * through writeCsvRow, whose caption overload converts and hands over to the string one, so the
 * quoting rules live in one place.
 */
#include "csv_export.hpp"

#include "message_catalog.hpp"
#include "text_conversion.hpp"

namespace kelmocut {

void writeCsvRow(std::string& out, const std::vector<std::string>& cells) {
    // The cells a"b and -5 give "a""b";"'-5" and the line end; no cells give the line end alone.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string& cell = cells[i];
        if (i > 0) out += ';';
        out += '"';
        // A spreadsheet would take a cell starting like this for a formula.
        if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@')) out += '\'';
        // Going byte by byte is enough, as UTF-8 never uses the quote's byte inside a longer
        // character.
        for (const char c : cell) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
}

void writeCsvRow(std::string& out, const std::vector<std::u16string>& captions) {
    std::vector<std::string> cells;
    cells.reserve(captions.size());
    for (const std::u16string& caption : captions) cells.push_back(toUtf8(caption));
    writeCsvRow(out, cells);
}

std::string reportToCsv(const CutReport& report) {
    const LanguageRecord& record = currentRecord();
    std::string out = "\xEF\xBB\xBF";
    writeCsvRow(out, record.resultColumns);
    for (const std::vector<std::string>& row : report.barRows) writeCsvRow(out, row);
    out += "\r\n";
    writeCsvRow(out, record.totalLabels);
    writeCsvRow(out, report.totals);
    return out;
}

}  // namespace kelmocut
