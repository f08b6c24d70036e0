// The printed pages: what the heading, the totals, the parts list and the
// cut list say in each language, where every box lies (each bar drawn to
// scale, to the pixel), and how long documents are broken into pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "case_names.hpp"
#include "document_state.hpp"
#include "engine_calls.hpp"
#include "language_guard.hpp"
#include "message_catalog.hpp"
#include "page_plan.hpp"
#include "plan_choices.hpp"
#include "text_conversion.hpp"
#include "text_width.hpp"

namespace kelmocut::print {
namespace {

using test_support::PrintTo;

using test_support::choiceFor;
using test_support::exampleState;
using test_support::LanguageGuard;
using test_support::SearchAnswer;
using test_support::stateOf;

// A4 at 300 dpi with the whole sheet printable, as a PostScript printer
// reports it; Letter at 600 dpi with an unprintable border of a quarter
// inch; and a printer of unequal resolutions.
constexpr PageSetup a4{2479, 3508, 0, 0, 2479, 3508, 300, 300};
// 5100 by 6600 pixels at 600 dpi are 8.5 by 11 inches. The 150 pixels kept free on each side leave
// 4800 by 6300.
constexpr PageSetup letter{5100, 6600, 150, 150, 4800, 6300, 600, 600};
// With 200 dpi across and 400 down, a layout that used one resolution for both directions would be
// wrong here though right on the other two. The borders differ as well: 20 pixels on the left, but
// 1654 - 20 - 1600 = 34 on the right.
constexpr PageSetup unequal{1654, 4960, 20, 30, 1600, 4900, 200, 400};

// A fixed day keeps the expected heading independent of the clock.
const std::u16string day = u"2026-12-21";

std::vector<Page> pagesOf(const DocumentState& state, const PageSetup& setup = a4,
                          std::u16string planText = u"First fit") {
    return pagePlan(setup, PrintInputs{state, state.currentReport, std::move(planText), day});
}

// The pointers lead into page.items, so they are valid only while that page lives unchanged; a
// temporary page must not be passed. Without a part, the texts of all parts are returned, in the
// order of the items.
std::vector<const PageText*> textsOf(const Page& page, std::optional<PagePart> part = std::nullopt) {
    std::vector<const PageText*> texts;
    for (const PageItem& item : page.items) {
        const auto* text = std::get_if<PageText>(&item.shape);
        if (text != nullptr && (!part || item.part == *part)) texts.push_back(text);
    }
    return texts;
}

// Keeps the order of the page's items. The tests rely on it, both in whole expected lists and
// where they pick a word by its index.
std::vector<std::string> wordsOf(const Page& page, std::optional<PagePart> part = std::nullopt) {
    std::vector<std::string> words;
    for (const PageText* text : textsOf(page, part)) words.push_back(toUtf8(text->text));
    return words;
}

// The white grounds of a part's boxes: one per piece or offcut.
std::vector<PageRect> boxesOf(const Page& page, PagePart part) {
    std::vector<PageRect> boxes;
    for (const PageItem& item : page.items) {
        const auto* fill = std::get_if<PageFill>(&item.shape);
        // Black fills share the same part values but are no ground of a box, so counting them
        // would spoil the box counts below.
        if (fill != nullptr && item.part == part && !fill->black) boxes.push_back(fill->box);
    }
    return boxes;
}

// The box inside the margins: 15 mm at the sides, 12 mm at top and bottom.
PageRect contentOf(const PageSetup& setup) {
    // Lengths are in tenths of a millimetre, 254 to the inch. The side margin is cut down to whole
    // pixels: 300 × 150 / 254 is 177.
    const std::int32_t side = setup.dpiX * 150 / 254;
    // The top margin is rounded to the nearest pixel instead: at 300 dpi 36000 / 254 is 141.7, and
    // adding 127 first makes it 142. The two roundings differ, and the tests that compare to the
    // pixel depend on it.
    const std::int32_t top = (setup.dpiY * 120 + 127) / 254;
    // Positions count from the corner of the printable area, hence the subtracted offsets. The
    // wider of margin and unprintable border wins: on Letter the side margin of 354 exceeds the
    // border of 150, so the left edge is 354 - 150 = 204 and the right edge 5100 - 354 - 150 =
    // 4596.
    return PageRect{std::max(side, setup.offsetX) - setup.offsetX, std::max(top, setup.offsetY) - setup.offsetY,
                    std::min(setup.paperWidth - side, setup.offsetX + setup.printableWidth) - setup.offsetX,
                    std::min(setup.paperHeight - top, setup.offsetY + setup.printableHeight) - setup.offsetY};
}

// Shared edges count as inside, so a box may fill the outer one completely.
bool inside(const PageRect& inner, const PageRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

class PagePlan : public test_support::InEnglish {};

TEST_F(PagePlan, TheExampleIsOnePageOfHeadingTotalsPartsAndEntries) {
    const std::vector<Page> pages = pagesOf(exampleState(), a4, u"Longer pieces first.");
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(wordsOf(pages[0], PagePart::heading),
              (std::vector<std::string>{"Cutting planner", "Page 1 of 1", "Example data", "2026-12-21",
                                        "Stock length, mm: 6000   ·   Saw kerf, mm: 3", "Longer pieces first."}));
    // The totals cover all four bars, not the three entries. There are 2 + 2 + 4 + 3 = 11 cuts
    // between pieces, which lose 33 mm, and the offcuts are 414 + 414 + 388 + 2831 = 4047.
    EXPECT_EQ(
        wordsOf(pages[0], PagePart::totals),
        (std::vector<std::string>{"Stock bars", "4", "Pieces", "15", "Kerf loss, mm", "33", "Offcuts, mm", "4,047"}));
    EXPECT_EQ(wordsOf(pages[0], PagePart::partsList),
              (std::vector<std::string>{"Parts", "Part", "Length, mm", "Quantity", "Post", "2450", "4", "Crossbar",
                                        "1120", "6", "Strip", "680", "5"}));
    // Bars 1 and 2 hold the same pieces and share an entry. Lengths in this list have grouped
    // digits, such as 5,586, while the parts list shows 2450 as the document has it.
    EXPECT_EQ(wordsOf(pages[0], PagePart::cutList),
              (std::vector<std::string>{"Cut list", "Bars 1–2 (× 2)", "Post × 2 + Strip × 1",
                                        "Used, mm: 5,586   ·   Offcut, mm: 414", "Bar 3", "Crossbar × 5",
                                        "Used, mm: 5,612   ·   Offcut, mm: 388", "Bar 4", "Crossbar × 1 + Strip × 3",
                                        "Used, mm: 3,169   ·   Offcut, mm: 2,831"}));
    // Three drawn bars: pieces named and measured, offcuts measured.
    EXPECT_EQ(boxesOf(pages[0], PagePart::pieceBox).size(), 3U + 5U + 4U);
    // One offcut for each entry, not for each bar: the drawing of bars 1 and 2 is made once.
    EXPECT_EQ(boxesOf(pages[0], PagePart::offcutBox).size(), 3U);
    // Each drawing gives the name and length of its pieces from left to right, then the length of
    // its offcut.
    EXPECT_EQ(wordsOf(pages[0], PagePart::barLabel),
              (std::vector<std::string>{"Post",     "2450",     "Post",     "2450",  "Strip",    "680",  "414",
                                        "Crossbar", "1120",     "Crossbar", "1120",  "Crossbar", "1120", "Crossbar",
                                        "1120",     "Crossbar", "1120",     "388",   "Crossbar", "1120", "Strip",
                                        "680",      "Strip",    "680",      "Strip", "680",      "2,831"}));
}

struct LanguageCase {
    UiLanguage language;
    std::string pageNumber, date, firstEntry, lastEntry, offcuts, nameLabel;
};

class PageLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PageLanguage, SpeaksTheLanguageShownWithItsOwnWordsAndGroups) {
    const LanguageCase& c = GetParam();
    // The guard has to come before exampleState(), because the part names in the example are also
    // in the language shown, as nameLabel checks.
    const LanguageGuard guard(c.language);
    const DocumentState state = exampleState();
    const std::vector<Page> pages =
        pagePlan(a4, PrintInputs{state, state.currentReport, localText("cutHint"), printedDate(2026, 12, 21)});
    ASSERT_EQ(pages.size(), 1U);
    const std::vector<std::string> heading = wordsOf(pages[0], PagePart::heading);
    EXPECT_EQ(heading[0], toUtf8(currentRecord().windowTitle));
    EXPECT_EQ(heading[1], c.pageNumber);
    EXPECT_EQ(heading[2], toUtf8(localText("sample")));
    EXPECT_EQ(heading[3], c.date);
    // The hint, broken into lines where it is longer than the page is wide.
    std::string hint = heading[5];
    // Breaking the hint into lines drops the space at each break, so the lines are joined with
    // one. The hint must be the last thing in the heading for this to work.
    for (std::size_t n = 6; n < heading.size(); ++n) hint += " " + heading[n];
    EXPECT_EQ(hint, toUtf8(localText("cutHint")));
    const std::vector<std::string> cutList = wordsOf(pages[0], PagePart::cutList);
    EXPECT_EQ(cutList[0], toUtf8(currentRecord().resultHeading));
    EXPECT_EQ(cutList[1], c.firstEntry);
    // The heading takes index 0 and each entry three texts, its title, parts and lengths, so the
    // third title is at 1 + 2 × 3 = 7.
    EXPECT_EQ(cutList[7], c.lastEntry);
    // Labels and values alternate, which puts the value of the fourth total at 7.
    EXPECT_EQ(wordsOf(pages[0], PagePart::totals)[7], c.offcuts);
    EXPECT_EQ(wordsOf(pages[0], PagePart::barLabel)[0], c.nameLabel);
}

INSTANTIATE_TEST_SUITE_P(Languages, PageLanguage,
                         ::testing::Values(LanguageCase{russian, "Страница 1 из 1", "21.12.2026", "Заготовки 1–2 (× 2)",
                                                        "Заготовка 4", "4 047", "Стойка"},
                                           LanguageCase{kazakh, "Бет 1 / 1", "21.12.2026", "Дайындамалар 1–2 (× 2)",
                                                        "Дайындама 4", "4 047", "Тірек"},
                                           LanguageCase{english, "Page 1 of 1", "2026-12-21", "Bars 1–2 (× 2)", "Bar 4",
                                                        "4,047", "Post"}));

TEST_F(PagePlan, DrawsEveryBarToScaleToThePixel) {
    for (const PageSetup& setup : {a4, letter, unequal}) {
        const std::vector<Page> pages = pagesOf(exampleState(), setup);
        ASSERT_EQ(pages.size(), 1U);
        const PageRect content = contentOf(setup);
        // Stock 6000: a position p mm lies at left + p × width / 6000, rounded.
        auto at = [&content](std::int64_t mm) {
            // Adding 3000, half of 6000, rounds to the nearest pixel. On A4 the content is 2125
            // pixels wide and starts at 177, so 2450 mm lies at 867.7, rounded to 868, and the
            // edge is at 1045.
            return content.left + static_cast<std::int32_t>((mm * content.width() + 3000) / 6000);
        };
        const std::vector<PageRect> pieces = boxesOf(pages[0], PagePart::pieceBox);
        const std::vector<PageRect> offcuts = boxesOf(pages[0], PagePart::offcutBox);
        // The pieces follow the entries: 0 to 2 belong to bars 1 and 2, 3 to 7 to bar 3, and 8 to
        // 11 to bar 4. The indexes below depend on this count.
        ASSERT_EQ(pieces.size(), 12U);
        ASSERT_EQ(offcuts.size(), 3U);
        // Bar 1: Post, kerf, Post, kerf, Strip, then the offcut to the end.
        const std::int64_t edges[][2] = {{0, 2450}, {2453, 4903}, {4906, 5586}};
        // Each edge is computed from the start of the bar, not from the edge before it, so
        // rounding errors do not add up along the bar.
        for (std::size_t n = 0; n < 3; ++n) {
            EXPECT_EQ(pieces[n].left, at(edges[n][0])) << n;
            EXPECT_EQ(pieces[n].right, at(edges[n][1])) << n;
        }
        // The offcut starts where the last piece ends, with no kerf between them, and runs to the
        // very edge of the content.
        EXPECT_EQ(offcuts[0].left, at(5586));
        EXPECT_EQ(offcuts[0].right, content.right);
        // Bar 4: Crossbar, then three Strips, the last ending at 3169.
        EXPECT_EQ(pieces[8].right, at(1120));
        // The last Strip starts after one Crossbar, two Strips and three kerfs, at 2489, and ends
        // 680 further on at 3169.
        EXPECT_EQ(pieces[11].left, at(1120 + 3 + 680 + 3 + 680 + 3));
        EXPECT_EQ(pieces[11].right, at(3169));
        EXPECT_EQ(offcuts[2].left, at(3169));
        // A bar's boxes share their top and height.
        for (std::size_t n = 1; n < 3; ++n) {
            EXPECT_EQ(pieces[n].top, pieces[0].top);
            EXPECT_EQ(pieces[n].bottom, pieces[0].bottom);
        }
        EXPECT_EQ(offcuts[0].top, pieces[0].top);
    }
}

TEST_F(PagePlan, HatchesOffcutsOnlyAndLabelsWhereTheyFit) {
    // On 6000 mm, a 30 mm piece is 12 pixels wide at A4's 300 dpi: too
    // narrow for its length; 300 mm takes its length but not a long name.
    const DocumentState state = stateOf("6000\t0\nA long name of a part\t300\t1\nB\t30\t1\n");
    const std::vector<Page> pages = pagesOf(state);
    ASSERT_EQ(pages.size(), 1U);
    // A label that does not fit is left out, not shortened: the long name is gone while its length
    // 300 stays, and the piece B shows nothing at all. The offcut is 6000 - 330 = 5670.
    EXPECT_EQ(wordsOf(pages[0], PagePart::barLabel), (std::vector<std::string>{"300", "5,670"}));
    const std::vector<PageRect> offcut = boxesOf(pages[0], PagePart::offcutBox);
    ASSERT_EQ(offcut.size(), 1U);
    std::size_t hatches = 0;
    for (const PageItem& item : pages[0].items) {
        const auto* line = std::get_if<PageLine>(&item.shape);
        if (line == nullptr) continue;
        // Lines are used for hatching alone, so a line with another part here means that something
        // else was drawn with one.
        ASSERT_EQ(item.part, PagePart::hatch);
        ++hatches;
        // Rising to the right at 45 degrees, end to end inside the offcut.
        EXPECT_EQ(line->x2 - line->x1, line->y1 - line->y2);
        // The line runs from its lower left end to its upper right end, so y2 is the top of the
        // box. The added 1 lets the box take in the last pixel at each end, as its right and
        // bottom edges lie just past it.
        EXPECT_TRUE(inside(PageRect{line->x1, line->y2, line->x2 + 1, line->y1 + 1}, offcut[0]));
    }
    // 2 mm apart along a box of about 160 mm.
    EXPECT_GT(hatches, 70U);
    // The offcut's length stands on a white ground inside the offcut.
    const std::vector<PageRect> grounds = boxesOf(pages[0], PagePart::barLabel);
    // Only the offcut's length needs a ground, to keep it clear of the hatching. The label 300
    // stands on a piece, whose box is white already.
    ASSERT_EQ(grounds.size(), 1U);
    EXPECT_TRUE(inside(grounds[0], offcut[0]));
}

TEST_F(PagePlan, AFullBarHasNoOffcutAndABarOfUnknownPiecesIsDrawnWhole) {
    // Two pieces of 500 without kerf use exactly 1000, so the offcut is 0 and gets no box.
    const DocumentState full = stateOf("1000\t0\nA\t500\t2\n");
    const std::vector<Page> pages = pagesOf(full);
    EXPECT_TRUE(boxesOf(pages[0], PagePart::offcutBox).empty());
    EXPECT_EQ(boxesOf(pages[0], PagePart::pieceBox).size(), 2U);

    // A report whose parts cell names no row of the document.
    DocumentState state = stateOf("1000\t0\nA\t500\t1\n");
    // Only the parts cell is changed. The used length and the offcut stay at 500 each, so the bar
    // can still be drawn as one box and its offcut.
    state.currentReport.barRows[0][1] = "Z × 1";
    const std::vector<Page> unknown = pagesOf(state);
    const std::vector<PageRect> pieces = boxesOf(unknown[0], PagePart::pieceBox);
    ASSERT_EQ(pieces.size(), 1U);
    // The single box ends where the offcut begins, so the used length is still drawn to scale.
    EXPECT_EQ(pieces[0].right, boxesOf(unknown[0], PagePart::offcutBox)[0].left);
    // Its used length is its only label, in the middle of the bar.
    const std::vector<const PageText*> labels = textsOf(unknown[0], PagePart::barLabel);
    // A bar whose pieces are unknown has no names to show.
    ASSERT_EQ(labels.size(), 2U);  // the used length, then the offcut's
    EXPECT_EQ(labels[0]->text, u"500");
    // Comparing top plus bottom compares twice the middle and avoids halves; a difference of 1 is
    // half a pixel, lost in rounding.
    EXPECT_LE(std::abs(labels[0]->box.top + labels[0]->box.bottom - pieces[0].top - pieces[0].bottom), 1);
}

// A document of the most rows, 1,000 pieces in all, each bar a single piece
// (every length is above half the stock): 1,000 bars in 300 entries.
std::string largestDocument() {
    std::string text = "100000\t5\n";
    for (int row = 0; row < 300; ++row) {
        // The lengths run from 50001 to 79901, so even the two shortest pieces together exceed the
        // stock of 100000. The quantities add up to 100 × 4 + 200 × 3 = 1000, and equal pieces
        // stand on neighbouring bars, which gives one entry for each row.
        text += "Part number " + std::to_string(row + 1) + "\t" + std::to_string(50001 + row * 100) + "\t" +
                (row < 100 ? "4" : "3") + "\n";
    }
    return text;
}

TEST_F(PagePlan, LongDocumentsKeepEveryEntryOnOnePageAndEveryItemInside) {
    const DocumentState state = stateOf(largestDocument());
    for (const PageSetup& setup : {a4, letter, unequal}) {
        const std::vector<Page> pages = pagesOf(state, setup);
        // Makes sure that the checks below see many page breaks.
        ASSERT_GT(pages.size(), 10U);
        const PageRect content = contentOf(setup);
        // Both counts run on from page to page and start again for each printer, so an entry or
        // row lost or repeated at a page break shows up.
        std::size_t nextBar = 1, partRows = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const std::vector<std::string> heading = wordsOf(pages[p], PagePart::heading);
            ASSERT_GE(heading.size(), 2U);
            EXPECT_EQ(heading[1], "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()));
            // The totals appear on the first page and on no other.
            EXPECT_EQ(wordsOf(pages[p], PagePart::totals).empty(), p != 0);
            for (const PageItem& item : pages[p].items) {
                if (const auto* text = std::get_if<PageText>(&item.shape)) {
                    EXPECT_TRUE(inside(text->box, content)) << toUtf8(text->text);
                    // The box being inside the page is not enough: the text itself, measured in
                    // its font at this resolution, must fit into its box.
                    EXPECT_LE(textWidth(text->text, text->font, setup.dpiX), text->box.width()) << toUtf8(text->text);
                } else if (const auto* fill = std::get_if<PageFill>(&item.shape)) {
                    EXPECT_TRUE(inside(fill->box, content));
                }
            }
            // Every page that the parts list reaches starts its part of the
            // list with the list's column headers.
            const std::vector<std::string> parts = wordsOf(pages[p], PagePart::partsList);
            if (!parts.empty()) {
                // The title "Parts" stands only where the list begins; a page that continues the
                // list starts with the column headers at index 0.
                const std::size_t header = parts[0] == "Parts" ? 1 : 0;
                EXPECT_EQ(parts[header], "Part");
                // What remains after the optional title and the three column headers is three
                // texts for each row.
                partRows += (parts.size() - header - 3) / 3;
            }
            // Each entry is whole on its page: its title, lengths and list,
            // then its drawing (the offcut ends it).
            const std::vector<const PageText*> entries = textsOf(pages[p], PagePart::cutList);
            std::size_t titles = 0;
            for (const PageText* text : entries) {
                const std::string words = toUtf8(text->text);
                // No other text in this document's cut list starts with "Bar": the parts are
                // called "Part number", and the lengths start with "Used".
                if (!words.starts_with("Bar")) continue;
                ++titles;
                const std::string first = "Bars " + std::to_string(nextBar) + "–";
                const std::string single = "Bar " + std::to_string(nextBar);
                // ASSERT, because after one wrong title nextBar would be off and every later title
                // would fail too.
                ASSERT_TRUE(words.starts_with(first) || words == single) << words;
                // The sign × takes two bytes in UTF-8, so 3 bytes past the bracket is the space
                // before the count, which stoul skips: "Bars 1–3 (× 3)" moves nextBar on by 3.
                nextBar += words == single ? 1 : std::stoul(words.substr(words.find("(× ") + 3));
            }
            // Every bar here leaves an offcut, so a drawing moved to another page than its title
            // would make these two counts differ.
            EXPECT_EQ(boxesOf(pages[p], PagePart::offcutBox).size(), titles);
        }
        EXPECT_EQ(partRows, 300U);
        // One past the last of the 1000 bars.
        EXPECT_EQ(nextBar, 1001U);
    }
}

TEST_F(PagePlan, AnEntryTallerThanAPageFlowsOnWithoutLeavingThePage) {
    // Three hundred rows on one bar: its list of parts is longer than a page.
    std::string text = "100000\t0\n";
    // 300 pieces of 300 without kerf take 90000 of the 100000, so all rows go on one bar.
    for (int row = 0; row < 300; ++row) text += "A rather long part name " + std::to_string(row) + "\t300\t1\n";
    const DocumentState state = stateOf(text);
    ASSERT_EQ(state.currentReport.barRows.size(), 1U);
    const std::vector<Page> pages = pagesOf(state);
    const PageRect content = contentOf(a4);
    std::string printed;
    for (const Page& page : pages) {
        for (const PageItem& item : page.items) {
            if (const auto* fill = std::get_if<PageFill>(&item.shape)) {
                EXPECT_TRUE(inside(fill->box, content));
            }
            if (const auto* line = std::get_if<PageText>(&item.shape)) {
                EXPECT_TRUE(inside(line->box, content));
                // Lines are joined with a space across line and page breaks, to make up the list
                // as it was before it was broken.
                if (item.part == PagePart::cutList) printed += toUtf8(line->text) + " ";
            }
        }
    }
    // The whole parts cell must appear in one stretch, so nothing may be lost, repeated or put in
    // between where the list goes on to a new page.
    EXPECT_NE(printed.find(state.currentReport.barRows[0][1]), std::string::npos);
    // The drawing comes after the list and is not divided, so the last page holds all the pieces.
    EXPECT_EQ(boxesOf(pages.back(), PagePart::pieceBox).size(), 300U);
}

TEST_F(PagePlan, PrintsThePlanItIsGiven) {
    const DocumentState state = stateOf(test_support::fewerBarsDocument);
    const window::PlanChoice choice = choiceFor(state, true, SearchAnswer::engine);
    const CutReport& best = window::shownReport(choice, state);
    // If both plans had the same number of bars, the checks below could not tell which of them was
    // printed.
    ASSERT_LT(best.barRows.size(), state.currentReport.barRows.size());
    // The state still carries its own first-fit report; the pages have to follow the report given
    // beside it.
    const std::vector<Page> pages = pagePlan(a4, PrintInputs{state, best, printedPlanText(choice, state), day});
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_EQ(wordsOf(pages[0], PagePart::heading)[4], "Fewest stock bars. No plan has fewer bars.");
    // The first total is the number of bars, here that of the given plan.
    EXPECT_EQ(wordsOf(pages[0], PagePart::totals)[1], best.totals[0]);
    EXPECT_EQ(wordsOf(pages[0], PagePart::cutList)[1], "Bars 1–4 (× 4)");
}

TEST_F(PagePlan, AnEmptyDocumentOrANullPageHasNoPages) {
    EXPECT_TRUE(pagesOf(test_support::emptyState()).empty());
    // A setup with nothing filled in gives an empty list, not a blank page, so callers must be
    // ready for no pages.
    EXPECT_TRUE(pagesOf(exampleState(), PageSetup{}).empty());
}

struct PlanTextCase {
    const char* label;
    std::string_view document;
    // Whether the plan with the fewest bars is asked for; the answer of the search decides whether
    // there is one to show.
    bool fewestBars;
    SearchAnswer answer;
    std::string text;
};

class PrintedPlanText : public ::testing::TestWithParam<PlanTextCase> {};

TEST_P(PrintedPlanText, SaysWhichPlanAndWhatIsProven) {
    const test_support::LanguageGuard guard(english);
    const PlanTextCase& c = GetParam();
    const DocumentState state = stateOf(c.document);
    EXPECT_EQ(toUtf8(printedPlanText(choiceFor(state, c.fewestBars, c.answer), state)), c.text);
}

const std::string rule = "Longer pieces are placed first. Kerf is counted between adjacent pieces.";

// The text describes the plan that is shown, not the one asked for: while the search is pending, a
// request for the fewest bars still gets the first-fit rule. A finished search adds a sentence to
// that rule only if it found fewer bars. For the fewest bars, the text claims proof only with the
// engine's answer; with boundBelow it names the limit 3 instead.
INSTANTIATE_TEST_SUITE_P(
    Plans, PrintedPlanText,
    ::testing::Values(
        PlanTextCase{"FirstFitSearching", test_support::fewerBarsDocument, false, SearchAnswer::pending, rule},
        PlanTextCase{"FirstFitBeaten", test_support::fewerBarsDocument, false, SearchAnswer::engine,
                     rule + " Fewer stock bars will do: 4."},
        PlanTextCase{"FirstFitAlreadyFewest", test_support::englishExample, false, SearchAnswer::engine, rule},
        PlanTextCase{"FewestProven", test_support::fewerBarsDocument, true, SearchAnswer::engine,
                     "Fewest stock bars. No plan has fewer bars."},
        PlanTextCase{"FewestBounded", test_support::fewerBarsDocument, true, SearchAnswer::boundBelow,
                     "Fewest stock bars. No plan can have fewer bars than 3."},
        PlanTextCase{"FewestNotYetKnown", test_support::fewerBarsDocument, true, SearchAnswer::pending, rule}),
    test_support::ByLabel{});

TEST(PrintedHeading, NamesTheDocumentAndTheDayInTheLanguageShown) {
    const test_support::LanguageGuard guard(english);
    DocumentState state = exampleState();
    EXPECT_EQ(printedDocumentName(state), u"Example data");
    // With neither the example nor a path there is no name, and the result is empty, not a made-up
    // title.
    state.showingSample = false;
    EXPECT_EQ(printedDocumentName(state), u"");
    state.currentPath = u"C:\\Work\\shelves.tsv";
    // Only the part after the last backslash is printed, so the folders of the path do not reach
    // the paper.
    EXPECT_EQ(printedDocumentName(state), u"shelves.tsv");
    // Month and day are padded to two digits, so 1 and 5 become 01 and 05.
    EXPECT_EQ(printedDate(2027, 1, 5), u"2027-01-05");
    {
        // The inner block ends this guard before the Kazakh one is made, so the two do not
        // overlap.
        const test_support::LanguageGuard russianGuard(russian);
        EXPECT_EQ(printedDate(2027, 1, 5), u"05.01.2027");
    }
    const test_support::LanguageGuard kazakhGuard(kazakh);
    EXPECT_EQ(printedDate(2026, 12, 21), u"21.12.2026");
}

}  // namespace
}  // namespace kelmocut::print
