// Posting returns. The nurse (and, where the hospital asks, a supervisor) validates; every row is then written under
// one credit memo number in one transaction: the number is taken and advanced inside it, what is left of each
// issued line is read again inside it, so two stations returning the same line never credit more than was issued,
// and a failure credits nothing and keeps the grid for another try.
#include "components/FamilyComponents.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "pharmacy/CreditMemoLines.h"
#include "pharmacy/frmReturn.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace pharmacy {

namespace {

// A return refused because another station returned or revoked the line first: an ordinary outcome, said as it is,
// not a fault to report. Thrown inside the save's transaction, so nothing of it stays.
class ReturnOvertaken : public std::runtime_error {
public:
    explicit ReturnOvertaken(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& Text() const { return text_; }

private:
    QString text_;
};

// Numbers go to the statements as plain decimals.
double ReturnNumber(const QString& cell) {
    return Trim(cell).isEmpty() ? 0 : Val(Trim(cell));
}

// What is still with the patient of an issued line: issued less returned on the slip, less return requests the
// pharmacy has not taken back yet (a request already credited on the stock card is counted there). Read inside the
// return's transaction, locked until its commit.
double LeftToReturn(const QString& idNum, const QString& chargeSlip, const QString& code) {
    db::Connection& c = Db();
    const double onCard = components::clsIssuedMedicines::LeftOnSlip(c, idNum, chargeSlip, code);
    return onCard - PendingReturnRequests(idNum, chargeSlip, code);
}

} // namespace

void frmReturn::cmdPrintSave_Click() {
    try {
        if (IsAccountClosed(GuardedAdmission())) return;
        if (!validation::AskUserUntilAccepted(QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you "
                                                             "sure you want to return this medicine(s)?"),
                                              validation::ValidationMode::Cancellation))
            return;
        // The reason is the nurse's; the supervisor's consent is recorded as the approver, never as the reason.
        const QString reason = Trim(ValidationRemarks);
        // The supervisor's check leaves its own name behind: the slip names the nurse who returned the items.
        const QString nurse = Trim(ValidatedUserName);
        if (!AllowSupervisorCancelCharges) {
            SupervisorID.clear();
        } else if (!validation::AskSupervisorUntilAccepted(RefusedSupervisorQuestion())) {
            return;
        }
        cmdPrintSave->setEnabled(false);
        // A post that did not go through (refused, stopped by a question, or failed) leaves the button as the rows
        // stand, before any message is shown: a failure's message may say to save again, and she can at once.
        bool posted = false;
        const auto offerAgain = qScopeGuard([&] {
            if (!posted) cmdPrintSave->setEnabled(HasQualifiedRow());
        });
        for (int row = 1; row <= kRows; ++row) {
            const bool begun = !Cell(row, colIssued).isEmpty() && !Cell(row, colDescription).isEmpty() &&
                               !Cell(row, colCode).isEmpty() && !Cell(row, colSlip).isEmpty();
            if (!begun || QualifiedRow(row)) continue;
            if (ui::MsgBox(QStringLiteral("Row ") + u' ' + QString::number(row) +
                               QStringLiteral(" can't be saved. Please enter the quantity to be returned. Do you want "
                                              "to enter the quantity now?"),
                           ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Critical) == ui::Answer::Yes) {
                flexMSEntry->setFocus();
                return;
            }
        }
        BuildReviewGrid();
        if (reviewSource_.empty()) return; // nothing qualified: a blank review row is never written
        {
            // She posts returns (or sends their requests), not a revocation, though her signature takes a reason: a
            // failure says what was not posted.
            const db::SaveNotice notice(clsParameters::Shared().NoDirectReturnSupplies
                                            ? QStringLiteral("The return requests were not sent.")
                                            : QStringLiteral("The returns were not posted."));
            if (!SaveReturnRows(reason)) return;
        }
        if (!clsParameters::Shared().NoDirectReturnSupplies) PrintCreditMemo(reason, nurse);
        Form_Load();
        posted = true;
    } catch (const ReturnOvertaken& refused) {
        ui::MsgBox(refused.Text(), ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

bool frmReturn::SaveReturnRows(const QString& reason) {
    if (saved_) return true;
    const bool direct = !clsParameters::Shared().NoDirectReturnSupplies;
    const QString revenue = isCSRMode ? QStringLiteral("CC") : QStringLiteral("PC");
    const QString hospNum = Trim(lblPatInfo[0]->text()), idNum = Trim(lblPatInfo[9]->text());
    // Asked once per save, before the transaction: the procedure's parameters do not change between rows.
    const bool commWithReason =
        WritesCommunicationFile() &&
        GetProcParamCount(QStringLiteral("STATION"), QStringLiteral("sp_Nurse_Save_CreditMemo_CommunicationFile")) > 12;
    RefreshServerDate();
    components::clsDrug& catalogue = Catalogue();
    db::Connection& c = Db();
    QString number;
    {
        // No erase of the memo's print lines first: a failed post leaves none of its own (the transaction undoes
        // them), and the number the window showed may by now be another station's memo, whose lines are not ours
        // to clear even when the same nurse validated both.
        db::Transaction tx(c);
        // Taken and advanced inside the transaction: another station waits for the commit.
        for (;;) {
            number = Trim(catalogue.ChargeSlip.CurrentCreditMemo());
            if (number.isEmpty()) throw db::Error(QStringLiteral("No credit memo number is set for returns."));
            catalogue.ChargeSlip.UpdateCreditMemo();
            if (!CreditMemoExists(number)) break;
        }
        for (std::size_t i = 0; i < reviewSource_.size(); ++i) {
            const int review = int(i) + 1, source = reviewSource_[i];
            const auto cell = [&](int col) { return mshflexReturnDrugs->TextMatrix(review, col); };
            // A row's own reason goes with it; without one, the reason given at validation.
            const QString rowReason =
                Trim(Cell(source, colRemarks)).isEmpty() ? reason : Trim(Cell(source, colRemarks));
            const double left = LeftToReturn(Trim(PatientID), Trim(cell(colSlip)), Trim(cell(colCode)));
            if (ReturnNumber(cell(colReturned)) > left + 1e-9)
                throw ReturnOvertaken(
                    QStringLiteral("Only %1 of item %2 on charge slip %3 is left to return; another "
                                   "station returned or revoked some of it first. Nothing was saved.")
                        .arg(QString::number(std::max(0.0, left), 'g', 15), Trim(cell(colCode)), Trim(cell(colSlip))));
            if (direct) {
                catalogue.AppendStockCard({hospNum,
                                           idNum,
                                           cell(colCode),
                                           text::FormatDateTime(ServerNow),
                                           Trim(cell(colSlip)),
                                           ReturnNumber(cell(colReturned)),
                                           ReturnNumber(cell(colIssued)),
                                           ReturnNumber(cell(colAmount)),
                                           ValidatedUserID,
                                           QString(),
                                           Trim(lblPatInfo[3]->text()),
                                           LocationID(),
                                           QString(),
                                           Trim(lblPatInfo[4]->text()),
                                           1,
                                           revenue,
                                           revenue,
                                           db::Null<QString>(),
                                           QStringLiteral("C"),
                                           db::Null<QString>(),
                                           db::Null<QString>(),
                                           db::Null<QString>(),
                                           db::Null<QString>(),
                                           2,
                                           number,
                                           0,
                                           db::Null<QString>(),
                                           ValidatedUserID});
                c.Execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set Remarks = ? Where CreditMemoNum = ? "
                                         "and RefNum = ? and ItemID = ?"),
                          {rowReason, number, Trim(cell(colSlip)), cell(colCode)});
                // The issued line takes the returning station: read first through the lock, as the return's quantity
                // was checked against it.
                c.OpenLocked(QStringLiteral("SELECT StationID FROM STATION..tbNurseLogBook WHERE IDNum = ? and "
                                            "RevenueID = ? and ItemID = ? and ReferenceNum = ?"),
                             {idNum, revenue, Trim(cell(colCode)), Trim(cell(colSlip))});
                c.Execute(QStringLiteral("Update STATION..tbNurseLogBook Set StationID = ? Where IDNum = ? and "
                                         "RevenueID = ? and ItemID = ? and ReferenceNum = ?"),
                          {Trim(StationCode), idNum, revenue, Trim(cell(colCode)), Trim(cell(colSlip))});
                // The slip's line, as the ledger's reprint writes it again.
                if (const auto description = CreditMemoLineDescription(catalogue, cell(colCode), LocationID()))
                    AppendCreditMemo(ValidatedUserID, number, *description, ReturnNumber(cell(colReturned)),
                                     ReturnNumber(cell(colAmount)), Trim(cell(colSlip)),
                                     static_cast<qint16>(std::clamp(ReturnNumber(cell(colIssued)), 0.0, 32767.0)),
                                     Trim(PatientID));
            }
            if (WritesCommunicationFile()) {
                db::Params args{hospNum,
                                idNum,
                                revenue,
                                cell(colCode),
                                ReturnNumber(cell(colIssued)),
                                ReturnNumber(cell(colReturned)),
                                ReturnNumber(cell(colAmount)),
                                cell(colSlip),
                                number,
                                QString(),
                                ValidatedUserID,
                                StationCode};
                QString sql = QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile ?, ?, ?, ?, ?, ?, "
                                             "?, ?, ?, ?, ?, ?");
                if (commWithReason) {
                    sql += QStringLiteral(", ?");
                    args.push_back(rowReason);
                }
                c.Execute(sql, args);
            }
            if (direct)
                c.Execute(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo ?, ?, ?, ?, ?, ?, ?, ?"),
                          {idNum, revenue, cell(colCode), ReturnNumber(cell(colAmount)), Trim(SupervisorID),
                           ReturnNumber(cell(colReturned)), number, rowReason});
        }
        tx.Commit();
    }
    saved_ = true;
    lastCreditMemo_ = number;
    return true;
}

void frmReturn::PrintCreditMemo(const QString& reason, const QString& nurse) {
    // The return is saved: a slip that cannot be shown is reported, and the memo can be reprinted from the ledger.
    try {
        OpenReportFile(ReportFilePath(QStringLiteral("CMSlip.rpt")),
                       {Trim(lblPatInfo[2]->text()), Trim(PatientID), Trim(lblPatInfo[4]->text()),
                        Trim(lblPatInfo[0]->text()), QStringLiteral("INITIAL"), nurse, Trim(ValidatedUserID),
                        lastCreditMemo_, HospitalName, HospitalAddress, reason});
        // The slip reads INITIAL COPY: its viewer is titled as the first print it is; the ledger's are reprints.
        ShowReport(false, QStringLiteral("Credit Memo Slip"), false, true);
    } catch (const std::exception& e) {
        CurrentReport.reset();
        ShowErrorMessage(e);
    }
}

} // namespace pharmacy
