/*
 * Drives the grid in which users type rows through one floating text box, using real key events on
 * a shown window. The fixture builds the window, installs a scripted prompter for messages and
 * loads the grid with a configuration modelled on the exam request window; tests then type, move,
 * delete, or reconfigure it for another window. Leaving a cell may append a row, so many tests
 * move to a cell before filling rows directly, to keep the row count under control. The later part
 * runs one shared check over the configurations of several windows, and also covers how failures
 * are reported.
 */
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using ui::EnterOutcome;
using ui::EntryGrid;
using ui::EntryGridConfig;

namespace {

// The exam request window's grid: code, description, quantity, amount, section, STAT, remarks, hidden columns.
EntryGridConfig requestGrid() {
    EntryGridConfig c;
    c.source = QStringLiteral("FrmRequest");
    c.cols = 17;
    c.headers = {"", "CODE", "DESCRIPTION", "QTY", "AMOUNT", "SECTION", "STAT", "REMARKS", "", "", "", "", "", "REASON"};
    // Widths go by column position. A width of 0 hides a column and keeps keys away from it; a
    // width of 1 leaves it practically invisible but not hidden.
    c.colWidths = {1, 900, 4000, 900, 1, 1100, 900, 3550, 0, 0, 0, 0, 0, 3550, 0, 0, 0};
    // Characters the box accepts in each column, by position: 10 for the code, 2 for the quantity,
    // 100 for the remarks.
    c.maxLength = {0, 10, 45, 2, 6, 3, 1, 100};
    c.numericCols = {3};
    // Six positions, each holding the number of a column that gets no box, or 0 when the position
    // is unused. SetExemptCol replaces them one position at a time.
    c.exemptCols = {2, 4, 5, 0, 0, 0};
    // A row counts as complete once these columns hold text, and only a complete row lets another
    // be appended. Tests empty column 4 to make a row incomplete.
    c.requiredCols = {1, 2, 3, 4};
    // The cases below show how a pair works: the first number is the column that must hold text,
    // the second the last column that opens without it. With {2, 1}, a row lacking a description
    // opens only its code.
    c.guards = {{2, 1}};
    c.prompts = {{1, "Type the exam code"}, {6, "Y (STAT) or N (routine)"}, {7, "Remarks"}};
    c.deleteConfirmation = QStringLiteral("Are you sure to delete the request?");
    return c;
}

// A catalogue lookup standing in for the window's own work on Enter.
EnterOutcome requestEnter(EntryGrid& g, int col, int row) {
    ui::FlexGrid& grid = *g.mshflexEntry;
    // The box has already turned letters into capitals, so "cbc" typed by a test finds "CBC" in
    // the catalogue.
    const QString typed = g.txtEntry->text().trimmed();
    if (col == 1) {
        static const QMap<QString, QStringList> catalogue = {{"CBC", {"COMPLETE BLOOD COUNT", "150"}},
                                                            {"FBS", {"FASTING BLOOD SUGAR", "90"}},
                                                            {"UA", {"URINALYSIS", "80"}}};
        // Stops before a cell is written, so a refused code leaves the row as it was.
        if (!catalogue.contains(typed)) return EnterOutcome::Stop;
        grid.SetTextMatrix(row, 1, typed);
        grid.SetTextMatrix(row, 2, catalogue[typed][0]);
        // Quantity 1 and STAT "N" are starting values. Together with the description and the
        // amount they make the row complete as soon as its code is accepted, so the next row is
        // appended when the box leaves the code cell.
        grid.SetTextMatrix(row, 3, "1");
        grid.SetTextMatrix(row, 4, catalogue[typed][1]);
        grid.SetTextMatrix(row, 6, "N");
    } else if (col == 3 || col == 6 || col == 7) {
        grid.SetTextMatrix(row, col, typed);
    }
    // Also reached for columns that store nothing, so Enter moves on from those as well.
    return EnterOutcome::Move;
}

// Gives each test its own window with a plain text field beside the grid, which serves to check
// keys pressed outside the grid. GoogleTest creates a new fixture object per test, so rows and
// configuration do not carry over.
class EntryGridTest : public testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<ScriptedPrompter>();
        // The pointer is taken before ownership moves to SetPrompter, so the test can still script
        // answers. It is valid only until TearDown puts the previous prompter back.
        prompter = owned.get();
        previous = ui::SetPrompter(std::move(owned));
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        other->setObjectName("txtDept");
        layout->addWidget(other);
        entry = new EntryGrid(&window);
        layout->addWidget(entry);
        // The message label is placed in the window's layout and shown by hand, so that prompts
        // appear next to the grid.
        layout->addWidget(entry->lblMessage);
        entry->lblMessage->show();
        window.resize(900, 400);
        setUpGrid(requestGrid());
        window.show();
        // Lets the layout run, so the grid has its real size before a test compares the position
        // of the box with a cell.
        QApplication::processEvents();
    }
    void TearDown() override {
        // Must come before the previous prompter is restored: the scripted one is handed back by
        // that call and destroyed with the discarded result. VerifyDone then checks that the
        // scripted messages were used up.
        prompter->VerifyDone();
        ui::SetPrompter(std::move(previous));
    }

    // Also called by tests to change the configuration after SetUp. Load then starts again from
    // one empty row, so rows must be filled after this call, not before. Without an enter hook of
    // its own, a test gets the catalogue lookup.
    void setUpGrid(const EntryGridConfig& config, ui::EntryGridHooks hooks = {}) {
        if (!hooks.enter) hooks.enter = [this](int col, int row) { return requestEnter(*entry, col, row); };
        entry->Configure(config, hooks);
        entry->InstallWindowKeys(&window);
        entry->Load();
    }

    ui::FlexGrid& grid() { return *entry->mshflexEntry; }
    QLineEdit& box() { return *entry->txtEntry; }
    // Asks whether the box itself was hidden, regardless of whether its window is on screen.
    bool boxShown() { return !box().isHidden(); }
    void key(int k) { QTest::keyClick(&box(), Qt::Key(k)); }
    void typeEnter(const QString& text) {
        QTest::keyClicks(&box(), text);
        key(Qt::Key_Return);
    }
    // A row as the key handler leaves it, without going through the keys.
    void fillRow(int row, const QString& code, const QString& description = "EXAM") {
        // Grows the grid when needed but leaves RowCounter alone, so tests that check the counter
        // set it themselves.
        if (row >= grid().Rows()) grid().SetRows(row + 1);
        // These are the four required columns, so the row is complete. The cells are written
        // behind the box's back: its text changes only at the next move.
        for (auto [col, text] : {std::pair{1, code}, {2, description}, {3, QString("1")}, {4, QString("100")}})
            grid().SetTextMatrix(row, col, text);
        grid().SetTextMatrix(row, 0, QString::number(row));
    }
    QStringList column(int col) {
        QStringList texts;
        // Starts at 1 because row 0 holds the headers.
        for (int r = 1; r < grid().Rows(); ++r)
            texts << grid().TextMatrix(r, col);
        return texts;
    }

    // Owns the widgets below through Qt's parent relation, so the plain pointers to them must not
    // be deleted.
    QWidget window;
    QLineEdit* other = nullptr;
    EntryGrid* entry = nullptr;
    ScriptedPrompter* prompter = nullptr;
    std::unique_ptr<ui::Prompter> previous;
};

