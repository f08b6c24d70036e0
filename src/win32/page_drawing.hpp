// Drawing the printed plan: the page plan's items on a device context, and
// a whole list of pages sent to a printer as one document. Nothing here
// knows the main window, so that a program other than KelmoCut.exe (the
// print benchmark, the tests) can print pages with exactly the program's
// drawing.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "page_plan.hpp"
#include "scoped_handles.hpp"

namespace kelmocut::shell {

// The printout's four fonts for a vertical resolution, indexed by
// print::PrintFont: the print face, TrueType outlines only (Wine's
// PostScript driver crashes on a font with CFF outlines).
class PrintFonts {
public:
    explicit PrintFonts(std::int32_t dpiY);
    // Whether every font could be made.
    bool ready() const;
    HFONT get(print::PrintFont font) const { return fonts_[static_cast<std::size_t>(font)].get(); }

private:
    std::array<ScopedFont, print::printFontCount> fonts_;
};

// The page as a printer's DC describes it: the sheet, where the printable
// area lies on it and the resolution, as the page plan takes them.
print::PageSetup pageSetupOf(HDC printer);

// Draws a page's items in their order, in black on white: texts in their
// boxes, filled boxes, and lines of their width that include both ends.
// The DC's coordinates are the page plan's (device pixels, the origin at the
// printable area's top left corner); its font, pen, text colour and
// background mode are left as they were.
void drawPage(HDC dc, const print::Page& page, const PrintFonts& fonts);

// Prints the pages on a printer's DC as one document named documentName:
// StartDocW, then StartPage, drawPage and EndPage for each page, then
// EndDoc; the fonts are made for the DC's LOGPIXELSY first. When any of
// these fails the document is ended with AbortDoc, so that nothing
// half-printed is left in the spooler, and the result is false; so it is
// when a font cannot be made, and then nothing is started. No pages print
// nothing and succeed.
bool printPages(HDC printer, std::u16string_view documentName, const std::vector<print::Page>& pages);

}  // namespace kelmocut::shell
