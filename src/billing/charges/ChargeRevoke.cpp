// Taking back a posted charge from the list: checked, asked, validated and approved first, then the reversal
// written in one transaction, so a failure leaves the charge as it was.
#include "billing/ChargeLines.h"
#include "billing/ChargeWindowParts.h"
#include "billing/charges/frmCharge.h"
#include "components/FamilyComponents.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/PatientContext.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <QPushButton>

using namespace billing;
using namespace modGlobals;
using text::Trim;
using text::Val;

namespace {

const QString kRevokeTitle = QStringLiteral("Notification");

void RefuseRevoke(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kRevokeTitle, icon);
}

} // namespace

void frmCharge::mshflexList_Click() {
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows()) return;
    cmdCloseTank->setEnabled(AllowOpenCloseTank && IsTankListRow(row) &&
                             mshflexList->TextMatrix(row, postedUser) != u"AUTO");
    cmdOption[0]->setEnabled(PrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void frmCharge::mshflexList_DblClick() {
    RevokeCharge();
}

bool frmCharge::RevokeCharge() {
    // Kept as the nurse sees it now: the list is read again whenever the window gets the activation back.
    auto picked = PickPostedLine(*mshflexList, mshflexList->Row());
    if (!picked || Trim(picked->Cell(postedCode)).isEmpty()) return false;
    PostedLine& line = *picked;
    const QString idNum = txtId->text();
    const bool listHasPackage = line.row.Cols() > postedPackage;
    try {
        if (IsAccountClosed(idNum)) return false;
        if (clsParameters::Shared().NoPackageItemExclude && listHasPackage &&
            !Trim(line.Cell(postedPackage)).isEmpty()) {
            RefuseRevoke(QStringLiteral("Sorry, you are not allowed to revoke package items."));
            return false;
        }
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(true);
        // A red line already takes a charge back; only the charge itself can be revoked.
        if (line.quantity < 0 || line.amount < 0) {
            RefuseRevoke(QStringLiteral("Can't revoke this line. It is the revocation of an earlier charge."),
                         ui::Icon::Critical);
            return false;
        }
        if (!ReadStillCharged(line, idNum)) {
            RefuseRevoke(
                QStringLiteral("Can't revoke this charge. It was not found among the posted charges of slip ") +
                    Trim(line.Cell(postedSlip)) + QStringLiteral("."),
                ui::Icon::Critical);
            return false;
        }
        if (line.chargedAmount <= 0 || line.chargedQuantity <= 0) {
            RefuseRevoke(NothingChargedText(), ui::Icon::Critical);
            return false;
        }
        // Part of it came back or was taken back already: only what is still charged goes.
        if (!line.WholeLine()) RefuseRevoke(PartlyChargedText(line));
        const QString description = line.Cell(postedDescription);
        if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke ") + ui::Isolated(description) +
                           QStringLiteral("?"),
                       ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
            return false;
        if (!validation::AskUserUntilAccepted(
                QStringLiteral(
                    "Selected charges will not be revoked. \r\nAre you sure you want to revoke this charge?"),
                validation::ValidationMode::Cancellation))
            return false;
        // The nurse's reason, before the supervisor's consent writes its own remark over the shared one.
        const QString reason = Trim(ValidationRemarks);
        if (!HasUserRight(QStringLiteral("22"), ValidatedUserID)) {
            RefuseRevoke(QStringLiteral("Sorry, you don't have access right to revoke charges."));
            return false;
        }
        if (!AllowSupervisorCancelCharges) {
            SupervisorID.clear();
        } else if (!validation::AskSupervisorUntilAccepted(
                       QStringLiteral(
                           "Selected charge(s) will not be cancelled! \r\nAre you sure you want to revoke ") +
                       description + QStringLiteral("?"))) {
            return false;
        }
        RefreshServerDate();
        if (!PostRevocation(line, reason)) {
            Get_Charges();
            return false;
        }
    } catch (const std::exception& e) {
        // Nothing of the reversal stays; the window keeps what the nurse was typing.
        ShowErrorMessage(e);
        return false;
    }
    Get_Charges();
    return true;
}

bool frmCharge::PostRevocation(const PostedLine& line, const QString& reason) {
    const auto cell = [&](int col) { return line.Cell(col); };
    const QString idNum = txtId->text(), dept = cell(postedDept), code = cell(postedCode), slip = cell(postedSlip);
    const bool listHasPackage = line.row.Cols() > postedPackage;
    // What is still charged on the line, as the nurse confirmed it: never more than was charged after its returns.
    const double qty = line.chargedQuantity, amount = line.chargedAmount;
    const QString arCode = GetARCode(dept, QStringLiteral("ICU"), QStringLiteral("2"));
    db::Connection& c = Db();
    std::optional<QString> refused;
    {
        db::Transaction transaction(c);
        // Read again under the lock: another station may have revoked, returned or posted meanwhile.
        refused = ConfirmedLineChanged(line, txtPno->text(), idNum);
        if (!refused && line.StockLine()) {
            const QString packageID = listHasPackage ? cell(postedPackage) : QString();
            const QString kind = billing::StockKind(cell(postedLocation));
            // The line goes back on the stock card with the package it was posted under in the dosage's place.
            billing::StockLine back;
            back.hospNum = txtPno->text();
            back.idNum = idNum;
            back.itemCode = code;
            back.transDate = ServerNow;
            back.slipNumber = slip;
            back.quantity = -qty;
            back.amount = -amount;
            back.userID = ValidatedUserID;
            back.dosageID = packageID;
            back.location = cell(postedLocation);
            back.roomID = txtRoom->text();
            back.revocation = true;
            billing::TakeStock(Catalogue(), back);
            c.Execute(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo ?, ?, ?, ?, ?, ?, ?, ?"),
                      {Trim(idNum), kind, Trim(code), -amount, Trim(SupervisorID), -qty, slip, reason});
            if (listHasPackage && !Trim(packageID).isEmpty()) {
                const db::Recordset tagged = c.OpenLocked(
                    QStringLiteral("SELECT SequenceNumber FROM INVENTORY..tbInvStockcard WHERE IDNum = ? and "
                                   "ItemId = ? and RefNum = ? and Isnull(PackageID,'') = ''"),
                    {Trim(idNum), Trim(code), Trim(slip)});
                if (!tagged.Eof() && tagged.Fields(QStringLiteral("SequenceNumber")).Double() != 0)
                    c.Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockcard SET PackageID = ? WHERE "
                                             "SequenceNumber = ?"),
                              {Trim(packageID), tagged.Fields(QStringLiteral("SequenceNumber")).Value()});
            }
        } else if (!refused) {
            // The bed the patient is in as the revocation is written; she may have moved since the window opened.
            const QString room = ReadAdmissionRoom(idNum);
            c.Execute(QStringLiteral("STATION..Nurse_UpdateCharging ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                      {txtPno->text(), idNum, code, ListNumber(cell(postedAmount), amount),
                       ListNumber(cell(postedQty), qty), ServerNow, dept, ValidatedUserID, QStringLiteral("I"),
                       QStringLiteral("C"), room, slip, arCode, Trim(SupervisorID), reason});
            if (IsTankItem(dept, code)) {
                // Read through the lock: a closing at another station waits, and the status tested below holds.
                c.OpenLocked(
                    QStringLiteral("SELECT Status FROM Station..tbOpenClosetank WHERE IDNum = ? And Refnum = ?"),
                    {idNum, slip});
                c.Execute(QStringLiteral("Update Station..tbOpenClosetank Set Status = '0', ClosingTime = "
                                         "getdate(), closeby = ? Where IDNum = ? And Refnum = ? and Status = 1"),
                          {ValidatedUserID, idNum, slip});
            }
        }
        if (!refused) transaction.Commit();
    }
    if (refused) {
        RefuseRevoke(*refused, ui::Icon::Critical);
        return false;
    }
    return true;
}
