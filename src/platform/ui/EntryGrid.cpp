/*
 * Runs typed entry into a grid through one text box laid over the current cell. Configure stores
 * the window's rules and must precede Load, which builds the grid and places the first box. After
 * that a change of current cell drives the work: LeaveCell hides the box and may append a row,
 * then EnterCell loads the new cell's text and places the box through PutTextBox. Keys in the box
 * are turned into such moves, while writing typed text into the cell is left to the window's Enter
 * hook. Failures are renamed by sourced on the way up and shown by report in the event handlers.
 */
#include "platform/ui/EntryGrid.h"

#include "platform/db/Error.h"
#include "platform/db/FailureMessage.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ui {

namespace {

// A box of "no limit" still needs a length.
constexpr int NoLimit = 32767;

// Scoped: cell changes made by a row operation itself leave and enter no cell.
class CellEventsOff {
public:
    // Keeps the flag's earlier value instead of assuming false, so a scope opened inside another
    // one does not turn the cell events back on when it ends.
    explicit CellEventsOff(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~CellEventsOff() { flag_ = before_; }

private:
    bool& flag_;
    bool before_;
};

} // namespace

// The base class holds the description as UTF-8, which is how sourced reads what() of other
// exceptions. The QString copy is what callers show.
EntryGridError::EntryGridError(const QString& source, const QString& description)
    : std::runtime_error(description.toStdString()), source_(source), description_(description) {}

// Runs the body and passes its result through, void included. With nested operations the outermost
// name wins: a failure in AddRow called from LeaveCell first carries "FrmRequest_AddRow" and then
// leaves as "FrmRequest_MshFlexEntry", with the description unchanged.
template <class F> auto EntryGrid::sourced(const char* procedure, F&& body) const -> decltype(body()) {
    try {
        return body();
    } catch (const EntryGridError& e) {
        // EntryGridError is itself a std::exception, so its handler has to stand before the
        // general one to be reached.
        throw EntryGridError(config_.source + u'_' + QLatin1String(procedure), e.Description());
    } catch (const db::Error& e) {
        // The cause in plain words where there is one; the server's own words go to the logs.
        throw EntryGridError(config_.source + u'_' + QLatin1String(procedure), db::ReportFailureDescription(e));
    } catch (const std::exception& e) {
        throw EntryGridError(config_.source + u'_' + QLatin1String(procedure), QString::fromUtf8(e.what()));
    }
}

EntryGrid::EntryGrid(QWidget* parent)
    : QWidget(parent), mshflexEntry(new FlexGrid(this)), txtEntry(new QLineEdit(this)), lblMessage(new QLabel(this)) {
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mshflexEntry);
    txtEntry->hide();
    // The box is a sibling of the grid and not in the layout. It must lie above the grid in
    // stacking order, or the cells would cover it.
    txtEntry->raise();
    lblMessage->hide(); // shown once a window puts it in its frame
    lblMessage->setWordWrap(true);

    connect(mshflexEntry, &QTableWidget::currentCellChanged, this, &EntryGrid::currentCellChanged);
    connect(mshflexEntry, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // A click that changes the cell is already served by currentCellChanged. This branch is
        // for a click on the cell that was current before, for example after the box was hidden
        // there, where no change is signalled.
        if (config_.clickEntersCell && row == mshflexEntry->Row() && col == mshflexEntry->Col()) {
            try {
                mshflexEntry_EnterCell();
            } catch (const EntryGridError& e) {
                report(e);
            }
        }
    });
    // Only the nurse's own scrolling counts: the grid following a move of the box scrolls too.
    for (QScrollBar* bar : {mshflexEntry->verticalScrollBar(), mshflexEntry->horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { mshflexEntry_Scroll(); });
    txtEntry->installEventFilter(this);
    mshflexEntry->viewport()->installEventFilter(this);
    LeavesByCtrlTab(txtEntry);
    KeyAdapter::Of(txtEntry)
        .OnKeyDown([this](int& key, Qt::KeyboardModifiers modifiers) { txtEntry_KeyDown(key, modifiers); })
        .OnKeyPress([this](int& key) {
            try {
                txtEntry_KeyPress(key);
            } catch (const EntryGridError& e) {
                // When the check itself fails the key is dropped, so an unchecked character does
                // not reach the box.
                key = 0;
                report(e);
            }
        });
}

