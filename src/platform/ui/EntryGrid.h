#pragma once
// The one way line items are typed into a window: the nurse never edits a grid cell; one text box `txtEntry`
// floats over the current cell of `mshflexEntry`, the window's key handler checks what was typed, writes it into
// the cell and moves on, and `lblMessage` prompts for the current column. Requests, charges, assessments,
// receivables, pharmacy and supply requests, transcriptions and take-home medicines all type their rows this way;
// each window describes its grid as an EntryGridConfig and plugs its own column work in through EntryGridHooks.
//
//     entry = new ui::EntryGrid(fraReq);
//     entry->Configure(config, {.enter = [this](int col, int row) { return txtEntry_Enter(col, row); }});
//     entry->InstallWindowKeys(this); // the apostrophe dropped and F3 anywhere in the window
//     entry->Load();
#include "platform/ui/KeyAdapter.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <stdexcept>

class QLabel;
class QLineEdit;

namespace ui {

class FlexGrid;

// A failure inside an entry grid operation, raised again with the same description and a source naming the window
// and the procedure ("FrmRequest_PutTextBox"); an outer operation renames it with its own source.
class EntryGridError : public std::runtime_error {
public:
    EntryGridError(const QString& source, const QString& description);
    const QString& Source() const { return source_; }
    const QString& Description() const { return description_; }

private:
    QString source_;
    QString description_;
};

// How high the box is when it is placed over a cell.
enum class BoxHeight {
    SetAtLoad, // one grid row, set once when the window loads
    RowHeight, // the current row's height at every placement
    Unchanged, // the box's own height
};

// The keys the box's key-down handler moves with; the others reach the box untouched.
enum EntryKeys : unsigned {
    EnterKey = 1,
    UpDownKeys = 2,
    HomeEndKeys = 4,
    LeftRightKeys = 8,
    AllEntryKeys = EnterKey | UpDownKeys | HomeEndKeys | LeftRightKeys,
};

// While `guardCol` of a row is empty, its columns above `aboveCol` get no box (no code yet: only the code can be
// typed).
struct CellGuard {
    int guardCol;
    int aboveCol;
};

// One window's grid, as data.
struct EntryGridConfig {
    QString source = QStringLiteral("EntryGrid"); // names raised errors: "FrmRequest" gives "FrmRequest_AddRow"
    int cols = 2;
    QStringList headers;                       // row 0, from column 0
    QVector<int> colWidths;                    // twips, from column 0; 0 hides the column
    QVector<int> maxLength;                    // from column 0, 0 meaning no limit; columns past it never get the box
    QVector<int> numericCols;                  // take only digits, "." and "/"
    QVector<int> exemptCols = QVector<int>(6); // positions; an unused one holds 0, which keeps column 0 exempt
    QVector<int> requiredCols;                 // a complete row has text in each
    QVector<CellGuard> guards;
    QMap<int, QString> prompts; // the label's text per column; the label is emptied for the others

    int boxLeft = 25; // twips from the cell's left edge
    int boxTop = 25;  // twips from the cell's top edge
    int boxWidthLess = 20;
    BoxHeight boxHeight = BoxHeight::SetAtLoad;

    int firstEntryCol = 1;  // Home stops and Enter wraps to it; the code column
    int lastEntryCol = 7;   // End stops and Enter wraps from it
    int leaveAddsBelow = 7; // leaving a column below it on a complete row appends the next row
    int enterAddsBelow = 8; // the same for Enter
    int rowLimit = 0;       // leaving a cell appends a row only while the grid has at most this many rows (0: any)
    unsigned keys = AllEntryKeys;

    int codeCol = 1;   // the duplicate check compares it
    int groupCol = -1; // when set, a duplicate must also share this column with the current row (department)

    int firstRowClearFrom = 1; // F3 on the first data row empties these columns; the row stays
    int firstRowClearTo = 12;
    bool renumberAfterF3 = false;
    bool codeColAfterF3 = false; // F3 also makes the code column current

