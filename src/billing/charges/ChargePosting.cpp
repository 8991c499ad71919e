// Posting the charge window's grid: every row checked before anything is asked, then the whole grid written under
// one charge-slip number in one transaction, so a failure posts nothing and the nurse can try again.
#include "billing/charges/frmCharge.h"
#include "billing/ChargeLines.h"
#include "components/FamilyComponents.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/RequestingDoctorScope.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "shell/mdiICUMenu.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace posting {

const QString kNotification = QStringLiteral("Notification");

void Notify(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kNotification, icon);
}

// Anything but an explicit Yes counts as a refusal.
bool AskYesNo(const QString& text) {
    return ui::MsgBox(text, ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) ==
           ui::Answer::Yes;
}

// Numbers go to the posting procedures as plain decimals, whatever the grid's text around them.
QString NumberText(const QString& cell) {
    // Fifteen significant digits are as many as a double holds for certain, so 1250.50 goes out as
    // 1250.5 and 0.1 stays 0.1 with no binary tail.
    return QString::number(Val(Trim(cell)), 'g', 15);
}

} // namespace posting

// SlipNumber changes only when a number was obtained. PostGrid calls this inside its transaction
// and before the first row, because PostRow and the slip both use the number.
bool frmCharge::TakeChargeSlipNumber() {
    const auto slip = billing::TakeChargeSlipNumber(billing::SlipForm::Station);
    if (slip) SlipNumber = *slip;
    return slip.has_value();
}

