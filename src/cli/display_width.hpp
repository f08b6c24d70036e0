// How many terminal columns a text takes, so that the planner's columns line
// up whatever the script of the part names and captions.
#pragma once

#include <cstddef>
#include <string_view>

namespace kelmocut::cli {

// Columns of one code point: 0 for the combining diacritical marks
// U+0300 to U+036F, 2 for East Asian wide and fullwidth characters, 1 for
// everything else (Latin, Cyrillic, symbols, controls alike).
std::size_t codePointWidth(char32_t codePoint);

// The sum over the text's code points. A surrogate pair is one code point;
// an unpaired surrogate counts as one column, like any other unit.
std::size_t displayWidth(std::u16string_view text);

}  // namespace kelmocut::cli
