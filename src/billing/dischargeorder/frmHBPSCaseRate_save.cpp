// Saving the case-rate discharge order as preliminary and sending it to billing as final: the checks, then the
// diagnosis, procedure and fee rows, the notice and the billing checklist in one transaction.
#include "billing/dischargeorder/DischargeOrder.h"
#include "platform/ui/StoredText.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "chart/frmFinal.h"
#include "core/CaseRates.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/text/ZoneFree.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <cmath>

using namespace modGlobals;
namespace dcr = billing::dcr;

namespace {

// Grid cells hold amounts with thousands separators, so "1,500" has to become "1500" before it is
// added up or stored. The work is done on a copy, which leaves the caller's text as it was shown.
QString WithoutGrouping(const QString& amount) {
    return QString(amount).remove(u',');
}

// A fee as stored: the amount without its separators, nothing for an empty cell.
QVariant FeeValue(const QString& amount) {
    // Trimming comes after the commas are gone, so a cell holding nothing but blanks or separators
    // also ends up as NULL. A typed "0" stays "0", which keeps "no fee entered" apart from "a fee
    // of zero".
    const QString plain = text::Trim(WithoutGrouping(amount));
    return plain.isEmpty() ? db::Null<QString>() : QVariant(plain);
}

// The row's colour is the only record of its tag on the form, and this turns it into the case type
// stored in the database. Any other colour gives an empty text, so an untagged row is still
// written, just without a case type.
QString CaseTypeOf(quint32 tag) {
    if (tag == frmHBPSCaseRate::FirstCaseRateColor) return QStringLiteral("1");
    if (tag == frmHBPSCaseRate::SecondCaseRateColor) return QStringLiteral("2");
    return {};
}

} // namespace

// The running total is rounded after each row, not once at the end, so centavos do not accumulate:
// 0.50 and 0.50 give 0, then 0 again, not 1. PassesSendChecks compares this whole number with the
// minimum shares, so a change in the rounding changes which orders may be sent. Row 0 is the
// heading.
int frmHBPSCaseRate::ComputeTotalPF(const ui::FlexGrid* grid) const {
    double total = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        total = std::nearbyint(total + text::Val(WithoutGrouping(grid->TextMatrix(r, 2)))); // halves to even
    return static_cast<int>(total);
}

// The result is true when a fee is missing, so a caller must stop on true, the reverse of the
// Passes... methods. Rows without a doctor's ID in column 0 are ignored, and a typed "0" counts as
// a fee because only blank cells are refused.
bool frmHBPSCaseRate::CheckPFForAllDoctors() {
    for (int r = 1; r < mshflxPF->Rows(); ++r)
        if (!text::Trim(mshflxPF->TextMatrix(r, 0)).isEmpty() && text::Trim(mshflxPF->TextMatrix(r, 2)).isEmpty()) {
            dcr::Notify(QStringLiteral("Please provide professional fees for all doctors."));
            return true;
        }
    return false;
}

// The role grid holds the role's name while the fee row stores its ID. A name that is not in the
// table gives an empty text, which WriteFeeRows then stores as the RoleID.
QString frmHBPSCaseRate::GetRoleID(const QString& role) {
    const db::Recordset rs =
        Db().Open(QStringLiteral("SELECT TOP 1 RoleID FROM STATION..tbPHICDxRole WHERE Role = ?"), {text::Trim(role)});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("RoleID")).Text();
}

// The setting is optional: no row, a zero value and a failed query all mean that instructions are
// not required. A failure here therefore shows no message and does not hold up sending.
bool frmHBPSCaseRate::ReadDcrInstructionsSetting() {
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral("Select RequireDcrInstructionsBeforeClearance from STATION..tbnursing_settings"));
        return !rs.Eof() && text::Val(rs.Fields(QStringLiteral("RequireDcrInstructionsBeforeClearance")).Text()) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Complete means a row exists, its instructions are not blank and at least one medicine is
