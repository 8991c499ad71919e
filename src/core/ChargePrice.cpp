/*
 * Works out what a service, item or oxygen charge costs. A rate class is chosen first, from the
 * station's switches, the patient's HMO standing and the patient's own class; the class then
 * decides whether the price comes from the item's catalogue rates or from a further lookup. The
 * remaining functions are plain arithmetic on prices already found, a strict number reader and the
 * choice of a doctor's fee type.
 */
#include "core/ChargePrice.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/Rates.h"
#include "core/clsParameters.h"
#include "platform/text/Text.h"

namespace modGlobals {

// The patient's details come as functions so that they are looked up only when the switches make
// them matter. With ICU rates on and no HMO override, the answer is "Q" without either being
// called.
QString ServiceRateClass(const ServiceClassSwitches& switches, const std::function<bool()>& isHMOPatient,
                         const std::function<QString()>& patientClass) {
    QString rateClass;
    if (switches.useICURates) rateClass = QStringLiteral("Q");
    if (switches.hmoOverrideICURate && switches.enableHMORate && isHMOPatient()) rateClass = QStringLiteral("H");
    if (rateClass != u'Q' && rateClass != u'H') {
        rateClass = patientClass();
        // HMO standing outranks the class just found, but only while HMO rates are enabled.
        if (switches.enableHMORate && isHMOPatient()) rateClass = QStringLiteral("H");
    }
    return rateClass;
}

QString ServiceRateClassOf(const PricedPatient& patient) {
    const clsParameters& station = clsParameters::Shared();
    // The switches are passed by position, so their order must match the struct's declaration.
    return ServiceRateClass({station.UseICURates, station.HMOOverrideICURate, station.EnableHMORate},
                            [&] { return IsHMOClassPatient(patient.IdNum); },
                            [&] {
                                return SiteCode == u"PRAX"
                                           ? GetMarrowbyType(patient.IdNum, patient.PatientType, patient.RoomID)
                                           : GetPatientRateClass(patient.IdNum, patient.PatientType, patient.RoomID);
                            });
}

std::optional<QString> ServiceUnitPrice(const QString& rateClass, const ExamRates& rates, const PricedPatient& patient,
                                        const QString& department, const QString& itemCode) {
    const auto asText = [](std::optional<double> rate) -> std::optional<QString> {
        if (!rate) return std::nullopt;
        return ExamAmountText(*rate);
    };
    // "A" to "G" map to rates 0 to 6, so "C" takes rates[2]; the size test comes first so that an
    // empty class is never indexed.
    if (rateClass.size() == 1 && rateClass[0] >= u'A' && rateClass[0] <= u'G') return rates[rateClass[0].unicode() - u'A'];
    if (rateClass == u'H') {
        if (!clsParameters::Shared().HMORateByRoomClass || lookup::IsOutPatientNumber(patient.IdNum)) return rates[7];
        // The HMO's rate by room class, by the one HMO rule: without one the catalogue's HMO rate stands.
        return PriceAtHMORate(rates[7], patient.IdNum, patient.RoomID, department, itemCode);
    }
    if (rateClass == u'Q') {
        const QString dept = text::Trim(department);
        const QString item = text::Trim(itemCode);
        // Class "Q" does not say whether an HMO pays, so that is asked again here. A rate not
        // found stays an empty optional, not a price of zero.
        return asText(IsHMOClassPatient(patient.IdNum) ? GetHMOICURate(dept, item) : GetICURate(dept, item));
    }
    // Any other class, an empty one included, is priced by the patient and room.
    return asText(GetRateByClass(patient.IdNum, patient.RoomID, department, itemCode));
}

double InternationalPrice(double unitPrice) {
    return unitPrice * 1.1;
}

double MarkedUpAmount(double quantity, double unitCost, double markupPercent) {
    return quantity * unitCost + unitCost * quantity * markupPercent / 100;
}

double StatAmount(double quantity, double unitPrice, double statRatePercent, bool stat) {
    const double amount = quantity * unitPrice;
    // The surcharge is a percentage of one unit's price: 3 at 100 with 20 percent gives 320.
    return stat ? amount + unitPrice * statRatePercent / 100 : amount;
}

OxygenAmount PSIOxygenAmount(int computationType, double quantity, double unitPrice, int psiConsumed) {
    if (computationType == 1) return {quantity * unitPrice, false};
    if (psiConsumed < 1) return {unitPrice * quantity, true};
    // Below 100 a full unit price is charged; from there it grows in proportion, so 250 at a price
    // of 200 gives 500.
    if (psiConsumed < 100) return {unitPrice, false};
    return {unitPrice * psiConsumed / 100, false};
}

std::optional<double> StrictNumber(const QString& text) {
    const QString trimmed = text::Trim(text);
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // The whole text must be a number: empty text, "12abc" and "1,200" give no value instead of 0.
    if (!ok) return std::nullopt;
    return value;
}

QString DoctorFeeRateType(const QString& IdNum, const QString& RoomID) {
    // Both are asked; the kind of stay decides which one counts.
    const QString visitType = GetOPDRateType(IdNum);
    const QString roomClass = GetRoomClassID(RoomID);
    return lookup::IsOutPatientNumber(IdNum) ? visitType : roomClass;
}

} // namespace modGlobals
