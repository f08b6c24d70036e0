// Captions, headers and cells in the current language, the row selected
// after a refresh and the enabled buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "command_ids.hpp"
#include "cut_document.hpp"
#include "language_guard.hpp"
#include "message_error.hpp"
#include "table_views.hpp"

namespace kelmocut::window {
namespace {

using test_support::LanguageGuard;
using Cells = std::vector<std::vector<std::u16string>>;

// Sets only the two texts; everything else keeps its default, so there are no rows. Nothing is
// checked here, which lets a test store ill-formed bytes and see how the caption code takes them.
CutDocument documentWith(std::string stock, std::string kerf) {
    CutDocument document;
    document.stockText = std::move(stock);
    document.kerfText = std::move(kerf);
    return document;
}

// The comparison covers order as well as text, and the stock button must stay last because a later
// test reads it with back(). The default document supplies the 6000 and 3 in that caption.
TEST(ButtonCaptions, English) {
    LanguageGuard language(english);
    const std::vector<ButtonCaption> expected{
        {newDocumentCommand, u"New"},  {openCommand, u"Open TSV"},        {saveCommand, u"Save TSV"},
        {exampleCommand, u"Example"},  {exportCsvCommand, u"Export CSV"}, {editRowCommand, u"Edit"},
        {deleteRowCommand, u"Delete"}, {addRowCommand, u"+  Add"},        {stockAndKerfCommand, u"Stock  6000 / 3 mm"},
    };
    EXPECT_EQ(buttonCaptions(CutDocument{}), expected);
}

// The unit in the last caption changes with the language along with the words, while the numbers
// come from the document.
TEST(ButtonCaptions, Russian) {
    LanguageGuard language(russian);
    const std::vector<ButtonCaption> expected{
        {newDocumentCommand, u"Новый"},
        {openCommand, u"Открыть TSV"},
        {saveCommand, u"Сохранить TSV"},
        {exampleCommand, u"Пример"},
        {exportCsvCommand, u"Экспорт в CSV"},
        {editRowCommand, u"Изменить"},
        {deleteRowCommand, u"Удалить"},
        {addRowCommand, u"+  Добавить"},
        {stockAndKerfCommand, u"Заготовка  12500 / 0 мм"},
    };
    EXPECT_EQ(buttonCaptions(documentWith("12500", "0")), expected);
}

TEST(ButtonCaptions, StockAndKerfAreShownAsTypedAndFollowTheLanguage) {
    // No grouping and no reformatting of what the user typed.
    LanguageGuard language(kazakh);
    // 007 keeps its zeros and 100000 gets no separator, although the same number in a result row
    // would read 100,000 in English.
    EXPECT_EQ(buttonCaptions(documentWith("100000", "007")).back().caption, u"Дайындама  100000 / 007 мм");
    // Captions are worked out on each call, so switching the language needs nothing more than
    // asking for them again.
    setCurrentLanguage(english);
    EXPECT_EQ(buttonCaptions(documentWith("100000", "007")).back().caption, u"Stock  100000 / 007 mm");
}

// The byte C3 opens a two-byte UTF-8 sequence, and here the text ends before the second byte. The
// error must come out of the call instead of a caption with a damaged character.
TEST(ButtonCaptions, IllFormedStockTextRaisesInvalid) {
    LanguageGuard language(english);
    try {
        static_cast<void>(buttonCaptions(documentWith("6000\xC3", "3")));
        // Reached only when nothing was thrown; without it the test would pass on a silent
        // success. An exception of another type is not caught here and fails the test too.
        ADD_FAILURE() << "no MessageError";
    } catch (const MessageError& error) {
        EXPECT_EQ(error.text(), u"Check the format and values in the TSV file.");
    }
}

// The five result headers match the five cells that resultListCells makes for each bar, so a
// column added to one has to be added to the other.
TEST(ListHeaders, FollowTheLanguage) {
    LanguageGuard language(english);
    EXPECT_EQ(partsColumns(), (std::vector<std::u16string>{u"Part", u"Length, mm", u"Quantity"}));
    EXPECT_EQ(resultColumns(),
              (std::vector<std::u16string>{u"No.", u"Parts", u"Used, mm", u"Offcut, mm", u"Utilisation"}));
    setCurrentLanguage(russian);
    EXPECT_EQ(partsColumns(), (std::vector<std::u16string>{u"Деталь", u"Длина, мм", u"Количество"}));
    EXPECT_EQ(resultColumns(),
              (std::vector<std::u16string>{u"№", u"Детали", u"Занято, мм", u"Остаток, мм", u"Заполнение"}));
    setCurrentLanguage(kazakh);
    EXPECT_EQ(partsColumns(), (std::vector<std::u16string>{u"Бөлшек", u"Ұзындығы, мм", u"Саны"}));
    EXPECT_EQ(resultColumns(),
              (std::vector<std::u16string>{u"№", u"Бөлшектер", u"Жұмсалды, мм", u"Қалдық, мм", u"Қолданылуы"}));
}

// Grouping goes by column position, not by content: only the third and fourth cells change. 12345
// in the first cell stays whole, and so does the 1000 in "1000 × 6". The minus sign stays outside
// the groups, so -1234 becomes -1,234.
TEST(ListCells, ResultRowsGroupUsedAndOffcutOnly) {
    const std::vector<std::vector<std::string>> bars{
        {"1", "Post \xC3\x97 2 + Strip \xC3\x97 1", "5586", "414"},
        {"12345", "1000 \xC3\x97 6", "100000", "-1234"},
    };
    // The bar number and the parts text keep their digits as reported.
    EXPECT_EQ(listCells(bars, true, english), (Cells{{u"1", u"Post × 2 + Strip × 1", u"5,586", u"414"},
                                                     {u"12345", u"1000 × 6", u"100,000", u"-1,234"}}));
    EXPECT_EQ(listCells(bars, true, russian), (Cells{{u"1", u"Post × 2 + Strip × 1", u"5 586", u"414"},
                                                     {u"12345", u"1000 × 6", u"100 000", u"-1 234"}}));
    // With the flag off the language makes no difference to the digits; every cell comes back as
    // stored.
    EXPECT_EQ(listCells(bars, false, english),
              (Cells{{u"1", u"Post × 2 + Strip × 1", u"5586", u"414"}, {u"12345", u"1000 × 6", u"100000", u"-1234"}}));
}

// The share is cut, not rounded: 5999 of 6000 is 99.98 and shows as 99%. An empty text means no
// share can be given: a used length that is blank or not a number, one above the stock, or a stock
// of 0, which would divide by zero. Nothing used is a real share and shows as 0%.
TEST(ListCells, TheUtilisationColumnHoldsTheUsedShareAsText) {
    struct Case {
        const char* used;
        const char* stock;
        UiLanguage language;
        std::u16string expected;
    };
    const Case
        cases
            [] =
                {
                    {"5586", "6000", russian, u"93 %"},  // 93.1
                    {"5586", "6000", english, u"93%"},
                    {"5999", "6000", english, u"99%"},  // rounded down: 100 only for a bar used to its end
                    {"6000", "6000", english, u"100%"},
                    {"1", "100000", english, u"0%"},
                    {"0", "6000", english, u"0%"},
                    {"6001", "6000", english, u""},  // above the stock, which the engine never reports
                    {"", "6000", english, u""},
                    {"12a", "6000", english, u""},
                    {"100", "0", english, u""},
                };
    for (const Case& c : cases) {
        EXPECT_EQ(utilisationText(c.used, c.stock, c.language), c.expected) << c.used << " of " << c.stock;
    }
    // The second bar has only two cells. resultListCells fills it up to five with empty texts, and
    // a missing used length leaves the share empty instead of showing 0 %.
    const std::vector<std::vector<std::string>> bars{{"1", "Post \xC3\x97 2 + Strip \xC3\x97 1", "5586", "414"},
                                                     {"2", "Strip \xC3\x97 3"}};
    EXPECT_EQ(resultListCells(bars, "6000", kazakh),
              (Cells{{u"1", u"Post × 2 + Strip × 1", u"5 586", u"414", u"93 %"}, {u"2", u"Strip × 3", u"", u"", u""}}));
}

// Part lengths and quantities stay ungrouped, 11200 included, even in Russian, where a result row
// would separate the thousands.
TEST(ListCells, PartsRowsAreShownAsStored) {
    const std::vector<PieceRow> rows{{{"Стойка", "2450", "4"}}, {{"Crossbar", "11200", "1000"}}};
    EXPECT_EQ(listCells(rows, false, russian), (Cells{{u"Стойка", u"2450", u"4"}, {u"Crossbar", u"11200", u"1000"}}));
}

// Unlike resultListCells, listCells neither pads nor cuts. With grouping on it must therefore cope
// with rows that end before the third cell, and it leaves a fifth one, 9012, as it is.
TEST(ListCells, RowsKeepTheirOwnLength) {
    const std::vector<std::vector<std::string>> rows{{}, {"1"}, {"1", "a", "1234", "5678", "9012"}};
    EXPECT_EQ(listCells(rows, true, english), (Cells{{}, {u"1"}, {u"1", u"a", u"1,234", u"5,678", u"9,012"}}));
    // The element type is spelled out because listCells takes both PieceRow and plain string
    // vectors, and an empty braced list would not say which.
    EXPECT_TRUE(listCells(std::vector<PieceRow>{}, false, english).empty());
}

// The byte FF never occurs in UTF-8. It sits in the second row, so a good first row must not lead
// to a partial result: the whole call fails.
TEST(ListCells, IllFormedCellRaisesInvalid) {
    LanguageGuard language(english);
    const std::vector<PieceRow> rows{{{"ok", "1", "1"}}, {{"bad\xFF", "1", "1"}}};
    try {
        static_cast<void>(listCells(rows, false, english));
        ADD_FAILURE() << "no MessageError";
    } catch (const MessageError& error) {
        EXPECT_EQ(error.text(), u"Check the format and values in the TSV file.");
    }
}

// requested is signed because a list without a selection reports -1; an empty selected means that
// no row gets selected.
struct SelectCase {
    int requested;
    std::size_t rowCount;
    std::optional<std::size_t> selected;
};

class RowToSelect : public ::testing::TestWithParam<SelectCase> {};

// A request past the end lands on the last row: 1000 of 3 gives 2. Negative requests have to be
// sorted out before any comparison with the unsigned row count, since -1 converted to std::size_t
// is huge and would be clamped to row 2 instead of giving nothing.
TEST_P(RowToSelect, ClampsToTheLastRow) {
    const SelectCase& c = GetParam();
    EXPECT_EQ(rowToSelect(c.requested, c.rowCount), c.selected) << "requested " << c.requested << " of " << c.rowCount;
}

// With no rows there is no last index to clamp to; computing 0 - 1 in std::size_t would wrap, so
// the empty list has to be handled first.
INSTANTIATE_TEST_SUITE_P(Cases, RowToSelect,
                         ::testing::Values(SelectCase{0, 3, 0}, SelectCase{2, 3, 2},
                                           // After deleting the last row the new last one.
                                           SelectCase{3, 3, 2}, SelectCase{1000, 3, 2}, SelectCase{299, 300, 299},
                                           SelectCase{0, 1, 0},
                                           // No rows: nothing, whatever was asked.
                                           SelectCase{0, 0, std::nullopt}, SelectCase{5, 0, std::nullopt},
                                           // Language change with nothing selected.
                                           SelectCase{-1, 3, std::nullopt}, SelectCase{-7, 3, std::nullopt},
                                           SelectCase{-1, 0, std::nullopt}));

// A selection of -1 stands for none. The flags are in the order in which commandStates returns the
// buttons.
struct StatesCase {
    std::size_t rowCount;
    int selection;
    bool add, edit, remove, save, exportCsv;
};

class CommandStates : public ::testing::TestWithParam<StatesCase> {};

// Compared index by index, so the order of the commands is part of what is tested. The id is
// checked beside the flag to show a swapped pair even when both have the same state.
TEST_P(CommandStates, EnabledButtons) {
    const StatesCase& c = GetParam();
    const std::array<CommandState, 5> expected{{
        {addRowCommand, c.add},
        {editRowCommand, c.edit},
        {deleteRowCommand, c.remove},
        {saveCommand, c.save},
        {exportCsvCommand, c.exportCsv},
    }};
    const std::array<CommandState, 5> states = commandStates(c.rowCount, c.selection);
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(states[i].id, expected[i].id);
        EXPECT_EQ(states[i].enabled, expected[i].enabled)
            << "button " << expected[i].id << " with " << c.rowCount << " rows, selection " << c.selection;
    }
}

// Add needs fewer than 300 rows: 299 allows one more, 300 does not, and 301 must not turn it on
// again, so a test for exactly 300 would fail. Edit and Delete depend only on the selection and
// still work in a full table. Save and Export need at least one row, selected or not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandStates,
    ::testing::Values(
        // An empty document: only Add.
        StatesCase{0, -1, true, false, false, false, false},
        // Rows without a selection: no Edit or Delete.
        StatesCase{3, -1, true, false, false, true, true}, StatesCase{3, 0, true, true, true, true, true},
        StatesCase{3, 2, true, true, true, true, true},
        // Add stops at the row limit.
        StatesCase{299, 298, true, true, true, true, true}, StatesCase{300, 299, false, true, true, true, true},
        StatesCase{300, -1, false, false, false, true, true}, StatesCase{301, -1, false, false, false, true, true}));

}  // namespace
}  // namespace kelmocut::window
