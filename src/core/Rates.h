#pragma once
// The rate and price lookups the entry windows call while they price a row: which rate class (price column)
// applies to the patient, whether the patient is an HMO, international or senior-citizen patient, and the rate of
// an item for a class, for the ICU, for an HMO, for a package or for a doctor.
//
// Every price lookup answers nothing (std::nullopt) when the database fails, after showing the common error
// message, so that the calling window leaves the row unpriced; a rate that is simply absent answers 0 (empty text
// for a package). Rate class: "A" to "H" select RateA to RateH, "Q" the ICU rate.
#include <QString>
#include <optional>

namespace modGlobals {

// ---- rate classes (database errors reach the caller) ----
QString GetRoomClassID(const QString& RoomID);
QString GetPatientRateClass(const QString& IdNum, const QString& PatientType, const QString& RoomID);
// The foundation variant used at site PRAX.
QString GetMarrowbyType(const QString& IdNum, const QString& PatientType, const QString& RoomID);
QString GetOPDRateType(const QString& IdNum);

// ---- patient tests ----
// These three show the common error message and answer False on a failure.
bool IsHMOClassPatient(const QString& IdNum);
bool IsHMOPatientForRequest(const QString& IdNum);
bool IsInternationalPatient(const QString& IdNum);
// Database errors reach the caller.
bool IsSeniorCitizen(const QString& IdNum);

// ---- rates ----
// The class is "Q" with the station switch UseHMOICURateField, else the room's class; an empty class answers 0.
std::optional<double> GetRateByClass(const QString& IdNum, const QString& RoomID, const QString& DepartmentCode,
                                     const QString& ItemCode);
// The HMO's rate of the item for the patient's class ("Q" with UseHMOICURateField, else the room's class). Nothing
// when there is none: a patient who is not an HMO patient, an empty class, no rate row or a null rate. Database
// errors reach the caller.
std::optional<double> GetHMORateByClass(const QString& IdNum, const QString& RoomID, const QString& DepartmentCode,
                                        const QString& ItemCode);
// What an HMO patient is charged for one exam or item, the one rule of every window that prices: the HMO's rate
// replaces `amount`, a rate of 0 included (which the windows refuse as a zero amount); without an HMO rate the
// class rate in `amount` stands. Database errors reach the caller.
QString PriceAtHMORate(const QString& amount, const QString& IdNum, const QString& RoomID,
                       const QString& DepartmentCode, const QString& ItemCode);
std::optional<double> GetICURate(const QString& DepartmentCode, const QString& ItemCode);
std::optional<double> GetHMOICURate(const QString& DepartmentCode, const QString& ItemCode);
// The package's rate of class "A" to "E" as text (" 1500", " 1250.5", "-250"); empty text for another class or an
// unknown package.
std::optional<QString> GetPackageRateByClass(const QString& PackageID, const QString& RateClass);
std::optional<double> GetDoctorRate(const QString& DoctorID, const QString& RateClass);
// Database errors reach the caller.
bool DoctorHasBillRate(const QString& DoctorID);

} // namespace modGlobals
