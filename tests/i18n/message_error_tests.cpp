// The entry points' guard: what the user is told for each kind of failure,
// and that nothing escapes it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"

namespace kelmocut {
namespace {

using test_support::LanguageGuard;

// One row of the table. The vector holds the complete sequence of texts the callback must receive,
// so an empty one means the callback must not run.
struct GuardCase {
    const char* name;
    void (*action)();
    bool completes;
    std::vector<std::u16string> shown;
};

void succeeds() {}
void raisesLimit() { raiseMessage("limit"); }
void throwsPlainError() { throw std::runtime_error("no text of its own"); }
void throwsAnInt() { throw 7; }
// The expected row is the "invalid" text, so an unknown key has to surface as a failure that
// brings no text of its own.
void asksForAMissingKey() { static_cast<void>(lookupText("noSuchKey")); }

TEST(RunShowingFailure, ShowsTheTextOfEachKindOfFailure) {
    // The guard and the index used on the catalog entries below must name the same language,
    // because the texts shown are compared with the English ones.
    const LanguageGuard language{english};
    const std::u16string limit = messageCatalog().at("limit")[english];
    const std::u16string invalid = messageCatalog().at("invalid")[english];
    const GuardCase cases[] = {
        {"Success", succeeds, true, {}},
        {"MessageError", raisesLimit, false, {limit}},
        {"OtherException", throwsPlainError, false, {invalid}},
        {"NotAnException", throwsAnInt, false, {invalid}},
        {"MissingKey", asksForAMissingKey, false, {invalid}},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each row, so a text shown twice or left from an earlier row cannot pass.
        std::vector<std::u16string> shown;
        EXPECT_EQ(runShowingFailure(c.action, [&](const std::u16string& text) { shown.push_back(text); }), c.completes);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(RunShowingFailure, InvalidTextFollowsTheLanguage) {
    const LanguageGuard language{kazakh};
    std::u16string shown;
    runShowingFailure(throwsPlainError, [&](const std::u16string& text) { shown = text; });
    EXPECT_EQ(shown, messageCatalog().at("invalid")[kazakh]);
}

// Both branches are tried, a failure with its own text and one without. A count of 2 proves the
// callback ran once for each, without a second attempt after it threw.
TEST(RunShowingFailure, AFailureWhileShowingIsDropped) {
    int calls = 0;
    const auto failingShow = [&](const std::u16string&) {
        ++calls;
        throw std::runtime_error("the box could not be shown");
    };
    EXPECT_FALSE(runShowingFailure(raisesLimit, failingShow));
    EXPECT_FALSE(runShowingFailure(throwsPlainError, failingShow));
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace kelmocut
