#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include <QKeyEvent>
#include "platform/ui/Units.h"

#include <QApplication>
#include <QHeaderView>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyle>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <cmath>
#include <stdexcept>

namespace ui {

namespace {

// A cell of the grid: its text and colours held in its own members rather than in the item's list of roles, so
// a long list is written and read without a search and an allocation per value. What it shows and the changes the
// view and the window hear are those of an ordinary table item.
class Cell : public QTableWidgetItem {
public:
    Cell() = default;
    Cell(const Cell&) = default;
    // The text, colours, other roles and flags of another cell; not its place in a grid.
    Cell& operator=(const Cell&) = default;

    QTableWidgetItem* clone() const override { return new Cell(*this); }

    QVariant data(int role) const override {
        if (QVariant const* held = slot(role)) return *held;
        return QTableWidgetItem::data(role);
    }

    void setData(int role, const QVariant& value) override {
        QVariant* held = slot(role);
        if (!held) {
            otherRoles_ = true;
            return QTableWidgetItem::setData(role, value);
        }
        if (*held == value && held->isValid() == value.isValid()) return;
        *held = value;
        announce(role);
    }

    // Blank again, as a new cell is, showing `text` or nothing: a cell kept from an earlier fill is made ready in
    // one step.
    void renew(const QString* text) {
        static const QTableWidgetItem none;
        // A cell that never held another role and keeps a new cell's flags is blank as it stands but for its own
        // members.
        if (otherRoles_ || flags() != none.flags()) {
            QTableWidgetItem::operator=(none);
            otherRoles_ = false;
        }
        if (fore_.isValid()) fore_.clear();
        if (back_.isValid()) back_.clear();
        if (align_.isValid()) align_.clear();
        show(text);
    }

    // Shows `text`, or nothing, with no word to the views: a cell that showed a text takes the new one in place.
    void show(const QString* text) {
        if (!text)
            display_.clear();
        else if (display_.typeId() == QMetaType::QString)
            *static_cast<QString*>(display_.data()) = *text;
        else
            display_ = *text;
    }

    void setLooks(const QVariant& fore, const QVariant& back) {
        fore_ = fore;
        back_ = back;
    }

    // The text and colours of a list row's cell, each written only where it differs, as setText, setForeground
    // and setBackground after a comparison with text(), foreground() and background() would; read and written in
    // place. `fore` and `back` hold the brushes `foreBrush` and `backBrush`. `quiet`: the grid's model holds its
    // signals back, so no view hears of the change.
    void write(const QString& text, const QBrush& foreBrush, const QVariant& fore, const QBrush& backBrush,
               const QVariant& back, bool quiet) {
        const QString* held = heldText();
        if (held ? *held != text : display_.toString() != text) {
            display_.setValue(text);
            if (!quiet) announce(Qt::DisplayRole);
        }
        if (!holds(fore_, foreBrush)) {
            take(fore_, fore);
            if (!quiet) announce(Qt::ForegroundRole);
        }
        if (!holds(back_, backBrush)) {
            take(back_, back);
            if (!quiet) announce(Qt::BackgroundRole);
        }
    }

    // The text shown, read in place where the cell holds text; null where it holds none or another kind of value.
    const QString* heldText() const {
        return display_.data_ptr().type() == QMetaType::fromType<QString>()
                   ? static_cast<const QString*>(display_.constData())
                   : nullptr;
    }

private:
    // The colour role given the brush `value` holds: a brush held alone is written over in place.
    static void take(QVariant& role, const QVariant& value) {
        if (role.data_ptr().type() == QMetaType::fromType<QBrush>() && role.isDetached())
            *static_cast<QBrush*>(role.data()) = *static_cast<const QBrush*>(value.constData());
        else
            role = value;
    }

    // Whether the colour role `v` shows `brush`, as foreground() or background() compared with it would tell: a
    // brush shared with it shows it without a comparison.
    static bool holds(const QVariant& v, const QBrush& brush) {
        if (v.data_ptr().type() != QMetaType::fromType<QBrush>()) return qvariant_cast<QBrush>(v) == brush;
        const QBrush& held = *static_cast<const QBrush*>(v.constData());
        return const_cast<QBrush&>(held).data_ptr() == const_cast<QBrush&>(brush).data_ptr() || held == brush;
    }

    // The views hear of a changed role as they would from setData: not while the grid's signals are held back.
    void announce(int role) {
        QTableWidget* view = tableWidget();
        if (!view) return;
        QAbstractItemModel* model = view->model();
        if (model->signalsBlocked()) return;
        const QModelIndex index = model->index(view->row(this), view->column(this));
        if (!index.isValid()) return;
        const bool display = role == Qt::DisplayRole || role == Qt::EditRole;
        Q_EMIT model->dataChanged(index, index,
                                  display ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{role});
    }
    const QVariant* slot(int role) const { return const_cast<Cell*>(this)->slot(role); }
    QVariant* slot(int role) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return &display_;
        case Qt::ForegroundRole: return &fore_;
        case Qt::BackgroundRole: return &back_;
        case Qt::TextAlignmentRole: return &align_;
        default: return nullptr;
        }
    }

    QVariant display_;
    QVariant fore_;
    QVariant back_;
    QVariant align_; // a list centres whole columns: held here, not in the item's list of roles
    bool otherRoles_ = false; // a role held in the item's own list, as a tip

public:
    // When the cell was made or made new, counted by its grid; a copy is a new cell and is given its own.
    struct Made {
        quint32 at = 0;
        Made() = default;
        Made(const Made&) {}
        Made& operator=(const Made&) { return *this; }
    } made;
};

// The grid's own cell, or null for an item a window made itself.
Cell* ownCell(QTableWidgetItem* it) {
    return it && typeid(*it) == typeid(Cell) ? static_cast<Cell*>(it) : nullptr;
}
const Cell* ownCell(const QTableWidgetItem* it) {
    return it && typeid(*it) == typeid(Cell) ? static_cast<const Cell*>(it) : nullptr;
}

// The text a cell shows, read in place where it is one of the grid's own cells holding text; null otherwise.
const QString* HeldText(const QTableWidgetItem* it) {
    const Cell* own = ownCell(it);
    return own ? own->heldText() : nullptr;
}

// The view's slot that follows the current cell (protected, named here through a view of our own).
struct ViewSlots : QAbstractItemView {
    static auto currentChangedSlot() { return &ViewSlots::currentChanged; }
};

