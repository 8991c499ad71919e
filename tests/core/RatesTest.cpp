/*
 * Checks how a price is found: a room or a patient's special code gives a class letter, and the
 * class picks the price column or fee. Further tests cover the HMO, international and senior
 * checks on a patient. The price lookups return optional values, where zero is an answer and an
 * empty optional leaves the row unpriced. The failure tests drop tables to show which lookups
 * report an error and return, and which let it reach the caller.
 */
#include "core/Rates.h"
#include "QuellmarTest.h"
#include "core/clsParameters.h"

namespace {

using namespace modGlobals;

// Adds helpers that change a setting or a patient's code before a lookup runs. They write to the
// test database, so they must be called ahead of the lookup under test.
class RatesTest : public QuellmarTest {
protected:
    void UseICURateField() {
        Db().Execute(QStringLiteral(
            "INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('UseHMOICURateField', '1', '1')"));
        // The settings are held in a shared object, so they are loaded again after the insert for
        // the new row to count.
        clsParameters::Shared().LoadParameters();
    }
    // Table and column names cannot be bound in SQL, so they are put into the text, while the
    // value is bound and may be null. Both test numbers are in the condition, so one call serves
    // either table; a number the table lacks simply matches no row.
    void SetSpecial(const char* column, const QVariant& value, const char* table = "tbPatient2") {
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..%1 SET %2 = ? WHERE IDNum IN ('2612001', '2612050B')")
                         .arg(QLatin1String(table), QLatin1String(column)),
                     {value});
    }
};

// ---- rate classes ----

TEST_F(RatesTest, RoomClassComesFromTheRoomFile) {
    // Blanks around the room are ignored. An unknown room gives an empty class, not an error.
    EXPECT_EQ(GetRoomClassID(QStringLiteral(" ICU-01 ")), QStringLiteral("D"));
    EXPECT_EQ(GetRoomClassID(QStringLiteral("ICU-05")), QStringLiteral("E"));
    EXPECT_EQ(GetRoomClassID(QStringLiteral("NOROOM")), QString());
}

TEST_F(RatesTest, PatientRateClassFollowsTheSpecialPatientCode) {
    // "D" is the class of room ICU-01, so it marks the cases that fall back to the room, while "A"
    // and "F" are fixed. For code 0, "O" gives "A", but " O" is not equal to "O" and falls back to
    // "D".
    const struct {
        QVariant isSpecial;
        const char* type;
        const char* expected;
    } cases[] = {
        {0, "I", "D"},                          // regular in-patient: the room's class
        {0, "O", "A"},                          // regular out-patient: class A, whatever the room
        {0, " O", "D"},                         // the type test is on the argument as passed
        {1, "I", "F"},                          // special: foundation rate
        {9, "O", "F"},  {db::Null<int>(), "I", "D"}, // null: the room's class
        {5, "I", "D"},
    };
    for (const auto& c : cases) {
        // The code is set in both tables because the lookup may read the admission or the visit,
        // depending on the type.
        SetSpecial("isSpecial", c.isSpecial);
        SetSpecial("isSpecial", c.isSpecial, "tbOutPatient");
        // Trimmed only to choose the patient, so " O" still uses the visit number. The lookup
        // itself gets the type with its blank.
        const QString id =
            QLatin1String(c.type).trimmed() == u'O' ? QStringLiteral("2612050B") : QStringLiteral("2612001");
        EXPECT_EQ(GetPatientRateClass(id, QLatin1String(c.type), QStringLiteral("ICU-01")), QLatin1String(c.expected))
            << c.isSpecial.toString().toStdString() << " " << c.type;
    }
    // Without a row: the room's class.
    EXPECT_EQ(GetPatientRateClass(QStringLiteral("9999999"), QStringLiteral("I"), QStringLiteral("ICU-05")),
              QStringLiteral("E"));
}

