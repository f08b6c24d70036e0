// The language box's command: which language a notification chooses, and
// what a switch does to the document state. The shell reads the box's
// selection, calls these, and then refreshes the views with the parts
// list's selected row so that the whole window shows the new language.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "current_document.hpp"
#include "ui_language.hpp"

namespace kelmocut::commands {

// Combo box notification codes (the values <windows.h> gives them).
inline constexpr int cbnSelChange = 1;

// The language a notification of the box chooses: only CBN_SELCHANGE counts,
// and only items 0, 1 and 2 (CB_ERR, -1, and anything else choose nothing).
// Choosing the language that is already current is still a choice: the
// switch runs again in full.
std::optional<UiLanguage> languageChoice(int notificationCode, int selectedItem);

// The example text of a language (its record's sample document).
using ExampleText = std::function<std::string(UiLanguage)>;

// Makes the language current, then, while the example is shown, replaces the
// document and its report by the new language's example (the same job with
// the part names translated); documentChanged, showingSample and
// currentPath are kept. The status is recomposed in the new language, so a
// file name it carried is dropped. Does not refresh the views.
//
// The new example and its report are computed before anything is installed.
// If either fails, the failure propagates and the previous language is put
// back as well: the document, its report and the status stay exactly as
// they were and keep matching the current language (an example in one
// language with captions in another would never be repaired by a later
// refresh). The shell then shows the message and sets the language box back
// to currentLanguage().
void switchLanguage(UiLanguage language, DocumentState& state);

// The same with the example texts taken from exampleOf instead of the
// language records.
void switchLanguage(UiLanguage language, DocumentState& state, const ExampleText& exampleOf);

}  // namespace kelmocut::commands