// A grid's row and column headers are hidden: a move of the current cell need not repaint them, which has a header
// work out the places of all its sections after every fill. Shown, a header follows the current cell as usual.
void FollowCurrentCell(QHeaderView* header, bool follow) {
    QItemSelectionModel* selection = header->selectionModel();
    if (!selection) return;
    if (follow) {
        QObject::connect(selection, &QItemSelectionModel::currentChanged, header, ViewSlots::currentChangedSlot(),
                         Qt::UniqueConnection);
        return;
    }
    // The view joins the two by name or by member, as its Qt version does.
    if (!QObject::disconnect(selection, SIGNAL(currentChanged(QModelIndex,QModelIndex)), header,
                             SLOT(currentChanged(QModelIndex,QModelIndex))))
        QObject::disconnect(selection, &QItemSelectionModel::currentChanged, header, ViewSlots::currentChangedSlot());
}

// Cells kept between fills: a grid as long as the longest list the station shows, many times over.
constexpr size_t kMostSpareCells = 50000;

} // namespace

struct FlexGrid::Look {
    quint32 colorRef;
    QColor color;
    QBrush brush;
    QVariant role;
};

// The brush of a colour, made once while the colour stays what it is (a system colour follows the palette; one
// given as red, green and blue never changes). Making another never frees `keep`.
const FlexGrid::Look& FlexGrid::look(quint32 colorRef, const Look* keep) {
    const bool system = (colorRef & 0xFF000000u) == 0x80000000u;
    const QColor color = system ? ToQColor(colorRef) : QColor();
    for (auto& known : looks_) {
        if (known->colorRef != colorRef) continue;
        if (system && known->color != color) *known = {colorRef, color, QBrush(color), QVariant(QBrush(color))};
        return *known;
    }
    if (looks_.size() >= 16) looks_.erase(looks_.begin() + (looks_.front().get() == keep ? 1 : 0));
    const QColor made = system ? color : ToQColor(colorRef);
    const QBrush brush(made);
    looks_.push_back(std::make_unique<Look>(Look{colorRef, made, brush, QVariant(brush)}));
    return *looks_.back();
}

FlexGrid::~FlexGrid() {
    // The cells' model goes after the grid is taken apart: its last signals must not reach the grid's handlers.
    disconnect(model(), nullptr, this, nullptr);
    for (QTableWidgetItem* spare : spareCells_) delete spare;
}

// A blank cell, as a new one is: one kept from an earlier fill when there is one.
QTableWidgetItem* FlexGrid::freshCell(const QString* text) {
    if (spareCells_.empty()) {
        auto* made = new Cell;
        if (text) made->show(text);
        made->made.at = generation_;
        return made;
    }
    auto* spare = static_cast<Cell*>(spareCells_.back());
    spareCells_.pop_back();
    spare->renew(text);
    spare->made.at = generation_;
    return spare;
}

// ---- refilling in place ------------------------------------------------------------------------------------

FlexGrid::Refill::Refill(FlexGrid& grid) : grid_(grid) {
    ++grid_.refills_;
    grid_.fillOpened();
}

FlexGrid::Refill::~Refill() {
    if (--grid_.refills_ == 0) {
        grid_.settle();
        grid_.remark();
    }
    grid_.fillClosed();
    if (grid_.refills_ == 0) grid_.seekPick(grid_.fixedRows_, grid_.Rows() - 1);
}

// A cell of the earlier list, still in the table but no longer in the grid.
bool FlexGrid::leftOver(const QTableWidgetItem* it, int row) const {
    const Cell* own = ownCell(it);
    if (!own) return cleared_ || row >= droppedFrom_;
    return own->made.at < clearedAt_ || (row >= droppedFrom_ && own->made.at < droppedAt_);
}

// The cell the grid holds at a place: none where only a left-over stands, which `left` is given where it is one
// of the grid's own cells.
inline QTableWidgetItem* FlexGrid::live(int row, int col, QTableWidgetItem** left) const {
    QTableWidgetItem* it = item(row, col);
    if (!it || !leftOvers_ || !leftOver(it, row)) return it;
    if (left && ownCell(it)) *left = it;
    return nullptr;
}

// The views hear of a cell put in the grid, as setItem tells them.
void FlexGrid::announceCell(int row, int col) {
    QAbstractItemModel* m = model();
    if (m->signalsBlocked()) return;
    const QModelIndex index = m->index(row, col);
    Q_EMIT m->dataChanged(index, index);
}

// A left-over cell (from live) made new where it stands, showing `display`, as a new cell put there would be.
QTableWidgetItem* FlexGrid::reuse(QTableWidgetItem* left, int row, int col, const QString* text, bool announce) {
    static_cast<Cell*>(left)->renew(text);
    renewed(left, row, col);
    if (announce) announceCell(row, col);
    return left;
}

// A left-over cell made new counts as written in this refill.
void FlexGrid::renewed(QTableWidgetItem* cell, int row, int col) {
    static_cast<Cell*>(cell)->made.at = generation_;
    if (static_cast<size_t>(row) >= rowRenewals_.size()) return;
    Renewals& renewals = rowRenewals_[static_cast<size_t>(row)];
    ++renewals.count;
    if (col < 64) renewals.columns |= quint64(1) << col;
}

// Rows from `rows` on dropped for now and taken out when the refill ends, where the table taking them out at once
// would change nothing else: no current cell or selection among them and none of their heights changed.
bool FlexGrid::dropLater(int rows) {
    if (refills_ == 0 || rows < 0) return false;
    if (leftOvers_ && rows > droppedFrom_ && droppedAt_ > clearedAt_) return false; // an earlier drop below
    if (currentRow() >= rows || selectionModel()->hasSelection()) return false;
    QHeaderView* heights = verticalHeader();
    const int shown = heights->defaultSectionSize();
    const bool someHidden = heights->hiddenSectionCount() > 0;
    for (int r = rows; r < rowCount(); ++r)
        if ((someHidden && isRowHidden(r)) || heights->sectionSize(r) != shown) return false;
    droppedAt_ = ++generation_;
    droppedFrom_ = rows;
    rows_ = rows;
    if (!leftOvers_) rowRenewals_.assign(static_cast<size_t>(rowCount()), Renewals());
    for (size_t r = static_cast<size_t>(rows); r < rowRenewals_.size(); ++r) rowRenewals_[r] = Renewals();
    leftOvers_ = true;
    return true;
}

