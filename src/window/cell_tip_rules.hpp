// Which cell of a row the keyboard's tooltip shows. A cell whose text is cut
// with an ellipsis shows its whole text in a tooltip: under the pointer when
// it hovers there, and at the cell when its row gets the keyboard focus, so
// that the text can be read without a mouse.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kelmocut::window {

// One cell of a row as the list shows it, in device pixels.
struct CellExtent {
    std::int32_t textWidth = 0;  // of the cell's text in the list's font; 0 for an empty cell
    std::int32_t cellWidth = 0;
    bool painted = true;  // false for a cell whose text is not drawn (the utilisation bar's)
};

// The first cell, from the left, whose text is cut; none when every text
// shows whole. A cell whose text is not drawn is never cut.
std::optional<std::size_t> firstCutCell(std::span<const CellExtent> cells, std::int32_t dpi);

}  // namespace kelmocut::window
