/*
 * Checks what one exam costs a patient, given the catalogue's rates A to H, the department, the
 * patient's room and the station's switches. PriceExamRow applies the steps that ExamPriceSteps
 * picks for the department: the class rate, then ICU or HMO rates that may replace it, and the
 * international surcharge last. Its result has three forms that callers must tell apart: an
 * amount, an empty text when no step applied, and no value at all when a lookup failed. Switches
 * are read through shared parameters, so a test sets them in the database and reloads before it
 * prices anything.
 */
#include "core/ExamPrice.h"
#include "QuellmarTest.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"

namespace {

using namespace modGlobals;

// The laboratory's complete blood count, RateA to RateH; its ICU rate is 350, its HMO rates 240 and (ICU) 320.
const ExamRates kCbc = {"250", "275", "300", "330", "360", "200", "290", "240"};

// Class D selects the fourth rate of kCbc, so 330 is the amount to expect wherever no other step
// replaces it.
const PricedPatient kRegular{"2612001", "ICU-01", "I"}; // class D room in the ICU
const PricedPatient kHmo{"2612002", "ICU-02", "I"};     // charged to an HMO, class D room in the ICU

class ExamPriceTest : public QuellmarTest {
protected:
    // Turns one switch on by adding its row. The reload is needed because pricing reads the shared
    // parameters; without it the new row would have no effect. Calls add up within a test.
    void Switch(const char* field) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                     {QLatin1String(field)});
        clsParameters::Shared().LoadParameters();
    }
    // The flag is kept on the hospital master record, not on the admission, so it is reached
    // through the patient's HospNum. The tests that need the surcharge also turn on
    // ICUAllowInternationalRate.
    void MakeInternational(const QString& IdNum) {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET isInternational = 'Y' WHERE HospNum = "
                                    "(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?)"),
                     {IdNum});
    }
};

// The name also becomes the name of the generated test, so it must be unique and made of letters,
// digits or underscores. The code comes last because it has a default, which lets most cases leave
// it out.
struct PriceCase {
    const char* name;
    const char* department;
    std::vector<const char*> switches; // station switches turned on
    bool radiologyAtIcuRate;
    bool hmoPatient;
    const char* expected;
    const char* code = "CBC1";
};

class ExamPriceCascade : public ExamPriceTest, public testing::WithParamInterface<PriceCase> {};

TEST_P(ExamPriceCascade, AmountByDepartmentAndSettings) {
    const PriceCase& c = GetParam();
    for (const char* field : c.switches)
        Switch(field);
    // A global and not a station switch, so it is assigned in every case, false included, and
    // nothing carries over from the case before.
    RadioExamsAtICURate = c.radiologyAtIcuRate;
    const auto amount =
        PriceExamRow(c.department, c.code, kCbc, c.hmoPatient ? kHmo : kRegular, ExamPriceSteps(c.department));
    // An empty optional would mean a failed lookup; the test has to stop here before the amount is
    // read.
    ASSERT_TRUE(amount.has_value());
    EXPECT_EQ(*amount, QLatin1String(c.expected));
}

