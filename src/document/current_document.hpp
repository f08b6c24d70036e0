// The one document being edited, with its report, its file and its flags.
// A new document becomes current only through replaceDocument (a whole new
// one from text) or commitDocumentChange (an edited copy); both compute the
// report first and install nothing when that fails.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cut_document.hpp"
#include "cut_report.hpp"

namespace kelmocut {

// Joins the parts of titles and status messages.
inline constexpr std::u16string_view separator = u"   \u00B7   ";

// Invariants: currentReport is computeReport(currentDocument);
// documentChanged and showingSample are never both set.
struct DocumentState {
    CutDocument currentDocument;
    CutReport currentReport;
    bool documentChanged = false;
    bool showingSample = false;
    std::u16string currentPath;
    std::u16string statusText;
};

// The state, owned by the user-interface thread; read directly by the views.
DocumentState& documentState();

// How the views learn of a new document: called at the end of both
// installing operations with the row the parts list is to select. The window
// installs it; until then nothing is called.
using RefreshHook = std::function<void(int rowToSelect)>;
void setRefreshHook(RefreshHook hook);

// Installs the document of a text (the default document for an empty one).
// path is the file it came from (empty for none); example marks the
// built-in example. The status becomes "sample", "loaded" with the file
// name, or "local".
void replaceDocument(std::string_view text, const std::u16string& path, bool example);

// An independent copy of the current document, to edit and commit.
CutDocument copyCurrentDocument();

// Installs an edited copy: marks the document changed, clears the example
// mark, keeps the path; the status becomes "changed".
void commitDocumentChange(CutDocument candidate, int rowToSelect);

}  // namespace kelmocut
