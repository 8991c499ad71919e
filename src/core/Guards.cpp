/*
 * Answers questions about one admission or employee by asking the database afresh at each call.
 * Most guards run a query inside Trapped, whose first argument is the answer given when the query
 * throws, so that argument decides which way a failure falls. Where a failure must stay distinct
 * from a plain no, the guard uses an empty optional or CheckAnswer::Failed instead. The account
 * check also goes through the shared patient record and may update it.
 */
#include "core/Guards.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Lookup.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

namespace modGlobals {

using lookup::HasRow;
using lookup::Trapped;

std::shared_ptr<components::clsPatientSearch> PatientSearch;

// Creation and connection are tested separately, so a component that start-up created but never
// connected is given its connection here, and later calls reuse both.
components::clsPatientSearch& PatientRecord() {
    if (!PatientSearch)
        PatientSearch = components::CreateAs<components::clsPatientSearch>(QStringLiteral("Quorvel.clsPatientSearch"));
    if (!PatientSearch->HasConnection()) {
        QString server;
        PatientSearch->InitConnection(&Db(), server);
    }
    return *PatientSearch;
}

bool IsAccountClosed(const QString& IdNum) {
    const QString id = text::Trim(IdNum);
    // The optional has three states: empty for a failed check, false for an open account, true for
    // a closed one. Only the last reaches the closed-account message.
    const auto billed = Trapped<std::optional<bool>>(std::nullopt, [&]() -> std::optional<bool> {
        auto& record = PatientRecord();
        const std::optional<QDateTime> billed = record.BillingDateOf(id);
        // The blank test keeps an empty number from matching a shared record that holds no
        // admission. When BillingDateOf gives nothing, the record's stored date stays and IsBilled
        // judges by that.
        if (!id.isEmpty() && record.Admission().IdNum.compare(id, Qt::CaseInsensitive) == 0) {
            if (billed) record.Admission().BillingDate = *billed; // the chart's patient keeps the fresh state
            return record.Admission().IsBilled();
        }
        return billed && billed->isValid();
    });
    if (!billed) return true; // the error has been shown; no posting on an account that could not be checked
    if (!*billed) return false;
    ui::MsgBox(QStringLiteral("The patient's account has already been closed. \n\nIf you have transactions to make, "
                              "please notify the Billing staff immediately for further instructions."),
               ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
    return true;
}

bool HasDischargeNotice(const QString& IdNum) {
    return Trapped(true, [&] {
        return HasRow(QStringLiteral("SELECT TOP 1 1 FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ? "
                                     "AND (RECORDSTATUS = 'F' OR RECORDSTATUS = 'P') "),
                      {text::Trim(IdNum)});
    });
}

CheckAnswer IsDepartmentCleared(const QString& IdNum, const QString& DepartmentCode) {
    return Trapped(CheckAnswer::Failed, [&] {
        const db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment ?, ?"),
                                           {text::Trim(IdNum), text::Trim(DepartmentCode)});
        // No row, a null date and an empty date all mean the department has not cleared the
        // patient yet.
        if (rs.Eof()) return CheckAnswer::No;
        const db::Field clearDate = rs.Fields(QStringLiteral("ClearDate"));
        return !clearDate.IsNull() && !clearDate.Text().isEmpty() ? CheckAnswer::Yes : CheckAnswer::No;
    });
}

bool HasMaintainedRoom(const QString& IdNum) {
    return Trapped(false, [&] {
        return HasRow(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {text::Trim(IdNum)});
    });
}

CheckAnswer HasPendingRoomTransfer(const QString& IdNum) {
    return Trapped(CheckAnswer::Failed, [&] {
        return HasRow(
                   QStringLiteral("SELECT 1 FROM STATION..tbRoomTransferRequest WHERE IDNUM = ? and recordstatus = 'P'"),
                   {IdNum})
                   ? CheckAnswer::Yes
                   : CheckAnswer::No;
    });
}

bool HasUnpaidAssessments(const QString& IdNum, const QString& AssessmentType) {
    return Trapped(true, [&] {
        return Db().Open(QStringLiteral("STATION..Check_UnpaidAssessments ?, ?"), {IdNum, AssessmentType})
                   .RecordCount() > 0;
    });
}

bool IsUserDoctor(const QString& EmployeeID) {
    return Trapped(false, [&] {
        // The isnull folds a missing doctor ID into a blank one, so both give no row and the
        // answer is no.
        return HasRow(
            QStringLiteral("Select 1 FROM password..tbpasswordmain Where EmployeeID = ? and isnull(DoctorID,'') <> ''"),
            {EmployeeID});
    });
}

bool HasHBPSPassedTimeLimit(const QString& IdNum) {
    return Trapped(true, [&] { return HasRow(QStringLiteral("Station..HBPSPassedTimeLimit ?"), {IdNum}); });
}

bool CheckPHICOneDayStay(const QString& IdNum) {
    // Both a failed check and a short stay answer False, but the optional keeps them apart: after
    // a failure the 24-hour message, which might be untrue, is not shown.
    const auto stayed = Trapped<std::optional<bool>>(std::nullopt, [&]() -> std::optional<bool> {
        return HasRow(QStringLiteral("STATION..CheckIfStayedOneDay ?"), {IdNum});
    });
    if (!stayed) return false;
    if (*stayed) return true;
    ui::MsgBox(
        QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."),
        ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    return false;
}

namespace {
// Left untrapped so that each caller's own Trapped handles a failure; IsCF4Required then treats
// its two queries as one check with one fallback.
bool AskValidPHICPatient(const QString& IdNum) {
    return HasRow(QStringLiteral("STATION..CheckIfValidPHICPatient ?"), {IdNum});
}
} // namespace

bool IsValidPHICPatient(const QString& IdNum) {
    // The discharge asks the 24-hour rule only of insurer patients: a failed check must not skip that rule.
    return Trapped(true, [&] { return AskValidPHICPatient(IdNum); });
}

// With a start date set, an admission before it needs no form, whoever insures the patient. From
// that date on, or with no start date, the answer is whether the patient is a valid PhilHealth
// one.
bool IsCF4Required(const QString& IdNum) {
    return Trapped(true, [&] {
        const QString start = clsParameters::Shared().RequireCF4Start;
        if (!text::Trim(start).isEmpty()) {
            const QString table =
                lookup::IsOutPatientNumber(IdNum) ? QStringLiteral("tbOutPatient ") : QStringLiteral("tbPatient ");
            // Style 121 cut to ten characters is yyyy-mm-dd, whose text order is date order, so
            // the start setting must have the same form; the start day itself counts. The table
            // names end in a blank because WHERE is appended directly.
            if (!HasRow(QStringLiteral("SELECT 1 FROM Patient_Data..") + table +
                            QStringLiteral("WHERE IDNum = ? AND CONVERT(varchar(10),AdmDate,121) >= ?"),
                        {IdNum, start}))
                return false;
        }
        return AskValidPHICPatient(IdNum);
    });
}

} // namespace modGlobals
