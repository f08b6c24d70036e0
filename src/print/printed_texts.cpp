// What is printed besides the document: which plan and its heading's text,
// the document's name and the date.
#include <optional>

#include "digit_grouping.hpp"
#include "message_catalog.hpp"
#include "page_plan.hpp"
#include "tsv_file.hpp"

namespace kelmocut::print {

std::u16string printedPlanText(const window::PlanChoice& choice, const DocumentState& state) {
    std::u16string text = window::planHint(choice, state);
    if (window::showsBestPlan(choice, state)) return text;
    // With first fit, what the window's note says unasked: that fewer bars
    // will do, once the search has found such a plan.
    if (const std::optional<std::u16string> notice = window::fewerBarsNotice(choice, state)) {
        text += u' ';
        text += *notice;
    }
    return text;
}

PrintInputs printInputs(const window::PlanChoice& choice, const DocumentState& state, int year, int month, int day) {
    return PrintInputs{state, window::shownReport(choice, state), printedPlanText(choice, state),
                       printedDate(year, month, day)};
}

std::u16string printedDocumentName(const DocumentState& state) {
    if (!state.currentPath.empty()) return fileNameOf(state.currentPath);
    if (state.showingSample) return localText("sample");
    return {};
}

std::u16string printedDate(int year, int month, int day) {
    auto twoDigits = [](int value) {
        std::u16string text = decimalText(value);
        if (text.size() < 2) text.insert(text.begin(), u'0');
        return text;
    };
    if (currentLanguage() == english) return decimalText(year) + u'-' + twoDigits(month) + u'-' + twoDigits(day);
    return twoDigits(day) + u'.' + twoDigits(month) + u'.' + decimalText(year);
}

}  // namespace kelmocut::print
