#pragma once
// The yes/no questions every work window asks before a nurse acts on a patient's admission. They decide nothing:
// the calling window refuses or warns. A guard whose own query fails shows the common error message and answers
// the way that holds the action back (noted at each guard), so a database error never lets an action through.
#include <QString>
#include <memory>

namespace components {
class clsPatientSearch;
}

namespace modGlobals {

// The shared patient record component: the admission the patient list validated last is everyone's current one.
extern std::shared_ptr<components::clsPatientSearch> PatientSearch;
// PatientSearch, created and handed the connection when start-up has not done so yet.
components::clsPatientSearch& PatientRecord();

// True when billing has closed the account of this admission; then shows the closed-account warning first.
// Looks at the admission asked about (refreshing the shared record when it holds that one). Failure: True.
bool IsAccountClosed(const QString& IdNum);
// A discharge notice with status "F" or "P" exists. Failure: True.
bool HasDischargeNotice(const QString& IdNum);
// A check that can fail answers three ways. A failed check has shown its error: the action stops there, with no
// message about the answer it could not give.
enum class CheckAnswer { No, Yes, Failed };

// The department (two-letter code) has cleared the patient.
CheckAnswer IsDepartmentCleared(const QString& IdNum, const QString& DepartmentCode);
// The patient keeps a maintained room (offers the maintained-room commands). Failure: False.
bool HasMaintainedRoom(const QString& IdNum);
// A room-transfer request with status "P" exists.
CheckAnswer HasPendingRoomTransfer(const QString& IdNum);
// Cash assessments of the type ("IC") are unpaid. Failure: True.
bool HasUnpaidAssessments(const QString& IdNum, const QString& AssessmentType);
// The employee has a doctor ID (doctor-only actions). Failure: False.
bool IsUserDoctor(const QString& EmployeeID);
// The time in which a doctor may still change the final discharge order has passed. Failure: True.
bool HasHBPSPassedTimeLimit(const QString& IdNum);
// The patient has stayed 24 hours; otherwise shows the insurer's 24-hour message. Failure: False.
bool CheckPHICOneDayStay(const QString& IdNum);
// A valid national-insurer (PhilHealth) patient. Failure: True (the insurer's stay rules are then asked too).
bool IsValidPHICPatient(const QString& IdNum);
// The claim form (CF4) applies to this admission. Failure: True (the claim-form rules apply).
bool IsCF4Required(const QString& IdNum);

} // namespace modGlobals
