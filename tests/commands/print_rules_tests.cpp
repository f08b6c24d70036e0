// Print against a document state, with stand-ins for the printer check and
// the print dialog that record what was asked of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document_state.hpp"
#include "language_guard.hpp"
#include "message_texts.hpp"
#include "print_rules.hpp"
#include "text_conversion.hpp"

namespace kelmocut::commands {
namespace {

using test_support::emptyState;
using test_support::exampleState;
using test_support::LanguageGuard;

struct PrintCase {
    const char* name;
    bool rows;
    bool printer;
    PrintResult dialog;
    bool asksForPrinter;
    bool opensDialog;
    const char* messageKey;  // the message raised, none when nullptr
    bool printed;
};

// Without rows nothing is asked at all; without a printer the dialog never
// opens (it would end as if cancelled); only a failure after the dialog
// tells of the printer.
constexpr PrintCase printCases[] = {
    {"PrintsWithRowsAndAPrinter", true, true, PrintResult::printed, true, true, nullptr, true},
    {"CancelTellsNothing", true, true, PrintResult::cancelled, true, true, nullptr, false},
    {"AFailureTellsOfThePrinter", true, true, PrintResult::failed, true, true, "printFailed", false},
    {"NoPrinterTellsSoWithoutTheDialog", true, false, PrintResult::printed, true, false, "noPrinter", false},
    {"NoRowsAsksNothing", false, true, PrintResult::printed, false, false, nullptr, false},
    {"NoRowsAndNoPrinterAsksNothing", false, false, PrintResult::failed, false, false, nullptr, false},
};

TEST(PrintCommand, AsksInItsOrderAndTellsWhatWentWrong) {
    // The messages come in the language of the moment.
    for (const UiLanguage language : {english, kazakh}) {
        const LanguageGuard guard{language};
        for (const PrintCase& c : printCases) {
            SCOPED_TRACE(c.name);
            const DocumentState state = c.rows ? exampleState() : emptyState();
            bool askedForPrinter = false;
            bool openedDialog = false;
            const PrintSteps steps{[&] {
                                       askedForPrinter = true;
                                       return c.printer;
                                   },
                                   [&] {
                                       EXPECT_TRUE(askedForPrinter);
                                       openedDialog = true;
                                       return c.dialog;
                                   }};
            std::optional<bool> printed;
            std::u16string message;
            try {
                printed = printWith(state, steps);
            } catch (const MessageError& error) {
                message = error.text();
            }
            EXPECT_EQ(askedForPrinter, c.asksForPrinter);
            EXPECT_EQ(openedDialog, c.opensDialog);
            if (c.messageKey != nullptr) {
                EXPECT_EQ(printed, std::nullopt);
                EXPECT_EQ(toUtf8(message), toUtf8(test_support::text(c.messageKey)));
            } else {
                EXPECT_EQ(printed, std::optional<bool>(c.printed));
                EXPECT_EQ(message, u"");
            }
        }
    }
}

}  // namespace
}  // namespace kelmocut::commands
