#pragma once
// The shared service routines and the run's shared state.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <exception>
#include <memory>

class QProgressBar;
class QTextEdit;
namespace components {
class clsCurrentuser;
}
namespace db {
class Connection;
class Recordset;
} // namespace db

namespace modGlobals {

// ---- shared state ----------------------------------------------------------
extern std::shared_ptr<components::clsCurrentuser> CurrentUser;
// The database server's clock as last read; the workstation's clock is never used.
extern QDateTime ServerNow;
extern QString StationCode;
extern QString StationName;
extern bool ReportPrintEnabled;
extern bool ExternalObjectsReady;
extern bool AgentCharacterLoaded;

// The current patient, set when the nurse picks one.
extern QString CurrentHospNum;
extern QString CurrentIdNum;
extern QString CurrentPatientName;
extern QString CurrentPatientAddress;
extern QString CurrentRoomID;
extern QString CurrentAdmissionDate;
extern QString CurrentDischargeDate;
extern QString CurrentAccountNum;
extern QString CurrentCompanyName;
extern QString PatientTypeCode; // "I" in-patient or "O" out-patient, of the work at hand
extern qint16 SelectedPatientRow;
// The list row whose numbers the double-click hands to the chart.
extern qint16 ChosenPatientListRow;
extern QString CurrentRoomClass; // the rate class letter; "A" for an out-patient, "H" for an HMO patient
extern QString CurrentRoomRate;
extern QString CurrentStationDescription;
extern QString PayPatientLabel; // "PAY PATIENT", "SERVICE PATIENT" or empty
// Written by the chart when it loads its header (AttendingDoctorCode lives with the validation dialogs).
extern QString ChartPatientAddress;
extern QString PatientMembership;
extern QString PatientAdmType;

// The chart's slower tabs load their data the first time they are shown for the patient: the patient list sets
// every flag when it opens the chart, and each tab clears its own after loading.
extern bool XrayTabPending;
extern bool VitalSignsTabPending;
extern bool ClinicalSummaryTabPending;
extern bool ScheduleTabPending;
extern bool UltrasoundTabPending;
extern bool CTTabPending;
extern bool LabTabPending;
extern bool HeartTabPending;
extern bool PTTabPending;
extern bool NuclearTabPending;
extern bool PulmonaryTabPending;
extern bool NeurologyTabPending;
extern bool MRITabPending;
extern bool WomensCenterTabPending;
void SetChartTabsPending(bool pending);

// Puts the shared state back as it is before start-up (tests, a new sign-in).
void ResetSharedState();
// A module of a higher layer that keeps shared state joins the reset here, once, when it is linked in:
// `static const bool joined = modGlobals::JoinSharedStateReset(&ResetMine);`
bool JoinSharedStateReset(void (*reset)());

// The run's one connection, owned by the sign-in component.
db::Connection& Db();
// The signed-in user's connection; none before sign-in.
db::Connection* DbIfOpen();

// ---- common messages -------------------------------------------------------
// The error's description, a blank line and "Please notify your IT department.".
void ShowErrorMessage(const QString& description);
// A database failure says its cause in plain words (else the driver's own text) and whom to tell, then what was not
// saved (as the saving window named it, see db::SaveNotice) and that the entries are kept.
void ShowErrorMessage(const std::exception& error);
// The text of that message, for the windows whose save shows its own box.
QString ErrorMessageText(const std::exception& error);
// A window's own failure message: its opening words ("Error While Saving Request  ") and the error's description,
// then what the station adds (what was not saved, that the entries are kept, whom to tell).
QString ErrorMessageText(const QString& opening, const std::exception& error);
// The error's description alone (the cause in plain words where there is one), for a message worded otherwise.
QString ErrorDescription(const std::exception& error);
// A failure of something that saves nothing the nurse entered (a report being opened): the common message as
// ShowErrorMessage gives it, then what could not be done.
void ShowNotDone(const QString& notDone, const std::exception& error);
// A long text in the message window.
void ShowCustomMessage(const QString& text);

// ---- server clock and station log -------------------------------------------
void RefreshServerDate();
// Never disturbs the caller: a row that cannot be written, even after waiting for a busy database, is kept on the
// workstation and written before the next row. Inside a transaction its failure fails the transaction's work.
void WriteStationLog(const QString& IdNum, const QString& Remarks, const QString& UserID, const QString& StationID);

// ---- text and keys ----------------------------------------------------------
QString NullToSpace(QVariant& Value);
QString PadTextLeft(const QString& Text, qint16 Width, qint16 Mode);
bool IsBlankValue(const QVariant& Value);
bool IsValidQuantityText(const QString& Text);
void AddClinicalNoteText(QTextEdit* box, const QString& Text, qint16 FontSize, const QString& FontName, quint32 Color,
                         bool Bold, bool Prepend = false);
void FilterDecimalKey(int& KeyAscii);
void FilterDigitKey(int& KeyAscii);

// ---- schema probes ------------------------------------------------------------
qint16 GetProcParamCount(const QString& DatabaseName, const QString& ProcedureName);
// The same count for a save that must not go on without it: a failed probe reaches the caller.
qint16 CountProcParams(const QString& DatabaseName, const QString& ProcedureName);
bool IsStoredProcMissing(const QString& DatabaseName, const QString& ProcedureName);
bool RecordsetHasField(const db::Recordset& Rows, const QString& FieldName);

// ---- windows -----------------------------------------------------------------
void UnloadAllForms();
void InitProgressRange(QProgressBar* Bar, qint16 First, qint16 Last);

} // namespace modGlobals
