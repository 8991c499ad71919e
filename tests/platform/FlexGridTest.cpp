#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QContextMenuEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QStyle>
#include <QFontMetricsF>
#include <cmath>

#include <functional>
#include <optional>
#include <memory>

using ui::FlexGrid;

namespace {

QPoint centreOf(FlexGrid& grid, int row, int col) {
    return grid.visualRect(grid.model()->index(row, col)).center();
}

void mouse(QWidget* target, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void click(FlexGrid& grid, int row, int col) {
    const QPoint at = centreOf(grid, row, col);
    mouse(grid.viewport(), QEvent::MouseButtonPress, at);
    mouse(grid.viewport(), QEvent::MouseButtonRelease, at);
}

void doubleClick(FlexGrid& grid, int row, int col) {
    click(grid, row, col);
    const QPoint at = centreOf(grid, row, col);
    mouse(grid.viewport(), QEvent::MouseButtonDblClick, at);
    mouse(grid.viewport(), QEvent::MouseButtonRelease, at);
}

bool editorOpen(FlexGrid& grid) {
    for (QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible()) return true;
    return false;
}

bool editable(FlexGrid& grid, int row, int col) {
    return grid.model()->flags(grid.model()->index(row, col)) & Qt::ItemIsEditable;
}

// A grid laid out like the station's lists: heading row, code and description columns.
struct ListGrid : FlexGrid {
    ListGrid() {
        SetCols(3);
        SetTextMatrix(0, 0, "#");
        SetTextMatrix(0, 1, "Code");
        SetTextMatrix(0, 2, "Description");
        resize(400, 300);
    }
};

// A window holds plain tables beside its grids (a code search's list): looking for its grids finds only grids.
TEST(FlexGrid, AWindowsGridsAreFoundAmongItsTablesWithoutThePlainOnes) {
    QWidget window;
    auto* grid = new FlexGrid(&window);
    auto* table = new QTableWidget(&window);
    EXPECT_EQ(qobject_cast<FlexGrid*>(table), nullptr);
    EXPECT_EQ(window.findChildren<FlexGrid*>(), QList<FlexGrid*>{grid});
}

TEST(FlexGrid, NewGridHasAHeadingRowAndOneEmptyDataRow) {
    FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_EQ(grid.DataRowCount(), 0);
    EXPECT_TRUE(grid.horizontalHeader()->isHidden());
    EXPECT_TRUE(grid.verticalHeader()->isHidden());
}

TEST(FlexGrid, TextMatrixReadsWhatWasWrittenAndRefusesCellsOutsideTheGrid) {
    ListGrid grid;
    grid.SetRows(3);
    grid.SetTextMatrix(2, 2, "Paracetamol 500 mg");
    EXPECT_EQ(grid.TextMatrix(2, 2), "Paracetamol 500 mg");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    grid.SetRow(2);
    grid.SetCol(2);
    EXPECT_EQ(grid.Text(), "Paracetamol 500 mg");
    grid.SetText("Ibuprofen");
    EXPECT_EQ(grid.TextMatrix(2, 2), "Ibuprofen");

    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {99, 99}};
    for (auto [row, col] : outside) {
        SCOPED_TRACE(testing::Message() << row << "," << col);
        EXPECT_THROW(grid.TextMatrix(row, col), std::out_of_range);
        EXPECT_THROW(grid.SetTextMatrix(row, col, "x"), std::out_of_range);
    }
    EXPECT_THROW(grid.SetRow(3), std::out_of_range);
}

TEST(FlexGrid, ResizingKeepsTextAndGivesNewFixedCellsTheHeadingLook) {
    ListGrid grid;
    grid.SetTextMatrix(1, 2, "kept");
    grid.SetCols(5);
    grid.SetRows(6);
    EXPECT_EQ(grid.TextMatrix(1, 2), "kept");
    EXPECT_EQ(grid.TextMatrix(0, 2), "Description");
    for (int col = 0; col < 5; ++col)
        EXPECT_FALSE(editable(grid, 0, col)) << "heading column " << col;
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(editable(grid, row, 0)) << "fixed column, row " << row;
    EXPECT_TRUE(editable(grid, 5, 4));
    EXPECT_EQ(grid.item(0, 4)->background().color(), grid.palette().button().color());

    grid.SetRows(2);
    grid.SetCols(2);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_THROW(grid.TextMatrix(1, 2), std::out_of_range);
}

TEST(FlexGrid, FixedAreaFollowsFixedRowsAndFixedCols) {
    ListGrid grid;
    grid.SetRows(4);
    grid.SetFixedCols(0);
    grid.SetFixedRows(2);
    EXPECT_TRUE(editable(grid, 2, 0));
    EXPECT_FALSE(editable(grid, 1, 1));
    grid.SetFixedRows(0);
    EXPECT_TRUE(editable(grid, 0, 1));
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
}

TEST(FlexGrid, CellsAreReadOnlyForTheNurseUntilEnabled) {
    ListGrid grid;
    grid.SetTextMatrix(1, 1, "LAB01");
    grid.show();
    doubleClick(grid, 1, 1);
    EXPECT_FALSE(editorOpen(grid));

    grid.SetEditable(true);
    doubleClick(grid, 0, 1); // the heading stays read-only
    EXPECT_FALSE(editorOpen(grid));
    doubleClick(grid, 1, 1);
    EXPECT_TRUE(editorOpen(grid));
}

TEST(FlexGrid, ColumnWidthsAreInTwipsAndZeroHidesTheColumn) {
    ListGrid grid;
    struct Case {
        int twips;
        int pixels;
        int readBack;
    } cases[] = {{1500, 100, 1500}, {1500, 100, 1500}, {1000, 67, 1005}, {300, 20, 300}, {0, 0, 0},
                 {2400, 160, 2400}, {60, 4, 60}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {15, 1, 15}, {-5, 0, 0}, {15, 1, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twips);
        grid.SetColWidth(2, c.twips);
        EXPECT_EQ(grid.ColWidth(2), c.readBack);
        EXPECT_EQ(grid.isColumnHidden(2), c.twips <= 0);
        if (c.twips > 0) {
            EXPECT_EQ(grid.columnWidth(2), c.pixels);
        }
    }
    grid.SetRowHeight(1, 300);
    EXPECT_EQ(grid.RowHeight(1), 300);
    EXPECT_THROW(grid.SetColWidth(3, 100), std::out_of_range);
}

// A column hidden with the width it comes back with is left as a width given and then taken away would leave it,
// whether it was shown or hidden before, and however wide.
TEST(FlexGrid, AColumnHiddenWithItsWidthComesBackThatWide) {
    const std::vector<std::pair<const char*, std::function<void(FlexGrid&)>>> befores = {
        {"shown as wide", [](FlexGrid& g) { g.SetColWidth(2, 1500); }},
        {"shown narrower", [](FlexGrid& g) { g.SetColWidth(2, 300); }},
        {"shown zero wide", [](FlexGrid& g) { g.SetColWidth(2, 1); }},
        {"hidden when narrower", [](FlexGrid& g) { g.SetColWidth(2, 300); g.SetColWidth(2, 0); }},
        {"hidden when as wide", [](FlexGrid& g) { g.SetColWidth(2, 1500); g.SetColWidth(2, 0); }},
    };
    for (const auto& [how, before] : befores) {
        for (const int twips : {1500, 1, 0, -1}) {
            SCOPED_TRACE(std::string(how) + " " + std::to_string(twips));
            ListGrid given;
            ListGrid hidden;
            before(given);
            before(hidden);
            given.SetColWidth(2, twips);
            given.SetColWidth(2, 0);
            hidden.HideCol(2, twips);
            EXPECT_TRUE(hidden.isColumnHidden(2));
            EXPECT_EQ(hidden.ColWidth(2), 0);
            EXPECT_EQ(hidden.columnWidth(1), given.columnWidth(1));
            given.setColumnHidden(2, false);
            hidden.setColumnHidden(2, false);
            EXPECT_EQ(hidden.columnWidth(2), given.columnWidth(2));
        }
    }
}

// A heading's width is remembered for its font: the same text in another font, on this grid or another, is
// measured in that font, and going back gives the first width again.
TEST(FlexGrid, TextWidthsFollowTheGridsFont) {
    ListGrid grid;
    ListGrid other;
    QFont large = grid.font();
    large.setPointSizeF(large.pointSizeF() * 2);
    QFont bold = grid.font();
    bold.setBold(true);
    for (const QString& text : {QStringLiteral("REQUEST DATE/TIME"), QStringLiteral("QTY"), QStringLiteral("")}) {
        SCOPED_TRACE(text.toStdString());
        const QFont plain = grid.font();
        const int plainWidth = QFontMetrics(plain).horizontalAdvance(text);
        EXPECT_EQ(grid.TextWidth(text), plainWidth);
        EXPECT_EQ(grid.TextWidth(text), plainWidth);
        for (const QFont& f : {large, bold}) {
            other.setFont(f);
            EXPECT_EQ(other.TextWidth(text), QFontMetrics(f).horizontalAdvance(text));
            grid.setFont(f);
            EXPECT_EQ(grid.TextWidth(text), QFontMetrics(f).horizontalAdvance(text));
            if (!text.isEmpty()) {
                EXPECT_NE(grid.TextWidth(text), plainWidth);
            }
            grid.setFont(plain);
            EXPECT_EQ(grid.TextWidth(text), plainWidth);
        }
    }
}

// ---- The one-data-row rule ----

TEST(FlexGridDataRows, EmptyMeansOnlyOneDataRowWithAnEmptyKeyColumn) {
    struct Case {
        const char* name;
        std::vector<QStringList> rows; // data rows, from column 0
        bool empty;
    } cases[] = {
        {"untouched", {{}}, true},
        {"other column filled", {{"", "", "note"}}, true},
        {"key column filled", {{"", "LAB01"}}, false},
        {"two rows with empty keys", {{}, {}}, false},
        {"blank key counts as filled", {{"", " "}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListGrid grid;
        grid.SetRows(1 + int(c.rows.size()));
        for (int r = 0; r < int(c.rows.size()); ++r)
            for (int col = 0; col < c.rows[r].size(); ++col)
                grid.SetTextMatrix(r + 1, col, c.rows[r][col]);
        EXPECT_EQ(grid.IsEmpty(), c.empty);
    }
    FlexGrid noDataRow;
    noDataRow.SetRows(1);
    EXPECT_TRUE(noDataRow.IsEmpty());
}

TEST(FlexGridDataRows, AddingFillsTheEmptyRowFirst) {
    ListGrid grid;
    EXPECT_EQ(grid.AddDataRow({"", "LAB01", "CBC"}), 1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.AddDataRow({"", "LAB02", "Urinalysis"}), 2);
    EXPECT_EQ(grid.AddDataRow({"", "XR01"}), 3);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.DataRowCount(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 2), "Urinalysis");
    EXPECT_EQ(grid.TextMatrix(3, 2), "");
    EXPECT_FALSE(editable(grid, 3, 0)); // the new row's fixed column looks like a heading too

    FlexGrid noDataRow;
    noDataRow.SetRows(1);
    EXPECT_EQ(noDataRow.AddDataRow({"", "A"}), 1);
    EXPECT_EQ(noDataRow.Rows(), 2);
}

TEST(FlexGridDataRows, RemovingTheLastFilledRowEmptiesItInsteadOfDeletingIt) {
    ListGrid grid;
    grid.AddDataRow({"1", "LAB01", "CBC"});
    grid.AddDataRow({"2", "LAB02", "Urinalysis"});
    grid.SetRowForeColor(1, ui::vbRed);

    grid.RemoveDataRow(1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "LAB02");

    grid.RemoveDataRow(1);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_TRUE(grid.IsEmpty());
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(grid.TextMatrix(1, col), "") << col;
    EXPECT_EQ(grid.TextMatrix(0, 2), "Description");
    EXPECT_FALSE(editable(grid, 1, 0));

    EXPECT_THROW(grid.RemoveDataRow(0), std::out_of_range);
    EXPECT_THROW(grid.RemoveDataRow(2), std::out_of_range);
}

TEST(FlexGridDataRows, ClearingKeepsTheHeadingsAndOneEmptyRow) {
    ListGrid grid;
    for (int i = 0; i < 5; ++i)
        grid.AddDataRow({"", QString("LAB%1").arg(i), "exam"});
    grid.SetCellBackColor(3, 2, ui::vbYellow);
    grid.ClearData();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_EQ(grid.TextMatrix(1, 2), "");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
    EXPECT_EQ(grid.AddDataRow({"", "LAB09"}), 1);
}

// A grid emptied already is emptied again without a word to its views: nothing it shows changes.
TEST(FlexGridDataRows, EmptyingAnEmptiedGridAgainTellsTheViewsNothing) {
    ListGrid grid;
    grid.SetFixedCols(2);
    grid.AddDataRow({"", "LAB01", "exam"});
    grid.ClearData();
    grid.SetRow(1);
    grid.SetCol(2);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
    const quint64 mark = grid.ContentMark();
    grid.ClearData();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(grid.ContentMark(), mark);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    EXPECT_EQ(grid.item(1, 2), nullptr);
    ASSERT_NE(grid.item(1, 1), nullptr); // a fixed column keeps its heading look in the data row
    EXPECT_EQ(grid.item(1, 1)->background(), grid.palette().button());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 2);
}

// Whatever changed the grid after it was emptied, by the grid's calls, the table's own or on a cell, emptying it
// again leaves the headings and one empty row; and each such change gives the grid a new mark.
TEST(FlexGridDataRows, EmptyingAfterAnyChangeEmptiesTheGridAgain) {
    const std::pair<const char*, std::function<void(FlexGrid&)>> changes[] = {
        {"a cell written", [](FlexGrid& g) { g.SetTextMatrix(1, 2, "exam"); }},
        {"a cell's text set on it", [](FlexGrid& g) { g.item(1, 0)->setText("x"); }},
        {"a table item put in", [](FlexGrid& g) { g.setItem(1, 1, new QTableWidgetItem("LAB02")); }},
        {"a cell coloured", [](FlexGrid& g) { g.SetCellBackColor(1, 2, ui::vbYellow); }},
        {"rows added", [](FlexGrid& g) { g.AddDataRow({"", "LAB03"}); g.AddDataRow({"", "LAB04"}); }},
        {"a row inserted by the table", [](FlexGrid& g) { g.insertRow(1); }},
        {"a row removed by the table", [](FlexGrid& g) { g.removeRow(1); }},
        {"written in a bulk fill",
         [](FlexGrid& g) {
             FlexGrid::BulkFill quiet(g);
             g.SetTextMatrix(1, 1, "LAB05");
         }},
        {"written in a refill",
         [](FlexGrid& g) {
             FlexGrid::Refill again(g);
             g.SetRowCells(1, 1, {"LAB06", "exam"}, ui::vbWindowText, 0xFFFFFF);
         }},
        {"the heading look changed",
         [](FlexGrid& g) {
             QPalette p = g.palette();
             p.setColor(QPalette::Button, QColor(1, 2, 3));
             g.setPalette(p);
         }},
        {"a fixed column more", [](FlexGrid& g) { g.SetFixedCols(2); }},
        {"a column more while the model is quiet",
         [](FlexGrid& g) {
             const QSignalBlocker quiet(g.model());
             g.SetCols(4);
         }},
        {"a row written and removed while the model is quiet",
         [](FlexGrid& g) {
             g.AddDataRow({"", "LAB07"});
             const QSignalBlocker quiet(g.model());
             g.AddDataRow({"", "LAB08"});
             g.RemoveDataRow(1);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        ListGrid grid;
        grid.ClearData();
        const quint64 mark = grid.ContentMark();
        change(grid);
        if (std::string(what) != "the heading look changed") EXPECT_NE(grid.ContentMark(), mark);
        grid.ClearData();
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
        for (int c = 0; c < grid.Cols(); ++c) {
            EXPECT_EQ(grid.TextMatrix(1, c), "") << c;
            if (c >= grid.FixedCols()) {
                EXPECT_EQ(grid.item(1, c), nullptr) << c;
            } else {
                ASSERT_NE(grid.item(1, c), nullptr) << c;
                EXPECT_EQ(grid.item(1, c)->background(), grid.palette().button()) << c;
            }
        }
    }
}

// ---- Colours and events ----

TEST(FlexGrid, RowColoursApplyToEveryCell) {
    ListGrid grid;
    grid.AddDataRow({"", "PANIC", "Potassium 7.1"});
    grid.SetRowForeColor(1, ui::vbRed);
    grid.SetRowBackColor(1, 0x00C0FF);
    for (int col = 0; col < 3; ++col) {
        EXPECT_EQ(grid.item(1, col)->foreground().color(), QColor(255, 0, 0));
        EXPECT_EQ(grid.item(1, col)->background().color(), QColor(255, 0xC0, 0));
    }
}

TEST(FlexGrid, ClicksAndCellMovesReachTheWindow) {
    ListGrid grid;
    grid.SetRows(4);
    grid.show();
    std::vector<std::pair<int, int>> clicked, doubleClicked, entered;
    QObject::connect(&grid, &QTableWidget::cellClicked, [&](int r, int c) { clicked.emplace_back(r, c); });
    QObject::connect(&grid, &QTableWidget::cellDoubleClicked, [&](int r, int c) { doubleClicked.emplace_back(r, c); });
    QObject::connect(&grid, &QTableWidget::currentCellChanged,
                     [&](int r, int c, int, int) { entered.emplace_back(r, c); });

    click(grid, 2, 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    doubleClick(grid, 3, 2);
    grid.SetRow(1);
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(clicked, (Cells{{2, 1}, {3, 2}}));
    EXPECT_EQ(doubleClicked, (Cells{{3, 2}}));
    EXPECT_EQ(entered, (Cells{{2, 1}, {3, 2}, {1, 2}}));
}

// However rows come and go inside a bulk fill, the view shows exactly the grid's rows when it ends, and sizes set
// meanwhile on new rows and columns hold.
TEST(FlexGridBulkFill, TheViewShowsEveryRowAddedOrRemovedInside) {
    struct Case {
        const char* how;
        std::function<void(FlexGrid&)> fill;
        int rows;
    } cases[] = {
        {"added one by one", [](FlexGrid& g) { for (int i = 0; i < 5; ++i) g.AddDataRow({"", QString::number(i)}); }, 9},
        {"grid resized", [](FlexGrid& g) { g.SetRows(8); g.SetTextMatrix(7, 1, "last"); }, 8},
        {"table resized directly", [](FlexGrid& g) { g.setRowCount(7); }, 7},
        {"rows inserted directly", [](FlexGrid& g) { g.insertRow(2); g.insertRow(2); }, 6},
        {"cleared and refilled", [](FlexGrid& g) { g.ClearData(); g.AddDataRow({"", "A"}); g.AddDataRow({"", "B"}); }, 3},
        {"rows removed", [](FlexGrid& g) { g.RemoveDataRow(3); g.RemoveDataRow(2); }, 2},
        {"nested fills", [](FlexGrid& g) { const FlexGrid::BulkFill inner(g); g.SetRows(9); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ListGrid grid;
        grid.SetRows(4);
        grid.show();
        {
            const FlexGrid::BulkFill fill(grid);
            c.fill(grid);
        }
        ASSERT_EQ(grid.Rows(), c.rows);
        EXPECT_EQ(grid.verticalHeader()->count(), c.rows);
        EXPECT_GT(grid.rowHeight(c.rows - 1), 0); // laid out, not a row the view never heard of
    }

    ListGrid grid;
    {
        const FlexGrid::BulkFill fill(grid);
        grid.SetCols(6);
        grid.SetColWidth(5, 1500);
        grid.SetRows(12);
        grid.SetRowHeight(11, 0);
        grid.SetTextMatrix(10, 5, "kept");
    }
    EXPECT_EQ(grid.horizontalHeader()->count(), 6);
    EXPECT_EQ(grid.ColWidth(5), 1500);
    EXPECT_EQ(grid.RowHeight(11), 0);
    EXPECT_EQ(grid.model()->data(grid.model()->index(10, 5)).toString(), "kept");
}

// What the nurse sees at a point of the grid: the row and text of the cell drawn there.
std::pair<int, QString> cellSeenAt(FlexGrid& grid, QPoint inGrid) {
    QWidget* under = grid.childAt(inGrid);
    auto* view = under ? qobject_cast<QAbstractItemView*>(under->parentWidget()) : nullptr;
    if (!view) return {-1, {}};
    const QModelIndex at = view->indexAt(under->mapFrom(&grid, inGrid));
    return {at.row(), at.data().toString()};
}

TEST(FlexGrid, HeadingRowsStayInViewWhileTheDataScrolls) {
    ListGrid grid;
    grid.SetFixedRows(2);
    grid.SetTextMatrix(1, 1, "Second heading");
    for (int i = 0; i < 60; ++i) grid.AddDataRow({"", QString("R%1").arg(i)});
    grid.resize(300, 200);
    grid.show();
    const QPoint firstLine = grid.viewport()->geometry().topLeft() + QPoint(grid.columnViewportPosition(1) + 5, 3);
    const QPoint secondLine = firstLine + QPoint(0, grid.rowHeight(0));
    const QPoint belowHeadings = secondLine + QPoint(0, grid.rowHeight(1));

    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(cellSeenAt(grid, firstLine), std::make_pair(0, QString("Code")));
    EXPECT_EQ(cellSeenAt(grid, secondLine), std::make_pair(1, QString("Second heading")));
    EXPECT_GE(cellSeenAt(grid, belowHeadings).first, 2);

    // Scrolled sideways, the headings follow their columns.
    grid.SetColWidth(2, 9000);
    QApplication::processEvents(); // the view lays the wider column out
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    const QPoint lastColumn = grid.viewport()->geometry().topLeft() + QPoint(std::max(grid.columnViewportPosition(2), 0) + 5, 3);
    EXPECT_EQ(cellSeenAt(grid, lastColumn), std::make_pair(0, QString("Description")));

    // A data row moved to comes out below the headings, not under them.
    grid.horizontalScrollBar()->setValue(0);
    grid.SetRow(5);
    EXPECT_GE(grid.visualRect(grid.model()->index(5, 1)).top(), grid.rowHeight(0) + grid.rowHeight(1));

    // A click on a heading over the scrolled rows changes nothing: the heading row is never current.
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    std::vector<std::pair<int, int>> clicked;
    QObject::connect(&grid, &QTableWidget::cellClicked, [&](int r, int c) { clicked.emplace_back(r, c); });
    QWidget* strip = grid.childAt(firstLine);
    ASSERT_NE(strip, grid.viewport());
    const QPoint at = strip->mapFrom(&grid, firstLine);
    mouse(strip, QEvent::MouseButtonPress, at);
    mouse(strip, QEvent::MouseButtonRelease, at);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(grid.Row(), 5);
}

// The heading row is never current: a click on a heading, the keys that climb the grid, a search whose letters begin
// a heading and a current row taken away all leave a data row current.
TEST(FlexGrid, TheHeadingRowIsNeverCurrent) {
    ListGrid grid;
    for (const char* code : {"AB", "CBC", "XY"}) grid.AddDataRow({"", QLatin1String(code)});
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    std::vector<std::pair<int, int>> clicked;
    QObject::connect(&grid, &QTableWidget::cellClicked, [&](int r, int c) { clicked.emplace_back(r, c); });

    click(grid, 2, 1);
    click(grid, 0, 1);
    doubleClick(grid, 0, 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{2, 1}})) << "a click on a heading is nobody's click";

    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Up, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier}, {Qt::Key_PageUp, Qt::NoModifier},
             {Qt::Key_Home, Qt::ControlModifier}}) {
        QTest::keyClick(&grid, key, modifiers);
        EXPECT_EQ(grid.Row(), 1) << key;
    }

    // From the last row a search goes round to the top: past the heading "Code", to the first data row with a C.
    grid.setCurrentCell(3, 1);
    QTest::keyClicks(&grid, QStringLiteral("c"));
    EXPECT_EQ(grid.Row(), 2);

    // The picked row taken out of the list: nothing is current, never the heading.
    grid.SetRow(1);
    grid.RemoveDataRow(1);
    EXPECT_EQ(grid.Row(), -1);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("CBC"));
}

