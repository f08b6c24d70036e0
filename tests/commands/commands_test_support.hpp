// Shared by the command tests: a clean document state and no refresh hook
// around every test, and the message a call raises.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "current_document.hpp"
#include "language_guard.hpp"
#include "message_error.hpp"
#include "state_testing.hpp"

namespace kelmocut::commands_test {

// Starts in English with the default state; the refreshes the installing
// operations ask for are recorded.
class CleanState : public test_support::CleanDocumentState {
protected:
    i18n_test::LanguageGuard languageGuard{english};
};

using test_support::expectSameState;
using test_support::messageOf;

}  // namespace kelmocut::commands_test
