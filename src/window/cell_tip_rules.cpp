/*
 * Finds the leftmost drawn cell whose text does not fit, by the cellTextIsCut test of the list
 * painting.
 */
#include "cell_tip_rules.hpp"

#include "list_paint.hpp"

namespace kelmocut::window {

std::optional<std::size_t> firstCutCell(std::span<const CellExtent> cells, std::int32_t dpi) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].painted && cellTextIsCut(cells[i].textWidth, cells[i].cellWidth, dpi)) return i;
    }
    return std::nullopt;
}

}  // namespace kelmocut::window
