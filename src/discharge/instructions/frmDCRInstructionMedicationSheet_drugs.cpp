// The new sheet window's grid of take-home medicines: one box floats over the current cell; Enter keeps what was
// typed and moves on, a complete last row opens the next one.
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <exception>

namespace discharge {

using namespace modGlobals;

namespace {

// Carries the take-home medicines from the database into the grid, through editing, and back. The
// grid holds the data and `txtEntry` is only an editor laid over the current cell: placing it
// copies the cell's text in, Enter copies the text back, and saving reads the grid alone. Loading
// sets the column count, which the entry and row-adding steps then rely on. `movingInGrid_` is
// raised around the cell moves and row changes made by the code itself, and the code that moved
// the cell then places the box where one is wanted.
const char* const kTitles[9] = {"#", "Drugs", "Dose", "Frequency", "Duration", "A", "P", "N", "Remarks"};
// The widths the padded titles give: the drug's name is the widest, the three times of day the narrowest.
const int kWidths[9] = {400, 4000, 900, 1300, 1200, 700, 700, 700, 4000};
// These positions must keep the order of the loaded fields and of the insert's first seven
// columns, since both are walked by index. The middle time of day has no name of its own and is
// written `kTimeA + 1`.
constexpr int kDrug = 1, kDose = 2, kFrequency = 3, kDuration = 4, kTimeA = 5, kTimeC = 7, kRemarks = 8;

} // namespace

bool frmDCRInstructionMedicationSheet::AtQEV() const { return SiteCode == QStringLiteral("QEV"); }

int frmDCRInstructionMedicationSheet::LastEntryCol() const { return AtQEV() ? kRemarks : kTimeC; }

void frmDCRInstructionMedicationSheet::ShowFind(bool shown) {
    if (!cmdFind) return;
    cmdFind->setVisible(shown);
    if (!shown) return;
    const QRect cell = grdDrugs->visualRect(grdDrugs->model()->index(grdDrugs->Row(), kDrug));
    // `QRect::right()` is the last pixel inside the cell, hence the `+ 1` to sit flush: a cell
    // from 0 to 99 with a button 20 wide puts it at 80, covering 80 to 99.
    cmdFind->setGeometry(cell.right() - cmdFind->width() + 1, cell.top(), cmdFind->width(), cell.height());
    cmdFind->raise();
}

void frmDCRInstructionMedicationSheet::LoadDischargeMedications(const QString& idNum) {
    if (!grdDrugs) return;
    ui::FlexGrid& g = *grdDrugs;
    const int cols = AtQEV() ? 9 : 8;
    QList<QStringList> rows;
    // The exception is held because the layout below must run either way; rows read before the
    // failure are dropped, so a partial list is not shown as if it were whole.
    std::exception_ptr failed; // said once the grid is laid out empty
    if (!idNum.trimmed().isEmpty()) {
        try {
            db::Recordset rs = Db().Open(QStringLiteral("STATION..LoadNurseMedications ?"), {idNum.trimmed()});
            for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
                QStringList cells{QString::number(n)};
                for (int c = 1; c < cols; ++c) {
                    // The recordset has no row number, so its fields run one behind the grid:
                    // field 0 is the drug in column 1.
                    const db::Field f = rs.Fields(c - 1);
                    cells << (f.IsNull() ? QString() : f.Text());
                }
                rows << cells;
            }
        } catch (const std::exception&) {
            rows.clear();
            failed = std::current_exception();
        }
    }
    movingInGrid_ = true;
    txtEntry->hide();
    ShowFind(false);
    {
        // The list is written over the cells of the one before, not freed and made again.
        const ui::FlexGrid::Refill refilling(g);
        g.ClearCells();
        // The rows go before the columns are set, while no cell is current: they stay to be written over.
        g.SetRows(2);
        g.SetCols(cols);
        g.SetFixedRows(1);
        g.SetFixedCols(1);
        for (int c = 0; c < cols; ++c) {
            g.SetTextMatrix(0, c, QLatin1String(kTitles[c]));
            g.SetColWidth(c, kWidths[c]);
        }
        // This site writes only the drug, its frequency and remarks.
        if (AtQEV())
            for (int c : {kDose, kDuration, kTimeA, kTimeA + 1, kTimeC}) g.SetColWidth(c, 0);
        FillGridRows(g, rows);
    }
    if (failed) {
        SettleBoxes(); // nothing of the patient before shows under the message
        try {
            std::rethrow_exception(failed);
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
    }
    // Row 1 exists even for an empty list, because `FillGridRows` leaves one blank data row.
    g.setCurrentCell(1, kDrug);
    movingInGrid_ = false;
}

// Replaces the patient's rows as a whole: the old ones are deleted, then the grid is inserted row
// by row. A failure midway is left to the caller's transaction, without which the deleted rows
// would be lost.
void frmDCRInstructionMedicationSheet::SaveDischargeMedications() {
    const QString id = txtIDnum->text().trimmed();
    const QString user = ValidatedUserID.trimmed();
    Db().Execute(QStringLiteral("DELETE FROM Station..tbNurseDischargeMedications WHERE IDNum = ?"), {id});
    const ui::FlexGrid& g = *grdDrugs;
    const QString insert =
        AtQEV() ? QStringLiteral("INSERT INTO Station..tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, "
                                 "TimeA, TimeB, TimeC, Transdate, UserID, IDNum, Remarks) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?, ?)")
                : QStringLiteral("INSERT INTO Station..tbNurseDischargeMedications (Drug, Dose, Frequency, Duration, "
                                 "TimeA, TimeB, TimeC, Transdate, UserID, IDNum) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, GETDATE(), ?, ?)");
    for (int r = 1; r < g.Rows(); ++r) {
        // The blank row kept open for the next medicine is not stored, nor is any other row
        // without a drug.
        if (g.TextMatrix(r, kDrug).trimmed().isEmpty()) continue;
        db::Params values;
        for (int c = kDrug; c <= kTimeC; ++c) values << g.TextMatrix(r, c);
        // The order must match the placeholders: seven cells, user, patient number, then remarks
        // where the site has them. `Transdate` is filled by the server and takes no value here.
        values << user << id;
        if (AtQEV()) values << g.TextMatrix(r, kRemarks);
        Db().Execute(insert, values);
    }
}

void frmDCRInstructionMedicationSheet::PlaceEntryBox(int col, int row) {
    if (!grdDrugs || row < 1 || row >= grdDrugs->Rows() || col < 1 || col >= grdDrugs->Cols()) return;
    const QRect cell = grdDrugs->visualRect(grdDrugs->model()->index(row, col));
    txtEntry->setGeometry(cell.left() + 1, cell.top() + 1, std::max(cell.width() - 1, 1), cell.height() - 1);
    // The limit goes in before the text, because `QLineEdit` cuts text to the limit in force: a
    // long drug name set under the dose's 20 would be shortened. A length of 0 in the table means
    // no limit of its own, as for the remarks.
    txtEntry->setMaxLength(MedicationColumnLength[col] > 0 ? MedicationColumnLength[col] : 32767);
    txtEntry->setText(grdDrugs->TextMatrix(row, col));
    txtEntry->selectAll();
    txtEntry->show();
    txtEntry->raise();
    txtEntry->setFocus();
}

// A row is complete with drug, dose, frequency, duration and at least one of the three times; at
// the QEV site drug and frequency are enough.
bool frmDCRInstructionMedicationSheet::IsMedicationRowComplete(int row) const {
    const ui::FlexGrid& g = *grdDrugs;
    if (row < 1 || row >= g.Rows()) return false;
    const auto has = [&g, row](int col) { return !g.TextMatrix(row, col).isEmpty(); };
    if (AtQEV()) return has(kDrug) && has(kFrequency);
    return has(kDrug) && has(kDose) && has(kFrequency) && has(kDuration) &&
           (has(kTimeA) || has(kTimeA + 1) || has(kTimeC));
}

void frmDCRInstructionMedicationSheet::AddMedicationRow(int row) {
    ui::FlexGrid& g = *grdDrugs;
    const int last = g.Rows() - 1;
    // Keeps a single open row at the bottom. With two data rows and the second still unfinished,
    // completing the first again adds nothing.
    if (last > 1 && !IsMedicationRowComplete(last)) return;
    if (!IsMedicationRowComplete(row)) return;
    // The earlier value is put back instead of false, so a caller that has already raised the flag
    // keeps it.
    const bool was = movingInGrid_;
    movingInGrid_ = true;
    g.SetRows(g.Rows() + 1);
    for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, QString::number(r));
    g.scrollToBottom();
    movingInGrid_ = was;
}

