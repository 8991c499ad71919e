// The emergency-room return's pickers: what the visit was issued, by item and slip, with the net left on the slip;
// the pick goes back to the return row that asked.
#include "PharmacyFixture.h"
#include "pharmacy/ReturnWindows.h"
#include "pharmacy/frmIssuedMeds.h"
#include "pharmacy/frmListPosted.h"
#include "pharmacy/frmReturnER.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using pharmacy::frmIssuedMeds;
using pharmacy::frmIssuedMedsByDrugs;

namespace {

// The stock-card lines, the pickers and the ledger in this suite share this number; the return
// window takes it as its PatientID, while its AdmissionID is the plain 2612011.
const QString kVisit = QStringLiteral("2611201B"); // the emergency-room visit of 2612011

class IssuedPickersTest : public PharmacyTest {
protected:
    // The five lines go on top of what the base set-up leaves in the database, so it runs first. A
    // return is a line with negative quantity and amount that names its credit memo. ER-1
    // therefore nets 10 - 3 + 2 = 9 ampules and 1,200 - 300 + 240 = 1,140, the figures the tests
    // below expect. The 10014 line gives the visit a second item, so a pick has something to
    // choose between.
    void SetUp() override {
        PharmacyTest::SetUp();
        // Slip ER-1 issued 10 then 2 ampules of 10011, 3 came back under a credit memo; ER-2 issued 1.
        Db().Execute(QStringLiteral(
            "INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, "
            "CreditMemoNum, TransDate, UserID, StationCode) VALUES "
            "('ER-1', '2611201B', '10011', '20', 10, 1200, NULL, '2026-10-01 08:00:00', 'N1002', 'ER'), "
            "('ER-1', '2611201B', '10011', '20', -3, -300, 'CM-0001', '2026-10-01 09:00:00', 'N1002', 'ER'), "
            "('ER-1', '2611201B', '10011', '20', 2, 240, NULL, '2026-10-01 10:00:00', 'N1002', 'ER'), "
            "('ER-2', '2611201B', '10011', '20', 1, 120, NULL, '2026-10-02 08:00:00', 'N1002', 'ER'), "
            "('ER-3', '2611201B', '10014', '20', 5, 150, NULL, '2026-10-02 08:00:00', 'N1002', 'ER')"));
    }
    // Builds a loaded picker that the caller owns. Visit, location and mode are set before
    // Form_Load, which fills the first list from them; set later, they would come too late for it.
    std::unique_ptr<frmIssuedMedsByDrugs> ByDrugs(bool supplies = false) {
        auto p = std::make_unique<frmIssuedMedsByDrugs>();
        p->IdNum = kVisit;
        p->LocationID = supplies ? QStringLiteral("21") : QStringLiteral("20");
        p->CSRMode = supplies;
        p->Form_Load();
        return p;
    }
    // Finds the first data row whose cell equals the text exactly; row 0 is the heading and is
    // skipped. A miss gives -1, so callers that go on to use the row first assert that it is above
    // 0.
    static int RowOf(const ui::FlexGrid& g, int col, const QString& text) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, col) == text) return r;
        return -1;
    }
};

