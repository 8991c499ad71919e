// The laboratory request form of a request save: the laboratory's form rows of the save's exams, the print group
// the reprint finds them by, then the form.
#include "chart/LabRequestForm.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "shell/ReportWrapper.h"

#include <QLineEdit>
#include <QLocale>

using namespace modGlobals;

bool frmFinal::SaveLabRequestForm(QString& formError) {
    if (const QString t = chart::TransplantStatusOf(TransplantCode); !t.isEmpty()) TransplantStatusText = t;
    if (const QString d = chart::DialysisStatusOf(DialysisCode); !d.isEmpty()) DialysisStatusText = d;
    const QString user = text::Trim(ValidatedUserID);
    const QString now = ServerNow.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    std::vector<chart::LabFormExam> exams;
    {
        db::Recordset rs = Db().OpenLocked(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber ?, ?, ?"),
                                           {text::Trim(txtId->text()), user, text::Trim(LabRequestReferenceNum)});
        for (; !rs.Eof(); rs.MoveNext())
            exams.push_back({rs.Fields(QStringLiteral("ExamID")).Text(), rs.Fields(QStringLiteral("SpecimenID")).Text(),
                             rs.Fields(QStringLiteral("SectionID")).Text(), user,
                             rs.Fields(QStringLiteral("Stat")).Text(), rs.Fields(QStringLiteral("RequestNum")).Text(),
                             RequestingDoctorCode, now});
    }
    if (exams.empty()) return false;
    chart::WriteLabFormRows(user, PatientRecord().Admission().Account.AccountNumber, exams);
    if (clsParameters::Shared().ShowReprintLab) {
        // One label for every exam of this save, so the reprint brings them back together.
        const QString group = txtId->text() + user +
                              QLocale::system().toString(ServerNow.date(), QLocale::ShortFormat) +
                              QStringLiteral(" ") + ServerNow.toString(QStringLiteral("h:mm:ss AP"));
        // The requests this save has just added, read back through the lock before they are marked.
        for (const auto& e : exams)
            Db().OpenLocked(
                QStringLiteral("SELECT RequestNum FROM Station..tbNurseCommunicationFile WHERE RequestNum = ?"),
                {e.requestNum});
        for (const auto& e : exams)
            Db().Execute(QStringLiteral("UPDATE Station..tbNurseCommunicationFile SET PrintGroup = ? "
                                        "WHERE RequestNum = ? AND RevenueID = 'LB'"),
                         {group, e.requestNum});
    }
    // The pages are laid out from the rows now, before the commit; a form that cannot be laid out does not undo
    // the saved requests.
    try {
        PrintLabRequestForm(exams.back().stat, exams.back().section);
        return true;
    } catch (const std::exception& e) {
        CurrentReport.reset();
        formError = QString::fromUtf8(e.what());
        return false;
    }
}

void frmFinal::PrintLabRequestForm(const QString& stat, const QString& section) {
    const auto& admission = PatientRecord().Admission();
    chart::LabFormHeader h;
    h.hospNum = txtPno->text();
    h.idNum = txtId->text();
    h.patientName = txtPatient->text();
    h.age = txtAge->text();
    h.sex = txtSex->text();
    h.room = txtRoom->text();
    h.accommodation = admission.Room.Accomodation.Description;
    h.reference = LabRequestReferenceNum;
    h.priority = chart::LabFormPriority(stat);
    h.transplantStatus = TransplantStatusText;
    h.dialysisStatus = DialysisStatusText;
    h.doctor = RequestingDoctorName;
    h.user = ValidatedUserID;
    h.section = section;
    if (text::Trim(txtId->text()).endsWith(QLatin1Char('B'), Qt::CaseInsensitive))
        h.patientType = QStringLiteral("Out-Patient");
    chart::LayOutLabForm(ReportFilePath(QStringLiteral("LabRequestForm.RPT")), chart::LabFormParameters(h));
}
