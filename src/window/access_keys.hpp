// Access keys: the underlined letter of a button or a label, which Alt and
// that letter press (a button) or go to (a label's field). The dialog
// manager finds them by the "&" in front of the letter in the window text;
// the texts the user reads stay those of the catalog, and the letters stand
// here, one table per language, no two alike among the controls that can
// be reached together (the nine buttons; the fields of one editor).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui_language.hpp"

namespace kelmocut::window {

// The text with "&" before the first occurrence of the letter, and every
// "&" of its own doubled so that it is shown as it is. Without the letter
// (or with none) only the doubling is done.
std::u16string withAccessKey(std::u16string_view text, std::optional<char16_t> letter);

// The access letter of one of the nine buttons (by command id) in a
// language, as it stands in the button's caption; none for any other id.
std::optional<char16_t> buttonAccessKey(int commandId, UiLanguage language);

// The access letter of the row editor's label of field `index`: the piece
// row's name, length and quantity, or (stock) the stock length and kerf.
std::optional<char16_t> editorAccessKey(bool editsStock, std::size_t index, UiLanguage language);

}  // namespace kelmocut::window
