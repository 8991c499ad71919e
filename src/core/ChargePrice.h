#pragma once
// The price of one charge line as the charge window, the receivables and the assessments work it out: the rate
// class of a service by the station's switches and the patient, the service's rate for that class, the surcharge of
// international patients, the markup of the cost-plus admission type, the STAT or holiday surcharge, the bands of
// oxygen drawn from a tank, and the rate type of a doctor's fee. Amounts go back into the entry grids as plain
// decimal text (ExamAmountText).
#include "core/ExamPrice.h"

#include <QString>
#include <functional>
#include <optional>

namespace modGlobals {

// ---- services ----

struct ServiceClassSwitches {
    bool useICURates = false;        // the station's UseICURates
    bool hmoOverrideICURate = false; // HMOOverrideICURate
    bool enableHMORate = false;      // EnableHMORate
};

// The rate class of a service: "Q" under ICU rates, "H" for an HMO patient when the HMO rate overrides them, else
// the patient's own class, turned into "H" for an HMO patient with HMO rates on. The two questions are asked only
// when a step needs them.
QString ServiceRateClass(const ServiceClassSwitches& switches, const std::function<bool()>& isHMOPatient,
                         const std::function<QString()>& patientClass);
// The same with the station's switches and the patient's records; PRAX takes the foundation's rate type.
QString ServiceRateClassOf(const PricedPatient& patient);

// The unit price of a service for the class, as text: RateA to RateG as the catalogue holds them; "H" RateH or, for
// an in-patient with the station's HMO rate by room class, that rate where the HMO has one (PriceAtHMORate); "Q" the ICU rate (the HMO's for an HMO
// patient); any other class the rate-by-class procedure. Nothing when a rate lookup failed (already reported).
std::optional<QString> ServiceUnitPrice(const QString& rateClass, const ExamRates& rates, const PricedPatient& patient,
                                        const QString& department, const QString& itemCode);

// International patients pay a tenth more for a service.
double InternationalPrice(double unitPrice);

// ---- stock ----

// Cost plus the markup percentage, once per unit: 2 at 50 with 10% gives 110.
double MarkedUpAmount(double quantity, double unitCost, double markupPercent);

// ---- every line ----

// A STAT or holiday line pays one unit's surcharge on top of quantity times price (3 at 100 with 30% gives 330).
double StatAmount(double quantity, double unitPrice, double statRatePercent, bool stat);

// The amount of an oxygen line read off a tank. Computation type 1 charges the quantity at the unit price; the
// others charge by the PSI drawn: none (below 1) is an ordinary line again, 1 to 99 one unit, 100 or more the unit
// price per hundred.
struct OxygenAmount {
    double amount = 0;
    bool readingDropped = false; // no PSI drawn: the row is no longer a tank reading
};
OxygenAmount PSIOxygenAmount(int computationType, double quantity, double unitPrice, int psiConsumed);

// The quantity as a number when the whole text is one ("1/2" and "1..5" are not); nothing otherwise.
std::optional<double> StrictNumber(const QString& text);

// ---- doctors' fees ----

// The rate class a doctor without a fee schedule is paid by: the out-patient rate type of a visit, the room's class
// of an admission. Database failures reach the caller.
QString DoctorFeeRateType(const QString& IdNum, const QString& RoomID);

} // namespace modGlobals
