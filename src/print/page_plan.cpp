/*
 * Lays out a cut plan as printed pages: lists of texts, fills and lines with positions in the
 * printer's pixels. pagePlan refuses input it cannot lay out and hands the rest to a PageComposer,
 * which prepares a heading common to the pages and then turns the totals, the parts list and the
 * cut list into a sequence of blocks. A block knows its height at once but is drawn later, through
 * a stored function, when paginate has chosen its page and top. Drawing waits until the blocks are
 * spread over pages, because the title line names the page count.
 */
#include "page_plan.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "digit_grouping.hpp"
#include "fonts.hpp"
#include "message_catalog.hpp"
#include "page_metrics.hpp"
#include "text_conversion.hpp"
#include "text_width.hpp"
#include "ui_scale.hpp"

namespace kelmocut::print {

// Taken from the window's body font, so a change of face there changes the printed page too.
std::u16string_view printFace() { return window::fontSpec(window::FontRole::body).face; }

// Negative by the Windows convention for font heights, where a negative value means the character
// height and a positive one the height of the whole cell. A font of 72 tenths at 300 dpi gives
// -30.
std::int32_t printFontHeight(PrintFont font, std::int32_t dpiY) {
    return -window::mulDiv(printFontSpecs[static_cast<std::size_t>(font)].tenthsOfPoint, dpiY, 720);
}

namespace {

using namespace metrics;

// The enumerator's value is the index, so printFontSpecs must list its entries in the order of
// PrintFont.
const PrintFontSpec& specOf(PrintFont font) { return printFontSpecs[static_cast<std::size_t>(font)]; }

// Lengths of the page in the printer's pixels, per axis; a line drawn at
// all is at least a pixel wide.
struct Scale {
    std::int32_t dpiX = 300, dpiY = 300;
    // An inch has 720 tenths of a point. A hairline of 3 tenths at 100 dpi would be 0.4 pixels and
    // vanish without the lower limit of one; gaps measured this way get the same limit.
    std::int32_t pointsX(std::int32_t tenths) const { return std::max(1, window::mulDiv(tenths, dpiX, 720)); }
    std::int32_t pointsY(std::int32_t tenths) const { return std::max(1, window::mulDiv(tenths, dpiY, 720)); }
    // An inch has 254 tenths of a millimetre. There is no lower limit here, so a small measure may
    // come out as 0 on a coarse device; addHatch checks its spacing for that.
    std::int32_t millimetresX(std::int32_t tenths) const { return window::mulDiv(tenths, dpiX, 254); }
    std::int32_t millimetresY(std::int32_t tenths) const { return window::mulDiv(tenths, dpiY, 254); }
    std::int32_t lineHeight(PrintFont font) const {
        // The percentage is multiplied in before the one division, so that nothing is rounded
        // twice: 72 tenths at 300 dpi give 10080 * 300 / 72000 = 42 pixels, 1.4 times the
        // character height of 30.
        return window::mulDiv(specOf(font).tenthsOfPoint * lineSpacingPercent, dpiY, 720 * 100);
    }
    std::int32_t width(std::u16string_view text, PrintFont font) const { return textWidth(text, font, dpiX); }
};

// The content's box in the DC's coordinates: the printable area, kept at
// least the margins away from the sheet's edges. A sheet too small for the
// margins gets the whole printable area.
PageRect contentBox(const PageSetup& setup, const Scale& scale) {
    // A sheet reported as smaller than its printable area is taken to reach at least to that
    // area's far edges.
    const std::int32_t paperWidth = std::max(setup.paperWidth, setup.offsetX + setup.printableWidth);
    const std::int32_t paperHeight = std::max(setup.paperHeight, setup.offsetY + setup.printableHeight);
    const std::int32_t side = scale.millimetresX(sideMarginTenthsMm);
    const std::int32_t topMargin = scale.millimetresY(topMarginTenthsMm);
    // Still in the sheet's coordinates. At 254 dpi the side margin is 150 pixels: a sheet 2100
    // wide with an offset of 50 and a printable width of 2000 gives a box from 150 to 1950.
    PageRect box{std::max(setup.offsetX, side), std::max(setup.offsetY, topMargin),
                 std::min(setup.offsetX + setup.printableWidth, paperWidth - side),
                 std::min(setup.offsetY + setup.printableHeight, paperHeight - topMargin)};
    // Also catches a box turned inside out by margins wider than the sheet, since its width or
    // height is then negative.
    if (box.width() < paperWidth / 2 || box.height() < paperHeight / 2) {
        box = PageRect{setup.offsetX, setup.offsetY, setup.offsetX + setup.printableWidth,
                       setup.offsetY + setup.printableHeight};
    }
    // The DC's origin is the corner of the printable area, not of the sheet, so the offsets come
    // off again: 150 to 1950 with an offset of 50 becomes 100 to 1900.
    return PageRect{box.left - setup.offsetX, box.top - setup.offsetY, box.right - setup.offsetX,
                    box.bottom - setup.offsetY};
}

void addText(std::vector<PageItem>& items, std::u16string text, PageRect box, PrintFont font, PageAlignment alignment,
             PagePart part) {
    // Callers rely on this to leave a text out, as addCutList does with parts that go on lines of
    // their own.
    if (text.empty()) return;
    items.push_back(PageItem{PageText{std::move(text), box, font, alignment}, part});
}

void addFill(std::vector<PageItem>& items, PageRect box, bool black, PagePart part) {
    // Boxes rounded down to nothing at the drawing's scale leave no item.
    if (box.width() <= 0 || box.height() <= 0) return;
    items.push_back(PageItem{PageFill{box, black}, part});
}

// A white box with black sides of the given thickness inside it.
void addFrame(std::vector<PageItem>& items, PageRect box, std::int32_t thicknessX, std::int32_t thicknessY,
              PagePart part) {
    // The white ground goes first because later items lie over earlier ones; after the sides it
    // would cover them.
    addFill(items, box, false, part);
    // Limited to the box so that a side does not stick out of a piece narrower than its own frame.
    const std::int32_t sideX = std::min(thicknessX, box.width());
    const std::int32_t sideY = std::min(thicknessY, box.height());
    addFill(items, PageRect{box.left, box.top, box.right, box.top + sideY}, true, part);
    addFill(items, PageRect{box.left, box.bottom - sideY, box.right, box.bottom}, true, part);
    addFill(items, PageRect{box.left, box.top, box.left + sideX, box.bottom}, true, part);
    addFill(items, PageRect{box.right - sideX, box.top, box.right, box.bottom}, true, part);
}

// Diagonal lines rising to the right, every spacing pixels on a grid fixed
// to the page, from edge to edge of the box (both ends inside it).
void addHatch(std::vector<PageItem>& items, PageRect box, std::int32_t spacing, std::int32_t width) {
    if (box.width() <= 0 || box.height() <= 0 || spacing <= 0) return;
    // Along one line x + y stays the same, so a line is known by that sum. This is the sum at the
    // bottom right pixel; right and bottom themselves lie outside the box.
    const std::int32_t last = box.right - 1 + box.bottom - 1;
    // Finds the first multiple of spacing above the sum at the top left corner: for left 10, top 5
    // and spacing 4, 15 is cut to 12 and then raised to 16. Counting multiples from zero, not from
    // the box, makes the hatches of different boxes line up.
    std::int32_t sum = (box.left + box.top) / spacing * spacing;
    if (sum <= box.left + box.top) sum += spacing;
    for (; sum < last; sum += spacing) {
        // Cuts the line to the box. With left 10, top 5, right 20 and bottom 15, the sum 16 runs
        // from x 10 to x 11, that is from (10, 6) to (11, 5).
        const std::int32_t x1 = std::max(box.left, sum - (box.bottom - 1));
        const std::int32_t x2 = std::min(box.right - 1, sum - box.top);
        if (x1 > x2) continue;
        items.push_back(PageItem{PageLine{x1, sum - x1, x2, sum - x2, width}, PagePart::hatch});
    }
}

std::u16string grouped(std::string_view digits) { return groupDigits(toWide(digits), currentLanguage()); }

// "label: value", the way the heading and the entries pair them.
std::u16string labelled(const std::u16string& label, const std::u16string& value) { return label + u": " + value; }

// A piece of the content: its height, how to draw it at a top, and whether
// it must stand on the same page as the block after it.
struct Block {
    // Includes the empty space below the block, which addGap may still enlarge after draw was
    // made. A draw function that needs its own height therefore keeps a copy from before.
    std::int32_t height = 0;
    // Called by paginate once for each place the block stands in, so it must depend on nothing but
    // top and what it captured; the parts list's header may be drawn on several pages.
    std::function<void(std::vector<PageItem>&, std::int32_t top)> draw;
    bool keepWithNext = false;
    bool partsRow = false;  // a row of the parts list: a page it starts repeats the list's header
};

// The blocks' draw functions capture this, so the composer must stay where it is, and the inputs
// it refers to must stay alive, until compose has returned.
class PageComposer {
public:
    PageComposer(const PageSetup& setup, const PrintInputs& inputs)
        : inputs_(inputs), scale_{setup.dpiX, setup.dpiY}, box_(contentBox(setup, scale_)) {}

