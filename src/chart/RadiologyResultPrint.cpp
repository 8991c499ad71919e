#include "chart/RadiologyResultPrint.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "shell/ReportWrapper.h"

#include <optional>

namespace chart {

namespace {

struct SectionForm {
    int kind; // of STATION..sp_Nurse_Get_RadiologyResults
    const char* chartTitle;
    const char* chartCaption;
    const char* monitorTitle;
    const char* monitorCaption;
};

const SectionForm& FormOf(RadiologySection section) {
    static const SectionForm forms[3] = {
        {1, "X-RAY SECTION", "Xray Result", "X-RAY SECTION", "Xray Result"},
        {2, "C.T. SCAN SECTION", "CTSCAN Result", "CT-SCAN SECTION", "CT Result"},
        {3, "ULTRASOUND SECTION", "ULTRASOUND Result", "ULTRASOUND SECTION", "Ultrasound Result"},
    };
    return forms[static_cast<int>(section)];
}

} // namespace

bool PrintRadiologyResult(const RadiologyResultValues& v, RadiologySection section, RadiologyPrintCaller caller,
                          WaitingResult::Marked* marked) {
    using namespace modGlobals;
    const SectionForm& form = FormOf(section);
    const bool monitor = caller == RadiologyPrintCaller::Monitor;
    // What the monitor is about to print, as radiology's list gives it: radiology may withdraw or redo the
    // verification while it prints. Its list's mode is the result procedure's kind.
    std::optional<WaitingResult> waiting;
    if (monitor) waiting.emplace(static_cast<ResultDepartment>(form.kind), v.requestNum);
    const db::Recordset result =
        Db().Open(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults ?, ?"), {v.requestNum, form.kind});
    // Nothing released for the request: nothing is printed, so nothing may be marked printed either.
    if (result.Eof()) return false;
    const auto field = [&](const char* name) { return result.Fields(QLatin1String(name)).Text(); };
    // The monitor's values come trimmed; the chart sends the list's values as they stand.
    const auto sent = [monitor](const QString& value) { return monitor ? text::Trim(value) : value; };
    const QString employee = CurrentUser ? CurrentUser->EmployeeCode : QString();
    {
        // The form's rows of this user and admission are replaced as one piece of work.
        db::Transaction work(Db());
        Db().Execute(QStringLiteral("DELETE FROM RADIOLOGY..tbRadioResult WHERE UserID = ? and AdmNum = ?"),
                     {employee, text::Trim(v.admission)});
        Db().Execute(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?, ?"),
                     {v.patientName,
                      v.hospitalNumber,
                      v.attendingDoctor,
                      v.examName,
                      v.civilStatus,
                      v.age,
                      v.sex,
                      v.admission,
                      sent(field("XrayNum")),
                      v.room,
                      v.date,
                      field("Interpretation"),
                      v.readingDoctor,
                      v.address,
                      sent(field("TelNum")),
                      field("XrayNum"),
                      field("ControlNum"),
                      employee,
                      sent(field("Radiologist2")),
                      sent(field("Remarks")),
                      QString(),
                      text::Trim(field("RadCode")),
                      sent(field("Radiologist3")),
                      sent(field("Radiologist4"))});
        work.Commit();
    }
    OpenReportFile(ReportFilePath(QStringLiteral("RadioResult.Rpt")),
                   {QString::fromLatin1(monitor ? form.monitorTitle : form.chartTitle), text::Trim(HospitalName),
                    text::Trim(HospitalAddress), text::Trim(employee), text::Trim(v.admission)});
    ShowReport(false, QString::fromLatin1(monitor ? form.monitorCaption : form.chartCaption), monitor, false);
    if (waiting) {
        const WaitingResult::Marked outcome = waiting->MarkPrinted();
        if (marked) *marked = outcome;
    }
    return true;
}

} // namespace chart