// Takes copies of the three tables that may change while the window is open, so SetExemptCol and
// SetNumericCol leave the config as given. The grid itself is not touched until Load.
void EntryGrid::Configure(EntryGridConfig config, EntryGridHooks hooks) {
    config_ = std::move(config);
    hooks_ = std::move(hooks);
    maxLength_ = config_.maxLength;
    numeric_ = config_.numericCols;
    exempt_ = config_.exemptCols;
}

void EntryGrid::InstallWindowKeys(QWidget* window, KeyDownHandler windowKeyDown) {
    // The handler hangs on the window, which may outlive the grid; the QPointer turns null when
    // the grid is destroyed. It is tested after the window's handler because that handler may run
    // code that closes things.
    QPointer<EntryGrid> self(this);
    KeyAdapter::Of(window).KeyPreview().DropApostrophe(config_.dropApostrophe).OnKeyDown(
        [self, windowKeyDown](int& key, Qt::KeyboardModifiers modifiers) {
            if (windowKeyDown) windowKeyDown(key, modifiers);
            // The window's handler receives the key by reference. If it sets F3 to 0, the row is
            // not deleted.
            if (!self || key != Qt::Key_F3) return;
            key = 0;
            try {
                self->DeleteRow(self->mshflexEntry->Row());
            } catch (const EntryGridError& e) {
                self->report(e);
            }
        });
}

void EntryGrid::Load() {
    sourced("FormLoad", [this] {
        maxLength_ = config_.maxLength;
        numeric_ = config_.numericCols;
        exempt_ = config_.exemptCols;
        // Building the grid moves the current cell about. With the events off no row is appended
        // and no box placed halfway; the first cell is entered by the explicit calls at the end.
        const CellEventsOff off(cellEventsOff_);
        txtEntry->clear();
        rowCounter_ = 1;
        mshflexEntry->SetRows(0);
        mshflexEntry->SetCols(0);
        mshflexEntry->SetCols(config_.cols);
        mshflexEntry->SetRows(mshflexEntry->FixedRows() + 1);
        for (int c = 0; c < config_.headers.size() && c < config_.cols; ++c)
            mshflexEntry->SetTextMatrix(0, c, config_.headers[c]);
        for (int c = 0; c < config_.colWidths.size() && c < config_.cols; ++c)
            mshflexEntry->SetColWidth(c, config_.colWidths[c]);
        const int first = firstDataRow();
        if (config_.numberFirstRow) mshflexEntry->SetTextMatrix(first, 0, QStringLiteral("1"));
        mshflexEntry->setCurrentCell(first, config_.firstEntryCol);
        // Has to be read before PutTextBox, since placeBox uses it for the SetAtLoad height.
        loadHeight_ = mshflexEntry->rowHeight(first);
        applyMaxLength(config_.firstEntryCol);
        PutTextBox(config_.firstEntryCol, first);
    });
}

// ---- Operations ----

void EntryGrid::PutTextBox(int col, int row) {
    // Three outcomes. A guarded cell returns early, with prompt, box and text left as they were.
    // An enterable cell gets its prompt, the box and its text. A heading or exempt cell gets no
    // box and keeps the old prompt, but its text is still loaded into the box.
    sourced("PutTextBox", [&] {
        if (getsBox(col, row)) {
            if (refused(col, row)) return;
            lblMessage->clear();
            const QString prompt = hooks_.prompt ? hooks_.prompt(col, row) : config_.prompts.value(col);
            if (!prompt.isEmpty()) lblMessage->setText(prompt);
            placeBox(col, row);
            if (txtEntry->isHidden()) txtEntry->show();
        }
        const QString text = cellText(row, col);
        if (txtEntry->text() != text) txtEntry->setText(text);
    });
}

