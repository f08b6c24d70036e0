// Print: the checks around the system's print dialog. The shell supplies
// the two steps that talk to the system (is there a printer, and the dialog
// with the printing that follows it); what happens when is decided here.
#pragma once

#include <functional>

#include "current_document.hpp"

namespace kelmocut::commands {

// How the print dialog and the printing after it ended.
enum class PrintResult {
    cancelled,  // the dialog was closed without printing
    printed,    // every page went to the printer
    failed,     // the printer refused the document or a page
};

struct PrintSteps {
    // Whether the system has a printer at all. Asked before the dialog:
    // without one, the dialog ends exactly as if cancelled, and the user
    // would never learn why nothing was printed.
    std::function<bool()> printerInstalled;
    // Shows the print dialog and, when the user chooses Print, prints the
    // plan on the chosen printer.
    std::function<PrintResult()> chooseAndPrint;
};

// Print against the state:
//  1. no rows: nothing is printed and no dialog opens, as with Save and
//     Export;
//  2. no printer: raises "noPrinter";
//  3. the dialog; cancelled: nothing more;
//  4. failed: raises "printFailed".
// The state is never changed: printing leaves the title, its "* " and the
// status as they were. True when the plan was printed.
bool printWith(const DocumentState& state, const PrintSteps& steps);

}  // namespace kelmocut::commands
