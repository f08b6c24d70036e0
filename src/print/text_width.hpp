// How wide a printed text is, without a printer: a generous estimate from
// each character's class, so that the pages are the same whatever printer
// and fonts a machine has, and a text laid out in a box of its estimated
// width always fits it. The estimate is at or above the advance widths of
// the faces the body face falls back to (DejaVu Sans under Wine, Segoe UI
// and Arial on Windows).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "page_plan.hpp"

namespace kelmocut::print {

// The estimated advance of a UTF-16 unit in thousandths of the character
// height, in the normal weight.
std::int32_t advancePermille(char16_t unit);

// The estimated width in device pixels of a text in a font at a horizontal
// resolution (bold texts are a tenth wider), rounded up.
std::int32_t textWidth(std::u16string_view text, PrintFont font, std::int32_t dpiX);

// The text broken into lines no wider than width: at spaces where it can,
// within a word too long for a line of its own otherwise. Spaces at a break
// are dropped; an empty text gives one empty line.
std::vector<std::u16string> wrapText(std::u16string_view text, PrintFont font, std::int32_t dpiX, std::int32_t width);

}  // namespace kelmocut::print
