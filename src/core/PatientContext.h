#pragma once
// The patient a window works for, taken once when the window opens. The chart moves on to other patients while a
// charge or assessment window stays open; the window's saves, prices, slips and reprints read its own patient from
// here, never from the current-patient values that follow the chart.
#include <QString>
#include <QVariantMap>

namespace modGlobals {

struct PatientContext {
    QString HospNum;
    QString IdNum;
    QString PatientName;
    QString Membership; // the national insurer's membership, empty when none
    QString Company;    // the company or guarantor charged, "PERSONAL" for the patient's own account
    QString AdmType;
    QString PayLabel; // "PAY PATIENT", "SERVICE PATIENT" or empty
    QString RoomID;
    QString RoomClass; // the rate class letter; "A" for an out-patient, "H" for an HMO patient
    QString AttendingDoctorCode; // proposed when the window's save asks for a requesting doctor

    // The chart's current patient as the shared values describe her now, with the numbers, name and room the chart
    // shows.
    static PatientContext OfChartPatient(const QString& hospNum, const QString& idNum, const QString& name,
                                         const QString& roomID);

    // Handed to a window opened by name, under kInputKey of its inputs.
    static const QString kInputKey;
    void AddTo(QVariantMap& inputs) const;
    // The context an opener handed over; an empty one when none was.
    static PatientContext From(const QVariantMap& inputs);
};

// "PAY PATIENT" for class "P", "SERVICE PATIENT" for "S", empty otherwise.
QString PayPatientLabelOf(const QString& patientClass);

// The room the admission holds now, read on the caller's connection (inside its transaction when one is open):
// "OPD" for an out-patient visit. Database failures reach the caller.
QString ReadAdmissionRoom(const QString& idNum);

} // namespace modGlobals