// Stops at the first check that fails and writes nothing, so the nurse can correct the grid and
// save again. The cheap checks on the grid's own text come first, the credit line last.
bool frmCharge::SaveChecks() {
    // Row 0 is the heading. With one entry row Rows() is 2 and last is 1, the case tested below.
    const int last = mshflexEntry->Rows() - 1;
    if (IsAccountClosed(txtId->text())) return false;
    if (last == 1 && Trim(Cell(1, colDept)).isEmpty()) {
        posting::Notify(QStringLiteral("Can't save a blank data. Please enter charges first."), ui::Icon::Exclamation);
        mshflexEntry->setFocus();
        return false;
    }
    QString descriptions;
    for (int row = 1; row <= last; ++row) {
        // A row with neither quantity nor description passes, so an empty row left in the grid
        // does not block the save.
        if (Cell(row, colQty).isEmpty() && !Cell(row, colDescription).isEmpty()) {
            posting::Notify(QStringLiteral("Please enter quantity to request for ") + ui::Isolated(Cell(row, colDescription)) +
                   QStringLiteral("."));
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        // The joined text is never shown. It only tells, after the loop, whether at least one row
        // has a description, which catches a grid of several blank rows.
        descriptions += Trim(Cell(row, colDescription));
    }
    if (descriptions.isEmpty()) {
        posting::Notify(QStringLiteral("Can't save a blank data. Please enter charges first."), ui::Icon::Exclamation);
        mshflexEntry->setFocus();
        return false;
    }
    if (HasDuplicateRows()) {
        posting::Notify(QStringLiteral("Please double-check list for duplicate items."));
        return false;
    }
    if (!billing::RowsReadyToPost(*entry)) return false;
    if (clsParameters::Shared().CheckCredLim && !IsWithinCreditLine(txtId->text(), *mshflexEntry, 1)) {
        // What is left before this grid is added: with a credit line of 10000, a current bill of
        // 7000 and pending charges of 1500, the message says 1500.
        const double remaining =
            GetCreditLine(txtId->text()) - (GetTotalCurrentBill(txtId->text()) + GetTotalPendingCharges(txtId->text()));
        posting::Notify(QStringLiteral("Credit amount not enough. Remaining credit balance is ") +
               QString::number(remaining, 'g', 15) + QStringLiteral("."));
        return false;
    }
    return true;
}

// Must run inside PostGrid's transaction with SlipNumber already taken. It catches nothing: an
// exception from one row has to leave the loop before the commit, so that the earlier rows are not
// posted either.
void frmCharge::PostRow(int row) {
    db::Connection& c = Db();
    const QString dept = Cell(row, colDept), code = Cell(row, colCode), description = Cell(row, colDescription);
    const QString qty = Cell(row, colQty), amount = Cell(row, colAmount), location = Cell(row, colLocation);
    const QString packageID = Trim(Cell(row, colPackageID));
    const QString idNum = txtId->text(), hospNum = txtPno->text(), room = txtRoom->text();
    // The location decides the route: a row with one is taken from stock, a row without one is
    // appended as a nurse's charge.
    if (!Trim(location).isEmpty()) {
        billing::TakeStock(
            Catalogue(), billing::RowStockLine(*mshflexEntry, row, hospNum, idNum, room, SlipNumber, ValidatedUserID));
        // Finds the line of this item on this slip that carries no package yet. Its SequenceNumber
        // confines the update below to that single line of the stock card.
        const db::Recordset line =
            c.OpenLocked(QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard Where "
                                        "IDNum = ? and ItemId = ? and RefNum = ? and "
                                        "Isnull(PackageID,'') = ''"),
                         {Trim(idNum), Trim(code), Trim(SlipNumber)});
        if (!line.Eof() && !packageID.isEmpty())
            c.Execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where SequenceNumber = ?"),
                      {packageID, line.Fields(QStringLiteral("SequenceNumber")).Value()});
        // When the site's slip shows packages only by their own line, a package row is left out
        // here; PostGrid has the database lay out that slip after the last row.
        if (packageID.isEmpty() || !clsParameters::Shared().OnlyShowPackageCSlip) AddSlipPrintLine(row);
    } else {
        c.Execute(QStringLiteral("STATION..Nurse_AppendCharging ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                  {hospNum, idNum, code, amount, qty, ServerNow, dept, QStringLiteral("X"),
                   ValidatedUserID, description, QStringLiteral("I"), QStringLiteral("D"), room, lblDeptCode->text(),
                   RequestingDoctorCode, Trim(SlipNumber), Trim(Cell(row, colARCode)), RequestingDoctorName,
                   packageID});
        // Comes after the charge is appended, because opening a tank may set the amount of that
        // posted line to zero. It throws TankStillOpen if the patient already has an open tank,
        // which ends the whole save.
        if (IsTankItem(dept, code)) OpenOxygenTank(row);
    }
    const QString flag = Trim(Cell(row, colPSIOrSupervisor));
    if (Trim(dept) == QStringLiteral("OX") && Val(flag) > 0)
        billing::SaveOxygenReading(*mshflexEntry, row, idNum, SlipNumber, ValidatedUserID);
    if (UseListCost) {
        const db::Recordset section =
            c.OpenLocked(QStringLiteral("Select IsNull(SectionID,'') SectionID From Build_File..tbCoOtherRevenue Where "
                                        "Othersectionid = ? and OtherRevenueID = ?"),
                         {dept, code});
        if (!section.Eof() && Trim(section.Fields(QStringLiteral("SectionID")).Text()) == QStringLiteral("HS")) {
            // The type follows the last letter of the admission number: 12345B gives "O", 12345
            // gives "I".
            const QString type = Trim(idNum).endsWith(u'B') ? QStringLiteral("O") : QStringLiteral("I");
            c.Execute(QStringLiteral("Station..sp_ER_InsertCardioMasterfile ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                      {hospNum, idNum, code, amount, ServerNow, RequestingDoctorCode,
                       ValidatedUserID, Trim(SlipNumber), qty, type});
        }
    }
    // Only a price a supervisor approved is recorded, with that row's approver; an oxygen row's PSI flag shares
    // the column and is no approval.
    if (AllowEditAmount && !flag.isEmpty() && Trim(dept) != QStringLiteral("OX"))
        c.Execute(QStringLiteral("STATION..sp_Save_Supervisor_Transaction ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                  {idNum, dept, code, flag, SlipNumber, QStringLiteral("Editing of Unit Price"),
                   posting::NumberText(Cell(row, colLookedUpPrice)), posting::NumberText(Cell(row, colUnitPrice)), ValidatedUserID});
}

