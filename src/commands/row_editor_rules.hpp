// The row editor's decisions, apart from the dialog that shows them: what a
// request holds for each mode, where every control goes, and what Apply
// makes of the field texts. The Win32 dialog procedure only creates what
// rowEditorLayout lists, reads the fields back and hands them to
// applyRowEdit (or commitRowEdit).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cut_document.hpp"
#include "dialog_win32_values.hpp"
#include "control_spec.hpp"
#include "layout.hpp"
#include "ui_scale.hpp"

namespace kelmocut::commands {

// Control ids: label i is firstLabelId + i, field i is firstFieldId + i.
inline constexpr int firstFieldId = 300;
inline constexpr int firstLabelId = 500;
inline constexpr int hintId = 550;
inline constexpr int applyId = dialog_win32::idOk;
inline constexpr int cancelId = dialog_win32::idCancel;

inline constexpr std::size_t pieceFieldCount = 3;
inline constexpr std::size_t stockFieldCount = 2;

// EM_LIMITTEXT per field: the first field (the name, or the stock length)
// takes as many units as a name may have, every other field 12. The checks
// on Apply still run; the limits only keep typing within reason.
inline constexpr std::int32_t firstFieldTextLimit = static_cast<std::int32_t>(maxNameUnits);
inline constexpr std::int32_t otherFieldTextLimit = 12;
std::int32_t fieldTextLimit(std::size_t fieldIndex);

// GetDlgItemTextW reads a field into a zero-filled buffer of this many
// units, so at most one less is read.
inline constexpr std::size_t fieldReadBufferUnits = 2049;

// Everything the dialog shows, owned by whoever opens it for the dialog's
// whole life. labels and values have one entry per field, in field order.
struct RowEditRequest {
    bool editsStock = false;
    // Piece mode: the edited row, -1 for a new one. Stock mode: the row
    // selected when the dialog opened, -1 for none; selected again after.
    std::int32_t rowIndex = -1;
    std::vector<std::u16string> labels;
    std::vector<std::string> values;  // UTF-8, shown through toWide
    std::u16string title;
    std::u16string hint;
    bool operator==(const RowEditRequest&) const = default;
};

// The request for the current language: piece mode for a new row (rowIndex
// -1) or an existing one, or stock mode. Nothing (the dialog does not open)
// when rowIndex is not less than the document's row count; a negative
// index always passes.
std::optional<RowEditRequest> makeRowEditRequest(std::int32_t rowIndex, bool editsStock, const CutDocument& document);

// The same for the current document.
std::optional<RowEditRequest> makeRowEditRequest(std::int32_t rowIndex, bool editsStock);

// The in-memory DLGTEMPLATE with no items, as the 16-bit words Windows reads
// (little-endian, style's low word first): style, extended style 0, item
// count 0, x 0, y 0, cx 300, cy 125 dialog units, then no menu, the
// standard dialog class and an empty caption. No DS_SETFONT. The dialog is
// resized and moved when it starts, so the template's size never shows.
inline constexpr std::uint32_t dialogTemplateStyle = dialog_win32::wsPopup | dialog_win32::wsCaption |
                                                     dialog_win32::wsSysMenu | dialog_win32::dsCenter |
                                                     dialog_win32::dsModalFrame;
struct alignas(4) DialogTemplateWords {
    std::array<std::uint16_t, 12> words;
};
DialogTemplateWords rowEditorTemplate();

// The dialog's controls are created as the main window's are.
using window::ControlSpec;

struct RowEditorLayout {
    std::int32_t clientWidth = 0;  // logical pixels
    std::int32_t clientHeight = 0;
    // Creation order, which is also the Tab order: label 0, field 0, label
    // 1, field 1, ..., the hint, Apply, Cancel.
    std::vector<ControlSpec> controls;
};

// The client size and the controls for a request. The fields' texts are
// its values through toWide, the buttons' the texts of "apply" and "cancel".
RowEditorLayout rowEditorLayout(const RowEditRequest& request);

// The dialog's controls are scaled like the main window's: x, y, width and
// height each on their own.
using window::DeviceBox;
using window::toDeviceBox;

// Where the dialog's outer rectangle goes: centred on the main window's
// outer rectangle, each coordinate halved with truncation toward zero.
struct DevicePoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const DevicePoint&) const = default;
};
DevicePoint centreOn(const window::DeviceRect& owner, std::int32_t outerWidth, std::int32_t outerHeight);

// What a WM_COMMAND identifier means to the dialog (its notification code is
// not looked at): Cancel (and Esc) ends it, Apply (and Enter) applies, the
// rest are the fields' notifications and are not handled.
enum class RowEditorCommand { cancel, apply, notHandled };
RowEditorCommand rowEditorCommand(int controlId);

// A successful Apply: the document to commit and the row to select then.
struct RowEdit {
    CutDocument candidate;
    std::int32_t rowToSelect = -1;
    bool operator==(const RowEdit&) const = default;
};

// Apply on a copy of the given document: every field through toUtf8 (an
// unpaired surrogate raises "invalid") and trimText; stock mode sets stock
// and kerf, piece mode puts the row through putPieceRow (row check, then
// replace, or append under the row limit); then the candidate's report is
// computed, so that its stock, kerf and engine checks come last. The first
// failure is raised as a MessageError; the given document is never touched.
// A field count other than the mode's (3 or 2) is a caller's fault and raises
// "invalid", as any failure that is not a message would be shown.
RowEdit applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts,
                     const CutDocument& document);

// The same on a copy of the current document.
RowEdit applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts);

// Apply as the dialog does it: applyRowEdit on the current document, then
// commitDocumentChange with the candidate and its row, unless an edit of a
// row or of stock and kerf leaves the document as it is: then nothing is
// committed (the dialog still closes). On failure nothing
// is installed and the MessageError travels to the dialog, which stays open.
void commitRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts);

}  // namespace kelmocut::commands