// Enter on the current row does what its double-click does where the window gives the double-click work; elsewhere
// Enter is the window's. The menu key and Shift+F10 open the grid's menu on the current row.
TEST(FlexGrid, KeysOnTheCurrentRowDoWhatTheMouseDoesOnIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* picked = new ListGrid;
    auto* plain = new ListGrid;
    layout->addWidget(picked);
    layout->addWidget(plain);
    for (ListGrid* g : {picked, plain})
        for (const char* code : {"AB", "CBC", "XY"}) g->AddDataRow({"", QLatin1String(code)});
    window.show();
    QApplication::setActiveWindow(&window);
    std::vector<std::pair<int, int>> doubleClicked;
    QObject::connect(picked, &QTableWidget::cellDoubleClicked,
                     [&](int r, int c) { doubleClicked.emplace_back(r, c); });
    int reachedWindow = 0;
    struct Watch : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) ++*count;
            return false;
        }
    } watch;
    watch.count = &reachedWindow;
    window.installEventFilter(&watch);

    picked->setFocus();
    picked->SetRow(2);
    QTest::keyClick(picked, Qt::Key_Down);
    QTest::keyClick(picked, Qt::Key_Return);
    QTest::keyClick(picked, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(doubleClicked, (std::vector<std::pair<int, int>>{{3, 1}, {3, 1}}));
    EXPECT_EQ(reachedWindow, 0);
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_Return);
    EXPECT_EQ(reachedWindow, 1) << "a grid without a double-click leaves Enter to its window";

    std::vector<int> menuRows;
    picked->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(picked, &QWidget::customContextMenuRequested,
                     [&](const QPoint& at) { menuRows.push_back(picked->rowAt(at.y())); });
    picked->setFocus();
    picked->SetRow(2);
    QTest::keyClick(picked, Qt::Key_Menu);
    QTest::keyClick(picked, Qt::Key_F10, Qt::ShiftModifier);
    // The window system's own menu event for the key stands where the mouse is: the key has opened it already.
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, QPoint(2, 2));
    QApplication::sendEvent(picked, &fromKey);
    EXPECT_EQ(menuRows, (std::vector<int>{2, 2}));
}