bool EntryGrid::ExcemptCol(int col) const {
    return sourced("ExcemptCol", [&] { return hooks_.exempt ? hooks_.exempt(col) : InExemptList(col); });
}

bool EntryGrid::InExemptList(int col) const {
    return exempt_.contains(col);
}

// With no hook and no required columns, each row counts as complete. Blanks count as text here,
// unlike in QualifiedRow, which trims.
bool EntryGrid::CompleteRow(int row) const {
    return sourced("CompleteRow", [&] {
        if (hooks_.completeRow) return hooks_.completeRow(row);
        for (int c : config_.requiredCols)
            if (cellText(row, c).isEmpty()) return false;
        return true;
    });
}

void EntryGrid::AddRow(int row) {
    sourced("AddRow", [&] {
        const int rows = mshflexEntry->Rows();
        // Keeps a single open row at the bottom. With one heading row and Rows() at 3, completing
        // row 1 again adds nothing while row 2 is still unfinished. With only one data row this
        // test is skipped and the row passed in decides alone.
        if (rows > firstDataRow() + 1 && !CompleteRow(rows - 1)) return;
        if (!CompleteRow(row)) return;
        ++rowCounter_;
        mshflexEntry->SetRows(rows + 1);
        // The old row count is the index of the new row: going from 3 to 4 rows, the number is
        // written into row 3.
        mshflexEntry->SetTextMatrix(rows, 0, QString::number(rowCounter_));
    });
}

void EntryGrid::DeleteRow(int row) {
    if (hooks_.rowRemoving && row >= firstDataRow() && row < mshflexEntry->Rows()) hooks_.rowRemoving(row);
    {
        // Removing a row can shift the current cell. Without this, LeaveCell would run in the
        // middle of the removal and could append a row.
        const CellEventsOff off(cellEventsOff_);
        if (row == firstDataRow()) {
            emptyColumns(mshflexEntry->Row(), config_.firstRowClearFrom, config_.firstRowClearTo);
        } else if (row > firstDataRow() && row < mshflexEntry->Rows()) {
            mshflexEntry->removeRow(row);
            --rowCounter_;
            if (config_.renumberAfterF3) renumber();
        }
        if (config_.codeColAfterF3) mshflexEntry->setCurrentCell(mshflexEntry->Row(), config_.firstEntryCol);
    }
    txtEntry->setText(cellText(lastRow(), config_.firstEntryCol));
    PutTextBox(config_.firstEntryCol, lastRow());
    if (!txtEntry->isHidden()) txtEntry->setFocus();
}

// Codes are compared trimmed but with case kept. The current row is passed over, so re-entering a
// row's own code is no duplicate. With a group column set, the same code under another group is
// allowed.
bool EntryGrid::Check_Code(const QString& code) const {
    const int current = mshflexEntry->Row();
    const QString wanted = code.trimmed();
    // The last row is normally the empty row being typed; a grid held to a row limit may leave it filled.
    const int end = config_.rowLimit > 0 ? mshflexEntry->Rows() : mshflexEntry->Rows() - 1;
    for (int r = firstDataRow(); r < end; ++r) {
        if (r == current || cellText(r, config_.codeCol).trimmed() != wanted) continue;
        if (config_.groupCol < 0 ||
            cellText(r, config_.groupCol).trimmed() == cellText(current, config_.groupCol).trimmed())
            return true;
    }
    return false;
}

// Starts at column 1 because column 0 holds the row number, which would make an otherwise empty
// row look filled.
bool EntryGrid::QualifiedRow(int row) const {
    for (int c = 1; c < mshflexEntry->Cols(); ++c)
        if (!cellText(row, c).trimmed().isEmpty()) return true;
    return false;
}

