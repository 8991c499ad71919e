// The billing doors of the chart: post charges, the cash and clinical assessments, and the discharge order with
// every check that must pass before it goes to billing.
#include "chart/DepartmentGate.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/PatientContext.h"
#include "core/PatientInfo.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/text/ZoneFree.h"

#include <QLineEdit>
#include <QVariantList>

using namespace modGlobals;

namespace {

void LauncherNotice(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

// The departments a charge or assessment window offers: RevenueID and ItemName of each row, in row order.
QVariantList DepartmentRows(const QString& sql, const db::Params& params = {}) {
    QVariantList rows;
    // Each pair is wrapped in a QVariant so that it is appended as one nested list; appending the
    // bare QVariantList would join its two values to the outer list and lose the row boundaries.
    for (db::Recordset rs = Db().Open(sql, params); !rs.Eof(); rs.MoveNext())
        rows.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                          rs.Fields(QStringLiteral("ItemName")).Text()}));
    return rows;
}

// With the final discharge order sent, no charge or assessment may follow where the station forbids it.
bool ChargesClosedByDischargeOrder(const QString& IdNum) {
    // The station's setting is tested first, so the discharge notice is looked up only where it
    // matters. The refusal is shown here, and callers just return on true.
    if (!clsParameters::Shared().NoChargesAfterDOrder || !HasDischargeNotice(IdNum)) return false;
    LauncherNotice(QStringLiteral("Sorry, discharge order was already sent for this patient."), ui::Icon::Critical);
    return true;
}

} // namespace

// Collects what the charge and assessment windows are opened with. Each text box is stored under
// its Qt object name, so renaming a box changes the key its value travels under. The stored
// patient context is used only while its IdNum equals the id on screen; otherwise one is built
// from the boxes.
QVariantMap frmFinal::HeaderInputs() const {
    QVariantMap inputs;
    for (const QLineEdit* box : {txtPatient, txtDoctor1, txtDoctor2, txtDoctor3, txtId, txtPno, txtDateAdmitted,
                                 txtDateDischarged, txtDob, txtRoom, txtAge, txtSex, txtBloodType, txtStatus,
                                 txtAdiet, txtDiagnosis})
        inputs.insert(box->objectName(), box->text());
    inputs.insert(QStringLiteral("lblDeptCode"), StationCode);
    // The window keeps this patient while the chart moves on to others.
    (patient_.IdNum == txtId->text()
         ? patient_
         : PatientContext::OfChartPatient(txtPno->text(), txtId->text(), txtPatient->text(), txtRoom->text()))
        .AddTo(inputs);
    return inputs;
}

// Runs its checks one after another and stops at the first that refuses; the department list is
// queried only once all have passed. Nothing is caught here, so an exception from a check or query
// reaches the caller and the window stays closed.
void frmFinal::OpenPostCharges() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmCharge"))) return;
    ReportPrintEnabled = true;
    const QString id = txtId->text();
    auto& admission = PatientRecord().Admission();
    // The admission is held by reference, so the room class tested further down is the refreshed
    // one.
    admission.Refresh();
    // The unit's own clearance is asked before the closed account here.
    const CheckAnswer cleared = IsDepartmentCleared(id, QStringLiteral("IC"));
    // A check that could not be made stops the opening too: a failed answer must not be taken for
    // "not cleared".
    if (cleared == CheckAnswer::Failed) return;
    if (cleared == CheckAnswer::Yes) {
        chart::ShowClearedMessage(chart::ClearedWording::PleaseCharges, QStringLiteral("ICU Department"));
        return;
    }
    if (IsAccountClosed(id)) return;
    if (text::Trim(admission.Room.RoomClassID).isEmpty()) {
        LauncherNotice(QStringLiteral("Patient has incomplete admission records! Please refer to the Admission department to "
                              "check his/her record especially the room."),
               ui::Icon::Critical);
        return;
    }
    // Cash basis does not always refuse. With the flag set and AllowICUPostChargesIfCashBasis off,
    // the message is shown either way, and AllowByPassCashBasis then decides: true goes on to the
    // remaining checks, false ends here.
    bool mayGoOn = true;
    if (GetOkeyICUFlag(text::Trim(id)) && !AllowICUPostChargesIfCashBasis) {
        chart::ShowCashBasisMessage(QStringLiteral("ICU Charges"));
        mayGoOn = clsParameters::Shared().AllowByPassCashBasis;
    }
    if (!mayGoOn) return;
    if (ChargesClosedByDischargeOrder(id)) return;
    QVariantMap inputs = HeaderInputs();
    inputs.insert(QStringLiteral("lvwDepartments"), DepartmentRows(QStringLiteral("STATION..sp_ICU_ChargingCodes")));
    inputs.insert(QStringLiteral("Caption"), QStringLiteral("POST CHARGES"));
    ui::OpenWindow(QStringLiteral("frmCharge"), inputs);
}

