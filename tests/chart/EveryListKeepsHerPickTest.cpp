// Every list of every window the station opens by name, and of every page of the chart, read again after the nurse
// picked a row: with a newer row sorting above hers, with her row changed, and with her row gone, written anew in
// each way the station's windows write a list. The row current after the reading is hers, found wherever it now
// stands, or none: never the row that took her row's place.
#include "EveryWindowFixture.h"
#include "SafeAnswers.h"
#include "platform/ui/FlexGrid.h"

#include <QListWidget>
#include <QTreeWidget>
#include <map>

namespace {

// A list as the database would hand it over: its rows' own numbers, newest first, and whether a row's other
// columns were changed since.
struct Line {
    int id;
    bool changed = false;
};
using Lines = std::vector<Line>;

// Every cell tells the row it belongs to; a changed row differs in every column but its key.
QString CellOf(const Line& line, int col, bool key) {
    return QStringLiteral("R%1c%2%3").arg(line.id).arg(col).arg(line.changed && !key ? QStringLiteral("*") : QString());
}

// The ways the station's windows write a list anew.
enum class Road { DroppedAndAdded, Emptied, RefilledInPlace, InABulkFill, OverItsRowsInABulkFill, Reset, OverItsRows };

const char* NameOf(Road r) {
    switch (r) {
    case Road::DroppedAndAdded: return "its rows dropped and added";
    case Road::Emptied: return "emptied and added to";
    case Road::RefilledInPlace: return "refilled in place";
    case Road::InABulkFill: return "in a bulk fill";
    case Road::OverItsRowsInABulkFill: return "written over its rows in a bulk fill";
    case Road::Reset: return "its cells cleared and written";
    case Road::OverItsRows: return "written over its rows";
    }
    return "";
}

// The columns a fill writes: the data columns, and the key columns wherever they stand.
QList<int> WrittenColumns(const ui::FlexGrid& grid) {
    QList<int> cols;
    for (int c = 0; c < grid.Cols(); ++c)
        if (c >= grid.FixedCols() || grid.KeyCols().contains(c)) cols << c;
    return cols;
}

void WriteRow(ui::FlexGrid& grid, int row, const Line& line) {
    for (int c : WrittenColumns(grid))
        grid.SetTextMatrix(row, c, CellOf(line, c, grid.KeyCols().contains(c)));
}

// Every data row dropped, then a row added for each line.
void DropAndAdd(ui::FlexGrid& grid, const Lines& lines) {
    grid.SetRows(grid.FixedRows());
    for (const Line& line : lines) {
        const int row = grid.Rows();
        grid.SetRows(row + 1);
        WriteRow(grid, row, line);
    }
}

void Fill(ui::FlexGrid& grid, Road road, const Lines& lines) {
    const int first = grid.FixedRows();
    const int n = int(lines.size());
    switch (road) {
    case Road::DroppedAndAdded:
        DropAndAdd(grid, lines);
        break;
    case Road::Emptied:
        grid.ClearData();
        for (const Line& line : lines)
            WriteRow(grid, grid.AddDataRow(), line);
        break;
    case Road::RefilledInPlace: {
        ui::FlexGrid::Refill refill(grid);
        grid.ClearCells();
        grid.SetRows(first + n);
        for (int i = 0; i < n; ++i)
            WriteRow(grid, first + i, lines[size_t(i)]);
        break;
    }
    case Road::InABulkFill: {
        ui::FlexGrid::BulkFill fill(grid);
        DropAndAdd(grid, lines);
        break;
    }
    case Road::OverItsRowsInABulkFill: {
        ui::FlexGrid::BulkFill fill(grid);
        grid.SetRows(first + n);
        for (int i = 0; i < n; ++i)
            WriteRow(grid, first + i, lines[size_t(i)]);
        break;
    }
    case Road::Reset:
        grid.clearContents();
        grid.SetRows(first + n);
        for (int i = 0; i < n; ++i)
            WriteRow(grid, first + i, lines[size_t(i)]);
        break;
    case Road::OverItsRows:
        grid.SetRows(first + n);
        for (int i = 0; i < n; ++i)
            WriteRow(grid, first + i, lines[size_t(i)]);
        break;
    }
}

// The readings again after her pick of the second of three rows (row 2).
struct Change {
    const char* what;
    Lines again;
};
const Change kChanges[] = {
    {"a newer row sorting above hers", {{4}, {1}, {2}, {3}}},
    {"her row changed", {{1}, {2, true}, {3}}},
    {"her row gone", {{1}, {3}}},
};
constexpr int kHers = 2;

// The row's number the current row shows, or 0 for none.
int CurrentLine(const ui::FlexGrid& grid) {
    const int row = grid.Row();
    if (row < grid.FixedRows() || row >= grid.Rows() || grid.Col() < 0) return 0;
    const QString cell = grid.TextMatrix(row, WrittenColumns(grid).value(0));
    return cell.startsWith(u'R') ? cell.mid(1, cell.indexOf(u'c') - 1).toInt() : -1;
}

bool AnyRowHighlighted(const QAbstractItemView& view) {
    return view.selectionModel() && view.selectionModel()->hasSelection();
}

// The grid as its window set it up (its key, fixed rows and columns, selection), filled with the sweep's own rows:
// the window's handlers of cell moves are kept out, since its rows are none it could read.
void SweepGrid(ui::FlexGrid& grid, const QString& where) {
    const QSignalBlocker windowsHandlers(grid);
    if (grid.Cols() <= grid.FixedCols()) grid.SetCols(grid.FixedCols() + 3);
    for (int key : grid.KeyCols())
        if (key >= grid.Cols()) grid.SetCols(key + 1);
    std::vector<Road> roads{Road::DroppedAndAdded, Road::Emptied,  Road::RefilledInPlace,
                            Road::InABulkFill,     Road::OverItsRowsInABulkFill, Road::Reset};
    // Cells written one by one outside a fill change her row in place: only a key tells it.
    if (!grid.KeyCols().isEmpty()) roads.push_back(Road::OverItsRows);
    for (Road road : roads) {
        for (const Change& change : kChanges) {
            const std::string what = (where + QStringLiteral(" ") + grid.objectName()).toStdString() + ", " +
                                     NameOf(road) + ", " + change.what;
            Fill(grid, road, {{1}, {2}, {3}});
            const int hers = grid.FixedRows() + 1;
            grid.SetRow(hers);
            if (CurrentLine(grid) != kHers) {
                ADD_FAILURE() << what << ": her pick did not take (row " << grid.Row() << ")";
                continue;
            }
            Fill(grid, road, change.again);
            const int now = CurrentLine(grid);
            EXPECT_TRUE(now == kHers || now == 0) << what << ": row " << grid.Row() << " of line " << now
                                                  << " is current, not hers";
            if (now == 0) EXPECT_FALSE(AnyRowHighlighted(grid)) << what << ": a row is highlighted, none is picked";
            if (std::string(change.what) == "her row gone") EXPECT_EQ(now, 0) << what;
        }
    }
}

// The lists the toolkit keeps itself: emptied and filled again they forget the current row.
template <class View, class Clear, class Add, class Pick, class Current>
void SweepView(View& view, const QString& where, Clear clear, Add add, Pick pick, Current current) {
    const QSignalBlocker windowsHandlers(view);
    for (const Change& change : kChanges) {
        const std::string what = (where + QStringLiteral(" ") + view.objectName()).toStdString() + ", " + change.what;
        clear();
        for (const Line& line : Lines{{1}, {2}, {3}})
            add(line);
        pick(1);
        clear();
        for (const Line& line : change.again)
            add(line);
        const QString now = current();
        EXPECT_TRUE(now.isEmpty() || now.startsWith(QStringLiteral("R2c"))) << what << ": " << now.toStdString();
    }
}

void SweepLists(QWidget& window, const QString& where) {
    SafeAnswers answering;
    // The grid declares no meta-object of its own: it is told from the toolkit's tables by its type.
    for (QTableWidget* table : window.findChildren<QTableWidget*>())
        if (auto* grid = dynamic_cast<ui::FlexGrid*>(table)) SweepGrid(*grid, where);
    for (QTableWidget* table : window.findChildren<QTableWidget*>()) {
        if (dynamic_cast<ui::FlexGrid*>(table)) continue;
        SweepView(
            *table, where, [&] { table->setRowCount(0); },
            [&](const Line& line) {
                const int row = table->rowCount();
                table->setRowCount(row + 1);
                for (int c = 0; c < table->columnCount(); ++c)
                    table->setItem(row, c, new QTableWidgetItem(CellOf(line, c, false)));
            },
            [&](int row) { table->setCurrentCell(row, 0); },
            [&] { return table->currentItem() ? table->currentItem()->text() : QString(); });
    }
    for (QListWidget* list : window.findChildren<QListWidget*>())
        SweepView(
            *list, where, [&] { list->clear(); }, [&](const Line& line) { list->addItem(CellOf(line, 0, false)); },
            [&](int row) { list->setCurrentRow(row); },
            [&] { return list->currentItem() ? list->currentItem()->text() : QString(); });
    for (QTreeWidget* tree : window.findChildren<QTreeWidget*>())
        SweepView(
            *tree, where, [&] { tree->clear(); },
            [&](const Line& line) { tree->addTopLevelItem(new QTreeWidgetItem(QStringList{CellOf(line, 0, false)})); },
            [&](int row) { tree->setCurrentItem(tree->topLevelItem(row)); },
            [&] { return tree->currentItem() ? tree->currentItem()->text(0) : QString(); });
}

class EveryListKeepsHerPick : public EveryWindowTest {};

// The chart's own lists, on every page and the pages inside them.
TEST_F(EveryListKeepsHerPick, OnEveryPageOfTheChart) {
    int grids = 0;
    for (QTableWidget* table : chart->findChildren<QTableWidget*>()) grids += dynamic_cast<ui::FlexGrid*>(table) ? 1 : 0;
    ASSERT_GE(grids, 10);
    SweepLists(*chart, QStringLiteral("frmFinal"));
}

class EveryWindowsListsKeepHerPick : public EveryListKeepsHerPick, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryWindowsListsKeepHerPick, WhenReadAgain) {
    const QString name = QString::fromStdString(GetParam());
    WhileOpen(name, [&](QWidget& window) { SweepLists(window, name); });
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryWindowsListsKeepHerPick, ::testing::ValuesIn(EveryRegisteredWindow()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
