// The dispatcher's decisions: whether a command may run at all, and what it
// then does. They depend only on their inputs, so the Win32 dispatcher only
// gathers those (the refreshing flag, the button's existence and enabled
// state, the selected row) and carries out the result.
#pragma once

#include <optional>

namespace kelmocut::commands {

// The guard, in its fixed order: nothing runs while the views refresh (the
// command is dropped, not queued) or while the main window is disabled (a
// dialog or a question of the program owns the input, so a command can only
// have been posted, and would open a second dialog over the first); 101..111 need their button to exist and
// be enabled, whatever sent the command (a shortcut or the parts list's
// double click for a disabled button does nothing); anything outside
// 101..112 but the fewest-bars switch (115) and Print (116), which have no
// button, is ignored (IDOK and IDCANCEL from the dialog manager end here).
// buttonExists and buttonEnabled are only looked at for 101..111.
bool commandAllowed(int commandId, bool refreshing, bool windowEnabled, bool buttonExists, bool buttonEnabled);

// Whether the guard looks at a button for this id: 101..111. 112, the
// language box, is never disabled and is not asked about.
bool guardedByButton(int commandId);

enum class CommandAction {
    newDocument,
    open,
    save,
    exportCsv,
    example,
    addRow,
    editRow,
    deleteRow,
    stockAndKerf,
    language,
    fewestBars,  // the plan shown: first fit or the fewest bars
    print,       // the plan shown, on a printer
};

struct CommandEntry {
    CommandAction action;
    // New, Open and Example replace the document: confirmDiscard is asked
    // before anything else of them happens, and a refusal stops them.
    bool confirmDiscardFirst;
    bool operator==(const CommandEntry&) const = default;
};

// The action of a command id; none for ids without one (109, 110 and
// everything outside 101..112 but 115 and 116).
std::optional<CommandEntry> commandAction(int commandId);

// How the row editor is opened by Add, Edit and the stock button.
struct RowEditorCall {
    bool stockMode;  // stock and kerf instead of a piece row
    // Add: -1 (a new row). Edit: the row to edit. Stock: the row selected
    // now, -1 for none; it only tells which row to select after the edit.
    int row;
    bool operator==(const RowEditorCall&) const = default;
};

// What the row editor gets for an action and the parts list's selected row
// (negative for none). None when the command opens no editor: Edit without
// a selected row stops there, and the other actions are not editor actions.
std::optional<RowEditorCall> rowEditorCall(CommandAction action, int selectedRow);

}  // namespace kelmocut::commands