    std::vector<Page> compose() {
        // Comes before paginate, which needs headingHeight_ and titleHeight_. The order of the
        // three calls after it is the order of the sections on paper.
        buildHeading();
        addTotals();
        addPartsList();
        addCutList();
        return paginate();
    }

private:
    std::int32_t contentWidth() const { return box_.width(); }

    // Lines of a wrapped text, left-aligned, one block each; the last keeps
    // with the next block when asked.
    void addLines(std::u16string_view text, PrintFont font, PagePart part, bool keepLastWithNext) {
        const std::vector<std::u16string> lines = wrapText(text, font, scale_.dpiX, contentWidth());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            Block block;
            block.height = scale_.lineHeight(font);
            // Ties the lines of one text together, so that a page break falls between them only
            // when the run they belong to is taller than a page.
            block.keepWithNext = n + 1 < lines.size() || keepLastWithNext;
            // Works out the line height again instead of using the block's, which may by then
            // include a gap.
            block.draw = [this, line = lines[n], font, part](std::vector<PageItem>& items, std::int32_t top) {
                addText(items, line, PageRect{box_.left, top, box_.right, top + scale_.lineHeight(font)}, font,
                        PageAlignment::left, part);
            };
            blocks_.push_back(std::move(block));
        }
    }

    void addGap(std::int32_t height) {
        // The gap becomes part of the block above instead of a block of its own, so no page can
        // start with one. It does count when paginate checks whether that block fits.
        if (!blocks_.empty()) blocks_.back().height += height;
    }

