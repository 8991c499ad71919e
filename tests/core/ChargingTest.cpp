/*
 * Exercises the rules behind posting a charge: department and item lookups, checks before saving,
 * revocation of requests, the charge slip counter, credit memos and the patient's credit line.
 * Most tests change demo rows and then compare the answer, the messages shown and any global the
 * call sets. Failures take two forms that callers must tell apart: many checks show the common
 * error and answer false or zero, while the revenue location lookup throws. The credit line tests
 * build on each other, from the single parts to the decision that allows or refuses a save.
 */
#include "core/Charging.h"
#include "QuellmarTest.h"
#include "core/HospitalSettings.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>

namespace {

using namespace modGlobals;

using ChargingTest = QuellmarTest;

// ---- charge-line attributes and item checks ----

TEST_F(ChargingTest, DepartmentAttributes) {
    EXPECT_EQ(GetARCode(QStringLiteral("LB"), QStringLiteral("ICU"), QStringLiteral("1")), QStringLiteral("1120-LB"));
    // The last argument chooses between two codes of the department: "1" gives 1120-LB and "2"
    // gives 1120-LB-R. Blanks around the department are trimmed.
    EXPECT_EQ(GetARCode(QStringLiteral(" LB "), QStringLiteral("ICU"), QStringLiteral("2")),
              QStringLiteral("1120-LB-R"));
    EXPECT_EQ(GetARCode(QStringLiteral("CS"), QStringLiteral("ICU"), QStringLiteral("1")), QString()); // null code
    EXPECT_EQ(GetARCode(QStringLiteral("US"), QStringLiteral("ICU"), QStringLiteral("1")), QString());
    EXPECT_TRUE(IsPharmacyRevenue(QStringLiteral("PI")));
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral("CS")));
    EXPECT_TRUE(IsPharmacyRevenue(QStringLiteral("PH "))); // trailing blanks do not count, as on the server
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral(" PH"))); // leading ones do
    EXPECT_EQ(GetLocationInventoryType(QStringLiteral("CSR")), QStringLiteral("C"));
    EXPECT_EQ(GetLocationInventoryType(QStringLiteral("MPHARM")), QStringLiteral("P"));
    EXPECT_EQ(GetLocationInventoryType(QStringLiteral("NOWHERE")), QString());
    EXPECT_TRUE(GetInventorySwitch89());
    // A null switch value reads as off and raises no error.
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvSwitch SET KeyValue = NULL WHERE IDKey = '89'"));
    EXPECT_FALSE(GetInventorySwitch89());
}

// The location is handed over in the global RevenueLocationID, so the order of these calls
// matters: each check sees what the call before it left.
TEST_F(ChargingTest, RevenueLocationIsKeptForUnknownCodesAndEmptiedForCodesWithoutOne) {
    EXPECT_TRUE(GetRevenueLocationID(QStringLiteral(" PH ")));
    EXPECT_EQ(RevenueLocationID, QStringLiteral("MPHARM"));
    // An unknown code answers false but leaves MPHARM from the call before, so a caller that
    // ignores the result would go on with another department's location.
    EXPECT_FALSE(GetRevenueLocationID(QStringLiteral("ZZ")));
    EXPECT_EQ(RevenueLocationID, QStringLiteral("MPHARM"));
    EXPECT_FALSE(GetRevenueLocationID(QStringLiteral("OR"))); // empty location
    EXPECT_EQ(RevenueLocationID, QString());
    // Fills the global again, so that the next call shows that a null location really clears it.
    EXPECT_TRUE(GetRevenueLocationID(QStringLiteral("CS")));
    EXPECT_FALSE(GetRevenueLocationID(QStringLiteral("LB"))); // null location
    EXPECT_EQ(RevenueLocationID, QString());
}

TEST_F(ChargingTest, ItemChecks) {
    EXPECT_TRUE(IsPNFItem(QStringLiteral("MED02")));
    EXPECT_FALSE(IsPNFItem(QStringLiteral("MED04")));
    EXPECT_TRUE(IsZPackageCaseRateItem(QStringLiteral("CAPD1")));
    EXPECT_FALSE(IsZPackageCaseRateItem(QStringLiteral("MED02")));
    EXPECT_FALSE(IsZPackageCaseRateItem(QStringLiteral("x' OR '1'='1")));
}