// Walks the picker's three grids in order: the chosen item fills the slips, the chosen slip fills
// its lines, and OK hands back the net of those lines.
TEST_F(IssuedPickersTest, TheSlipsOfAnItemAndItsLinesOnOneSlipGiveTheNetLeftToReturn) {
    auto p = ByDrugs();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Issued Supplies by Item Name")); // words follow DrugsOrCSR only
    const int item = RowOf(*p->flexMSHIssuedMeds, 1, QStringLiteral("10011"));
    ASSERT_GT(item, 0);
    // 2 from the demo slip, 9 on ER-1, 1 on ER-2.
    EXPECT_EQ(p->flexMSHIssuedMeds->TextMatrix(item, 2), QStringLiteral("12"));
    // Making the cell current is enough to choose the item: it colours the row and loads the slip
    // grid that is searched next.
    p->flexMSHIssuedMeds->setCurrentCell(item, 0);
    EXPECT_EQ(p->flexMSHIssuedMeds->item(item, 0)->background().color(), ui::ToQColor(ui::vbInfoBackground));
    const int slip = RowOf(*p->flexMSHCSlip, 0, QStringLiteral("ER-1"));
    ASSERT_GT(slip, 0);
    EXPECT_EQ(p->flexMSHCSlip->Rows(), 4); // PH-099870, ER-1, ER-2
    p->flexMSHCSlip->setCurrentCell(slip, 0);
    // The heading and the three ER-1 lines of 10011: both issues and the return between them.
    EXPECT_EQ(p->flexMSHDetails->Rows(), 4);
    // Laid out as the nurse reads them: the name widest, the date in the station's format, only the list's columns.
    EXPECT_EQ(p->flexMSHIssuedMeds->Cols(), 3);
    EXPECT_GT(p->flexMSHIssuedMeds->columnWidth(0), 2 * p->flexMSHIssuedMeds->columnWidth(1));
    EXPECT_GT(p->flexMSHIssuedMeds->columnWidth(1), 40);
    EXPECT_EQ(p->flexMSHDetails->Cols(), 8);
    EXPECT_EQ(p->flexMSHDetails->TextMatrix(1, 0), QStringLiteral("10/01/2026 08:00:00 AM"));
    // Net of the lines on display, not of the whole item: 9 of the 12 ampules the item list shows,
    // since ER-1 alone is chosen.
    EXPECT_DOUBLE_EQ(p->IssuedQty(), 9);
    EXPECT_DOUBLE_EQ(p->IssuedAmount(), 1140);
    p->cmdOK->click();
    EXPECT_EQ(p->Picked().ItemCode, QStringLiteral("10011"));
    EXPECT_EQ(p->Picked().ChargeSlip, QStringLiteral("ER-1"));
    EXPECT_DOUBLE_EQ(p->Picked().IssuedQuantity, 9);
    EXPECT_DOUBLE_EQ(p->Picked().IssuedAmount, 1140);
}

TEST_F(IssuedPickersTest, ExitAndAnEmptyListHandNothingBack) {
    auto p = ByDrugs();
    // An item is chosen before leaving, so the empty pick proves that Exit drops a selection
    // rather than that there was none.
    p->flexMSHIssuedMeds->setCurrentCell(RowOf(*p->flexMSHIssuedMeds, 1, QStringLiteral("10014")), 0);
    p->cmdCancel->click();
    EXPECT_TRUE(p->Picked().ItemCode.isEmpty());
    // Central supply issued the visit nothing at the pharmacy's location.
    auto none = std::make_unique<frmIssuedMedsByDrugs>();
    none->IdNum = kVisit;
    none->LocationID = QStringLiteral("20");
    none->CSRMode = true;
    none->Form_Load();
    // A list without items still has a blank row 1. OK on that row has to hand back empty codes
    // instead of failing.
    EXPECT_TRUE(none->flexMSHIssuedMeds->TextMatrix(1, 1).isEmpty());
    none->cmdOK->click();
    EXPECT_TRUE(none->Picked().ItemCode.isEmpty());
    EXPECT_TRUE(none->Picked().ChargeSlip.isEmpty());
}

// NetIssued is tried on a hand-made grid, with the word in column 5 and the amount in column 7.
// Blanks around "Issued" are ignored, but the case counts: "ISSUED" is subtracted like a return.
// The comma in 1,200.00 is read as a thousands mark and "n/a" adds nothing, so the net is 800.
TEST_F(IssuedPickersTest, TheTransactionWordAndTheAmountTextDecideTheNet) {
    ui::FlexGrid g;
    g.SetCols(8);
    g.SetRows(5);
    const struct {
        const char* kind;
        const char* amount;
    } rows[] = {{"  Issued ", "1,200.00"}, {"ISSUED", "100"}, {"Returned", "300.00"}, {"Issued", "n/a"}};
    for (int r = 0; r < 4; ++r) {
        g.SetTextMatrix(r + 1, 5, QString::fromLatin1(rows[r].kind));
        g.SetTextMatrix(r + 1, 7, QString::fromLatin1(rows[r].amount));
    }
    EXPECT_DOUBLE_EQ(pharmacy::NetIssued(g, 7), 1200 - 100 - 300);
}

