/*
 * Exercises the drug component and the code search against the test database: finding items and
 * generics, appending stock-card lines and picking from a listing. Each test creates its component
 * by name and checks the outcome through the component or by a query. AppendStockCard ties the
 * drug tests together: one call writes the card line, moves the stock on hand that SearchDrug
 * reads back and shifts what QuantityIssued reports. A list of 26 arguments carries an issue or
 * its revocation, one of 28 a return on a credit memo, so both the length and the positions
 * matter.
 */
#include "QuellmarTest.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"

#include <QTableWidget>

namespace {

// Adds nothing to QuellmarTest; the name groups the tests, and the base brings the database, the
// prompter and the query helpers they share. The codes, prices and stocks expected below are those
// of the test data.
class DrugCatalogue : public QuellmarTest {};

// An item is found only where it is stocked, with its prices and that location's stock.
TEST_F(DrugCatalogue, FindsTheItemAtItsLocation) {
    auto drug = components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
    QString location = QStringLiteral("ICUPH");
    // The spaces around the code are dropped before the lookup, and DrugCode comes back without
    // them.
    ASSERT_TRUE(drug->SearchDrug(QStringLiteral(" MED02 "), location));
    EXPECT_EQ(drug->Drug.DrugCode, QStringLiteral("MED02"));
    EXPECT_EQ(drug->Drug.DrugName, QStringLiteral("Ceftriaxone 1 g vial"));
    EXPECT_DOUBLE_EQ(drug->Drug.Invent.SellingPriceIn, 380);
    EXPECT_DOUBLE_EQ(drug->Drug.Invent.averagecost, 266);
    EXPECT_DOUBLE_EQ(drug->Drug.Invent.StockOnHand, 50);
    EXPECT_FALSE(drug->Drug.Status);
    location = QStringLiteral("CSR");
    // A failed search leaves Drug filled from the search before, so a caller must go by the
    // returned value and not by whether Drug holds something.
    EXPECT_FALSE(drug->SearchDrug(QStringLiteral("MED02"), location));
    EXPECT_EQ(drug->Drug.DrugCode, QStringLiteral("MED02")); // the last item found stays
    location = QStringLiteral("MPHARM");
    // An item with Status set is still found: the search returns true and leaves it to the caller
    // to look at the flag.
    ASSERT_TRUE(drug->SearchDrug(QStringLiteral("MED99"), location));
    EXPECT_TRUE(drug->Drug.Status);
}

// One stock-card line from the callers' 26 positional arguments, the package ID left empty for the caller.
TEST_F(DrugCatalogue, AppendsOneStockCardLine) {
    auto drug = components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
    // Positions not assigned below stay invalid QVariants, and the line is written all the same.
    QVariantList args(26);
    args[0] = QStringLiteral("00100001");
    args[1] = QStringLiteral("2612001");
    args[2] = QStringLiteral("MED02");
    args[3] = QStringLiteral("12/12/2026 02:05:09 PM");
    args[4] = QStringLiteral("IC0000200");
    args[5] = 2.0;
    args[6] = 0;
    args[7] = 760.0;
    args[8] = QStringLiteral("N1001");
    args[11] = QStringLiteral("MPHARM");
    args[21] = QStringLiteral("I");
    drug->AppendStockCard(args);
    const db::Recordset rs = Db().Open(QStringLiteral("SELECT IdNum, ItemID, LocationID, Quantity, Amount, TransDate, "
                                                      "PackageID FROM INVENTORY..tbInvStockCard WHERE RefNum = ?"),
                                       {QStringLiteral("IC0000200")});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields(QStringLiteral("IdNum")).Text(), QStringLiteral("2612001"));
    EXPECT_EQ(rs.Fields(QStringLiteral("LocationID")).Text(), QStringLiteral("MPHARM"));
    EXPECT_DOUBLE_EQ(rs.Fields(QStringLiteral("Amount")).Double(), 760);
    // The 12-hour time with its PM mark is stored on the 24-hour clock: 02:05:09 PM becomes
    // 14:05:09.
    EXPECT_TRUE(rs.Fields(QStringLiteral("TransDate")).Text().startsWith(QStringLiteral("2026-12-12 14:05:09")));
    EXPECT_EQ(rs.Fields(QStringLiteral("PackageID")).Text(), QString());
    // One argument short of 26 is refused outright, since a shifted or missing position would put
    // values in the wrong columns.
    EXPECT_THROW(drug->AppendStockCard(QVariantList(25)), std::invalid_argument);
}

