// Where the window's commands go: buttons, shortcuts, the double click in
// the parts list and the language box all arrive here as command ids.
#pragma once

namespace kelmocut::commands {

// Carries out a command (ids 101 to 112, 115 and 116) with its notification
// code.
void dispatchCommand(int commandId, int notificationCode);

// Asked before the current document would be discarded (closing the
// window); true when the pending action may go on.
bool confirmDiscard();

}  // namespace kelmocut::commands
