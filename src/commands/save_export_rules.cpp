/*
 * Asks for a path, checks it and writes either the document or a report there, changing the state
 * only after the write returns. Both overloads end in the longer one, where each check precedes
 * what it guards: rows before the dialog, the extension before the write.
 */
#include "save_export_rules.hpp"

#include <stdexcept>

#include "csv_export.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "tsv_file.hpp"

namespace kelmocut::commands {

namespace {

constexpr char16_t foldAscii(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

}  // namespace

bool hasRequiredExtension(std::u16string_view path, FileDialogMode mode) {
    const std::u16string_view extension = mode == FileDialogMode::exportCsv ? u".csv" : u".tsv";
    // For "a.TSV" the tail starts at 5 - 4 = 1 and folds to ".tsv"; a path of just ".tsv" is
    // refused here.
    if (path.size() <= extension.size()) return false;
    const std::u16string_view tail = path.substr(path.size() - extension.size());
    for (std::size_t i = 0; i < extension.size(); ++i) {
        if (foldAscii(tail[i]) != extension[i]) return false;
    }
    return true;
}

SaveExportOutcome saveOrExportWith(FileDialogMode mode, DocumentState& state, const AskFilePath& askPath) {
    return saveOrExportWith(mode, state, askPath, state.currentReport);
}

SaveExportOutcome saveOrExportWith(FileDialogMode mode, DocumentState& state, const AskFilePath& askPath,
                                   const CutReport& exportedReport) {
    if (mode == FileDialogMode::open) throw std::invalid_argument("saveOrExportWith: open writes nothing");
    const bool exportReport = mode == FileDialogMode::exportCsv;

    if (state.currentDocument.rows.empty()) return {};

    const std::u16string path = askPath(fileDialogSetup(mode, state.currentPath));
    if (path.empty()) return {};
    if (!hasRequiredExtension(path, mode)) raiseMessage("write");

    // Built whole before the file is touched, so a failure in here leaves an existing file as it
    // was.
    const std::string text = exportReport ? reportToCsv(exportedReport) : documentToText(state.currentDocument);
    writeFileAtomically(path, text);

    // The file is written: from here on nothing can fail.
    SaveExportOutcome outcome;
    outcome.written = true;
    if (!exportReport) {
        // The next dialog is set up from this path, so a later save proposes it again.
        state.currentPath = path;
        state.documentChanged = false;
        state.showingSample = false;
        outcome.updateTitle = true;
    }
    state.statusText = localText("saved");
    state.statusText += separator;
    state.statusText += fileNameOf(path);
    outcome.repaintWindow = true;
    return outcome;
}

}  // namespace kelmocut::commands
