// The Win32 side of the commands: the dispatcher, the language switch, the
// file dialogs, the save, export and print flows and the two questions. What each
// command does and whether it may run is decided by the portable rules; this
// file supplies their inputs (enabled buttons, the selected row, the answers
// of the boxes) and carries out the result.
#include "command_dispatch.hpp"

#include "confirmations.hpp"
#include "current_document.hpp"
#include "dispatch_rules.hpp"
#include "file_dialog_rules.hpp"
#include "language_switch.hpp"
#include "main_window.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "plan_choice.hpp"
#include "printing.hpp"
#include "row_editor.hpp"
#include "save_export_rules.hpp"
#include "title_status.hpp"
#include "tsv_file.hpp"

#include <commdlg.h>

namespace kelmocut::commands {

namespace {

using window::globals;
using window::selectedPartsRow;
using window::wide;

Answer ask(const Question& question) {
    return static_cast<Answer>(
        MessageBoxW(globals().mainWindow, wide(question.text), wide(currentRecord().windowTitle), question.style));
}

// The open, save or export dialog; an empty path when the user cancelled.
std::u16string askFilePath(const FileDialogSetup& setup) {
    std::vector<char16_t> buffer = fileNameBuffer(setup);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = globals().mainWindow;
    dialog.lpstrFilter = wide(setup.filter);
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = reinterpret_cast<wchar_t*>(buffer.data());
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = wide(setup.title);
    dialog.Flags = setup.flags;
    dialog.lpstrDefExt = wide(setup.defaultExtension);
    const bool succeeded = (setup.saveDialog ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)) != FALSE;
    const DWORD error = succeeded ? 0 : CommDlgExtendedError();
    return fileDialogResult(setup, succeeded, std::u16string_view(buffer.data(), buffer.size()), error);
}

bool saveOrExport(FileDialogMode mode) {
    // Export writes the plan shown, which may be the fewest-bars one.
    const SaveExportOutcome outcome = saveOrExportWith(mode, documentState(), askFilePath, window::shownReport());
    if (outcome.updateTitle) SetWindowTextW(globals().mainWindow, wide(window::composeTitle(documentState())));
    if (outcome.repaintWindow) InvalidateRect(globals().mainWindow, nullptr, FALSE);
    return outcome.written;
}

void deleteSelectedRow() {
    if (deleteSelectedRowWith(selectedPartsRow(), ask)) SetFocus(globals().partsList);
}

// The new language's example and its report are built before anything is
// installed; on failure the language stays as it was, and the box is set
// back to it.
void setLanguage(int notificationCode) {
    const int item = static_cast<int>(SendMessageW(globals().languageBox, CB_GETCURSEL, 0, 0));
    const std::optional<UiLanguage> language = languageChoice(notificationCode, item);
    if (!language) return;
    try {
        switchLanguage(*language, documentState());
    } catch (...) {
        SendMessageW(globals().languageBox, CB_SETCURSEL, static_cast<WPARAM>(currentLanguage()), 0);
        throw;
    }
    window::refreshViews(selectedPartsRow());
}

}  // namespace

bool confirmDiscard() {
    return confirmDiscardWith(ask, [] { return saveOrExport(FileDialogMode::save); });
}

void dispatchCommand(int commandId, int notificationCode) {
    const window::WindowGlobals& g = globals();
    bool buttonExists = false;
    bool buttonEnabled = false;
    if (guardedByButton(commandId)) {
        HWND button = GetDlgItem(g.mainWindow, commandId);
        buttonExists = button != nullptr;
        buttonEnabled = buttonExists && IsWindowEnabled(button) != FALSE;
    }
    const bool windowEnabled = IsWindowEnabled(g.mainWindow) != FALSE;
    if (!commandAllowed(commandId, g.refreshing, windowEnabled, buttonExists, buttonEnabled)) return;
    const std::optional<CommandEntry> entry = commandAction(commandId);
    if (!entry) return;
    if (entry->confirmDiscardFirst && !confirmDiscard()) return;

    switch (entry->action) {
        case CommandAction::newDocument:
            replaceDocument("", u"", false);
            break;
        case CommandAction::open: {
            const std::u16string path = askFilePath(fileDialogSetup(FileDialogMode::open, u""));
            if (path.empty()) return;
            replaceDocument(readWholeFile(path), path, false);
            break;
        }
        case CommandAction::save:
            saveOrExport(FileDialogMode::save);
            break;
        case CommandAction::exportCsv:
            saveOrExport(FileDialogMode::exportCsv);
            break;
        case CommandAction::example:
            replaceDocument(currentRecord().sampleDocument, u"", true);
            break;
        case CommandAction::addRow:
        case CommandAction::editRow:
        case CommandAction::stockAndKerf:
            if (const auto call = rowEditorCall(entry->action, selectedPartsRow())) {
                openRowEditor(call->row, call->stockMode);
            }
            break;
        case CommandAction::deleteRow:
            deleteSelectedRow();
            break;
        case CommandAction::language:
            setLanguage(notificationCode);
            break;
        case CommandAction::fewestBars:
            // The document is not changed: title, mark and questions stay.
            window::planChoice().fewestBars = !window::planChoice().fewestBars;
            window::showPlan();
            break;
        case CommandAction::print:
            // Nothing of the document changes either.
            shell::printShownPlan();
            break;
    }
}

}  // namespace kelmocut::commands