// A grid greyed while its page loads shows its headings greyed too, whether its rows first moved under them before
// or during the greying, and they come back with the grid.
// A grid's own headers are hidden and set apart; a header a caller shows is as any view's: usable while the grid
// is, greyed with it, and the corner button usable only between two shown headers.
TEST(FlexGrid, HeadersShownByACallerAreGreyedAndReleasedWithTheGrid) {
    QWidget page;
    FlexGrid grid;
    grid.setParent(&page);
    page.show();
    EXPECT_FALSE(grid.isCornerButtonEnabled());
    grid.horizontalHeader()->show();
    EXPECT_TRUE(grid.horizontalHeader()->isEnabled());
    EXPECT_FALSE(grid.isCornerButtonEnabled());
    grid.verticalHeader()->show();
    EXPECT_TRUE(grid.isCornerButtonEnabled());
    page.setEnabled(false);
    EXPECT_FALSE(grid.horizontalHeader()->isEnabled());
    EXPECT_FALSE(grid.verticalHeader()->viewport()->isEnabled());
    page.setEnabled(true);
    EXPECT_TRUE(grid.horizontalHeader()->isEnabled());
    EXPECT_TRUE(grid.verticalHeader()->viewport()->isEnabled());
    grid.verticalHeader()->hide();
    EXPECT_FALSE(grid.isCornerButtonEnabled());
    EXPECT_TRUE(grid.horizontalHeader()->isEnabled());
}