bool EntryGrid::DeleteCommand(const std::function<void(int row)>& confirmed) {
    if (config_.deleteConfirmation.isEmpty() && !hooks_.deleteQuestion)
        throw EntryGridError(config_.source + QStringLiteral("_DeleteCommand"),
                             QStringLiteral("This window deletes no rows: it has no delete question."));
    const int row = mshflexEntry->Row();
    if (!QualifiedRow(row)) {
        MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), Buttons::OKOnly,
               QStringLiteral("Notification"), Icon::Information);
        return false;
    }
    const QString question = hooks_.deleteQuestion ? hooks_.deleteQuestion(row) : config_.deleteConfirmation;
    const bool yes =
        MsgBox(question, Buttons::YesNo, QStringLiteral("Confirmation"), Icon::Question) == Answer::Yes;
    if (yes) {
        // Runs while the row still holds its cells. If it throws, nothing has been removed yet and
        // the exception goes to the caller.
        if (confirmed) confirmed(row);
        const CellEventsOff off(cellEventsOff_);
        // True when a single data row is left: with one heading row, Rows() is 2, which is below
        // 3. That row is emptied and not removed, so there is still a row to type in.
        if (mshflexEntry->Rows() < firstDataRow() + 2) {
            txtEntry->clear();
            emptyColumns(row, 1, mshflexEntry->Cols() - 1);
        } else {
            mshflexEntry->removeRow(row);
            txtEntry->setText(mshflexEntry->Text());
        }
        txtEntry->hide();
        --rowCounter_;
    }
    // Reached after No as well. The numbers are rewritten from each row's position.
    renumber();
    return yes;
}

// Trimming serves only the test for an empty code. The lookup itself is exact, so a code with a
// stray space or different case is not found.
bool EntryGrid::CheckDepartment(const QString& code, const QStringList& departments) {
    return !code.trimmed().isEmpty() && departments.contains(code);
}

// ---- Events ----

void EntryGrid::currentCellChanged(int row, int col, int previousRow, int previousCol) {
    if (cellEventsOff_) return;
    // Two events of their own: a failure on leaving still lets the new cell be entered.
    try {
        if (previousRow >= 0 && previousCol >= 0) mshflexEntry_LeaveCell(previousRow, previousCol);
    } catch (const EntryGridError& e) {
        report(e);
    }
    try {
        if (row >= 0 && col >= 0) mshflexEntry_EnterCell();
    } catch (const EntryGridError& e) {
        report(e);
    }
}

void EntryGrid::mshflexEntry_EnterCell() {
    sourced("MshFlexEntry", [this] {
        const int col = mshflexEntry->Col();
        const int row = mshflexEntry->Row();
        // Columns past the length table have no typing rules and are ignored, leaving the box as
        // LeaveCell left it, hidden and empty.
        if (col < 0 || row < 0 || col >= maxLength_.size()) return;
        applyMaxLength(col);
        // Done before PutTextBox because a guarded cell makes that return without loading any
        // text.
        txtEntry->setText(cellText(row, col));
        PutTextBox(col, row);
        if (!txtEntry->isHidden()) txtEntry->setFocus();
        // Selected last: showing the box again loses a selection made while it was hidden.
        txtEntry->selectAll();
    });
}

void EntryGrid::mshflexEntry_LeaveCell(int row, int col) {
    sourced("MshFlexEntry", [&] {
        txtEntry->hide();
        txtEntry->clear();
        // The limit is compared with Rows(), which includes the heading row. With one heading row
        // and a limit of 5, a grid of 5 rows still grows to 6, which is 5 data rows; at 6 it
        // stops. The default of 7 means that leaving column 7 or above adds nothing.
        if (col < config_.leaveAddsBelow && row >= firstDataRow() && row < mshflexEntry->Rows() && CompleteRow(row) &&
            (config_.rowLimit <= 0 || mshflexEntry->Rows() <= config_.rowLimit))
            AddRow(row);
    });
}

