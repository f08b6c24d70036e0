/*
 * Decides from a command id whether it may run and what it does. The guard works on id ranges, the
 * action on a table, and the two are separate: 109 and 110 can pass commandAllowed yet have no
 * entry in commandAction.
 */
#include "dispatch_rules.hpp"

#include <array>

#include "command_ids.hpp"

namespace kelmocut::commands {

namespace {

// The range tests rely on the ids between these bounds being consecutive.
constexpr int firstCommand = window::newDocumentCommand;
constexpr int lastButtonCommand = window::stockAndKerfCommand;
constexpr int lastCommand = window::languageCommand;

struct TableRow {
    int id;
    CommandEntry entry;
};

// The size must match the rows: a spare element would be zero-filled and give id 0 the first
// action, newDocument.
constexpr std::array<TableRow, 12> commandTable{{
    {window::newDocumentCommand, {CommandAction::newDocument, true}},
    {window::openCommand, {CommandAction::open, true}},
    {window::saveCommand, {CommandAction::save, false}},
    {window::exportCsvCommand, {CommandAction::exportCsv, false}},
    {window::exampleCommand, {CommandAction::example, true}},
    {window::addRowCommand, {CommandAction::addRow, false}},
    {window::editRowCommand, {CommandAction::editRow, false}},
    {window::deleteRowCommand, {CommandAction::deleteRow, false}},
    {window::stockAndKerfCommand, {CommandAction::stockAndKerf, false}},
    {window::languageCommand, {CommandAction::language, false}},
    {window::fewestBarsCommand, {CommandAction::fewestBars, false}},
    {window::printCommand, {CommandAction::print, false}},
}};

// The commands without a button: sent by a shortcut or a menu item only.
bool buttonlessCommand(int commandId) {
    // These ids lie outside the range, so a table row alone would not let them pass
    // commandAllowed.
    return commandId == window::fewestBarsCommand || commandId == window::printCommand;
}

}  // namespace

bool guardedByButton(int commandId) { return commandId >= firstCommand && commandId <= lastButtonCommand; }

bool commandAllowed(int commandId, bool refreshing, bool windowEnabled, bool buttonExists, bool buttonEnabled) {
    if (refreshing || !windowEnabled) return false;
    // For 112 both button flags may be false; 105 with a disabled button stops here.
    if (guardedByButton(commandId) && !(buttonExists && buttonEnabled)) return false;
    return (commandId >= firstCommand && commandId <= lastCommand) || buttonlessCommand(commandId);
}

std::optional<CommandEntry> commandAction(int commandId) {
    for (const TableRow& row : commandTable) {
        if (row.id == commandId) return row.entry;
    }
    return std::nullopt;
}

std::optional<RowEditorCall> rowEditorCall(CommandAction action, int selectedRow) {
    // Any negative selection becomes -1, so -5 and -1 give equal calls.
    const int selected = selectedRow < 0 ? -1 : selectedRow;
    switch (action) {
        case CommandAction::addRow:
            return RowEditorCall{false, -1};
        case CommandAction::editRow:
            if (selected < 0) return std::nullopt;
            return RowEditorCall{false, selected};
        case CommandAction::stockAndKerf:
            return RowEditorCall{true, selected};
        default:
            return std::nullopt;
    }
}

}  // namespace kelmocut::commands