// A brand carries its generic and class; a generic code is found as a generic.
TEST_F(DrugCatalogue, KnowsTheGenericOfABrand) {
    auto drug = components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
    QString pharmacy = QStringLiteral("20");
    ASSERT_TRUE(drug->SearchDrug(QStringLiteral("10014"), pharmacy));
    EXPECT_EQ(drug->Drug.GenericName, QStringLiteral("FUROSEMIDE"));
    EXPECT_EQ(drug->Drug.Classification.ClassificationCode, QStringLiteral("DI"));
    EXPECT_EQ(drug->Drug.Classification.Classification, QStringLiteral("DIURETIC"));
    QString supplies = QStringLiteral("21");
    ASSERT_TRUE(drug->SearchDrug(QStringLiteral("20011"), supplies));
    // The same object held FUROSEMIDE from the search before, so this also shows that finding an
    // item without a generic clears the old one.
    EXPECT_TRUE(drug->Drug.GenericName.isEmpty());
    ASSERT_TRUE(drug->Generic.Search(QStringLiteral(" 90003 ")));
    EXPECT_EQ(drug->Generic.GenericName, QStringLiteral("HEPARIN"));
    EXPECT_EQ(drug->Generic.ClassificationName, QStringLiteral("ANTICOAGULANT"));
    // 10014 is found as an item above, but the generic search does not take an item's code for a
    // generic's.
    EXPECT_FALSE(drug->Generic.Search(QStringLiteral("10014")));
}

// A return is a stock-card line of its own on the credit memo, and the quantity issued counts it off.
TEST_F(DrugCatalogue, AReturnIsCreditedOnTheCurrentMemo) {
    auto drug = components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
    // The test data already holds one MED02 issued to this admission, which is the unit returned
    // below; 10014 has none.
    EXPECT_DOUBLE_EQ(drug->QuantityIssued(QStringLiteral("2612001"), QStringLiteral("MED02")), 1);
    EXPECT_DOUBLE_EQ(drug->QuantityIssued(QStringLiteral("2612001"), QStringLiteral("10014")), 0);
    const QString memo = drug->ChargeSlip.CurrentCreditMemo();
    EXPECT_EQ(memo, QStringLiteral("CM-000052"));
    // A return takes two positions more than an issue, with the memo number at 24.
    QVariantList args(28);
    args[0] = QStringLiteral("00100001");
    args[1] = QStringLiteral("2612001");
    args[2] = QStringLiteral("MED02");
    args[3] = QStringLiteral("12/12/2026 02:05:09");
    args[4] = QStringLiteral("PH-100231");
    args[5] = 1.0;
    args[6] = 1.0;
    args[7] = 450.0;
    args[8] = QStringLiteral("N1001");
    args[11] = QStringLiteral("20");
    args[18] = QStringLiteral("C");
    args[24] = memo;
    args[27] = QStringLiteral("N1001");
    drug->AppendStockCard(args);
    // The memo number moves on by this call, from CM-000052 to CM-000053, after the line is
    // written. The local memo keeps the old number, which the query below needs to find the line.
    drug->ChargeSlip.UpdateCreditMemo();
    EXPECT_EQ(drug->ChargeSlip.CurrentCreditMemo(), QStringLiteral("CM-000053"));
    EXPECT_DOUBLE_EQ(drug->QuantityIssued(QStringLiteral("2612001"), QStringLiteral("MED02")), 0);
    // The amount went in as 450 and is stored as -450: a return is passed with positive figures
    // and turned into a credit when written.
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT Amount FROM INVENTORY..tbInvStockCard WHERE CreditMemoNum = ?"), {memo})
            .toDouble(),
        -450);
    // 27 is neither the length of an issue nor that of a return, so it is refused as well.
    EXPECT_THROW(drug->AppendStockCard(QVariantList(27)), std::invalid_argument);
}

