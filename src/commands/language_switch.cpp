/*
 * Maps a combo box notification to a language and carries the document state over to it. The
 * language is set first because the example is looked up through currentLanguage(); the state
 * changes last.
 */
#include "language_switch.hpp"

#include <cstddef>
#include <utility>

#include "cut_report.hpp"
#include "message_catalog.hpp"
#include "title_status.hpp"
#include "tsv_file.hpp"

namespace kelmocut::commands {

std::optional<UiLanguage> languageChoice(int notificationCode, int selectedItem) {
    if (notificationCode != cbnSelChange) return std::nullopt;
    if (selectedItem < russian || selectedItem > english) return std::nullopt;
    // The item number doubles as the enum value, so the range check above is what keeps this cast
    // valid.
    return static_cast<UiLanguage>(selectedItem);
}

void switchLanguage(UiLanguage language, DocumentState& state) {
    switchLanguage(language, state, [](UiLanguage chosen) {
        return languageRecords().at(static_cast<std::size_t>(chosen)).sampleDocument;
    });
}

void switchLanguage(UiLanguage language, DocumentState& state, const ExampleText& exampleOf) {
    const UiLanguage previous = currentLanguage();
    setCurrentLanguage(language);
    try {
        // Everything that can fail, into locals first.
        std::optional<CutDocument> example;
        std::optional<CutReport> report;
        if (state.showingSample) {
            example = parseDocumentText(exampleOf(currentLanguage()));
            report = computeReport(*example);
        }
        // Composed while state still holds the old document and report.
        std::u16string status = window::statusAfterLanguageChange(state);

        // Testing example covers report too, since both are filled in the same branch above.
        if (example) {
            state.currentDocument = std::move(*example);
            state.currentReport = std::move(*report);
        }
        state.statusText = std::move(status);
    } catch (...) {
        setCurrentLanguage(previous);
        throw;
    }
}

}  // namespace kelmocut::commands
