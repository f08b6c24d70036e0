#include "page_plan.hpp"

#include "fonts.hpp"
#include "message_catalog.hpp"
#include "ui_scale.hpp"

namespace kelmocut::print {

std::u16string_view printFace() { return window::fontSpec(window::FontRole::body).face; }

std::int32_t printFontHeight(PrintFont font, std::int32_t dpiY) {
    return -window::mulDiv(printFontSpecs[static_cast<std::size_t>(font)].tenthsOfPoint, dpiY, 720);
}

std::vector<Page> pagePlan(const PageSetup& setup, const PrintInputs& inputs) {
    if (inputs.state.currentDocument.rows.empty()) return {};
    Page page;
    const std::int32_t height = -printFontHeight(PrintFont::title, setup.dpiY) * 3 / 2;
    page.items.push_back(PageItem{PageText{currentRecord().windowTitle, PageRect{0, 0, setup.printableWidth, height},
                                           PrintFont::title, PageAlignment::left},
                                  PagePart::heading});
    return {page};
}

}  // namespace kelmocut::print
