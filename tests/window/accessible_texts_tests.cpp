// What a screen reader is told of the painted texts: the same texts, boxes
// and language as the paint plan, the cards as label and value, the reading
// order among the controls, the changes that are announced, and the names
// of the controls that show none.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "accessible_texts.hpp"
#include "command_ids.hpp"
#include "document_state.hpp"
#include "engine_calls.hpp"
#include "language_guard.hpp"
#include "layout.hpp"
#include "message_catalog.hpp"
#include "paint_plan.hpp"
#include "plan_choices.hpp"
#include "title_status.hpp"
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

// One window size for the accessible texts and the paint plan alike, so that their boxes can be
// compared for equality.
constexpr std::int32_t width = 1104;
constexpr std::int32_t height = 777;
constexpr std::int32_t resultTop = 520;

// The accessible texts, by their place in drawing order.
enum Slot : std::size_t {
    titleSlot = 0,
    hintSlot = 1,
    // Takes slots 2 to 5, one for each card, which is why the next name starts at 6.
    firstCardSlot = 2,  // four cards
    partsHeadingSlot = 6,
    resultHeadingSlot = 7,
    captionHintSlot = 8,
    statusSlot = 9,
    tableHintSlot = 10,
    // Both the expected number of texts and the size of the array of names; a new painted text
    // needs a slot here and moves the ones after it.
    slotCount = 11,
};

std::vector<AccessibleText> textsOf(const DocumentState& state, const PlanChoice* plan = nullptr) {
    // The same inputs as in paintedTexts below, 96 pixels per inch included; if the two differed,
    // the box comparisons would fail for no fault of the texts. Without a plan choice the pointer
    // stays null.
    return accessibleTexts(PaintInputs{width, height, resultTop, state, 96, plan});
}

std::vector<TextItem> paintedTexts(const DocumentState& state, const PlanChoice* plan = nullptr) {
    std::vector<TextItem> texts;
    // Keeps the drawing order and drops whatever is not a text, so positions in the result can be
    // counted on.
    for (const PaintItem& item : windowPaintPlan(PaintInputs{width, height, resultTop, state, 96, plan}))
        if (const auto* text = std::get_if<TextItem>(&item)) texts.push_back(*text);
    return texts;
}

// The painted texts that are not card values, which the cards carry as
// their values instead.
std::vector<TextItem> namedTexts(const std::vector<TextItem>& painted) {
    // Fifteen texts are painted for the example, four of them card values. Without those, eleven
    // are left, and index for index they match the slots above.
    std::vector<TextItem> named;
    for (const TextItem& text : painted)
        if (text.what != PaintedText::cardValue) named.push_back(text);
    return named;
}

// Builds a heading that carries its number inside the name, as the parts heading does; the number
// is therefore no separate value.
std::u16string withCount(const std::u16string& heading, const char16_t* count) {
    return heading + std::u16string(separator) + count;
}

TEST(AccessibleTexts, AreThePaintedTextsInEveryLanguage) {
    for (const UiLanguage language : {russian, kazakh, english}) {
        SCOPED_TRACE(language);
        const LanguageGuard guard(language);
        const LanguageRecord& record = currentRecord();
        // Built after the guard has set the language, like the record above it.
        const DocumentState state = exampleState();
        const std::vector<AccessibleText> texts = textsOf(state);
        ASSERT_EQ(texts.size(), slotCount);

        const std::array<std::u16string, slotCount> names = {record.windowTitle,
                                                             localText("cutHint"),
                                                             record.totalLabels[0],
                                                             record.totalLabels[1],
                                                             record.totalLabels[2],
                                                             record.totalLabels[3],
                                                             withCount(record.tableName, u"3"),
                                                             record.resultHeading,
                                                             localText("usage"),
                                                             localText("sample"),
                                                             localText("tableHint")};
        // Each where the plan paints it; a card around its label and value.
        const std::vector<TextItem> painted = paintedTexts(state);
        // Both lists are needed: the named one lines up with the slots, while the full one still
        // has each card's label and value side by side.
        const std::vector<TextItem> named = namedTexts(painted);
        ASSERT_EQ(named.size(), slotCount);
        for (std::size_t slot = 0; slot < slotCount; ++slot) {
            SCOPED_TRACE(slot);
            // Compared as UTF-8, so a failure prints readable Cyrillic.
            EXPECT_EQ(narrow(texts[slot].name), narrow(names[slot]));
            EXPECT_EQ(texts[slot].role, slot == statusSlot ? AccessibleRole::statusBar : AccessibleRole::staticText);
            // The four cards are left out here because their box is not that of a single painted
            // text; the loop below checks them.
            if (slot < firstCardSlot || slot >= firstCardSlot + 4) {
                EXPECT_EQ(texts[slot].box, named[slot].box);
                EXPECT_EQ(texts[slot].value, u"");
            }
        }
        for (std::size_t card = 0; card < 4; ++card) {
            // In the full list each card takes two places, label then value, starting at 2: card 0
            // is at 2 and 3, card 3 at 8 and 9.
            const TextItem& label = painted[firstCardSlot + 2 * card];
            const TextItem& value = painted[firstCardSlot + 2 * card + 1];
            EXPECT_EQ(narrow(texts[firstCardSlot + card].value), narrow(value.text)) << card;
            const LogicalBox box = texts[firstCardSlot + card].box;
            // A card's box encloses both of its texts: from the top of the label to the bottom of
            // the value, and sideways from the lesser left edge to the greater right one, since
            // either text may be the wider.
            EXPECT_EQ(box.y, label.box.y) << card;
            EXPECT_EQ(box.y + box.height, value.box.y + value.box.height) << card;
            EXPECT_EQ(box.x, std::min(label.box.x, value.box.x)) << card;
            EXPECT_EQ(box.x + box.width, std::max(label.box.x + label.box.width, value.box.x + value.box.width))
                << card;
        }
    }
}