// Covers the round trip twice: a row without a slip opens the picker by item and slip, and the
// same row, once filled, opens the narrower picker for its slip.
TEST_F(IssuedPickersTest, ARowWithASlipPicksAmongThatSlipsItemsAndKeepsTheSlip) {
    pharmacy::RegisterReturnWindows();
    auto er = std::make_unique<pharmacy::frmReturnER>();
    er->PatientID = kVisit;
    er->ERLocationID = QStringLiteral("20");
    er->AdmissionID = QStringLiteral("2612011");
    er->Form_Load();
    er->flexMSEntry->setFocus();
    // The window is not shown, so Qt delivers no focus event for setFocus; the handler is called
    // directly instead.
    er->flexMSEntry_GotFocus();
    // The click below runs the modal picker to its end before it returns, so the script that
    // drives the picker has to be queued first.
    prompter().ExpectModal<frmIssuedMedsByDrugs>([this](frmIssuedMedsByDrugs& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Issued Medicines by Drug Name"));
        p.flexMSHIssuedMeds->setCurrentCell(RowOf(*p.flexMSHIssuedMeds, 1, QStringLiteral("10011")), 0);
        p.flexMSHCSlip->setCurrentCell(RowOf(*p.flexMSHCSlip, 0, QStringLiteral("ER-1")), 0);
        p.cmdOK->click();
    });
    er->cmdEntry->click();
    prompter().VerifyDone();
    EXPECT_EQ(er->flexMSEntry->TextMatrix(1, pharmacy::frmReturn::colCode), QStringLiteral("10011"));
    EXPECT_EQ(er->flexMSEntry->TextMatrix(1, pharmacy::frmReturn::colSlip), QStringLiteral("ER-1"));
    EXPECT_EQ(er->flexMSEntry->TextMatrix(1, pharmacy::frmReturn::colIssued), QStringLiteral("9"));

    // Back on the row's code: the row has its slip now, so the picker lists that slip's items only.
    er->flexMSEntry->setCurrentCell(1, pharmacy::frmReturn::colCode);
    er->flexMSEntry_GotFocus();
    prompter().ExpectModal<frmIssuedMeds>([this](frmIssuedMeds& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Issued Medicines"));
        // The heading and one item, because 10011 is the one item on ER-1. Its quantity is again
        // the slip's net of 9.
        EXPECT_EQ(p.flexMSHIssuedMeds->Rows(), 2);
        EXPECT_EQ(p.flexMSHIssuedMeds->TextMatrix(1, 2), QStringLiteral("9"));
        p.cmdOK->click();
        EXPECT_DOUBLE_EQ(p.Amount, 1140);
    });
    er->txtEntry->clear();
    er->cmdEntry->click();
    prompter().VerifyDone();
    EXPECT_EQ(er->flexMSEntry->TextMatrix(1, pharmacy::frmReturn::colCode), QStringLiteral("10011"));
    EXPECT_EQ(er->flexMSEntry->TextMatrix(1, pharmacy::frmReturn::colSlip), QStringLiteral("ER-1"));
}

TEST_F(IssuedPickersTest, TheEmergencyRoomLedgerShowsTheUnitsLinesWithTheirTotals) {
    // A line another unit posted to the visit stays out of this unit's ledger.
    Db().Execute(QStringLiteral(
        "INSERT INTO INVENTORY..tbInvLocation (LocationID, Description, InventoryType) VALUES ('ERPH', 'ER Pharmacy', "
        "'P'); INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, "
        "CreditMemoNum, TransDate, UserID, StationCode) VALUES ('ER-9', '2611201B', '10011', 'ERPH', 1, 999, NULL, "
        "'2026-10-03 08:00:00', 'N1002', 'ER')"));
    pharmacy::frmListPosted ledger;
    ledger.IdNum = kVisit;
    ledger.LocationID = QStringLiteral("20");
    ledger.Form_Load();
    const ui::FlexGrid& g = *ledger.flexMSHList;
    ASSERT_EQ(g.Rows(), 7); // the demo's own issue to the visit and the five lines above
    EXPECT_EQ(RowOf(g, 1, QStringLiteral("ER-9")), -1);
    // A returned line is listed under its memo number in column 1, with the slip moved to column
    // 8. Its amount shows without the sign, the word in column 5 telling the direction.
    const int memo = RowOf(g, 1, QStringLiteral("CM-0001"));
    ASSERT_GT(memo, 0);
    EXPECT_EQ(g.TextMatrix(memo, 5), QStringLiteral("Returned"));
    EXPECT_EQ(g.TextMatrix(memo, 7), QStringLiteral("300.00"));
    EXPECT_EQ(g.TextMatrix(memo, 8), QStringLiteral("ER-1")) << "the slip the memo credits";
    // Issued 570 + 1,200 + 240 + 120 + 150; returned 300.
    EXPECT_EQ(ledger.lblTotalPosted->text(), QStringLiteral("2,280.00"));
    EXPECT_EQ(ledger.lblTotalReturn->text(), QStringLiteral("300.00"));
    EXPECT_EQ(ledger.lblTotal->text(), QStringLiteral("1,980.00"));
}

} // namespace