TEST(FlexGrid, HeadingsOverScrolledRowsAreGreyedWithTheGrid) {
    for (const bool scrolledBeforeGreying : {true, false}) {
        SCOPED_TRACE(scrolledBeforeGreying ? "scrolled before greying" : "scrolled while greyed");
        QWidget page;
        ListGrid grid;
        grid.setParent(&page);
        grid.SetFixedRows(2);
        grid.SetTextMatrix(1, 1, "Second heading");
        for (int i = 0; i < 60; ++i) grid.AddDataRow({"", QString("R%1").arg(i)});
        grid.resize(300, 200);
        page.show();
        const QPoint secondLine =
            grid.viewport()->geometry().topLeft() + QPoint(grid.columnViewportPosition(1) + 5, 3 + grid.rowHeight(0));
        QScrollBar* rows = grid.verticalScrollBar();

        if (scrolledBeforeGreying) rows->setValue(rows->maximum());
        page.setEnabled(false);
        if (!scrolledBeforeGreying) rows->setValue(rows->maximum());
        QApplication::processEvents(); // the headings' own delayed layout
        EXPECT_EQ(cellSeenAt(grid, secondLine), std::make_pair(1, QString("Second heading")));
        ASSERT_NE(grid.childAt(secondLine), grid.viewport());
        EXPECT_FALSE(grid.childAt(secondLine)->isEnabled());

        page.setEnabled(true);
        EXPECT_TRUE(grid.childAt(secondLine)->isEnabled());
        // Back at the top, the view shows its headings itself.
        rows->setValue(0);
        EXPECT_EQ(grid.childAt(secondLine), grid.viewport());
        EXPECT_EQ(cellSeenAt(grid, secondLine), std::make_pair(1, QString("Second heading")));
    }
}

