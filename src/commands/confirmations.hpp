// The two questions the program asks: before unsaved changes would be
// discarded, and before the selected row is deleted. Which box is shown and
// what each answer means depend only on the document state and the answer;
// the shell shows the box (owned by the main window, captioned with the
// language's window title) and hands back the button pressed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "current_document.hpp"
#include "cut_document.hpp"

namespace kelmocut::commands {

// The button a message box was answered with. The values are the box's own
// results (IDOK and the rest), so the shell hands its result over as it
// comes; anything else it returns is a value outside the four. Esc and the
// close box answer Cancel where there is one.
enum class Answer : int { ok = 1, cancel = 2, yes = 6, no = 7 };

// Message box styles: buttons, question icon, and which button Enter presses.
inline constexpr std::uint32_t unsavedChangesStyle = 0x23;      // Yes No Cancel, Yes default
inline constexpr std::uint32_t unsavedEmptyTableStyle = 0x121;  // OK Cancel, Cancel default
inline constexpr std::uint32_t deleteRowStyle = 0x124;          // Yes No, No default

// A message box to show: its text and its style.
struct Question {
    std::u16string text;
    std::uint32_t style = 0;
    bool operator==(const Question&) const = default;
};

enum class DiscardQuestion {
    none,               // nothing unsaved: discard without asking
    unsavedChanges,     // "unsaved": save first, discard, or stay
    unsavedEmptyTable,  // "clearUnsaved": an empty table cannot be saved, so only go on or stay
};

enum class DiscardOutcome {
    goOn,
    stop,
    saveThenDecide,  // save in save mode; go on only if that wrote the file
};

// Which question discarding the document needs.
DiscardQuestion discardQuestion(const DocumentState& state);

// The catalog key of a question's text; empty for none.
std::string_view discardQuestionKey(DiscardQuestion question);

// The box of a question, its text in the current language; none for none.
std::optional<Question> discardQuestionBox(DiscardQuestion question);

// What an answer means. No question always goes on. Every answer that is
// not one of the question's own affirmative answers (Yes or No for unsaved
// changes, OK for the empty table) stops: Cancel, Esc, the close box, and
// anything unexpected.
DiscardOutcome discardOutcome(DiscardQuestion question, Answer answer);

// Shows a question and returns the button pressed.
using AskQuestion = std::function<Answer(const Question&)>;
// Saves the document in save mode: true when a file was written, false when
// the user cancelled the file dialog.
using SaveDocument = std::function<bool()>;

// confirmDiscard on the current document state: true when the pending
// action (New, Open, Example, closing the window) may go on. Asks only while
// documentChanged is set; a failure of save propagates, so the pending
// action does not happen.
bool confirmDiscardWith(const AskQuestion& ask, const SaveDocument& save);

// The delete question for the selected row: "confirm", a line feed and the
// row's name as stored. None without a selected row (negative) or for an
// index past the last row. A name that is not valid UTF-8 raises the
// MessageError of toWide.
std::optional<Question> deleteQuestion(const CutDocument& document, int selectedRow);

// Only Yes deletes; No, Enter (No is the default) and Esc do nothing.
bool deleteOutcome(Answer answer);

struct RowDeletion {
    CutDocument document;  // the rows after the deleted one have moved up
    int rowToSelect;       // the deleted index; the refresh clamps it to the last row
    bool operator==(const RowDeletion&) const = default;
};

// The document without rows[row]. std::out_of_range for an index that is
// not a row.
RowDeletion documentWithoutRow(CutDocument document, int row);

// The whole delete against the current document state: asks about the
// selected row (nothing without one) and, on Yes, commits a copy without it
// with the deleted index as the row to select. True when a row was deleted;
// the shell then gives the keyboard focus to the parts list.
bool deleteSelectedRowWith(int selectedRow, const AskQuestion& ask);

}  // namespace kelmocut::commands
