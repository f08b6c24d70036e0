// Shared by the tests of the document state and the commands: the message a
// call raises, a comparison of two whole states, and a fixture that starts
// from the program's initial state and records the refreshes asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "current_document.hpp"
#include "cut_report.hpp"
#include "message_catalog.hpp"
#include "message_error.hpp"
#include "tsv_file.hpp"

namespace kelmocut::test_support {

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

// The state right after start-up installs the example of the current language.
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
// each test; the rows that refreshes were asked to select are recorded.
class CleanDocumentState : public ::testing::Test {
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

}  // namespace kelmocut::test_support