// The headings stay on top however far the rows have moved and wherever the current row is: before the rows
// moved, or moved to while they are moved.
TEST(FlexGrid, HeadingsStayOnTopWhereverTheCurrentRowIs) {
    struct Case {
        int scrolledBy;
        int currentBefore;
        int currentAfter;
    };
    for (const Case c : {Case{1, 1, 1}, Case{2, 3, 3}, Case{5, 20, 20}, Case{1, 1, 12}, Case{5, 25, 6}}) {
        SCOPED_TRACE(testing::Message() << c.scrolledBy << " rows down, current row " << c.currentBefore << " then "
                                        << c.currentAfter);
        ListGrid grid;
        for (int i = 0; i < 30; ++i) grid.AddDataRow({"", QString("R%1").arg(i)});
        grid.resize(300, 200);
        grid.show();
        grid.SetRow(c.currentBefore);
        QApplication::processEvents();
        const QPoint firstLine = grid.viewport()->geometry().topLeft() + QPoint(grid.columnViewportPosition(1) + 5, 3);

        grid.verticalScrollBar()->setValue(c.scrolledBy);
        grid.SetRow(c.currentAfter);
        QApplication::processEvents(); // the views' own delayed layout and scrolling
        EXPECT_EQ(cellSeenAt(grid, firstLine), std::make_pair(0, QString("Code")));
    }
}

} // namespace

