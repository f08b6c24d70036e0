// Save (the TSV document) and Export (the CSV report): the checks and the
// state changes around the file dialog and the atomic write. The shell
// supplies the dialog and applies the two requests that come back (the
// title and the repaint).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "current_document.hpp"
#include "file_dialog_rules.hpp"

namespace kelmocut::commands {

// True when the path is longer than 4 characters and its last 4 are ".tsv"
// (open, save) or ".csv" (export) regardless of letter case. The dialog adds
// the default extension to a bare name, but a name typed with another
// extension comes through and is refused by this.
//
// Compared like _wcsicmp, which folds letters by the C locale: only A-Z and
// a-z fold, which is all these four-character extensions contain. A
// non-ASCII letter that other folding would map onto "s" or "c" (U+017F,
// the long s, for one) is therefore not accepted.
bool hasRequiredExtension(std::u16string_view path, FileDialogMode mode);

// Shows the file dialog for the set-up and returns the chosen path, empty
// when the user cancelled; raises a MessageError when the dialog fails.
using AskFilePath = std::function<std::u16string(const FileDialogSetup&)>;

struct SaveExportOutcome {
    bool written = false;        // saveOrExport's result
    bool updateTitle = false;    // save only: recompose the title
    bool repaintWindow = false;  // invalidate the whole window, for the status band
    bool operator==(const SaveExportOutcome&) const = default;
};

// saveOrExport against the given state, mode save or exportCsv:
//  1. no rows: nothing written, no dialog;
//  2. the dialog (set up from the state's current path); an empty path:
//     nothing written;
//  3. a path without the mode's extension raises "write";
//  4. the text: reportToCsv of the current report, or documentToText of the
//     current document;
//  5. writeFileAtomically, whose "write" propagates;
//  6. save only: the path becomes the current path, the changed and the
//     example mark are cleared, and the title is to be recomposed;
//  7. the status becomes "saved", the separator and the file's name, and the
//     window is to be repainted.
// A failure anywhere leaves the state exactly as it was. Export never
// touches the flags or the path, so unsaved changes stay unsaved. The open
// mode is not a writing mode and raises std::invalid_argument.
SaveExportOutcome saveOrExportWith(FileDialogMode mode, DocumentState& state, const AskFilePath& askPath);

// The same, with the report that Export writes given: the plan the window
// shows, which may be the fewest-bars plan instead of currentReport.
SaveExportOutcome saveOrExportWith(FileDialogMode mode, DocumentState& state, const AskFilePath& askPath,
                                   const CutReport& exportedReport);

}  // namespace kelmocut::commands