TEST_F(ChargingTest, LastPeritonealDialysisTransaction) {
    EXPECT_TRUE(GetLastPDTransaction(QStringLiteral("00100013")));
    EXPECT_EQ(LastPDTransactionText, QStringLiteral("12/02/2026 Z-package first month: 30 bags issued"));
    // A patient without a transaction clears the text, so the note of the patient before does not
    // stay on display.
    EXPECT_FALSE(GetLastPDTransaction(QStringLiteral("00100001")));
    EXPECT_EQ(LastPDTransactionText, QString());
}

TEST_F(ChargingTest, FailedItemChecksShowTheErrorAndAnswerFalse) {
    Db().Execute(QStringLiteral("DROP TABLE INVENTORY..tbInvMaster"));
    Db().Execute(QStringLiteral("DROP TABLE CAPD..tbCAPDWare_Invent"));
    Db().Execute(QStringLiteral("DROP TABLE CAPD..tbCAPDTransactions"));
    Db().Execute(QStringLiteral("DROP TABLE BUILD_FILE..tbCoRevenueCode"));
    // One message for each of the four checks below that catch their error. The revenue location
    // lookup at the end is not counted, because it throws instead.
    for (int i = 0; i < 4; ++i)
        prompter().ExpectMessageContaining(kCommonError);
    EXPECT_FALSE(IsPNFItem(QStringLiteral("MED02")));
    EXPECT_FALSE(IsZPackageCaseRateItem(QStringLiteral("CAPD1")));
    // The old text is planted to show that a failed query clears it too.
    LastPDTransactionText = QStringLiteral("old");
    EXPECT_FALSE(GetLastPDTransaction(QStringLiteral("00100013")));
    EXPECT_EQ(LastPDTransactionText, QString());
    EXPECT_FALSE(IsPharmacyRevenue(QStringLiteral("PH")));
    EXPECT_THROW(GetRevenueLocationID(QStringLiteral("PH")), db::Error);
}

// ---- save-time checks ----

TEST_F(ChargingTest, GridHasICItemReadsTrimmedDepartmentsBelowTheHeader) {
    ui::FlexGrid grid;
    // The department is read from column 1.
    grid.SetCols(8);
    grid.SetRows(2);
    grid.SetTextMatrix(0, 1, QStringLiteral("IC")); // the header row never counts
    EXPECT_FALSE(GridHasICItem(grid));
    const struct {
        const char* department;
        bool found;
    } cases[] = {{" IC ", true}, {"IC", true}, {"ic", false}, {"LB", false}, {"", false}};
    for (const auto& c : cases) {
        // The header and two lines. LB stands first, so the search has to go on to the last row to
        // find IC.
        grid.SetRows(3);
        grid.SetTextMatrix(1, 1, QStringLiteral("LB"));
        grid.SetTextMatrix(2, 1, QLatin1String(c.department));
        EXPECT_EQ(GridHasICItem(grid), c.found) << c.department;
    }
    // With only the header left there is no line to read and the answer is false.
    grid.SetRows(1);
    EXPECT_FALSE(GridHasICItem(grid));
}

