/*
 * Prices one exam row for one patient by letting a chain of optional rates overwrite a running
 * amount. The caller takes a department's step bits from ExamPriceSteps, or picks its own, and
 * hands them to PriceExamRow with the exam's rates. A bit only permits a step: settings and the
 * patient's status still decide whether it applies. Amounts travel as text, so a catalogue rate
 * passes through as it stands.
 */
#include "core/ExamPrice.h"

#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/PatientInfo.h"
#include "core/Rates.h"
#include "core/clsParameters.h"
#include "platform/text/Text.h"

namespace modGlobals {

namespace {

constexpr unsigned kAllButIcuRadiology = ClassRate | IcuClinicalRate | HmoRate | HmoBehindIcuOverride |
                                         InternationalSurcharge;

// RateA to RateH by the class letter; no rate for any other letter.
std::optional<QString> RateOfClass(const ExamRates& rates, const QString& rateClass) {
    // The letter's distance from A is the index: C gives 2, the third rate. An empty, longer or
    // lower-case class yields nothing.
    if (rateClass.size() != 1 || rateClass[0] < u'A' || rateClass[0] > u'H') return std::nullopt;
    return rates[rateClass[0].unicode() - u'A'];
}

} // namespace

unsigned ExamPriceSteps(const QString& department) {
    const QString dept = text::Trim(department);
    if (dept == u"XR" || dept == u"US") return IcuRadiologyRate | kAllButIcuRadiology;
    for (const char* own : {"HS", "PT", "PA", "NU", "CT"})
        if (dept == QLatin1String(own)) return ClassRate | HmoRate | InternationalSurcharge;
    return kAllButIcuRadiology;
}

std::optional<QString> PriceExamRow(const QString& department, const QString& examCode, const ExamRates& rates,
                                    const PricedPatient& patient, unsigned steps, const QString& baseAmount) {
    const clsParameters& station = clsParameters::Shared();
    try {
        QString amount = baseAmount;
        bool atIcuRadiologyRate = false;
        if ((steps & IcuRadiologyRate) && IsPatientInICU(patient.IdNum) && RadioExamsAtICURate) {
            amount = rates[6];
            atIcuRadiologyRate = true;
        }
        // Without the flag the class rate would overwrite the RateG amount just set.
        if ((steps & ClassRate) && !atIcuRadiologyRate) {
            const auto rate = RateOfClass(rates, GetPatientRateClass(patient.IdNum, patient.PatientType, patient.RoomID));
            if (rate) amount = *rate;
        }
        if ((steps & IcuClinicalRate) && station.UseICURatesClinical) {
            // A missing ICU rate leaves the whole row unpriced instead of falling back to the
            // amount so far.
            const auto rate = GetICURate(text::Trim(department), text::Trim(examCode));
            if (!rate) return std::nullopt;
            amount = ExamAmountText(*rate);
        }
        const bool hmoOpen = !(steps & HmoBehindIcuOverride) || station.HMOOverrideICURate;
        if ((steps & HmoRate) && hmoOpen && station.EnableHMORate && IsHMOPatientForRequest(patient.IdNum)) {
            // The catalogue's HMO rate (RateH) follows the same rule: where it keeps none, the class rate stands.
            if (station.HMORateByRoomClass)
                amount = PriceAtHMORate(amount, patient.IdNum, patient.RoomID, department, examCode);
            else if (!text::Trim(rates[7]).isEmpty())
                amount = rates[7];
        }
        // Comes last because it multiplies whatever amount the earlier steps left: 137.5 becomes
        // 151.25.
        if ((steps & InternationalSurcharge) && station.AllowInternationalRate &&
            IsInternationalPatient(patient.IdNum))
            amount = ExamAmountText(text::Val(amount) * 1.1);
        return amount;
    } catch (const std::exception& e) {
        lookup::ReportFailure(e);
        return std::nullopt;
    }
}

QString ExamAmountText(double amount) {
    // Fifteen digits hide binary residue: 100 * 1.1 is held as 110.00000000000001 and comes out as
    // 110. The zero test turns a negative zero into plain 0.
    return QString::number(amount == 0 ? 0.0 : amount, 'g', 15);
}

} // namespace modGlobals
