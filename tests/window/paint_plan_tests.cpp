// The picture windowPaintPlan describes: order and kinds of items, the geometry
// of cards, headings and bands, and the texts and colours that follow the
// document state, the plan shown and the language.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "document_state.hpp"
#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "engine_calls.hpp"
#include "paint_plan.hpp"
#include "plan_choice.hpp"
#include "plan_choices.hpp"
#include "ui_language.hpp"
#include "window_printers.hpp"

namespace kelmocut::window {
namespace {

using test_support::choiceFor;
using test_support::emptyState;
using test_support::exampleState;
using test_support::LanguageGuard;
using test_support::narrow;
using test_support::SearchAnswer;
using test_support::stateOf;

// Client 1104 × 777 as the layout records it, with the result list at 520.
constexpr std::int32_t wideWidth = 1104;
// The status band starts 34 above the client's bottom: 777 - 34 = 743, the y expected of the band
// and its two texts.
constexpr std::int32_t wideHeight = 777;
// The result heading and the usage hint start 40 above the list: 520 - 40 = 480.
constexpr std::int32_t wideResultTop = 520;

// The plan member is left at its default here, which stands for no plan. Boxes come back in
// logical pixels, so dpi alters the icon's numbers and not the other boxes.
std::vector<PaintItem> paintWide(const DocumentState& state, std::int32_t dpi = 96) {
    return windowPaintPlan(PaintInputs{wideWidth, wideHeight, wideResultTop, state, dpi});
}

// The plan is passed by address, so it must live until windowPaintPlan returns. A temporary
// argument does, since it lasts to the end of the calling statement.
std::vector<PaintItem> paintWide(const DocumentState& state, const PlanChoice& plan) {
    return windowPaintPlan(PaintInputs{wideWidth, wideHeight, wideResultTop, state, 96, &plan});
}

// Keeps the texts in drawing order and drops the rest, so a TextSlot value is the right index
// however many fills lie between. The items are copied, so the result may outlive the vector
// passed in.
std::vector<TextItem> textsOf(const std::vector<PaintItem>& items) {
    std::vector<TextItem> texts;
    for (const PaintItem& item : items)
        if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(*text);
    return texts;
}

// Does the same for the fills, which are then indexed by FillSlot.
std::vector<FillItem> fillsOf(const std::vector<PaintItem>& items) {
    std::vector<FillItem> fills;
    for (const PaintItem& item : items)
        if (const auto* fill = std::get_if<FillItem>(&item)) fills.push_back(*fill);
    return fills;
}

// The text items in drawing order: title, hint, then label and value of
// each of the four cards, the two headings, the usage hint, the status text
// and the table hint.
enum TextSlot : std::size_t {
    // The enum is unscoped with std::size_t beneath, so its values index a vector without a cast.
    titleSlot = 0,
    hintSlot = 1,
    // Four cards of two texts each take slots 2 to 9, so the next heading is at 2 + 8 = 10. A text
    // added to the cards moves all later slots.
    firstCardSlot = 2,  // label, value, label, value, ...
    partsHeadingSlot = 10,
    resultHeadingSlot = 11,
    usageSlot = 12,
    statusSlot = 13,
    tableHintSlot = 14,
    // Compared with the number of texts before slots are used, so that a missing or extra text
    // stops the test instead of reading a wrong or absent element.
    textCount = 15,
};

// For the last card, index 3, the label is at 2 + 6 = 8 and the value at 9, just before the parts
// heading.
std::size_t labelSlot(std::size_t card) { return firstCardSlot + 2 * card; }
std::size_t valueSlot(std::size_t card) { return firstCardSlot + 2 * card + 1; }

// The fills in drawing order: background, header band, button band, rule,
// card and strip of each card, status band.
enum FillSlot : std::size_t {
    backgroundFill = 0,
    headerFill = 1,
    buttonBandFill = 2,
    ruleFill = 3,
    // Four cards of two fills take 4 to 11, which puts the status band at 12.
    firstCardFill = 4,  // card, strip, card, strip, ...
    statusBandFill = 12,
    fillCount = 13,
};

// The strip comes after its card because it is painted on top of it; for card 3 the two fills are
// 10 and 11.
std::size_t cardFill(std::size_t card) { return firstCardFill + 2 * card; }
std::size_t stripFill(std::size_t card) { return firstCardFill + 2 * card + 1; }

// Later items are drawn over earlier ones, so the order is part of the result: a band has to come
// before the text on it. The plan has 29 items: 13 fills, 15 texts and the icon.
TEST(PaintWindowTest, EnglishExampleIsPaintedInTheThirteenStepsInOrder) {
    const LanguageGuard language(english);
    const std::vector<PaintItem> items = paintWide(exampleState());

    // Item kinds: F fill, I icon, T text.
    std::string kinds;
    // index() is the position of the held type in the PaintItem variant: fill, text, icon.
    // Reordering the variant's types changes the letters without a compile error.
    for (const PaintItem& item : items) kinds += "FTI"[item.index()];
    // The groups are background, header, icon, two header texts, button band and rule; then each
    // card with its strip, label and value; then both headings and the usage hint; then the status
    // band with its two texts.
    EXPECT_EQ(kinds,
              "FFITTFF"
              "FFTT"
              "FFTT"
              "FFTT"
              "FFTT"
              "TTT"
              "FTT");

    // In TextSlot order. The kerf total can be checked by hand: 15 pieces in 4 bars have 11 gaps
    // between neighbours, and 11 × 3 mm = 33.
    const std::vector<std::u16string> expected = {
        u"Cutting planner",
        u"Longer pieces are placed first. Kerf is counted between adjacent pieces.",
        u"Stock bars",
        u"4",
        u"Pieces",
        u"15",
        u"Kerf loss, mm",
        u"33",
        u"Offcuts, mm",
        u"4,047",
        u"Parts   \u00B7   3",
        u"Cut list",
        u"The bar shows how much stock is used",
        u"Example data",
        u"Double-click a row to edit",
    };
    const std::vector<TextItem> texts = textsOf(items);
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(narrow(texts[i].text), narrow(expected[i])) << i;

    // Fonts, colours and alignment of every text, in the same order.
    struct Look {
        FontRole font;
        Colour colour;
        TextAlignment alignment;
    };
    const Look cardLabel{FontRole::small, palette::mutedInk, TextAlignment::left};
    const Look cardValue{FontRole::value, palette::deepGreen, TextAlignment::left};
    // Read by the same index as the texts. Too few rows would still compile, with the last ones
    // value-initialised, so a new text needs its row at the matching place.
    const std::array<Look, textCount> looks = {{
        {FontRole::title, palette::white, TextAlignment::left},
        {FontRole::small, palette::headerHint, TextAlignment::left},
        cardLabel,
        cardValue,
        cardLabel,
        cardValue,
        cardLabel,
        cardValue,
        cardLabel,
        cardValue,
        {FontRole::strong, palette::ink, TextAlignment::left},
        {FontRole::strong, palette::ink, TextAlignment::left},
        {FontRole::small, palette::mutedInk, TextAlignment::right},
        {FontRole::small, palette::white, TextAlignment::left},
        {FontRole::small, palette::tableHint, TextAlignment::right},
    }};
    for (std::size_t i = 0; i < textCount; ++i) {
        SCOPED_TRACE(narrow(texts[i].text));
        EXPECT_EQ(texts[i].font, looks[i].font);
        EXPECT_EQ(texts[i].colour, looks[i].colour);
        EXPECT_EQ(texts[i].alignment, looks[i].alignment);
    }
}

TEST(PaintWindowTest, FixedBandsAndTextsAt1104By777) {
    const LanguageGuard language(english);
    const std::vector<PaintItem> items = paintWide(exampleState());
    const std::vector<FillItem> fills = fillsOf(items);
    const std::vector<TextItem> texts = textsOf(items);
    ASSERT_EQ(fills.size(), fillCount);
    ASSERT_EQ(texts.size(), textCount);

    // Boxes are x, y, width and height. The wide fills run 2 past the client at the right and the
    // bottom, 1104 + 2 and 777 + 2, which leaves room for rounding to device pixels.
    EXPECT_EQ(fills[backgroundFill], (FillItem{{0, 0, 1106, 779}, palette::page}));
    EXPECT_EQ(fills[headerFill], (FillItem{{0, 0, 1106, 86}, palette::deepGreen}));
    EXPECT_EQ(fills[buttonBandFill], (FillItem{{0, 86, 1106, 56}, palette::white}));
    // The rule lies on the last line of the button band, 86 + 56 - 1 = 141, and so has to be
    // painted after it.
    EXPECT_EQ(fills[ruleFill], (FillItem{{0, 141, 1106, 1}, palette::rule}));
    // 743 + 36 = 779, so the band takes in the 2 extra rows, while its texts are 34 high and end
    // at the client's bottom, 777.
    EXPECT_EQ(fills[statusBandFill], (FillItem{{0, 743, 1106, 36}, palette::deepGreen}));

    // Texts on one line share it without overlap: the status text ends at 20 + 632 = 652, where
    // the table hint begins. Both right-aligned hints end at 1083, since 391 + 692 = 652 + 431.
    const struct {
        std::size_t slot;
        LogicalBox box;
    } boxes[] = {
        {titleSlot, {84, 9, 822, 38}},          {hintSlot, {85, 44, 844, 32}},
        {partsHeadingSlot, {20, 236, 259, 39}}, {resultHeadingSlot, {20, 480, 368, 38}},
        {usageSlot, {391, 480, 692, 38}},       {statusSlot, {20, 743, 632, 34}},
        {tableHintSlot, {652, 743, 431, 34}},
    };
    for (const auto& expected : boxes) {
        SCOPED_TRACE(narrow(texts[expected.slot].text));
        EXPECT_EQ(texts[expected.slot].box, expected.box);
    }
}

// The recorded height is rounded to logical pixels, so converting it back can fall short of the
// real bottom. At 192 DPI a bottom of 607 is 303.5 logical pixels; even if cut to 303, the band's
// 2 extra pixels end it at 305, which is 610 on the device.
TEST(PaintWindowTest, StatusBandReachesTheClientsLastRowAtEveryScale) {
    const LanguageGuard language(english);
    const DocumentState state = exampleState();
    // Each whole DPI value is tried, not just the usual scales, and the step of 7 varies the
    // remainder left by the conversion.
    for (std::int32_t dpi = 72; dpi <= 192; ++dpi) {
        for (std::int32_t bottom = 600; bottom <= 1100; bottom += 7) {
            // The height as the layout records it from GetClientRect's bottom.
            const std::int32_t h = toLogical(bottom, dpi);
            const std::vector<FillItem> fills = fillsOf(windowPaintPlan(PaintInputs{900, h, 424, state, dpi}));
            // The dpi has to be the one the height was converted with, or the comparison with
            // bottom means nothing.
            const DeviceRect band = toDeviceRect(fills[statusBandFill].box, dpi);
            // Stops at the first failing pair, as there are 121 × 72 of them.
            ASSERT_GE(band.bottom, bottom) << "dpi " << dpi << ", client bottom " << bottom;
        }
    }
}

TEST(PaintWindowTest, CardsAt1104AreEvenlySpaced) {
    const LanguageGuard language(english);
    const std::vector<PaintItem> items = paintWide(exampleState());
    const std::vector<FillItem> fills = fillsOf(items);
    const std::vector<TextItem> texts = textsOf(items);
    ASSERT_EQ(fills.size(), fillCount);
    ASSERT_EQ(texts.size(), textCount);

    // The cards repeat every 268 pixels, 260 of card and 8 of gap. The last one ends at 824 + 260
    // = 1084, which is 20 from the right edge, just as the first begins 20 from the left.
    const std::int32_t cardX[] = {20, 288, 556, 824};
    // Labels start 15 and values 14 pixels inside their card, so both have to shift with it.
    const std::int32_t labelX[] = {35, 303, 571, 839};
    const std::int32_t valueX[] = {34, 302, 570, 838};
    for (std::size_t card = 0; card < 4; ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(fills[cardFill(card)], (FillItem{{cardX[card], 155, 260, 72}, palette::mintCard}));
        // The strip covers the left 4 pixels of its card, and the first card's strip alone has the
        // accent colour.
        const Colour strip = card == 0 ? palette::accentGreen : palette::softStrip;
        EXPECT_EQ(fills[stripFill(card)], (FillItem{{cardX[card], 155, 4, 72}, strip}));
        EXPECT_EQ(texts[labelSlot(card)].box, (LogicalBox{labelX[card], 161, 237, 21}));
        EXPECT_EQ(texts[valueSlot(card)].box, (LogicalBox{valueX[card], 181, 240, 39}));
    }
}

TEST(PaintWindowTest, CardsAt894ShareTheRemainderUnevenly) {
    const LanguageGuard language(english);
    const DocumentState state = exampleState();
    const std::vector<FillItem> fills = fillsOf(windowPaintPlan(PaintInputs{894, 585, 424, state, 96}));
    ASSERT_EQ(fills.size(), fillCount);

    // a(n) = 0, 215, 431, 646, 862.
    const std::int32_t cardX[] = {20, 235, 451, 666};
    // Each width is a(n + 1) - a(n) less the gap of 8: 215 - 8 = 207, then 216 - 8 = 208. Because
    // differences of the cut values are taken, no remainder is lost and the last card ends at 666
    // + 208 = 874, again 20 from the edge.
    const std::int32_t cardWidth[] = {207, 208, 207, 208};
    for (std::size_t card = 0; card < 4; ++card) {
        SCOPED_TRACE(card);
        EXPECT_EQ(fills[cardFill(card)].box, (LogicalBox{cardX[card], 155, cardWidth[card], 72}));
    }
}

// The base at 96 DPI is 21, 18 and 50, and each number is scaled and rounded by itself.
TEST(PaintWindowTest, IconIsPlacedInDevicePixels) {
    const LanguageGuard language(english);
    const DocumentState state = exampleState();
    const struct {
        std::int32_t dpi;
        IconItem icon;
    } cases[] = {
        {96, {21, 18, 50}},
        {120, {26, 23, 63}},  // 26.25, 22.5 and 62.5 rounded half away from zero
        {144, {32, 27, 75}},  // 31.5 rounds up
        {192, {42, 36, 100}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.dpi);
        const std::vector<PaintItem> items = paintWide(state, expected.dpi);
        ASSERT_GT(items.size(), 2u);
        // The icon is the third item, after background and header, because it lies on the header
        // band. get_if gives null for another kind of item, and the next check reports that before
        // the pointer is used.
        const auto* icon = std::get_if<IconItem>(&items[2]);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(*icon, expected.icon);
        // Everything else stays in logical pixels, whatever the scale.
        EXPECT_EQ(textsOf(items)[usageSlot].box, (LogicalBox{391, 480, 692, 38}));
    }
}

TEST(PaintWindowTest, DocumentWithoutRowsShowsDashesAndTheEmptyTextInEveryLanguage) {
    for (const UiLanguage shown : {russian, kazakh, english}) {
        SCOPED_TRACE(shown);
        // Made anew in each round and destroyed at its end, so the expected texts read below are
        // in the same language as the painted ones.
        const LanguageGuard language(shown);
        // The state is a temporary that is gone after this statement, so a TextItem must not refer
        // into it.
        const std::vector<TextItem> texts = textsOf(paintWide(emptyState()));
        ASSERT_EQ(texts.size(), textCount);
        for (std::size_t card = 0; card < 4; ++card) {
            EXPECT_EQ(narrow(texts[labelSlot(card)].text), narrow(currentRecord().totalLabels[card]));
            // A dash and not 0, although the parts heading below does count 0 rows.
            EXPECT_EQ(narrow(texts[valueSlot(card)].text), "\u2014");
            EXPECT_EQ(texts[valueSlot(card)].font, FontRole::value);
        }
        EXPECT_EQ(narrow(texts[partsHeadingSlot].text), narrow(currentRecord().tableName + u"   \u00B7   0"));
        // The stored status ("local") gives way to the invitation to start.
        EXPECT_EQ(narrow(texts[statusSlot].text), narrow(localText("empty")));
        EXPECT_EQ(texts[statusSlot].colour, palette::white);
    }
}

TEST(PaintWindowTest, LanguageChoosesTextsAndDigitSeparator) {
    // Russian and Kazakh group the digits with a space, English with a comma; the number behind
    // all three texts is 4047.
    const struct {
        UiLanguage language;
        const char16_t* offcuts;
    } cases[] = {
        {russian, u"4 047"},
        {kazakh, u"4 047"},
        {english, u"4,047"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.language);
        const LanguageGuard language(expected.language);
        // Has to be taken after the guard is in place, since currentRecord follows the language
        // chosen at that moment.
        const LanguageRecord& record = currentRecord();
        const std::vector<TextItem> texts = textsOf(paintWide(exampleState()));
        ASSERT_EQ(texts.size(), textCount);
        EXPECT_EQ(narrow(texts[titleSlot].text), narrow(record.windowTitle));
        EXPECT_EQ(narrow(texts[hintSlot].text), narrow(localText("cutHint")));
        // Card 3 shows the offcuts, the one total of the example long enough to be grouped.
        EXPECT_EQ(narrow(texts[valueSlot(3)].text), narrow(expected.offcuts));
        EXPECT_EQ(narrow(texts[partsHeadingSlot].text), narrow(record.tableName + u"   \u00B7   3"));
        EXPECT_EQ(narrow(texts[resultHeadingSlot].text), narrow(record.resultHeading));
        EXPECT_EQ(narrow(texts[usageSlot].text), narrow(localText("usage")));
        EXPECT_EQ(narrow(texts[statusSlot].text), narrow(localText("sample")));
        EXPECT_EQ(narrow(texts[tableHintSlot].text), narrow(localText("tableHint")));
    }
}

// The length that counts is that of the grouped text: up to 17 characters keep the value font, and
// from 18 on the strong font is used. Seventeen digits are therefore over the limit, because their
// 5 separators make 22.
TEST(PaintWindowTest, CardValueFontFollowsTheGroupedLength) {
    const LanguageGuard language(english);
    const struct {
        const char* total;
        const char16_t* shown;
        FontRole font;
    } cases[] = {
        {"0", u"0", FontRole::value},
        {"100000", u"100,000", FontRole::value},
        // 13 digits and 4 separators: exactly 17 units.
        {"1234567890123", u"1,234,567,890,123", FontRole::value},
        // 14 digits and 4 separators: 18 units.
        {"12345678901234", u"12,345,678,901,234", FontRole::strong},
        {"12345678901234567", u"12,345,678,901,234,567", FontRole::strong},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.total);
        DocumentState state = exampleState();
        // Totals are decimal texts in the order of the cards, so totals[1] changes the second card
        // alone.
        state.currentReport.totals[1] = expected.total;
        const std::vector<TextItem> texts = textsOf(paintWide(state));
        ASSERT_EQ(texts.size(), textCount);
        EXPECT_EQ(narrow(texts[valueSlot(1)].text), narrow(expected.shown));
        EXPECT_EQ(texts[valueSlot(1)].font, expected.font);
        // The neighbours keep the value font.
        EXPECT_EQ(texts[valueSlot(0)].font, FontRole::value);
        EXPECT_EQ(texts[valueSlot(2)].font, FontRole::value);
    }
}

// Two independent rules meet here. The colour follows documentChanged, so a finished export of a
// changed document is still amber. The text is statusText unless the document has no rows, when
// the invitation replaces it.
TEST(PaintWindowTest, StatusTextAndItsColourFollowTheDocumentState) {
    const LanguageGuard language(english);
    const struct {
        const char* event;
        bool rows;
        bool changed;
        const char16_t* status;
        const char16_t* shown;
        Colour colour;
    } cases[] = {
        {"example shown", true, false, u"Example data", u"Example data", palette::white},
        {"first edit", true, true, u"Unsaved changes", u"Unsaved changes", palette::changedAmber},
        {"saved", true, false, u"File saved   \u00B7   frame.tsv", u"File saved   \u00B7   frame.tsv", palette::white},
        {"export of a changed document", true, true, u"File saved   \u00B7   cut-report.csv",
         u"File saved   \u00B7   cut-report.csv", palette::changedAmber},
        {"new document", false, false, u"Data stays on this computer", u"Add the first row to calculate the report.",
         palette::white},
        {"last row deleted", false, true, u"Unsaved changes", u"Add the first row to calculate the report.",
         palette::changedAmber},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.event);
        DocumentState state = expected.rows ? exampleState() : emptyState();
        // Cleared in each case, so the "Example data" of the first one comes from statusText and
        // not from this flag.
        state.showingSample = false;
        state.documentChanged = expected.changed;
        state.statusText = expected.status;
        const std::vector<TextItem> texts = textsOf(paintWide(state));
        ASSERT_EQ(texts.size(), textCount);
        EXPECT_EQ(narrow(texts[statusSlot].text), narrow(expected.shown));
        EXPECT_EQ(texts[statusSlot].colour, expected.colour);
        // Nothing else in the band changes colour.
        EXPECT_EQ(texts[tableHintSlot].colour, palette::tableHint);
    }
}