TEST_F(ChargingTest, ReferenceNumberIsUsedAnywhereItWasPosted) {
    // One hit in any of the places is enough. The number is trimmed first, and the last row shows
    // the answer when no place holds it.
    const struct {
        const char* refNum;
        bool used;
    } cases[] = {
        {"ICU-0001201", true},  // the in-patient daily bill
        {"OPD-0000451", true},  // an out-patient charge
        {" CS-0009931 ", true}, // only a charge slip of an out-patient charge
        {"CS-200114", true},    // the stock card
        {"ICU-0009999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRefNumUsed(QLatin1String(c.refNum)), c.used) << c.refNum;
}

TEST_F(ChargingTest, ReceivableUpdateAllowedUntilTheAccountIsInvoiced) {
    EXPECT_TRUE(CheckReceivableUpdate(QStringLiteral("2612001")));
    EXPECT_FALSE(CheckReceivableUpdate(QStringLiteral("2612003")));
    EXPECT_FALSE(CheckReceivableUpdate(QStringLiteral("9999999")));
}

// ---- revocation ----

TEST_F(ChargingTest, RequestRevocationByStationAndStatus) {
    const QString revoked =
        QStringLiteral("Item(s)/exam(s) requested has been revoked By: HN2001 at 12/11/2026 01:30:00 PM");
    const QString processed =
        QStringLiteral("Item(s)/exam(s) requested has been processed By: XRAY01 at 12/10/2026 05:30:00 PM");
    const QString otherStation = QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ER");
    // A pending request of another station is refused unless crossing is allowed. Crossing lifts
    // only the station check: RQ-26-000461 is still refused because it was already revoked. An
    // unknown request number is not refused and shows no message.
    const struct {
        const char* request;
        bool allowAcrossStations;
        bool refused;
        QString message;
    } cases[] = {
        {"RQ-26-000501", false, false, QString()}, // this station, pending
        {"RQ-26-000470", false, true, revoked},
        {" RQ-26-000488 ", false, true, processed},
        {"RQ-26-000460", false, true, otherStation},
        {"RQ-26-000460", true, false, QString()}, // another station, pending, crossing allowed
        {"RQ-26-000461", true, true,              // another station, already revoked: never revocable
         QStringLiteral("Item(s)/exam(s) requested has been revoked By: ER02 at 12/05/2026 09:30:00 AM")},
        {"RQ-NONE", false, false, QString()},
    };
    for (const auto& c : cases) {
        // This switch is a global, so each row sets it before the call.
        AllowRoomTransferWithPendingRequest = c.allowAcrossStations;
        if (!c.message.isEmpty()) prompter().ExpectMessage(c.message);
        // The result reads the other way round from the function's name: true means that the
        // revocation is refused.
        EXPECT_EQ(CheckRequestRevocable(QLatin1String(c.request)), c.refused) << c.request;
        // Nothing pending means that the expected refusal was really shown, not just returned.
        EXPECT_EQ(prompter().Pending(), 0) << c.request;
    }
    for (const auto& m : prompter().Messages()) {
        EXPECT_EQ(m.title, QStringLiteral("Notification"));
        EXPECT_EQ(m.icon, ui::Icon::Information);
    }
    // Puts the global back, so that later tests in the same process do not start with crossing
    // allowed.
    AllowRoomTransferWithPendingRequest = false;
}

TEST_F(ChargingTest, RevokedRequestWithoutNameOrDateStillRefuses) {
    // The refusal rests on the request's status, not on who revoked it or when. Null values only
    // leave gaps in the message after "By:" and "at".
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RevokeBy = NULL, RevokeDate = NULL "
                                "WHERE RequestNum = 'RQ-26-000470'"));
    prompter().ExpectMessage(QStringLiteral("Item(s)/exam(s) requested has been revoked By:  at "));
    EXPECT_TRUE(CheckRequestRevocable(QStringLiteral("RQ-26-000470")));
}

// ---- the next charge slip ----

TEST_F(ChargingTest, NextChargeSlipLabelShowsTheBareCounter) {
    QLabel label(QStringLiteral("old"));
    RefreshNextChargeSlipLabel(label);
    EXPECT_EQ(label.text(), QStringLiteral("1234"));
    // Without a counter row the label keeps its text; it is neither cleared nor set to zero.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
    label.setText(QStringLiteral("kept"));
    RefreshNextChargeSlipLabel(label);
    EXPECT_EQ(label.text(), QStringLiteral("kept"));
}

// ---- credit memos ----