    bool numberFirstRow = false; // "1" in column 0 of the first row at load
    bool clickEntersCell = false; // a click on the current cell places the box again, as a change of cell does
    bool dropApostrophe = true;   // no apostrophe ever reaches a cell
    bool upperCase = true;        // letters in the non-numeric columns are typed in upper case
    // The Delete button's question, each window's own ("Are you sure to delete the request?"); a window whose
    // question names the row gives EntryGridHooks::deleteQuestion instead. A window with neither has no Delete
    // button.
    QString deleteConfirmation;
};

enum class EnterOutcome {
    Move, // the entry was taken: complete the row and move on
    Stop, // the entry was refused (or the window moved the box itself): nothing moves
};

// How a window joins its own rules to the shared design. Every hook is optional.
struct EntryGridHooks {
    // The window's work for Enter in a column (lookup, checks, price, storing the typed value).
    std::function<EnterOutcome(int col, int row)> enter = {};
    // Runs before the grid's own key rules on every key of the box; a key set to 0 goes no further.
    KeyDownHandler keyDown = {};
    // Replaces the required-columns rule of a complete row.
    std::function<bool(int row)> completeRow = {};
    // Replaces the exempt-column list; the window may consult InExemptList itself.
    std::function<bool(int col)> exempt = {};
    // A cell that gets the box whatever the exempt list says (a doctor's fee row's unit price).
    std::function<bool(int col, int row)> alwaysEnterable = {};
    // The prompt of a column when it varies by row; the config's prompts otherwise.
    std::function<QString(int col, int row)> prompt = {};
    // The Delete button's question about the row ("Are you sure to delete " + its description + "?").
    std::function<QString(int row)> deleteQuestion = {};
    // A row about to be emptied or removed by F3, while it still holds its cells (what hangs on its code goes too).
    std::function<void(int row)> rowRemoving = {};
    // A failure raised by an event handler; the common error message naming its source otherwise.
    std::function<void(const EntryGridError&)> reportError = {};
};

class EntryGrid : public QWidget {
public:
    // The grid fills the widget; the box floats over it. The label starts here too: a window moves it into its own
    // frame by adding it to that frame's layout.
    explicit EntryGrid(QWidget* parent = nullptr);

    FlexGrid* const mshflexEntry;
    QLineEdit* const txtEntry;
    QLabel* const lblMessage;

    void Configure(EntryGridConfig config, EntryGridHooks hooks = {});
    const EntryGridConfig& Config() const { return config_; }
    EntryGridHooks& Hooks() { return hooks_; }

    // Key preview on the window: the apostrophe dropped in every control and F3 deleting the current row. A window
    // with key rules of its own passes them as `windowKeyDown`; they run first.
    void InstallWindowKeys(QWidget* window, KeyDownHandler windowKeyDown = {});

    // The window's load: the tables from the config, an empty box, a grid of the heading row and one empty row,
    // the first entry column of row 1 current with its box and prompt; the running count at 1.
    void Load();

    // ---- Operations ----
    void PutTextBox(int col, int row); // shows the column's prompt and floats the box over the cell, or refuses it
    bool ExcemptCol(int col) const;
    bool InExemptList(int col) const;
    bool CompleteRow(int row) const;
    void AddRow(int row);    // appends the next numbered empty row when the row and the last row are complete
    void DeleteRow(int row); // F3: the first data row is emptied, another removed; the box goes to the last row
    bool Check_Code(const QString& code) const; // another row (the last one aside) already holds the code
    bool QualifiedRow(int row) const;           // the row has entries
    // The Delete button: refuses a row without entries, asks the config's question; `confirmed` runs on Yes,
    // before the row goes. True when the row was deleted. Throws EntryGridError when the window set no question.
    bool DeleteCommand(const std::function<void(int row)>& confirmed = {});
    // A department code the window offers.
    static bool CheckDepartment(const QString& code, const QStringList& departments);

    // ---- Events, public so that tests and windows can run them ----
    void mshflexEntry_EnterCell();
    void mshflexEntry_LeaveCell(int row, int col);
    void mshflexEntry_Scroll();
    void txtEntry_GotFocus();
    void txtEntry_KeyPress(int& keyAscii);
    void txtEntry_KeyDown(int& keyCode, Qt::KeyboardModifiers modifiers);

    // ---- Moves, for windows whose Enter work moves the box itself ----
    void MoveTo(int row, int col);      // as a click on the cell: the cell left, then entered
    void MoveAfterEnter();              // completes the row, moves on and places the box
    int PreviousOpenCol(int col) const; // the nearest column to the left that a key may reach; -1 when none
    int NextOpenCol(int col) const;     // the same to the right, up to the last entry column

    // ---- Window state ----
    int RowCounter() const { return rowCounter_; }
    void SetRowCounter(int count) { rowCounter_ = count; }
    int ExemptColAt(int position) const { return exempt_.value(position); }
    void SetExemptCol(int position, int col); // the window and its key handler change the list while the nurse types
    bool IsNumericCol(int col) const { return numeric_.contains(col); }
    void SetNumericCol(int col, bool numeric);
    int MaxLengthOf(int col) const { return maxLength_.value(col); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void currentCellChanged(int row, int col, int previousRow, int previousCol);
    void applyMaxLength(int col);
    bool getsBox(int col, int row) const;
    bool refused(int col, int row) const;
    bool keyReachable(int col) const;
    void placeBox(int col, int row);
    void emptyColumns(int row, int from, int to);
    void renumber();
    QString cellText(int row, int col) const;
    int lastRow() const;
    int firstDataRow() const;
    void report(const EntryGridError& error);
    template <class F> auto sourced(const char* procedure, F&& body) const -> decltype(body());

    EntryGridConfig config_;
    EntryGridHooks hooks_;
    QVector<int> maxLength_;
    QVector<int> numeric_;
    QVector<int> exempt_;
    QPointer<QWidget> shownIn_; // the window whose showing gives the box the keyboard
    int rowCounter_ = 1;
    int loadHeight_ = 0;
    bool cellEventsOff_ = false;
};

} // namespace ui