TEST(PaintWindowTest, PartsHeadingCountsRowsInPlainDecimal) {
    const LanguageGuard language(english);
    // The counts run from one digit to three, with 9 and 10 on either side of the first step in
    // length.
    for (const std::size_t rows : {std::size_t{1}, std::size_t{9}, std::size_t{10}, std::size_t{300}}) {
        SCOPED_TRACE(rows);
        DocumentState state = exampleState();
        state.currentDocument.rows.assign(rows, state.currentDocument.rows.front());
        const std::vector<TextItem> texts = textsOf(paintWide(state));
        ASSERT_EQ(texts.size(), textCount);
        EXPECT_EQ(narrow(texts[partsHeadingSlot].text), "Parts   \u00B7   " + std::to_string(rows));
    }
}

TEST(PaintWindowTest, ResultHeadingAndStatusFollowTheRecordedLayout) {
    const LanguageGuard language(english);
    const DocumentState state = exampleState();
    // Odd width: W/3 and W/2 truncate.
    const std::vector<TextItem> texts = textsOf(windowPaintPlan(PaintInputs{895, 600, 431, state, 96}));
    ASSERT_EQ(texts.size(), textCount);
    // The heading line is at 431 - 40 = 391 and the status line at 600 - 34 = 566, so the two
    // follow different inputs.
    EXPECT_EQ(texts[resultHeadingSlot].box, (LogicalBox{20, 391, 298, 38}));
    EXPECT_EQ(texts[usageSlot].box, (LogicalBox{321, 391, 553, 38}));
    EXPECT_EQ(texts[statusSlot].box, (LogicalBox{20, 566, 527, 34}));
    // Because of the truncation the table hint ends at 547 + 326 = 873, one pixel short of the
    // usage hint's 874; at width 1104 both end together.
    EXPECT_EQ(texts[tableHintSlot].box, (LogicalBox{547, 566, 326, 34}));
}