// Each card's total goes with its own label, whatever the plan shown.
TEST(AccessibleTexts, CardsPairEachLabelWithItsTotal) {
    const LanguageGuard guard(english);
    const DocumentState state = stateOf(test_support::fewerBarsDocument);
    // Both choices are made from the same state and outlive the table below, which only points to
    // them.
    const PlanChoice firstFit = choiceFor(state, false, SearchAnswer::engine);
    const PlanChoice fewest = choiceFor(state, true, SearchAnswer::engine);
    const struct {
        const char* name;
        const PlanChoice* plan;
        // Within a plan all four numbers differ, so a value paired with the wrong label cannot
        // pass. Between the plans the pieces stay at 12 while the bars go from 5 to 4, the kerf
        // from 21 to 24 and the offcuts from 6,099 to 96.
        std::array<const char16_t*, 4> values;
    } cases[] = {
        {"first fit", &firstFit, {u"5", u"12", u"21", u"6,099"}},
        {"fewest bars", &fewest, {u"4", u"12", u"24", u"96"}},
    };
    const std::array<const char16_t*, 4> labels = {u"Stock bars", u"Pieces", u"Kerf loss, mm", u"Offcuts, mm"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<AccessibleText> texts = textsOf(state, c.plan);
        ASSERT_EQ(texts.size(), slotCount);
        for (std::size_t card = 0; card < 4; ++card) {
            EXPECT_EQ(narrow(texts[firstCardSlot + card].name), narrow(labels[card]));
            EXPECT_EQ(narrow(texts[firstCardSlot + card].value), narrow(c.values[card]));
        }
    }
}

TEST(AccessibleTexts, EmptyDocumentReadsDashesAndTheEmptyPrompt) {
    for (const UiLanguage language : {russian, english}) {
        SCOPED_TRACE(language);
        const LanguageGuard guard(language);
        const std::vector<AccessibleText> texts = textsOf(emptyState());
        ASSERT_EQ(texts.size(), slotCount);
        // An empty document shows a dash for each total, not a zero; the parts heading below still
        // counts 0.
        for (std::size_t card = 0; card < 4; ++card) EXPECT_EQ(texts[firstCardSlot + card].value, u"\u2014") << card;
        EXPECT_EQ(narrow(texts[statusSlot].name), narrow(localText("empty")));
        EXPECT_EQ(narrow(texts[partsHeadingSlot].name), narrow(withCount(currentRecord().tableName, u"0")));
    }
}

// The note that takes the usage hint's place is read in its place, with the
// plan's hint above; once the fewest bars are shown the note says how to go
// back.
TEST(AccessibleTexts, FewestBarsNoteReplacesTheUsageHint) {
    const LanguageGuard guard(english);
    const DocumentState state = stateOf(test_support::fewerBarsDocument);
    const struct {
        const char* name;
        bool fewestBars;
        SearchAnswer answer;
        std::u16string hint;
        std::u16string caption;
    } cases[] = {
        {"searching, first fit", false, SearchAnswer::pending, localText("cutHint"), localText("usage")},
        {"fewer bars known", false, SearchAnswer::engine, localText("cutHint"),
         u"Fewer stock bars will do: 4. Ctrl+B shows the plan."},
        {"fewest bars shown", true, SearchAnswer::engine, u"Fewest stock bars. No plan has fewer bars.",
         u"Fewest stock bars. Ctrl+B shows the first plan again."},
    };
    // The two hints change at different moments. While the search is pending both stay as they
    // are; a known answer changes only the caption's hint; showing the fewest bars changes the
    // plan's hint as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept in a variable because both calls below take its address and must describe the same
        // choice.
        const PlanChoice choice = choiceFor(state, c.fewestBars, c.answer);
        const std::vector<AccessibleText> texts = textsOf(state, &choice);
        ASSERT_EQ(texts.size(), slotCount);
        EXPECT_EQ(narrow(texts[hintSlot].name), narrow(c.hint));
        EXPECT_EQ(narrow(texts[captionHintSlot].name), narrow(c.caption));
        const std::vector<TextItem> named = namedTexts(paintedTexts(state, &choice));
        // The note has to be reported where it is painted, so its box is taken from the paint plan
        // for the same choice.
        EXPECT_EQ(texts[captionHintSlot].box, named[captionHintSlot].box);
    }
}