    // The heading of every page but its page number: title, the document's
    // name and the date, stock and kerf, the plan, and a rule under them.
    void buildHeading() {
        const CutDocument& document = inputs_.state.currentDocument;
        std::int32_t y = box_.top;
        // Only the room for the title line is reserved here; addPageTitle fills it for each page
        // once the number of pages is known.
        titleHeight_ = scale_.lineHeight(PrintFont::title);
        y += titleHeight_;
        const std::int32_t body = scale_.lineHeight(PrintFont::body);
        const std::int32_t gap = scale_.pointsX(sectionGapTenthsPt);

        const std::int32_t dateWidth = scale_.width(inputs_.dateText, PrintFont::body);
        // The date is measured first and the name wraps in what is left. The limit of one keeps
        // the width positive when the date alone fills the line.
        const std::int32_t nameWidth = std::max(1, contentWidth() - dateWidth - gap);
        const std::vector<std::u16string> nameLines =
            wrapText(printedDocumentName(inputs_.state), PrintFont::body, scale_.dpiX, nameWidth);
        for (std::size_t n = 0; n < nameLines.size(); ++n) {
            addText(heading_, nameLines[n], PageRect{box_.left, y, box_.left + nameWidth, y + body}, PrintFont::body,
                    PageAlignment::left, PagePart::heading);
            // The date stands beside the first line of the name; further lines of the name keep
            // the same narrower width and leave the space under the date empty.
            if (n == 0) {
                addText(heading_, inputs_.dateText, PageRect{box_.right - dateWidth, y, box_.right, y + body},
                        PrintFont::body, PageAlignment::right, PagePart::heading);
            }
            y += body;
        }

        std::u16string stock = labelled(localText("length"), toWide(document.stockText));
        stock += separator;
        stock += labelled(localText("kerfName"), toWide(document.kerfText));
        // Two separate paragraphs, each starting on a new line and wrapped to the full width. The
        // views stay valid because stock and planText both outlive the loop.
        for (const std::u16string_view text : {std::u16string_view(stock), std::u16string_view(inputs_.planText)}) {
            for (std::u16string& line : wrapText(text, PrintFont::body, scale_.dpiX, contentWidth())) {
                addText(heading_, std::move(line), PageRect{box_.left, y, box_.right, y + body}, PrintFont::body,
                        PageAlignment::left, PagePart::heading);
                y += body;
            }
        }
        y += scale_.pointsY(sectionGapTenthsPt) / 2;
        const std::int32_t rule = scale_.pointsY(ruleTenthsPt);
        addFill(heading_, PageRect{box_.left, y, box_.right, y + rule}, true, PagePart::heading);
        y += rule + scale_.pointsY(sectionGapTenthsPt);
        // Covers the rule and the space under it as well, so paginate can start the blocks
        // directly at this distance from the content's top.
        headingHeight_ = y - box_.top;
    }

