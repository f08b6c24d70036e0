/*
 * Keeps the document state and the refresh hook in function-local statics, built on first use.
 * Both installing functions compute the report and the status in locals, move them into the state
 * and notify last, so a hook that reads documentState() finds the new document with its matching
 * report.
 */
#include "current_document.hpp"

#include "message_catalog.hpp"
#include "tsv_file.hpp"

namespace kelmocut {

namespace {

RefreshHook& refreshHook() {
    static RefreshHook hook;
    return hook;
}

void notifyViews(int rowToSelect) {
    // The hook is empty until setRefreshHook gives one, and calling an empty std::function throws.
    if (refreshHook()) refreshHook()(rowToSelect);
}

}  // namespace

DocumentState& documentState() {
    static DocumentState state;
    return state;
}

void setRefreshHook(RefreshHook hook) { refreshHook() = std::move(hook); }

void replaceDocument(std::string_view text, const std::u16string& path, bool example) {
    // Everything that can fail comes before anything is installed.
    CutDocument candidate = text.empty() ? CutDocument{} : parseDocumentText(text);
    CutReport report = computeReport(candidate);

    std::u16string status;
    // The example flag wins over a path: with both given the status is "sample", yet the path is
    // still stored.
    if (example) {
        status = localText("sample");
    } else if (!path.empty()) {
        status = localText("loaded");
        status += separator;
        status += fileNameOf(path);
    } else {
        status = localText("local");
    }

    DocumentState& state = documentState();
    state.currentDocument = std::move(candidate);
    state.currentReport = std::move(report);
    state.documentChanged = false;
    state.showingSample = example;
    state.currentPath = path;
    state.statusText = std::move(status);
    notifyViews(0);
}

CutDocument copyCurrentDocument() { return documentState().currentDocument; }

void commitDocumentChange(CutDocument candidate, int rowToSelect) {
    // Has to precede the move below, after which candidate no longer holds the document.
    CutReport report = computeReport(candidate);
    std::u16string status = localText("changed");

    DocumentState& state = documentState();
    state.currentDocument = std::move(candidate);
    state.currentReport = std::move(report);
    state.documentChanged = true;
    state.showingSample = false;
    state.statusText = std::move(status);
    notifyViews(rowToSelect);
}

}  // namespace kelmocut