void frmDCRInstructionMedicationSheet::grdDrugs_EnterCell() {
    const int row = grdDrugs->Row();
    const int col = grdDrugs->Col();
    if (row < 1 || col < 1) return;
    PlaceEntryBox(col, row);
    // Comes after the box is placed, since both raise themselves and the button must end up on top
    // of the box in the drug cell.
    ShowFind(col == kDrug);
}

void frmDCRInstructionMedicationSheet::grdDrugs_LeaveCell(int row, int col) {
    txtEntry->hide();
    txtEntry->clear();
    if (col == grdDrugs->Cols() - 1) AddMedicationRow(row);
}

namespace {

bool IsFilled(const ui::FlexGrid& g, int row, int col) { return !g.TextMatrix(row, col).isEmpty(); }

} // namespace

// Keys dealt with here are set to 0; others are left as they came. Enter stores and advances, Up
// and Down change row within the same column.
void frmDCRInstructionMedicationSheet::txtEntry_KeyDown(int& keyCode) {
    ui::FlexGrid& g = *grdDrugs;
    const int row = g.Row();
    const int col = g.Col();
    int toRow = row, toCol = col;
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
        keyCode = 0;
        if (col == kFrequency) {
            if (!CodeSearch || !CodeSearch->SearchListing(txtEntry->text(), components::clsCodeSearch::DosageListing)) {
                ui::MsgBox(QStringLiteral("Dosage code does not exist."), ui::Buttons::OKOnly,
                           QStringLiteral("Notification"), ui::Icon::Information);
                // The cell keeps its former value and the box stays open with the rejected text. A
                // known code is stored as the search's result code, not as typed.
                return;
            }
            g.SetTextMatrix(row, col, CodeSearch->DosageRecord().ResultCode);
        } else {
            g.SetTextMatrix(row, col, txtEntry->text());
        }
        // The row is added before the target is chosen. Finishing the only data row takes `Rows()`
        // from 2 to 3, so row 1 is no longer the last and the cursor goes to row 2; if it is
        // incomplete, the cursor returns to its own drug cell.
        if (col == LastEntryCol() && IsMedicationRowComplete(row)) AddMedicationRow(row);
        if (col == LastEntryCol()) {
            toCol = kDrug;
            if (row < g.Rows() - 1) toRow = row + 1;
        } else if (AtQEV()) {
            toCol = col == kDrug ? kFrequency : col == kFrequency ? kRemarks : col;
        } else {
            toCol = col + 1;
        }
    } else if (keyCode == Qt::Key_Up || keyCode == Qt::Key_Down) {
        const int other = keyCode == Qt::Key_Up ? row - 1 : row + 1;
        keyCode = 0;
        if (other < 1 || other >= g.Rows()) return;
        // Rows are filled from the left: from Duration, a row that has a drug but no frequency
        // cannot be entered, though from Frequency it can.
        if ((!IsFilled(g, other, kDrug) && col > kDrug) || (!IsFilled(g, other, kFrequency) && col > kFrequency))
            return;
        toRow = other;
    } else {
        return;
    }
    movingInGrid_ = true;
    g.setCurrentCell(toRow, toCol);
    movingInGrid_ = false;
    grdDrugs_EnterCell();
}