TEST_F(RatesTest, FoundationRateClassFollowsTheFoundationCode) {
    // Codes "1" and "JC" give the foundation class "F", while null and the unknown "XY" fall back
    // to the room's "D". An out-patient with code "0" gets "B" here, not the "A" of the test
    // above.
    const struct {
        QVariant marrowby;
        const char* type;
        const char* expected;
    } cases[] = {
        {QStringLiteral("0"), "I", "D"},  {QStringLiteral("0"), "O", "B"}, {QStringLiteral("1"), "I", "F"},
        {QStringLiteral("JC"), "O", "F"}, {db::Null<QString>(), "I", "D"},          {QStringLiteral("XY"), "I", "D"},
    };
    for (const auto& c : cases) {
        SetSpecial("marrowby", c.marrowby);
        SetSpecial("marrowby", c.marrowby, "tbOutPatient");
        const QString id = QLatin1String(c.type) == u'O' ? QStringLiteral("2612050B") : QStringLiteral("2612001");
        EXPECT_EQ(GetMarrowbyType(id, QLatin1String(c.type), QStringLiteral("ICU-01")), QLatin1String(c.expected))
            << c.marrowby.toString().toStdString() << " " << c.type;
    }
    // Without a row: class A, not the room's class.
    EXPECT_EQ(GetMarrowbyType(QStringLiteral("9999999"), QStringLiteral("I"), QStringLiteral("ICU-05")),
              QStringLiteral("A"));
}

TEST_F(RatesTest, OutPatientRateType) {
    // The rate type is kept for visits; an admission number gets an empty one.
    EXPECT_EQ(GetOPDRateType(QStringLiteral("2612050B")), QStringLiteral("B"));
    EXPECT_EQ(GetOPDRateType(QStringLiteral("2612001")), QString());
}

// ---- patient tests ----