    // The four totals, each in a framed card: the label over the value.
    void addTotals() {
        const std::vector<std::u16string>& labels = currentRecord().totalLabels;
        const std::vector<std::string>& totals = inputs_.report.totals;
        const std::int32_t padX = scale_.pointsX(cardPaddingTenthsPt);
        const std::int32_t padY = scale_.pointsY(cardPaddingTenthsPt) / 2;
        // The labels decide how many cards there are, while cardLeft divides the width by four:
        // four labels fill the row exactly.
        const std::size_t cards = labels.size();
        std::vector<std::vector<std::u16string>> labelLines;
        std::size_t mostLines = 1;
        for (std::size_t n = 0; n < cards; ++n) {
            // Labels are wrapped for all cards before the height is set, because the card with the
            // most lines decides the height of the whole row.
            labelLines.push_back(wrapText(labels[n], PrintFont::body, scale_.dpiX, cardWidth(n) - 2 * padX));
            mostLines = std::max(mostLines, labelLines.back().size());
        }
        const std::int32_t body = scale_.lineHeight(PrintFont::body);
        const std::int32_t value = scale_.lineHeight(PrintFont::heading);
        Block block;
        block.height = 2 * padY + static_cast<std::int32_t>(mostLines) * body + value;
        // The height is captured before addGap adds the section's gap to the block; otherwise the
        // frames would stretch down over that gap.
        block.draw = [this, labelLines, totals, padX, padY, body, value, height = block.height](
                         std::vector<PageItem>& items, std::int32_t top) {
            for (std::size_t n = 0; n < labelLines.size(); ++n) {
                const std::int32_t left = cardLeft(n);
                const std::int32_t right = left + cardWidth(n);
                addFrame(items, PageRect{left, top, right, top + height}, scale_.pointsX(frameTenthsPt),
                         scale_.pointsY(frameTenthsPt), PagePart::totals);
                std::int32_t y = top + padY;
                for (const std::u16string& line : labelLines[n]) {
                    addText(items, line, PageRect{left + padX, y, right - padX, y + body}, PrintFont::body,
                            PageAlignment::left, PagePart::totals);
                    y += body;
                }
                // Measured up from the bottom, so the values stand on one line across the cards
                // even where one label takes two lines and another takes one.
                y = top + height - padY - value;
                // A total missing from the report is printed as 0, so its card is not left blank.
                const std::u16string text = n < totals.size() ? grouped(totals[n]) : u"0";
                addText(items, text, PageRect{left + padX, y, right - padX, y + value}, PrintFont::heading,
                        PageAlignment::left, PagePart::totals);
            }
        };
        blocks_.push_back(std::move(block));
        addGap(scale_.pointsY(sectionGapTenthsPt));
    }

    std::int32_t cardLeft(std::size_t n) const {
        // Rounding the edges rather than the widths leaves no pixel over: a width of 1001 gives
        // edges at 0, 250, 500, 750 and 1001, so the last card is 251 wide. The product is formed
        // in 64 bits.
        return box_.left + static_cast<std::int32_t>(contentWidth() * static_cast<std::int64_t>(n) / 4);
    }
    std::int32_t cardWidth(std::size_t n) const { return cardLeft(n + 1) - cardLeft(n); }

    // The parts list's columns: where each starts and ends.
    std::int32_t lengthLeft() const { return box_.left + contentWidth() * nameColumnPercent / 100; }
    // The quantity column takes what the other two leave: in a content width of 1000 the lengths
    // start at 600 and the quantities at 800.
    std::int32_t quantityLeft() const {
        return box_.left + contentWidth() * (nameColumnPercent + lengthColumnPercent) / 100;
    }