// ---- Typing a row ----

TEST_F(EntryGridTest, LoadLeavesOneEmptyRowWithTheBoxOnTheCodeCell) {
    // The header row counts, so two rows mean one row for data.
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().Cols(), 17);
    EXPECT_EQ(grid().TextMatrix(0, 13), "REASON");
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(box().maxLength(), 10);
    EXPECT_EQ(entry->lblMessage->text(), "Type the exam code");
    EXPECT_EQ(entry->RowCounter(), 1);
}

TEST_F(EntryGridTest, NurseTypesARowAndLandsOnTheNextRowsCode) {
    // Enter stores the code and moves from column 1 to 3, skipping the exempt description. Leaving
    // the code cell finds row 1 complete and appends row 2.
    typeEnter("cbc");
    EXPECT_EQ(grid().TextMatrix(1, 2), "COMPLETE BLOOD COUNT");
    EXPECT_EQ(grid().Col(), 3) << "quantity is the next open column";
    EXPECT_EQ(box().text(), "1");
    EXPECT_EQ(grid().Rows(), 3) << "the complete row appended the next one";
    EXPECT_EQ(grid().TextMatrix(2, 0), "2");
    // The box shows "1" from the lookup, yet the cell ends up as "2" and not "12": typing replaces
    // the text the box opened with.
    typeEnter("2");
    EXPECT_EQ(grid().Col(), 6);
    EXPECT_EQ(entry->lblMessage->text(), "Y (STAT) or N (routine)");
    typeEnter("y");
    // Enter on the remarks, the last entry column, goes on to the code of the next row because one
    // exists by now.
    typeEnter("fasting since 10 pm");
    EXPECT_EQ(grid().TextMatrix(1, 3), "2");
    EXPECT_EQ(grid().TextMatrix(1, 6), "Y");
    EXPECT_EQ(grid().TextMatrix(1, 7), "FASTING SINCE 10 PM");
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(grid().Rows(), 3) << "the empty last row holds back another";
    EXPECT_TRUE(boxShown());
    EXPECT_EQ(box().text(), "");
}

TEST_F(EntryGridTest, RefusedEnterLeavesTheBoxWithWhatWasTyped) {
    // The code is not in the catalogue, so the hook answers Stop. The box stays put with its text,
    // and as no cell is left, no row is appended.
    typeEnter("xyz");
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(box().text(), "XYZ");
    EXPECT_EQ(grid().TextMatrix(1, 1), "");
    EXPECT_EQ(grid().Rows(), 2);
}

// ---- Key filters ----

struct FilterCase {
    // Used as the suffix of the test's name, so it must be unique in its table and hold only
    // letters, digits or underscores. The other case tables follow the same rule.
    const char* name;
    int col;
    QString typed;
    QString shown;
};

