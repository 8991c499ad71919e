/*
 * Checks the case-rate lookups against the demo database: how a package amount is split between
 * hospital and professional fee, which package or description belongs to a code, and whether a
 * code is valid. Codes that are not found give empty text or false, while database errors are
 * thrown to the caller. The second fixture checks how a grid is filled with diagnosis
 * descriptions, either from the rows kept for a code or from the parts of a text separated by
 * semicolons. Its grid outlives each call, so a fill must also clear what the one before left.
 */
#include "core/CaseRates.h"
#include "QuellmarTest.h"
#include "platform/ui/FlexGrid.h"

namespace {

using namespace modGlobals;

using CaseRatesTest = QuellmarTest;

// ---- the hospital's and the professional fees' shares ----

TEST_F(CaseRatesTest, SharesSplitThePackageByCaseRateNumberAndPercentage) {
    // Each package isolates one rule: a second case rate at 50 percent, one at another percentage,
    // null fee and percentages, and amounts with fractions.
    Db().Execute(QStringLiteral(
        "INSERT INTO MEDICARE..tbMedPackage (PackageID, Package, Amount, PF, HCIPercentage, PFPercentage, "
        "CaseRatePercentage, isAllowSecondCR) VALUES "
        "('T-HALF', 'half', 10000, 3000, 35, 15, 50, 1), ('T-FULL', 'full', 10000, 3000, 35, 15, 100, 1), "
        "('T-NOPF', 'no fee', 12000, NULL, NULL, NULL, NULL, 0), "
        "('T-ODD', 'odd', 1234.5, 234.25, 33.3, 16.7, 50, 1)"));
    // T-HALF as first case rate gives the fee its fixed 3000 and the hospital the rest, 10000 -
    // 3000 = 7000. As second case rate both come from the full amount: 35 percent is 3500 and 15
    // percent is 1500. T-ODD shows that fractions are kept: 1234.5 - 234.25 = 1000.25. An unknown
    // package gives empty text, which callers can tell from the "0" of a null fee.
    const struct {
        const char* package;
        qint16 caseRate;
        const char* hci;
        const char* pf;
    } cases[] = {
        {"T-HALF", 1, "7000", "3000"}, {"T-HALF", 2, "3500", "1500"}, // a second case rate at 50 %: each side its
                                                                      // percentage of the amount
        {"T-FULL", 2, "7000", "3000"},                                // any other percentage: as a first case rate
        {"T-HALF", 3, "7000", "3000"},                                // any other number: as a first case rate
        {"T-NOPF", 1, "12000", "0"},                                  // a null fee gives the hospital everything
        {"T-NOPF", 2, "12000", "0"},   {"T-ODD", 1, "1000.25", "234.25"}, {"NOSUCH", 1, "", ""},
    };
    for (const auto& c : cases) {
        // The amounts are compared as text, so a change of format such as "7000.00" fails here
        // even when the value is right.
        EXPECT_EQ(GetCaseRateHCIAmount(QLatin1String(c.package), c.caseRate), QLatin1String(c.hci))
            << c.package << c.caseRate;
        EXPECT_EQ(GetCaseRatePFAmount(QLatin1String(c.package), c.caseRate), QLatin1String(c.pf))
            << c.package << c.caseRate;
    }
}

// ---- single-value lookups and tests ----

TEST_F(CaseRatesTest, LookupsFindPackagesAndDescriptionsByCode) {
    // The lookups run while this table is being built, before the first comparison, so one that
    // throws ends the whole test instead of failing its own row.
    const struct {
        const char* what;
        QString got;
        const char* expected;
    } cases[] = {
        {"package of an RVS code", GetPackageIDByRVS(QStringLiteral("47562")), "PCR-CHO"},
        {"package name of an RVS code", GetCaseRatePackageByRVS(QStringLiteral("47562")), "Cholecystectomy"},
        {"RVS code without package", GetPackageIDByRVS(QStringLiteral("31500")), ""},
        {"its package name", GetCaseRatePackageByRVS(QStringLiteral("31500")), ""},
        {"unknown RVS code", GetCaseRatePackageByRVS(QStringLiteral("00000")), ""},
        {"package of an ICD code", GetPackageIDByICD(QStringLiteral("I21.9")), "MCR-AMI"},
        {"package name", GetPackageName(QStringLiteral("MCR-PNH")), "Pneumonia, High Risk"},
        {"RVS unit", GetRVSUnit(QStringLiteral("90935")), "15.5"},
        {"RVS description", GetRVSDescription(QStringLiteral("90935")), "Hemodialysis procedure"},
        {"case-rate ICD description", GetCaseRateICDDescription(QStringLiteral("I21.9")),
         "Acute myocardial infarction; unspecified"},
        {"ICD description", GetICDDescription(QStringLiteral("K25.4")),
         "Gastric ulcer, chronic or unspecified with haemorrhage"},
        {"patient's ICD description", GetPatientICDDescription(QStringLiteral("I21.9"), QStringLiteral("2612001")),
         "Acute anterior wall myocardial infarction"},
        {"patient's RVS description", GetPatientRVSDescription(QStringLiteral("31500"), QStringLiteral("2612002")),
         "Emergency intubation"},
        {"another patient's code", GetPatientICDDescription(QStringLiteral("I21.9"), QStringLiteral("2612002")), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, QLatin1String(c.expected)) << c.what;
}

TEST_F(CaseRatesTest, TypedCodesAreBoundNotPasted) {
    // Pasted into the statement, the quote would end the literal and the OR would match every row.
    // Bound, the whole text is one code that matches nothing.
    EXPECT_EQ(GetICDDescription(QStringLiteral("x' OR '1'='1")), QString());
    EXPECT_FALSE(IsCaseRateICDValid(QStringLiteral("x' OR '1'='1")));
    // Here a pasted text would add a row of its own and answer MCR-AMI.
    EXPECT_EQ(GetPackageIDByRVS(QStringLiteral("' UNION SELECT 'MCR-AMI")), QString());
}

// One source is enough: K25.4 passes without a case rate and J18.91 without a diagnosis entry.
// B20.9 fails because its case rate is inactive and no diagnosis entry makes up for it.
TEST_F(CaseRatesTest, ICDCodeIsValidAsDiagnosisOrActiveCaseRate) {
    const struct {
        const char* code;
        bool valid;
    } cases[] = {
        {"K25.4", true},  // diagnosis master only
        {"J18.91", true}, // active case rate only
        {"B20.9", false}, // case rate that is no longer active
        {"Z99.9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCaseRateICDValid(QLatin1String(c.code)), c.valid) << c.code;
}

TEST_F(CaseRatesTest, SecondCaseRateAndActualClaimTests) {
    EXPECT_TRUE(IsSecondCaseRateAllowed(QStringLiteral("MCR-AMI")));
    EXPECT_FALSE(IsSecondCaseRateAllowed(QStringLiteral("MCR-PNH")));
    EXPECT_TRUE(HasMedicareActual(QStringLiteral("2612003")));
    EXPECT_FALSE(HasMedicareActual(QStringLiteral("2612001")));
}

TEST_F(CaseRatesTest, DatabaseErrorsReachTheCaller) {
    // A missing table stands for any failed query. The error must not turn into the empty text
    // that means an unknown code.
    Db().Execute(QStringLiteral("DROP TABLE MEDICARE..tbMedPackage"));
    EXPECT_THROW(GetCaseRateHCIAmount(QStringLiteral("MCR-AMI"), 1), db::Error);
    EXPECT_THROW(GetPackageName(QStringLiteral("MCR-AMI")), db::Error);
}

// ---- the diagnosis-description chooser ----

class SubDescriptionsTest : public QuellmarTest {
protected:
    // Reads column 0 from row 1 on, leaving out the header. A grid with one blank row therefore
    // gives a list with one empty string, not an empty list.
    QStringList Rows() const {
        QStringList rows;
        for (int r = 1; r < grid.Rows(); ++r)
            rows << grid.TextMatrix(r, 0);
        return rows;
    }
    ui::FlexGrid grid;
};

TEST_F(SubDescriptionsTest, CodeWithSubDescriptionsListsThemInOrderAndIgnoresTheText) {
    // The blanks around the code are trimmed before the search. The text "a; b" would give two
    // rows of its own, so their absence shows that the rows kept for the code come first.
    EXPECT_TRUE(GetPHICSubDescriptions(grid, QStringLiteral("a; b"), QStringLiteral(" J18.91 "), 34));
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Description"));
    // The expected order is not alphabetical, since sepsis stands before respiratory failure;
    // sorting by text would break it.
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("Pneumonia, high risk, in the immunocompromised"),
                                   QStringLiteral("Pneumonia, high risk, with sepsis"),
                                   QStringLiteral("Pneumonia, high risk, with respiratory failure")}));
}

TEST_F(SubDescriptionsTest, DescriptionPartsFillTheChooserByMode) {
    // I21.9 falls back on the text here. The result tells whether there is something to choose, so
    // it is true only for two or more parts. A single part is listed in mode 0, but mode 34 leaves
    // the row blank. Parts are trimmed: "Acute myocardial infarction;  unspecified " gives two
    // rows without outer blanks.
    const struct {
        const char* text;
        qint16 mode;
        bool choice;
        QStringList rows;
    } cases[] = {
        {"Acute myocardial infarction", 34, false, {QString()}}, // header and one empty row
        {"Acute myocardial infarction", 0, false, {QStringLiteral("Acute myocardial infarction")}},
        {"Acute myocardial infarction;  unspecified ",
         34,
         true,
         {QStringLiteral("Acute myocardial infarction"), QStringLiteral("unspecified")}},
        {"a;b;c", 0, true, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"", 0, false, {QString()}},
    };
    for (const auto& c : cases) {
        // Starting with five rows makes leftovers visible: a fill that did not shrink the grid
        // would return extra rows below.
        grid.SetRows(5); // what an earlier call left
        EXPECT_EQ(GetPHICSubDescriptions(grid, QLatin1String(c.text), QStringLiteral("I21.9"), c.mode), c.choice)
            << c.text;
        EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Description")) << c.text;
        EXPECT_EQ(Rows(), c.rows) << c.text << " mode " << c.mode;
    }
}

} // namespace