// The refill ends: the rows dropped leave the table and the cells not written again are taken out.
void FlexGrid::settle() {
    if (!leftOvers_) return;
    if (rows_ >= 0) {
        const int rows = rows_;
        rows_ = -1;
        keepCellsOf(rows);
        reshape([&] { setRowCount(rows); });
    }
    const bool wasBlocked = model()->blockSignals(true);
    bool taken = false;
    const int rows = rowCount();
    const int columns = columnCount();
    for (int r = 0; r < rows; ++r) {
        // A row whose every cell was written again holds no left-over, nor does a cell written again.
        quint64 written = 0;
        if (static_cast<size_t>(r) < rowRenewals_.size()) {
            const Renewals& renewals = rowRenewals_[static_cast<size_t>(r)];
            if (renewals.count >= columns) continue;
            written = renewals.columns;
        }
        for (int c = 0; c < columns; ++c) {
            if (c < 64 && (written >> c & 1)) continue;
            QTableWidgetItem* it = item(r, c);
            if (!it || !leftOver(it, r)) continue;
            takeItem(r, c);
            taken = true;
            Cell* own = ownCell(it);
            if (own && spareCells_.size() < kMostSpareCells)
                spareCells_.push_back(own);
            else
                delete it;
        }
    }
    model()->blockSignals(wasBlocked);
    remark();
    leftOvers_ = cleared_ = false;
    rowRenewals_.clear();
    clearedAt_ = droppedAt_ = 0;
    droppedFrom_ = kNoRow;
    if (taken && !wasBlocked) {
        viewport()->update();
        if (headingStrip_) headingStrip_->viewport()->update();
    }
}

// The current cell and the selection are cleared, and the views forget what they showed, as when the table is
// emptied (the window hears the current cell leave).
void FlexGrid::forgetCurrentCell() {
    selectionModel()->clear();
    if (model()->signalsBlocked()) return;
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(this), static_cast<QAbstractItemView*>(headingStrip_)}) {
        if (!view) continue;
        view->reset();
        // A hidden header shows nothing to forget, and reset it would lay itself out again at its next use.
        if (auto* table = qobject_cast<QTableView*>(view)) {
            for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()})
                if (!header->isHidden()) header->reset();
        }
    }
}

// The grid's own cells from `firstRow` down are taken out quietly and kept, to be made blank as they are used
// again; any other item is left for the table to free.
void FlexGrid::keepCellsOf(int firstRow) {
    const bool wasBlocked = model()->blockSignals(true);
    const int rows = rowCount();
    const int columns = columnCount();
    for (int r = qMax(firstRow, 0); r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Cell* it = ownCell(item(r, c));
            if (!it || it->type() != QTableWidgetItem::Type || spareCells_.size() >= kMostSpareCells) continue;
            takeItem(r, c);
            spareCells_.push_back(it);
        }
    }
    model()->blockSignals(wasBlocked);
    remark();
}

void FlexGrid::ClearCells() {
    holdPick();
    if (refills_ > 0) {
        // The cells stay for the fill to write over; the views forget what they showed as at a clear.
        clearedAt_ = ++generation_;
        cleared_ = true;
        leftOvers_ = true;
        rowRenewals_.assign(static_cast<size_t>(rowCount()), Renewals());
        {
            const Placing placing(*this);
            forgetCurrentCell();
        }
        remark();
        return;
    }
    keepCellsOf(0);
    clearContents();
    if (pendingKey_) dropCurrent();
}

// Marks are counted over every grid of the run, so that no two grids, nor two states of one, share a mark.
void FlexGrid::remark() {
    static quint64 last = 0;
    mark_ = ++last;
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(2, 2, parent) {
    // Whatever the views hear changes the mark; what the grid does quietly is marked where it is done.
    QAbstractItemModel* m = model();
    const auto changed = [this] { remark(); };
    connect(m, &QAbstractItemModel::dataChanged, this, changed);
    connect(m, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m, &QAbstractItemModel::rowsMoved, this, changed);
    connect(m, &QAbstractItemModel::columnsInserted, this, changed);
    connect(m, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(m, &QAbstractItemModel::columnsMoved, this, changed);
    connect(m, &QAbstractItemModel::modelReset, this, changed);
    connect(m, &QAbstractItemModel::layoutChanged, this, changed);
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { leaveHeadings(); });
    // Cells a window writes past the grid's own calls may bring back the key of the row picked before a reading.
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (pendingKey_ && placing_ == 0 && from.isValid() && to.isValid()) seekPick(from.row(), to.row());
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // The current cell taken away past the grid's own calls (clearContents clears the selection before
                // the cells): the picked row is about to go, its key read while its cells are still there.
                const int was = previous.row();
                if (!current.isValid() && previous.isValid() && placing_ == 0 && !pendingKey_ && !autoCurrent_ &&
                    was >= fixedRows_ && was < Rows()) {
                    holdPick(keyOf(was));
                    pickedCol_ = previous.column();
                }
                pickMade();
            });
    // The table emptied past the grid's own calls (clear, clearContents): the picked row's key is read first.
    connect(m, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (placing_ == 0) holdPick();
    });
    setItemPrototype(new Cell);
    LeavesByCtrlTab(this);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    quietHeaders(*this);
    // Some lists keep a column one twip wide; no minimum may widen it.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    styleFixed(0, Rows() - 1, 0, columnCount() - 1);
    ensureCurrentCell();
    remark();
}

// The headers of a view of the grid are never shown: until they are, they do not follow the current cell, and
// greying or releasing the grid passes them by (each is a scroll area with bars of its own, as many widgets as the
// grid's), as it passes the corner button shown only between two headers.
void FlexGrid::quietHeaders(QTableView& view) {
    for (QHeaderView* header : {view.horizontalHeader(), view.verticalHeader()}) {
        header->installEventFilter(this);
        restHeader(header);
    }
}

void FlexGrid::restHeader(QHeaderView* header) {
    const bool shown = !header->isHidden();
    FollowCurrentCell(header, shown);
    header->setEnabled(shown);
    if (auto* view = qobject_cast<QTableView*>(header->parentWidget()))
        view->setCornerButtonEnabled(!view->horizontalHeader()->isHidden() && !view->verticalHeader()->isHidden());
}

// The heading rows: a second view of the same cells, laid over the top of the data and never scrolled vertically,
// so the headings stay while the rows move under them, as in every desktop grid. Made the first time the rows move
// under headings: most grids never scroll that far.
QTableView& FlexGrid::headingStrip() {
    if (headingStrip_) return *headingStrip_;
    headingStrip_ = new QTableView(this);
    headingStrip_->hide();
    headingStrip_->setModel(model());
    headingStrip_->setSelectionModel(selectionModel());
    headingStrip_->horizontalHeader()->hide();
    headingStrip_->verticalHeader()->hide();
    headingStrip_->horizontalHeader()->setMinimumSectionSize(0);
    headingStrip_->verticalHeader()->setMinimumSectionSize(0);
    headingStrip_->setFrameShape(QFrame::NoFrame);
    headingStrip_->setFocusPolicy(Qt::NoFocus);
    headingStrip_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The strip never follows the current cell down into the data: it stays on the headings.
    headingStrip_->setAutoScroll(false);
    headingStrip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headingStrip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headingStrip_->viewport()->installEventFilter(this);
    quietHeaders(*headingStrip_);
    return *headingStrip_;
}

