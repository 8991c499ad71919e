#pragma once
// The laboratory request form: the rows the laboratory keeps for one printed form, and the form itself. The
// chart's save and the reprints all write the rows through here, each under a key of its own, so that no save or
// reprint touches another's rows whoever the nurse is.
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

// A fresh key for the rows of one save or reprint.
QString NewLabFormKey();

// Replaces the rows of the key by one row per exam, in one transaction: inside the caller's when one is open,
// else its own, so a failure leaves none of the new rows. `user` is the nurse the rows are written for.
void WriteLabFormRows(const QString& formKey, const QString& user, const QString& account,
                      const std::vector<LabFormExam>& exams);

// "STAT" for a STAT flag of "Y" (blanks around it do not count), else "ROUTINE".
QString LabFormPriority(const QString& stat);
// The patient status texts the form prints, from the transplant ("0"/"1") and dialysis ("0"/"1"/"2") codes;
// an unknown code prints nothing.
QString TransplantStatusOf(const QString& code);
QString DialysisStatusOf(const QString& code);

// The form's values in the layout's parameter order, up to the section; the layout prints one form per section
// and priority from the rows of the key, so a STAT exam never lands on a form marked ROUTINE.
struct LabFormHeader {
    QString hospNum, idNum, patientName, age, sex, room, accommodation, reference, priority, transplantStatus,
        dialysisStatus, doctor, user, section, mode;
    QString patientType = QStringLiteral("In-Patient");
};
QVariantList LabFormParameters(const LabFormHeader& header, const QString& formKey);

} // namespace chart