    void addPartsList() {
        // The section's title keeps with the header, and the header with the first row, so neither
        // is left alone at the foot of a page unless the three are taller than a page together.
        addLines(currentRecord().tableName, PrintFont::heading, PagePart::partsList, true);
        const std::vector<std::u16string>& columns = currentRecord().inputColumns;
        const std::int32_t header = scale_.lineHeight(PrintFont::heading);
        const std::int32_t rule = scale_.pointsY(frameTenthsPt);
        const std::int32_t gap = scale_.pointsX(cardPaddingTenthsPt);
        partsHeader_.height = header + rule;
        partsHeader_.keepWithNext = true;
        // The first two columns end a gap before the next one starts, so right-aligned lengths do
        // not touch the quantities.
        partsHeader_.draw = [this, columns, header, rule, gap](std::vector<PageItem>& items, std::int32_t top) {
            const PageRect cells[3] = {{box_.left, top, lengthLeft() - gap, top + header},
                                       {lengthLeft(), top, quantityLeft() - gap, top + header},
                                       {quantityLeft(), top, box_.right, top + header}};
            for (std::size_t n = 0; n < 3 && n < columns.size(); ++n) {
                addText(items, columns[n], cells[n], PrintFont::heading,
                        n == 0 ? PageAlignment::left : PageAlignment::right, PagePart::partsList);
            }
            addFill(items, PageRect{box_.left, top + header, box_.right, top + header + rule}, true,
                    PagePart::partsList);
        };
        // A copy joins the sequence; the member stays behind for paginate to repeat on later
        // pages.
        blocks_.push_back(partsHeader_);

        const std::int32_t body = scale_.lineHeight(PrintFont::body);
        const std::int32_t hairline = scale_.pointsY(hairlineTenthsPt);
        const std::vector<PieceRow>& rows = inputs_.state.currentDocument.rows;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::string>& cells = rows[r].cells;
            // Cells missing from a short row print as empty. The reference to the row is used only
            // within this pass of the loop; the draw function captures finished strings.
            auto cell = [&cells](std::size_t n) { return n < cells.size() ? toWide(cells[n]) : std::u16string(); };
            // The wrapping width must match the name's box in the draw function below, or lines
            // would be broken for a different width than they are drawn in.
            std::vector<std::u16string> nameLines =
                wrapText(cell(0), PrintFont::body, scale_.dpiX, lengthLeft() - gap - box_.left);
            Block block;
            block.partsRow = true;
            block.height = static_cast<std::int32_t>(nameLines.size()) * body + hairline;
            block.draw = [this, nameLines = std::move(nameLines), length = cell(1), quantity = cell(2), body, hairline,
                          gap](std::vector<PageItem>& items, std::int32_t top) {
                std::int32_t y = top;
                for (const std::u16string& line : nameLines) {
                    addText(items, line, PageRect{box_.left, y, lengthLeft() - gap, y + body}, PrintFont::body,
                            PageAlignment::left, PagePart::partsList);
                    y += body;
                }
                // Length and quantity stand on the first line of a name that wraps.
                addText(items, length, PageRect{lengthLeft(), top, quantityLeft() - gap, top + body}, PrintFont::body,
                        PageAlignment::right, PagePart::partsList);
                addText(items, quantity, PageRect{quantityLeft(), top, box_.right, top + body}, PrintFont::body,
                        PageAlignment::right, PagePart::partsList);
                // After the loop y is just below the last line of the name, where the room for the
                // hairline was added to the height.
                addFill(items, PageRect{box_.left, y, box_.right, y + hairline}, true, PagePart::partsList);
            };
            blocks_.push_back(std::move(block));
        }
        addGap(scale_.pointsY(sectionGapTenthsPt));
    }

    static std::u16string groupTitle(const BarGroup& group) {
        // A single bar gets its number alone. A run from 3 to 7 with a count of 5 reads "3–7 (×
        // 5)" after the word for bars.
        if (group.count() == 1) return localText("bar") + u' ' + decimalText(group.first);
        return localText("bars") + u' ' + decimalText(group.first) + u'\u2013' + decimalText(group.last) +
               u" (\u00D7 " + decimalText(group.count()) + u')';
    }

