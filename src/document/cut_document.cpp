/*
 * Checks the cells a user types and puts checked rows into the parts list. Failures leave as
 * exceptions, so no caller tests a result. putPieceRow sends its row through validatePieceRow,
 * which trims and checks the cells, before it touches the list.
 */
#include "cut_document.hpp"

#include <cstdint>

#include "digit_grouping.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "text_conversion.hpp"

namespace kelmocut {

namespace {

bool isTrimmed(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// Takes an unsigned byte: where char is signed, UTF-8 bytes from 0x80 up are negative and would
// count as control bytes.
bool isControlByte(unsigned char byte) { return byte <= 0x1F || byte == 0x7F; }

}  // namespace

std::string trimText(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

void checkWholeNumber(std::string_view cell, int minimum, int maximum, std::u16string_view label) {
    // Leading zeros count towards the ten characters: "0000000005" reads as 5, with one more zero
    // it is refused.
    bool accepted = !cell.empty() && cell.size() <= 10 && cell.front() != '-';
    std::int64_t value = 0;
    for (std::size_t i = 0; accepted && i < cell.size(); ++i) {
        const char c = cell[i];
        if (c < '0' || c > '9') {
            accepted = false;
        } else {
            value = value * 10 + (c - '0');  // at most 10 digits: no overflow in 64 bits
        }
    }
    // accepted is tested first because value is only partial after a bad character: "12x" stops at
    // 12.
    accepted = accepted && value <= INT32_MAX && value >= minimum && value <= maximum;
    if (accepted) return;

    std::u16string message(label);
    message += u'\n';
    message += localText("numbers");
    message += u' ';
    message += decimalText(minimum);
    message += u'\u2013';
    message += decimalText(maximum);
    message += u'.';
    throw MessageError(std::move(message));
}

void checkWholeNumber(std::string_view cell, cut::NumberRange range, std::u16string_view label) {
    checkWholeNumber(cell, static_cast<int>(range.lowest), static_cast<int>(range.highest), label);
}

void validatePieceRow(PieceRow& row) {
    const LanguageRecord& record = currentRecord();
    if (row.cells.size() != record.inputColumns.size()) raiseMessage("invalid");
    for (std::string& cell : row.cells) {
        // Trimming comes before the checks, so a CR at the end of a cell is dropped, while one in
        // the middle, or a TAB anywhere, is refused.
        cell = trimText(cell);
        if (cell.size() > maxCellBytes) raiseMessage("invalid");
        for (const char c : cell) {
            if (isControlByte(static_cast<unsigned char>(c))) raiseMessage("invalid");
        }
    }
    const std::string& name = row.cells[0];
    if (name.empty()) raiseMessage("name");
    if (toWide(name).size() > maxNameUnits) raiseMessage("name");
    checkWholeNumber(row.cells[1], cut::pieceLengths, record.inputColumns[1]);
    checkWholeNumber(row.cells[2], cut::quantities, record.inputColumns[2]);
}

void putPieceRow(std::vector<PieceRow>& rows, int index, PieceRow row) {
    validatePieceRow(row);
    if (index >= 0) {
        if (static_cast<std::size_t>(index) >= rows.size()) raiseMessage("invalid");
        rows[static_cast<std::size_t>(index)] = std::move(row);
        return;
    }
    // Only appending is capped; a row in a full list can still be replaced.
    if (rows.size() >= maxPieceRows) raiseMessage("limit");
    rows.push_back(std::move(row));
}

}  // namespace kelmocut