TEST_F(ChargingTest, CreditMemoLinesAreAppendedAndErased) {
    // With "O'Neil's " in front the description has 129 characters. The table keeps the first 90:
    // the 9 of the name and 81 of the x's. The apostrophe also has to arrive unchanged.
    const QString longDescription = QString(120, u'x');
    AppendCreditMemo(QStringLiteral("N1001"), QStringLiteral("CM-000077"),
                     QStringLiteral("O'Neil's ") + longDescription, -2, -900.5, QStringLiteral("PH-100231"), 2,
                     QStringLiteral("2612001"));
    const db::Recordset rs =
        Db().Open(QStringLiteral("SELECT * FROM INVENTORY..tbInvCreditMemo WHERE RefNum = 'CM-000077'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("Description")).Text(),
              (QStringLiteral("O'Neil's ") + longDescription).left(90));
    // Quantity and amount keep their minus sign, while the quantity issued stays positive.
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("Quantity")).Double(), -2);
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("Amount")).Double(), -900.5);
    EXPECT_EQ(rs.Fields(QStringLiteral("ChargeSlip")).Text(), QStringLiteral("PH-100231"));
    EXPECT_EQ(rs.Fields(QStringLiteral("QtyIssued")).Int(), 2);
    EXPECT_EQ(rs.Fields(QStringLiteral("IdNum")).Text(), QStringLiteral("2612001"));
    EXPECT_EQ(rs.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1001"));

    EraseCreditMemo(QStringLiteral("N1002"), QStringLiteral("2612001"), QStringLiteral("CM-000077")); // another user's
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCreditMemo WHERE RefNum = 'CM-000077'")), 1);
    // Only the user who appended the lines removes them; the call above, with the same patient and
    // memo number, left the row in place.
    EraseCreditMemo(QStringLiteral("N1001"), QStringLiteral("2612001"), QStringLiteral("CM-000077"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvCreditMemo WHERE RefNum = 'CM-000077'")), 0);
}

TEST_F(ChargingTest, CreditMemoNumberExistsOnceTheStockCardHoldsIt) {
    EXPECT_TRUE(CreditMemoExists(QStringLiteral(" CM-000051 ")));
    EXPECT_FALSE(CreditMemoExists(QStringLiteral("CM-000052")));
}

// ---- the credit line ----

class CreditLineTest : public QuellmarTest {
protected:
    // Eight columns cover both amount columns used below, 5 and 6.
    void SetUp() override {
        QuellmarTest::SetUp();
        grid.SetCols(8);
        grid.SetRows(2);
    }
    // Sizes the grid to the header plus one row for each amount, so three amounts make four rows.
    // Rows beyond that are dropped, along with their values in the other columns.
    void Amounts(int column, const QStringList& amounts) {
        grid.SetRows(1 + static_cast<int>(amounts.size()));
        for (int i = 0; i < amounts.size(); ++i)
            grid.SetTextMatrix(i + 1, column, amounts[i]);
    }
    ui::FlexGrid grid;
};

TEST_F(CreditLineTest, PartsOfTheCreditLine) {
    EXPECT_EQ(GetCreditLine(QStringLiteral("2612001")), 100000);
    EXPECT_EQ(GetTotalCurrentBill(QStringLiteral("2612001")), 36390); // with the station's own postings
    EXPECT_DOUBLE_EQ(GetTotalPendingCharges(QStringLiteral("2612001")), 1500.25); // posted requests excluded
    EXPECT_EQ(GetCreditLine(QStringLiteral("9999999")), 0);
    EXPECT_EQ(GetCreditLine(QStringLiteral("   ")), 0);
    EXPECT_EQ(GetTotalCurrentBill(QStringLiteral("   ")), 0);
    EXPECT_DOUBLE_EQ(GetTotalPendingCharges(QStringLiteral("")), 0);
    // Blank and unknown patients count as zero without a message; an error box would mean a real
    // failure.
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(CreditLineTest, CurrentBillRoundsHalvesToEven) {
    // The bill is a whole number and a half goes to the even neighbour: 1250.5 falls to 1250 and
    // 1251.5 rises to 1252. Ordinary rounding would give 1251 for the first.
    const struct {
        double amount;
        qint32 bill;
    } cases[] = {{1250.5, 1250}, {1251.5, 1252}, {1250.49, 1250}};
    // One line on the bill, whatever the demo posted.
    Db().Execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE IDNum = '2612004' AND RefNum LIKE 'RQ-%'"));
    // The UPDATE below sets every line of this patient, so with two lines the bill would be twice
    // the amount and the rounding cases would mean nothing.
    ASSERT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE IDNum = '2612004'")).toInt(), 1);
    for (const auto& c : cases) {
        Db().Execute(QStringLiteral("UPDATE BILLING..tbBillDailyBill SET Amount = ? WHERE IDNum = '2612004'"),
                     {c.amount});
        EXPECT_EQ(GetTotalCurrentBill(QStringLiteral("2612004")), c.bill) << c.amount;
    }
}

TEST_F(CreditLineTest, GridAmountsByGridChoice) {
    // An empty cell counts as zero and the thousands comma is accepted: 100.5 + 0 + 1000 = 1100.5.
    Amounts(6, {QStringLiteral("100.5"), QString(), QStringLiteral("1,000")});
    EXPECT_DOUBLE_EQ(SumEntryGridAmounts(grid, 1), 1100.5);
    EXPECT_DOUBLE_EQ(SumEntryGridAmounts(grid, 2), 0); // the chart's orders: column 5
    Amounts(5, {QStringLiteral("200"), QStringLiteral("300")});
    EXPECT_DOUBLE_EQ(SumEntryGridAmounts(grid, 2), 500);
    grid.SetRows(1);
    EXPECT_DOUBLE_EQ(SumEntryGridAmounts(grid, 1), 0);
}

TEST_F(CreditLineTest, WithinCreditLineUpToTheLineItself) {
    // Credit line 100000; bill 36390; pending 1500.25: 62109.75 remains.
    const struct {
        // An amount equal to what remains still passes; 0.01 more is refused.
        const char* amount;
        bool within;
    } cases[] = {{"62109.75", true}, {"62109.76", false}, {"100", true}};
    for (const auto& c : cases) {
        Amounts(6, {QLatin1String(c.amount)});
        EXPECT_EQ(IsWithinCreditLine(QStringLiteral("2612001"), grid, 1), c.within) << c.amount;
    }
    // Grid choice 2 reads column 5. With a credit line of 0 even an amount of 1 is too much, and
    // the refusal comes without an error message.
    Amounts(5, {QStringLiteral("1")});
    EXPECT_FALSE(IsWithinCreditLine(QStringLiteral("9999999"), grid, 2)); // no credit line row: 0
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(CreditLineTest, AFailedPartRefusesTheSave) {
    // 100 fits easily into the credit line, so each refusal below can come only from the part that
    // failed.
    Amounts(6, {QStringLiteral("100")});
    const struct {
        const char* what;
        const char* statement;
    } cases[] = {
        {"current bill", "DROP TABLE BILLING..tbBillDailyBill"},
        {"pending charges", "DROP TABLE STATION..tbNurseLogBook"},
        {"credit line", "DROP TABLE PATIENT_DATA..tbPatient2"},
        {"null credit line", "UPDATE PATIENT_DATA..tbPatient2 SET CreditLine = NULL WHERE IDNum = '2612001'"},
    };
    for (const auto& c : cases) {
        // The transaction undoes each row's damage, so the next row starts with complete tables
        // and only one part fails at a time. The checks up to the ROLLBACK must not leave the loop
        // early.
        Db().Execute(QStringLiteral("BEGIN"));
        Db().Execute(QLatin1String(c.statement));
        prompter().ExpectMessageContaining(kCommonError);
        EXPECT_FALSE(IsWithinCreditLine(QStringLiteral("2612001"), grid, 1)) << c.what;
        Db().Execute(QStringLiteral("ROLLBACK"));
        EXPECT_EQ(prompter().Pending(), 0) << c.what;
    }
}

TEST_F(CreditLineTest, AnAmountThatIsNotANumberRefusesTheSave) {
    // The second amount holds the letter O in place of a zero, so it does not read as a number.
    // The amounts around it would fit the credit line.
    Amounts(6, {QStringLiteral("100"), QStringLiteral("12O.00"), QStringLiteral("50")});
    prompter().ExpectMessageContaining(kCommonError);
    EXPECT_FALSE(IsWithinCreditLine(QStringLiteral("2612001"), grid, 1));
    // The grid total alone answers the sum of the rows above the bad amount.
    prompter().ExpectMessageContaining(kCommonError);
    // Adding stops at the bad row: the 100 above counts and the 50 below does not. The partial sum
    // looks like a normal total, so only the message tells a caller of this function that
    // something is missing.
    EXPECT_DOUBLE_EQ(SumEntryGridAmounts(grid, 1), 100);
    EXPECT_EQ(prompter().Pending(), 0);
}

TEST_F(CreditLineTest, NullCreditLineShowsTheErrorAndCountsAsNone) {
    // The row exists but holds null, which shows the error before answering 0. A patient without a
    // row gives the same 0 silently.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET CreditLine = NULL WHERE IDNum = '2612001'"));
    prompter().ExpectMessageContaining(kCommonError);
    EXPECT_EQ(GetCreditLine(QStringLiteral("2612001")), 0);
}

} // namespace