// Stock on hand at the location moves with every line: an issue takes the quantity off the shelf, its revocation
// (a negative issue) and a return credited on a memo put it back. Another location's stock stays as it was.
TEST_F(DrugCatalogue, StockOnHandMovesWithEveryLine) {
    auto drug = components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
    // Reads the stock through SearchDrug, which overwrites drug->Drug on each call. EXPECT_TRUE is
    // used because a fatal ASSERT cannot stand in a lambda that returns a value.
    const auto onHand = [&](const char* location) {
        QString at = QString::fromLatin1(location);
        EXPECT_TRUE(drug->SearchDrug(QStringLiteral("MED02"), at));
        return drug->Drug.Invent.StockOnHand;
    };
    const double icuBefore = onHand("ICUPH");
    const double mainBefore = onHand("MPHARM");
    const auto line = [&](int count, double quantity, const char* kind) {
        QVariantList args(count);
        args[0] = QStringLiteral("00100001");
        args[1] = QStringLiteral("2612001");
        args[2] = QStringLiteral("MED02");
        args[3] = QStringLiteral("12/12/2026 02:05:09 PM");
        args[4] = QStringLiteral("IC0000300");
        args[5] = quantity;
        // For the return this is 3 while the quantity at position 5 is 1, and the stock rises by
        // 1: position 5 is what moves it.
        args[6] = count == 28 ? QVariant(3.0) : QVariant(0);
        args[7] = quantity * 380;
        args[8] = QStringLiteral("N1001");
        args[11] = QStringLiteral("ICUPH");
        args[18] = kind ? QVariant(QString::fromLatin1(kind)) : QVariant();
        if (count == 28) args[24] = drug->ChargeSlip.CurrentCreditMemo();
        drug->AppendStockCard(args);
    };
    const struct {
        const char* what;
        int count;
        double quantity;
        const char* kind;
        // The cases run in order on the same stock, so each figure is a running total: -3 for the
        // issue, -2 once one is revoked, -1 once one is returned.
        double change; // from the stock before the cases
    } cases[] = {
        {"an issue of three", 26, 3, nullptr, -3},
        {"one of them revoked", 26, -1, "D", -2},
        {"one returned on a credit memo", 28, 1, "C", -1},
    };
    for (const auto& c : cases) {
        line(c.count, c.quantity, c.kind);
        EXPECT_DOUBLE_EQ(onHand("ICUPH"), icuBefore + c.change) << c.what;
        // Checked after each line, so that a change made to the item at every location would show
        // at once.
        EXPECT_DOUBLE_EQ(onHand("MPHARM"), mainBefore) << c.what;
    }
}