    void addCutList() {
        addLines(currentRecord().resultHeading, PrintFont::heading, PagePart::cutList, true);
        const std::vector<std::u16string>& columns = currentRecord().resultColumns;
        const std::int32_t gap = scale_.pointsX(sectionGapTenthsPt);
        for (const BarGroup& group : groupBars(inputs_.report)) {
            const std::u16string title = groupTitle(group);
            // Column 2 of the result names the used length and column 3 the offcut; a catalog
            // record with fewer columns gives an empty label instead of a read past the end.
            std::u16string lengths = labelled(columns.size() > 2 ? columns[2] : u"", grouped(group.used));
            lengths += separator;
            lengths += labelled(columns.size() > 3 ? columns[3] : u"", grouped(group.offcut));
            const std::int32_t titleWidth = scale_.width(title, PrintFont::heading);
            const std::int32_t lengthsWidth = scale_.width(lengths, PrintFont::body);
            const std::u16string parts = toWide(group.parts);
            const std::int32_t partsWidth = scale_.width(parts, PrintFont::body);
            // One line when all three fit on it: the bars, their parts, and
            // their lengths at the right; else the parts on lines of their
            // own, and the lengths too when they do not fit beside the bars.
            const bool oneLine = titleWidth + gap + partsWidth + gap + lengthsWidth <= contentWidth();
            if (oneLine || titleWidth + gap + lengthsWidth <= contentWidth()) {
                Block block;
                block.height = scale_.lineHeight(PrintFont::heading);
                block.keepWithNext = true;
                // When the parts do not fit, an empty string is captured and addText drops it, so
                // one draw function serves both layouts.
                block.draw = [this, title, titleWidth, lengths, lengthsWidth, parts = oneLine ? parts : u"", gap,
                              height = block.height](std::vector<PageItem>& items, std::int32_t top) {
                    const std::int32_t bottom = top + height;
                    addText(items, title, PageRect{box_.left, top, box_.left + titleWidth, bottom}, PrintFont::heading,
                            PageAlignment::left, PagePart::cutList);
                    addText(items, parts,
                            PageRect{box_.left + titleWidth + gap, top, box_.right - lengthsWidth - gap, bottom},
                            PrintFont::body, PageAlignment::left, PagePart::cutList);
                    addText(items, lengths, PageRect{box_.right - lengthsWidth, top, box_.right, bottom},
                            PrintFont::body, PageAlignment::right, PagePart::cutList);
                };
                blocks_.push_back(std::move(block));
            } else {
                addLines(title, PrintFont::heading, PagePart::cutList, true);
                addLines(lengths, PrintFont::body, PagePart::cutList, true);
            }
            // Keeps the last line of the parts with the block after it, so an entry's texts and
            // its drawn bar form one run and stay on one page where they fit.
            if (!oneLine) addLines(parts, PrintFont::body, PagePart::cutList, true);
            addDrawing(group);
        }
    }