void EntryGrid::mshflexEntry_Scroll() {
    txtEntry->hide();
    // Column 0 is current until the nurse picks a cell again; the view stays where she scrolled it.
    const bool autoScroll = mshflexEntry->hasAutoScroll();
    mshflexEntry->setAutoScroll(false);
    // This is a change of cell like any other, so it runs LeaveCell and EnterCell. Column 0 is a
    // heading column and gets no box, which keeps the box hidden while the view scrolls.
    mshflexEntry->setCurrentCell(qMax(mshflexEntry->Row(), firstDataRow()), 0);
    mshflexEntry->setAutoScroll(autoScroll);
}

void EntryGrid::txtEntry_GotFocus() {
    sourced("txtEntry", [this] {
        applyMaxLength(mshflexEntry->Col());
        // Back from a list or a question, what the nurse types next replaces the cell's text.
        txtEntry->selectAll();
    });
}

void EntryGrid::txtEntry_KeyPress(int& keyAscii) {
    sourced("txtEntry", [&] {
        if (config_.dropApostrophe && keyAscii == '\'') {
            keyAscii = 0;
        } else if (IsNumericCol(mshflexEntry->Col())) {
            // The range from '.' to '9' takes in '/' as well, since the three sit side by side in
            // ASCII (46 to 57). A minus sign, 45, is dropped. The 8 is Backspace.
            if (keyAscii != 0 && keyAscii != 8 && (keyAscii < '.' || keyAscii > '9')) keyAscii = 0;
        } else if (config_.upperCase && keyAscii >= 32) {
            const QChar upper = QChar(keyAscii).toUpper();
            // Some letters have an upper case outside Latin-1: ÿ is 255 but its capital is 376.
            // Those are left as typed.
            if (upper.unicode() <= 255) keyAscii = upper.unicode();
        }
    });
}

void EntryGrid::txtEntry_KeyDown(int& keyCode, Qt::KeyboardModifiers modifiers) {
    if ((keyCode == Qt::Key_Tab || keyCode == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier)) {
        // The grid is left at once, as from its cells.
        const bool forward = keyCode == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        keyCode = 0;
        FocusPast(this, forward);
        return;
    }
    try {
        if (hooks_.keyDown) {
            hooks_.keyDown(keyCode, modifiers);
            if (keyCode == 0) return;
        }
        // Read after the hook, which may have replaced the key with another one.
        const int key = keyCode;
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const unsigned kind = enter                                         ? EnterKey
                              : key == Qt::Key_Up || key == Qt::Key_Down    ? UpDownKeys
                              : key == Qt::Key_Home || key == Qt::Key_End   ? HomeEndKeys
                              : key == Qt::Key_Left || key == Qt::Key_Right ? LeftRightKeys
                                                                            : 0u;
        // A key outside the four groups has kind 0 and always returns here, so the box handles it
        // itself. A group missing from the config's keys does the same.
        if (!(kind & config_.keys)) return;
        keyCode = 0;
        const int row = mshflexEntry->Row();
        const int col = mshflexEntry->Col();
        if (enter) {
            // The hook sees the cell as it was when Enter was pressed. On Stop the key is still
            // consumed, but no row is added and the box is not reloaded.
            if (hooks_.enter && hooks_.enter(col, row) == EnterOutcome::Stop) return;
            MoveAfterEnter();
            return;
        }
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            const int to = key == Qt::Key_Home ? PreviousOpenCol(col) : NextOpenCol(col);
            if (to >= 0) MoveTo(row, to);
        } else if (key == Qt::Key_Up && row > firstDataRow()) {
            MoveTo(row - 1, col);
        } else if (key == Qt::Key_Down && row < lastRow()) {
            MoveTo(row + 1, col);
        }
        // Text typed without Enter is dropped: the box shows the cell again.
        if (kind != LeftRightKeys) applyMaxLength(mshflexEntry->Col());
        // Needed even after a move, and above all without one: Up on the first data row or End
        // with no open column to the right stays put, and only this call reloads the cell. Left
        // and Right make no move at all, so this is all they do.
        mshflexEntry_EnterCell();
    } catch (const EntryGridError& e) {
        report(e);
    } catch (const std::exception& e) {
        // The window's own work failed: reported, the row left as it stands.
        report(EntryGridError(config_.source + QStringLiteral("_txtEntry_KeyDown"), QString::fromUtf8(e.what())));
    }
}

