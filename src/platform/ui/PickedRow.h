#pragma once
// A row the nurse picked from a list, kept as the values she saw. A list may be read again between her pick and
// the save (on the window's activation after a dialog, newest first, so another station's new line moves every row
// down); what is then acted on is the row she picked and confirmed, never whatever sits at its place by then.
#include <QString>
#include <QStringList>
#include <optional>

namespace ui {

class FlexGrid;

class PickedRow {
public:
    // The cells of a data row of `grid`; nothing for the header row or a row past the last.
    static std::optional<PickedRow> Of(const FlexGrid& grid, int row);

    // A cell as it was shown when the row was picked; empty past the row's last column.
    QString Cell(int col) const { return col >= 0 && col < cells_.size() ? cells_[col] : QString(); }
    int Cols() const { return int(cells_.size()); }

private:
    QStringList cells_;
};

} // namespace ui