    // The bar drawn to scale across the content's width: each piece a framed
    // box with its name and length where they fit, the kerfs the gaps
    // between them, and the offcut a hatched box with its length.
    void addDrawing(const BarGroup& group) {
        const CutDocument& document = inputs_.state.currentDocument;
        const std::optional<std::int32_t> stock = readDecimal(document.stockText);
        const std::optional<std::int32_t> kerf = readDecimal(document.kerfText);
        const std::optional<std::int32_t> used = readDecimal(group.used);
        // Without readable measures the entry keeps its texts and gets no drawing. The stock must
        // be above zero because xOf divides by it.
        if (!stock || *stock <= 0 || !kerf || !used) return;
        const std::int32_t padY = scale_.pointsY(barPaddingTenthsPt);
        // The same calculation as Scale::lineHeight, with the closer spacing for labels.
        const std::int32_t label =
            window::mulDiv(specOf(PrintFont::label).tenthsOfPoint * labelSpacingPercent, scale_.dpiY, 720 * 100);
        const std::int32_t barHeight = 2 * padY + 2 * label;
        const std::int32_t before = scale_.pointsY(drawingGapTenthsPt);
        Block block;
        // The space above the bar and the space between entries both belong to the block, so
        // neither needs a call to addGap.
        block.height = before + barHeight + scale_.pointsY(entryGapTenthsPt);
        // The pieces are worked out once, here. The document is captured by reference, which holds
        // because it lives in the inputs, and these outlast the drawing.
        block.draw = [this, &document, pieces = barPieces(document, group.parts, static_cast<std::uint64_t>(*used)),
                      stock = *stock, kerf = *kerf, used = *used, offcut = group.offcut, padY, label, barHeight,
                      before](std::vector<PageItem>& items, std::int32_t top) {
            const std::int32_t y = top + before;
            // Turns a distance along the bar into a position, rounded to the nearest pixel: with
            // 6000 mm on 1800 pixels, 1002 mm gives 301. Edges are computed from the bar's start,
            // so rounding does not add up from piece to piece, and the full stock length ends
            // exactly at the content's right edge.
            auto xOf = [this, stock](std::int64_t mm) {
                return box_.left + static_cast<std::int32_t>((mm * contentWidth() + stock / 2) / stock);
            };
            const std::int32_t frameX = scale_.pointsX(frameTenthsPt);
            const std::int32_t frameY = scale_.pointsY(frameTenthsPt);
            const std::int32_t labelPad = scale_.pointsX(labelPaddingTenthsPt);
            auto labelFits = [&](const std::u16string& text, const PageRect& box) {
                return scale_.width(text, PrintFont::label) + 2 * labelPad <= box.width();
            };
            // A name over a length where the name fits, else the length alone
            // in the middle of the bar.
            auto twoLines = [&](const PageRect& box, const std::u16string& upper, const std::u16string& lower) {
                const PageRect inner{box.left + labelPad, box.top, box.right - labelPad, box.bottom};
                if (!upper.empty() && labelFits(upper, box)) {
                    addText(items, upper, PageRect{inner.left, y + padY, inner.right, y + padY + label},
                            PrintFont::label, PageAlignment::centre, PagePart::barLabel);
                    addText(items, lower, PageRect{inner.left, y + padY + label, inner.right, y + padY + 2 * label},
                            PrintFont::label, PageAlignment::centre, PagePart::barLabel);
                } else {
                    const std::int32_t middle = y + (barHeight - label) / 2;
                    addText(items, lower, PageRect{inner.left, middle, inner.right, middle + label}, PrintFont::label,
                            PageAlignment::centre, PagePart::barLabel);
                }
            };
            std::int64_t at = 0;
            if (pieces.empty()) {
                // A bar whose pieces cannot be told: its used part as one box.
                const PageRect box{xOf(0), y, xOf(used), y + barHeight};
                addFrame(items, box, frameX, frameY, PagePart::pieceBox);
                const std::u16string length = groupDigits(decimalText(used), currentLanguage());
                if (labelFits(length, box)) twoLines(box, std::u16string(), length);
                at = used;
            }
            for (const DrawnPiece& piece : pieces) {
                const std::int64_t end = at + static_cast<std::int64_t>(piece.length);
                const PageRect box{xOf(at), y, xOf(end), y + barHeight};
                addFrame(items, box, frameX, frameY, PagePart::pieceBox);
                // No check of the index or the number of cells is needed: barPieces returns pieces
                // only when all rows have at least three cells, and piece.row is an index into
                // those rows.
                const std::vector<std::string>& cells = document.rows[piece.row].cells;
                const std::u16string length = toWide(cells[1]);
                // A piece too narrow for its length gets no label at all, not even a name that
                // would fit.
                if (labelFits(length, box)) twoLines(box, toWide(cells[0]), length);
                // The next piece starts after the saw's cut: lengths 1000 and 800 with a kerf of 3
                // run from 0 to 1000 and from 1003 to 1803, which is also the used length
                // barPieces matches against.
                at = end + kerf;
            }
            // A bar used up to its full length has no offcut box.
            if (used < stock) {
                const PageRect box{xOf(used), y, xOf(stock), y + barHeight};
                addFrame(items, box, frameX, frameY, PagePart::offcutBox);
                // The hatching stays inside the frame; an offcut so narrow that its frame fills it
                // leaves addHatch nothing to draw.
                addHatch(items, PageRect{box.left + frameX, box.top + frameY, box.right - frameX, box.bottom - frameY},
                         scale_.millimetresX(hatchSpacingTenthsMm), scale_.pointsX(hatchTenthsPt));
                const std::u16string text = grouped(offcut);
                // The label's white ground must fit between the frame's sides, which is why both
                // are added to the width when it is compared.
                const std::int32_t width = scale_.width(text, PrintFont::label) + 2 * labelPad;
                if (width + 2 * frameX <= box.width()) {
                    const std::int32_t left = box.left + (box.width() - width) / 2;
                    const std::int32_t middle = y + (barHeight - label) / 2;
                    const PageRect ground{left, middle, left + width, middle + label};
                    // Laid over the hatching and under the text, so the lines do not run through
                    // the digits; the three must stay in this order.
                    addFill(items, ground, false, PagePart::barLabel);
                    addText(items, text, ground, PrintFont::label, PageAlignment::centre, PagePart::barLabel);
                }
            }
        };
        blocks_.push_back(std::move(block));
    }

