// The row editor dialog (Windows side): a modal dialog built from an
// in-memory template whose controls are created when it starts.
#pragma once

#include <cstdint>

namespace kelmocut::commands {

// Opens the editor for a piece row (rowIndex −1 for a new one) or, with
// editsStock, for the stock length and kerf (rowIndex: the row to select
// again afterwards). Does nothing for an index past the last row.
void openRowEditor(std::int32_t rowIndex, bool editsStock);

}  // namespace kelmocut::commands
