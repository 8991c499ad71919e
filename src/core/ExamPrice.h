#pragma once
// What the patient whose chart is open is charged for one exam or other revenue item: the exam's rate for the
// patient's rate class (or, for x-ray and ultrasound of a patient lying in the ICU, the ICU rate column), then the
// ICU clinical rate, the HMO rate and the surcharge of international patients, each replacing the amount before it.
// Every window that orders or charges exams runs these steps on its own rates with its own choice of steps.
#include <QString>
#include <array>
#include <optional>

namespace modGlobals {

// The steps of the cascade; they always run in this order.
enum ExamPriceStep : unsigned {
    IcuRadiologyRate = 1,     // RateG for a patient in the ICU when the hospital prices radiology at ICU rates
    ClassRate = 2,            // the rate of the patient's class; skipped when the ICU radiology rate applied
    IcuClinicalRate = 4,      // the ICU rate of the exam, with the station's switch
    HmoRate = 8,              // RateH, or the HMO rate of the room's class, for an HMO patient
    HmoBehindIcuOverride = 16, // the HMO rate only when the HMO overrides the ICU rates
    InternationalSurcharge = 32,
};

// The steps of a department's exams: "XR" and "US" all of them; "LB" and the other revenue departments all but the
// ICU radiology rate; "HS", "PT", "PA", "NU" and "CT" the class rate, the HMO rate and the surcharge.
unsigned ExamPriceSteps(const QString& department);

// RateA to RateH of the exam's catalogue record, as the code lookup gives them.
using ExamRates = std::array<QString, 8>;

struct PricedPatient {
    QString IdNum;       // the chart header's admission number
    QString RoomID;      // the chart header's room
    QString PatientType; // "I" in-patient, "O" out-patient
};

// The amount of the row as text: a rate field as the catalogue gives it, or a number worked out by a step in its
// shortest form. Each step that applies replaces the amount before it, starting from the window's own base amount
// (empty for the request entry); when no step applies (no rate class, no setting on) the base amount stands.
// Nothing when a lookup of the patient's ICU room, rate class or ICU rate failed: the failure has been reported and
// the row stays unpriced.
std::optional<QString> PriceExamRow(const QString& department, const QString& examCode, const ExamRates& rates,
                                    const PricedPatient& patient, unsigned steps, const QString& baseAmount = {});

// A worked-out amount: shortest decimal form with at most 15 significant digits, no grouping, no trailing zeros
// (220, 137.5, 151.25).
QString ExamAmountText(double amount);

} // namespace modGlobals