int FlexGrid::fixedRowsHeight() const {
    int height = 0;
    for (int r = 0; r < qMin(fixedRows_, rowCount()); ++r)
        if (!isRowHidden(r)) height += rowHeight(r);
    return height;
}

void FlexGrid::layOutHeadingStrip() {
    // A strip put away stands where the grid stands, so that nothing of it stays scrolled apart from the grid.
    const auto putAway = [this] {
        if (!headingStrip_) return;
        headingStrip_->hide();
        headingStrip_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
        headingStrip_->verticalScrollBar()->setValue(0);
    };
    // Unscrolled, the view shows the headings itself; the strip is needed only once the rows move.
    if (verticalScrollBar()->value() == 0) {
        putAway();
        return;
    }
    const int height = qMin(fixedRowsHeight(), viewport()->height());
    if (height <= 0) {
        putAway();
        return;
    }
    headingStrip();
    headingStrip_->setShowGrid(showGrid());
    headingStrip_->setGridStyle(gridStyle());
    headingStrip_->setFont(font());
    for (int c = 0; c < columnCount(); ++c) {
        headingStrip_->setColumnHidden(c, isColumnHidden(c));
        if (!isColumnHidden(c) && headingStrip_->columnWidth(c) != columnWidth(c))
            headingStrip_->setColumnWidth(c, columnWidth(c));
    }
    for (int r = 0; r < qMin(fixedRows_, rowCount()); ++r) {
        headingStrip_->setRowHidden(r, isRowHidden(r));
        if (!isRowHidden(r) && headingStrip_->rowHeight(r) != rowHeight(r)) headingStrip_->setRowHeight(r, rowHeight(r));
    }
    headingStrip_->setGeometry(QRect(viewport()->geometry().topLeft(), QSize(viewport()->width(), height)));
    headingStrip_->horizontalScrollBar()->setRange(horizontalScrollBar()->minimum(), horizontalScrollBar()->maximum());
    headingStrip_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    headingStrip_->show();
    headingStrip_->verticalScrollBar()->setValue(0);
    headingStrip_->raise();
}

void FlexGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    layOutHeadingStrip();
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    layOutHeadingStrip();
}

// A data cell moved to is shown below the headings, not under them.
void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableWidget::scrollTo(index, hint);
    if (!index.isValid() || index.row() < fixedRows_) return;
    while (verticalScrollBar()->value() > 0 && visualRect(index).top() < fixedRowsHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
}

// The wheel over the headings scrolls the rows.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    // A row's command enabled by its window while the picked row is gone waits with the others.
    if (event->type() == QEvent::EnabledChange && pendingKey_ && !rowCommands_.empty()) {
        auto* command = qobject_cast<QWidget*>(watched);
        if (command && command->isEnabled() &&
            std::any_of(rowCommands_.cbegin(), rowCommands_.cend(),
                        [command](const QPointer<QWidget>& c) { return c == command; }))
            holdCommand(command);
    }
    if (headingStrip_ && watched == headingStrip_->viewport()) {
        if (event->type() == QEvent::Wheel) {
            QCoreApplication::sendEvent(viewport(), event);
            return true;
        }
        // A click on a heading changes nothing: the heading row is never current.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseButtonDblClick)
            return true;
    }
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        if (auto* header = qobject_cast<QHeaderView*>(watched)) restHeader(header);
    return QTableWidget::eventFilter(watched, event);
}

// A grid not on the screen paints nothing meanwhile: its updates, and its children's, need not be held back.
FlexGrid::BulkFill::BulkFill(FlexGrid& grid)
    : grid_(grid), wasBlocked_(grid.model()->blockSignals(true)), shown_(grid.isVisible()),
      hadUpdates_(grid.updatesEnabled()) {
    ++grid_.bulkFills_;
    grid_.fillOpened();
    grid_.remark();
    if (shown_) grid_.setUpdatesEnabled(false);
}

FlexGrid::BulkFill::~BulkFill() {
    --grid_.bulkFills_;
    grid_.model()->blockSignals(wasBlocked_);
    // Cells written meanwhile were written quietly.
    grid_.remark();
    grid_.fillClosed();
    grid_.seekPick(grid_.fixedRows_, grid_.Rows() - 1);
    if (!wasBlocked_) {
        grid_.catchUpView();
        if (grid_.rowCount() > 0 && grid_.columnCount() > 0)
            Q_EMIT grid_.model()->dataChanged(grid_.model()->index(0, 0),
                                            grid_.model()->index(grid_.rowCount() - 1, grid_.columnCount() - 1));
    }
    if (shown_) grid_.setUpdatesEnabled(hadUpdates_);
}

// Cell changes stay quiet inside a BulkFill, but rows and columns added or removed must reach the view and its
// headings as they happen, or the view keeps its old shape and widths or heights set meanwhile are lost.
template <class Change> void FlexGrid::reshape(Change change) {
    if (bulkFills_ == 0 || !model()->signalsBlocked()) {
        change();
        return;
    }
    model()->blockSignals(false);
    try {
        change();
    } catch (...) {
        model()->blockSignals(true);
        throw;
    }
    model()->blockSignals(true);
}

// Rows or columns added or removed inside a BulkFill without this grid's calls (setRowCount, insertRow of the
// table itself) went unseen: the headings take the grid's shape again, keeping the sizes they know.
void FlexGrid::catchUpView() {
    if (verticalHeader()->count() == rowCount() && horizontalHeader()->count() == columnCount()) return;
    Q_EMIT model()->layoutAboutToBeChanged();
    Q_EMIT model()->layoutChanged();
}

void FlexGrid::checkCell(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= columnCount())
        throw std::out_of_range("Subscript out of range");
}

QTableWidgetItem* FlexGrid::cell(int row, int col) {
    checkCell(row, col);
    QTableWidgetItem* left = nullptr;
    QTableWidgetItem* it = live(row, col, &left);
    if (left) it = reuse(left, row, col, nullptr);
    if (!it) {
        it = freshCell();
        setItem(row, col, it);
    }
    return it;
}

QString FlexGrid::TextMatrix(int row, int col) const {
    checkCell(row, col);
    const QTableWidgetItem* it = live(row, col);
    if (!it) return QString();
    const QString* held = HeldText(it);
    return held ? *held : it->text();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    checkCell(row, col);
    if (!isKeyCol(col)) {
        writeText(row, col, text);
        return;
    }
    const auto before = keyBeforeWrite(row);
    writeText(row, col, text);
    afterRowWrite(row, before);
}

bool FlexGrid::rowFits(int row, int firstCol, int count) const {
    return row >= 0 && row < Rows() && firstCol >= 0 && count >= 0 && firstCol + count <= columnCount();
}