// recorded. Unlike the setting above, a failed query is shown to the user and counts as
// incomplete, so the order is not sent.
bool frmHBPSCaseRate::DischargeInstructionsComplete() {
    try {
        const db::Recordset rs = Db().Open(
            QStringLiteral("SELECT Instructions, Medications FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?"),
            {idNum_});
        if (rs.Eof()) return false;
        if (text::Trim(rs.Fields(QStringLiteral("Instructions")).Text()).isEmpty()) return false;
        // The structured sheet keeps the medicines as rows of their own.
        if (clsParameters::Shared().NewDischargeMedication)
            return !Db().Open(QStringLiteral("SELECT TOP 1 1 FROM STATION..tbNurseDischargeMedications WHERE IDNum = ? "
                                             "AND ISNULL(Drug, '') <> ''"),
                              {idNum_})
                        .Eof();
        // Without the structured sheet the medicines are free text in the same row as the
        // instructions, and anything but blanks is enough.
        return !text::Trim(rs.Fields(QStringLiteral("Medications")).Text()).isEmpty();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

// There is no error handling here on purpose of the result: a failed query reaches the catch block
// in SendOrder and stops the sending, where a plain false would read as "no open tank".
bool frmHBPSCaseRate::HasOpenOxygenTank() {
    return !Db().Open(QStringLiteral("SELECT 1 FROM STATION..tbOpenCloseTank WHERE Idnum = ? AND status = '1'"), {idNum_})
                .Eof();
}

// The entry boxes are hidden before any button acts, so none stays over the form while the checks
// show their messages. Index 0 saves as preliminary, 1 sends as final, and any other index closes
// the form without writing.
void frmHBPSCaseRate::Command1_Click(int Index) {
    for (QLineEdit* e : {txtEntry, txtCase1Dr, txtCase2Dr, txtDiagEntry}) e->hide();
    if (Index == 0) SaveOrder();
    else if (Index == 1) SendOrder();
    else Unload();
}

// Blank cells are kept, so the entry at position n belongs to grid row n + 1. A row that carries
// only a procedure therefore contributes an empty code.
QStringList frmHBPSCaseRate::GridCodes() const {
    QStringList codes;
    for (int r = 1; r < mshflxICD->Rows(); ++r)
        codes << mshflxICD->TextMatrix(r, 1);
    return codes;
}

// Decides whether a preliminary save may start, and shows its own message when it may not. A user
// with either doctorMayResend_ or maySend_ skips the first block. For the others, computed
// benefits refuse the save outright, and without them mayRevoke_ is still needed.
bool frmHBPSCaseRate::PassesSaveChecks() {
    if (!doctorMayResend_ && !maySend_) {
        if (HasMedicareActual(idNum_)) {
            ui::MsgBox(QStringLiteral("Sorry, transaction will not proceed. PhilHealth benefits of ") + pName_.toUpper() +
                           QStringLiteral(" was already computed. Please contact the Billing department."),
                       ui::Buttons::OKOnly, QStringLiteral("Warning"), ui::Icon::Critical);
            return false;
        }
        if (!mayRevoke_) {
            ui::MsgBox(QStringLiteral("Sorry, transaction will not proceed. Discharge notice was already processed. "
                                      "Please contact the Billing department."),
                       ui::Buttons::OKOnly, QStringLiteral("Warning"), ui::Icon::Critical);
            return false;
        }
    }
    // The grid's codes matter only when the diagnosis is taken from the grid. With the setting
    // off, the diagnosis is the free text of txtMedDiagnosis and there is no code to look up.
    if (UseICDNurseDischarge)
        if (const QString unknown = dcr::FirstUnknownCaseRateCode(GridCodes()); !unknown.isEmpty()) {
            dcr::Notify(unknown + QStringLiteral(" is an invalid ICD. Please double-check the code."));
            return false;
        }
    return true;
}

// Runs the checks, identifies the user, then writes fees, diagnosis rows and the notice in one
// transaction. The form closes only after the commit; a refusal or an error leaves it open with
// everything the user typed.
void frmHBPSCaseRate::SaveOrder() {
    // The button's enabled state is the permission to save, so it is tested here again and holds
    // however this method is reached.
    if (!Command1[0]->isEnabled()) return;
    try {
        if (!PassesSaveChecks()) return;
        if (!validation::AskUserUntilAccepted(QStringLiteral("You have entered invalid user information.\r\n"
                                                             "Are you sure you want to save discharge order information?")))
            return;
        // The test is on the user who has just identified himself, not on whoever opened the form,
        // so it has to follow the prompt above.
        if (doctorMode_ && !IsUserDoctor(ValidatedUserID)) {
            dcr::Notify(QStringLiteral("Sorry, only doctors have access to saving ICD/RVS entries."), ui::Icon::Critical);
            return;
        }
        // A preliminary save takes a sent order back from billing's final list: never without the nurse's word.
        if (text::Trim(noticeStatus_) == QStringLiteral("F") &&
            ui::MsgBox(QStringLiteral("This discharge order was already sent to the Billing department. Saving it "
                                      "makes it a preliminary order again, to be sent once more.\r\n\r\n"
                                      "Do you want to save it?"),
                       ui::Buttons::YesNo, QStringLiteral("Notification"), ui::Icon::Question) != ui::Answer::Yes)
            return;
        // Declared before the transaction and therefore destroyed after it, since C++ destroys
        // locals in reverse order. Swapping the two lines would swap that order as well.
        const db::SaveNotice notice(QStringLiteral("The discharge order was not saved."));
        db::Transaction tx(Db());
        // The stored order is compared inside the transaction with the one this form loaded, so
        // that a colleague's change made in between is not overwritten unseen. The rollback comes
        // before the message, because otherwise the transaction would stay open for as long as the
        // user leaves the message on the screen.
        if (!dcr::StoredOrderStillAsSeen(idNum_, storedOrder_)) {
            tx.Rollback();
            dcr::NotifyChangedMeanwhile();
            return;
        }
        // A preliminary save always writes the fee rows and takes the notice's fee text from them.
        // SendOrder does so only under DOrderCaseRate and otherwise uses txtMedicalFees.
        QString fees = WriteFeeRows();
        // Where IsBrav() holds, the operation is what the user typed, and only if the first option
        // is chosen. Elsewhere it is put together from the grid's procedure rows. With no
        // operation the text stays empty here, while SendOrder writes "NONE".
        QString operation = IsBrav() ? (optWithOperation[0]->isChecked() ? ui::TextOf(txtOperation) : QString())
                                     : OperationFromRows();
        QString diagnosis = ui::TextOf(txtMedDiagnosis);
        if (UseICDNurseDischarge) diagnosis = WriteDiagnosisRows();
        // The notice comes last because it carries the texts the row writers return. Status "S"
        // marks the order as preliminary, "F" as final.
        WriteNotice(QStringLiteral("S"), diagnosis, operation, fees);
        tx.Commit();
    } catch (const std::exception& e) {
        // Control gets here before the commit has succeeded, so returning skips both the success
        // message and Unload, and the user can try again from the same form.
        ShowErrorMessage(e);
        return;
    }
    // A user who is neither in doctor mode nor allowed to send gets no message; the form simply
    // closes.
    if (doctorMode_) dcr::Notify(QStringLiteral("ICD/RVS succesfully updated."));
    else if (maySend_)
        ShowCustomMessage(QStringLiteral("Discharge order information successfully updated. \r\n\r\n"
                                         "Please click 'Send Final Discharge Order to Billing' when ready."));
    Unload();
}

// Runs from the patient's state to the form's content and ends with the user: pending requests,
// oxygen tank, instructions, codes, final diagnosis, fees, claim form, confirmation and
// identification. The first failure ends it, and nothing has been written by then, so SendOrder
// can just return.
bool frmHBPSCaseRate::PassesSendChecks() {
    const bool requireInstructions = ReadDcrInstructionsSetting();
    // Pending requests are asked of the open frmFinal. If that form is not found, this check is
    // passed over.
    if (frmFinal* chart = ui::Forms::Find<frmFinal>(); chart && chart->HasPendingRequests(false)) {
        dcr::Notify(QStringLiteral("You can't send discharge order at this time. There are still pending requests.\r\n"
                                    "Please cancel pending requests first or notify concerned cost centers to process "
                                    "requests for this patient."));
        return false;
    }
    // The tank query stands first, so it runs even when the parameter allows discharge with an
    // open tank; the parameter only decides whether the answer matters.
    if (HasOpenOxygenTank() && clsParameters::Shared().DontAllowDischargeIfOXOpen) {
        dcr::Notify(QStringLiteral("You can't send discharge order at this time.\r\nPlease close tank first."));
        return false;
    }
    if (requireInstructions && !DischargeInstructionsComplete()) {
        dcr::Notify(QStringLiteral("Please complete discharge instructions for the patient before sending discharge "
                                    "order."));
        return false;
    }
    // The flags start from "nothing found" and the loop below overturns them, so an empty grid
    // counts as having no diagnosis and no first tag.
    bool noDiagnosis = true;
    bool noFirstTag = true;
    bool hasCaseRateDiagnosis = false;
    // Every code goes to billing, so every code is checked, not only the first.
    if (UseICDNurseDischarge)
        if (const QString unknown = dcr::FirstUnknownCaseRateCode(GridCodes()); !unknown.isEmpty()) {
            ShowCustomMessage(unknown + QStringLiteral(" is an invalid ICD. Please double-check the code."));
            return false;
        }
    if (UseICDNurseDischarge)
        for (int r = 1; r < mshflxICD->Rows(); ++r) {
            // Only an ICD code counts as a diagnosis. A grid holding nothing but procedure codes
            // still fails the final diagnosis check below.
            if (!mshflxICD->TextMatrix(r, 1).isEmpty()) noDiagnosis = false;
            if (RowTag(r) == FirstCaseRateColor) noFirstTag = false;
            const QString caseRate = mshflxICD->TextMatrix(r, 5);
            if (!caseRate.isEmpty() && caseRate.compare(QStringLiteral("No Case Rate."), Qt::CaseInsensitive) != 0)
                hasCaseRateDiagnosis = true;
        }
    // Patients with package "2" can be excused by a parameter from both the final diagnosis and
    // the fees. The exemption does not reach the code check above: an unknown code stops them too.
    const bool exempt = clsParameters::Shared().DontRequireICDOnECU && PatientPackageID == QStringLiteral("2");
    if (ClearFinalDiag && !exempt) {
        if (UseICDNurseDischarge) {
            if (noDiagnosis) {
                ShowCustomMessage(QStringLiteral("Patient's final diagnosis must be entered before sending discharge order."));
                return false;
            }
            // A first tag is demanded only if some row has a case rate to claim. If all rows read
            // "No Case Rate." or are blank in column 5, there is nothing to tag and the order may
            // go.
            if (RequireCaseRateTag && hasCaseRateDiagnosis && noFirstTag) {
                dcr::Notify(QStringLiteral("Please tag PHIC First Case Rate."));
                return false;
            }
        } else if (text::Trim(ui::TextOf(txtMedDiagnosis)).isEmpty()) {
            ShowCustomMessage(QStringLiteral("Patient's final diagnosis must be entered before sending discharge order."));
            txtMedDiagnosis->setFocus();
            return false;
        }
    }
    // Fees are checked in one of three ways: totals against the case rates' minimum shares, a fee
    // for each listed doctor where IsBrav() holds, or a non-blank free text when DOrderCaseRate is
    // off.
    if (RequireNurseMedicalFee && !exempt) {
        if (DOrderCaseRate && !IsBrav()) {
            const QString doctors = MultipleDxNurseCaseRate ? QStringLiteral("Doctors") : QStringLiteral("Doctor");
            // For a first share of 3000 the message ends in "'Case Rate 1 Doctor' must not be less
            // than 3,000."
            const auto least = [&](int caseRate, int share) {
                ShowCustomMessage(QStringLiteral("The total amount for 'Case Rate %1 %2' must not be less than ")
                                      .arg(caseRate)
                                      .arg(doctors) +
                                  text::FormatNumber(share, u"#,###") + u'.');
            };
            // This catches the case the two minimums cannot: when both shares are 0, a total of 0
            // would pass them.
            if (ComputeTotalPF(flxCaseRate1Dr) + ComputeTotalPF(flxCaseRate2Dr) + ComputeTotalPF(mshflxPF) == 0) {
                ShowCustomMessage(QStringLiteral("Professional fees must be entered before sending discharge order."));
                return false;
            }
            // The comparison uses the rounded total. With a minimum of 3,000, fees of 2,000 and
            // 999.50 add up to 2,999.50, which rounds to 3,000 and passes.
            if (ComputeTotalPF(flxCaseRate1Dr) < firstCaseRatePF_) {
                least(1, firstCaseRatePF_);
                return false;
            }
            if (ComputeTotalPF(flxCaseRate2Dr) < secondCaseRatePF_) {
                least(2, secondCaseRatePF_);
                return false;
            }
        } else if (DOrderCaseRate) {
            if (CheckPFForAllDoctors()) return false;
        } else if (text::Trim(ui::TextOf(txtMedicalFees)).isEmpty()) {
            ShowCustomMessage(QStringLiteral("Professional fees must be entered before sending discharge order."));
            txtMedicalFees->setFocus();
            return false;
        }
    }
    if (!dcr::ClaimFormMayBeSent(idNum_)) return false;
    // The loop ends in only two ways: an accepted user, or a "no" to either question. After a
    // failed identification, "yes" leads back to the first question, not straight to the prompt.
    // That first question has No as its default, so a stray Enter does not send the order.
    for (;;) {
        if (ui::MsgBox(QStringLiteral("Are you sure you want to send final discharge order to the Billing department?"),
                       ui::Buttons::YesNo, QStringLiteral("Notification"), ui::Icon::Question, ui::Answer::No) !=
                ui::Answer::Yes)
            return false;
        if (!validation::AskUser().isEmpty()) return true;
        if (ui::MsgBox(QStringLiteral("You have entered invalid user information. Selected transaction(s) will not be "
                                      "saved. \r\nAre you sure you want to Send Final Discharge Order to the Billing "
                                      "department?"),
                       ui::Buttons::YesNo, QStringLiteral("Notification"), ui::Icon::Information) != ui::Answer::Yes)
            return false;
    }
}

// Follows the same course as SaveOrder, but with the stricter checks, status "F" and the billing
// checklist. All writes share one transaction, so billing cannot receive a final notice without
// its rows.
void frmHBPSCaseRate::SendOrder() {
    if (!Command1[1]->isEnabled()) return;
    try {
        if (!PassesSendChecks()) return;
        const db::SaveNotice notice(QStringLiteral("The discharge order was not sent."));
        db::Transaction tx(Db());
        if (!dcr::StoredOrderStillAsSeen(idNum_, storedOrder_)) {
            tx.Rollback();
            dcr::NotifyChangedMeanwhile();
            return;
        }
        QString diagnosis = ui::TextOf(txtMedDiagnosis);
        if (UseICDNurseDischarge) diagnosis = WriteDiagnosisRows();
        // The free text is only the starting value; under DOrderCaseRate it is replaced by the
        // text built from the fee rows.
        QString fees = ui::TextOf(txtMedicalFees);
        QString operation;
        // A final order states the absence of an operation in words, so billing reads "NONE" and
        // not a blank.
        const QString chosenOperation =
            optWithOperation[0]->isChecked() ? ui::TextOf(txtOperation) : QStringLiteral("NONE");
        if (DOrderCaseRate) {
            fees = WriteFeeRows();
            operation = IsBrav() ? chosenOperation : OperationFromRows();
        } else {
            operation = chosenOperation;
        }
        WriteNotice(QStringLiteral("F"), diagnosis, operation, fees);
        WriteCheckList();
        tx.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // Shown only after the commit, so the user is never told of a sending that was undone.
    dcr::Notify(QStringLiteral("Final discharge order was successfully sent to the Billing department."));
    Unload();
}

// Replaces the stored fees with the grids' rows and returns the same fees as text for the notice,
// one doctor per line. Rows are deleted before they are inserted, so the caller must hold a
// transaction: a failure halfway would otherwise lose the old fees.
QString frmHBPSCaseRate::WriteFeeRows() {
    QStringList lines;
    const auto write = [&](const ui::FlexGrid* grid, const QString& caseType) {
        // Each grid deletes only its own case type, so the three calls do not remove one another's
        // rows. ISNULL makes rows stored with a NULL case type count as those of the main grid,
        // whose type is the empty text.
        Db().Execute(QStringLiteral("DELETE STATION..tbNurseProfFees WHERE IDNUM = ? and ISNULL(CASETYPE,'') = ?"),
                     {idNum_, caseType});
        // Only the main grid has a role column, and only where IsBrav() holds; the case-rate grids
        // pass "1" or "2" and never take this branch.
        const bool withRole = caseType.isEmpty() && IsBrav();
        for (int r = 1; r < grid->Rows(); ++r) {
            const QString id = grid->TextMatrix(r, 0);
            // A row without a doctor's ID is skipped, but the order number is the grid row itself.
            // Doctors in rows 1 and 3 are stored as 1 and 3, with a gap.
            if (id.isEmpty()) continue;
            const QString name = grid->TextMatrix(r, 1);
            const QString amount = grid->TextMatrix(r, 2);
            if (withRole) {
                const QString role = grid->TextMatrix(r, 3);
                // The text keeps the amount as the grid shows it, such as "1,500", while the
                // inserted row gets "1500" through FeeValue.
                lines << name + QStringLiteral("   ") + amount + QStringLiteral("   (") + role + u')';
                Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM,DOCTORID,DOCTORNAME,PF,"
                                            "ORDERNUMBER,CASETYPE, RoleID) VALUES(?, ?, ?, ?, ?, '', ?)"),
                             {idNum_, id, name, FeeValue(amount), QString::number(r), GetRoleID(role)});
            } else {
                lines << name + QString(15, u' ') + amount;
                Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNUM,DOCTORID,DOCTORNAME,PF,"
                                            "ORDERNUMBER,CASETYPE) VALUES(?, ?, ?, ?, ?, ?)"),
                             {idNum_, id, name, FeeValue(amount), QString::number(r), caseType});
            }
        }
    };
    // With the options hidden, the two case-rate grids are left out altogether, and that includes
    // the delete: fees stored earlier under types 1 and 2 stay as they are.
    if (!clsParameters::Shared().HideCaseRateOptions) {
        write(flxCaseRate1Dr, QStringLiteral("1"));
        write(flxCaseRate2Dr, QStringLiteral("2"));
    }
    write(mshflxPF, QString());
    return lines.join(QStringLiteral("\r\n"));
}

