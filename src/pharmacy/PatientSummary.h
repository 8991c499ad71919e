#pragma once
// The patient summary the return windows and ledgers head themselves with: an admission or an out-patient
// (emergency-room) visit, by its number.
#include <QString>
#include <optional>

namespace pharmacy {

struct PatientSummary {
    QString AdmissionNumber, HospitalNumber, PatientName, Doctor, RoomNumber, StationID, Age, Sex;
};

// Nothing when the number is neither an admission nor a visit. Database failures reach the caller.
std::optional<PatientSummary> LoadPatientSummary(const QString& number);

// "ICU - Intensive Care Unit": the station's code and name; the code again where no name is known.
QString StationCaption(const PatientSummary& patient);

} // namespace pharmacy