// Everything after the window check sits inside the try, so a failing lookup or department query
// is shown to the nurse and no window opens. An id such as "1234B" passes the cash-basis test on
// its last letter alone, without the account's flag being asked.
void frmFinal::OpenCashAssessment() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmCashAssessment"))) return;
    try {
        ReportPrintEnabled = true;
        const QString id = txtId->text();
        if (ChargesClosedByDischargeOrder(id)) return;
        // Only a cash-basis account is assessed in cash; an out-patient visit always may be.
        if (!id.endsWith(u'B') && !GetOkeyICUFlag(text::Trim(id)) &&
            !clsParameters::Shared().EnableCashAssessmentForAll) {
            LauncherNotice(QStringLiteral("The patient's account has not been placed under cash basis \r\n for ( ICU Charges "
                                  "). Please use the Post Charges Option to enter charges."),
                   ui::Icon::Exclamation);
            return;
        }
        QVariantMap inputs = HeaderInputs();
        inputs.insert(QStringLiteral("lvwDepartments"),
                      DepartmentRows(QStringLiteral("STATION..sp_ICU_ChargingCodes")));
        inputs.insert(QStringLiteral("Caption"), QStringLiteral("Cash Assessment Entry"));
        ui::OpenWindow(QStringLiteral("frmCashAssessment"), inputs);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmFinal::OpenClinicalAssessment() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmAssessmentClinical"))) return;
    const QString id = txtId->text();
    if (ChargesClosedByDischargeOrder(id)) return;
    QVariantMap inputs = HeaderInputs();
    // Unlike the other two windows, the departments here depend on the patient, and the station's
    // setting for assessing without validation goes to the procedure as 1 or 0.
    inputs.insert(QStringLiteral("lvwDepartments"),
                  DepartmentRows(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment ?, ?"),
                                 {text::Trim(id), AllowClinicalAssessmentWithoutValidation ? 1 : 0}));
    ui::OpenWindow(QStringLiteral("frmAssessmentClinical"), inputs);
}

// Walks through the checks in order and returns at the first that fails, so the nurse sees one
// reason at a time. Index 6 names both the permission and the command target, and the two must
// stay in step. An exception from a query made directly here is not caught, so it also leaves
// before a window opens.
void frmFinal::SendDischargeOrder() {
    const QString window = CommandTarget(6);
    if (!permitted_[6] || !ui::IsWindowAvailable(window)) return;
    if (!CheckUserRight(rights::SendDischargeOrder)) return;
    const QString id = text::Trim(txtId->text());
    if (CutoffClearance) {
        // The server date is refreshed before ServerNow is read, since it supplies both the day of
        // the cutoff and the moment compared with it. Reaching the cutoff already counts as late:
        // with a cutoff of 17:00:00, 16:59:59 passes and 17:00:00 is refused.
        RefreshServerDate();
        const QDateTime cutoff = text::ZoneFree(ServerNow.date(), CutoffClearanceTime.time());
        if (cutoff <= ServerNow) {
            LauncherNotice(QStringLiteral("Sending of Clearance/Discharge Order! is up to  ") +
                   text::FormatTime(CutoffClearanceTime.time()) +
                   QStringLiteral(" only.\r\nPlease notify the Billing staff immediately for further instructions."));
            return;
        }
    }
    // EnableSaveButtonDischargeOrder skips the pending-request check altogether; it does not
    // merely silence the notice.
    if (!EnableSaveButtonDischargeOrder && HasPendingRequests(true)) {
        LauncherNotice(QStringLiteral("You can`t send discharge order at this time.There are still pending requests."));
        return;
    }
    const db::Recordset remote = Db().Open(QStringLiteral("Station..sp_Check_RemoteControl_Charges ?"), {id});
    // Only the first row is looked at; no row, or an amount of zero or less, lets the order go on.
    if (!remote.Eof() && remote.Fields(QStringLiteral("Amount")).Double() > 0) {
        LauncherNotice(QStringLiteral("Records indicate that the patient has remote control charges. \r\n"
                              "Please credit first the remote control charge before sending discharge order."));
        return;
    }
    if (clsParameters::Shared().ChkUnpaidAssessDOrder && HasUnpaidAssessments(id, QStringLiteral("IC"))) {
        LauncherNotice(QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."));
        return;
    }
    // These two checks show their own notices, so a plain return is enough. Both answer true when
    // they fail, which blocks the order as well.
    if (clsParameters::Shared().CheckPendingResultDcrOrder && HasPendingResults()) return;
    if (clsParameters::Shared().CheckPendingReturnDcrOrder && HasPendingReturns()) return;
    if (window == QStringLiteral("frmHBPSCaseRate")) {
        // Where HBPSDoctorAccess is on, a blank answer from the user prompt abandons the order
        // before the window opens.
        if (clsParameters::Shared().HBPSDoctorAccess && text::Trim(validation::AskUser()).isEmpty()) return;
        ui::OpenWindow(window, {{QStringLiteral("IdNum"), txtId->text()}, {QStringLiteral("PName"), txtPatient->text()}});
    } else {
        ui::OpenWindow(window);
    }
    // Only reached once a window has been asked to open; the refusals above leave the admission
    // record as it was.
    PatientRecord().Admission().Refresh();
}

bool frmFinal::HasPendingResults() {
    try {
        QString departments;
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..CheckWithPendingResults ?"),
                                          {text::Trim(txtId->text())});
             !rs.Eof(); rs.MoveNext())
            departments += QStringLiteral("\r\n") + rs.Fields(QStringLiteral("Dept")).Text();
        // Every row adds a line break before its department, so the text is empty only when there
        // were no rows; a row with a blank department still blocks the order.
        if (departments.isEmpty()) return false;
        LauncherNotice(QStringLiteral("You can't send discharge order at this time. There are still pending results.\r\n\r\n"
                              "Please notify the following departments: \r\n") +
               departments.toUpper());
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return true; // results that could not be checked may still be pending
    }
}

bool frmFinal::HasPendingReturns() {
    try {
        // A request counts as pending while its RecordStatus is NULL or empty; ISNULL is needed
        // because a NULL compared with '' would not match. One matching row settles the answer,
        // hence TOP 1.
        if (!lookup::HasRow(QStringLiteral("SELECT TOP 1 1 FROM INVENTORY..tbPharmaCommunication WHERE IDNum = ? "
                                           "AND ISNULL(RecordStatus,'') = ''"),
                            {text::Trim(txtId->text())}))
            return false;
        LauncherNotice(QStringLiteral(
            "You can't send discharge order at this time. There are still pending requests for returned items."));
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return true; // returns that could not be checked may still be pending
    }
}
