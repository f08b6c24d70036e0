/*
 * Runs the modal editor for one table row. openRowEditor asks for a RowEditRequest and starts the
 * dialog, whose procedure creates the controls, reads them back on Apply and passes the texts to
 * commitRowEdit. The request stays on openRowEditor's stack while the dialog runs, and the dialog
 * reaches it through its DWLP_USER slot. Layout, template and the meaning of each command id come
 * from other functions; the code here makes the Win32 calls.
 */
#include "row_editor.hpp"

#include <string>
#include <vector>

#include "controls.hpp"
#include "main_window.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "row_editor_rules.hpp"
#include "text_conversion.hpp"

namespace kelmocut::commands {

namespace {

using window::globals;
using window::wide;

// Null until WM_INITDIALOG has stored the request, since the slot starts at zero; callers must
// test for it.
const RowEditRequest* storedRequest(HWND dialog) {
    return reinterpret_cast<const RowEditRequest*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

void initialiseDialog(HWND dialog, const RowEditRequest& request) {
    const window::WindowGlobals& g = globals();
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&request));
    SetWindowTextW(dialog, wide(request.title));
    SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(g.largeIcon.get()));

    const RowEditorLayout layout = rowEditorLayout(request);
    // The layout gives the client area, but SetWindowPos wants the outer size. AdjustWindowRectEx
    // moves left and top below zero, so the size is a difference: a 400 by 200 client with 3-pixel
    // borders and a 23-pixel caption becomes {-3, -26, 403, 203}, that is 406 by 229.
    RECT outer{0, 0, window::toDevice(layout.clientWidth, g.uiDpi), window::toDevice(layout.clientHeight, g.uiDpi)};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT owner{};
    GetWindowRect(g.mainWindow, &owner);
    const DevicePoint place =
        centreOn(window::DeviceRect{owner.left, owner.top, owner.right, owner.bottom}, width, height);
    SetWindowPos(dialog, nullptr, place.x, place.y, width, height, SWP_NOACTIVATE);

    for (const ControlSpec& spec : layout.controls) window::createControl(dialog, spec, toDeviceBox(spec.box, g.uiDpi));
    // Found only now that the controls exist. Selecting its whole text lets the first key typed
    // replace it.
    HWND first = GetDlgItem(dialog, firstFieldId);
    SetFocus(first);
    SendMessageW(first, EM_SETSEL, 0, -1);
}

// Apply: the fields as typed go through the row rules; a failure is shown
// over the dialog, which stays open with the fields untouched.
void apply(HWND dialog, const RowEditRequest& request) {
    const bool applied = runShowingFailure(
        [&] {
            std::vector<std::u16string> fields;
            for (std::size_t i = 0; i < request.labels.size(); ++i) {
                // A fresh zeroed buffer for each field: a read that fails leaves an empty text,
                // and a longer text is cut to fit with its closing zero.
                std::vector<wchar_t> buffer(fieldReadBufferUnits, L'\0');
                GetDlgItemTextW(dialog, firstFieldId + static_cast<int>(i), buffer.data(),
                                static_cast<int>(buffer.size()));
                fields.emplace_back(reinterpret_cast<const char16_t*>(buffer.data()));
            }
            commitRowEdit(request, fields);
        },
        [&](const std::u16string& text) { window::showWarning(dialog, text); });
    if (applied) EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK rowEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // No exception may travel through the system's dialog code, so a failed start ends the
            // dialog with -1, which openRowEditor reports.
            try {
                initialiseDialog(dialog, *reinterpret_cast<const RowEditRequest*>(lParam));
            } catch (...) {
                EndDialog(dialog, -1);
            }
            return FALSE;  // the focus has been set
        case WM_COMMAND:
            switch (rowEditorCommand(LOWORD(wParam))) {
                case RowEditorCommand::cancel:
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                case RowEditorCommand::apply:
                    if (const RowEditRequest* request = storedRequest(dialog)) {
                        apply(dialog, *request);
                        return TRUE;
                    }
                    return FALSE;
                case RowEditorCommand::notHandled:
                    return FALSE;
            }
            return FALSE;
        case WM_CLOSE:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

void openRowEditor(std::int32_t rowIndex, bool editsStock) {
    const std::optional<RowEditRequest> request = makeRowEditRequest(rowIndex, editsStock);
    if (!request) return;
    const DialogTemplateWords dialogTemplate = rowEditorTemplate();
    // Returns only when the dialog has ended, so the pointers into request and dialogTemplate stay
    // valid throughout.
    const INT_PTR result =
        DialogBoxIndirectParamW(globals().instance, reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.words.data()),
                                globals().mainWindow, rowEditorProc, reinterpret_cast<LPARAM>(&*request));
    SetFocus(globals().partsList);
    if (result == -1) raiseMessage("invalid");
}

}  // namespace kelmocut::commands