TEST_F(RatesTest, HMOInternationalAndSeniorPatients) {
    EXPECT_TRUE(IsHMOClassPatient(QStringLiteral("2612002")));
    EXPECT_TRUE(IsHMOPatientForRequest(QStringLiteral(" 2612002 ")));
    EXPECT_FALSE(IsHMOClassPatient(QStringLiteral("2612005")));      // a company, not an HMO
    EXPECT_FALSE(IsHMOPatientForRequest(QStringLiteral("9999999"))); // no row
    EXPECT_TRUE(IsInternationalPatient(QStringLiteral("2612008")));
    EXPECT_FALSE(IsInternationalPatient(QStringLiteral("2612001")));
    // The flag belongs to the patient's master row, found by hospital number, while the check
    // takes an admission number. Null and lower-case 'y' both count as not international.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET isInternational = NULL WHERE HospNum = '00100008'"));
    EXPECT_FALSE(IsInternationalPatient(QStringLiteral("2612008")));
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbMaster SET isInternational = 'y' WHERE HospNum = '00100008'"));
    EXPECT_FALSE(IsInternationalPatient(QStringLiteral("2612008")));
    EXPECT_TRUE(IsSeniorCitizen(QStringLiteral("2612005")));
    EXPECT_FALSE(IsSeniorCitizen(QStringLiteral("2612001")));
    // Trapped failures also answer false, so this confirms that the false answers above came from
    // the data.
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(RatesTest, FailedPatientTestsShowTheErrorAndAnswerFalse) {
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoCompany"));
    Db().Execute(QStringLiteral("DROP TABLE PATIENT_DATA..tbMaster"));
    // One message for each of the three calls that trap. IsSeniorCitizen throws instead and shows
    // none.
    prompter()
        .ExpectMessageContaining(kCommonError)
        .ExpectMessageContaining(kCommonError)
        .ExpectMessageContaining(kCommonError);
    EXPECT_FALSE(IsHMOClassPatient(QStringLiteral("2612002")));
    EXPECT_FALSE(IsHMOPatientForRequest(QStringLiteral("2612002")));
    EXPECT_FALSE(IsInternationalPatient(QStringLiteral("2612008")));
    EXPECT_THROW(IsSeniorCitizen(QStringLiteral("2612005")), db::Error);
}

// ---- rates ----

TEST_F(RatesTest, RateByClassPricesFromTheRoomsClassColumn) {
    // The room gives the class and the class gives the price: ICU-01 is "D", so CBC1 costs 330,
    // and ICU-05 is "E", so it costs 360. The department decides where the item is looked for:
    // MED02 costs 450 under "PH" but 0 under "LB".
    const struct {
        const char* room;
        const char* department;
        const char* item;
        double rate;
    } cases[] = {
        {"ICU-01", "LB", "CBC1", 330},    // class D
        {"ICU-05", "LB", "CBC1", 360},    // class E
        {"201", "XR", "CXR1", 500},       // class B
        {"ICU-01", "PH", "MED02", 450}, // a medicine of a pharmacy department
        {"ICU-01", "CS", "CSR03", 490}, // a supply of central supply
        {"ICU-01", "LB", "MED02", 0},   // not a laboratory exam
        {"ICU-01", "LB", "NONE", 0},      // absent
        {"NOROOM", "LB", "CBC1", 0},      // no class: no rate
    };
    for (const auto& c : cases) {
        const auto rate = GetRateByClass(QStringLiteral("2612001"), QLatin1String(c.room), QLatin1String(c.department),
                                         QLatin1String(c.item));
        // Stops the test here on an empty optional, since reading its value on the next line would
        // be undefined.
        ASSERT_TRUE(rate.has_value()) << c.item;
        EXPECT_DOUBLE_EQ(*rate, c.rate) << c.room << " " << c.department << " " << c.item;
    }
}

TEST_F(RatesTest, ICURateFieldSwitchPricesBothClassLookupsFromTheICUColumns) {
    UseICURateField();
    // With the switch on, the room's class plays no part: "NOROOM" gave 0 in the table above and
    // gives 350 here.
    EXPECT_DOUBLE_EQ(
        GetRateByClass(QString(), QStringLiteral("NOROOM"), QStringLiteral("LB"), QStringLiteral("CBC1")).value(), 350);
    EXPECT_DOUBLE_EQ(GetHMORateByClass(QStringLiteral("2612002"), QStringLiteral("ICU-02"), QStringLiteral("LB"),
                                       QStringLiteral("CBC1"))
                         .value(),
                     320);
}

TEST_F(RatesTest, HMORateOnlyForHMOPatients) {
    EXPECT_DOUBLE_EQ(GetHMORateByClass(QStringLiteral("2612002"), QStringLiteral("ICU-02"), QStringLiteral("LB"),
                                       QStringLiteral("ABG1"))
                         .value(),
                     1050);
    // Empty here means that no HMO rate applies to this patient. It is not a failure, which this
    // lookup reports by throwing.
    EXPECT_FALSE(GetHMORateByClass(QStringLiteral("2612001"), QStringLiteral("ICU-01"), QStringLiteral("LB"),
                                   QStringLiteral("ABG1")));
}

TEST_F(RatesTest, ICUAndHMOICURates) {
    EXPECT_DOUBLE_EQ(GetICURate(QStringLiteral("IC"), QStringLiteral("MVEN")).value(), 3700);
    // Trailing blanks do not count, as on the server; leading ones make another code.
    EXPECT_DOUBLE_EQ(GetICURate(QStringLiteral("IC "), QStringLiteral("MVEN")).value(), 3700);
    EXPECT_DOUBLE_EQ(GetICURate(QStringLiteral(" IC"), QStringLiteral("MVEN")).value(), 0);
    // An unknown item gives zero and not an empty optional, as with the ICU rate.
    EXPECT_DOUBLE_EQ(GetHMOICURate(QStringLiteral("IC"), QStringLiteral("MVEN")).value(), 3500);
    EXPECT_DOUBLE_EQ(GetHMOICURate(QStringLiteral("IC"), QStringLiteral("NONE")).value(), 0);
}

TEST_F(RatesTest, PackageRateByClassAsThePriceCellShowsIt) {
    // The amount comes back as text, with a leading blank where a minus sign would stand: 1500 is
    // " 1500" and -250 is "-250". Blanks around the class are dropped, but its case counts, so "a"
    // finds nothing. A class or package without an amount gives an empty string, which is still a
    // value.
    const struct {
        const char* package;
        const char* rateClass;
        const char* text;
    } cases[] = {
        {"CVCP", "A", " 1500"}, {"CVCP", " C ", " 1999.5"}, {"NEGP", "B", "-250"}, {"CVCP", "F", ""},
        {"CVCP", "H", ""},      {"CVCP", "Q", ""},          {"CVCP", "a", ""},     {"NONE", "A", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPackageRateByClass(QLatin1String(c.package), QLatin1String(c.rateClass)).value(),
                  QLatin1String(c.text))
            << c.package << " " << c.rateClass;
}

TEST_F(RatesTest, DoctorsFees) {
    EXPECT_DOUBLE_EQ(GetDoctorRate(QStringLiteral("101"), QStringLiteral("D")).value(), 3500);
    // A doctor without a fee for the class gives zero, not an empty optional.
    EXPECT_DOUBLE_EQ(GetDoctorRate(QStringLiteral("101"), QStringLiteral("C")).value(), 0);
    EXPECT_TRUE(DoctorHasBillRate(QStringLiteral("103")));
    EXPECT_FALSE(DoctorHasBillRate(QStringLiteral("105"))); // inactive
    EXPECT_FALSE(DoctorHasBillRate(QStringLiteral("106"))); // zero amount
    EXPECT_FALSE(DoctorHasBillRate(QStringLiteral("101")));
}

TEST_F(RatesTest, FailedPriceLookupShowsTheErrorAndLeavesTheRowUnpriced) {
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoOtherRevenue"));
    Db().Execute(QStringLiteral("DROP TABLE INVENTORY..tbInvPackage"));
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoDoctorRate"));
    // Five of the calls below trap their error and show it. The HMO class rate throws instead, so
    // it must not be counted here.
    for (int i = 0; i < 5; ++i)
        prompter().ExpectMessageContaining(kCommonError);
    EXPECT_FALSE(
        GetRateByClass(QString(), QStringLiteral("ICU-01"), QStringLiteral("LB"), QStringLiteral("CBC1")).has_value());
    // The HMO rate's failure reaches the window that prices, which reports it.
    EXPECT_THROW(GetHMORateByClass(QStringLiteral("2612002"), QStringLiteral("ICU-02"), QStringLiteral("LB"),
                                   QStringLiteral("CBC1")),
                 std::exception);
    // An empty result keeps a failed lookup apart from a price of zero, which would look like a
    // real answer.
    EXPECT_FALSE(GetICURate(QStringLiteral("IC"), QStringLiteral("MVEN")).has_value());
    EXPECT_FALSE(GetHMOICURate(QStringLiteral("IC"), QStringLiteral("MVEN")).has_value());
    EXPECT_FALSE(GetPackageRateByClass(QStringLiteral("CVCP"), QStringLiteral("A")).has_value());
    EXPECT_FALSE(GetDoctorRate(QStringLiteral("101"), QStringLiteral("D")).has_value());
}

TEST_F(RatesTest, FailedRoomClassLeavesTheRowUnpriced) {
    // The price tables stay in place; only the step from room to class fails. That gives an empty
    // result and one message, whereas a room that is merely unknown gives a rate of zero.
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoRoom"));
    prompter().ExpectMessageContaining(kCommonError);
    EXPECT_FALSE(
        GetRateByClass(QString(), QStringLiteral("ICU-01"), QStringLiteral("LB"), QStringLiteral("CBC1")).has_value());
}

TEST_F(RatesTest, ItemCodesAreBoundNotPasted) {
    // Pasted into the statement, the quote would end the string and the condition '1'='1' would
    // hold for every row, so some rate would come back. Bound, the whole text is one code that
    // matches no item.
    EXPECT_DOUBLE_EQ(GetICURate(QStringLiteral("IC"), QStringLiteral("x' OR '1'='1")).value(), 0);
    EXPECT_DOUBLE_EQ(GetHMOICURate(QStringLiteral("IC"), QStringLiteral("x' OR '1'='1")).value(), 0);
}

} // namespace
