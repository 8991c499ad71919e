// Stock taken elsewhere between the nurse's entry and her save. With the stock check on the save is refused whole
// and she is told what is left, her lines kept; with it off the stock may go below zero, as the hospital chose.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"

#include <QPushButton>

using billing_gesture::EnterValue;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class StockTakenMeanwhile : public server_road::OnEachRoad<ChargeTest> {
protected:
    double CatheterStock() {
        return Scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = 'CSR' AND ItemID = "
                                     "'CSR02'"))
            .toDouble();
    }
    void SetCatheterStock(double onHand) {
        Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = ? WHERE LocationID = 'CSR' AND ItemID = "
                                    "'CSR02'"),
                     {onHand});
    }
};

} // namespace

// A ventilator day and the last three catheters typed by keys; the central supply issues two of them elsewhere
// before the nurse saves.
TEST_P(StockTakenMeanwhile, PostChargesIsRefusedWholeOnlyWithTheStockCheckOn) {
    const QString refused = QStringLiteral("The charges were not posted. Stock is not enough for Foley catheter Fr 16. "
                                           "Remaining stock is: 1\n\nThe stock was taken since the quantity was "
                                           "entered. Your entries are kept on the screen; change the quantity and save "
                                           "again.");
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "stock check on" : "stock check off");
        Switch(QStringLiteral("NurseAllowZeroOnHand"), checked);
        SetCounter(4521);
        SetCatheterStock(3);
        frmCharge* w = OpenCharges();
        ASSERT_NE(w, nullptr);
        gesture::Show(w);
        gesture::Click(w->txtEntry);
        EnterValue(QStringLiteral("IE"));
        EnterValue(QStringLiteral("MVEN"));
        EnterValue(QStringLiteral("2"));
        EnterValue(QStringLiteral("CS"));
        // A lettered code opens the list of items, where the nurse picks it.
        billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
        EnterValue(QStringLiteral("CSR02"));
        EnterValue(QStringLiteral("3"));
        prompter().VerifyDone();
        ASSERT_EQ(Cell(w, 2, frmCharge::colQty), QStringLiteral("3"));
        SetCatheterStock(1);
        AnswerSave();
        if (checked) prompter().ExpectMessage(refused);
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
        const qint64 posted =
            Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q'")) +
            Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q'")) +
            Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0004521Q'"));
        if (checked) {
            // Nothing of the save: no line, no slip number taken, the stock as the supply left it.
            EXPECT_EQ(posted, 0);
            EXPECT_EQ(Counter("ChargeSlip"), 4521);
            EXPECT_DOUBLE_EQ(CatheterStock(), 1);
            ASSERT_EQ(w->mshflexEntry->Rows(), 4);
            EXPECT_EQ(Cell(w, 1, frmCharge::colCode), QStringLiteral("MVEN"));
            EXPECT_EQ(Cell(w, 2, frmCharge::colCode), QStringLiteral("CSR02"));
            EXPECT_EQ(Cell(w, 2, frmCharge::colQty), QStringLiteral("3"));
            EXPECT_TRUE(w->Command1[0]->isEnabled());
        } else {
            // The service, the supply on the card, and both on the bill; the stock two below zero.
            EXPECT_EQ(posted, 4);
            EXPECT_DOUBLE_EQ(CatheterStock(), -2);
        }
        ui::Forms::DestroyAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, StockTakenMeanwhile, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
