/*
 * Stores the exams of one laboratory request as rows under the nurse's user and lays the printed
 * form out from them. WriteLabFormRows has to run before LayOutLabForm, because the layout reads
 * the stored rows and is never handed the exam list. The remaining functions only build the texts
 * and the parameter list for that layout.
 */
#include "chart/LabRequestForm.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"

using namespace modGlobals;

namespace chart {

void WriteLabFormRows(const QString& user, const QString& account, const std::vector<LabFormExam>& exams) {
    db::Connection& c = Db();
    // Rows keyed by the nurse are hers alone only while the writing transaction holds the database.
    if (!c.InTransaction()) throw db::Error(QStringLiteral("The laboratory request form is written outside a transaction."));
    // Clearing comes before the inserts, so rows of the nurse's previous form do not print with
    // this one; an empty exam list therefore leaves her with none.
    c.Execute(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm ?"), {user});
    for (const LabFormExam& e : exams)
        c.Execute(QStringLiteral("LABORATORY..Lab_SaveRequestForm 'NS', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                  {e.code, e.specimen, user, e.section, e.processBy, e.stat, text::Trim(account), e.requestNum,
                   e.doctorCode, e.requestDate, user});
}

void LayOutLabForm(const QString& reportFile, const QVariantList& parameters) {
    OpenReportFile(reportFile, parameters);
    CurrentReport->Laid();
}

QString LabFormPriority(const QString& stat) {
    return text::Trim(stat) == QLatin1String("Y") ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
}

QString TransplantStatusOf(const QString& code) {
    const QString c = text::Trim(code);
    if (c == QLatin1String("0")) return QStringLiteral("Non_Transplant");
    if (c == QLatin1String("1")) return QStringLiteral("Transplant");
    return {};
}

QString DialysisStatusOf(const QString& code) {
    const QString c = text::Trim(code);
    if (c == QLatin1String("0")) return QStringLiteral("None");
    if (c == QLatin1String("1")) return QStringLiteral("Pre-Dialysis");
    if (c == QLatin1String("2")) return QStringLiteral("Post-Dialysis");
    return {};
}

QVariantList LabFormParameters(const LabFormHeader& h) {
    // The list is positional: the empty eleventh value holds a slot, and dropping or moving an
    // entry would shift those after it into the wrong parameters.
    return {HospitalAddress, HospitalPhone,     h.hospNum,        h.idNum,          h.patientName,
            h.age,           h.sex,             h.room,           h.accommodation,  h.reference,
            QString(),       h.priority,        h.transplantStatus, h.dialysisStatus, h.doctor,
            h.patientType, h.user, h.section,      h.mode};
}

} // namespace chart
