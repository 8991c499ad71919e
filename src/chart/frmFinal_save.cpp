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
#include "core/clsParameters.h"
#include "core/frmRequestingDoctor.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QPushButton>
#include <QRegularExpression>

using namespace modGlobals;

namespace {

QString RequestDate(const QDateTime& at) { return at.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")); }

// The optional arguments of the log-book procedure go by name, so one call carries every variant.
const QStringList kSiteArguments{QStringLiteral("@Extra1"),  QStringLiteral("@Extra2"),
                                 QStringLiteral("@Number1"), QStringLiteral("@Number2"),
                                 QStringLiteral("@Empty3"),  QStringLiteral("@IncludePrevious")};

} // namespace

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
    // This save's work rows go under a key of its own; the STAT rows of this chart's previous save make way. The
    // department charges stay: they are the record of what each save charged, which the posted-exam reprint reads.
    const QString saveKey = chart::NewLabFormKey();
    try {
        db::Transaction transaction(Db());
        RefreshServerDate();
        const QString now = RequestDate(ServerNow);
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurse_StatRequest Where SaveID = ?"), {LastSaveKey});
        // The transaction writes alone from its first statement on, so every charge row past this one is this save's.
        const qint64 firstCharge =
            Db().Open(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM STATION..tbNurse_DepartmentCharging"))
                .Fields(0)
                .Value()
                .toLongLong();
        const auto& g = *mshflexOrders;
        for (int r = 1; r < g.Rows(); ++r) {
            const auto cell = [&g, r](int c) { return text::Trim(g.TextMatrix(r, c)); };
            const QString dept = cell(chart::colDept);
            if (dept.isEmpty()) continue;
            const QString code = cell(chart::colCode);
            QString sql = QStringLiteral("STATION..Nurse_AppendNurseLogBook ?") + QStringLiteral(", ?").repeated(26);
            db::Params args{txtPno->text(), txtId->text(), patientType, code, cell(chart::colAmount),
                            cell(chart::colQty), QStringLiteral(" "), cell(chart::colSection), now, dept,
                            RequestingDoctorCode, QStringLiteral(" "), user, cell(chart::colRemarks),
                            cell(chart::colDescription), StationCode, cell(chart::colStat), QStringLiteral("0"),
                            cell(chart::colSpecimen), TransplantCode, DialysisCode,
                            cell(chart::colAMPickUp).toInt(), RequestingDoctorName,
                            cell(chart::colPortable).isEmpty() ? 0 : cell(chart::colPortable).toInt(),
                            cell(chart::colReason), QString(), QString()};
            const bool site = SiteCode == QStringLiteral("BRAV");
            const QString include = cell(chart::colToInclude).isEmpty() ? QStringLiteral("0") : cell(chart::colToInclude);
            const db::Params siteValues{QString(), QString(), 0, 0, QString(), include};
            for (int i = 0; i < kSiteArguments.size(); ++i) {
                sql += QStringLiteral(", ") + kSiteArguments[i] + QStringLiteral(" = ?");
                args << (site ? siteValues[i] : QVariant());
            }
            sql += QStringLiteral(", @ScheduleDate = ?");
            args << (params.ShowSchedExamReq ? QVariant(RequestScheduleDateTime) : QVariant());
            QString requestNum;
            {
                const db::Recordset rs = Db().Open(sql, args);
                if (!rs.Eof()) requestNum = rs.Fields(QStringLiteral("RequestNum")).Text();
            }
            if (!(params.DontPrintToInclude && IsCommunicationIncluded(requestNum)) && dept == QStringLiteral("LB")) {
                Db().Execute(QStringLiteral("STATION..sp_Nurse_SaveStatRequest ?, ?, ?, ?, ?, ?, ?"),
                             {code, cell(chart::colSpecimen), cell(chart::colSection), user, cell(chart::colStat),
                              StationCode, now});
                // The STAT row just written takes the save's key and the request it stands for.
                Db().Execute(QStringLiteral("UPDATE STATION..tbNurse_StatRequest SET SaveID = ?, RequestNum = ?, IDNum = ? "
                                            "WHERE rowid = (SELECT MAX(rowid) FROM STATION..tbNurse_StatRequest)"),
                             {saveKey, requestNum, IdNum});
                lab = true;
            }
            xray = xray || dept == QStringLiteral("XR");
            ultra = ultra || dept == QStringLiteral("US");
            ct = ct || dept == QStringLiteral("CT");
            heart = heart || dept == QStringLiteral("HS");
            if (!text::Trim(SupervisorID).isEmpty())
                Db().Execute(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo ?, ?, ?, ?, ?, 1, ?, ?"),
                             {IdNum, dept, code, cell(chart::colAmount).toDouble(), text::Trim(SupervisorID), requestNum,
                              text::Trim(ValidationRemarks) +
                                  QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
            WriteStationLog(IdNum, QStringLiteral("Request ") + requestNum + QStringLiteral(" ") + dept +
                                       QStringLiteral(" ") + code,
                            user, StationCode);
        }
        if (LBDirectCharging) {
            if (lab) {
                const db::Recordset rs = Db().Open(
                    QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum ?, ?, '', ''"), {txtId->text(), user});
                if (!rs.Eof()) LabRequestNum = rs.Fields(QStringLiteral("RequestNum")).Text();
                Db().Open(QStringLiteral("STATION..spNurse_PrintToWard ?, ?"), {now, StationCode});
                Db().Execute(QStringLiteral("LABORATORY..Lab_NurseCharging2 ?"), {IdNum});
            }
            LabRequestReferenceNum.clear();
            if (lab) {
                const db::Recordset rs = Db().Open(
                    QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum ?, ?, ?, 'X'"),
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
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurse_DepartmentCharging SET SaveID = ? WHERE rowid > ?"),
                     {saveKey, firstCharge});
        transaction.Commit();
    } catch (const std::exception& e) {
        // The transaction's end has rolled everything back before the nurse reads the message.
        ui::MsgBox(QStringLiteral("Error While Saving Request  ") + QString::fromUtf8(e.what()), ui::Buttons::OKOnly);
        return false;
    }
    LastSaveKey = saveKey;
    // A supervisor's approval covers the save it was given for, not the next one.
    SupervisorID.clear();
    ValidationRemarks.clear();
    if (lab) SaveLabRequestForm();
    RequestScheduleDateTime.clear();
    return true;
}