// Top to bottom and left to right, the controls among the texts as they
// stand on the screen.
TEST(AccessibleOrder, WalksTextsAndControlsAsTheyStand) {
    const LanguageGuard guard(english);
    const std::vector<AccessibleText> texts = textsOf(exampleState());
    // Laid out for the same width and height as the texts, or the two sets of boxes could not be
    // put in one order.
    const MainLayout layout = layoutControls(width, height);
    const std::vector<ControlBox> controls(layout.controls.begin(), layout.controls.end());
    // The field that does not apply is 0 in both helpers: a text carries its slot, a control its
    // id. The expected entries have to match readingOrder in every field.
    const auto text = [](std::size_t slot) { return AccessibleChild{false, slot, 0}; };
    const auto control = [](std::int32_t id) { return AccessibleChild{true, 0, id}; };
    const std::vector<AccessibleChild> expected = {
        text(titleSlot),
        control(languageBoxId),
        text(hintSlot),
        control(newDocumentCommand),
        control(openCommand),
        control(saveCommand),
        control(exampleCommand),
        control(exportCsvCommand),
        text(firstCardSlot),
        text(firstCardSlot + 1),
        text(firstCardSlot + 2),
        text(firstCardSlot + 3),
        text(partsHeadingSlot),
        control(stockAndKerfCommand),
        control(addRowCommand),
        control(editRowCommand),
        control(deleteRowCommand),
        control(partsListId),
        text(resultHeadingSlot),
        text(captionHintSlot),
        control(resultListId),
        text(statusSlot),
        text(tableHintSlot),
    };
    // The list mixes both kinds on purpose: the language box comes between title and hint, and the
    // two lists are followed by texts. Putting all texts first, or all controls, would fail.
    EXPECT_EQ(readingOrder(texts, controls), expected);
}

TEST(AccessibleChanges, NameTheTextsWhoseNameOrValueChanged) {
    const LanguageGuard guard(english);
    const DocumentState example = exampleState();
    // A copy of the example, so that only the fields set here can cause a difference; the flag and
    // the status text change together.
    DocumentState changed = example;
    changed.documentChanged = true;
    changed.statusText = localText("changed");
    DocumentState saved = example;
    saved.statusText = u"File saved   ·   cut.tsv";
    const std::vector<AccessibleText> before = textsOf(example);
    // The flag alone is changed, and the expected list is empty: a change that is only seen must
    // not be announced.
    const std::vector<AccessibleText> colourOnly = [&] {
        DocumentState amber = example;
        amber.documentChanged = true;  // the status turns amber, its text stays
        return textsOf(amber);
    }();
    const struct {
        const char* name;
        std::vector<AccessibleText> now;
        // Each entry is a slot, whether its name changed and whether its value did. For an emptied
        // document the cards change in value, the parts heading in name, because its count goes
        // from 3 to 0 within the name, and the unchanged hints are absent.
        std::vector<AccessibleChange> expected;
    } cases[] = {
        {"nothing", before, {}},
        {"the colour only", colourOnly, {}},
        {"status", textsOf(changed), {{statusSlot, true, false}}},
        {"saved", textsOf(saved), {{statusSlot, true, false}}},
        {"New: every total and the prompt",
         textsOf(emptyState()),
         {{firstCardSlot, false, true},
          {firstCardSlot + 1, false, true},
          {firstCardSlot + 2, false, true},
          {firstCardSlot + 3, false, true},
          {partsHeadingSlot, true, false},
          {statusSlot, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(accessibleChanges(before, c.now), c.expected);
    }
    // Nothing announced yet: every text is news.
    const std::vector<AccessibleChange> first = accessibleChanges({}, before);
    // With nothing before, each slot is reported once with both flags set, even a text whose value
    // is empty.
    ASSERT_EQ(first.size(), slotCount);
    for (const AccessibleChange& change : first) EXPECT_TRUE(change.name && change.value) << change.text;
}

TEST(AccessibleControlNames, AreTheCaptionsBesideThemInEveryLanguage) {
    const struct {
        UiLanguage language;
        const char16_t* box;
    } cases[] = {{russian, u"Язык"}, {kazakh, u"Тіл"}, {english, u"Language"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const LanguageGuard guard(c.language);
        // Taken while the guard holds, so the two lists are expected to bear the headings of the
        // language under test.
        const LanguageRecord& record = currentRecord();
        const std::vector<ControlName> expected = {
            {languageBoxId, c.box}, {partsListId, record.tableName}, {resultListId, record.resultHeading}};
        // Compared as a whole, so the order counts too: language box, parts list, result list, and
        // no other control.
        EXPECT_EQ(accessibleControlNames(), expected);
    }
}

}  // namespace
}  // namespace kelmocut::window
