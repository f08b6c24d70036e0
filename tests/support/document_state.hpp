// The program's document state in tests: the states a test starts from or
// expects (the example, the empty document), a comparison of two whole
// states, and fixtures that start from the program's initial state and
// record the refreshes asked for.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "current_document.hpp"
#include "cut_report.hpp"
#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "tsv_file.hpp"
#include "ui_language.hpp"

namespace kelmocut::test_support {

// The state right after start-up installs the example of the current language.
inline DocumentState exampleState() {
    DocumentState state;
    state.currentDocument = parseDocumentText(currentRecord().sampleDocument);
    state.currentReport = computeReport(state.currentDocument);
    state.showingSample = true;
    state.statusText = localText("sample");
    return state;
}

// A document without rows, as New leaves it.
inline DocumentState emptyState() {
    DocumentState state;
    state.currentReport = emptyReport();
    state.statusText = localText("local");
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

// A clean document state in English: the commands' tests.
class CleanEnglishState : public CleanDocumentState {
protected:
    LanguageGuard languageGuard{english};
};

}  // namespace kelmocut::test_support