class EntryGridFilter : public EntryGridTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(EntryGridFilter, BoxShowsWhatTheColumnTakes) {
    // The row needs a description before the quantity and remarks cells open at all. The filled
    // quantity "1" is replaced by the typed text, so "123" shows as "12", cut at two characters.
    fillRow(1, "CBC");
    entry->MoveTo(1, GetParam().col);
    QTest::keyClicks(&box(), GetParam().typed);
    EXPECT_EQ(box().text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Columns, EntryGridFilter,
                         testing::Values(FilterCase{"CodeUpperCased", 1, "cbc", "CBC"},
                                         FilterCase{"CodeNoApostrophe", 1, "o'x", "OX"},
                                         FilterCase{"CodeMaxLength", 1, "abcdefghijkl", "ABCDEFGHIJ"},
                                         FilterCase{"QuantityPointAndSlash", 3, "./", "./"},
                                         FilterCase{"QuantityNoLettersNoMinus", 3, "-a2", "2"},
                                         FilterCase{"QuantityMaxLength", 3, "123", "12"},
                                         FilterCase{"RemarksNoApostrophe", 7, "pt's own", "PTS OWN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridTest, ApostropheIsDroppedInEveryControlOfTheWindow) {
    // The field lies outside the grid, so this covers the key handling put on the window. Only the
    // apostrophe is dropped there; the change to capitals belongs to the box.
    QTest::keyClicks(other, "O'Neil");
    EXPECT_EQ(other->text(), "ONeil");
}

TEST_F(EntryGridTest, WindowWithoutTheApostropheRuleKeepsIt) {
    EntryGridConfig transcription = requestGrid();
    transcription.dropApostrophe = false;
    // SetUp has already installed the window keys with the rule switched on, so this also shows
    // that a later configuration takes effect.
    setUpGrid(transcription);
    QTest::keyClicks(other, "O'Neil");
    // Capitals do not depend on the apostrophe rule: "d'" still becomes "D'".
    QTest::keyClicks(&box(), "d'");
    EXPECT_EQ(other->text(), "O'Neil");
    EXPECT_EQ(box().text(), "D'");
}

// ---- Moves ----

struct MoveCase {
    const char* name;
    // Written over the configured positions one by one, 0 meaning that the position exempts
    // nothing.
    QVector<int> exempt; // positions 0 to 5
    int from;
    int key;
    int to;
};

class EntryGridMove : public EntryGridTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(EntryGridMove, KeyMovesToTheNearestOpenColumn) {
    // Row 1 must hold a description, or the columns past the code would not open. Row 2 gives a
    // wrong move somewhere to go, which the check on Row() would catch.
    fillRow(1, "CBC");
    fillRow(2, "UA");
    for (int p = 0; p < GetParam().exempt.size(); ++p)
        entry->SetExemptCol(p, GetParam().exempt[p]);
    entry->MoveTo(1, GetParam().from);
    // Leaves unsaved text in the box. Even a key that stays in its column has to restore the
    // cell's text: "LeftStays" must show "1" again, not "9".
    QTest::keyClicks(&box(), "9");
    key(GetParam().key);
    EXPECT_EQ(grid().Col(), GetParam().to);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(box().text(), grid().TextMatrix(1, GetParam().to)) << "text typed without Enter is dropped";
    EXPECT_EQ(box().maxLength(), entry->MaxLengthOf(GetParam().to));
}

// Home searches to the left and End to the right for the first column that is not exempt. From 7
// with 2, 4, 5 and 6 exempt, Home passes 6, 5 and 4 and stops at 3. From 1 with 2 to 5 exempt, End
// stops at 6. With no open column left in that direction the box stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Keys, EntryGridMove,
    testing::Values(MoveCase{"HomeFromRemarksToStat", {2, 4, 5, 0, 0, 0}, 7, Qt::Key_Home, 6},
                    MoveCase{"HomeSkipsExemptStat", {2, 4, 5, 0, 6, 0}, 7, Qt::Key_Home, 3},
                    MoveCase{"HomeDownToCode", {2, 3, 4, 5, 6, 0}, 7, Qt::Key_Home, 1},
                    MoveCase{"HomeOnCodeStays", {2, 4, 5, 0, 0, 0}, 1, Qt::Key_Home, 1},
                    MoveCase{"EndOnRemarksStays", {2, 4, 5, 0, 0, 0}, 7, Qt::Key_End, 7},
                    MoveCase{"EndFromCodeToQuantity", {2, 4, 5, 0, 0, 0}, 1, Qt::Key_End, 3},
                    MoveCase{"EndSkipsExemptQuantity", {2, 3, 4, 5, 0, 0}, 1, Qt::Key_End, 6},
                    MoveCase{"LeftStays", {2, 4, 5, 0, 0, 0}, 3, Qt::Key_Left, 3},
                    MoveCase{"RightStays", {2, 4, 5, 0, 0, 0}, 3, Qt::Key_Right, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridTest, HiddenColumnIsNeverReachedByAKey) {
    fillRow(1, "CBC");
    // The width changes after Load, so it must be looked up at each key press. End from the code
    // then passes 2 (exempt), 3 (hidden), 4 and 5 (exempt) and stops at 6.
    grid().SetColWidth(3, 0);
    key(Qt::Key_End);
    EXPECT_EQ(grid().Col(), 6);
}

TEST_F(EntryGridTest, UpAndDownStopAtTheFirstAndLastRows) {
    fillRow(1, "CBC");
    fillRow(2, "UA");
    grid().SetTextMatrix(2, 4, ""); // an incomplete last row: leaving row 1 appends nothing
    // Row 0 holds the headers, so row 1 is the upper end.
    key(Qt::Key_Up);
    EXPECT_EQ(grid().Row(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(box().text(), "UA");
    key(Qt::Key_Down);
    EXPECT_EQ(grid().Row(), 2);
}

TEST_F(EntryGridTest, EnterOnTheLastRowsRemarksWrapsToItsOwnCode) {
    fillRow(1, "CBC");
    // Without a quantity the row is incomplete, so leaving it adds no row for Enter to go on to.
    // The box returns to the code of the same row.
    grid().SetTextMatrix(1, 3, "");
    entry->MoveTo(1, 7);
    typeEnter("note");
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(grid().Rows(), 2) << "an incomplete row appends nothing";
}

// ---- Cells that get no box ----

TEST_F(EntryGridTest, ExemptCellGetsNoBox) {
    fillRow(1, "CBC");
    // Column 2 is exempt in this configuration. The move itself still happens; only the box stays
    // away until an open cell is picked.
    entry->MoveTo(1, 2);
    EXPECT_FALSE(boxShown());
    entry->MoveTo(1, 3);
    EXPECT_TRUE(boxShown());
}

TEST_F(EntryGridTest, CellOfARowWithoutDescriptionGetsNoBoxAndKeepsThePrompt) {
    // A code alone does not satisfy the guard on the description. The refused cell must not change
    // the message either, or the user would read "Remarks" with no box to type in.
    grid().SetTextMatrix(1, 1, "CBC");
    entry->MoveTo(1, 7);
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(entry->lblMessage->text(), "Type the exam code");
}

TEST_F(EntryGridTest, ScrollingHidesTheBoxUntilACellIsPicked) {
    // Forty rows in a window shrunk to 200 pixels make sure there is something to scroll.
    for (int r = 1; r <= 40; ++r)
        fillRow(r, QString("C%1").arg(r));
    window.resize(600, 200);
    QApplication::processEvents();
    grid().verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(boxShown());
    // The current column moves to 0, which is no entry column, so no cell counts as picked after
    // scrolling.
    EXPECT_EQ(grid().Col(), 0);
    // Picks a row from what is now in view, so that showing the box does not depend on scrolling
    // back.
    const int top = grid().rowAt(0);
    entry->MoveTo(top + 1, 1);
    EXPECT_TRUE(boxShown());
}

// ---- Appending rows ----

struct AddRowCase {
    const char* name;
    QVector<bool> complete; // the data rows
    int row;
    // Whether AddRow, called for the given row, should add one at the end.
    bool appends;
};

class EntryGridAddRow : public EntryGridTest, public testing::WithParamInterface<AddRowCase> {};

TEST_P(EntryGridAddRow, AppendsOnlyAfterACompleteRowAndLastRow) {
    const auto& rows = GetParam().complete;
    for (int i = 0; i < rows.size(); ++i) {
        fillRow(i + 1, QString("C%1").arg(i));
        // Emptying the amount is enough to make the row incomplete.
        if (!rows[i]) grid().SetTextMatrix(i + 1, 4, "");
    }
    // Filling rows directly does not count them, and AddRow raises this counter along with the
    // number of rows.
    entry->SetRowCounter(rows.size());
    entry->AddRow(GetParam().row);
    const int expected = rows.size() + (GetParam().appends ? 1 : 0);
    // One is taken off for the header row.
    EXPECT_EQ(grid().Rows() - 1, expected);
    EXPECT_EQ(entry->RowCounter(), expected);
    if (GetParam().appends) {
        EXPECT_EQ(grid().TextMatrix(expected, 0), QString::number(expected));
    }
}

// Both the given row and the last row must be complete, and they need not be the same:
// "BothComplete" asks for row 1 of two, and the new row becomes number 3. An incomplete last row
// blocks the call, which prevents several empty rows from piling up.
INSTANTIATE_TEST_SUITE_P(Conditions, EntryGridAddRow,
                         testing::Values(AddRowCase{"OnlyRowComplete", {true}, 1, true},
                                         AddRowCase{"OnlyRowIncomplete", {false}, 1, false},
                                         AddRowCase{"LastRowIncomplete", {true, false}, 1, false},
                                         AddRowCase{"BothComplete", {true, true}, 1, true},
                                         AddRowCase{"GivenRowIncomplete", {false, true}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridTest, BlanksCountAsTextInACompleteRow) {
    fillRow(1, "CBC");
    // Completeness looks at the raw text, so one blank is enough. The delete button judges
    // differently and takes a cell of blanks as no entry.
    grid().SetTextMatrix(1, 4, " ");
    EXPECT_TRUE(entry->CompleteRow(1));
}

TEST_F(EntryGridTest, LeavingACompleteLastRowAppendsExactlyOneRow) {
    fillRow(1, "CBC");
    // Leaving column 1 appends row 2. The next move leaves column 3 of the same complete row, but
    // row 2 is still empty and blocks another.
    entry->MoveTo(1, 3);
    entry->MoveTo(1, 6);
    EXPECT_EQ(grid().Rows(), 3);
    fillRow(1, "CBC");
    entry->MoveTo(1, 3);
    EXPECT_EQ(grid().Rows(), 3) << "the empty last row holds back another";
}

TEST_F(EntryGridTest, LeavingTheLastEntryColumnAppendsNothing) {
    // The move comes before the filling, so the row is still empty when column 1 is left. Leaving
    // column 7 is then the only step that could append a row, and it must not.
    entry->MoveTo(1, 7);
    fillRow(1, "CBC");
    entry->MoveTo(1, 6);
    EXPECT_EQ(grid().Rows(), 2);
}

// ---- F3 and the Delete button ----

TEST_F(EntryGridTest, F3OnTheFirstRowEmptiesItAndKeepsTheRowsBelow) {
    // The box is still on row 1, which F3 empties instead of removing, so the rows below keep
    // their places.
    fillRow(1, "CBC");
    fillRow(2, "UA");
    grid().SetTextMatrix(1, 13, "FOLLOW-UP");
    entry->SetRowCounter(2);
    key(Qt::Key_F3);
    EXPECT_EQ(column(1), QStringList({"", "UA"}));
    EXPECT_EQ(grid().TextMatrix(1, 0), "1") << "the number stays";
    EXPECT_EQ(grid().TextMatrix(1, 13), "FOLLOW-UP") << "only columns 1 to 12 are emptied";
    EXPECT_EQ(entry->RowCounter(), 2);
    EXPECT_EQ(box().text(), "UA") << "the box goes to the last row's code";
    // The vertical place is the top of the viewport, plus the position of row 2 inside it, plus 25
    // twips in pixels. This shows that the box really moved to row 2 and did not merely take over
    // its text.
    EXPECT_EQ(box().y(), grid().viewport()->geometry().top() + grid().rowViewportPosition(2) + ui::TwipsToPixels(25));
}

TEST_F(EntryGridTest, F3AnywhereInTheWindowRemovesTheCurrentRowWithoutRenumbering) {
    grid().SetRows(4);
    // Moves while the rows are still empty; moving after filling them would append a fourth row
    // and spoil the counts.
    entry->MoveTo(2, 1);
    for (int r = 1; r <= 3; ++r)
        fillRow(r, QString("C%1").arg(r));
    entry->SetRowCounter(3);
    // The key goes to the other text field, yet the grid's current row 2 is removed. The row
    // numbers stay 1 and 3, since this configuration does not renumber after F3.
    QTest::keyClick(other, Qt::Key_F3);
    EXPECT_EQ(column(1), QStringList({"C1", "C3"}));
    EXPECT_EQ(column(0), QStringList({"1", "3"}));
    EXPECT_EQ(entry->RowCounter(), 2);
}

TEST_F(EntryGridTest, DeleteButtonRefusesARowWithoutEntries) {
    // Blanks alone are no entries, so the row is refused with a message, and the delete question
    // is never asked.
    grid().SetTextMatrix(1, 7, "   ");
    prompter->ExpectMessage("Row cannot be deleted because there are no entries yet.");
    EXPECT_FALSE(entry->DeleteCommand());
    EXPECT_EQ(prompter->Messages().at(0).title, "Notification");
}

TEST_F(EntryGridTest, DeleteButtonEmptiesTheOnlyRow) {
    fillRow(1, "CBC");
    prompter->ExpectMessage("Are you sure to delete the request?", ui::Answer::Yes);
    EXPECT_TRUE(entry->DeleteCommand());
    // The only row is emptied rather than removed, so there is still a row to type in. The counter
    // nevertheless drops from 1 to 0.
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_FALSE(entry->QualifiedRow(1));
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(entry->RowCounter(), 0);
}

TEST_F(EntryGridTest, DeleteButtonRemovesTheRowAfterTheWindowsOwnWorkAndRenumbers) {
    for (int r = 1; r <= 3; ++r)
        fillRow(r, QString("C%1").arg(r));
    entry->SetRowCounter(3);
    entry->MoveTo(1, 1);
    QString seen;
    prompter->ExpectMessage("Are you sure to delete the request?", ui::Answer::Yes);
    // The callback receives the row number while the row is still in the grid. That is the last
    // chance to read its cells: after the removal the same number belongs to C2.
    entry->DeleteCommand([&](int row) { seen = grid().TextMatrix(row, 1); });
    EXPECT_EQ(seen, "C1");
    EXPECT_EQ(column(1), QStringList({"C2", "C3"}));
    EXPECT_EQ(column(0), QStringList({"1", "2"}));
    EXPECT_EQ(entry->RowCounter(), 2);
}

TEST_F(EntryGridTest, DeleteButtonAnsweredNoOnlyRenumbers) {
    fillRow(1, "CBC");
    fillRow(2, "UA");
    // A wrong number on purpose: after No the rows remain, but column 0 is numbered afresh and "7"
    // becomes "2".
    grid().SetTextMatrix(2, 0, "7");
    prompter->ExpectMessage("Are you sure to delete the request?", ui::Answer::No);
    EXPECT_FALSE(entry->DeleteCommand([](int) { ADD_FAILURE() << "runs only on Yes"; }));
    EXPECT_EQ(column(0), QStringList({"1", "2"}));
}

struct QuestionCase {
    const char* name;
    // Receives the grid too, since a question may quote cells of the row. The hook it sets runs
    // only later, when the question is asked.
    std::function<void(EntryGridConfig&, ui::EntryGridHooks&, EntryGrid&)> shape;
    QString asked; // for a row of FASTING BLOOD SUGAR
};

class EntryGridDeleteQuestion : public EntryGridTest, public testing::WithParamInterface<QuestionCase> {};

TEST_P(EntryGridDeleteQuestion, EachWindowAsksItsOwnQuestion) {
    EntryGridConfig config = requestGrid();
    // Removes the fixed question inherited from the request grid, so the text asked can come only
    // from what the case sets.
    config.deleteConfirmation.clear();
    ui::EntryGridHooks hooks;
    // Shaping must happen before setUpGrid, which hands the configuration and hooks to the grid.
    GetParam().shape(config, hooks, *entry);
    setUpGrid(config, hooks);
    fillRow(1, "FBS", "FASTING BLOOD SUGAR");
    prompter->ExpectMessage(GetParam().asked, ui::Answer::No);
    EXPECT_FALSE(entry->DeleteCommand());
    EXPECT_EQ(prompter->Messages().at(0).title, "Confirmation");
    EXPECT_EQ(prompter->Messages().at(0).icon, ui::Icon::Question);
}

// A question built from the row takes precedence over the fixed text when a window sets both, as
// the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Windows, EntryGridDeleteQuestion,
    testing::Values(
        QuestionCase{"ExamRequest",
                     [](EntryGridConfig& c, ui::EntryGridHooks&, EntryGrid&) {
                         c.deleteConfirmation = "Are you sure to delete the request?";
                     },
                     "Are you sure to delete the request?"},
        QuestionCase{"ChargeNamesTheRow",
                     [](EntryGridConfig&, ui::EntryGridHooks& h, EntryGrid& g) {
                         h.deleteQuestion = [&g](int row) {
                             return "Are you sure to delete " + g.mshflexEntry->TextMatrix(row, 2) + "?";
                         };
                     },
                     "Are you sure to delete FASTING BLOOD SUGAR?"},
        QuestionCase{"RowQuestionBeforeTheFixedOne",
                     [](EntryGridConfig& c, ui::EntryGridHooks& h, EntryGrid&) {
                         c.deleteConfirmation = "Are you sure to delete the request?";
                         h.deleteQuestion = [](int row) { return QString("Delete row %1?").arg(row); };
                     },
                     "Delete row 1?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridTest, WindowWithoutADeleteQuestionDeletesNothing) {
    EntryGridConfig config = requestGrid();
    // With neither a fixed question nor a hook, the deletion ends in an error and no message is
    // shown. The error's source is the configured window name plus the operation.
    config.deleteConfirmation.clear();
    setUpGrid(config);
    fillRow(1, "CBC");
    try {
        entry->DeleteCommand();
        FAIL() << "no error";
    } catch (const ui::EntryGridError& e) {
        EXPECT_EQ(e.Source(), "FrmRequest_DeleteCommand");
    }
    // The error comes before the row is touched.
    EXPECT_EQ(grid().TextMatrix(1, 1), "CBC");
}

TEST_F(EntryGridTest, F3LetsTheWindowSeeTheRowBeforeItGoes) {
    QStringList seen;
    ui::EntryGridHooks hooks;
    // Called both when F3 removes a row and when it only empties the first, in each case while the
    // cells still hold their text.
    hooks.rowRemoving = [&](int row) { seen << grid().TextMatrix(row, 1); };
    setUpGrid(requestGrid(), hooks);
    grid().SetRows(4);
    for (int r = 1; r <= 3; ++r) fillRow(r, QString("C%1").arg(r));
    // F3 on row 2 removes C2 and leaves C1 and C3. F3 on row 1 then only empties it, so the codes
    // read "" and "C3".
    entry->MoveTo(2, 1);
    key(Qt::Key_F3);
    entry->MoveTo(1, 1);
    key(Qt::Key_F3);
    EXPECT_EQ(seen, QStringList({"C2", "C1"}));
    // Compares the first two rows only, because the move to row 1 leaves a complete row and may
    // append an empty one at the end.
    EXPECT_EQ(column(1).mid(0, 2), QStringList({"", "C3"}));
}

// ---- Duplicates and departments ----

TEST_F(EntryGridTest, DuplicateCodeIsAnotherRowsCodeButNotTheLastRows) {
    grid().SetRows(4);
    // Makes row 2 the current row before the rows are complete.
    entry->MoveTo(2, 1);
    fillRow(1, "CBC");
    fillRow(2, " FBS ");
    fillRow(3, "UA");
    // Surrounding blanks are ignored: "CBC " matches the "CBC" of row 1. The current row is
    // skipped because it would match itself.
    EXPECT_TRUE(entry->Check_Code("CBC "));
    EXPECT_FALSE(entry->Check_Code("FBS")) << "the current row";
    EXPECT_FALSE(entry->Check_Code("UA")) << "the last row";
}

TEST_F(EntryGridTest, DuplicateByDepartmentNeedsTheSameDepartment) {
    EntryGridConfig assessment = requestGrid();
    // The code is now looked up in column 2, and a match counts only if column 1 holds the same
    // department.
    assessment.codeCol = 2;
    assessment.groupCol = 1;
    setUpGrid(assessment);
    // Row 4 is there because the last row is left out of the search. From row 3, row 1 has the
    // same LB and 100, so it is a duplicate. From row 2, the other rows hold 100 but none of them
    // has XR.
    for (auto [row, dept] : {std::pair{1, "LB"}, {2, "XR"}, {3, "LB"}, {4, ""}}) {
        fillRow(row, dept);
        grid().SetTextMatrix(row, 2, "100");
    }
    entry->MoveTo(3, 1);
    EXPECT_TRUE(entry->Check_Code("100"));
    entry->MoveTo(2, 1);
    EXPECT_FALSE(entry->Check_Code("100"));
}

TEST(EntryGridDepartment, KnownNonBlankCodeOnly) {
    const QStringList departments = {"LB", "XR", "MD"};
    EXPECT_TRUE(EntryGrid::CheckDepartment("XR", departments));
    // The comparison respects case, so callers must pass the code in the spelling of the list.
    EXPECT_FALSE(EntryGrid::CheckDepartment("xr", departments));
    EXPECT_FALSE(EntryGrid::CheckDepartment(" ", departments));
    EXPECT_FALSE(EntryGrid::CheckDepartment("PH", departments));
}

// ---- Failures raised again with their source ----

TEST_F(EntryGridTest, FailureIsRaisedAgainNamingTheOperation) {
    ui::EntryGridHooks hooks;
    // Throws from inside the completeness check, which AddRow calls, to stand for any failure in a
    // window's own code.
    hooks.completeRow = [](int) -> bool { throw std::runtime_error("Subscript out of range"); };
    setUpGrid(requestGrid(), hooks);
    try {
        entry->AddRow(1);
        FAIL() << "no error";
    } catch (const ui::EntryGridError& e) {
        // The original exception is replaced by an EntryGridError that keeps its text and adds the
        // window's name and the operation as source.
        EXPECT_EQ(e.Source(), "FrmRequest_AddRow");
        EXPECT_EQ(e.Description(), "Subscript out of range");
    }
    try {
        // Called directly, so the error reaches the test instead of the report hook. The
        // completeness check fails here too, but the source names the event handler, not AddRow.
        entry->mshflexEntry_LeaveCell(1, 1);
        FAIL() << "no error";
    } catch (const ui::EntryGridError& e) {
        EXPECT_EQ(e.Source(), "FrmRequest_MshFlexEntry") << "the outer handler renames it";
    }
}

TEST_F(EntryGridTest, FailureOfAGridEventIsReportedAndTheWindowGoesOn) {
    QStringList reported;
    ui::EntryGridHooks hooks;
    hooks.completeRow = [](int) -> bool { throw std::runtime_error("Connection lost"); };
    // For events raised by the grid itself the error goes to this hook instead of being thrown. Qt
    // does not support exceptions that escape from event handlers.
    hooks.reportError = [&](const ui::EntryGridError& e) { reported << e.Source() + ": " + e.Description(); };
    setUpGrid(requestGrid(), hooks);
    fillRow(1, "CBC");
    entry->MoveTo(1, 3);
    // One move gives exactly one report, and the next check shows that the move was still carried
    // out.
    EXPECT_EQ(reported, QStringList({"FrmRequest_MshFlexEntry: Connection lost"}));
    EXPECT_EQ(grid().Col(), 3);
}

// ---- The windows that type their rows this way ----

struct WindowCase {
    const char* name;
    std::function<void(EntryGridConfig&)> shape;
    QPoint boxOffset; // pixels from the cell's corner
    int widthLess;    // pixels
    bool rowHeight;   // the box takes the row's height
    // The remaining columns that are not exempt must open with just column 1 filled.
    QVector<int> refusedWithoutCode; // columns refused on a row with only column 1 filled
    // Columns 1 up to this one are emptied by F3 on the first row; those after it keep their text.
    int lastClearedByF3;
};

// Starts from the request grid, so a setting not named here, such as the apostrophe rule, stays as
// it is there. The charge layout has 19 columns, with quantity and price further right.
EntryGridConfig chargeGrid() {
    EntryGridConfig c = requestGrid();
    c.cols = 19;
    c.colWidths = {300, 900, 1200, 3000, 900, 1000, 1000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    c.exemptCols = {0, 3, 6, 0, 0, 0};
    c.numericCols = {4, 5};
    // Column 1 must be filled before anything after it opens, and column 3 before anything after
    // 3. With only column 1 filled, column 2 opens while 4 and 5 are refused.
    c.guards = {{1, 1}, {3, 3}};
    c.boxHeight = ui::BoxHeight::RowHeight;
    c.leaveAddsBelow = 8;
    c.lastEntryCol = 6;
    c.firstRowClearTo = 18;
    // Home is not among the handled keys, so the text box deals with it itself and moves its
    // cursor.
    c.keys = ui::EnterKey | ui::UpDownKeys;
    return c;
}

EntryGridConfig pharmacyGrid() {
    EntryGridConfig c = requestGrid();
    c.cols = 10;
    // At 96 dots per inch a pixel is 15 twips, so 20 twips come to 1 pixel and 25 twips to 2. That
    // gives the offset {2, 1} and the 2 pixels of width in the cases below.
    c.boxTop = 20;
    c.boxWidthLess = 25;
    c.boxHeight = ui::BoxHeight::RowHeight;
    // The last of the ten columns, so F3 empties the whole first row apart from its number.
    c.firstRowClearTo = 9;
    c.renumberAfterF3 = true;
    // After F3 the box returns to the code column, and with the line above the remaining rows are
    // numbered again from 1.
    c.codeColAfterF3 = true;
    return c;
}

class EntryGridWindows : public EntryGridTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(EntryGridWindows, BoxGuardsAndF3FollowTheWindow) {
    EntryGridConfig config = requestGrid();
    GetParam().shape(config);
    // Enter does nothing but move, as the catalogue lookup writes to the request grid's columns
    // and would not fit other layouts.
    setUpGrid(config, {.enter = [](int, int) { return EnterOutcome::Move; }});
    // An unusual height, so that a box taking the row's height can be told from one keeping its
    // own.
    grid().SetRowHeight(1, 400);

    grid().SetTextMatrix(1, 1, "LB");
    for (int col = 2; col <= config.lastEntryCol; ++col) {
        // Exempt columns get no box whatever the row holds, so they would say nothing about the
        // guards.
        if (entry->ExcemptCol(col)) continue;
        entry->MoveTo(1, col);
        // Checked both ways: a listed column must stay closed and an unlisted one must open.
        EXPECT_EQ(!boxShown(), GetParam().refusedWithoutCode.contains(col)) << "column " << col;
    }

    // Filling all columns satisfies the guards, and it lets the check after F3 see exactly which
    // cells were emptied.
    for (int col = 1; col < config.cols; ++col)
        grid().SetTextMatrix(1, col, "X");
    entry->MoveTo(1, 1);
    const QRect cell(grid().columnViewportPosition(1), grid().rowViewportPosition(1), grid().columnWidth(1),
                     grid().rowHeight(1));
    // Adds the grid's place in its parent, the viewport's place in the grid, which allows for the
    // frame, and the cell's place in the viewport. The result is in the coordinates used by the
    // box.
    const QPoint corner = grid().geometry().topLeft() + grid().viewport()->geometry().topLeft() + cell.topLeft();
    EXPECT_EQ(box().pos(), corner + GetParam().boxOffset);
    EXPECT_EQ(box().width(), cell.width() - GetParam().widthLess);
    if (GetParam().rowHeight) {
        EXPECT_EQ(box().height(), cell.height());
    }

    // Works on row 1, which F3 empties but does not remove, so the same cells can be read
    // afterwards.
    key(Qt::Key_F3);
    for (int col = 1; col < config.cols; ++col)
        EXPECT_EQ(grid().TextMatrix(1, col).isEmpty(), col <= GetParam().lastClearedByF3) << "column " << col;
}

// For the window that uses the request grid unchanged.
const auto same = [](EntryGridConfig&) {};

// Several windows share one layout and have their own entry, so a failure names the window. Where
// the guards are cleared, the list of refused columns is empty, because every column that is not
// exempt opens on a row with only column 1 filled.
INSTANTIATE_TEST_SUITE_P(
    Configurations, EntryGridWindows,
    testing::Values(
        WindowCase{"Request", same, {2, 2}, 1, false, {3, 6, 7}, 12},
        WindowCase{"Charge", [](EntryGridConfig& c) { c = chargeGrid(); }, {2, 2}, 1, true, {4, 5}, 18},
        WindowCase{"CashAssessment", [](EntryGridConfig& c) { c = chargeGrid(); }, {2, 2}, 1, true, {4, 5}, 18},
        WindowCase{"ClinicalAssessment", [](EntryGridConfig& c) { c = chargeGrid(); }, {2, 2}, 1, true, {4, 5}, 18},
        WindowCase{"WalkInAssessment",
                   [](EntryGridConfig& c) {
                       c = chargeGrid();
                       c.firstRowClearFrom = 0;
                   },
                   {2, 2}, 1, true, {4, 5}, 18},
        WindowCase{"Receivable",
                   [](EntryGridConfig& c) {
                       c = chargeGrid();
                       c.firstRowClearFrom = 0;
                   },
                   {2, 2}, 1, true, {4, 5}, 18},
        WindowCase{"Transcription",
                   [](EntryGridConfig& c) {
                       c.guards.clear();
                       c.boxHeight = ui::BoxHeight::Unchanged;
                       c.dropApostrophe = false;
                   },
                   {2, 2}, 1, false, {}, 12},
        WindowCase{"PharmacyRequest", [](EntryGridConfig& c) { c = pharmacyGrid(); }, {2, 1}, 2, true, {3, 6, 7}, 9},
        WindowCase{"PharmacyWithDosage", [](EntryGridConfig& c) { c = pharmacyGrid(); }, {2, 1}, 2, true, {3, 6, 7},
                   9},
        WindowCase{"PharmacyWithRouting", [](EntryGridConfig& c) { c = pharmacyGrid(); }, {2, 1}, 2, true, {3, 6, 7},
                   9},
        WindowCase{"SupplyRequest", [](EntryGridConfig& c) { c = pharmacyGrid(); }, {2, 1}, 2, true, {3, 6, 7}, 9},
        WindowCase{"TakeHomeMedicines",
                   [](EntryGridConfig& c) {
                       c = pharmacyGrid();
                       c.guards.clear();
                   },
                   {2, 1}, 2, true, {}, 9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryGridTest, ChargeWindowLeavesHomeToTheBox) {
    setUpGrid(chargeGrid());
    fillRow(1, "LB");
    // Column 2 opens because column 1 is filled, which is all its guard asks for.
    entry->MoveTo(1, 2);
    QTest::keyClicks(&box(), "ab");
    key(Qt::Key_Home);
    // The column and the typed text stay, and only the cursor goes to the start. In the request
    // grid the same key would change the column and drop the text.
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_EQ(box().text(), "AB");
    EXPECT_EQ(box().cursorPosition(), 0);
}

TEST_F(EntryGridTest, DoctorsFeeRowOpensItsUnitPriceThoughExempt) {
    EntryGridConfig charge = chargeGrid();
    // Puts column 5 in the fourth position, so it is closed unless the hook says otherwise.
    charge.exemptCols = {0, 3, 6, 5, 0, 0};
    ui::EntryGridHooks hooks;
    // Asked for the single cell, so the same column can be open in one row and closed in the next.
    // Both rows have column 3 filled, so the guard plays no part in the difference.
    hooks.alwaysEnterable = [this](int col, int row) { return col == 5 && grid().TextMatrix(row, 1) == "MD"; };
    setUpGrid(charge, hooks);
    fillRow(1, "LB");
    fillRow(2, "MD");
    entry->MoveTo(1, 5);
    EXPECT_FALSE(boxShown());
    entry->MoveTo(2, 5);
    EXPECT_TRUE(boxShown());
}

TEST_F(EntryGridTest, PharmacyF3RenumbersAndReturnsToTheCode) {
    setUpGrid(pharmacyGrid());
    grid().SetRows(4);
    // Starts in the remarks column, so that ending in column 1 shows a real move. As elsewhere,
    // the move comes before the rows are filled.
    entry->MoveTo(2, 7);
    for (int r = 1; r <= 3; ++r)
        fillRow(r, QString("C%1").arg(r));
    key(Qt::Key_F3);
    // Removing row 2 leaves C1 and C3, numbered 1 and 2 here, where the request grid would keep 1
    // and 3.
    EXPECT_EQ(column(0), QStringList({"1", "2"}));
    EXPECT_EQ(grid().Col(), 1);
}

} // namespace