// Rewrites two tables from the same grid and returns the diagnosis text for the notice. The first
// table takes only rows with an ICD code, the second takes rows with either code. As with the
// fees, deleting first makes the caller's transaction necessary.
QString frmHBPSCaseRate::WriteDiagnosisRows() {
    QStringList diagnoses;
    Db().Execute(QStringLiteral("DELETE PATIENT_DATA..TBPATIENTDIAGNOSIS WHERE IDNUM = ?"), {idNum_});
    // Numbers only the rows that are written, and the first of them is the primary diagnosis. With
    // an ICD row, a procedure-only row and another ICD row, the two diagnoses get 1 with "Y" and 2
    // with "N".
    int n = 1;
    for (int r = 1; r < mshflxICD->Rows(); ++r) {
        const QString icd = mshflxICD->TextMatrix(r, 1);
        if (icd.isEmpty()) continue;
        const bool procedure = !mshflxICD->TextMatrix(r, 2).isEmpty();
        diagnoses << mshflxICD->TextMatrix(r, procedure ? 0 : 3);
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..TBPATIENTDIAGNOSIS (IDNUM,DIAGNOSISID,ORDERNUMBER,"
                                    "PRIMARYDIAGNOSIS) VALUES (?, ?, ?, ?)"),
                     {idNum_, icd, QString::number(n), n == 1 ? QStringLiteral("Y") : QStringLiteral("N")});
        ++n;
    }
    Db().Execute(QStringLiteral("DELETE STATION..tbPxICDRVS WHERE IDNUM = ?"), {idNum_});
    const bool brav = IsBrav();
    for (int r = 1; r < mshflxICD->Rows(); ++r) {
        const QString icd = mshflxICD->TextMatrix(r, 1);
        const QString rvs = mshflxICD->TextMatrix(r, 2);
        // A procedure without a diagnosis code is kept here, although the loop above passed it
        // over; only rows with neither code are dropped.
        if (icd.isEmpty() && rvs.isEmpty()) continue;
        QString icdDescription = mshflxICD->TextMatrix(r, 3);
        QString rvsDescription;
        // The columns depend on the layout. Where IsBrav() holds, column 3 is the diagnosis and
        // column 4 the procedure. Elsewhere column 3 describes the procedure if the row has one,
        // and the diagnosis then moves to column 0.
        if (brav) rvsDescription = mshflxICD->TextMatrix(r, 4);
        else if (!rvs.isEmpty()) {
            icdDescription = mshflxICD->TextMatrix(r, 0);
            rvsDescription = mshflxICD->TextMatrix(r, 3);
        }
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbPxICDRVS (IDNUM,CASETYPE,RVS,ICD, ICDDEScRIPTION, "
                                    "RVSDESCRIPTION) VALUES (?, ?, ?, ?, ?, ?)"),
                     {idNum_, CaseTypeOf(RowTag(r)), rvs, icd, icdDescription, rvsDescription});
    }
    return diagnoses.join(QStringLiteral("; "));
}

