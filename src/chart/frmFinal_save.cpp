// The save of the orders grid: the guards in their order, then every order in one transaction.
#include "chart/LabRequestForm.h"
#include "chart/OrdersGrid.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "core/Charging.h"
#include "core/ExamChecks.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/RequestNumbers.h"
#include "core/RequestingDoctorScope.h"
#include "core/clsParameters.h"
#include "core/frmRequestingDoctor.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QPushButton>
#include <QRegularExpression>

using namespace modGlobals;


void frmFinal::cmdSave_Click() {
    const QString IdNum = txtId->text();
    if (IsAccountClosed(IdNum)) return;
    if (NoRequestingAfterFinalNotice && HasDischargeNotice(IdNum)) {
        ui::MsgBox(QStringLiteral("Final discharge order was already sent for ") + txtPatient->text() + QStringLiteral("."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Critical);
        return;
    }
    if (mshflexOrders->Rows() < 2 || mshflexOrders->TextMatrix(1, 1).isEmpty()) {
        ui::MsgBox(QStringLiteral("No data to save."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
        return;
    }
    if (clsParameters::Shared().CheckCredLim && !IsWithinCreditLine(IdNum, *mshflexOrders, 2)) {
        const double balance = GetCreditLine(IdNum) - (GetTotalCurrentBill(IdNum) + GetTotalPendingCharges(IdNum));
        ui::MsgBox(QStringLiteral("Credit amount not enough. Remaining credit balance is ") + QString::number(balance, 'f', -1)
                       .remove(QRegularExpression(QStringLiteral("\\.?0+$"))) + QStringLiteral("."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    CheckPatientRoom();
    if (SiteCode == QStringLiteral("DOKR")) {
        try {
            const db::Recordset rs = Db().Open(QStringLiteral("Select isnull(ADMDiagnosis,'') as ADMDiagnosis From "
                                                              "Patient_data..tbPatientHistory Where Idnum = ?"),
                                               {IdNum});
            // An admission without a history row has no admitting diagnosis either.
            if (rs.Eof() || text::Trim(rs.Fields(QStringLiteral("ADMDiagnosis")).Text()).isEmpty()) {
                ui::MsgBox(QStringLiteral("Please provide admitting diagnosis before sending any request."),
                           ui::Buttons::OKOnly, QStringLiteral("Information"), ui::Icon::Critical);
                return;
            }
        } catch (const std::exception& e) {
            ui::ShowErrorMessage(QString::fromUtf8(e.what()));
            return;
        }
    }
    if (PatientRoomChanged) {
        Form_Initialize();
        return;
    }
    if (!validation::AskUserUntilAccepted(QStringLiteral("Requests were not saved. \r\n\r\nDo you want to try again?")))
        return;
    cmdSave->setEnabled(false);
    // The doctor named here goes with these requests and their form only.
    const validation::RequestingDoctorScope doctor;
    validation::AskRequestingDoctor();
    if (!SaveRequests()) {
        // Nothing was saved: the nurse's orders stay in the grid for another try.
        cmdSave->setEnabled(true);
        return;
    }
    Get_CanPenProc();
    // The re-initialisation blanks the insurer label, which only the header load fills: the patient is the same,
    // so the label keeps what it showed.
    const QString insurer = lblPhilhealth[1]->text();
    Form_Initialize();
    lblPhilhealth[1]->setText(insurer);
    cmdSave->setEnabled(true);
}

bool frmFinal::SaveRequests() {
    const QString IdNum = text::Trim(txtId->text());
    const QString user = text::Trim(ValidatedUserID);
    const auto& params = clsParameters::Shared();
    bool lab = false, xray = false, ultra = false, ct = false, heart = false;
    // The visit's own type: an out-patient visit's number ends in "B".
    const QString patientType = IdNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ? QStringLiteral("O")
                                                                                      : QStringLiteral("I");
    bool formLaid = false;
    QString formError;
    const db::SaveNotice notice(QStringLiteral("The requests were not saved."));
    try {
        // The transaction writes alone from its first statement on, so the nurse's work rows are this save's.
        db::Transaction transaction(Db());
        RefreshServerDate();
        const QDateTime now = ServerNow;
        // The nurse's STAT lines are laid down and read within this save: read under its lock first, another
        // workstation of the same nurse waits for the commit before it clears them for its own save.
        Db().OpenLocked(
            QStringLiteral("SELECT COUNT(*) AS StatLines FROM STATION..tbNurse_StatRequest WHERE UserID = ?"), {user});
        Db().Execute(QStringLiteral("DELETE STATION..tbNurse_StatRequest Where UserID = ?"), {user});
        // The nurse's department-charging rows are the charging procedures' work rows: what they find there after
        // this save's requests is what this save charged.
        // Read under the save's lock first: no other station's save of this nurse changes them until the commit.
        Db().OpenLocked(QStringLiteral("SELECT COUNT(*) AS WorkRows FROM STATION..tbNurse_DepartmentCharging WHERE "
                                       "UserID = ?"),
                        {user});
        Db().Execute(QStringLiteral("DELETE STATION..tbNurse_DepartmentCharging Where UserID = ?"), {user});
        const bool site = SiteCode == QStringLiteral("BRAV");
        const auto& g = *mshflexOrders;
        for (int r = 1; r < g.Rows(); ++r) {
            const auto cell = [&g, r](int c) { return text::Trim(g.TextMatrix(r, c)); };
            const QString dept = cell(chart::colDept);
            if (dept.isEmpty()) continue;
            const QString code = cell(chart::colCode);
            db::Params args{txtPno->text(), txtId->text(), patientType, code, cell(chart::colAmount),
                            cell(chart::colQty), QStringLiteral(" "), cell(chart::colSection), now, dept,
                            RequestingDoctorCode, QStringLiteral(" "), user, cell(chart::colRemarks),
                            cell(chart::colDescription), StationCode, cell(chart::colStat), QStringLiteral("0"),
                            cell(chart::colSpecimen), TransplantCode, DialysisCode,
                            cell(chart::colAMPickUp).toInt(), RequestingDoctorName,
                            cell(chart::colPortable).isEmpty() ? 0 : cell(chart::colPortable).toInt(),
                            cell(chart::colReason), QString(), QString()};
            if (site) {
                const QString include = cell(chart::colToInclude);
                args << QString() << QString() << 0 << 0 << QString()
                     << (include.isEmpty() ? QStringLiteral("0") : include);
            }
            if (params.ShowSchedExamReq) args << RequestScheduleDateTime;
            // The number just given this request: an earlier pending request of the same exam is never taken for it.
            const QString requestNum = modGlobals::AppendNurseLogBook(args, txtId->text(), dept, code);
            if (!(params.DontPrintToInclude && IsCommunicationIncluded(requestNum)) && dept == QStringLiteral("LB")) {
                Db().Execute(QStringLiteral("STATION..sp_Nurse_SaveStatRequest ?, ?, ?, ?, ?, ?, ?"),
                             {code, cell(chart::colSpecimen), cell(chart::colSection), user, cell(chart::colStat),
                              StationCode, now});
                lab = true;
            }
            xray = xray || dept == QStringLiteral("XR");
            ultra = ultra || dept == QStringLiteral("US");
            ct = ct || dept == QStringLiteral("CT");
            heart = heart || dept == QStringLiteral("HS");
            if (!text::Trim(SupervisorID).isEmpty())
                Db().Execute(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo ?, ?, ?, ?, ?, 1, ?, ?"),
                             {IdNum, dept, code, cell(chart::colAmount).toDouble(), text::Trim(SupervisorID),
                              requestNum,
                              text::Trim(ValidationRemarks) +
                                  QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
        }
        if (LBDirectCharging) {
            if (lab) {
                const db::Recordset rs =
                    Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum ?, ?, '', ''"),
                                    {txtId->text(), user});
                if (!rs.Eof()) LabRequestNum = rs.Fields(QStringLiteral("RequestNum")).Text();
                Db().OpenLocked(QStringLiteral("STATION..spNurse_PrintToWard ?, ?"), {now, StationCode});
                Db().Execute(QStringLiteral("LABORATORY..Lab_NurseCharging2 ?"), {IdNum});
            }
            LabRequestReferenceNum.clear();
            if (lab) {
                const db::Recordset rs =
                    Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum ?, ?, ?, 'X'"),
                                    {txtId->text(), user, LabRequestNum});
                if (!rs.Eof()) LabRequestReferenceNum = rs.Fields(QStringLiteral("ReferenceNum")).Text();
            }
        }
        const std::array<std::tuple<bool, bool, const char*>, 4> charging{
            {{XRDirectCharging, xray, "XR"}, {USDirectCharging, ultra, "US"}, {CTDirectCharging, ct, "CT"},
             {HSDirectCharging, heart, "HS"}}};
        for (const auto& [setting, requested, dept] : charging)
            if (setting && requested)
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Save_%1Charging ?, ?").arg(QLatin1String(dept)),
                             {IdNum, user});
        // The form's rows are part of the save: saved requests never lack their form.
        if (lab) formLaid = SaveLabRequestForm(formError);
        transaction.Commit();
    } catch (const std::exception& e) {
        // The transaction's end has rolled everything back before the nurse reads the message.
        modGlobals::CurrentReport.reset();
        ui::MsgBox(modGlobals::ErrorMessageText(QStringLiteral("Error While Saving Request  "), e),
                   ui::Buttons::OKOnly);
        return false;
    }
    // A supervisor's approval covers the save it was given for, not the next one.
    SupervisorID.clear();
    ValidationRemarks.clear();
    if (!formError.isEmpty()) ShowErrorMessage(formError);
    if (formLaid) {
        try {
            ShowReport(false, QStringLiteral("LABORATORY REQUEST FORM"), SiteCode == QStringLiteral("BRAV"), false);
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
    }
    RequestScheduleDateTime.clear();
    return true;
}