// Where the stock may not go below zero, an issue takes only what the location still holds; one it no longer covers
// is refused with what is left, writing nothing. Stock going back is never refused; without the bound the stock may
// go below zero.
TEST_F(DrugCatalogue, AnIssueTakesOnlyWhatTheStockHoldsWhereItsBoundHolds) {
    auto drug = components::CreateAs<components::clsDrug>(QStringLiteral("Halvorin.clsDrug"));
    // Starts from a known stock of 3, which the figures in the cases are worked from.
    Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 3 WHERE LocationID = 'ICUPH' AND ItemID = "
                                "'MED02'"));
    const auto stock = [&] {
        return Scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = 'ICUPH' AND ItemID = "
                                     "'MED02'"))
            .toDouble();
    };
    // All cases share one reference number, so a single case is judged by the difference in this
    // count, not by the count itself.
    const auto lines = [&] {
        return Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'IC0000400'"));
    };
    using components::StockBound;
    const struct {
        const char* what;
        int count;
        double quantity;
        StockBound bound;
        bool refused;
        // Each case starts from the stock the one before left: 3 - 2 = 1, refused at 1, 1 + 2 = 3,
        // 3 - 3 = 0, 0 + 1 = 1, 1 - 2 = -1. Taking exactly what is left is allowed, so the bound
        // is zero itself. Reordering the cases changes the expected figures.
        double onHand; // after the line
    } cases[] = {
        {"two of three", 26, 2, StockBound::NotBelowZero, false, 1},
        {"two of the one left", 26, 2, StockBound::NotBelowZero, true, 1},
        {"the two revoked", 26, -2, StockBound::NotBelowZero, false, 3},
        {"all three", 26, 3, StockBound::NotBelowZero, false, 0},
        {"one returned on a memo", 28, 1, StockBound::NotBelowZero, false, 1},
        {"two without the bound", 26, 2, StockBound::MayGoBelowZero, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVariantList args(c.count);
        args[0] = QStringLiteral("00100001");
        args[1] = QStringLiteral("2612001");
        args[2] = QStringLiteral("MED02");
        args[3] = QStringLiteral("12/12/2026 02:05:09 PM");
        args[4] = QStringLiteral("IC0000400");
        args[5] = c.quantity;
        // Position 18 is left unset here, unlike in the test above: a negative quantity or the
        // longer list is enough to put stock back.
        args[6] = c.count == 28 ? QVariant(1.0) : QVariant(0);
        args[7] = c.quantity * 380;
        args[8] = QStringLiteral("N1001");
        args[11] = QStringLiteral("ICUPH");
        if (c.count == 28) args[24] = drug->ChargeSlip.CurrentCreditMemo();
        const qint64 before = lines();
        if (c.refused) {
            // Caught by hand instead of with EXPECT_THROW, because the figures carried by the
            // exception are checked too: 2 wanted, 1 left.
            try {
                drug->AppendStockCard(args, c.bound);
                ADD_FAILURE() << "not refused";
            } catch (const components::StockShort& shortOf) {
                EXPECT_EQ(shortOf.ItemCode, QStringLiteral("MED02"));
                EXPECT_EQ(shortOf.ItemName, QStringLiteral("Ceftriaxone 1 g vial"));
                EXPECT_DOUBLE_EQ(shortOf.Wanted, 2);
                EXPECT_DOUBLE_EQ(shortOf.OnHand, 1);
            }
        } else {
            drug->AppendStockCard(args, c.bound);
        }
        // A refused issue must leave neither a card line nor a changed stock, so both are checked
        // after every case.
        EXPECT_EQ(lines() - before, c.refused ? 0 : 1);
        EXPECT_DOUBLE_EQ(stock(), c.onHand);
    }
}

// The dosage listing: a dosage by its ID, or the whole listing to pick from when nothing is typed.
TEST_F(DrugCatalogue, DosageListing) {
    auto search = components::CreateAs<components::clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
    // A code that matches gives its record directly; no dialog is scripted for this call.
    ASSERT_TRUE(search->SearchListing(QStringLiteral("BID"), components::clsCodeSearch::DosageListing));
    EXPECT_EQ(search->DosageRecord().Frequency, QStringLiteral("2"));
    // Scripted before the search, because the listing opens and is answered inside SearchListing.
    prompter().ExpectModal<components::CodeSearchList>([](components::CodeSearchList& list) {
        EXPECT_EQ(list.lvwCandidates->rowCount(), 5);
        list.Pick(0);
    });
    ASSERT_TRUE(search->SearchListing(QString(), components::clsCodeSearch::DosageListing));
    EXPECT_EQ(search->DosageRecord().ResultCode, QStringLiteral("Q6")); // "Every 6 hours" sorts first
    prompter().VerifyDone();
    // The service listing carries the fixed-rate flag.
    search->OtherSectionID = QStringLiteral("IE");
    // OtherSectionID is set before this search, and the record is read through OtherRevenueRecord,
    // not DosageRecord: each listing fills its own.
    ASSERT_TRUE(search->SearchListing(QStringLiteral("NURS"), components::clsCodeSearch::OtherRevenueListing));
    EXPECT_EQ(search->OtherRevenueRecord().FixRate, QStringLiteral("N"));
    EXPECT_EQ(search->OtherRevenueRecord().Rates[3], QStringLiteral("560"));
}

} // namespace
