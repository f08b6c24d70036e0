// The printed plan as a list of pages, each a list of items in the printer's
// device pixels: texts in one of four fonts, solid boxes, frames and lines.
// The shell draws each item as it comes on the printer's DC, in black on
// white; nothing here touches GDI, so every page can be checked item by item
// and the tests know exactly what a printout holds.
//
// Every page starts with the same heading: the program's title and the page
// number, the document's name and the date, the stock length and the kerf,
// and which plan it is with what is proven about it. The first page then
// holds the four totals and the parts list (continued on the next pages when
// it is long), and after it comes the cut list: one entry per run of equal
// bars, with its pieces, used length and offcut, and the bar drawn to scale
// across the printable width. No entry is split between pages unless it is
// taller than a page by itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "current_document.hpp"
#include "cut_report.hpp"
#include "plan_choice.hpp"

namespace kelmocut::print {

// The page as the printer's DC describes it (GetDeviceCaps): the whole
// sheet (PHYSICALWIDTH, PHYSICALHEIGHT), where the printable area starts on
// it (PHYSICALOFFSETX, PHYSICALOFFSETY), the printable area's size (HORZRES,
// VERTRES) and the resolution (LOGPIXELSX, LOGPIXELSY). All in device pixels.
struct PageSetup {
    std::int32_t paperWidth = 0;
    std::int32_t paperHeight = 0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    std::int32_t printableWidth = 0;
    std::int32_t printableHeight = 0;
    std::int32_t dpiX = 300;
    std::int32_t dpiY = 300;
    bool operator==(const PageSetup&) const = default;
};

// A rectangle in the DC's coordinates (origin at the printable area's top
// left corner), right and bottom exclusive.
struct PageRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool operator==(const PageRect&) const = default;
};

// The printout's fonts, all in the program's body face.
enum class PrintFont : std::size_t {
    title,    // the program's title in the heading
    heading,  // section headings and the entries' bar numbers
    body,     // everything else
    label,    // the labels inside a drawn bar
};
inline constexpr std::size_t printFontCount = 4;

struct PrintFontSpec {
    std::int32_t tenthsOfPoint;  // character height
    std::int32_t weight;         // a FW_* value of CreateFontW
};

// Indexed by PrintFont.
inline constexpr std::array<PrintFontSpec, printFontCount> printFontSpecs{{
    {140, 700},
    {100, 700},
    {90, 400},
    {75, 400},
}};

// The face of every printed text: the window's body face.
std::u16string_view printFace();

// The height argument of CreateFontW for a font at a vertical resolution:
// negative, a character height.
std::int32_t printFontHeight(PrintFont font, std::int32_t dpiY);

enum class PageAlignment { left, right, centre };

// One line of black text in a box, vertically centred, on a transparent
// background. The box is always wide enough for the text.
struct PageText {
    std::u16string text;
    PageRect box;
    PrintFont font = PrintFont::body;
    PageAlignment alignment = PageAlignment::left;
    bool operator==(const PageText&) const = default;
};

// A box filled in black (rules, the frames' sides) or in white (the ground
// behind a label drawn over a hatch).
struct PageFill {
    PageRect box;
    bool black = true;
    bool operator==(const PageFill&) const = default;
};

// A straight black line from one point to the other (both ends included),
// of the given width: the hatching of an offcut.
struct PageLine {
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t width = 1;
    bool operator==(const PageLine&) const = default;
};

// What the items are for, so that tests can find the drawing of a bar.
enum class PagePart {
    heading,    // the heading of every page
    totals,     // the four totals
    partsList,  // the parts list
    cutList,    // an entry's texts
    pieceBox,   // the frame of a piece in a drawn bar
    offcutBox,  // the frame of an offcut in a drawn bar
    barLabel,   // a label inside a drawn bar
    hatch,      // a line of an offcut's hatching
};

struct PageItem {
    std::variant<PageText, PageFill, PageLine> shape;
    PagePart part = PagePart::heading;
    bool operator==(const PageItem&) const = default;
};

struct Page {
    std::vector<PageItem> items;  // in drawing order
};

// One entry of the cut list: a run of consecutive bars with the same pieces,
// numbered first..last (from 1), with the report's cells of its first bar.
struct BarGroup {
    std::size_t first = 0;
    std::size_t last = 0;
    std::string parts;  // the report's parts cell
    std::string used;
    std::string offcut;
    std::size_t count() const { return last - first + 1; }
    bool operator==(const BarGroup&) const = default;
};

// The report's bars gathered into runs of equal bars, in the report's order.
std::vector<BarGroup> groupBars(const CutReport& report);

// One piece of a drawn bar: its row in the document and its length.
struct DrawnPiece {
    std::size_t row = 0;
    std::uint64_t length = 0;
    bool operator==(const DrawnPiece&) const = default;
};

// The pieces of a bar in the order they are cut (longer first, equal lengths
// in the rows' order), read from the report's parts cell against the
// document's rows: every entry "name × count" is matched to a row in the
// rows' order, and the match must give the bar's used length. Empty when the
// cell cannot be matched (then the bar is drawn without its pieces).
std::vector<DrawnPiece> barPieces(const CutDocument& document, std::string_view partsCell, std::uint64_t usedLength);

// What is printed: the document and the report of the plan shown, the text
// saying which plan it is, and the date as it is to be printed.
struct PrintInputs {
    const DocumentState& state;
    const CutReport& report;
    std::u16string planText;
    std::u16string dateText;
};

// What is printed of the plan the window shows for a state (the report of
// the plan chosen, the heading's text of that plan) on a day. The choice and
// the state must outlive the inputs.
PrintInputs printInputs(const window::PlanChoice& choice, const DocumentState& state, int year, int month, int day);

// The pages, in the current language. A document without rows gives no
// page (nothing is printed for it).
std::vector<Page> pagePlan(const PageSetup& setup, const PrintInputs& inputs);

// The heading's text of the plan shown: the window's hint of the plan, and
// with first fit the fewer bars that will do when the search has found them.
std::u16string printedPlanText(const window::PlanChoice& choice, const DocumentState& state);

// The document's name in the heading: its file's name, the example's name,
// or nothing for a new document not yet saved.
std::u16string printedDocumentName(const DocumentState& state);

// A day as the heading prints it: "21.12.2026" in Russian and Kazakh,
// "2026-12-21" in English.
std::u16string printedDate(int year, int month, int day);

}  // namespace kelmocut::print
