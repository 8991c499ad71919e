#include "core/ChargePrice.h"
#include "QuellmarTest.h"
#include "core/clsParameters.h"

#include <QStringList>

namespace {

using namespace modGlobals;

// The rate class of a service by the station's switches and the patient: the questions asked only where needed.
TEST(ServiceRateClass, BySwitchesAndPatient) {
    struct Case {
        ServiceClassSwitches switches;
        bool hmo;
        const char* patientClass;
        const char* expected;
    } cases[] = {
        {{false, false, false}, false, "D", "D"},
        {{false, false, false}, true, "D", "D"},  // HMO rates off: the room's class
        {{false, false, true}, true, "D", "H"},   // HMO rates on
        {{false, false, true}, false, "F", "F"},  // a special patient's class
        {{true, false, false}, true, "D", "Q"},   // ICU rates
        {{true, false, true}, true, "D", "Q"},    // ICU rates stand before the HMO without the override
        {{true, true, true}, true, "D", "H"},     // the HMO overrides the ICU rates
        {{true, true, true}, false, "D", "Q"},
        {{false, true, true}, true, "D", "H"},
        {{false, false, false}, false, "", ""},   // no class: the rate-by-class procedure decides
    };
    for (const Case& c : cases) {
        int patientAsked = 0;
        const QString rateClass = ServiceRateClass(
            c.switches, [&] { return c.hmo; },
            [&] {
                ++patientAsked;
                return QString::fromLatin1(c.patientClass);
            });
        EXPECT_EQ(rateClass, QString::fromLatin1(c.expected))
            << c.switches.useICURates << c.switches.hmoOverrideICURate << c.switches.enableHMORate << c.hmo;
        // The patient's own class is asked only when the ICU and HMO steps left none.
        EXPECT_EQ(patientAsked > 0, rateClass != u'Q' && !(c.switches.hmoOverrideICURate && c.switches.enableHMORate &&
                                                           c.hmo))
            << c.expected;
    }
}

TEST(ChargeAmounts, MarkupStatInternational) {
    EXPECT_DOUBLE_EQ(MarkedUpAmount(2, 50, 10), 110);
    EXPECT_DOUBLE_EQ(MarkedUpAmount(1, 100, 20), 120);
    EXPECT_DOUBLE_EQ(MarkedUpAmount(3, 100, 0), 300);
    // One unit's surcharge per row, not one per unit.
    EXPECT_DOUBLE_EQ(StatAmount(3, 100, 30, true), 330);
    EXPECT_DOUBLE_EQ(StatAmount(3, 100, 30, false), 300);
    EXPECT_DOUBLE_EQ(StatAmount(1, 12.5, 0, true), 12.5);
    EXPECT_EQ(ExamAmountText(InternationalPrice(200)), QStringLiteral("220"));
    EXPECT_EQ(ExamAmountText(InternationalPrice(12.5)), QStringLiteral("13.75"));
}

// The oxygen bands: computation type 1 charges the quantity; the others charge by the PSI drawn.
TEST(ChargeAmounts, OxygenBandsPerComputationType) {
    struct Case {
        int type;
        double quantity;
        int psi;
        double amount;
        bool dropped;
    } cases[] = {
        {1, 150, 150, 150 * 400, false}, {1, 1, 0, 400, false},   {0, 1, 0, 400, true},   {0, 40, 40, 400, false},
        {0, 99, 99, 400, false},         {0, 100, 100, 400, false}, {0, 150, 150, 600, false}, {2, 250, 250, 1000, false},
        {2, 1, -3, 400, true},
    };
    for (const Case& c : cases) {
        const OxygenAmount a = PSIOxygenAmount(c.type, c.quantity, 400, c.psi);
        EXPECT_DOUBLE_EQ(a.amount, c.amount) << c.type << " " << c.psi;
        EXPECT_EQ(a.readingDropped, c.dropped) << c.type << " " << c.psi;
    }
}

TEST(ChargeAmounts, OnlyAWholeNumberTextIsAQuantity) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"3", 3}, {" 150", 150}, {"1.5", 1.5}, {"1/2", std::nullopt}, {"1..5", std::nullopt},
                 {"", std::nullopt}, {"2x", std::nullopt}, {"1,000", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(StrictNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

const ExamRates kVentilator = {"3000", "3200", "3400", "3600", "3800", "2500", "3300", "2900"};

class ChargePriceTest : public QuellmarTest {
protected:
    void Switch(const char* field) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                     {QLatin1String(field)});
        clsParameters::Shared().LoadParameters();
    }
};

// The unit price by class: the catalogue's own rate for A to H, the ICU rate for Q, the procedure for the rest.
TEST_F(ChargePriceTest, ServiceUnitPriceByClass) {
    const PricedPatient patient{"2612001", "ICU-01", "I"};
    const PricedPatient outPatient{"2612101B", "", "O"};
    struct Case {
        const char* rateClass;
        const PricedPatient* who;
        const char* expected;
    } cases[] = {
        {"A", &patient, "3000"}, {"B", &patient, "3200"},    {"G", &patient, "3300"},
        {"H", &patient, "2900"}, {"H", &outPatient, "2900"}, {"Q", &patient, "3700"},
    };
    for (const Case& c : cases) {
        const auto price = ServiceUnitPrice(QString::fromLatin1(c.rateClass), kVentilator, *c.who,
                                            QStringLiteral("IC"), QStringLiteral("MVEN"));
        ASSERT_TRUE(price.has_value()) << c.rateClass;
        EXPECT_EQ(*price, QString::fromLatin1(c.expected)) << c.rateClass;
    }
    // A class outside A to H, or none, goes to the rate-by-class procedure (the room's class D here).
    for (const char* other : {"I", ""}) {
        const auto price =
            ServiceUnitPrice(QString::fromLatin1(other), kVentilator, patient, QStringLiteral("IC"), QStringLiteral("MVEN"));
        ASSERT_TRUE(price.has_value());
        EXPECT_EQ(*price, QStringLiteral("3600")) << other;
    }
}

TEST_F(ChargePriceTest, ServiceRateClassOfThePatient) {
    const PricedPatient patient{"2612001", "ICU-01", "I"};
    EXPECT_EQ(ServiceRateClassOf(patient), QStringLiteral("D"));
    Switch("UseICURates");
    EXPECT_EQ(ServiceRateClassOf(patient), QStringLiteral("Q"));
}

TEST_F(ChargePriceTest, DoctorFeeRateTypeByKindOfStay) {
    EXPECT_EQ(DoctorFeeRateType(QStringLiteral("2612001"), QStringLiteral("ICU-01")), QStringLiteral("D"));
}

} // namespace
