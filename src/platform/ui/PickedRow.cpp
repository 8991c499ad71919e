/*
 * Copies a grid row's texts into a value that keeps no tie to the grid.
 */
#include "platform/ui/PickedRow.h"
#include "platform/ui/FlexGrid.h"

namespace ui {

std::optional<PickedRow> PickedRow::Of(const FlexGrid& grid, int row) {
    // With 1 fixed row of 5, rows 1 to 4 pass.
    if (row < grid.FixedRows() || row >= grid.Rows()) return std::nullopt;
    PickedRow picked;
    picked.cells_.reserve(grid.Cols());
    for (int c = 0; c < grid.Cols(); ++c)
        picked.cells_ << grid.TextMatrix(row, c);
    return picked;
}

} // namespace ui
