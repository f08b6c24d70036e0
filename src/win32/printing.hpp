// The Print command's Win32 side: whether the system has a printer, the
// system's print dialog over the main window, and the plan shown printed
// on the printer chosen there. The portable print rules decide when each
// step happens and what the user is told.
#pragma once

namespace kelmocut::shell {

// Prints the plan the window shows, after the print dialog; raises the
// MessageError the rules give when there is no printer or the printer
// fails. The document, its title and its status stay as they are.
void printShownPlan();

}  // namespace kelmocut::shell
