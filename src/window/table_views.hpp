// What the two list views and the buttons show: captions, column headers,
// cell texts, the row selected after a refresh and which buttons are
// enabled. refreshViews in the shell applies these in its fixed order; the
// texts follow the current language at the moment of each call.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cut_document.hpp"
#include "ui_language.hpp"

namespace kelmocut::window {

struct ButtonCaption {
    int id;
    std::u16string caption;
    bool operator==(const ButtonCaption&) const = default;
};

// The nine button captions in the order they are set: 101, 102, 103, 105,
// 104, 107, 108, 106, 111. The stock button shows the document's stock and
// kerf texts as typed; a text that is not valid UTF-8 raises the
// MessageError of toWide.
std::vector<ButtonCaption> buttonCaptions(const CutDocument& document);

// Headers of the parts list: the current language's input columns.
std::vector<std::u16string> partsColumns();
// Headers of the result list: the four report columns, then "used" (the
// utilisation bar's column).
std::vector<std::u16string> resultColumns();

// The cells of a list, converted to UTF-16. With formatNumbers, cells 2 and
// beyond (the result list's used and offcut lengths) get thousands
// separators for the language. Rows keep their own lengths: a short row
// leaves the last columns empty.
std::vector<std::vector<std::u16string>> listCells(const std::vector<std::vector<std::string>>& rows,
                                                   bool formatNumbers, UiLanguage language);
std::vector<std::vector<std::u16string>> listCells(const std::vector<PieceRow>& rows, bool formatNumbers,
                                                   UiLanguage language);

// The used share of a bar as a text, for the utilisation column, which
// draws it as a bar: whole percent, rounded down so that "100" means a bar
// used to its end, grouped as the window groups numbers, "93 %" in Russian
// and Kazakh, "93%" in English. Empty for texts that are not plain decimals
// or a stock of 0 (which the report model rules out).
std::u16string utilisationText(std::string_view usedText, std::string_view stockText, UiLanguage language);

// The result list's cells: the report's bar rows as listCells formats them,
// each followed by its utilisation text. The text is never drawn (the bar is
// drawn in its place); it is what a screen reader reads in that column.
std::vector<std::vector<std::u16string>> resultListCells(const std::vector<std::vector<std::string>>& barRows,
                                                         std::string_view stockText, UiLanguage language);

// The parts row to select after a refresh: none for a negative request or an
// empty document, else the request clamped to the last row.
std::optional<std::size_t> rowToSelect(int requested, std::size_t rowCount);

struct CommandState {
    int id;
    bool enabled;
    bool operator==(const CommandState&) const = default;
};

// Enabled states of 106 Add, 107 Edit, 108 Delete, 103 Save and 104 Export,
// in that order; the shell sets each one every time. partsSelectionIndex is
// the parts list's selected item, negative for none. 101, 102, 105, 111 and
// the language box are never disabled and are not listed.
std::array<CommandState, 5> commandStates(std::size_t rowCount, int partsSelectionIndex);

}  // namespace kelmocut::window
