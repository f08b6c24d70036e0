/*
 * Draws laid-out pages of text, fills and lines on a device context with GDI and runs a print job
 * from them. printPages makes the fonts for the printer's resolution, starts the document and
 * hands one page after another to drawPage, which sends each item to the helper for its shape. The
 * page boxes and line ends go to GDI as they are, so they must already be in the device's units,
 * the ones pageSetupOf reports. A failure to start or end a page leaves the job through the
 * document guard, which aborts it.
 */
#include "page_drawing.hpp"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "wide_text.hpp"

namespace kelmocut::shell {

namespace {

UINT alignmentFlag(print::PageAlignment alignment) {
    switch (alignment) {
        case print::PageAlignment::right:
            return DT_RIGHT;
        case print::PageAlignment::centre:
            return DT_CENTER;
        case print::PageAlignment::left:
            break;
    }
    return DT_LEFT;
}

RECT toRect(const print::PageRect& box) { return RECT{box.left, box.top, box.right, box.bottom}; }

// DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in the
// text from turning into an underline. Text that is too large for its box is clipped.
void drawText(HDC dc, const print::PageText& text, const PrintFonts& fonts) {
    const SelectedObject selected(dc, fonts.get(text.font));
    RECT box = toRect(text.box);
    DrawTextW(dc, wide(text.text), static_cast<int>(text.text.size()), &box,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | alignmentFlag(text.alignment));
}

// Stock brushes belong to the system, so there is nothing to delete here. FillRect leaves out the
// right and bottom edges: a box from 10 to 20 fills columns 10 to 19.
void drawFill(HDC dc, const print::PageFill& fill) {
    const RECT box = toRect(fill.box);
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(fill.black ? BLACK_BRUSH : WHITE_BRUSH)));
}

// The solid black pens of a page's lines, one per width, made as the
// widths come: an offcut's hatching is many lines of one width.
class LinePens {
public:
    HPEN get(std::int32_t width) {
        for (const auto& [made, pen] : pens_) {
            if (made == width) return pen.get();
        }
        // A pen that could not be made is kept as null too, so later lines of that width are
        // skipped by drawLine without another attempt. Widths 1, 1, 3 make two pens.
        pens_.emplace_back(width, ScopedPen(CreatePen(PS_SOLID, width, RGB(0, 0, 0))));
        return pens_.back().second.get();
    }

private:
    std::vector<std::pair<std::int32_t, ScopedPen>> pens_;
};

void drawLine(HDC dc, const print::PageLine& line, LinePens& pens) {
    HPEN pen = pens.get(line.width);
    if (pen == nullptr) return;
    const SelectedObject selected(dc, pen);
    MoveToEx(dc, line.x1, line.y1, nullptr);
    LineTo(dc, line.x2, line.y2);
    // A line one pixel wide stops short of its end point, as GDI's lines do;
    // a wider one ends in a round cap over it.
    if (line.width <= 1) SetPixelV(dc, line.x2, line.y2, RGB(0, 0, 0));
}

// A document between StartDocW and EndDoc; one that did not end is
// aborted, also when drawing a page fails with an exception.
class OpenPrintDocument {
public:
    explicit OpenPrintDocument(HDC printer) : printer_(printer) {}
    OpenPrintDocument(const OpenPrintDocument&) = delete;
    OpenPrintDocument& operator=(const OpenPrintDocument&) = delete;
    // Construct the guard only once StartDocW has succeeded. When EndDoc fails, ended_ stays false
    // and the document is aborted here.
    ~OpenPrintDocument() {
        if (!ended_) AbortDoc(printer_);
    }
    bool end() {
        ended_ = EndDoc(printer_) > 0;
        return ended_;
    }

private:
    HDC printer_;
    bool ended_ = false;
};

}  // namespace

PrintFonts::PrintFonts(std::int32_t dpiY) {
    const std::u16string face(print::printFace());
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        // The index doubles as the PrintFont value, so printFontSpecs must keep the order of the
        // enumerators.
        const auto font = static_cast<print::PrintFont>(i);
        fonts_[i].reset(CreateFontW(print::printFontHeight(font, dpiY), 0, 0, 0, print::printFontSpecs[i].weight, FALSE,
                                    FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS,
                                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(face)));
    }
}

// A font that CreateFontW failed to make is an empty handle, which is found here.
bool PrintFonts::ready() const {
    for (const ScopedFont& font : fonts_) {
        if (!font) return false;
    }
    return true;
}

// All sizes are in device pixels. The paper size includes the unprintable margins: paper 5000 wide
// with offset 100 and printable width 4800 leaves 100 on the right.
print::PageSetup pageSetupOf(HDC printer) {
    print::PageSetup setup;
    setup.paperWidth = GetDeviceCaps(printer, PHYSICALWIDTH);
    setup.paperHeight = GetDeviceCaps(printer, PHYSICALHEIGHT);
    setup.offsetX = GetDeviceCaps(printer, PHYSICALOFFSETX);
    setup.offsetY = GetDeviceCaps(printer, PHYSICALOFFSETY);
    setup.printableWidth = GetDeviceCaps(printer, HORZRES);
    setup.printableHeight = GetDeviceCaps(printer, VERTRES);
    setup.dpiX = GetDeviceCaps(printer, LOGPIXELSX);
    setup.dpiY = GetDeviceCaps(printer, LOGPIXELSY);
    return setup;
}

void drawPage(HDC dc, const print::Page& page, const PrintFonts& fonts) {
    const COLORREF textColour = SetTextColor(dc, RGB(0, 0, 0));
    const int backgroundMode = SetBkMode(dc, TRANSPARENT);
    LinePens pens;
    // Items are drawn in their stored order, so a later one covers an earlier one where they
    // overlap.
    for (const print::PageItem& item : page.items) {
        if (const auto* text = std::get_if<print::PageText>(&item.shape)) {
            drawText(dc, *text, fonts);
        } else if (const auto* fill = std::get_if<print::PageFill>(&item.shape)) {
            drawFill(dc, *fill);
        } else if (const auto* line = std::get_if<print::PageLine>(&item.shape)) {
            drawLine(dc, *line, pens);
        }
    }
    SetBkMode(dc, backgroundMode);
    SetTextColor(dc, textColour);
}

bool printPages(HDC printer, std::u16string_view documentName, const std::vector<print::Page>& pages) {
    // No pages counts as success, and no job is started.
    if (pages.empty()) return true;
    const PrintFonts fonts(GetDeviceCaps(printer, LOGPIXELSY));
    // Checked before StartDocW, so that missing fonts leave no job to abort.
    if (!fonts.ready()) return false;
    const std::u16string name(documentName);
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = wide(name);
    if (StartDocW(printer, &info) <= 0) {
        AbortDoc(printer);
        return false;
    }
    OpenPrintDocument document(printer);
    for (const print::Page& page : pages) {
        if (StartPage(printer) <= 0) return false;
        drawPage(printer, page, fonts);
        if (EndPage(printer) <= 0) return false;
    }
    return document.end();
}

}  // namespace kelmocut::shell
