#pragma once
// The laboratory request form: the rows the laboratory keeps for one printed form, and the form itself. The
// chart's save and the reprints all write the rows through here, under the nurse's user, inside the writing
// transaction, and lay the form out from them before the commit: no other save of that nurse can interleave while the
// transaction holds the database, so the form never shows another save's rows.
#include <QString>
#include <QVariantList>
#include <vector>

namespace chart {

// One exam of a form, as the laboratory's form-row procedure takes it.
struct LabFormExam {
    QString code;
    QString specimen;
    QString section;
    QString processBy;
    QString stat; // "Y" for STAT
    QString requestNum;
    QString doctorCode;
    QString requestDate; // "mm/dd/yyyy hh:mm:ss AM/PM"
};

// Replaces the nurse's form rows by one row per exam. Runs inside the caller's transaction, which must be open.
void WriteLabFormRows(const QString& user, const QString& account, const std::vector<LabFormExam>& exams);

// Opens the form's layout with its parameters and lays its pages out now, on the run's connection: called inside
// the writing transaction, the pages hold its rows; the caller shows them after the commit.
void LayOutLabForm(const QString& reportFile, const QVariantList& parameters);

// "STAT" for a STAT flag of "Y" (blanks around it do not count), else "ROUTINE".
QString LabFormPriority(const QString& stat);
// The patient status texts the form prints, from the transplant ("0"/"1") and dialysis ("0"/"1"/"2") codes;
// an unknown code prints nothing.
QString TransplantStatusOf(const QString& code);
QString DialysisStatusOf(const QString& code);

// The form's values in the layout's parameter order; the layout prints one form per section and priority from the
// nurse's rows, so a STAT exam never lands on a form marked ROUTINE.
struct LabFormHeader {
    QString hospNum, idNum, patientName, age, sex, room, accommodation, reference, priority, transplantStatus,
        dialysisStatus, doctor, user, section, mode;
    QString patientType = QStringLiteral("In-Patient");
};
QVariantList LabFormParameters(const LabFormHeader& header);

} // namespace chart