// The plan shown changes the header's hint, the card values and, when there
// is a note, the usage hint's place; everything else is as without a plan.
TEST(PaintWindowTest, HintCardsAndCaptionNoteFollowThePlanShown) {
    const LanguageGuard language(english);
    // First fit needs 5 bars for this document but 4 will do, so the two plans fill the cards
    // differently.
    const DocumentState state = stateOf(test_support::fewerBarsDocument);
    const std::vector<PaintItem> withoutPlan = paintWide(state);
    const std::vector<TextItem> textsWithoutPlan = textsOf(withoutPlan);
    ASSERT_EQ(textsWithoutPlan.size(), textCount);
    const TextItem usage = textsWithoutPlan[usageSlot];
    const LogicalBox noteBox = captionNoteBox(wideWidth, wideResultTop);

    // Bars, pieces, kerf and offcuts. The 12 pieces have 7 gaps in 5 bars and 8 in 4, which at 3
    // mm each makes 21 and 24. The offcuts drop by 6,003: one bar of 6,000 mm less and 3 mm more
    // kerf.
    const std::array<const char16_t*, 4> firstFit = {u"5", u"12", u"21", u"6,099"};
    const std::array<const char16_t*, 4> fewest = {u"4", u"12", u"24", u"96"};
    const std::u16string cutHint = localText("cutHint");
    // The header hint and the values change once the plan with the fewest bars is both chosen and
    // known; until then first fit stays in view. The note depends on both conditions too, and is
    // empty just for first fit while the search is running.
    const struct {
        const char* name;
        bool fewestBars;
        SearchAnswer answer;
        std::u16string hint;
        std::array<const char16_t*, 4> values;
        std::u16string note;  // empty: the usage hint as without a plan
    } cases[] = {
        {"first fit while searching", false, SearchAnswer::pending, cutHint, firstFit, u""},
        {"first fit with fewer bars known", false, SearchAnswer::engine, cutHint, firstFit,
         u"Fewer stock bars will do: 4. Ctrl+B shows the plan."},
        {"fewest bars while searching", true, SearchAnswer::pending, cutHint, firstFit,
         u"Searching for the plan with the fewest stock bars."},
        {"fewest bars known", true, SearchAnswer::engine, u"Fewest stock bars. No plan has fewer bars.", fewest,
         u"Fewest stock bars. Ctrl+B shows the first plan again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanChoice choice = choiceFor(state, c.fewestBars, c.answer);
        const std::vector<PaintItem> items = paintWide(state, choice);
        // A plan may change texts but no fill, so the bands, cards and strips must match in full.
        EXPECT_EQ(fillsOf(items), fillsOf(withoutPlan));
        const std::vector<TextItem> texts = textsOf(items);
        ASSERT_EQ(texts.size(), textCount);

        EXPECT_EQ(narrow(texts[hintSlot].text), narrow(c.hint));
        for (std::size_t card = 0; card < 4; ++card) {
            EXPECT_EQ(narrow(texts[valueSlot(card)].text), narrow(c.values[card])) << card;
        }
        // The note takes over the usage hint's slot, so the count of 15 texts holds with or
        // without it.
        if (c.note.empty()) {
            EXPECT_EQ(texts[usageSlot], usage);
        } else {
            // Something to act on, in the accent colour and the note's box.
            EXPECT_EQ(texts[usageSlot], (TextItem{c.note, noteBox, FontRole::small, palette::accentGreen,
                                                  TextAlignment::right, PaintedText::captionHint}))
                << narrow(texts[usageSlot].text);
        }
        // Whole items are compared, so font, colour and box are covered along with the text.
        for (const std::size_t slot : {titleSlot, partsHeadingSlot, resultHeadingSlot, statusSlot, tableHintSlot}) {
            EXPECT_EQ(texts[slot], textsWithoutPlan[slot]) << narrow(texts[slot].text);
        }
        for (std::size_t card = 0; card < 4; ++card) {
            EXPECT_EQ(texts[labelSlot(card)], textsWithoutPlan[labelSlot(card)]);
            // Just the box is compared here, since the value's text may differ with the plan.
            EXPECT_EQ(texts[valueSlot(card)].box, textsWithoutPlan[valueSlot(card)].box);
        }
    }
}

TEST(PaintWindowTest, CaptionNoteBoxWidensTheUsageHintsBoxToTheLeftOnly) {
    const LanguageGuard language(english);
    const DocumentState state = exampleState();
    // From near the smallest window's client width (894) up, odd widths too.
    for (const std::int32_t width : {894, 895, 1104, 1920}) {
        SCOPED_TRACE(width);
        const std::vector<TextItem> texts = textsOf(windowPaintPlan(PaintInputs{width, 700, 431, state, 96}));
        ASSERT_EQ(texts.size(), textCount);
        const LogicalBox usage = texts[usageSlot].box;
        // The two boxes are computed apart, one within the paint plan and one by captionNoteBox,
        // so both have to be given the same width and result top.
        const LogicalBox note = captionNoteBox(width, 431);
        // Right-aligned on the same line, the note ends where the usage hint does.
        EXPECT_EQ(note.x + note.width, usage.x + usage.width);
        EXPECT_EQ(note.y, usage.y);
        EXPECT_EQ(note.height, usage.height);
        // With the right edge fixed, a smaller x means a wider box. At width 895 the usage hint
        // spans 321 to 874, so the note must begin left of 321 and still end at 874.
        EXPECT_LT(note.x, usage.x);
    }
}

// Complete item lists are compared, so a note, a changed hint or a moved box would each fail the
// case.
TEST(PaintWindowTest, APlanWithNothingToSayPaintsAsWithoutOne) {
    for (const UiLanguage shown : {russian, kazakh, english}) {
        SCOPED_TRACE(shown);
        const LanguageGuard language(shown);
        const DocumentState example = exampleState();
        const DocumentState empty = emptyState();
        const DocumentState fewerBars = stateOf(test_support::fewerBarsDocument);
        const struct {
            const char* name;
            // A reference, so the three states above have to outlive the table.
            const DocumentState& state;
            bool fewestBars;
            SearchAnswer answer;
        } cases[] = {
            // First fit has the fewest bars already: the window looks as it always has.
            {"example searched", example, false, SearchAnswer::engine},
            {"example while searching", example, false, SearchAnswer::pending},
            {"first fit while searching", fewerBars, false, SearchAnswer::pending},
            {"first fit when the search gave no plan", fewerBars, false, SearchAnswer::noPlan},
            {"fewest bars when the search gave no plan", fewerBars, true, SearchAnswer::noPlan},
            {"no rows with the fewest bars chosen", empty, true, SearchAnswer::engine},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // If the search gave no plan, choosing the fewest bars falls back to the first-fit
            // picture. The choice is a temporary whose address goes into the paint inputs; it
            // lives until the comparison is done.
            EXPECT_EQ(paintWide(c.state, choiceFor(c.state, c.fewestBars, c.answer)), paintWide(c.state));
        }
    }
}

}  // namespace
}  // namespace kelmocut::window
