#pragma once
// The grid the station's windows are written against: row 0 is the heading row held inside the grid, data
// starts at row 1, and a grid always keeps one (possibly empty) data row. Windows use Qt's own signals:
// cellClicked, cellDoubleClicked and currentCellChanged.
#include <QElapsedTimer>
#include <QStringList>
#include <QPointer>
#include <QTableWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class FlexGrid : public QTableWidget {
    // Known as itself: a search for grids among a window's children must not take a plain table for one.
    Q_OBJECT

public:
    // Two rows, two columns, one fixed row and one fixed column, as a new grid of the original platform.
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // While a grid is filled or coloured cell by cell from a recordset, its view is told once, when the scope
    // ends, instead of once for every cell, and a grid on the screen paints nothing meanwhile. Rows and columns
    // added or removed meanwhile, in any way, are still laid out: the view shows exactly the grid's rows when the
    // scope ends.
    class BulkFill {
    public:
        explicit BulkFill(FlexGrid& grid);
        ~BulkFill();
        BulkFill(const BulkFill&) = delete;
        BulkFill& operator=(const BulkFill&) = delete;

    private:
        FlexGrid& grid_;
        bool wasBlocked_;
        bool shown_;
        bool hadUpdates_;
    };

    // A list written anew over the grid. Inside the scope the cells ClearCells empties and the rows SetRows drops
    // stay where they are, shown as gone, and the fill writes over them in place instead of taking each cell out
    // and putting another in; when the scope ends whatever the fill did not write again is gone. Through this
    // grid's own calls, and for the view and the window once the scope ends, the grid is exactly as the same calls
    // leave it without the scope. Inside it the window writes cells through this grid's calls only.
    class Refill {
    public:
        explicit Refill(FlexGrid& grid);
        ~Refill();
        Refill(const Refill&) = delete;
        Refill& operator=(const Refill&) = delete;

    private:
        FlexGrid& grid_;
    };

    // Throws std::out_of_range outside the grid, as the original's "Subscript out of range".
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // The texts of `count` cells of a row from `firstCol` on, the i-th given by textOf(i): as SetTextMatrix one
    // cell after another leaves them, the row's place checked once instead of at every cell.
    template <class TextOf> void SetRowTexts(int row, int firstCol, int count, TextOf textOf) {
        const bool fits = rowFits(row, firstCol, count);
        const auto before = keyBeforeWrite(row);
        for (int i = 0; i < count; ++i) {
            if (fits)
                writeText(row, firstCol + i, textOf(i));
            else
                SetTextMatrix(row, firstCol + i, textOf(i));
        }
        afterRowWrite(row, before);
    }
    QString Text() const; // the current cell's text
    void SetText(const QString& text);

    int Rows() const { return rows_ >= 0 ? rows_ : rowCount(); }
    void SetRows(int rows);
    int Cols() const { return columnCount(); }
    void SetCols(int cols);
    int Row() const { return currentRow(); }
    void SetRow(int row);
    int Col() const { return currentColumn(); }
    void SetCol(int col);
    // Makes the cell current, selected alone (its row or column where the grid selects those), as setCurrentCell
    // does; a grid already so is left as it is, since moving there again would change nothing.
    void PlaceAt(int row, int col) {
        if (!isCurrentAndSelected(row, col)) setCurrentCell(row, col);
    }

    // Fixed rows and columns look like headings and are never editable. Fixed rows stay in view while the data
    // rows scroll under them.
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int cols);

    // In twips; a width of 0 hides the column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    // The column hidden, to come back `twips` wide when shown: as SetColWidth(col, twips) and then
    // SetColWidth(col, 0) leave it, without the column showing in between.
    void HideCol(int col, int twips);
    // Widens the column to its widest text, the heading's included, where its width is narrower; never narrows it.
    void WidenToContents(int col);
    // Cell texts measured as WidenToContents measures them, for a fill that measures each text as it writes it
    // instead of reading the column back: WidenToWidest(col, widest) then widens the column as WidenToContents(col)
    // does when `widest` is the most any of its texts measures.
    class TextMeasure {
    public:
        explicit TextMeasure(const FlexGrid& grid);
        int operator()(const QString& text) const;

    private:
        QFontMetrics shaped_;
        std::array<double, 128> advances_; // of the ASCII characters in the grid's font
    };
    void WidenToWidest(int col, int widest);
    // The width in pixels of a text in the grid's font (QFontMetrics::horizontalAdvance). A text's width in a font
    // never changes: headings measured at every opening are shaped once and remembered by font and text.
    int TextWidth(const QString& text) const;
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    void SetCellForeColor(int row, int col, quint32 colorRef);
    void SetCellBackColor(int row, int col, quint32 colorRef);
    void SetRowForeColor(int row, quint32 colorRef); // every cell of the row
    void SetRowBackColor(int row, quint32 colorRef);
    // A row's cells from `firstCol` on, each with its text and the row's colours, as SetTextMatrix,
    // SetCellForeColor and SetCellBackColor would leave them; a new cell is made whole before it joins the grid, so
    // a long list costs one change per cell instead of three.
    void SetRowCells(int row, int firstCol, const QStringList& texts, quint32 foreColor, quint32 backColor);

    // Every cell emptied, as clearContents leaves the grid (no cell holds anything, the current cell is forgotten),
    // the grid's own cells kept to be written again by the next fill instead of freed and made again.
    void ClearCells();

    // The row picked in a list is known by these columns (a key of one or more columns). A grid that knows them keeps
    // the picked row when the list is read again: the row of the same key is current and highlighted wherever it
    // now stands; when no row holds it any more, nothing is picked and the row's commands are disabled until the
    // nurse picks another. A grid that knows no key cannot find her row again: a list read again (emptied, its rows
    // dropped, refilled, written anew in a BulkFill or Refill that changes her row) leaves nothing picked. The row
    // the grid made current by itself (the first, as a list opens) is no pick.
    void SetKeyCols(const QList<int>& cols) { keyCols_ = cols; }
    const QList<int>& KeyCols() const { return keyCols_; }
    // The commands that act on the picked row: disabled while the picked row is gone from the list read again, given
    // back once a row is picked. Those the window disabled itself stay as it left them.
    void SetRowCommands(const QList<QWidget*>& commands);
    // Whether a data row is picked: the current row, current by the nurse's gesture or the window's, not by the grid.
    bool HasPick() const { return !pendingKey_ && !autoCurrent_ && currentRow() >= fixedRows_ && currentRow() < Rows(); }

    // Enter on the current row does what the double-click does (true at the start); a list whose rows only a
    // double-click picks turns it off.
    void SetEnterPicksRow(bool picks) { enterPicks_ = picks; }

    // Cells are read-only for the user until enabled (fixed cells stay read-only).
    bool IsEditable() const { return editTriggers() != QAbstractItemView::NoEditTriggers; }
    void SetEditable(bool editable);

    // The one-data-row rule. The key column is column 1 (column 0 in a one-column grid).
    bool IsEmpty() const;                          // no data row, or only one whose key column is empty
    int DataRowCount() const;                      // filled data rows: 0 for an empty grid
    void ClearData();                              // back to the heading rows and one empty data row
    int AddDataRow(const QStringList& cells = {}); // fills the empty row first; cells from column 0; the row
    void RemoveDataRow(int row);                   // the last filled row is emptied instead of removed

    // A mark of what the grid holds (its cells with their texts and looks, its rows, columns and fixed rows and
    // columns): every change of these, told to the views or made quietly, gives the grid a new mark, one no grid
    // was ever given before. A window that finds the grid at the mark it noted knows it holds what it held then,
    // without reading it cell by cell. Widths, heights, the current cell and the selection are not marked. Inside a
    // BulkFill cells are written quietly: the grid is marked anew when the scope opens and when it ends.
    quint64 ContentMark() const { return mark_; }
    // Whether the grid has changed since `mark` only by ClearData.
    bool ClearedSince(quint64 mark) const { return mark_ == clearedTo_ && clearedFrom_ == mark; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // The first letters of a cell typed on the grid move to the next data row of the current column that begins
    // with them; a heading never matches.
    void keyboardSearch(const QString& search) override;

protected:
    // Tab walks the cells and leaves the grid after its last one (Shift+Tab before its first); Ctrl+Tab and
    // Ctrl+Shift+Tab leave it at once, so the window's buttons are reached by keyboard. Enter on the current row
    // does what a double-click on it does, where the grid's window gives the double-click work; the menu key and
    // Shift+F10 open the grid's own menu on the current row.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // The heading rows are never current: a key stops at the first data row, a click on a heading changes nothing.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidgetItem* cell(int row, int col);
    bool rowFits(int row, int firstCol, int count) const;
    void writeText(int row, int col, const QString& text);
    QTableWidgetItem* live(int row, int col, QTableWidgetItem** left = nullptr) const;
    bool leftOver(const QTableWidgetItem* it, int row) const;
    QTableWidgetItem* reuse(QTableWidgetItem* left, int row, int col, const QString* text, bool announce = true);
    void renewed(QTableWidgetItem* cell, int row, int col);
    void announceCell(int row, int col);
    bool dropLater(int rows);
    void settle();
    void forgetCurrentCell();
    QTableWidgetItem* freshCell(const QString* text = nullptr);
    void keepCellsOf(int firstRow);
    void checkCell(int row, int col) const;
    int keyCol() const { return columnCount() > 1 ? 1 : 0; }
    void clearRow(int row);
    void styleFixed(int firstRow, int lastRow, int firstCol, int lastCol);
    void ensureCurrentCell();
    bool isCurrentAndSelected(int row, int col) const;
    template <class Change> void reshape(Change change);
    void catchUpView();
    void layOutHeadingStrip();
    QTableView& headingStrip();
    void quietHeaders(QTableView& view);
    void restHeader(QHeaderView* header);
    int fixedRowsHeight() const;
    bool onHeading(const QPoint& pos) const;
    void leaveHeadings();
    bool picksByDoubleClick() const;

    void remark();

    // ---- the picked row, kept by its key ----
    QStringList keyOf(int row) const;
    std::optional<QStringList> keyBeforeWrite(int row) const;
    void afterRowWrite(int row, const std::optional<QStringList>& before);
    void holdPick(std::optional<QStringList> key = std::nullopt);
    static bool findable(const QStringList& key);
    void fillOpened();
    void fillClosed();
    QStringList cellsOf(int row) const;
    void seekPick(int firstRow, int lastRow);
    void seekPick(int row) { seekPick(row, row); }
    void dropCurrent();
    void pickMade();
    void holdCommand(QWidget* command);
    bool isKeyCol(int col) const { return keyCols_.contains(col); }

    QList<int> keyCols_;
    std::vector<QPointer<QWidget>> rowCommands_;
    std::vector<QPointer<QWidget>> heldCommands_; // disabled by the grid while its pick is gone
    std::optional<QStringList> pendingKey_;        // the picked row's key, its row not (yet) in the list read again
    int pickedCol_ = -1;
    int fills_ = 0; // open BulkFill and Refill scopes
    std::optional<std::pair<int, QStringList>> filledOver_; // the picked row of a grid without key, as the fill began
    bool autoCurrent_ = true; // the current cell was placed by the grid itself
    int placing_ = 0;         // the grid moves the current cell itself: no pick
    struct Placing {
        explicit Placing(FlexGrid& grid) : grid_(grid) { ++grid_.placing_; }
        ~Placing() { --grid_.placing_; }
        Placing(const Placing&) = delete;
        Placing& operator=(const Placing&) = delete;
        FlexGrid& grid_;
    };

    quint64 mark_ = 0;
    // The marks before and after the last ClearData that did its work, and the key of the palette its heading
    // looks came from.
    quint64 clearedFrom_ = 0;
    quint64 clearedTo_ = 0;
    qint64 clearedPalette_ = 0;
    int bulkFills_ = 0; // open BulkFill scopes
    // Inside a Refill: cells made before `clearedAt_` (ClearCells), and those of rows from `droppedFrom_` made
    // before `droppedAt_` (SetRows), are left over from the earlier list and shown as none; rows from `rows_` on
    // are gone though still in the table.
    int refills_ = 0;
    bool leftOvers_ = false;
    bool cleared_ = false;
    quint32 generation_ = 1;
    quint32 clearedAt_ = 0;
    quint32 droppedAt_ = 0;
    static constexpr int kNoRow = 1 << 30; // no row: nothing dropped
    int droppedFrom_ = kNoRow;
    int rows_ = -1;
    // Left-over cells written again, by row, with the first 64 columns' written marked: a row written whole needs no
    // search, and a row written in part is searched only where it was not.
    struct Renewals {
        int count = 0;
        quint64 columns = 0;
    };
    std::vector<Renewals> rowRenewals_;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    bool enterPicks_ = true;
    QString searched_;         // the letters typed so far in one search
    QElapsedTimer searchClock_; // since the last letter: a pause starts a new search
    QTableView* headingStrip_ = nullptr; // the fixed rows, drawn again over the top of the scrolling view
    std::vector<QTableWidgetItem*> spareCells_; // cells taken out of the grid, blank, for the next fill
    // The row colours of list fills, one brush per colour: cells of one colour share it, and a cell written again in
    // its colour is told so without comparing brushes.
    struct Look;
    std::vector<std::unique_ptr<Look>> looks_;
    const Look& look(quint32 colorRef, const Look* keep = nullptr);
};

} // namespace ui
