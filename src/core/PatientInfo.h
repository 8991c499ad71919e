#pragma once
// The windows' small questions about one patient or admission: the chart title's tags, transplant and dialysis
// status, cash basis, package, own medicines, room station, precautions, guarantors, class, diagnoses, the linked
// out-patient visit and the problem list.
#include <QSet>
#include <optional>
#include <QString>
#include <QStringList>

namespace components {
class clsAdmission;
} // namespace components

namespace modGlobals {

// ---- transplant and dialysis status of the patient whose chart header was loaded last ----
extern QString TransplantCode;       // "0" not a transplant patient, "1" transplant patient
extern QString DialysisCode;         // "0" none, "1" before dialysis, "2" after dialysis
extern QString TransplantStatusText; // "Non_Transplant" / "Transplant"
extern QString DialysisStatusText;   // "None" / "Pre-Dialysis" / "Post-Dialysis"
extern QString PatientPackageID;     // the admission's package code, empty when none

void ResetPatientInfoState();

// Rewrites the chart title `Caption` with the admission's tags (executive package, VIP, senior citizen unless
// skipped, package) and loads the transplant and dialysis state. Database errors reach the caller. `package`, when
// given, is the admission's package name as GetPatientPackageName has just read it for this number.
void GetPatientTagText(QString& Caption, const QString& IdNum, bool SkipSeniorCheck,
                       const std::optional<QString>& package = std::nullopt);
// The same for an in-patient's admission just read with its particulars and package: only the senior citizen's
// check is asked of the database.
void GetPatientTagText(QString& Caption, const components::clsAdmission& admission, bool SkipSeniorCheck);
// The patient's transplant and dialysis codes as a window showed them.
struct OtherInfo {
    QString transplant, dialysis;
};
// "Transplant, Pre-Dialysis": the codes in the nurse's words (an unknown code as it is stored).
QString OtherInfoText(const OtherInfo& info);
// Records TransplantCode and DialysisCode for the chart's admission in one transaction, only over the status the
// window showed (`shown`): when another station or the admitting office changed it since, nothing is written and the
// stored status is given back. Database errors reach the caller.
std::optional<OtherInfo> SaveRequestOtherInfo(const QString& IdNum, const OtherInfo& shown);

// Database errors reach the caller:
bool GetOkeyICUFlag(const QString& IdNum); // True when the account is under cash basis for ICU charges
QString GetPatientPackageName(const QString& IdNum, const QString& PatientType);
bool GetPatientsMedFlag(const QString& IdNum);
bool IsPatientInICU(const QString& IdNum);
bool GetHospNumAndAccount(const QString& IdNum); // True when charged to an account other than the patient's own
QString GetOldHospNum(const QString& HospNum);
QString GetPatientProblemList(const QString& IdNum);

// These show the common error message and answer empty text or False on a failure:
QString GetPatientPrecautions(const QString& IdNum);
QString GetPatientClass(const QString& IdNum);
QString GetFinalDiagnosis(const QString& IdNum);
QString GetAdmissionDiagnosis(const QString& IdNum);
QString GetERLinkedOPDNo(const QString& IdNum);
QString GetAdmittingCommOPDNo(const QString& IdNum);
bool HasSeparateClaimProblem(const QString& IdNum);
// The same question for a whole list of admissions at once: those of them that have such a problem. A failure shows
// the common error message once and answers none.
QSet<QString> WithSeparateClaimProblem(const QStringList& IdNums);

// False, without a message, on a failure.
bool HasPatientPackage(const QString& IdNum);
// Who pays: "PERSONAL" or the company, then "/" and the second guarantor when there is one. Never fails: a step
// that cannot be read is skipped.
QString GetPatientAccountInfo(const QString& IdNum);
// The same text of an in-patient's admission just read with both its guarantors.
QString GuarantorsOf(const components::clsAdmission& admission);

} // namespace modGlobals
