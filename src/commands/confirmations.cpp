/*
 * Splits each of the two questions into small decisions and one function that runs them. For
 * discarding, confirmDiscardWith takes the document state through question, box and answer to an
 * outcome, and calls save only for that outcome. For deleting, deleteSelectedRowWith takes a copy
 * of the document, asks about it, removes the row from it and commits it. The box and the saving
 * come in as callbacks, so no window is needed here.
 */
#include "confirmations.hpp"

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "message_catalog.hpp"
#include "text_conversion.hpp"

namespace kelmocut::commands {

DiscardQuestion discardQuestion(const DocumentState& state) {
    // The flag is tested before the rows, so an empty table without changes asks nothing.
    if (!state.documentChanged) return DiscardQuestion::none;
    return state.currentDocument.rows.empty() ? DiscardQuestion::unsavedEmptyTable : DiscardQuestion::unsavedChanges;
}

std::string_view discardQuestionKey(DiscardQuestion question) {
    switch (question) {
        case DiscardQuestion::unsavedChanges:
            return MessageKey("unsaved").text();
        case DiscardQuestion::unsavedEmptyTable:
            return MessageKey("clearUnsaved").text();
        case DiscardQuestion::none:
            break;
    }
    return {};
}

std::optional<Question> discardQuestionBox(DiscardQuestion question) {
    switch (question) {
        case DiscardQuestion::unsavedChanges:
            return Question{lookupText(discardQuestionKey(question)), unsavedChangesStyle};
        case DiscardQuestion::unsavedEmptyTable:
            return Question{lookupText(discardQuestionKey(question)), unsavedEmptyTableStyle};
        case DiscardQuestion::none:
            break;
    }
    return std::nullopt;
}

DiscardOutcome discardOutcome(DiscardQuestion question, Answer answer) {
    switch (question) {
        case DiscardQuestion::none:
            return DiscardOutcome::goOn;
        case DiscardQuestion::unsavedChanges:
            if (answer == Answer::yes) return DiscardOutcome::saveThenDecide;
            if (answer == Answer::no) return DiscardOutcome::goOn;
            return DiscardOutcome::stop;
        case DiscardQuestion::unsavedEmptyTable:
            // Yes counts for nothing here: only OK goes on, so the same answer can mean different
            // things for the two questions.
            return answer == Answer::ok ? DiscardOutcome::goOn : DiscardOutcome::stop;
    }
    return DiscardOutcome::stop;
}

bool confirmDiscardWith(const AskQuestion& ask, const SaveDocument& save) {
    const DiscardQuestion question = discardQuestion(documentState());
    const std::optional<Question> box = discardQuestionBox(question);
    // No box means nothing is unsaved, and ask is not called at all.
    if (!box) return true;
    switch (discardOutcome(question, ask(*box))) {
        case DiscardOutcome::goOn:
            return true;
        case DiscardOutcome::saveThenDecide:
            return save();
        case DiscardOutcome::stop:
            break;
    }
    return false;
}

std::optional<Question> deleteQuestion(const CutDocument& document, int selectedRow) {
    if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= document.rows.size()) return std::nullopt;
    const PieceRow& row = document.rows[static_cast<std::size_t>(selectedRow)];
    std::u16string text = localText("confirm");
    text += u'\n';
    // A row without cells leaves the text ending at the line feed; front() on an empty vector
    // would be undefined.
    if (!row.cells.empty()) text += toWide(row.cells.front());
    return Question{std::move(text), deleteRowStyle};
}

bool deleteOutcome(Answer answer) { return answer == Answer::yes; }

RowDeletion documentWithoutRow(CutDocument document, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= document.rows.size()) {
        throw std::out_of_range("documentWithoutRow: no such row");
    }
    // With four rows and row 1, the old row 2 moves to index 1, the index returned for selection.
    document.rows.erase(std::next(document.rows.begin(), row));
    return RowDeletion{std::move(document), row};
}

bool deleteSelectedRowWith(int selectedRow, const AskQuestion& ask) {
    if (selectedRow < 0) return false;
    // The question and the deletion use this same copy, so the row named in the box is the row
    // erased.
    CutDocument copy = copyCurrentDocument();
    const std::optional<Question> question = deleteQuestion(copy, selectedRow);
    if (!question) return false;
    if (!deleteOutcome(ask(*question))) return false;
    RowDeletion deletion = documentWithoutRow(std::move(copy), selectedRow);
    commitDocumentChange(std::move(deletion.document), deletion.rowToSelect);
    return true;
}

}  // namespace kelmocut::commands