// Returns false only when no slip number could be had; other failures leave as exceptions. Both
// ways out skip the commit.
bool frmCharge::PostGrid() {
    const db::SaveNotice notice(QStringLiteral("The charges were not posted."));
    db::Transaction transaction(Db());
    // OpenOxygenTank counts before the commit, so a failed try may leave a count behind. Without
    // the reset the next save would announce too many tanks.
    tanksOpened_ = 0;
    if (!TakeChargeSlipNumber()) return false;
    for (int row = 1; row < mshflexEntry->Rows(); ++row)
        if (entry->CompleteRow(row)) PostRow(row);
    // Package lines reach the slip through the database, which lays out the slip whole.
    if (clsParameters::Shared().OnlyShowPackageCSlip)
        Db().Execute(QStringLiteral("STATION..sp_ICU_ReprintChargeSlip ?"), {Trim(SlipNumber)});
    // Laid before the commit, so a slip that cannot be read stops the posting too. Showing it
    // waits until SaveCharges has the commit behind it.
    LayChargeSlip();
    transaction.Commit();
    return true;
}

// Runs the save in order: checks, confirmation, user validation, requesting doctor, posting, then
// printing and reloading. Its own questions come before PostGrid opens the transaction, so no lock
// is held while they wait for an answer. True means the charges are committed.
bool frmCharge::SaveCharges() {
    const validation::RequestingDoctorScope doctor;
    try {
        if (!SaveChecks()) return false;
        if (!posting::AskYesNo(QStringLiteral("Please verify that the items entered are true and correct. \n\r"
                                     "Do you want to proceed in saving these charges?")))
            return false;
        if (!validation::AskUserUntilAccepted(
                QStringLiteral("Charges were not saved. \r\nAre you sure you want to save these charges?")))
            return false;
        // Keeps a second save from being started while this one runs. Each way out from here on
        // has to enable the button again.
        Command1[0]->setEnabled(false);
        // ServerNow is stamped on the rows and the slip, so it is refreshed after the questions
        // above, which may have stood open for a while.
        RefreshServerDate();
        // PostRow sends the requesting doctor's code and name with the rows, so the answer is
        // needed before posting.
        if (GridHasICItem(*mshflexEntry)) validation::AskRequestingDoctorProposing(Patient.AttendingDoctorCode);
        if (!PostGrid()) {
            posting::Notify(billing::NoChargeSlipNumberMessage());
            Command1[0]->setEnabled(true);
            return false;
        }
    } catch (const components::StockShort& shortOf) {
        // The stock was taken at another station meanwhile; nothing of this save was posted.
        posting::Notify(billing::StockShortText(QStringLiteral("The charges were not posted."), shortOf));
        Command1[0]->setEnabled(true);
        return false;
    } catch (const TankStillOpen&) {
        // Another workstation opened a tank for the patient meanwhile; nothing of this save was posted.
        posting::Notify(QStringLiteral("Sorry, patient still has an open oxygen tank."), ui::Icon::Critical);
        Command1[0]->setEnabled(true);
        return false;
    } catch (const std::exception& e) {
        // Nothing was posted: the grid stays as it was for another try.
        ShowErrorMessage(e);
        Command1[0]->setEnabled(true);
        return false;
    }
    // Announced only now, since a tank counted during posting exists for good only after the
    // commit.
    for (int i = 0; i < tanksOpened_; ++i)
        posting::Notify(QStringLiteral("Oxygen tank successfully opened."));
    Command1[0]->setEnabled(true);
    // Uses the SlipNumber and the laid slip of this save, so it goes ahead of reloading the
    // window. It stands outside the try above, whose handlers tell the nurse that nothing was
    // posted.
    PrintChargeSlipReport();
    Form_Load();
    Get_Charges();
    // The label is a convenience: if refreshing it fails, the error is shown and the save still
    // counts as done. With no menu window open there is nothing to refresh.
    try {
        if (auto* menu = ui::Forms::Find<mdiICUMenu>()) RefreshNextChargeSlipLabel(*menu->lblCS[1]);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    return true;
}
