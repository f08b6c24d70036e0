// Shared by the command tests: a clean document state and no refresh hook
// around every test, and the message a call raises.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "current_document.hpp"
#include "language_guard.hpp"
#include "message_error.hpp"

namespace kelmocut::commands_test {

// Starts in English with the default state; the refreshes the installing
// operations ask for are recorded.
class CleanState : public ::testing::Test {
protected:
    void SetUp() override {
        documentState() = DocumentState{};
        setRefreshHook([this](int row) { refreshes.push_back(row); });
    }
    void TearDown() override {
        setRefreshHook(nullptr);
        documentState() = DocumentState{};
    }

    i18n_test::LanguageGuard languageGuard{english};
    std::vector<int> refreshes;
};

inline void expectSameState(const DocumentState& a, const DocumentState& b) {
    EXPECT_EQ(a.currentDocument, b.currentDocument);
    EXPECT_EQ(a.currentReport, b.currentReport);
    EXPECT_EQ(a.documentChanged, b.documentChanged);
    EXPECT_EQ(a.showingSample, b.showingSample);
    EXPECT_EQ(a.currentPath, b.currentPath);
    EXPECT_EQ(a.statusText, b.statusText);
}

// The text of the MessageError the call raises; a failure when there is none.
template <typename Call>
std::u16string messageOf(Call&& call) {
    try {
        call();
    } catch (const MessageError& error) {
        return error.text();
    }
    ADD_FAILURE() << "no MessageError was raised";
    return {};
}

}  // namespace kelmocut::commands_test
