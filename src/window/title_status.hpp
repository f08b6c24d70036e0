// The main window's title and the text of its status band, composed from the
// document state and the current language.
#pragma once

#include <string>
#include <string_view>

#include "current_document.hpp"

namespace kelmocut::window {

// The same in every language: three spaces, an em dash, three spaces.
inline constexpr std::u16string_view titleSuffix = u"   \u2014   Келмо-1";

// The language's window title; then the file name when there is a path, or
// else the example mark while the example is shown; "* " in front while
// there are unsaved changes; the fixed suffix at the end.
std::u16string composeTitle(const DocumentState& state);

struct StatusBand {
    std::u16string text;
    bool amber = false;  // the changed colour; white otherwise
    bool operator==(const StatusBand&) const = default;
};

// What the left of the status band shows: the "empty" prompt while the
// document has no rows (whatever statusText holds), else statusText; amber
// exactly while documentChanged is set, for either text.
StatusBand statusBandText(const DocumentState& state);

// The status message after a switch to the (already current) new language:
// "sample" while the example is shown, else "changed" or "local". A file
// name that the old message carried is not kept; the title still shows it.
std::u16string statusAfterLanguageChange(const DocumentState& state);

}  // namespace kelmocut::window
