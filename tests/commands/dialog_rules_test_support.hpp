// Shared by the row editor, file dialog and save tests: the example
// document of a language with its report, a clean global state, and the
// message a call raises.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "current_document.hpp"
#include "cut_report.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "state_testing.hpp"
#include "tsv_file.hpp"

namespace kelmocut::dialog_rules_test {

using test_support::exampleState;

using test_support::expectSameState;
using test_support::messageOf;
using GlobalStateTest = test_support::CleanDocumentState;

// The range message as the user reads it.
inline std::u16string rangeMessage(std::u16string_view label, std::u16string_view bounds) {
    return std::u16string(label) + u"\n" + localText("numbers") + u" " + std::u16string(bounds) + u".";
}

}  // namespace kelmocut::dialog_rules_test