// A cell changed by the window or typed by the nurse is heard once, with what the view shows; writing the same
// text or colour again is no change, and a cell typed into where none was keeps the grid's own looks.
TEST(FlexGrid, CellChangesReachTheWindowOnceAndShowWhatWasWritten) {
    ListGrid grid;
    grid.SetRows(3);
    grid.SetEditable(true);
    std::vector<std::pair<int, int>> changed;
    QObject::connect(&grid, &QTableWidget::cellChanged, [&](int r, int c) { changed.emplace_back(r, c); });
    using Cells = std::vector<std::pair<int, int>>;

    grid.SetTextMatrix(1, 1, "CBC");
    grid.SetTextMatrix(1, 1, "CBC");
    grid.SetCellForeColor(1, 1, ui::vbRed);
    grid.SetCellForeColor(1, 1, ui::vbRed);
    grid.SetRowCells(2, 1, {"FBS", "Fasting blood sugar"}, ui::vbRed, 0xFFFFFF);
    grid.SetRowCells(2, 1, {"FBS", "Fasting blood sugar"}, ui::vbRed, 0xFFFFFF);
    EXPECT_EQ(changed, (Cells{{1, 1}, {1, 1}, {2, 1}, {2, 2}}));

    // What the view reads for display and for editing is the text written, in the colours written.
    const QModelIndex cbc = grid.model()->index(1, 1);
    EXPECT_EQ(cbc.data(Qt::DisplayRole).toString(), "CBC");
    EXPECT_EQ(cbc.data(Qt::EditRole).toString(), "CBC");
    EXPECT_EQ(cbc.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.item(2, 2)->background().color(), QColor(255, 255, 255));

    // The nurse's typing lands through the view's model, in a cell that existed and in one that did not.
    grid.model()->setData(cbc, "CBC W/ PLATELET", Qt::EditRole);
    grid.model()->setData(grid.model()->index(1, 2), "Complete blood count", Qt::EditRole);
    EXPECT_EQ(grid.TextMatrix(1, 1), "CBC W/ PLATELET");
    EXPECT_EQ(grid.TextMatrix(1, 2), "Complete blood count");
    EXPECT_EQ(changed, (Cells{{1, 1}, {1, 1}, {2, 1}, {2, 2}, {1, 1}, {1, 2}}));
    EXPECT_TRUE(editable(grid, 1, 2));

    // A copied cell carries its text and looks; a role the grid does not hold itself is kept as well.
    grid.item(1, 1)->setToolTip("ordered today");
    std::unique_ptr<QTableWidgetItem> copy(grid.item(1, 1)->clone());
    EXPECT_EQ(copy->text(), "CBC W/ PLATELET");
    EXPECT_EQ(copy->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(copy->toolTip(), "ordered today");
}

// A column widened to its contents is as wide as its widest text with the cell's margins: a plain text by its glyphs'
// advances added up, any other shaped whole; a narrow design width gives way, a wider one stays.
TEST(FlexGrid, ColumnWidenedToItsContentsShowsItsWidestTextWhole) {
    struct Case {
        QStringList texts;
        int designTwips;
    } cases[] = {
        {{"2612001", "12/10/2026 09:30:00 AM", "1"}, 15},
        {{"ADM. Num.", "2611201B"}, 15},
        {{"MUÑOZ, JOSÉ", "MUNOZ"}, 15},
        {{"tab\there", "x"}, 15},
        {{"i", "W"}, 15},
        {{"short"}, 6000},
    };
    for (const auto& c : cases) {
        ListGrid grid;
        grid.SetRows(static_cast<int>(c.texts.size()) + 1);
        for (int r = 0; r < c.texts.size(); ++r) grid.SetTextMatrix(r + 1, 1, c.texts[r]);
        grid.SetTextMatrix(0, 1, QString());
        grid.SetColWidth(1, c.designTwips);
        const int design = grid.columnWidth(1);
        grid.WidenToContents(1);
        int widest = 0;
        const QFontMetricsF glyphs(grid.font());
        for (const QString& text : c.texts) {
            double sum = 0;
            bool plain = true;
            for (const QChar ch : text) {
                plain = plain && ch.unicode() >= 32 && ch.unicode() < 127;
                sum += glyphs.horizontalAdvance(ch);
            }
            widest = std::max(widest, plain ? int(std::ceil(sum)) : QFontMetrics(grid.font()).horizontalAdvance(text));
        }
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 5;
        EXPECT_EQ(grid.columnWidth(1), std::max(design, widest + margins)) << c.texts.join('|').toStdString();
    }
}

// Each row shows the colours it was written in, however many colours a list uses and in whatever order they come
// back; a system colour follows the palette from one fill to the next.
TEST(FlexGrid, RowCellsShowTheColoursTheyWereWrittenIn) {
    const auto rgb = [](int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; };
    ListGrid grid;
    std::vector<std::pair<quint32, quint32>> colours;
    for (int i = 0; i < 16; ++i) colours.push_back({rgb(i, 0, 0), rgb(i, 0, 0)}); // as many as the grid keeps
    colours.push_back({rgb(0, 0, 0), rgb(0, 200, 0)});                          // the first again, with a new one
    for (int i = 0; i < 20; ++i) colours.push_back({rgb(0, i, 100), rgb(100, 0, i)});
    colours.push_back({rgb(5, 0, 0), rgb(0, 200, 0)});
    grid.SetRows(static_cast<int>(colours.size()) + 1);
    for (int pass = 0; pass < 2; ++pass) { // written over in place the second time
        for (size_t i = 0; i < colours.size(); ++i) {
            const auto& [fore, back] = colours[pass == 0 ? i : colours.size() - 1 - i];
            grid.SetRowCells(static_cast<int>(i) + 1, 1, {"K", "Potassium"}, fore, back);
        }
        for (size_t i = 0; i < colours.size(); ++i) {
            const auto& [fore, back] = colours[pass == 0 ? i : colours.size() - 1 - i];
            for (int c = 1; c < 3; ++c) {
                EXPECT_EQ(grid.item(int(i) + 1, c)->foreground().color(), ui::ToQColor(fore)) << pass << " " << i;
                EXPECT_EQ(grid.item(int(i) + 1, c)->background().color(), ui::ToQColor(back)) << pass << " " << i;
            }
        }
    }

    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
    grid.SetRowCells(1, 1, {"Na", "Sodium"}, ui::vbWindowText, 0xFFFFFF);
    QApplication::setPalette(changed);
    grid.SetRowCells(2, 1, {"Na", "Sodium"}, ui::vbWindowText, 0xFFFFFF);
    QApplication::setPalette(before);
    EXPECT_EQ(grid.item(1, 1)->foreground().color(), before.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(grid.item(2, 1)->foreground().color(), QColor(1, 2, 3));
}

// A grid emptied and filled again, or shortened and lengthened, shows only what the new fill wrote: no text,
// colour, alignment, tip or heading look of the old rows comes back in the new ones.
TEST(FlexGrid, CellsOfAnEarlierListNeverShowInTheNext) {
    const std::vector<std::pair<const char*, std::function<void(FlexGrid&)>>> emptyings = {
        {"cleared", [](FlexGrid& g) { g.ClearCells(); }},
        {"shortened", [](FlexGrid& g) { g.SetRows(1); }},
        {"shortened to one data row", [](FlexGrid& g) { g.SetRows(2); }},
    };
    for (const auto& [how, empty] : emptyings) {
        SCOPED_TRACE(how);
        ListGrid grid;
        grid.SetRows(4);
        for (int row = 1; row < 4; ++row) {
            grid.SetRowCells(row, 1, {"PANIC", "Potassium 7.1"}, ui::vbRed, 0x00C0FF);
            grid.item(row, 2)->setTextAlignment(Qt::AlignRight);
            grid.item(row, 2)->setToolTip("called to the doctor");
            grid.item(row, 2)->setFlags(Qt::ItemIsEnabled);
        }
        grid.SetRow(3);
        empty(grid);
        if (std::string(how) == "cleared") EXPECT_EQ(grid.item(0, 1), nullptr);

        grid.SetRows(4);
        grid.SetFixedCols(0);
        for (int row = 1; row < 4; ++row) grid.SetTextMatrix(row, 2, "Sodium 140");
        grid.SetCellForeColor(3, 1, ui::vbBlue);
        for (int row = 2; row < 4; ++row) {
            const QTableWidgetItem* text = grid.item(row, 2);
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text(), "Sodium 140");
            EXPECT_EQ(text->data(Qt::ForegroundRole), QVariant());
            EXPECT_EQ(text->data(Qt::BackgroundRole), QVariant());
            EXPECT_EQ(text->data(Qt::TextAlignmentRole), QVariant());
            EXPECT_EQ(text->toolTip(), QString());
            EXPECT_TRUE(text->flags() & Qt::ItemIsSelectable);
        }
        EXPECT_EQ(grid.TextMatrix(3, 1), QString());
        EXPECT_EQ(grid.item(3, 1)->foreground().color(), QColor(0, 0, 255));
        EXPECT_EQ(grid.item(3, 1)->background(), QBrush());
        EXPECT_EQ(grid.item(2, 1), nullptr);
    }
}

namespace {

// Everything the view and the window can see of a grid: every cell (or none), the current cell and selection,
// row heights and column widths.
QStringList gridSeen(FlexGrid& grid) {
    QStringList seen;
    seen << QString("rows %1 cols %2 current %3,%4 fixed %5,%6")
                .arg(grid.rowCount())
                .arg(grid.columnCount())
                .arg(grid.currentRow())
                .arg(grid.currentColumn())
                .arg(grid.FixedRows())
                .arg(grid.FixedCols());
    for (const QModelIndex& selected : grid.selectionModel()->selectedIndexes())
        seen << QString("selected %1,%2").arg(selected.row()).arg(selected.column());
    for (int c = 0; c < grid.columnCount(); ++c)
        seen << QString("col %1 width %2 hidden %3").arg(c).arg(grid.columnWidth(c)).arg(grid.isColumnHidden(c));
    for (int r = 0; r < grid.rowCount(); ++r) {
        seen << QString("row %1 height %2 hidden %3").arg(r).arg(grid.rowHeight(r)).arg(grid.isRowHidden(r));
        for (int c = 0; c < grid.columnCount(); ++c) {
            const QTableWidgetItem* it = grid.item(r, c);
            if (!it) {
                seen << QString("%1,%2 none").arg(r).arg(c);
                continue;
            }
            seen << QString("%1,%2 [%3] fore %4 back %5 flags %6 align %7 tip %8")
                        .arg(r)
                        .arg(c)
                        .arg(it->data(Qt::DisplayRole).toString())
                        .arg(it->data(Qt::ForegroundRole).value<QBrush>().color().name())
                        .arg(it->data(Qt::BackgroundRole).value<QBrush>().color().name())
                        .arg(int(it->flags()))
                        .arg(it->data(Qt::TextAlignmentRole).toInt())
                        .arg(it->toolTip());
        }
    }
    return seen;
}

} // namespace

// A list refilled inside a Refill leaves the grid, and the signals the window hears, exactly as the same calls
// leave them without it, whatever the earlier list was: longer or shorter, coloured, its headings aligned, its
// current cell below the new list's end, a row of its own height.
TEST(FlexGridRefill, LeavesTheGridAsTheSameCallsWithoutItWould) {
    using Step = std::function<void(FlexGrid&)>;
    const auto earlier = [](int rows, int cols) {
        return [rows, cols](FlexGrid& g) {
            g.ClearCells();
            g.SetCols(cols);
            g.SetRows(rows + 1);
            for (int c = 1; c < cols; ++c) {
                g.SetTextMatrix(0, c, QString("H%1").arg(c));
                g.item(0, c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            for (int r = 1; r <= rows; ++r)
                g.SetRowCells(r, 1, {QString("old %1").arg(r), "x", "y"}, ui::vbRed, r % 2 ? 0xFFFFFF : 0xE0E0E0);
            g.item(rows, 1)->setToolTip("earlier");
        };
    };
    // The request lists' refill: emptied, laid out with two rows, then given the new list's rows and texts.
    const auto requests = [](int rows) {
        return [rows](FlexGrid& g) {
            g.ClearCells();
            g.SetRows(2);
            g.SetCols(12);
            for (int c = 0; c < 12; ++c) g.SetColWidth(c, c == 0 ? 1 : 900 + c);
            for (int c = 1; c < 12; ++c) g.SetTextMatrix(0, c, QString("HEADING %1").arg(c));
            const FlexGrid::BulkFill filling(g);
            g.SetRows(rows + 1);
            for (int r = 1; r <= rows; ++r)
                for (int c = 1; c < 12; ++c) g.SetTextMatrix(r, c, c == 5 ? QString() : QString("%1/%2").arg(r).arg(c));
        };
    };
    const std::vector<std::tuple<const char*, Step, Step>> cases = {
        {"a longer list over a shorter one", earlier(5, 6), requests(40)},
        {"a shorter list over a longer one", earlier(40, 12), requests(3)},
        {"a list over an empty grid", [](FlexGrid&) {}, requests(7)},
        {"rows and colours written over, the current cell below the end",
         [&](FlexGrid& g) {
             earlier(30, 12)(g);
             g.SetRow(25);
         },
         [](FlexGrid& g) {
             g.SetRows(4);
             g.SetRows(12);
             for (int r = 1; r < 12; ++r) g.SetRowCells(r, 1, {"new", QString::number(r)}, ui::vbBlue, 0xFFFFFF);
             g.SetCellForeColor(11, 4, ui::vbRed);
         }},
        {"a coloured list written over a coloured list",
         [&](FlexGrid& g) { earlier(30, 12)(g); },
         [](FlexGrid& g) {
             g.ClearCells();
             g.SetRows(2);
             g.SetRows(20);
             for (int r = 1; r < 20; ++r)
                 g.SetRowCells(r, 1, {"new", QString::number(r)}, r % 3 ? ui::vbBlue : ui::vbRed, 0xFFFFFF);
             g.SetCellBackColor(7, 9, 0x00FF00);
             g.WidenToContents(2);
         }},
        {"columns taken away after the rows were written whole",
         [&](FlexGrid& g) { earlier(25, 12)(g); },
         [](FlexGrid& g) {
             g.ClearCells();
             g.SetRows(2);
             g.SetRows(20);
             for (int r = 0; r < 20; ++r)
                 for (int c = 0; c < 12; ++c) g.SetTextMatrix(r, c, QString("%1:%2").arg(r).arg(c));
             g.SetCols(6);
             g.SetCols(9);
             g.SetTextMatrix(4, 8, "wider again");
         }},
        {"a row of its own height among those dropped",
         [&](FlexGrid& g) {
             earlier(20, 12)(g);
             g.SetRowHeight(15, 600);
             g.SetRowHeight(16, 0);
         },
         [&](FlexGrid& g) {
             requests(3)(g);
             g.SetRows(20);
         }},
        {"a wide list written in part",
         [&](FlexGrid& g) { earlier(10, 70)(g); },
         [](FlexGrid& g) {
             g.ClearCells();
             g.SetRows(2);
             g.SetRows(8);
             for (int r = 0; r < 8; ++r)
                 for (const int c : {1, 2, 62, 63, 64, 65, 69})
                     if ((r + c) % 3) g.SetTextMatrix(r, c, QString("%1:%2").arg(r).arg(c));
             g.SetCellForeColor(5, 63, ui::vbRed);
             g.SetCellBackColor(6, 66, 0x00FF00);
         }},
        {"emptied twice and shrunk twice",
         [&](FlexGrid& g) { earlier(20, 12)(g); },
         [](FlexGrid& g) {
             g.ClearCells();
             g.SetRows(10);
             g.SetRows(15);
             g.SetTextMatrix(12, 2, "kept");
             g.SetRows(5);
             g.SetRows(14);
             g.ClearCells();
             g.SetTextMatrix(3, 3, "last");
             g.AddDataRow({"", "added"});
             g.RemoveDataRow(2);
         }},
    };
    for (const auto& [name, before, refill] : cases) {
        SCOPED_TRACE(name);
        QStringList heard[2];
        FlexGrid grids[2];
        for (int i = 0; i < 2; ++i) {
            FlexGrid& g = grids[i];
            g.resize(500, 300);
            g.setSelectionBehavior(QAbstractItemView::SelectRows);
            before(g);
            QObject::connect(&g, &QTableWidget::currentCellChanged, [&heard, i](int r, int c, int pr, int pc) {
                heard[i] << QString("current %1,%2 from %3,%4").arg(r).arg(c).arg(pr).arg(pc);
            });
            QObject::connect(&g, &QTableWidget::cellChanged,
                             [&heard, i](int r, int c) { heard[i] << QString("changed %1,%2").arg(r).arg(c); });
            if (i == 0) {
                refill(g);
            } else {
                const FlexGrid::Refill refilling(g);
                refill(g);
                EXPECT_EQ(g.Rows(), grids[0].Rows()); // the grid's own calls read as without the scope
                EXPECT_EQ(g.TextMatrix(1, 1), grids[0].TextMatrix(1, 1));
            }
        }
        EXPECT_EQ(gridSeen(grids[1]).join('\n').toStdString(), gridSeen(grids[0]).join('\n').toStdString());
        EXPECT_EQ(heard[1].join('\n').toStdString(), heard[0].join('\n').toStdString());
        EXPECT_EQ(grids[1].verticalHeader()->count(), grids[1].rowCount());
    }
}

// Moving to the cell that is current already leaves the grid, and what the window hears, as the move always did:
// nothing changes where its row (or cell, or column) alone is selected, and the selection comes back whole where it
// was taken away, left on another row or cut short by a column added since.
TEST(FlexGrid, MovingToTheCurrentCellAgainSelectsAsAnyMove) {
    using Step = std::function<void(FlexGrid&)>;
    const std::vector<std::tuple<const char*, QAbstractItemView::SelectionBehavior, Step>> cases = {
        {"its row alone selected", QAbstractItemView::SelectRows, [](FlexGrid&) {}},
        {"its cell alone selected", QAbstractItemView::SelectItems, [](FlexGrid&) {}},
        {"its column alone selected", QAbstractItemView::SelectColumns, [](FlexGrid&) {}},
        {"the selection taken away", QAbstractItemView::SelectRows,
         [](FlexGrid& g) { g.selectionModel()->clearSelection(); }},
        {"another row selected too", QAbstractItemView::SelectRows,
         [](FlexGrid& g) {
             g.selectionModel()->select(g.model()->index(1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
         }},
        {"only another row selected", QAbstractItemView::SelectRows,
         [](FlexGrid& g) {
             g.selectionModel()->select(g.model()->index(1, 1),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
         }},
        {"a column added since", QAbstractItemView::SelectRows, [](FlexGrid& g) { g.SetCols(5); }},
        {"a row added since, its column selected", QAbstractItemView::SelectColumns,
         [](FlexGrid& g) { g.SetRows(7); }},
    };
    for (const auto& [name, behaviour, meanwhile] : cases) {
        SCOPED_TRACE(name);
        for (const bool byColumn : {false, true}) {
            QStringList heard[2];
            QStringList seen[2];
            FlexGrid grids[2];
            for (int i = 0; i < 2; ++i) {
                FlexGrid& g = grids[i];
                g.resize(400, 300);
                g.setSelectionBehavior(behaviour);
                g.SetCols(4);
                g.SetRows(6);
                g.SetRow(3);
                g.SetCol(2);
                meanwhile(g);
                QObject::connect(&g, &QTableWidget::currentCellChanged, [&heard, i](int r, int c, int, int) {
                    heard[i] << QString("current %1,%2").arg(r).arg(c);
                });
                QObject::connect(g.selectionModel(), &QItemSelectionModel::selectionChanged,
                                 [&heard, i](const QItemSelection& on, const QItemSelection& off) {
                                     heard[i] << QString("selected %1 off %2").arg(on.size()).arg(off.size());
                                 });
                if (i == 0)
                    g.setCurrentCell(3, 2); // the move itself
                else if (byColumn)
                    g.SetCol(2);
                else
                    g.SetRow(3);
                seen[i] << QString("current %1,%2").arg(g.currentRow()).arg(g.currentColumn());
                for (const QModelIndex& index : g.selectionModel()->selectedIndexes())
                    seen[i] << QString("%1,%2").arg(index.row()).arg(index.column());
                seen[i].sort();
            }
            EXPECT_EQ(seen[1].join(' ').toStdString(), seen[0].join(' ').toStdString());
            EXPECT_EQ(heard[1].join(' ').toStdString(), heard[0].join(' ').toStdString());
        }
    }
}

// A row's texts written at once leave the cells as writing them one by one does, over cells of an earlier list
// inside a refill too; a row running past the grid's last column writes the cells inside it and then fails.
TEST(FlexGrid, ARowOfTextsIsWrittenAsItsCellsOneByOne) {
    const QStringList texts = {"Troponin I", "", "LB", "12/11/2026 03:30:00 AM"};
    for (const bool refill : {false, true}) {
        SCOPED_TRACE(refill ? "refilled" : "written");
        FlexGrid grids[2];
        for (int i = 0; i < 2; ++i) {
            FlexGrid& g = grids[i];
            g.SetCols(6);
            g.SetRows(4);
            g.SetRowCells(2, 1, {"old", "old", "old"}, ui::vbRed, 0xFFFFFF);
            std::optional<FlexGrid::Refill> refilling;
            if (refill) refilling.emplace(g);
            if (refill) g.ClearCells();
            for (int row = 1; row < 4; ++row) {
                if (i == 0)
                    for (int c = 0; c < texts.size(); ++c) g.SetTextMatrix(row, 2 + c, texts[c]);
                else
                    g.SetRowTexts(row, 2, static_cast<int>(texts.size()), [&](int c) { return texts[c]; });
            }
        }
        EXPECT_EQ(gridSeen(grids[1]).join('\n').toStdString(), gridSeen(grids[0]).join('\n').toStdString());
    }
    FlexGrid grid;
    grid.SetCols(4);
    EXPECT_THROW(grid.SetRowTexts(1, 2, 3, [](int c) { return QString("cell %1").arg(c); }), std::out_of_range);
    EXPECT_EQ(grid.TextMatrix(1, 2), "cell 0");
    EXPECT_EQ(grid.TextMatrix(1, 3), "cell 1");
    EXPECT_THROW(grid.SetRowTexts(2, 1, 1, [](int) { return QString("x"); }), std::out_of_range);
}

// A tip or an alignment given alone, the cell's flags left as they were, is gone with its list as well.
TEST(FlexGrid, ATipOrAlignmentAloneLeavesWithItsList) {
    for (const bool refill : {false, true}) {
        SCOPED_TRACE(refill ? "refilled" : "cleared");
        ListGrid grid;
        grid.SetRows(3);
        grid.SetTextMatrix(1, 1, "CBC");
        grid.item(1, 1)->setToolTip("repeat at 6 AM");
        grid.SetTextMatrix(2, 1, "FBS");
        grid.item(2, 1)->setTextAlignment(Qt::AlignRight);
        std::optional<FlexGrid::Refill> refilling;
        if (refill) refilling.emplace(grid);
        grid.ClearCells();
        grid.SetTextMatrix(1, 1, "CBC");
        grid.SetTextMatrix(2, 1, "FBS");
        refilling.reset();
        EXPECT_EQ(grid.item(1, 1)->toolTip(), QString());
        EXPECT_EQ(grid.item(2, 1)->data(Qt::TextAlignmentRole), QVariant());
    }
}

// A row written in a system colour takes the colour the desktop gives it now, also after the desktop's colours
// changed between two fills.
TEST(FlexGrid, RowsInASystemColourFollowTheDesktop) {
    ListGrid grid;
    grid.SetRows(3);
    const QPalette before = QApplication::palette();
    grid.SetRowCells(1, 1, {"CBC", "Complete blood count"}, ui::vbWindowText, 0xFFFFFF);
    EXPECT_EQ(grid.item(1, 2)->foreground().color(), before.color(QPalette::Active, QPalette::Text));
    QPalette changed = before;
    changed.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    grid.SetRowCells(1, 1, {"CBC", "Complete blood count"}, ui::vbWindowText, 0xFFFFFF);
    grid.SetRowCells(2, 1, {"FBS", "Fasting blood sugar"}, ui::vbWindowText, 0xFFFFFF);
    QApplication::setPalette(before);
    EXPECT_EQ(grid.item(1, 2)->foreground().color(), QColor(10, 20, 30));
    EXPECT_EQ(grid.item(2, 1)->foreground().color(), QColor(10, 20, 30));
    EXPECT_EQ(grid.item(2, 1)->background().color(), QColor(255, 255, 255));
}

// A grid going away lets go of its cells' model before the model goes: the model's last signals, sent while the
// grid is being taken apart, reach none of the grid's own handlers (a member call on a gone grid, which the
// sanitized build reports).
TEST(FlexGridGoing, TheModelsLastSignalsReachNothingOfTheGoneGrid) {
    auto grid = std::make_unique<FlexGrid>();
    grid->SetCols(3);
    grid->SetRows(4);
    grid->SetTextMatrix(2, 1, QStringLiteral("typed"));
    grid->setCurrentCell(3, 1);
    grid.reset();
    SUCCEED();
}