void frmDCRInstructionMedicationSheet::cmdFind_Click() {
    if (!DrugListPicker || !DrugLookup) return;
    try {
        const QString code = DrugListPicker->ShowList(txtEntry->text(), false);
        if (code.trimmed().isEmpty()) return;
        QString location = QStringLiteral("20");
        if (!DrugLookup->SearchDrug(code, location)) {
            ui::MsgBox(QStringLiteral("Medicine not found in the inventory.\n\nYou may however type the name of "
                                      "medicine manually."),
                       ui::Buttons::OKOnly, QStringLiteral("Notifcation"), ui::Icon::Information);
            return;
        }
        ui::FlexGrid& g = *grdDrugs;
        const int row = g.Row();
        // Written straight to the cell, as the box still holds the search text until it is placed
        // again on the next column.
        g.SetTextMatrix(row, kDrug, DrugLookup->Drug.DrugName + QLatin1Char(' ') + DrugLookup->Drug.Description);
        movingInGrid_ = true;
        g.setCurrentCell(row, kDose);
        movingInGrid_ = false;
        PlaceEntryBox(kDose, row);
        ShowFind(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmDCRInstructionMedicationSheet::SSTab2_Click() {
    if (SSTab2->currentIndex() != 1) return;
    movingInGrid_ = true;
    grdDrugs->setCurrentCell(1, kDrug);
    movingInGrid_ = false;
    PlaceEntryBox(kDrug, 1);
    ShowFind(grdDrugs->Col() == kDrug);
}

} // namespace discharge