void EntryGrid::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window the grid stands in (a child window of the workspace, or a window of its own) is shown after its
    // controls: its showing gives the keyboard to the box.
    QWidget* window = this;
    // Climbs until it reaches a top-level window or the widget directly inside an MDI subwindow.
    // The filter follows if the grid is later shown inside a different window.
    while (window->parentWidget() && !window->isWindow() && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    if (window != shownIn_) {
        if (shownIn_) shownIn_->removeEventFilter(this);
        shownIn_ = window;
        window->installEventFilter(this);
    }
}

bool EntryGrid::eventFilter(QObject* watched, QEvent* event) {
    // The window opens with the keyboard in its box: the nurse's first keys are the first code's.
    if (watched == shownIn_ && event->type() == QEvent::Show) {
        if (!txtEntry->isHidden()) txtEntry->setFocus(Qt::OtherFocusReason);
        return QWidget::eventFilter(watched, event);
    }
    // A click on a heading, or below the rows, moves no cell: the box keeps the keyboard.
    if (watched == mshflexEntry->viewport() && event->type() == QEvent::MouseButtonPress) {
        const int row = mshflexEntry->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        // rowAt gives -1 below the last row, and heading rows lie under firstDataRow, so one
        // comparison covers both cases.
        if ((row < firstDataRow()) && !txtEntry->isHidden()) txtEntry->setFocus(Qt::MouseFocusReason);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == txtEntry && event->type() == QEvent::FocusIn) {
        try {
            txtEntry_GotFocus();
        } catch (const EntryGridError& e) {
            report(e);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Moves ----

void EntryGrid::MoveTo(int row, int col) {
    // Setting the cell signals the change at once, so leaving and entering are finished on return.
    // A move to the cell already current does nothing, which is why callers that need the box
    // refreshed call EnterCell themselves.
    if (row != mshflexEntry->Row() || col != mshflexEntry->Col()) mshflexEntry->setCurrentCell(row, col);
}

void EntryGrid::MoveAfterEnter() {
    const int row = mshflexEntry->Row();
    const int col = mshflexEntry->Col();
    // Must come before lastRow() is read below. With row 3 complete and last, AddRow creates row
    // 4, so Enter in the last entry column lands on row 4; without the new row it would wrap to
    // the start of row 3. With the defaults, column 7 is below 8 and so still adds a row.
    if (col < config_.enterAddsBelow && CompleteRow(row)) AddRow(row);
    if (col >= config_.lastEntryCol) {
        MoveTo(row < lastRow() ? row + 1 : row, config_.firstEntryCol);
    } else if (const int next = NextOpenCol(col); next >= 0) {
        MoveTo(row, next);
    }
    applyMaxLength(mshflexEntry->Col());
    mshflexEntry_EnterCell();
}

int EntryGrid::PreviousOpenCol(int col) const {
    for (int c = col - 1; c >= config_.firstEntryCol; --c)
        if (keyReachable(c)) return c;
    return -1;
}

// Returns the nearest column, not the far end: from column 2 with column 3 exempt or hidden, End
// and Enter go to 4. Both the last entry column and the grid's width bound the search.
int EntryGrid::NextOpenCol(int col) const {
    for (int c = col + 1; c <= config_.lastEntryCol && c < mshflexEntry->Cols(); ++c)
        if (keyReachable(c)) return c;
    return -1;
}

// ---- Window state ----

void EntryGrid::SetExemptCol(int position, int col) {
    // Growing the list fills the gap with 0: setting position 7 in a list of 6 makes it 8 long
    // with 0 at position 6, which merely exempts column 0.
    if (position >= exempt_.size()) exempt_.resize(position + 1);
    exempt_[position] = col;
}

void EntryGrid::SetNumericCol(int col, bool numeric) {
    // Removing first keeps a column from being listed twice when it is set numeric again.
    numeric_.removeAll(col);
    if (numeric) numeric_.append(col);
}

// ---- Helpers ----

void EntryGrid::applyMaxLength(int col) {
    if (col < 0 || col >= maxLength_.size()) return;
    // Setting the length puts the text in again, which drops its selection: only a change is set.
    const int length = maxLength_[col] > 0 ? maxLength_[col] : NoLimit;
    if (txtEntry->maxLength() != length) txtEntry->setMaxLength(length);
}

// The heading column never takes typing, whatever the exempt list holds.
bool EntryGrid::getsBox(int col, int row) const {
    if (col < mshflexEntry->FixedCols() || col >= maxLength_.size()) return false;
    // Asked before the exempt list so that it can override it, but after the heading test, which
    // it cannot override.
    if (hooks_.alwaysEnterable && hooks_.alwaysEnterable(col, row)) return true;
    return !ExcemptCol(col);
}

bool EntryGrid::refused(int col, int row) const {
    // One guard that applies is enough. With guardCol 1 and aboveCol 1, column 1 stays open on an
    // empty row while columns 2 and up are refused.
    for (const CellGuard& guard : config_.guards)
        if (col > guard.aboveCol && cellText(row, guard.guardCol).isEmpty()) return true;
    return false;
}

// The alwaysEnterable hook is not asked here, so a cell opened only by it gets the box when it is
// made current, but Enter, Home and End pass over its column.
bool EntryGrid::keyReachable(int col) const {
    return !ExcemptCol(col) && !mshflexEntry->isColumnHidden(col);
}

void EntryGrid::placeBox(int col, int row) {
    // The box is placed in this widget's coordinates, while the grid reports cell positions
    // relative to its viewport. Both offsets, grid within widget and viewport within grid, have to
    // be added.
    const QPoint cell = mshflexEntry->geometry().topLeft() + mshflexEntry->viewport()->geometry().topLeft() +
                        QPoint(mshflexEntry->columnViewportPosition(col), mshflexEntry->rowViewportPosition(row));
    int height = txtEntry->height();
    if (config_.boxHeight == BoxHeight::SetAtLoad) height = loadHeight_;
    if (config_.boxHeight == BoxHeight::RowHeight) height = mshflexEntry->rowHeight(row);
    txtEntry->setGeometry(cell.x() + TwipsToPixels(config_.boxLeft), cell.y() + TwipsToPixels(config_.boxTop),
                          mshflexEntry->columnWidth(col) - TwipsToPixels(config_.boxWidthLess), height);
}

void EntryGrid::emptyColumns(int row, int from, int to) {
    // Clamped at both ends, so a range wider than the grid is harmless: the default 1 to 12 on a
    // grid of 8 columns empties 1 to 7.
    for (int c = qMax(from, 0); c <= to && c < mshflexEntry->Cols(); ++c)
        mshflexEntry->SetTextMatrix(row, c, QString());
}

void EntryGrid::renumber() {
    for (int r = firstDataRow(); r < mshflexEntry->Rows(); ++r)
        mshflexEntry->SetTextMatrix(r, 0, QString::number(r - firstDataRow() + 1));
}

QString EntryGrid::cellText(int row, int col) const {
    return mshflexEntry->TextMatrix(row, col);
}

int EntryGrid::lastRow() const {
    return mshflexEntry->Rows() - 1;
}

int EntryGrid::firstDataRow() const {
    return mshflexEntry->FixedRows();
}

// The end of the line for failures in event handlers, which have no caller to throw to. A hook
// replaces the message box altogether.
void EntryGrid::report(const EntryGridError& error) {
    if (hooks_.reportError) {
        hooks_.reportError(error);
        return;
    }
    ShowErrorMessage(error.Description() + QStringLiteral(" (") + error.Source() + u')');
}

} // namespace ui
