/*
 * Turns the document and the report into the texts and states the window shows. Both listCells
 * overloads convert their rows through convertRow, and resultListCells adds the utilisation text
 * as one more column, matching the header that resultColumns appends. Captions and headers follow
 * the current language, while the cell functions take the language as a parameter, so the caller
 * must pass the current one for a consistent view. rowToSelect and commandStates work on counts
 * and indexes alone.
 */
#include "table_views.hpp"

#include <algorithm>
#include <cstdint>

#include "command_ids.hpp"
#include "digit_grouping.hpp"
#include "message_catalog.hpp"
#include "text_conversion.hpp"

namespace kelmocut::window {

namespace {

std::vector<std::u16string> convertRow(const std::vector<std::string>& cells, bool formatNumbers, UiLanguage language) {
    std::vector<std::u16string> converted;
    converted.reserve(cells.size());
    for (std::size_t j = 0; j < cells.size(); ++j) {
        std::u16string cell = toWide(cells[j]);
        // In the result rows, cells 0 and 1 are the bar number and the parts, which stay as they
        // are.
        if (formatNumbers && j >= 2) cell = groupDigits(cell, language);
        converted.push_back(std::move(cell));
    }
    return converted;
}

}  // namespace

// toWide can throw on the stock or kerf text, and that happens before the list exists, so the
// caller gets all captions or none.
std::vector<ButtonCaption> buttonCaptions(const CutDocument& document) {
    std::u16string stock = localText("material");
    stock += u"  ";
    stock += toWide(document.stockText);
    stock += u" / ";
    stock += toWide(document.kerfText);
    stock += u" ";
    stock += localText("mm");
    return {
        {newDocumentCommand, localText("new")},  {openCommand, localText("open")},
        {saveCommand, localText("save")},        {exampleCommand, localText("demo")},
        {exportCsvCommand, localText("export")}, {editRowCommand, localText("edit")},
        {deleteRowCommand, localText("delete")}, {addRowCommand, u"+  " + localText("add")},
        {stockAndKerfCommand, std::move(stock)},
    };
}

std::vector<std::u16string> partsColumns() { return currentRecord().inputColumns; }

std::vector<std::u16string> resultColumns() {
    std::vector<std::u16string> headers = currentRecord().resultColumns;
    headers.push_back(localText("used"));
    return headers;
}

std::vector<std::vector<std::u16string>> listCells(const std::vector<std::vector<std::string>>& rows,
                                                   bool formatNumbers, UiLanguage language) {
    std::vector<std::vector<std::u16string>> cells;
    cells.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) cells.push_back(convertRow(row, formatNumbers, language));
    return cells;
}

std::vector<std::vector<std::u16string>> listCells(const std::vector<PieceRow>& rows, bool formatNumbers,
                                                   UiLanguage language) {
    std::vector<std::vector<std::u16string>> cells;
    cells.reserve(rows.size());
    for (const PieceRow& row : rows) cells.push_back(convertRow(row.cells, formatNumbers, language));
    return cells;
}

std::u16string utilisationText(std::string_view usedText, std::string_view stockText, UiLanguage language) {
    const std::optional<std::int32_t> used = readDecimal(usedText);
    const std::optional<std::int32_t> stock = readDecimal(stockText);
    // Leaving on a zero stock avoids a division by zero, and leaving when used is above stock
    // keeps the result at 100 or less.
    if (!used || !stock || *stock == 0 || *used > *stock) return {};
    // The product is taken in 64 bits, since a 32-bit length times 100 can overflow. 5586 of 6000
    // gives 558600 / 6000 = 93.
    std::u16string text = groupDigits(decimalText(std::int64_t{*used} * 100 / *stock), language);
    text += language == english ? u"%" : u" %";
    return text;
}

std::vector<std::vector<std::u16string>> resultListCells(const std::vector<std::vector<std::string>>& barRows,
                                                         std::string_view stockText, UiLanguage language) {
    std::vector<std::vector<std::u16string>> cells = listCells(barRows, true, language);
    // cells[r] and barRows[r] are the same row, because listCells keeps the number and order of
    // the rows.
    for (std::size_t r = 0; r < cells.size(); ++r) {
        // The used length is the bar row's third cell.
        const std::string_view used = barRows[r].size() > 2 ? std::string_view(barRows[r][2]) : std::string_view();
        // Short rows are padded to four cells so that the utilisation text lands in the fifth
        // column, under its header.
        cells[r].resize(std::max<std::size_t>(cells[r].size(), 4));
        cells[r].push_back(utilisationText(used, stockText, language));
    }
    return cells;
}

std::optional<std::size_t> rowToSelect(int requested, std::size_t rowCount) {
    if (requested < 0 || rowCount == 0) return std::nullopt;
    // With three rows a request for 5 selects row 2. The empty case has to leave earlier, because
    // rowCount - 1 would wrap round.
    return std::min(static_cast<std::size_t>(requested), rowCount - 1);
}

std::array<CommandState, 5> commandStates(std::size_t rowCount, int partsSelectionIndex) {
    const bool selected = partsSelectionIndex >= 0;
    const bool hasRows = rowCount > 0;
    return {{
        {addRowCommand, rowCount < maxPieceRows},
        {editRowCommand, selected},
        {deleteRowCommand, selected},
        {saveCommand, hasRows},
        {exportCsvCommand, hasRows},
    }};
}

}  // namespace kelmocut::window
