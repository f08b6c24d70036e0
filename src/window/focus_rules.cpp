/*
 * Decides where the focus goes from control ids, row numbers and message values alone, without
 * touching a window. What counts as a control or a command button is read from the childControls
 * table, so a button added there is covered here too. The rules for commands, for Enter and for
 * the focus afterwards share that one test.
 */
#include "focus_rules.hpp"

#include <algorithm>

#include "command_ids.hpp"
#include "layout.hpp"
#include "win32_values.hpp"

namespace kelmocut::window {

namespace {

bool isMainWindowControl(int controlId) {
    return std::any_of(childControls.begin(), childControls.end(),
                       [controlId](const ControlSpec& spec) { return spec.id == controlId; });
}

}  // namespace

// Buttons are told by their style, which must equal buttonStyle exactly: one given an extra style
// bit would no longer count.
bool isCommandButton(int controlId) {
    return std::any_of(childControls.begin(), childControls.end(), [controlId](const ControlSpec& spec) {
        return spec.id == controlId && spec.style == buttonStyle;
    });
}

int focusOnActivation(int rememberedControlId, bool rememberedCanFocus) {
    // An id that is not in the table, such as 0 for none, falls back to the parts list.
    if (rememberedCanFocus && isMainWindowControl(rememberedControlId)) return rememberedControlId;
    return partsListId;
}

int focusAfterCommand(int focusedControlId) {
    if (focusedControlId == 0 || isCommandButton(focusedControlId)) return partsListId;
    return focusedControlId;
}

bool isCommand(bool fromControl, int controlId, std::uint32_t notificationCode) {
    if (!fromControl) return true;
    if (isCommandButton(controlId)) return notificationCode == win32::bnClicked;
    return controlId == languageBoxId && notificationCode == win32::cbnSelChange;
}

std::optional<std::size_t> rowToFocus(std::size_t rowCount, int focusedRow, int selectedRow) {
    // A focused row at or past rowCount counts as none: with 3 rows, focus 5 and selection 1, the
    // answer is 1.
    if (rowCount == 0 || (focusedRow >= 0 && static_cast<std::size_t>(focusedRow) < rowCount)) return std::nullopt;
    if (selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < rowCount) {
        return static_cast<std::size_t>(selectedRow);
    }
    return 0;
}

std::optional<int> enterOnButton(std::uint32_t messageKind, std::uintptr_t virtualKey, bool ctrlDown,
                                 int focusedControlId) {
    if (messageKind != win32::wmKeyDown || virtualKey != win32::vkReturn || ctrlDown) return std::nullopt;
    if (!isCommandButton(focusedControlId)) return std::nullopt;
    return focusedControlId;
}

}  // namespace kelmocut::window
