#include "row_editor_rules.hpp"

#include "access_keys.hpp"
#include "current_document.hpp"
#include "cut_report.hpp"
#include "layout.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "text_conversion.hpp"

namespace kelmocut::commands {

namespace {

namespace w = dialog_win32;

// The rows of label and field are 43 logical pixels apart; everything under
// them moves down with the number of fields.
constexpr std::int32_t fieldPitch = 43;
constexpr std::int32_t fieldsTop = 16;

using window::childStyle;
using window::FontRole;

}  // namespace

std::int32_t fieldTextLimit(std::size_t fieldIndex) {
    return fieldIndex == 0 ? firstFieldTextLimit : otherFieldTextLimit;
}

std::optional<RowEditRequest> makeRowEditRequest(std::int32_t rowIndex, bool editsStock, const CutDocument& document) {
    // Signed comparison: -1 (a new row, or no selection) always passes.
    if (static_cast<std::int64_t>(rowIndex) >= static_cast<std::int64_t>(document.rows.size())) {
        return std::nullopt;
    }

    const LanguageRecord& record = currentRecord();
    RowEditRequest request;
    request.editsStock = editsStock;
    request.rowIndex = rowIndex;
    if (editsStock) {
        request.labels = {localText("length"), localText("kerfName")};
        request.values = {document.stockText, document.kerfText};
        request.title = localText("material");
        request.hint = localText("stockSize") + u" " + localText("kerf");
    } else {
        request.labels = record.inputColumns;
        if (rowIndex < 0) {
            request.values = {"", "1", "1"};
            request.title = localText("add");
        } else {
            request.values = document.rows[static_cast<std::size_t>(rowIndex)].cells;
            request.title = localText("edit");
        }
        request.title += separator;
        request.title += record.windowTitle;
        request.hint = localText("pieceCount");
    }
    return request;
}

std::optional<RowEditRequest> makeRowEditRequest(std::int32_t rowIndex, bool editsStock) {
    return makeRowEditRequest(rowIndex, editsStock, documentState().currentDocument);
}

DialogTemplateWords rowEditorTemplate() {
    constexpr std::uint16_t styleLow = dialogTemplateStyle & 0xFFFF;
    constexpr std::uint16_t styleHigh = dialogTemplateStyle >> 16;
    // style (2 words), extended style (2), item count, x, y, cx, cy, then
    // the menu, class and caption words, each 0.
    return DialogTemplateWords{{styleLow, styleHigh, 0, 0, 0, 0, 0, 300, 125, 0, 0, 0}};
}

RowEditorLayout rowEditorLayout(const RowEditRequest& request) {
    const auto n = static_cast<std::int32_t>(request.labels.size());
    const std::int32_t below = fieldPitch * n;

    RowEditorLayout layout;
    layout.clientWidth = 552;
    layout.clientHeight = below + 141;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const std::int32_t top = fieldsTop + fieldPitch * i;
        // A label's access key goes to its field, the next control.
        layout.controls.push_back(
            ControlSpec{u"STATIC",
                        firstLabelId + i,
                        childStyle | w::ssCenterImage,
                        0,
                        FontRole::strong,
                        {18, top, 201, 31},
                        window::withAccessKey(request.labels[index],
                                              window::editorAccessKey(request.editsStock, index, currentLanguage()))});
        ControlSpec field{u"EDIT",
                          firstFieldId + i,
                          childStyle | w::wsTabStop | w::esAutoHScroll,
                          w::wsExClientEdge,
                          FontRole::body,
                          {225, top, 308, 29},
                          index < request.values.size() ? toWide(request.values[index]) : std::u16string{}};
        field.textLimit = fieldTextLimit(index);
        field.setsMargins = true;
        layout.controls.push_back(std::move(field));
    }
    layout.controls.push_back(ControlSpec{
        u"STATIC", hintId, childStyle | w::ssNoPrefix, 0, FontRole::small, {19, below + 20, 514, 54}, request.hint});
    layout.controls.push_back(ControlSpec{u"BUTTON",
                                          applyId,
                                          childStyle | w::bsDefPushButton | w::wsTabStop,
                                          0,
                                          FontRole::body,
                                          {241, below + 88, 142, 35},
                                          localText("apply")});
    layout.controls.push_back(ControlSpec{u"BUTTON",
                                          cancelId,
                                          childStyle | w::bsPushButton | w::wsTabStop,
                                          0,
                                          FontRole::body,
                                          {392, below + 88, 141, 35},
                                          localText("cancel")});
    return layout;
}

DevicePoint centreOn(const window::DeviceRect& owner, std::int32_t outerWidth, std::int32_t outerHeight) {
    // 64-bit sums: far-off monitors must not overflow; / truncates toward
    // zero, as the dialog's placement expects.
    const std::int64_t x = (std::int64_t{owner.left} + owner.right - outerWidth) / 2;
    const std::int64_t y = (std::int64_t{owner.top} + owner.bottom - outerHeight) / 2;
    return DevicePoint{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

RowEditorCommand rowEditorCommand(int controlId) {
    if (controlId == cancelId) return RowEditorCommand::cancel;
    if (controlId == applyId) return RowEditorCommand::apply;
    return RowEditorCommand::notHandled;
}

RowEdit applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts,
                     const CutDocument& document) {
    if (fieldTexts.size() != (request.editsStock ? stockFieldCount : pieceFieldCount)) raiseMessage("invalid");

    // Every field is converted before any is checked, so an unpaired
    // surrogate anywhere is the first failure the user meets.
    std::vector<std::string> values;
    values.reserve(fieldTexts.size());
    for (const std::u16string& text : fieldTexts) {
        values.push_back(trimText(toUtf8(text)));
    }

    RowEdit edit{document, request.rowIndex};
    if (request.editsStock) {
        edit.candidate.stockText = std::move(values[0]);
        edit.candidate.kerfText = std::move(values[1]);
    } else {
        putPieceRow(edit.candidate.rows, request.rowIndex, PieceRow{std::move(values)});
        if (request.rowIndex < 0) edit.rowToSelect = static_cast<std::int32_t>(edit.candidate.rows.size()) - 1;
    }
    // Stock and kerf (labelled "length" and "kerfName"), then the engine on
    // the whole candidate: the same checks commitDocumentChange will make,
    // so a candidate returned here is one it installs.
    computeReport(edit.candidate);
    return edit;
}

RowEdit applyRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts) {
    return applyRowEdit(request, fieldTexts, copyCurrentDocument());
}

void commitRowEdit(const RowEditRequest& request, const std::vector<std::u16string>& fieldTexts) {
    RowEdit edit = applyRowEdit(request, fieldTexts);
    // Editing a row or stock and kerf into what they already are changes
    // nothing: the example stays the example, and nothing is marked changed.
    const bool editsExisting = request.editsStock || request.rowIndex >= 0;
    if (editsExisting && edit.candidate == documentState().currentDocument) return;
    commitDocumentChange(std::move(edit.candidate), edit.rowToSelect);
}

}  // namespace kelmocut::commands
