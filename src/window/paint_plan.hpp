// What the main window paints besides its controls, as a list of items in
// drawing order. The shell draws each item as it comes: a fill with the DC
// brush, a text with DrawTextW (single line, vertically centred, ending in
// an ellipsis when too long, ampersands drawn as they are) or the large
// icon. Nothing here touches GDI, so the picture can be checked item by item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "current_document.hpp"
#include "fonts.hpp"
#include "palette.hpp"
#include "plan_choice.hpp"
#include "ui_scale.hpp"

namespace kelmocut::window {

enum class TextAlignment { left, right, centre };

// A box in logical pixels filled with one colour.
struct FillItem {
    LogicalBox box;
    Colour colour;
    bool operator==(const FillItem&) const = default;
};

// Which of the window's painted texts an item is: a screen reader is told
// of them by what they are (accessible_texts.hpp), as the eye tells them
// apart by their place and font.
enum class PaintedText {
    title,
    hint,       // the header's hint under the title
    cardLabel,  // a totals card's label; its value follows it
    cardValue,
    partsHeading,  // with the number of rows
    resultHeading,
    captionHint,  // the usage hint or the note in its place
    status,
    tableHint,
};

// A single line of text in a logical box, on a transparent background.
struct TextItem {
    std::u16string text;
    LogicalBox box;
    FontRole font = FontRole::body;
    Colour colour;
    TextAlignment alignment = TextAlignment::left;
    PaintedText what = PaintedText::title;
    bool operator==(const TextItem&) const = default;
};

// The large application icon, already in device pixels: drawn at x, y as a
// size × size square (DrawIconEx with DI_NORMAL).
struct IconItem {
    std::int32_t x = 0, y = 0, size = 0;
    bool operator==(const IconItem&) const = default;
};

using PaintItem = std::variant<FillItem, TextItem, IconItem>;

// The layout values last recorded by the layout (logical pixels), the
// document state to show, the scale factor, the plan chosen (none: the
// first-fit plan with nothing known of a better one) and the colours to
// paint with. The state and the choice are only read, and must outlive the
// call.
struct PaintInputs {
    std::int32_t clientWidth = 0;
    std::int32_t clientHeight = 0;
    std::int32_t resultTop = 0;
    const DocumentState& state;
    std::int32_t dpi = 96;
    const PlanChoice* plan = nullptr;
    Palette palette = specifiedPalette();
};

// The whole picture, back to front: background, header band, icon, title,
// hint, button band and its rule, the totals cards (card, strip, label and
// value per card), the two section headings, the usage hint, the status band,
// the status text and the table hint. Texts are taken from the current
// language at the call. The header's hint and the cards follow the plan
// shown; the cut list's note, when there is one, takes the place of the
// usage hint, in its box.
std::vector<PaintItem> windowPaintPlan(const PaintInputs& inputs);

// The box of the note that takes the usage hint's place on the cut list's
// caption line (logical pixels; the text is right-aligned in it). It is
// wider than the usage hint's, which leaves a third of the width to the
// heading, so that the note fits at the smallest window width.
LogicalBox captionNoteBox(std::int32_t clientWidth, std::int32_t resultTop);

// Card values up to this many UTF-16 units are drawn in the value font,
// longer ones in the strong font so that they still fit their card.
inline constexpr std::size_t maxValueFontUnits = 17;

}  // namespace kelmocut::window
