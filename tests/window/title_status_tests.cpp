// The window title and the status band for each state the document can be
// in, and the status message a language switch leaves.
#include <gtest/gtest.h>

#include <string>

#include "current_document.hpp"
#include "language_guard.hpp"
#include "title_status.hpp"

namespace kelmocut::window {
namespace {

using test_support::LanguageGuard;

// Separates parts in titles and in status texts alike, with three spaces on each side.
const std::u16string dot = u"   \u00B7   ";
// Written in Cyrillic in every language, so the expected titles below append it unchanged.
const std::u16string suffix = u"   \u2014   Келмо-1";

// Leaves statusText at its default; tests that need one set it afterwards. One row is the default
// because a document without rows makes statusBandText answer with its prompt instead of the
// status. The rows are copies of one part, as only their number matters here.
DocumentState stateWith(std::u16string path, bool changed, bool sample, std::size_t rows = 1) {
    DocumentState state;
    state.currentPath = std::move(path);
    state.documentChanged = changed;
    state.showingSample = sample;
    state.currentDocument.rows.assign(rows, PieceRow{{"Post", "2450", "4"}});
    return state;
}

// The name becomes part of the test's name, so it must be unique in its table and made of letters
// and digits only.
struct TitleCase {
    const char* name;
    std::u16string path;
    bool changed;
    bool sample;
    std::u16string title;
};

// GoogleTest builds a new fixture for each case, so the guard puts the language to English before
// every body runs, whatever an earlier test left set.
class TitleInEnglish : public ::testing::TestWithParam<TitleCase> {
protected:
    LanguageGuard language{english};
};

TEST_P(TitleInEnglish, Composes) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(composeTitle(stateWith(c.path, c.changed, c.sample)), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    States, TitleInEnglish,
    ::testing::Values(
        TitleCase{"NewDocument", u"", false, false, u"Cutting planner" + suffix},
        TitleCase{"Example", u"", false, true, u"Cutting planner" + dot + u"Example data" + suffix},
        TitleCase{"EditedNewDocument", u"", true, false, u"* Cutting planner" + suffix},
        TitleCase{"LoadedFile", u"C:\\jobs\\frame.tsv", false, false, u"Cutting planner" + dot + u"frame.tsv" + suffix},
        TitleCase{"ChangedFile", u"C:\\jobs\\frame.tsv", true, false,
                  u"* Cutting planner" + dot + u"frame.tsv" + suffix},
        TitleCase{"ForwardSlashes", u"D:/work/plans/gate.tsv", false, false,
                  u"Cutting planner" + dot + u"gate.tsv" + suffix},
        TitleCase{"MixedSlashes", u"C:\\jobs/2024\\rack.tsv", false, false,
                  u"Cutting planner" + dot + u"rack.tsv" + suffix},
        // A bare name from the command line is shown whole.
        TitleCase{"BareName", u"frame.tsv", false, false, u"Cutting planner" + dot + u"frame.tsv" + suffix},
        // A path wins over the example mark should both ever be present.
        TitleCase{"PathBeatsSample", u"frame.tsv", false, true, u"Cutting planner" + dot + u"frame.tsv" + suffix},
        // A path ending in a separator has an empty name; it is still a path.
        TitleCase{"TrailingSeparator", u"C:\\jobs\\", false, true, u"Cutting planner" + dot + suffix}),
    [](const ::testing::TestParamInfo<TitleCase>& param) { return std::string(param.param.name); });

// Both titles come from the same call under different languages, so the title has to be composed
// anew after a switch.
TEST(Title, FollowsTheLanguageButNotTheSuffix) {
    LanguageGuard language(russian);
    EXPECT_EQ(composeTitle(stateWith(u"", false, true)), u"Раскрой заготовок" + dot + u"Учебные данные" + suffix);
    setCurrentLanguage(kazakh);
    EXPECT_EQ(composeTitle(stateWith(u"", true, false)), u"* Дайындамаларды пішу" + suffix);
}

// An empty document changes the status band but not the title, which still carries the star for
// unsaved changes.
TEST(Title, RowsDoNotMatter) {
    LanguageGuard language(english);
    EXPECT_EQ(composeTitle(stateWith(u"", true, false, 0)), u"* Cutting planner" + suffix);
}

// The flag at the end of band is the one that turns the band amber; it is expected to equal
// changed in each case.
struct BandCase {
    const char* name;
    std::size_t rows;
    bool changed;
    std::u16string statusText;
    StatusBand band;
};

class StatusBandInEnglish : public ::testing::TestWithParam<BandCase> {
protected:
    LanguageGuard language{english};
};

// The path is empty and the sample flag false in all cases, even in the one named Example: the
// band takes its words from statusText and does not work them out from those fields.
TEST_P(StatusBandInEnglish, TextAndColour) {
    const BandCase& c = GetParam();
    DocumentState state = stateWith(u"", c.changed, false, c.rows);
    state.statusText = c.statusText;
    EXPECT_EQ(statusBandText(state), c.band);
}

// Expected in place of the status text whenever the document has no rows.
const std::u16string emptyPrompt = u"Add the first row to calculate the report.";

// Text and colour are decided separately. After the last row is deleted the prompt replaces
// "Unsaved changes", yet the band stays amber because the document is still changed.
INSTANTIATE_TEST_SUITE_P(
    States, StatusBandInEnglish,
    ::testing::Values(
        BandCase{"Example", 3, false, u"Example data", {u"Example data", false}},
        BandCase{"FirstEdit", 3, true, u"Unsaved changes", {u"Unsaved changes", true}},
        BandCase{"Saved", 3, false, u"File saved" + dot + u"frame.tsv", {u"File saved" + dot + u"frame.tsv", false}},
        // Exporting a changed document keeps it changed: still amber.
        BandCase{
            "ExportedChanged", 3, true, u"File saved" + dot + u"frame.csv", {u"File saved" + dot + u"frame.csv", true}},
        // Without rows the prompt replaces whatever the status holds.
        BandCase{"LastRowDeleted", 0, true, u"Unsaved changes", {emptyPrompt, true}},
        BandCase{"NewDocument", 0, false, u"Data stays on this computer", {emptyPrompt, false}},
        BandCase{"BeforeAnyStatus", 0, false, u"", {emptyPrompt, false}}),
    [](const ::testing::TestParamInfo<BandCase>& param) { return std::string(param.param.name); });

// The state has no status text at all, so the prompt can only come from the current language's own
// texts.
TEST(StatusBand, EmptyPromptFollowsTheLanguage) {
    LanguageGuard language(russian);
    EXPECT_EQ(statusBandText(stateWith(u"", false, false, 0)).text, u"Добавьте первую строку, чтобы получить расчёт.");
}

// Holds one expected text per language for the same state. The members english and russian share
// their names with the language constants but are reached only through the case object, so the two
// do not clash.
struct SwitchCase {
    const char* name;
    std::u16string path;
    bool changed;
    bool sample;
    std::u16string english;
    std::u16string russian;
};

class StatusAfterLanguageChange : public ::testing::TestWithParam<SwitchCase> {};

// The same state is asked twice, once in each language, so the answer must depend on the current
// language and not on anything kept from the first call.
TEST_P(StatusAfterLanguageChange, InTheNewLanguage) {
    const SwitchCase& c = GetParam();
    DocumentState state = stateWith(c.path, c.changed, c.sample);
    // No case expects this text, so a result that reused the old status would fail in both
    // languages.
    state.statusText = u"Data loaded" + dot + u"frame.tsv";  // never carried over
    LanguageGuard language(english);
    EXPECT_EQ(statusAfterLanguageChange(state), c.english);
    setCurrentLanguage(russian);
    EXPECT_EQ(statusAfterLanguageChange(state), c.russian);
}

// Unsaved changes come first, with or without a path; then the example mark; anything else gets
// the general text. A loaded file and a new document therefore end up with the same status.
INSTANTIATE_TEST_SUITE_P(
    States, StatusAfterLanguageChange,
    ::testing::Values(SwitchCase{"Example", u"", false, true, u"Example data", u"Учебные данные"},
                      // A loaded file loses its name from the status (the title keeps it).
                      SwitchCase{"LoadedFile", u"C:\\jobs\\frame.tsv", false, false, u"Data stays on this computer",
                                 u"Данные хранятся на вашем компьютере"},
                      SwitchCase{"NewDocument", u"", false, false, u"Data stays on this computer",
                                 u"Данные хранятся на вашем компьютере"},
                      SwitchCase{"ChangedFile", u"C:\\jobs\\frame.tsv", true, false, u"Unsaved changes",
                                 u"Есть несохранённые изменения"},
                      SwitchCase{"ChangedNewDocument", u"", true, false, u"Unsaved changes",
                                 u"Есть несохранённые изменения"}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kelmocut::window