// A cell inside the grid given its text.
void FlexGrid::writeText(int row, int col, const QString& text) {
    QTableWidgetItem* left = nullptr;
    if (QTableWidgetItem* it = live(row, col, &left)) {
        const QString* held = HeldText(it);
        if (held ? *held != text : it->text() != text) it->setText(text);
        return;
    }
    // A new cell comes with its text: one change for the view, not two.
    if (left) {
        reuse(left, row, col, &text);
        return;
    }
    setItem(row, col, freshCell(&text));
}

QString FlexGrid::Text() const {
    return TextMatrix(Row(), Col());
}

void FlexGrid::SetText(const QString& text) {
    SetTextMatrix(Row(), Col(), text);
}

void FlexGrid::SetRows(int rows) {
    rows = qMax(rows, 0);
    const int before = Rows();
    if (rows <= currentRow()) holdPick();
    std::optional<Placing> placing(std::in_place, *this);
    if (rows < before) {
        if (!dropLater(rows)) {
            // The cells of rows that go are kept for the rows of the next fill.
            keepCellsOf(rows);
            reshape([&] { setRowCount(rows); });
            rows_ = -1;
        }
    } else if (rows > before) {
        if (rows_ >= 0 && rows <= rowCount()) {
            // Rows dropped in this refill come back as new rows: their old cells are left-overs.
            rows_ = rows == rowCount() ? -1 : rows;
        } else {
            rows_ = -1;
            reshape([&] { setRowCount(rows); });
            // Rows new to the table hold nothing left over.
            if (leftOvers_) rowRenewals_.resize(static_cast<size_t>(rows), Renewals{kNoRow, ~quint64(0)});
        }
    }
    styleFixed(before, Rows() - 1, 0, fixedCols_ - 1);
    placing.reset();
    ensureCurrentCell();
    // Rows dropped or given back inside a refill are so without a word to the views.
    if (Rows() != before) remark();
}

void FlexGrid::SetCols(int cols) {
    const int before = columnCount();
    if (cols <= currentColumn()) holdPick();
    {
        const Placing placing(*this);
        reshape([&] { setColumnCount(qMax(cols, 0)); });
    }
    // Fewer columns: a row's count of cells written again no longer tells it was written whole.
    if (leftOvers_ && cols < before) std::fill(rowRenewals_.begin(), rowRenewals_.end(), Renewals());
    styleFixed(0, fixedRows_ - 1, before, columnCount() - 1);
    ensureCurrentCell();
    // Told to no view where the model's signals are held back.
    if (columnCount() != before) remark();
}

// The window's own move is a pick, even onto the row the grid had made current by itself.
void FlexGrid::SetRow(int row) {
    checkCell(row, qMax(Col(), 0));
    PlaceAt(row, qMax(Col(), 0));
    pickMade();
}

void FlexGrid::SetCol(int col) {
    checkCell(qMax(Row(), 0), col);
    PlaceAt(qMax(Row(), 0), col);
    pickMade();
}

// Whether moving to the cell would change nothing: it is current already, and the grid selects one cell, row or
// column at a time with that one alone selected, as the move would select it again (no Ctrl held, which could
// make the move take the selection away).
bool FlexGrid::isCurrentAndSelected(int row, int col) const {
    if (currentRow() != row || currentColumn() != col) return false;
    if (selectionMode() != SingleSelection || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
        return false;
    const QItemSelection selected = selectionModel()->selection();
    if (selected.size() != 1) return false;
    const QItemSelectionRange& range = selected.front();
    if (range.parent().isValid()) return false;
    switch (selectionBehavior()) {
    case SelectRows:
        return range.top() == row && range.bottom() == row && range.left() == 0 && range.right() == columnCount() - 1;
    case SelectColumns:
        return range.left() == col && range.right() == col && range.top() == 0 && range.bottom() == rowCount() - 1;
    default: return range.top() == row && range.bottom() == row && range.left() == col && range.right() == col;
    }
}

void FlexGrid::SetFixedRows(int rows) {
    if (fixedRows_ != qMax(rows, 0)) remark();
    fixedRows_ = qMax(rows, 0);
    styleFixed(0, Rows() - 1, 0, columnCount() - 1);
}

void FlexGrid::SetFixedCols(int cols) {
    if (fixedCols_ != qMax(cols, 0)) remark();
    fixedCols_ = qMax(cols, 0);
    styleFixed(0, Rows() - 1, 0, columnCount() - 1);
}

int FlexGrid::ColWidth(int col) const {
    checkCell(0, col);
    // A hidden column is 0 pixels wide.
    return PixelsToTwips(columnWidth(col));
}

bool FlexGrid::focusNextPrevChild(bool next) {
    if (tabKeyNavigation() && isEnabled()) {
        const QModelIndex current = currentIndex();
        const QModelIndex to = current.isValid() ? moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier)
                                                 : QModelIndex();
        // The cursor wraps round at the grid's end: there the grid hands the focus on instead.
        const bool wraps = !to.isValid() || to == current ||
                           (next ? (to.row() < current.row() ||
                                    (to.row() == current.row() && to.column() < current.column()))
                                 : (to.row() > current.row() ||
                                    (to.row() == current.row() && to.column() > current.column())));
        if (!wraps) return QTableWidget::focusNextPrevChild(next);
    }
    return FocusPast(this, next) || QWidget::focusNextPrevChild(next);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        FocusPast(this, event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && contextMenuPolicy() == Qt::CustomContextMenu) {
        // The keyboard's menu opens on the current row, as the right button opens it on the row clicked.
        event->accept();
        if (currentRow() >= fixedRows_ && currentIndex().isValid())
            Q_EMIT customContextMenuRequested(visualRect(currentIndex()).center());
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterPicks_ && !(event->modifiers() & ~Qt::KeypadModifier) && currentRow() >= fixedRows_ &&
        currentIndex().isValid() && picksByDoubleClick()) {
        event->accept();
        Q_EMIT doubleClicked(currentIndex());
        return;
    }
    QTableWidget::keyPressEvent(event);
    // A key that moves onto a row, or stays on it at the list's end, picks it.
    if (event->isAccepted()) pickMade();
}

