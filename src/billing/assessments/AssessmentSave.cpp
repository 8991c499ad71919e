// Saving an assessment: every row checked before anything is asked, then the whole grid written under one number in
// one transaction, so a failure leaves nothing and the nurse can try again; the slip printed after the commit.
// Reprinting a slip and revoking an item the cashier has not taken.
#include "billing/assessments/AssessmentFrame.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/RequestingDoctorScope.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <vector>

using namespace modGlobals;
using text::Trim;
using text::Val;


// ---- save ----

bool AssessmentFrame::SaveChecks() {
    const int last = mshflexEntry->Rows() - 1;
    if (kind == Kind::WalkIn) {
        if (txtName->text().isEmpty()) {
            Notify(QStringLiteral("Please enter the patient`s name."), ui::Icon::Exclamation);
            txtName->setFocus();
            return false;
        }
    } else if (last == 1 && Trim(Cell(1, colDept)).isEmpty()) {
        Notify(kind == Kind::Cash ? QStringLiteral("Can't save a blank assessment. Please enter a charge first.")
                                  : QStringLiteral("Can't save a blank assessment. Please enter charges first."),
               ui::Icon::Exclamation);
        mshflexEntry->setFocus();
        return false;
    }
    // Whether each row is complete, asked once: the duplicate check below pairs every row with every other.
    std::vector<bool> complete(last + 1, false);
    for (int row = 1; row <= last; ++row)
        complete[row] = entry->CompleteRow(row);
    QString descriptions;
    bool anyComplete = false;
    for (int row = 1; row <= last; ++row) {
        if (kind != Kind::WalkIn && !Cell(row, colDescription).isEmpty() && Cell(row, colQty).isEmpty()) {
            Notify(QStringLiteral("Please enter quantity to request for ") + ui::Isolated(Cell(row, colDescription)) +
                   QStringLiteral("."));
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        descriptions += Trim(Cell(row, colDescription));
        anyComplete = anyComplete || complete[row];
    }
    if (descriptions.isEmpty() || !anyComplete) {
        // A walk-in needs one complete row; a grid with nothing complete draws no number and prints nothing.
        Notify(kind == Kind::WalkIn ? QStringLiteral("Can't save a blank charge! Please enter charges first.")
                                    : QStringLiteral("Can't save a blank assessment. Please enter charges first."),
               ui::Icon::Exclamation);
        if (kind == Kind::WalkIn) txtEntry->setFocus();
        else mshflexEntry->setFocus();
        return false;
    }
    // A row begun but not finished is named before anything is asked, instead of being left off the slip unseen.
    for (int row = 1; row <= last; ++row) {
        if (!entry->QualifiedRow(row) || complete[row]) continue;
        const QString what = Trim(Cell(row, colDescription)).isEmpty() ? QStringLiteral("row ") + QString::number(row)
                                                                        : Trim(Cell(row, colDescription));
        Notify(QStringLiteral("The assessment of ") + what +
               QStringLiteral(" is not complete: enter its quantity and price, or delete the row."));
        return false;
    }
    // What the box checked when each row was typed is checked again: the patient pays each item once, and a
    // walk-in's quantity is a number the cashier can charge.
    for (int row = 1; row <= last; ++row) {
        if (!complete[row]) continue;
        if (kind == Kind::WalkIn) {
            const QString refusal = QuantityRefusal(Cell(row, colQty));
            if (!refusal.isEmpty()) {
                Notify(refusal);
                return false;
            }
        }
        const QString dept = Trim(Cell(row, colDept));
        if (dept == u"MD") continue; // a doctor may stand on several rows
        for (int other = row + 1; other <= last; ++other) {
            if (!complete[other] || Trim(Cell(other, colDept)) != dept ||
                Trim(Cell(other, colCode)) != Trim(Cell(row, colCode)))
                continue;
            Notify(QStringLiteral("Please double-check list for duplicate items."));
            return false;
        }
    }
    return true;
}

QString AssessmentFrame::QuantityRefusal(const QString& typed) {
    if (Val(typed) <= 0) return QStringLiteral("Quantity should be greater than zero.");
    if (!IsValidQuantityText(typed)) return QStringLiteral("You are only allowed to enter whole number for quantity.");
    // Decimals allowed: still one number, not a fraction or a text with two points.
    if (!StrictNumber(typed)) return QStringLiteral("Please enter the quantity as a number, such as 2 or 1.5.");
    return QString();
}

bool AssessmentFrame::AskSaveValidation() {
    using validation::ValidationMode;
    switch (kind) {
    case Kind::Cash:
        if (ui::MsgBox(QStringLiteral("Please verify that the item(s) entered are true and correct.\n\rDo you want to "
                                      "proceed in saving these charge(s)?"),
                       ui::Buttons::YesNo, QStringLiteral("Important Message"), ui::Icon::Information) != ui::Answer::Yes)
            return false;
        return validation::AskUserUntilAccepted(
            QStringLiteral("Selected charge(s) will not be saved! \r\nAre you sure you want to save these Charge(s)?"));
    case Kind::Clinical:
        if (clsParameters::Shared().ClinAssessRequireDx)
            validation::AskRequestingDoctorProposing(Patient.AttendingDoctorCode);
        return validation::AskUserUntilAccepted(QStringLiteral("You have entered invalid user information. Entered "
                                                               "charges were not saved. \r\nAre you sure you want to "
                                                               "save these charges?"));
    case Kind::WalkIn: return !validation::AskUser().isEmpty();
    }
    return false;
}

QString AssessmentFrame::TakeAssessmentNumber() {
    db::Connection& c = Db();
    const clsParameters& settings = clsParameters::Shared();
    const QString format = settings.NewCSlipFormat();
    // The update takes the counter row for this save; other workstations wait for the commit.
    const auto take = [&](const QString& column) {
        if (c.Execute(QStringLiteral("Update STATION..tbICUChargeSlip Set %1 = %1 + 1").arg(column)) == 0)
            throw std::runtime_error("No assessment sequence number set for ICU.");
        const db::Recordset rs =
            c.OpenLocked(QStringLiteral("Select %1 - 1 AS Taken From STATION..tbICUChargeSlip").arg(column));
        return qint64(Val(rs.Fields(QStringLiteral("Taken")).Text()));
    };
    const auto next = [&]() -> QString {
        if (kind == Kind::WalkIn) {
            // Walk-ins and charge slips share one sequence.
            const QString suffix = Trim(SiteCode) == u"BRAV" ? QStringLiteral("A") : QStringLiteral("Q");
            return QStringLiteral("C") + QString::number(take(QStringLiteral("ChargeSlip"))) + suffix;
        }
        if (format.isEmpty()) return QStringLiteral("IC") + QString::number(take(QStringLiteral("AssessNum")));
        if (kind == Kind::Cash && settings.FifteenCSlipFormat)
            return QStringLiteral("IC2") +
                   text::FormatNumber(double(take(QStringLiteral("IChargeslip"))), settings.BirCSlipFormat());
        return QStringLiteral("IC") + text::FormatNumber(double(take(QStringLiteral("AssessNum"))), format);
    };
    // A number an assessment or a bill already carries (a counter set back) is passed over: one number, one customer.
    for (;;) {
        const QString number = next();
        if (!IsRefNumUsed(number)) return number;
    }
}

void AssessmentFrame::WriteRow(int row) {
    db::Connection& c = Db();
    const bool walkIn = kind == Kind::WalkIn;
    db::Params args{walkIn ? QStringLiteral("CASH") : txtPno->text(),
                    walkIn ? QStringLiteral("CASH") : txtId->text(),
                    walkIn ? txtName->text() : txtPatient->text(),
                    ServerNow,
                    Cell(row, colCode),
                    Cell(row, colQty),
                    AssessmentNumber,
                    Cell(row, colAmount),
                    ValidatedUserID,
                    Cell(row, colDept),
                    RequestingDoctorCode,
                    RequestingDoctorName};
    if (kind == Kind::Clinical) {
        args << Cell(row, colRemarks) << Cell(row, colSpecimen);
        c.Execute(QStringLiteral("STATION..sp_ICU_AssessmentEntry ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"), args);
    } else {
        c.Execute(QStringLiteral("STATION..sp_ICU_AssessmentEntry ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"), args);
    }
    if (!walkIn && Trim(Cell(row, colDept)) == u"OX" && Val(Trim(Cell(row, colPSI))) > 0)
        c.Execute(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                  {Trim(txtId->text()), AssessmentNumber, Trim(Cell(row, colCode)),
                   Val(Trim(Cell(row, colInitialReading))), Val(Trim(Cell(row, colLastReading))),
                   Trim(Cell(row, colQty)), Trim(Cell(row, colAmount)), Trim(Cell(row, colTankNum)), ValidatedUserID,
                   StationCode});
}

bool AssessmentFrame::SaveAssessment() {
    const validation::RequestingDoctorScope doctor;
    QString remarks;
    QString name;
    try {
        if (!SaveChecks() || !AskSaveValidation()) return false;
        RefreshServerDate();
        if (kind != Kind::Clinical && GridHasICItem(*mshflexEntry))
            validation::AskRequestingDoctorProposing(Patient.AttendingDoctorCode);
        Command1[0]->setEnabled(false);
        {
            db::Transaction transaction(Db());
            AssessmentNumber = TakeAssessmentNumber();
            for (int row = 1; row < mshflexEntry->Rows(); ++row) {
                if (!entry->CompleteRow(row)) continue;
                WriteRow(row);
                if (kind == Kind::Clinical)
                    remarks += (Trim(remarks).isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ")) +
                               Cell(row, colDept) + QStringLiteral(": ") + Cell(row, colRemarks);
            }
            // The slip's rows go with the assessment: one commit, and a slip that always matches what was saved.
            if (kind == Kind::WalkIn || PrintChargeSlip)
                Db().Execute(QStringLiteral("STATION..sp_ICU_PrintAssessment ?"), {AssessmentNumber});
            transaction.Commit();
        }
    } catch (const std::exception& e) {
        // Nothing was written: the grid stays as it was for another try.
        AssessmentNumber.clear();
        Command1[0]->setEnabled(true);
        ShowErrorMessage(e);
        return false;
    }
    Command1[0]->setEnabled(true);
    if (txtName) name = txtName->text();
    Form_Load();
    if (txtEntry->isVisible()) txtEntry->setFocus();
    try {
        if (kind == Kind::WalkIn || PrintChargeSlip)
            PrintSlip(AssessmentNumber, text::FormatDateTime(ServerNow), name, QStringLiteral("ORIGINAL COPY"),
                      remarks, false);
        if (kind != Kind::WalkIn) LoadAssessmentList();
    } catch (const std::exception& e) {
        // The assessment stands; only its slip or the list failed, and the slip can be reprinted.
        ShowErrorMessage(e);
    }
    return true;
}

void AssessmentFrame::PrintSlip(const QString& number, const QString& when, const QString& name, const QString& copy,
                                const QString& remarks, bool fillRows) {
    if (fillRows) Db().Execute(QStringLiteral("STATION..sp_ICU_PrintAssessment ?"), {number});
    const bool reprint = copy != u"ORIGINAL COPY";
    const QString caption = reprint ? QStringLiteral("Reprint Assessment Slip") : QStringLiteral("Print Assessment Slip");
    if (kind == Kind::WalkIn) {
        const QDateTime at = text::ParseDateTime(when).value_or(ServerNow);
        OpenReportFile(ReportFilePath(QStringLiteral("Assessment_Slip.RPT")),
                       {number, text::FormatDate(at), name, QStringLiteral("CASH"), QStringLiteral("CASH"),
                        QStringLiteral("ER/OPD"), text::FormatTime(at), QString(), CurrentStationDescription});
        ShowSlip(caption, false);
        return;
    }
    OpenReportFile(ReportFilePath(QStringLiteral("Assessment_Slip_BlankForm.rpt")),
                   {number, txtPatient->text(), txtPno->text(),
                    Trim(txtAge->text()) + QStringLiteral(" / ") + Trim(txtSex->text()), Patient.Membership,
                    Patient.Company, txtRoom->text(), txtId->text(), when, when, txtDoctor2->text(), Patient.AdmType,
                    ValidatedUserName, QStringLiteral("(") + Trim(ValidatedUserID) + QStringLiteral(") ") + ValidatedUserName,
                    ValidatedUserName, copy, remarks});
    ShowSlip(caption, kind == Kind::Clinical);
}

// ---- reprint and revocation ----

QString AssessmentFrame::ListCell(int col) const {
    return mshflexList->TextMatrix(mshflexList->Row(), col);
}

QString AssessmentFrame::SlipRemarks() const {
    if (clsParameters::Shared().AssessmentRemarksPerColumn) return QString();
    const QString number = Trim(ListCell(listNumber));
    QString remarks;
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        if (Trim(mshflexList->TextMatrix(r, listNumber)) != number) continue;
        remarks += (Trim(remarks).isEmpty() ? QStringLiteral("FOR ") : QStringLiteral(", FOR ")) +
                   mshflexList->TextMatrix(r, listItem) + QStringLiteral(": ") + mshflexList->TextMatrix(r, listRemarks);
    }
    return Trim(remarks);
}

void AssessmentFrame::Reprint() {
    try {
        const QString number = Trim(ListCell(listNumber));
        if (number.isEmpty()) return;
        if (kind == Kind::WalkIn) {
            // The slip carries the day the customer was assessed, not the day of the reprint.
            PrintSlip(number, Trim(ListCell(listDate)), Trim(ListCell(listName)), QStringLiteral("REPRINTED COPY"),
                      QString(), true);
            return;
        }
        if (Trim(ListCell(listStatus)) == u"REVOKED") {
            Notify(QStringLiteral("Can't reprint this asssessment. It is already been REVOKED."), ui::Icon::Exclamation);
            return;
        }
        if (!validation::AskUserUntilAccepted(
                QStringLiteral("Can't reprint this assessment. \r\nAre you sure you want to reprint this assessment?")))
            return;
        if (!PrintChargeSlip) return;
        const auto when = text::ParseDateTime(Trim(ListCell(listDate)));
        PrintSlip(number, when ? text::FormatDateTime(*when) : Trim(ListCell(listDate)),
                  QString(), QStringLiteral("REPRINTED COPY"), kind == Kind::Clinical ? SlipRemarks() : QString(),
                  true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void AssessmentFrame::Revoke() {
    const QString processed = kind == Kind::Cash || kind == Kind::Clinical
                                  ? QStringLiteral("Can't revoke this Assessment. It is already been PROCESSED BY the CASHIER.")
                                  : QStringLiteral("Can't revoke this assessment. It is already been PROCESSED BY the CASHIER.");
    const QString revoked = kind == Kind::Cash ? QStringLiteral("Can't revoke this Assessment. It is already been REVOKED.")
                                               : QStringLiteral("Can't revoke this assessment. It is already been REVOKED.");
    const auto refusedByStatus = [&](const QString& status) {
        if (status == u"Given") Notify(processed, ui::Icon::Exclamation);
        else if (status == u"REVOKED") Notify(revoked, ui::Icon::Exclamation);
        else return false;
        return true;
    };
    const QString key = ListCell(listKey);
    if (Trim(key).isEmpty() || refusedByStatus(Trim(ListCell(listStatus)))) return;
    // The item as the list showed it when she was asked: it is revoked only while it still reads so.
    QStringList shown;
    for (int c = 0; c < mshflexList->Cols(); ++c)
        shown << ListCell(c);
    try {
        // The nurse is asked about the item the patient would no longer owe, by its name.
        if (kind == Kind::Clinical &&
            ui::MsgBox(QStringLiteral("Are you sure you want to revoke ") + ui::Isolated(ListCell(listDescription)) +
                           QStringLiteral("?"),
                       ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Information) != ui::Answer::Yes) {
            LoadAssessmentList();
            return;
        }
        if (kind == Kind::WalkIn) {
            if (validation::AskUser(validation::ValidationMode::Cancellation).isEmpty()) return;
        } else if (!validation::AskUserUntilAccepted(QStringLiteral("Selected Assessment(s) were not revoked. \r\nAre "
                                                                    "you sure you want to revoke this Assessment(s)?"),
                                                     validation::ValidationMode::Cancellation)) {
            return;
        }
        // The one who validates, not the nurse signed in, must hold the right; a walk-in's revocation asks none.
        if (kind != Kind::WalkIn && !HasUserRight(QStringLiteral("22"), ValidatedUserID)) {
            Notify(QStringLiteral("Sorry, you don't have access right to revoke Assessment(s)."));
            return;
        }
        const QString owner = kind == Kind::WalkIn ? QStringLiteral("CASH") : txtId->text();
        // The cashier may have taken the item since the list was loaded; the nurse is told once the other
        // stations' saves are let go.
        bool gone = false;
        bool changed = false;
        QString statusNow;
        {
            db::Transaction transaction(Db());
            // The item as the list would show it now, read through the list's own procedure under the save's lock and
            // compared with what she was asked about: the hospital keeps its assessments where its procedures know.
            gone = true;
            for (db::Recordset listed = Db().OpenLocked(QStringLiteral("STATION..sp_ICU_AssessmentStatus ?"), {owner});
                 !listed.Eof(); listed.MoveNext()) {
                QStringList cells = ListedCells(listed);
                if (Trim(cells.value(listKey)) != Trim(key)) continue;
                gone = false;
                statusNow = Trim(cells.value(listStatus));
                while (cells.size() < shown.size())
                    cells << QString();
                changed = statusNow != u"Given" && statusNow != u"REVOKED" && cells != shown;
                break;
            }
            if (!gone && !changed && statusNow != u"Given" && statusNow != u"REVOKED") {
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment ?, ?, ?, ?"),
                             {owner, Trim(key), ValidatedUserID, ValidationRemarks});
                transaction.Commit();
            }
        }
        // Changed or taken off the hospital's file by another station after she was asked: nothing went, and she is
        // told so before the list shows it as it is now.
        if (changed || gone) {
            ui::TellChangedBeforeItWent(QStringLiteral("this assessed item"), ui::Gone::Revoked,
                                        gone ? ui::Elsewhere::Deleted : ui::Elsewhere::Changed);
            LoadAssessmentList();
            return;
        }
        if (refusedByStatus(statusNow)) {
            LoadAssessmentList();
            return;
        }
        cmdOption[1]->setEnabled(false);
        LoadAssessmentList();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
