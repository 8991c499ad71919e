// Taking back a posted charge from the list: checked, asked, validated and approved first, then the reversal
// written in one transaction, so a failure leaves the charge as it was.
#include "billing/ChargeLines.h"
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

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace {

enum ListColumn { kDept = 1, kCode, kDescription, kQty, kAmount, kSlip, kPosted, kUser, kLocation, kPoster, kPackage };

const QString kRevokeTitle = QStringLiteral("Notification");

void RefuseRevoke(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kRevokeTitle, icon);
}

// What is still charged of the line: no value when the slip holds no such line. Asked again inside the revocation's
// transaction, it is read locked until the commit.
std::optional<double> RemainingAmount(const QString& idNum, const QString& code, const QString& slip,
                                      const QString& dept) {
    const QString verify = QStringLiteral("STATION..sp_VerifyNurse_Charges ?, ?, ?, ?");
    const db::Params values{idNum, code, slip, dept};
    const db::Recordset rs = Db().OpenGuarding(verify, values);
    if (rs.Eof()) return std::nullopt;
    return rs.Fields(QStringLiteral("Amount")).Double();
}

} // namespace

void frmCharge::mshflexList_Click() {
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows()) return;
    cmdCloseTank->setEnabled(AllowOpenCloseTank && IsTankListRow(row) &&
                             mshflexList->TextMatrix(row, kUser) != u"AUTO");
    cmdOption[0]->setEnabled(PrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void frmCharge::mshflexList_DblClick() {
    RevokeCharge();
}

bool frmCharge::RevokeCharge() {
    const int row = mshflexList->Row();
    if (row < 1 || row >= mshflexList->Rows() || Trim(mshflexList->TextMatrix(row, kCode)).isEmpty()) return false;
    const auto cell = [&](int col) { return mshflexList->TextMatrix(row, col); };
    const QString idNum = txtId->text(), dept = cell(kDept), code = cell(kCode), slip = cell(kSlip);
    const QString description = cell(kDescription);
    const bool listHasPackage = mshflexList->Cols() > kPackage;
    try {
        if (IsAccountClosed(idNum)) return false;
        if (clsParameters::Shared().NoPackageItemExclude && listHasPackage && !Trim(cell(kPackage)).isEmpty()) {
            RefuseRevoke(QStringLiteral("Sorry, you are not allowed to revoke package items."));
            return false;
        }
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(true);
        // A red line already takes a charge back; only the charge itself can be revoked.
        if (Val(cell(kQty)) < 0 || Val(cell(kAmount)) < 0) {
            RefuseRevoke(QStringLiteral("Can't revoke this line. It is the revocation of an earlier charge."),
                         ui::Icon::Critical);
            return false;
        }
        const auto remaining = RemainingAmount(idNum, code, slip, dept);
        if (!remaining) {
            RefuseRevoke(
                QStringLiteral("Can't revoke this charge. It was not found among the posted charges of slip ") +
                    Trim(slip) + QStringLiteral("."),
                ui::Icon::Critical);
            return false;
        }
        if (*remaining <= 0) {
            RefuseRevoke(QStringLiteral("Can't revoke this charge. The Total Amount is already zero."),
                         ui::Icon::Critical);
            return false;
        }
        if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke ") + ui::Isolated(description) + QStringLiteral("?"),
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
        if (!PostRevocation(row, reason)) return false;
    } catch (const std::exception& e) {
        // Nothing of the reversal stays; the window keeps what the nurse was typing.
        ShowErrorMessage(e);
        return false;
    }
    Get_Charges();
    return true;
}

bool frmCharge::PostRevocation(int row, const QString& reason) {
    const auto cell = [&](int col) { return mshflexList->TextMatrix(row, col); };
    const QString idNum = txtId->text(), dept = cell(kDept), code = cell(kCode), slip = cell(kSlip);
    const bool listHasPackage = mshflexList->Cols() > kPackage;
    const double qty = Val(cell(kQty)), amount = Val(cell(kAmount));
    const QString arCode = GetARCode(dept, QStringLiteral("ICU"), QStringLiteral("2"));
    db::Connection& c = Db();
    bool alreadyRevoked = false;
    {
        db::Transaction transaction(c);
        // Read again inside the transaction: another workstation may have revoked it meanwhile.
        const auto still = RemainingAmount(idNum, code, slip, dept);
        if (!still || *still <= 0) {
            alreadyRevoked = true;
        } else if (!Trim(cell(kLocation)).isEmpty()) {
            const QString packageID = listHasPackage ? cell(kPackage) : QString();
            const QString kind = billing::StockKind(cell(kLocation));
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
            back.location = cell(kLocation);
            back.roomID = txtRoom->text();
            back.revocation = true;
            billing::TakeStock(Catalogue(), back);
            c.Execute(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo ?, ?, ?, ?, ?, ?, ?, ?"),
                      {Trim(idNum), kind, Trim(code), -amount, Trim(SupervisorID), -qty, slip, reason});
            if (listHasPackage && !Trim(packageID).isEmpty()) {
                const db::Recordset line = c.OpenLocked(
                    QStringLiteral("SELECT SequenceNumber FROM INVENTORY..tbInvStockcard WHERE IDNum = ? and "
                                   "ItemId = ? and RefNum = ? and Isnull(PackageID,'') = ''"),
                    {Trim(idNum), Trim(code), Trim(slip)});
                if (!line.Eof() && line.Fields(QStringLiteral("SequenceNumber")).Double() != 0)
                    c.Execute(QStringLiteral("UPDATE INVENTORY..tbInvStockcard SET PackageID = ? WHERE "
                                             "SequenceNumber = ?"),
                              {Trim(packageID), line.Fields(QStringLiteral("SequenceNumber")).Value()});
            }
        } else {
            // The bed the patient is in as the revocation is written; she may have moved since the window opened.
            const QString room = ReadAdmissionRoom(idNum);
            c.Execute(QStringLiteral("STATION..Nurse_UpdateCharging ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                      {txtPno->text(), idNum, code, cell(kAmount), cell(kQty), ServerNow,
                       dept, ValidatedUserID, QStringLiteral("I"), QStringLiteral("C"), room, slip, arCode,
                       Trim(SupervisorID), reason});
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
        if (!alreadyRevoked) transaction.Commit();
    }
    if (alreadyRevoked) {
        RefuseRevoke(QStringLiteral("Can't revoke this charge. The Total Amount is already zero."), ui::Icon::Critical);
        return false;
    }
    return true;
}
