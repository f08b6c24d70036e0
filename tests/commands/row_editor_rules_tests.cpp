// The row editor: what it shows for each mode and language, where its
// controls go, and what Apply makes of the fields, failures first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "current_document.hpp"
#include "document_state.hpp"
#include "language_guard.hpp"
#include "layout.hpp"
#include "message_texts.hpp"
#include "row_editor_rules.hpp"
#include "text_conversion.hpp"
#include "tsv_file.hpp"

namespace kelmocut::commands {
namespace {

using test_support::CleanDocumentState;
using test_support::expectSameState;
using test_support::LanguageGuard;
using test_support::messageOf;
using test_support::rangeMessage;

// The example of the current language with stock and kerf that differ from
// the defaults, so that a request showing defaults is caught.
CutDocument exampleDocument() {
    // Reads the record of the current language, so a caller needs its LanguageGuard in place
    // first.
    CutDocument document = parseDocumentText(currentRecord().sampleDocument);
    document.stockText = "6500";
    document.kerfText = "4";
    return document;
}

// Apply and commit against the global state, put back after each test.
class RowEditCommit : public CleanDocumentState {};

// A rowIndex of -1 means a new row when pieces are edited, and no selected row when the stock is
// edited.
struct RequestCase {
    const char* name;
    UiLanguage language;
    std::int32_t rowIndex;
    bool editsStock;
    RowEditRequest expected;
};

// A new row starts with an empty name and 1 for length and quantity, an existing one with its
// cells. In stock mode the row index changes none of the texts but is still carried in the
// request, because it is needed later to keep that row selected.
TEST(RowEditRequests, HoldTheTextsOfEachModeInTheCurrentLanguage) {
    const std::vector<std::u16string> englishColumns{u"Part", u"Length, mm", u"Quantity"};
    const std::vector<std::u16string> russianColumns{u"Деталь", u"Длина, мм", u"Количество"};
    const std::u16string englishStockHint = u"Stock length must be 1 to 100,000 mm. Kerf must be from 0 to 50 mm.";
    const std::u16string russianStockHint =
        u"Длина заготовки должна быть от 1 до 100 000 мм. Ширина пропила должна быть от 0 до 50 мм.";
    const RequestCase cases[] = {
        {"new row, English",
         english,
         -1,
         false,
         {false,
          -1,
          englishColumns,
          {"", "1", "1"},
          u"Add   \u00B7   Cutting planner",
          u"A plan can have up to 1,000 pieces."}},
        {"existing row, English",
         english,
         1,
         false,
         {false,
          1,
          englishColumns,
          {"Crossbar", "1120", "6"},
          u"Edit   \u00B7   Cutting planner",
          u"A plan can have up to 1,000 pieces."}},
        {"stock, nothing selected, English",
         english,
         -1,
         true,
         {true, -1, {u"Stock length, mm", u"Saw kerf, mm"}, {"6500", "4"}, u"Stock", englishStockHint}},
        {"stock, row 2 selected, English",
         english,
         2,
         true,
         {true, 2, {u"Stock length, mm", u"Saw kerf, mm"}, {"6500", "4"}, u"Stock", englishStockHint}},
        {"new row, Russian",
         russian,
         -1,
         false,
         {false,
          -1,
          russianColumns,
          {"", "1", "1"},
          u"Добавить   \u00B7   Раскрой заготовок",
          u"В одном расчёте допускается до 1 000 деталей."}},
        {"existing row, Russian",
         russian,
         0,
         false,
         {false,
          0,
          russianColumns,
          {"Стойка", "2450", "4"},
          u"Изменить   \u00B7   Раскрой заготовок",
          u"В одном расчёте допускается до 1 000 деталей."}},
        {"stock, Russian",
         russian,
         2,
         true,
         {true, 2, {u"Заготовка, мм", u"Пропил, мм"}, {"6500", "4"}, u"Заготовка", russianStockHint}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageGuard language{c.language};
        // The request comes back as an optional. Compared with a plain request, an empty one
        // counts as unequal, so a refused request fails here without being dereferenced.
        EXPECT_EQ(makeRowEditRequest(c.rowIndex, c.editsStock, exampleDocument()), c.expected);
    }
}

// A negative index opens whatever the row count, and -7 does as well as -1. Any other index must
// be below the count, in stock mode too, although no row is edited there: index 3 of three rows
// and index 0 of none are both refused.
TEST(RowEditRequests, OpenOnlyForAnIndexBelowTheRowCount) {
    LanguageGuard language{english};
    const CutDocument example = exampleDocument();  // three rows
    const CutDocument empty;
    struct Case {
        std::int32_t rowIndex;
        bool editsStock;
        // A reference, so the documents must outlive the cases; both are declared before the
        // array.
        const CutDocument& document;
        bool opens;
    };
    const Case cases[] = {
        {2, false, example, true}, {3, false, example, false}, {4, false, example, false},
        {3, true, example, false}, {-1, false, empty, true},   {-1, true, empty, true},
        {0, false, empty, false},  {0, true, empty, false},    {-7, true, example, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.rowIndex << (c.editsStock ? " stock" : " piece") << " of "
                                          << c.document.rows.size());
        EXPECT_EQ(makeRowEditRequest(c.rowIndex, c.editsStock, c.document).has_value(), c.opens);
    }
}

// Without a document argument the request is made from the global state. Setting the document
// alone is enough here, as the request needs no report.
TEST_F(RowEditCommit, RequestReadsTheCurrentDocument) {
    LanguageGuard language{english};
    documentState().currentDocument = exampleDocument();
    EXPECT_EQ(makeRowEditRequest(0, false)->values, (std::vector<std::string>{"Post", "2450", "4"}));
    EXPECT_EQ(makeRowEditRequest(-1, true)->values, (std::vector<std::string>{"6500", "4"}));
    EXPECT_FALSE(makeRowEditRequest(3, false).has_value());
}

// A limit of 0 means that the control has none; the last member of the spec is then false.
ControlSpec control(std::u16string_view className, int id, std::uint32_t style, std::uint32_t exStyle,
                    window::FontRole font, window::LogicalBox box, std::u16string text, std::int32_t limit = 0) {
    return ControlSpec{className, id, style, exStyle, font, box, std::move(text), limit, limit != 0};
}

// Each field takes 43 units of height, so the rows start at 16, 59 and 102. The fields, the hint
// and the Cancel button share one right edge: 225 + 308, 19 + 514 and 392 + 141 all give 533.
TEST(RowEditorLayout, PieceModeCreatesLabelsAndFieldsAlternatelyThenHintAndButtons) {
    LanguageGuard language{english};
    const RowEditorLayout layout = rowEditorLayout(*makeRowEditRequest(1, false, exampleDocument()));
    EXPECT_EQ(layout.clientWidth, 552);
    EXPECT_EQ(layout.clientHeight, 270);
    constexpr window::FontRole bodyFont = window::FontRole::body;
    constexpr window::FontRole smallFont = window::FontRole::small;
    constexpr window::FontRole strongFont = window::FontRole::strong;
    // The order is part of the result. In a Windows dialog the access key of a label moves the
    // focus to the next control that can take it, so each label must come directly before its
    // field. Labels count up from 500 and fields from 300.
    const std::vector<ControlSpec> expected{
        // The labels mark their access keys, which go to their fields.
        control(u"STATIC", 500, 0x50000200, 0, strongFont, {18, 16, 201, 31}, u"&Part"),
        control(u"EDIT", 300, 0x50010080, 0x200, bodyFont, {225, 16, 308, 29}, u"Crossbar", 48),
        control(u"STATIC", 501, 0x50000200, 0, strongFont, {18, 59, 201, 31}, u"&Length, mm"),
        control(u"EDIT", 301, 0x50010080, 0x200, bodyFont, {225, 59, 308, 29}, u"1120", 12),
        control(u"STATIC", 502, 0x50000200, 0, strongFont, {18, 102, 201, 31}, u"&Quantity"),
        control(u"EDIT", 302, 0x50010080, 0x200, bodyFont, {225, 102, 308, 29}, u"6", 12),
        control(u"STATIC", 550, 0x50000080, 0, smallFont, {19, 149, 514, 54}, u"A plan can have up to 1,000 pieces."),
        control(u"BUTTON", 1, 0x50010001, 0, bodyFont, {241, 217, 142, 35}, u"Apply"),
        control(u"BUTTON", 2, 0x50010000, 0, bodyFont, {392, 217, 141, 35}, u"Cancel"),
    };
    EXPECT_EQ(layout.controls, expected);
}

// One field fewer lifts everything below by 43: the hint from 149 to 106, the buttons from 217 to
// 174, and the client height from 270 to 227.
TEST(RowEditorLayout, StockModeHasTwoFieldsAndMovesTheRestUp) {
    LanguageGuard language{russian};
    const RowEditorLayout layout = rowEditorLayout(*makeRowEditRequest(-1, true, exampleDocument()));
    EXPECT_EQ(layout.clientWidth, 552);
    EXPECT_EQ(layout.clientHeight, 227);
    // Two labels, two fields, the hint and two buttons. An ASSERT, because the lines below index
    // up to 6.
    ASSERT_EQ(layout.controls.size(), 7u);
    EXPECT_EQ(layout.controls[0].text, u"&Заготовка, мм");
    EXPECT_EQ(layout.controls[2].text, u"&Пропил, мм");
    EXPECT_EQ(layout.controls[1].text, u"6500");
    EXPECT_EQ(layout.controls[1].textLimit, 48);  // the stock length takes as many units as a name
    EXPECT_EQ(layout.controls[3].id, 301);
    EXPECT_EQ(layout.controls[3].text, u"4");
    // The limit goes by position and not by meaning: 48 for the first field, 12 for those after
    // it.
    EXPECT_EQ(layout.controls[3].textLimit, 12);
    EXPECT_EQ(layout.controls[4].box, (window::LogicalBox{19, 106, 514, 54}));
    EXPECT_EQ(layout.controls[5].box, (window::LogicalBox{241, 174, 142, 35}));
    EXPECT_EQ(layout.controls[5].text, u"Применить");
    EXPECT_EQ(layout.controls[6].box, (window::LogicalBox{392, 174, 141, 35}));
    EXPECT_EQ(layout.controls[6].text, u"Отмена");
}

// The document holds UTF-8 and the controls take UTF-16. The Kazakh name shows a real conversion,
// since widening byte by byte would pass with English text.
TEST(RowEditorLayout, FieldTextsAreTheValuesInUtf16) {
    LanguageGuard language{kazakh};
    const RowEditorLayout layout = rowEditorLayout(*makeRowEditRequest(1, false, exampleDocument()));
    EXPECT_EQ(layout.controls[0].text, u"&Бөлшек");
    EXPECT_EQ(layout.controls[1].text, u"Көлденең тірек");
}

TEST(RowEditorTemplate, IsAnEmptyModalDialogWithCaptionAndSystemMenu) {
    const DialogTemplateWords dialog = rowEditorTemplate();
    EXPECT_EQ(dialogTemplateStyle, 0x80C80880u);
    // The 32-bit style is stored as two 16-bit words, the low one first. The control count is 0,
    // because the controls come from rowEditorLayout; 300 and 125 are the width and height, and
    // the last three zeros stand for no menu, the default class and an empty title.
    EXPECT_EQ(dialog.words, (std::array<std::uint16_t, 12>{0x0880, 0x80C8, 0, 0, 0, 0, 0, 300, 125, 0, 0, 0}));
    // DialogBoxIndirectParamW wants the template DWORD-aligned.
    EXPECT_EQ(alignof(DialogTemplateWords), 4u);
    // Twelve words of two bytes, already a multiple of 4, so the alignment adds no padding.
    EXPECT_EQ(sizeof(DialogTemplateWords), 24u);
}

TEST(RowEditorPlacement, ScalesEachCoordinateOnItsOwn) {
    // Corner by corner, {1, 1, 1, 1} at 150 % would be 1 wide; on its own
    // each 1 becomes 2 (MulDiv rounds 1.5 up).
    EXPECT_EQ(toDeviceBox({1, 1, 1, 1}, 144), (DeviceBox{2, 2, 2, 2}));
    // At 120 dpi the factor is 1.25: 225 gives 281.25 and so 281, 59 gives 73.75 and so 74, 308
    // gives exactly 385, and 29 gives 36.25 and so 36.
    EXPECT_EQ(toDeviceBox({225, 59, 308, 29}, 120), (DeviceBox{281, 74, 385, 36}));
    EXPECT_EQ(toDeviceBox({18, 16, 201, 31}, 96), (DeviceBox{18, 16, 201, 31}));
}

// Each coordinate is the sum of the two owner edges less the dialog's size, halved once: (0 + 800
// - 309) / 2 = 245. Halving the difference in size first and then adding the left edge would give
// -801 in the third case. A dialog larger than its owner starts outside it, at -184 and -104 in
// the last case, and is not moved back.
TEST(RowEditorPlacement, CentresOnTheMainWindowTruncatingTowardZero) {
    struct Case {
        window::DeviceRect owner;
        std::int32_t width, height;
        DevicePoint expected;
    };
    const Case cases[] = {
        {{0, 0, 1000, 800}, 568, 309, {216, 245}},
        {{100, 50, 1101, 851}, 300, 200, {450, 350}},
        // On a monitor left of the primary one: -1601 / 2 is -800, not -801.
        {{-1001, -700, -300, 0}, 300, 101, {-800, -400}},
        {{0, 0, 200, 100}, 568, 309, {-184, -104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.owner.left << "," << c.owner.top << " " << c.width);
        EXPECT_EQ(centreOn(c.owner, c.width, c.height), c.expected);
    }
}

// The buttons have the ids 1 and 2 in the layout. Edit fields send their notifications as commands
// as well, so their ids have to come out as not handled.
TEST(RowEditorCommands, CancelAndApplyAreTheButtonsAndNothingElseIsHandled) {
    const std::pair<int, RowEditorCommand> cases[] = {
        {2, RowEditorCommand::cancel},       {1, RowEditorCommand::apply},        {300, RowEditorCommand::notHandled},
        {302, RowEditorCommand::notHandled}, {550, RowEditorCommand::notHandled}, {0, RowEditorCommand::notHandled},
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(rowEditorCommand(id), expected) << id;
    }
}

// The current document for the Apply tests: the English example, or it
// filled up to the row limit.
CutDocument fullDocument() {
    CutDocument document;
    for (std::size_t i = 0; i < maxPieceRows; ++i) {
        // The names differ and 300 rows of one piece stay below the limit of 1000 pieces, so a
        // further row can fail on the row limit and not on the document it joins.
        document.rows.push_back(PieceRow{{"P" + std::to_string(i), "10", "1"}});
    }
    return document;
}

struct FailureCase {
    const char* name;
    UiLanguage language;
    bool full;  // the 300-row document instead of the example
    std::int32_t rowIndex;
    bool editsStock;
    std::vector<std::u16string> fields;
    // A function and not a text, because the message has to be looked up after the case has set
    // its language.
    std::u16string (*message)();
};

std::u16string invalid() { return localText("invalid"); }
std::u16string badName() { return localText("name"); }
std::u16string tableFull() { return localText("limit"); }
std::u16string repeated() { return localText("repeat"); }
std::u16string tooLong() { return localText("piece"); }
std::u16string tooMany() { return localText("pieceCount"); }
// The range messages name the field they are about: the two piece fields by their column captions,
// stock and kerf by texts of their own. Each must be called in the language of the case.
std::u16string lengthRange() { return rangeMessage(currentRecord().inputColumns[1], u"1\u2013100000"); }
std::u16string quantityRange() { return rangeMessage(currentRecord().inputColumns[2], u"1\u20131000"); }
std::u16string stockRange() { return rangeMessage(localText("length"), u"1\u2013100000"); }
std::u16string kerfRange() { return rangeMessage(localText("kerfName"), u"0\u201350"); }

// Half of a surrogate pair. It has no counterpart in UTF-8, so a field that holds it cannot be
// converted.
const std::u16string loneSurrogate(1, u'\xD800');

// The cases fix the order of the checks. First come the number of fields and the raw text of each;
// then name, length and quantity, or stock and kerf; then the row limit; and last what the plan as
// a whole refuses: a repeated name, a part longer than the stock, too many pieces. Moving a check
// changes which message the user sees when several apply.
TEST_F(RowEditCommit, FailingApplyRaisesTheFirstFailureAndInstallsNothing) {
    // Several values lie just past a limit. 97 Cyrillic letters are 194 bytes, over 192, and that
    // is reported before the name is found too long, whereas 49 Latin letters pass the byte check
    // and fail as a name. The example has 15 pieces, so 986 more make 1001. A stock of 2449 is one
    // short of the longest part, 2450.
    const FailureCase cases[] = {
        // Piece mode, in the order the user meets them.
        {"unpaired surrogate in the name", english, false, -1, false, {u"Po" + loneSurrogate, u"1", u"1"}, invalid},
        {"surrogate in the last field beats an empty name",
         english,
         false,
         -1,
         false,
         {u"", u"1", loneSurrogate},
         invalid},
        {"tab inside the name", english, false, -1, false, {u"Po\tst", u"1", u"1"}, invalid},
        {"carriage return inside the length", english, false, 0, false, {u"Post", u"24\r50", u"4"}, invalid},
        {"cell over 192 bytes", english, false, -1, false, {std::u16string(97, u'д'), u"1", u"1"}, invalid},
        {"empty name, fields as the dialog opens", english, false, -1, false, {u"", u"1", u"1"}, badName},
        {"name of spaces only", english, false, -1, false, {u"   ", u"1", u"1"}, badName},
        {"name of 49 units", english, false, -1, false, {std::u16string(49, u'x'), u"1", u"1"}, badName},
        {"empty name beats a bad length", english, false, -1, false, {u"", u"0", u"1"}, badName},
        {"length 100001", english, false, 1, false, {u"Crossbar", u"100001", u"6"}, lengthRange},
        {"length 0", english, false, -1, false, {u"Beam", u"0", u"1"}, lengthRange},
        {"length with a sign", english, false, -1, false, {u"Beam", u"+5", u"1"}, lengthRange},
        {"quantity 1001", english, false, -1, false, {u"Beam", u"10", u"1001"}, quantityRange},
        {"length before quantity", english, false, -1, false, {u"Beam", u"", u""}, lengthRange},
        {"new row in a full table", english, true, -1, false, {u"Beam", u"10", u"1"}, tableFull},
        {"row check before the row limit", english, true, -1, false, {u"Beam", u"0", u"1"}, lengthRange},
        {"row limit before the engine", english, true, -1, false, {u"P0", u"10", u"1"}, tableFull},
        {"an index past the last row", english, false, 3, false, {u"Beam", u"10", u"1"}, invalid},
        {"repeated name", english, false, -1, false, {u"Post", u"100", u"1"}, repeated},
        {"renaming onto another row", english, false, 2, false, {u"Crossbar", u"680", u"5"}, repeated},
        {"part longer than the stock", english, false, -1, false, {u"Beam", u"6001", u"1"}, tooLong},
        {"more than 1000 pieces", english, false, -1, false, {u"Beam", u"10", u"986"}, tooMany},
        {"Russian range message", russian, false, 0, false, {u"Стойка", u"100001", u"4"}, lengthRange},
        {"Russian repeated name", russian, false, -1, false, {u"Планка", u"10", u"1"}, repeated},
        // Stock mode.
        {"surrogate in the kerf beats a bad stock", english, false, -1, true, {u"0", loneSurrogate}, invalid},
        {"stock 100001", english, false, -1, true, {u"100001", u"3"}, stockRange},
        {"stock 0", english, false, 2, true, {u"0", u"3"}, stockRange},
        {"stock before kerf", english, false, -1, true, {u"", u""}, stockRange},
        {"empty kerf", english, false, -1, true, {u"6000", u""}, kerfRange},
        {"kerf 51", english, false, -1, true, {u"6000", u"51"}, kerfRange},
        {"kerf 60", english, false, -1, true, {u"6000", u"60"}, kerfRange},
        {"kerf with a decimal point", english, false, -1, true, {u"6000", u"2.5"}, kerfRange},
        {"stock shorter than the longest part", english, false, -1, true, {u"2449", u"3"}, tooLong},
        {"Russian kerf message", russian, false, -1, true, {u"6000", u"-1"}, kerfRange},
        // A caller reading the wrong number of fields.
        {"two fields in piece mode", english, false, -1, false, {u"Beam", u"10"}, invalid},
        {"three fields in stock mode", english, false, -1, true, {u"6000", u"3", u"1"}, invalid},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageGuard language{c.language};
        DocumentState& state = documentState();
        // Set anew in each pass and after the guard, since the Russian cases need the Russian
        // example: the name they repeat is one of its rows.
        state = test_support::exampleState();
        if (c.full) {
            state.currentDocument = fullDocument();
            // The report is computed again so that the state starts out consistent, with document
            // and report belonging together.
            state.currentReport = computeReport(state.currentDocument);
        }
        const DocumentState before = state;
        // The list has to be empty before the calls, as the check below takes any entry for a
        // refresh caused by the failed commit.
        refreshes.clear();

        // The request is made for -1, which opens with any document, and gets the index of the
        // case afterwards. Asking for index 3 directly would return an empty optional, and
        // dereferencing that is undefined.
        RowEditRequest request = *makeRowEditRequest(-1, c.editsStock);
        request.rowIndex = c.rowIndex;  // also an index the dialog would not open for
        const std::u16string expected = c.message();
        EXPECT_EQ(messageOf([&] { applyRowEdit(request, c.fields); }), expected);
        // Apply alone has nothing to install. The commit must let the same message through before
        // it touches the state, which the reference below reads directly.
        EXPECT_EQ(messageOf([&] { commitRowEdit(request, c.fields); }), expected);
        expectSameState(state, before);
        EXPECT_TRUE(refreshes.empty());
    }
}

// The candidate is compared as the text it would be saved as, which checks stock, kerf, the order
// of the rows and the exact spelling of the cells at once.
struct SuccessCase {
    const char* name;
    std::int32_t rowIndex;
    bool editsStock;
    std::vector<std::u16string> fields;
    std::string expectedText;  // the candidate as a document text
    std::int32_t expectedRow;
};

// The document is passed in and the result returned, so these cases need no global state and no
// fixture.
TEST(RowEditApply, BuildsTheCandidateAndTheRowToSelect) {
    LanguageGuard language{english};
    const std::string head = "6000\t3\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\n";
    const std::string example = head + "Strip\t680\t5\r\n";
    const std::u16string name48(48, u'x');
    // The limit for a name counts UTF-16 units and not characters: 24 of these make 48 units, the
    // longest name allowed. In UTF-8 they take 96 bytes, well below the 192 of a cell.
    const std::u16string astral24 = [] {
        std::u16string text;
        for (int i = 0; i < 24; ++i) text += u"\U0001D400";  // two units each
        return text;
    }();
    // Spaces and line ends around a value are trimmed, while a carriage return inside one is
    // refused above. Numbers keep their spelling, so 0450 stays as typed. The edges are accepted:
    // 15 + 985 = 1000 pieces, a stock of 2450 for a part of 2450, and a kerf of 0 or 50. A new row
    // is selected at index 3, the old row count.
    const SuccessCase cases[] = {
        {"new row: trimmed, leading zero kept, selected as the last row",
         -1,
         false,
         {u"  Beam  ", u"0450", u" 2\r\n"},
         example + "Beam\t0450\t2\r\n",
         3},
        {"new row with a 48-unit name", -1, false, {name48, u"10", u"1"}, example + toUtf8(name48) + "\t10\t1\r\n", 3},
        {"new row with 24 characters beyond the BMP",
         -1,
         false,
         {astral24, u"10", u"1"},
         example + toUtf8(astral24) + "\t10\t1\r\n",
         3},
        {"new row up to exactly 1000 pieces", -1, false, {u"Beam", u"10", u"985"}, example + "Beam\t10\t985\r\n", 3},
        {"edited row keeps its place and stays selected",
         1,
         false,
         {u"Crossbar", u"1000", u"7"},
         "6000\t3\r\nPost\t2450\t4\r\nCrossbar\t1000\t7\r\nStrip\t680\t5\r\n",
         1},
        {"a row may keep its own name",
         0,
         false,
         {u"Post", u"2450", u"1"},
         "6000\t3\r\nPost\t2450\t1\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n",
         0},
        {"stock and kerf, nothing selected",
         -1,
         true,
         {u" 5000 ", u"0"},
         "5000\t0\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n",
         -1},
        {"stock and kerf, row 2 stays selected",
         2,
         true,
         {u"2450", u"50"},
         "2450\t50\r\nPost\t2450\t4\r\nCrossbar\t1120\t6\r\nStrip\t680\t5\r\n",
         2},
        {"unchanged stock", 0, true, {u"6000", u"3"}, example, 0},
    };
    for (const SuccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        CutDocument document = parseDocumentText(currentRecord().sampleDocument);
        const CutDocument before = document;
        // May be dereferenced without a check, because the cases use no index above 2 and the
        // example has three rows.
        const RowEditRequest request = *makeRowEditRequest(c.rowIndex, c.editsStock, document);
        const RowEdit edit = applyRowEdit(request, c.fields, document);
        EXPECT_EQ(documentToText(edit.candidate), c.expectedText);
        EXPECT_EQ(edit.rowToSelect, c.expectedRow);
        // The edit is made on a copy, so the caller's document stays whole even if the candidate
        // is thrown away.
        EXPECT_EQ(document, before);
    }
}

TEST_F(RowEditCommit, CommittedEditBecomesTheCurrentDocument) {
    LanguageGuard language{english};
    DocumentState& state = documentState();
    state = test_support::exampleState();
    // The path is set by hand to show that an edit keeps it, so the document still belongs to its
    // file.
    state.currentPath = u"C:\\jobs\\frame.tsv";

    commitRowEdit(*makeRowEditRequest(-1, false), {u" Beam", u"0450", u"2"});
    EXPECT_EQ(state.currentDocument.rows.back(), (PieceRow{{"Beam", "0450", "2"}}));
    EXPECT_EQ(state.currentReport, computeReport(state.currentDocument));
    EXPECT_TRUE(state.documentChanged);
    // From here on the document counts as the user's own, and a change of language no longer
    // replaces it with an example.
    EXPECT_FALSE(state.showingSample);
    EXPECT_EQ(state.currentPath, u"C:\\jobs\\frame.tsv");
    EXPECT_EQ(state.statusText, u"Unsaved changes");
    EXPECT_EQ(refreshes, (std::vector<int>{3}));

    // The second commit builds on the first, so Beam must still be there as the fourth row.
    commitRowEdit(*makeRowEditRequest(-1, true), {u"7000", u"0"});
    EXPECT_EQ(state.currentDocument.stockText, "7000");
    EXPECT_EQ(state.currentDocument.kerfText, "0");
    EXPECT_EQ(state.currentDocument.rows.size(), 4u);
    // Each commit adds one refresh with the row to select. The list is not cleared in between,
    // hence 3 for the new row and then -1 for no selection.
    EXPECT_EQ(refreshes, (std::vector<int>{3, -1}));
}

// The fields are compared after trimming, so spaces typed around a value are no change. Without
// this rule, pressing Apply on an untouched dialog would mark the document as changed and end the
// example.
TEST_F(RowEditCommit, AnEditThatChangesNothingCommitsNothing) {
    LanguageGuard language{english};
    DocumentState& state = documentState();
    const DocumentState example = test_support::exampleState();
    struct Case {
        const char* name;
        std::int32_t row;
        bool stock;
        std::vector<std::u16string> fields;
    };
    const Case cases[] = {
        {"a row applied as it opens", 1, false, {u"Crossbar", u"1120", u"6"}},
        {"a row typed again with spaces around", 0, false, {u"  Post ", u"2450", u" 4"}},
        {"stock and kerf applied as they open", 2, true, {u"6000", u"3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are reset for each case, so that a commit made by mistake in one cannot show up in
        // the next.
        state = example;
        refreshes.clear();
        commitRowEdit(*makeRowEditRequest(c.row, c.stock), c.fields);
        expectSameState(state, example);
        EXPECT_TRUE(refreshes.empty());
    }

    // A real change still commits, and so does adding a row equal to none.
    state = example;
    refreshes.clear();
    // The quantity goes from 6 to 7, and that one cell is enough. The refresh selects row 1, the
    // row that was edited.
    commitRowEdit(*makeRowEditRequest(1, false), {u"Crossbar", u"1120", u"7"});
    EXPECT_TRUE(state.documentChanged);
    EXPECT_EQ(refreshes, (std::vector<int>{1}));
}

}  // namespace
}  // namespace kelmocut::commands
