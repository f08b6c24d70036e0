/*
 * Composes the title and the status texts from the document state and the current language. The
 * functions only read the state and return new values, so the caller must call them again after
 * either changes.
 */
#include "title_status.hpp"

#include "message_catalog.hpp"
#include "tsv_file.hpp"

namespace kelmocut::window {

std::u16string composeTitle(const DocumentState& state) {
    std::u16string title;
    if (state.documentChanged) title = u"* ";
    title += currentRecord().windowTitle;
    // The path is tested first, so a title never carries both a file name and the example mark.
    if (!state.currentPath.empty()) {
        title += separator;
        title += fileNameOf(state.currentPath);
    } else if (state.showingSample) {
        title += separator;
        title += localText("sample");
    }
    title += titleSuffix;
    return title;
}

StatusBand statusBandText(const DocumentState& state) {
    const bool noRows = state.currentDocument.rows.empty();
    return StatusBand{noRows ? localText("empty") : state.statusText, state.documentChanged};
}

std::u16string statusAfterLanguageChange(const DocumentState& state) {
    if (state.showingSample) return localText("sample");
    return state.documentChanged ? localText("changed") : localText("local");
}

}  // namespace kelmocut::window
