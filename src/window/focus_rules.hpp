// Where the keyboard focus of the main window goes. The parts list is the
// control a user works in, so it is where the focus goes whenever nothing
// better is known: at start, when the window becomes active again with no
// control remembered, and after a command that left the focus on the frame
// or on the button that started it (as toolbar buttons give the focus
// back). The shell tells these rules which control has the focus by its id
// (0 for the frame itself or none) and moves the focus where they say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kelmocut::window {

// True for the nine command buttons.
bool isCommandButton(int controlId);

// The control to focus when the main window becomes active: the one that
// had the focus when it was deactivated, if that is one of its twelve
// controls and can take the focus again (rememberedCanFocus: still enabled
// and visible), else the parts list.
int focusOnActivation(int rememberedControlId, bool rememberedCanFocus);

// The control to focus after a command, a question or a dialog has ended:
// the parts list when the focus is on the frame (0) or on a command button,
// else the control that has it.
int focusAfterCommand(int focusedControlId);

// Whether a WM_COMMAND is a command, after which the focus is settled
// (focusAfterCommand): a shortcut or a menu item (not from a control), a
// click of a command button, or a new choice in the language box. A
// control's other notifications are not: the language box reports losing
// the focus when Tab has already moved it on to New, and settling then
// would send it further, to the parts list.
bool isCommand(bool fromControl, int controlId, std::uint32_t notificationCode);

// The row to give the focus state to when a list gets the keyboard focus or
// is refilled while it has it, so that the list shows where the keyboard is
// and the arrows start there: the selected row, else the first; none when
// a row already has it (-1 for none, as the list reports) or the list is
// empty.
std::optional<std::size_t> rowToFocus(std::size_t rowCount, int focusedRow, int selectedRow);

// Enter on a focused command button presses it: the button's command, for a
// key-down of Return without Ctrl sent to that button. Nothing for anything
// else (the parts list's Enter is a shortcut of its own).
std::optional<int> enterOnButton(std::uint32_t messageKind, std::uintptr_t virtualKey, bool ctrlDown,
                                 int focusedControlId);

}  // namespace kelmocut::window