// The same settings give different amounts by department. With RadioExamsAtICURate on, XR and US
// take RateG, 290, but CT stays at 330. With EnableICUHMORate alone, CT takes RateH, 240, while LB
// stays at 330 until HMOOverrideICURate is on too; then 240 wins even over the ICU rate of 350.
INSTANTIATE_TEST_SUITE_P(
    Departments, ExamPriceCascade,
    testing::Values(
        PriceCase{"LaboratoryClassRate", "LB", {}, false, false, "330"},
        PriceCase{"XrayClassRateWithoutIcuSetting", "XR", {}, false, false, "330"},
        PriceCase{"XrayInIcuAtRateG", "XR", {}, true, false, "290"},
        PriceCase{"UltrasoundInIcuAtRateG", "US", {}, true, false, "290"},
        PriceCase{"CtKeepsClassRateInIcu", "CT", {}, true, false, "330"},
        PriceCase{"LaboratoryIcuClinicalRate", "LB", {"UseICURatesClinical"}, false, false, "350"},
        PriceCase{"MissingIcuRateIsZero", "LB", {"UseICURatesClinical"}, false, false, "0", "NOSUCH"},
        PriceCase{"HeartStationIgnoresIcuClinicalRate", "HS", {"UseICURatesClinical"}, false, false, "330"},
        PriceCase{"CtHmoRateH", "CT", {"EnableICUHMORate"}, false, true, "240"},
        PriceCase{"LaboratoryHmoNeedsOverride", "LB", {"EnableICUHMORate"}, false, true, "330"},
        PriceCase{"LaboratoryHmoOverIcuRate", "LB", {"EnableICUHMORate", "HMOOverrideICURate", "UseICURatesClinical"},
                  false, true, "240"},
        PriceCase{"HmoRateOfClassQ", "LB",
                  {"EnableICUHMORate", "HMOOverrideICURate", "ICUHMORateByRoomClass", "UseHMOICURateField"}, false,
                  true, "320"},
        PriceCase{"HmoSwitchOnForAPatientWithoutHmo", "CT", {"EnableICUHMORate"}, false, false, "330"},
        // Without an HMO rate the class rate stands, as in the chart's lists and the checklists; a rate of 0 is 0.
        PriceCase{"HmoByRoomClassWithoutAnHmoRateKeepsTheClassRate", "LB",
                  {"EnableICUHMORate", "HMOOverrideICURate", "ICUHMORateByRoomClass"}, false, true, "330", "PT1"},
        PriceCase{"HmoByRoomClassRateOfZeroStaysZero", "LB",
                  {"EnableICUHMORate", "HMOOverrideICURate", "ICUHMORateByRoomClass"}, false, true, "0", "BUN1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The surcharge is a tenth of the amount reached so far: 137.5 becomes 151.25 and 330 becomes 363.
// An empty class rate ends as "0", not as an empty text.
TEST_F(ExamPriceTest, InternationalSurchargeComesLast) {
    Switch("ICUAllowInternationalRate");
    MakeInternational(kRegular.IdNum);
    MakeInternational(kHmo.IdNum);
    const struct {
        QString rateD;
        const char* expected;
    } cases[] = {{"200", "220"}, {"137.5", "151.25"}, {"", "0"}, {"330", "363"}};
    for (const auto& c : cases) {
        ExamRates rates = kCbc;
        // Index 3 is RateD, the rate of the patient's room class; the other rates play no part
        // here.
        rates[3] = c.rateD;
        EXPECT_EQ(PriceExamRow("LB", "CBC1", rates, kRegular, ExamPriceSteps("LB")), QLatin1String(c.expected))
            << c.rateD.toStdString();
    }
    // Both steps now apply to the HMO patient: RateH replaces the class rate first and the tenth
    // is added to that, 240 to 264. The other order would lose the surcharge.
    Switch("EnableICUHMORate");
    EXPECT_EQ(PriceExamRow("CT", "CBC1", kCbc, kHmo, ExamPriceSteps("CT")), QStringLiteral("264"));
}

// An exam whose catalogue keeps no HMO rate (RateH) is charged at the class rate, as the chart's lists charge it.
TEST_F(ExamPriceTest, AnHmoPatientPaysTheClassRateWhereTheCatalogueKeepsNoHmoRate) {
    Switch("EnableICUHMORate");
    ExamRates rates = kCbc;
    // A missing rate and a rate of zero are different things: the empty text falls back to 330,
    // while "0" below is a real price and is charged.
    rates[7] = QString();
    EXPECT_EQ(PriceExamRow("CT", "CBC1", rates, kHmo, ExamPriceSteps("CT")), QStringLiteral("330"));
    rates[7] = QStringLiteral("0");
    EXPECT_EQ(PriceExamRow("CT", "CBC1", rates, kHmo, ExamPriceSteps("CT")), QStringLiteral("0"));
}

// A window with a base price of its own lets the steps it chose replace or surcharge it.
TEST_F(ExamPriceTest, BaseAmountStandsUntilAChosenStepReplacesIt) {
    // Neither the patient number nor the room leads to a rate, so no step replaces the base amount
    // of 390.
    const PricedPatient nowhere{"9999999", "NOROOM", "I"};
    EXPECT_EQ(PriceExamRow("PT", "CPT1", kCbc, nowhere, ExamPriceSteps("PT"), "390"), QStringLiteral("390"));
    EXPECT_EQ(PriceExamRow("PT", "CPT1", kCbc, kRegular, ExamPriceSteps("PT"), "390"), QStringLiteral("330"));
    Switch("ICUAllowInternationalRate");
    MakeInternational(kRegular.IdNum);
    // Only the surcharge is passed as a step, so the class rate of 330 is left out and the base is
    // raised instead: 390 to 429.
    EXPECT_EQ(PriceExamRow("PT", "CPT1", kCbc, kRegular, InternationalSurcharge, "390"), QStringLiteral("429"));
}

TEST_F(ExamPriceTest, NoStepAppliesLeavesTheAmountEmpty) {
    const PricedPatient nowhere{"9999999", "NOROOM", "I"};
    // The result holds a value, an empty text; it is not the empty optional that reports a
    // failure.
    EXPECT_EQ(PriceExamRow("LB", "CBC1", kCbc, nowhere, ExamPriceSteps("LB")), QString());
}

// The guarantor lookup answers no row for a patient who pays personally: not an HMO patient, and nothing to report.
TEST_F(ExamPriceTest, PatientWithoutAGuarantorRowIsNotHmoAndNothingIsShown) {
    // All three HMO switches are on, so the guarantor lookup matters in each department; with no
    // row found, each must still end at the class rate of 330.
    for (const char* field : {"EnableICUHMORate", "HMOOverrideICURate", "ICUHMORateByRoomClass"}) Switch(field);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'NO-SUCH-ACCOUNT' WHERE IDNum = ?"),
                 {kRegular.IdNum});
    for (const char* dept : {"LB", "XR", "CT"})
        EXPECT_EQ(PriceExamRow(dept, "CBC1", kCbc, kRegular, ExamPriceSteps(dept)), QStringLiteral("330")) << dept;
}

// The ICU rate is read from this table once UseICURatesClinical is on. When that fails the price
// is withheld altogether, although the class rate of 330 was at hand, so a row is not charged at a
// wrong rate.
TEST_F(ExamPriceTest, FailedIcuRateIsReportedAndLeavesTheRowUnpriced) {
    Switch("UseICURatesClinical");
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoOtherRevenue"));
    prompter().ExpectMessageContaining(QStringLiteral("tbCoOtherRevenue"));
    EXPECT_FALSE(PriceExamRow("LB", "CBC1", kCbc, kRegular, ExamPriceSteps("LB")).has_value());
}

// Products of binary fractions carry tiny errors, 200 * 1.1 being slightly above 220, and these
// must not reach the text. Large amounts must not turn to exponent form or lose their decimals,
// and negative zero must lose its sign.
TEST(ExamAmountText, ShortestFormWithoutTrailingZeros) {
    EXPECT_EQ(ExamAmountText(200 * 1.1), "220");
    EXPECT_EQ(ExamAmountText(137.5 * 1.1), "151.25");
    EXPECT_EQ(ExamAmountText(1234567.5), "1234567.5");
    EXPECT_EQ(ExamAmountText(-0.0), "0");
}

} // namespace
