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
#include "tsv_file.hpp"

namespace kelmocut::dialog_rules_test {

// The state right after the example of the current language is installed.
inline DocumentState exampleState() {
    DocumentState state;
    state.currentDocument = parseDocumentText(currentRecord().sampleDocument);
    state.currentReport = computeReport(state.currentDocument);
    state.showingSample = true;
    state.statusText = localText("sample");
    return state;
}

inline void expectSameState(const DocumentState& actual, const DocumentState& expected) {
    EXPECT_EQ(actual.currentDocument, expected.currentDocument);
    EXPECT_EQ(actual.currentReport, expected.currentReport);
    EXPECT_EQ(actual.documentChanged, expected.documentChanged);
    EXPECT_EQ(actual.showingSample, expected.showingSample);
    EXPECT_EQ(actual.currentPath, expected.currentPath);
    EXPECT_EQ(actual.statusText, expected.statusText);
}

// The global state starts as the program starts it and is put back after
// each test; the refreshes asked for are recorded.
class GlobalStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        documentState() = DocumentState{};
        setRefreshHook([this](int row) { refreshes.push_back(row); });
    }
    void TearDown() override {
        setRefreshHook(nullptr);
        documentState() = DocumentState{};
    }

    std::vector<int> refreshes;
};

// The text of the MessageError the call raises; a test failure (and an
// empty text) when it raises nothing.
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

// The range message as the user reads it.
inline std::u16string rangeMessage(std::u16string_view label, std::u16string_view bounds) {
    return std::u16string(label) + u"\n" + localText("numbers") + u" " + std::u16string(bounds) + u".";
}

}  // namespace kelmocut::dialog_rules_test