    std::vector<Page> paginate() {
        struct Placement {
            // Points into blocks_ or at partsHeader_, so neither may change once placing has
            // begun.
            const Block* block;
            std::int32_t top;
        };
        std::vector<std::vector<Placement>> placed(1);
        const std::int32_t bodyTop = box_.top + headingHeight_;
        const std::int32_t bodyHeight = box_.bottom - bodyTop;
        std::int32_t y = bodyTop;
        // Blocks kept together are placed as one run, unless together they
        // are taller than a page: then they flow, each block a run of its
        // own, until the rest of them fits.
        std::size_t runEnd = 0;
        for (std::size_t n = 0; n < blocks_.size(); ++n) {
            const Block& block = blocks_[n];
            // The whole run was found to fit when its first block was placed, so the others follow
            // without a check of their own.
            if (n < runEnd) {
                placed.back().push_back(Placement{&block, y});
                y += block.height;
                continue;
            }
            // The run: this block and those it keeps with.
            runEnd = n + 1;
            while (runEnd < blocks_.size() && blocks_[runEnd - 1].keepWithNext) ++runEnd;
            std::int32_t needed = 0;
            for (std::size_t k = n; k < runEnd; ++k) needed += blocks_[k].height;
            // On a page with room for 1000, three tied blocks of 400 need 1200, so the first is
            // placed alone. The remaining two form a run of 800, which no longer fits below it and
            // moves to the next page together.
            if (needed > bodyHeight) {
                runEnd = n + 1;
                needed = block.height;
            }
            // The first row of the list usually follows the header within one run and skips this
            // code; a later row that opens a new page gets the header repeated above it.
            const std::int32_t header = block.partsRow ? partsHeader_.height : 0;
            // A block taller than the page is still placed when the page is empty, since moving it
            // on would leave a blank page and gain no room.
            if (!placed.back().empty() && y + needed > box_.bottom) {
                placed.emplace_back();
                y = bodyTop;
                if (header > 0) {
                    placed.back().push_back(Placement{&partsHeader_, y});
                    y += header;
                }
            }
            placed.back().push_back(Placement{&block, y});
            y += block.height;
        }

        std::vector<Page> pages(placed.size());
        for (std::size_t p = 0; p < placed.size(); ++p) {
            std::vector<PageItem>& items = pages[p].items;
            // placed.size() is final here, so each page can state the total number of pages.
            addPageTitle(items, p + 1, placed.size());
            // The heading was laid out at the content's top, which is the same on each page, so
            // its items are copied unchanged.
            items.insert(items.end(), heading_.begin(), heading_.end());
            for (const Placement& placement : placed[p]) placement.block->draw(items, placement.top);
        }
        return pages;
    }

    void addPageTitle(std::vector<PageItem>& items, std::size_t page, std::size_t pages) const {
        const std::u16string number =
            localText("page") + u' ' + decimalText(page) + u' ' + localText("pageOf") + u' ' + decimalText(pages);
        // The number is measured first, and the title's box ends a gap before it, so the two boxes
        // on this line do not overlap.
        const std::int32_t numberWidth = scale_.width(number, PrintFont::body);
        const std::int32_t top = box_.top;
        addText(
            items, currentRecord().windowTitle,
            PageRect{box_.left, top, box_.right - numberWidth - scale_.pointsX(sectionGapTenthsPt), top + titleHeight_},
            PrintFont::title, PageAlignment::left, PagePart::heading);
        addText(items, number, PageRect{box_.right - numberWidth, top, box_.right, top + titleHeight_}, PrintFont::body,
                PageAlignment::right, PagePart::heading);
    }

    const PrintInputs& inputs_;
    // Must be declared before box_: members are initialised in the order of their declaration, and
    // contentBox reads the scale.
    Scale scale_;
    PageRect box_;
    std::vector<PageItem> heading_;  // laid out at the content's top
    std::int32_t titleHeight_ = 0;
    std::int32_t headingHeight_ = 0;
    Block partsHeader_;
    // In reading order; complete before paginate takes pointers to its elements.
    std::vector<Block> blocks_;
};

}  // namespace

// An empty result means there is nothing to lay out: no rows, or a page setup without a usable
// area or resolution.
std::vector<Page> pagePlan(const PageSetup& setup, const PrintInputs& inputs) {
    if (inputs.state.currentDocument.rows.empty()) return {};
    if (setup.printableWidth <= 0 || setup.printableHeight <= 0 || setup.dpiX <= 0 || setup.dpiY <= 0) return {};
    // The temporary composer lives until compose has returned, which covers the calls of the draw
    // functions that point back to it.
    return PageComposer(setup, inputs).compose();
}

}  // namespace kelmocut::print
