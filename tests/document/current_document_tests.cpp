// The current document: what each installing operation changes, and that a
// failure changes nothing at all.
#include <gtest/gtest.h>

#include "current_document.hpp"
#include "document_state.hpp"
#include "message_texts.hpp"
#include "tsv_file.hpp"

namespace kelmocut {
namespace {

using test_support::messageOf;
using test_support::text;

using test_support::expectSameState;

// Drives replaceDocument and commitDocumentChange and reads the outcome from the one global
// documentState. replaceDocument installs a whole text, as from a file or the example, with a new
// path and no unsaved changes; commitDocumentChange installs an edited copy, keeps the path and
// marks it changed. Edits start from copyCurrentDocument, so the live document stays as it is
// until a commit is accepted. The fixture fixes English because status texts are compared word for
// word, and refreshes records the row given with each accepted change.
class CurrentDocument : public test_support::CleanDocumentState {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the language changes and returns within
        // its span.
        CleanDocumentState::SetUp();
        saved_ = currentLanguage();
        setCurrentLanguage(english);
    }
    void TearDown() override {
        setCurrentLanguage(saved_);
        CleanDocumentState::TearDown();
    }

private:
    UiLanguage saved_ = russian;
};

TEST_F(CurrentDocument, ExampleNewAndOpenSetFlagsPathAndStatus) {
    const std::string example = currentRecord().sampleDocument;
    replaceDocument(example, u"", true);
    const DocumentState& state = documentState();
    EXPECT_EQ(state.currentDocument, parseDocumentText(example));
    EXPECT_EQ(state.currentReport.totals, (std::vector<std::string>{"4", "15", "33", "4047"}));
    EXPECT_TRUE(state.showingSample);
    EXPECT_FALSE(state.documentChanged);
    EXPECT_EQ(state.statusText, u"Example data");

    // An empty text is no error here: it gives a document equal to a default one, with the empty
    // report.
    replaceDocument("", u"", false);
    EXPECT_EQ(state.currentDocument, CutDocument{});
    EXPECT_EQ(state.currentReport, emptyReport());
    EXPECT_FALSE(state.showingSample);
    EXPECT_EQ(state.statusText, u"Data stays on this computer");

    replaceDocument("6000\t3\nPost\t2450\t4\n", u"C:\\jobs\\frame.tsv", false);
    EXPECT_EQ(state.currentPath, u"C:\\jobs\\frame.tsv");
    // The status takes only the last part of the path, while currentPath keeps all of it.
    EXPECT_EQ(state.statusText, u"Data loaded   \u00B7   frame.tsv");
    EXPECT_FALSE(state.documentChanged);
    // One refresh for each of the three replacements, at row 0 even when the document has no rows.
    EXPECT_EQ(refreshes, (std::vector<int>{0, 0, 0}));
}

TEST_F(CurrentDocument, CommitMarksChangedKeepsPathAndSelectsTheRow) {
    replaceDocument(currentRecord().sampleDocument, u"", true);
    replaceDocument("6000\t3\nPost\t2450\t4\n", u"/jobs/frame.tsv", false);
    CutDocument copy = copyCurrentDocument();
    copy.rows.push_back(PieceRow{{"Strip", "680", "5"}});
    EXPECT_EQ(documentState().currentDocument.rows.size(), 1u);  // the copy is independent

    commitDocumentChange(copy, 1);
    const DocumentState& state = documentState();
    EXPECT_EQ(state.currentDocument, copy);
    // The commit computes the report anew: 4 posts and 5 strips make 9 pieces.
    EXPECT_EQ(state.currentReport.totals.at(1), "9");
    EXPECT_TRUE(state.documentChanged);
    EXPECT_FALSE(state.showingSample);
    EXPECT_EQ(state.currentPath, u"/jobs/frame.tsv");
    EXPECT_EQ(state.statusText, u"Unsaved changes");
    // Index 1 is the appended row, passed on as the caller gave it.
    EXPECT_EQ(refreshes.back(), 1);
}

TEST_F(CurrentDocument, EditingTheExampleClearsItsMark) {
    replaceDocument(currentRecord().sampleDocument, u"", true);
    CutDocument copy = copyCurrentDocument();
    copy.rows.pop_back();
    // The row of -1 must reach the refresh unchanged.
    commitDocumentChange(copy, -1);
    EXPECT_FALSE(documentState().showingSample);
    EXPECT_TRUE(documentState().documentChanged);
    EXPECT_EQ(refreshes.back(), -1);
}

TEST_F(CurrentDocument, DeletingTheOnlyRowCommitsTheEmptyReport) {
    replaceDocument("6000\t3\nPost\t2450\t4\n", u"", false);
    CutDocument copy = copyCurrentDocument();
    copy.rows.clear();
    commitDocumentChange(copy, 0);
    EXPECT_EQ(documentState().currentReport, emptyReport());
    EXPECT_TRUE(documentState().documentChanged);
}

TEST_F(CurrentDocument, FailuresLeaveEverythingAsItWas) {
    replaceDocument("6000\t3\nPost\t2450\t4\n", u"C:\\frame.tsv", false);
    CutDocument edited = copyCurrentDocument();
    edited.rows.push_back(PieceRow{{"Strip", "680", "5"}});
    commitDocumentChange(edited, 1);  // changed, with a path: every field set
    // A copy, not a reference: documentState gives the live state, which would compare equal to
    // itself whatever a failure did.
    const DocumentState before = documentState();
    // Comparing states would miss a refresh sent by a failed call, so their number is checked too.
    const std::size_t refreshCount = refreshes.size();

    // The first three cases fail while replacing, the last two while committing. The text with a
    // zero byte is given its length of 8, since a string built from the bare literal would end
    // before that byte.
    const struct {
        const char* label;
        std::function<void()> call;
        std::u16string expected;
    } cases[] = {
        {"repeated name in a file", [] { replaceDocument("6000\t3\nA\t1\t1\nA\t2\t1\n", u"x.tsv", false); },
         text("repeat")},
        {"unreadable text", [] { replaceDocument(std::string("6000\t3\n\0", 8), u"x.tsv", false); }, text("read")},
        {"bad kerf in a file", [] { replaceDocument("6000\t60\nA\t1\t1\n", u"x.tsv", false); },
         u"Saw kerf, mm\nEnter a whole number in the range 0\u201350."},
        {"kerf set to 60",
         [] {
             CutDocument copy = copyCurrentDocument();
             copy.kerfText = "60";
             commitDocumentChange(copy, 0);
         },
         u"Saw kerf, mm\nEnter a whole number in the range 0\u201350."},
        {"piece longer than the stock",
         [] {
             CutDocument copy = copyCurrentDocument();
             // 100 is a valid stock length, so the header passes and the refusal comes from the
             // post of 2450 and the strip of 680.
             copy.stockText = "100";
             commitDocumentChange(copy, 0);
         },
         text("piece")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf(c.call), c.expected) << c.label;
        // Checked after every case, so each one also starts from the same state.
        expectSameState(documentState(), before);
    }
    EXPECT_EQ(refreshes.size(), refreshCount);
}

}  // namespace
}  // namespace kelmocut