bool FlexGrid::event(QEvent* event) {
    // The menu key comes as a key too, taken on the current row: the window system's own menu event for it, which
    // stands where the mouse is, is not taken again.
    if (event->type() == QEvent::ContextMenu && contextMenuPolicy() == Qt::CustomContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

// Whether the window gives the grid's double-click work of its own (a pick, an edit): Enter does the same.
bool FlexGrid::picksByDoubleClick() const {
    return isSignalConnected(QMetaMethod::fromSignal(&QTableWidget::cellDoubleClicked)) ||
           isSignalConnected(QMetaMethod::fromSignal(&QTableWidget::itemDoubleClicked));
}

QModelIndex FlexGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex to = QTableWidget::moveCursor(cursorAction, modifiers);
    if (!to.isValid() || to.row() >= fixedRows_ || Rows() <= fixedRows_) return to;
    // Up from the first data row, Home or Page Up: the first data row, never the headings above it.
    int row = fixedRows_;
    while (row < Rows() - 1 && isRowHidden(row))
        ++row;
    return model()->index(row, to.column());
}

bool FlexGrid::onHeading(const QPoint& pos) const {
    const int row = rowAt(pos.y());
    return row >= 0 && row < fixedRows_;
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    if (onHeading(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
    // A click on the row the grid had made current by itself picks it too.
    pickMade();
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (onHeading(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onHeading(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

void FlexGrid::keyboardSearch(const QString& search) {
    const int col = qMax(currentColumn(), 0);
    const int count = Rows() - fixedRows_;
    if (count <= 0 || col >= columnCount()) return;
    const bool goesOn = !search.isEmpty() && searchClock_.isValid() &&
                        searchClock_.elapsed() <= QApplication::keyboardInputInterval();
    searchClock_.start();
    searched_ = goesOn ? searched_ + search : search;
    if (searched_.isEmpty()) return;
    // The same letter again steps to the next row that begins with it; more letters narrow the search in place.
    const bool sameLetter = searched_.count(searched_.back()) == searched_.size();
    const QString wanted = sameLetter ? QString(searched_.back()) : searched_;
    const int from = qMax(currentRow(), fixedRows_) - fixedRows_ + (goesOn && !sameLetter ? 0 : 1);
    for (int i = 0; i < count; ++i) {
        const int row = fixedRows_ + (from + i) % count;
        if (isRowHidden(row)) continue;
        if (TextMatrix(row, col).startsWith(wanted, Qt::CaseInsensitive)) {
            setCurrentCell(row, col);
            return;
        }
    }
}

void FlexGrid::SetColWidth(int col, int twips) {
    checkCell(0, col);
    // A list laid out again mostly gives each column the width it has: the header hears only of a change. A column
    // already as many pixels wide as asked, more than none, is shown and needs nothing.
    const bool hide = twips <= 0;
    const int pixels = hide ? 0 : TwipsToPixels(twips);
    if (pixels > 0 && columnWidth(col) == pixels) return;
    if (isColumnHidden(col) != hide) setColumnHidden(col, hide);
    if (hide) return;
    if (columnWidth(col) != pixels) setColumnWidth(col, pixels);
}

void FlexGrid::HideCol(int col, int twips) {
    checkCell(0, col);
    if (twips > 0) {
        // A hidden column only keeps the width it will have again; a shown one takes it before it hides.
        const int pixels = TwipsToPixels(twips);
        if (isColumnHidden(col) || columnWidth(col) != pixels) setColumnWidth(col, pixels);
    }
    if (!isColumnHidden(col)) setColumnHidden(col, true);
}

// The advances of the printable ASCII characters in a font, each read once: a glyph's advance in a font never
// changes. A few fonts at most: the grids share the window's font.
static const std::array<double, 128>& AsciiAdvances(const QFont& font) {
    struct Known {
        QFont font;
        std::array<double, 128> advances;
    };
    static std::vector<std::unique_ptr<Known>> known;
    for (const auto& k : known)
        if (k->font == font) return k->advances;
    if (known.size() >= 8) known.erase(known.begin());
    auto made = std::make_unique<Known>();
    made->font = font;
    const QFontMetricsF glyphs(font);
    made->advances.fill(0);
    for (char16_t u = 32; u < 127; ++u) made->advances[u] = glyphs.horizontalAdvance(QChar(u));
    known.push_back(std::move(made));
    return known.back()->advances;
}

FlexGrid::TextMeasure::TextMeasure(const FlexGrid& grid)
    : shaped_(grid.font()), advances_(AsciiAdvances(grid.font())) {}

// Numbers, codes and dates are plain ASCII: their glyphs' advances added up give the width without shaping every
// cell (a kerned pair only narrows a text, so the column never ends too narrow). Other texts are shaped.
int FlexGrid::TextMeasure::operator()(const QString& text) const {
    double sum = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 32 || u >= 127) return shaped_.horizontalAdvance(text);
        sum += advances_[u];
    }
    return static_cast<int>(std::ceil(sum));
}

void FlexGrid::WidenToContents(int col) {
    checkCell(0, col);
    const TextMeasure measure(*this);
    int widest = 0;
    for (int r = 0; r < Rows(); ++r) {
        const QTableWidgetItem* it = live(r, col);
        if (!it) continue;
        if (const QString* held = HeldText(it))
            widest = std::max(widest, measure(*held));
        else
            widest = std::max(widest, measure(it->text()));
    }
    WidenToWidest(col, widest);
}

void FlexGrid::WidenToWidest(int col, int widest) {
    checkCell(0, col);
    // The cell's own margins on both sides, and the grid line.
    const int needed = widest + 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 5;
    if (columnWidth(col) < needed) setColumnWidth(col, needed);
}

int FlexGrid::TextWidth(const QString& text) const {
    struct Measured {
        QFont font;
        QHash<QString, int> widths;
    };
    // A few fonts at most: the grids share the window's font.
    static std::vector<Measured> known;
    const QFont& f = font();
    auto it = std::find_if(known.begin(), known.end(), [&f](const Measured& m) { return m.font == f; });
    if (it == known.end()) {
        if (known.size() >= 8) known.erase(known.begin());
        known.push_back({f, {}});
        it = known.end() - 1;
    }
    if (const auto width = it->widths.constFind(text); width != it->widths.constEnd()) return *width;
    // Headings and captions, not cell texts: the memory stays small, and is started again should it ever fill.
    if (it->widths.size() >= 4096) it->widths.clear();
    const int width = QFontMetrics(f).horizontalAdvance(text);
    it->widths.insert(text, width);
    return width;
}

int FlexGrid::RowHeight(int row) const {
    checkCell(row, 0);
    return isRowHidden(row) ? 0 : PixelsToTwips(rowHeight(row));
}

void FlexGrid::SetRowHeight(int row, int twips) {
    checkCell(row, 0);
    setRowHidden(row, twips <= 0);
    if (twips > 0) setRowHeight(row, TwipsToPixels(twips));
}

void FlexGrid::SetCellForeColor(int row, int col, quint32 colorRef) {
    const QBrush brush(ToQColor(colorRef));
    QTableWidgetItem* it = cell(row, col);
    if (it->foreground() != brush) it->setForeground(brush);
}

void FlexGrid::SetCellBackColor(int row, int col, quint32 colorRef) {
    const QBrush brush(ToQColor(colorRef));
    QTableWidgetItem* it = cell(row, col);
    if (it->background() != brush) it->setBackground(brush);
}

void FlexGrid::SetRowForeColor(int row, quint32 colorRef) {
    for (int c = 0; c < columnCount(); ++c)
        SetCellForeColor(row, c, colorRef);
}

void FlexGrid::SetRowBackColor(int row, quint32 colorRef) {
    for (int c = 0; c < columnCount(); ++c)
        SetCellBackColor(row, c, colorRef);
}

void FlexGrid::SetRowCells(int row, int firstCol, const QStringList& texts, quint32 foreColor, quint32 backColor) {
    checkCell(row, firstCol);
    const Look& foreLook = look(foreColor);
    const Look& backLook = look(backColor, &foreLook);
    const QBrush& fore = foreLook.brush;
    const QBrush& back = backLook.brush;
    const QVariant& foreRole = foreLook.role;
    const QVariant& backRole = backLook.role;
    // New cells are copies of one cell of the row's looks: its colours are shared, not set again in each.
    std::optional<Cell> pattern;
    const bool quiet = model()->signalsBlocked();
    const int last = qMin(firstCol + static_cast<int>(texts.size()), columnCount());
    const auto before = keyBeforeWrite(row);
    for (int c = firstCol; c < last; ++c) {
        const QString& text = texts[c - firstCol];
        QTableWidgetItem* left = nullptr;
        if (QTableWidgetItem* it = live(row, c, &left)) {
            if (Cell* own = ownCell(it)) {
                own->write(text, fore, foreRole, back, backRole, quiet);
                continue;
            }
            if (it->text() != text) it->setText(text);
            if (it->foreground() != fore) it->setForeground(fore);
            if (it->background() != back) it->setBackground(back);
            continue;
        }
        if (!pattern) {
            pattern.emplace();
            pattern->setLooks(foreRole, backRole);
        }
        pattern->setText(text);
        if (left) {
            *static_cast<Cell*>(reuse(left, row, c, nullptr, false)) = *pattern;
            announceCell(row, c);
            continue;
        }
        auto* made = static_cast<Cell*>(freshCell());
        *made = *pattern;
        setItem(row, c, made);
    }
    afterRowWrite(row, before);
}

void FlexGrid::SetEditable(bool editable) {
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

bool FlexGrid::IsEmpty() const {
    const int dataRows = Rows() - fixedRows_;
    if (dataRows <= 0 || columnCount() == 0) return true;
    return dataRows == 1 && TextMatrix(fixedRows_, keyCol()).isEmpty();
}

int FlexGrid::DataRowCount() const {
    return IsEmpty() ? 0 : Rows() - fixedRows_;
}

void FlexGrid::clearRow(int row) {
    // Its cells go one by one: the row is not found again by the key it held meanwhile.
    const Placing placing(*this);
    const int columns = columnCount();
    for (int c = 0; c < columns; ++c)
        delete takeItem(row, c);
    // The row's cells are gone: only its fixed ones come back, with the heading looks.
    styleFixed(row, row, 0, (row < fixedRows_ ? columns : fixedCols_) - 1);
    remark();
}

void FlexGrid::ClearData() {
    // Nothing changed since the last emptying, in the same looks: the grid stands as emptying it would leave it,
    // and the views are told nothing (a chart reused patient after patient empties lists that are empty already).
    const qint64 looks = palette().cacheKey();
    if (mark_ == clearedTo_ && refills_ == 0 && bulkFills_ == 0 && looks == clearedPalette_ &&
        !model()->signalsBlocked()) {
        ensureCurrentCell();
        return;
    }
    const quint64 from = mark_;
    holdPick();
    SetRows(fixedRows_ + 1);
    clearRow(fixedRows_);
    if (pendingKey_) dropCurrent();
    clearedFrom_ = from;
    clearedTo_ = mark_;
    clearedPalette_ = looks;
}

int FlexGrid::AddDataRow(const QStringList& cells) {
    int row;
    if (IsEmpty()) {
        if (Rows() <= fixedRows_) SetRows(fixedRows_ + 1);
        row = fixedRows_;
    } else {
        row = Rows();
        SetRows(row + 1);
    }
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        SetTextMatrix(row, c, cells[c]);
    return row;
}

void FlexGrid::RemoveDataRow(int row) {
    checkCell(row, 0);
    if (row < fixedRows_) throw std::out_of_range("Subscript out of range");
    if (row == currentRow()) holdPick();
    if (Rows() - fixedRows_ > 1) {
        settle(); // rows below move up: nothing may be left over among them
        {
            const Placing placing(*this);
            reshape([&] { removeRow(row); });
        }
        ensureCurrentCell();
        remark();
    } else {
        clearRow(row);
        if (pendingKey_) dropCurrent();
    }
}

// Fixed cells carry heading looks and cannot be selected or edited, whatever the edit triggers say.
void FlexGrid::styleFixed(int firstRow, int lastRow, int firstCol, int lastCol) {
    lastRow = qMin(lastRow, Rows() - 1);
    lastCol = qMin(lastCol, columnCount() - 1);
    if (firstRow > lastRow || firstCol > lastCol) return;
    const QBrush face = palette().button();
    const QBrush faceText = palette().buttonText();
    // A fixed cell made new is a copy of one heading-looking cell, as setFlags, setBackground and setForeground on a
    // blank cell leave it: no change heard for each look, nor the table told three times where the cell stands.
    std::optional<Cell> heading;
    const auto headingLook = [&]() -> const Cell& {
        if (!heading) {
            heading.emplace();
            heading->setFlags(Qt::ItemIsEnabled);
            const auto role = [](const QBrush& brush) {
                return brush.style() != Qt::NoBrush ? QVariant(brush) : QVariant();
            };
            heading->setLooks(role(faceText), role(face));
        }
        return *heading;
    };
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            QTableWidgetItem* left = nullptr;
            QTableWidgetItem* it = live(r, c, &left);
            if (r >= fixedRows_ && c >= fixedCols_) {
                // A cell that left the fixed area becomes an ordinary data cell again.
                if (it && !(it->flags() & Qt::ItemIsSelectable)) {
                    it->setFlags(it->flags() | Qt::ItemIsSelectable | Qt::ItemIsEditable);
                    it->setData(Qt::BackgroundRole, QVariant());
                    it->setData(Qt::ForegroundRole, QVariant());
                }
                continue;
            }
            // A new cell takes its looks before it joins the grid: one change for the view, not four.
            if (left) {
                *static_cast<Cell*>(left) = headingLook();
                renewed(left, r, c);
                announceCell(r, c);
                continue;
            }
            if (!it) {
                auto* made = static_cast<Cell*>(freshCell());
                *made = headingLook();
                setItem(r, c, made);
                continue;
            }
            it->setFlags(Qt::ItemIsEnabled);
            it->setBackground(face);
            it->setForeground(faceText);
        }
    }
}

void FlexGrid::ensureCurrentCell() {
    // A picked row gone with the list's rows: nothing is current until its key comes back or she picks another.
    if (pendingKey_) {
        dropCurrent();
        return;
    }
    if ((currentRow() < 0 || currentColumn() < 0) && Rows() > fixedRows_ && columnCount() > fixedCols_) {
        {
            const Placing placing(*this);
            setCurrentCell(fixedRows_, fixedCols_);
        }
        autoCurrent_ = true;
    }
    leaveHeadings();
}

// A row taken away under the current cell makes the row above it current, which may be a heading: the first data
// row is current instead.
void FlexGrid::leaveHeadings() {
    if (pendingKey_) {
        dropCurrent();
        return;
    }
    if (currentRow() >= 0 && currentRow() < fixedRows_ && Rows() > fixedRows_) {
        {
            const Placing placing(*this);
            setCurrentCell(fixedRows_, qMax(currentColumn(), 0));
        }
        autoCurrent_ = true;
    }
}

// ---- the picked row, kept by its key ----------------------------------------------------------------------

QStringList FlexGrid::keyOf(int row) const {
    QStringList key;
    key.reserve(keyCols_.size());
    for (int col : keyCols_)
        key << (row >= 0 && row < Rows() && col >= 0 && col < columnCount() ? TextMatrix(row, col) : QString());
    return key;
}

// The picked row's key before a write into it: a list written over its rows in place moves what each row holds.
std::optional<QStringList> FlexGrid::keyBeforeWrite(int row) const {
    if (keyCols_.isEmpty() || pendingKey_ || autoCurrent_ || row != currentRow() || row < fixedRows_ ||
        row >= Rows())
        return std::nullopt;
    return keyOf(row);
}

void FlexGrid::afterRowWrite(int row, const std::optional<QStringList>& before) {
    if (before && keyOf(row) != *before) {
        holdPick(before);
        dropCurrent();
        seekPick(fixedRows_, Rows() - 1);
        return;
    }
    if (pendingKey_) seekPick(row);
}

// The picked row is about to leave the list (read again, emptied, written over): its key is kept, and the commands
// acting on it wait, until a row holding the key is written.
// A grid without key columns, or a row whose key is blank, cannot find the row again: its key is held as one that
// no row holds, so nothing is picked until she picks again.
void FlexGrid::holdPick(std::optional<QStringList> key) {
    if (pendingKey_) return;
    if (!key) {
        const int row = currentRow();
        if (autoCurrent_ || row < fixedRows_ || row >= Rows() || currentColumn() < 0) return;
        key = keyOf(row);
    }
    pendingKey_ = std::move(key);
    pickedCol_ = currentColumn();
    for (const QPointer<QWidget>& command : rowCommands_)
        holdCommand(command);
}

void FlexGrid::holdCommand(QWidget* command) {
    if (!command || !command->isEnabled()) return;
    heldCommands_.emplace_back(command);
    command->setEnabled(false);
}

// Whether a held key can be found again: a blank key (or none) names no row.
bool FlexGrid::findable(const QStringList& key) {
    return std::any_of(key.cbegin(), key.cend(), [](const QString& k) { return !k.trimmed().isEmpty(); });
}

void FlexGrid::seekPick(int firstRow, int lastRow) {
    if (!pendingKey_ || !findable(*pendingKey_)) return;
    for (int r = qMax(firstRow, fixedRows_); r <= qMin(lastRow, Rows() - 1); ++r) {
        if (keyOf(r) != *pendingKey_) continue;
        pendingKey_.reset();
        const int col = pickedCol_ >= fixedCols_ && pickedCol_ < columnCount() ? pickedCol_
                                                                                : qMin(fixedCols_, columnCount() - 1);
        {
            const Placing placing(*this);
            setCurrentCell(r, qMax(col, 0));
        }
        pickMade();
        return;
    }
}

void FlexGrid::dropCurrent() {
    if (!currentIndex().isValid() && !selectionModel()->hasSelection()) return;
    {
        const Placing placing(*this);
        selectionModel()->clear();
    }
}

// A row made current by the nurse or the window is her pick: the commands the grid held are hers again.
void FlexGrid::pickMade() {
    if (placing_ > 0) return;
    const int row = currentRow();
    if (row < fixedRows_ || row >= Rows() || currentColumn() < 0) return;
    autoCurrent_ = false;
    pendingKey_.reset();
    filledOver_.reset();
    std::vector<QPointer<QWidget>> held;
    held.swap(heldCommands_);
    for (const QPointer<QWidget>& command : held)
        if (command) command->setEnabled(true);
}

// A list written anew in place, in a grid that knows no key: the row she picked is known only by what it showed, so
// it stays picked only where the same row still shows the same; otherwise nothing is picked.
void FlexGrid::fillOpened() {
    if (fills_++ > 0 || !keyCols_.isEmpty()) return;
    filledOver_.reset();
    const int row = currentRow();
    if (pendingKey_ || autoCurrent_ || row < fixedRows_ || row >= Rows() || currentColumn() < 0) return;
    filledOver_ = std::make_pair(row, cellsOf(row));
}

void FlexGrid::fillClosed() {
    if (--fills_ > 0) return;
    const auto before = std::exchange(filledOver_, std::nullopt);
    if (!before || pendingKey_ || autoCurrent_ || currentRow() != before->first) return;
    if (currentRow() < Rows() && cellsOf(currentRow()) == before->second) return;
    holdPick(QStringList());
    dropCurrent();
}

QStringList FlexGrid::cellsOf(int row) const {
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << TextMatrix(row, c);
    return cells;
}

void FlexGrid::SetRowCommands(const QList<QWidget*>& commands) {
    for (const QPointer<QWidget>& command : rowCommands_)
        if (command) command->removeEventFilter(this);
    rowCommands_.clear();
    for (QWidget* command : commands) {
        rowCommands_.emplace_back(command);
        command->installEventFilter(this);
    }
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
    // The view makes its first row current when it gets the keyboard without one; a pick gone is no pick of that.
    {
        const Placing placing(*this);
        // Nothing picked: the row the view makes current meanwhile is no move the window hears of.
        const QSignalBlocker quiet(pendingKey_ ? this : nullptr);
        QTableWidget::focusInEvent(event);
    }
    if (pendingKey_) dropCurrent();
}

} // namespace ui