// Used only where IsBrav() does not hold, because there column 3 of a row with a procedure code
// holds the procedure's description. Code 12345 described as "Repair" gives "Repair(12345)";
// several are joined with "; ", and none gives an empty text.
QString frmHBPSCaseRate::OperationFromRows() const {
    QStringList operations;
    for (int r = 1; r < mshflxICD->Rows(); ++r) {
        const QString rvs = mshflxICD->TextMatrix(r, 2);
        if (!rvs.isEmpty()) operations << mshflxICD->TextMatrix(r, 3) + u'(' + rvs + u')';
    }
    return operations.join(QStringLiteral("; "));
}

// The one place where the order's notice is written, for both preliminary and final orders. It
// opens no transaction of its own and relies on the caller's, and the user must have been
// identified already because ValidatedUserID goes into the notice.
void frmHBPSCaseRate::WriteNotice(const QString& status, const QString& diagnosis, const QString& operation,
                                  const QString& fees) {
    // ServerNow is passed below, so it has to be refreshed first or the notice would carry the
    // time of an earlier refresh.
    RefreshServerDate();
    const QDateTime ordered = text::ZoneFree(dtpOrder->date(), dtpOrderTime->time());
    const QDateTime operated = text::ZoneFree(dtpOperation->date(), dtpOperTime->time());
    // The values are matched to the question marks by position, and the literal NULL takes a place
    // without a value. The last value, the automatic date setting, therefore belongs to the
    // argument after the NULL. Keep both lists in step when adding one.
    Db().Execute(QStringLiteral("STATION..Nurse_SendDcrNotice ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?"),
                 {idNum_, ValidatedUserID, ServerNow, ordered,
                  text::ZoneFree(dtpBill->date(), QTime(0, 0)), operated, diagnosis, operation, fees,
                  ui::TextOf(txtRemarks), status, pName_,
                  PatientTypeCode.isEmpty() ? QStringLiteral("I") : PatientTypeCode,
                  AutoSaveDischargeOrderDateTime ? 1 : 0});
}

void frmHBPSCaseRate::WriteCheckList() {
    if (clsParameters::Shared().HideBillingCheckList || !fraCheckList->isEnabled() || !mshFlexCheckList->isEnabled())
        return;
    // The checklist's items are listed once the station keeps a checklist for the order.
    if (mshFlexCheckList->Rows() < 2 || mshFlexCheckList->Cols() < 5) return;
    // The delete stands after the guards above, so a hidden, disabled or unfilled checklist leaves
    // the stored items alone.
    Db().Execute(QStringLiteral("DELETE STATION..tbNurse_BillingCheckList Where IDNum = ?"), {idNum_});
    // Only rows with 2 in column 4 are saved, identified by the number in column 3. Any other row
    // has no stored item afterwards, because the delete has just removed it.
    for (int r = 1; r < mshFlexCheckList->Rows(); ++r)
        if (text::Val(mshFlexCheckList->TextMatrix(r, 4)) == 2)
            Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList ?, ?, ?"),
                         {idNum_, QString::number(static_cast<int>(text::Val(mshFlexCheckList->TextMatrix(r, 3)))),
                          text::Trim(ValidatedUserID)});
}
