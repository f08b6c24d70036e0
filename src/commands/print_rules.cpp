/*
 * Guards the two print steps and turns their outcome into a bool or a raised message.
 */
#include "print_rules.hpp"

#include "message_error.hpp"

namespace kelmocut::commands {

bool printWith(const DocumentState& state, const PrintSteps& steps) {
    if (state.currentDocument.rows.empty()) return false;
    if (!steps.printerInstalled()) raiseMessage("noPrinter");
    switch (steps.chooseAndPrint()) {
        case PrintResult::cancelled:
            return false;
        case PrintResult::printed:
            return true;
        case PrintResult::failed:
            // Leaves the switch for the raise below, which does not return.
            break;
    }
    raiseMessage("printFailed");
}

}  // namespace kelmocut::commands
