// Posting the grid: the refusals, one transaction per save, and the slip number each save takes.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "../support/ValidationScript.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"

#include <QColor>
#include <QMap>
#include <QPushButton>

using W = frmCharge;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeSaveTest : public server_road::OnEachRoad<ChargeTest> {};

TEST_P(ChargeSaveTest, MixedSavePostsEveryRowUnderOneSlipNumber) {
    SetCounter(4521);
    frmCharge* w = MixedGrid();
    prompter().VerifyDone();
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->SlipNumber, QStringLiteral("C0004521Q"));
    // The counter moves by one per number.
    EXPECT_EQ(Counter("ChargeSlip"), 4522);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q' AND "
                                   "ItemID = 'MVEN' AND Quantity = 2 AND Amount = 7200 AND UserID = 'N1001'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ReferenceNum = 'C0004521Q' AND "
                                   "ItemID = 'MVEN'")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0004521Q' AND ItemID = "
                                   "'MVEN' AND Amount = 7200")),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C0004521Q' AND ItemID "
                                   "= 'CSR02' AND Quantity = 3 AND Amount = 435 AND LocationID = 'CSR' AND "
                                   "SequenceNumber IS NOT NULL")),
              1);
    // The supply is on the patient's bill as the service is, under its department and stock room.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0004521Q' AND IDNum = "
                                   "'2612001' AND ItemID = 'CSR02' AND RevenueID = 'CS' AND Quantity = 3 AND Amount = "
                                   "435 AND LocationID = 'CSR' AND UserID = 'N1001'")),
              1);
    // The window is empty again and ready for the next slip.
    EXPECT_EQ(w->mshflexEntry->Rows(), 2);
    EXPECT_TRUE(Cell(w, 1, W::colDept).isEmpty());
    EXPECT_TRUE(w->Command1[0]->isEnabled());
}

// A drug or supply goes to the stock card, not the service charges; the posted list still shows it beside the
// service, so the nurse sees it and does not post it twice.
TEST_P(ChargeSaveTest, PostedStockLineAppearsInThePostedList) {
    SetCounter(4521);
    frmCharge* w = MixedGrid();
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    QMap<QString, int> posted;
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, 6) == u"C0004521Q") posted.insert(w->mshflexList->TextMatrix(r, 2), r);
    ASSERT_EQ(posted.keys(), (QStringList{QStringLiteral("CSR02"), QStringLiteral("MVEN")}));
    const int stock = posted.value(QStringLiteral("CSR02"));
    EXPECT_EQ(w->mshflexList->TextMatrix(stock, 1), QStringLiteral("CS"));
    EXPECT_EQ(
        w->mshflexList->TextMatrix(stock, 3),
        Scalar(QStringLiteral("SELECT Description FROM INVENTORY..tbInvMaster WHERE ItemID = 'CSR02'")).toString());
    EXPECT_EQ(w->mshflexList->TextMatrix(stock, 4), QStringLiteral("3"));
    EXPECT_EQ(w->mshflexList->TextMatrix(stock, 8), QStringLiteral("N1001"));
    EXPECT_EQ(w->mshflexList->TextMatrix(stock, 9), QStringLiteral("CSR"));
    EXPECT_EQ(w->mshflexList->TextMatrix(stock, 7).size(), 22); // "mm/dd/yyyy hh:mm:ss AM/PM"
    // Newest first: this slip's lines lead the list, ahead of the earlier postings.
    EXPECT_LE(std::max(stock, posted.value(QStringLiteral("MVEN"))), 2);
    // A posted line is not mistaken for a revoked one.
    EXPECT_NE(w->mshflexList->item(stock, 1)->foreground().color(), QColor(255, 0, 0));
}

// The records beside the postings: PSI readings for an oxygen row, the approver of a changed price for that row
// only (an oxygen row's PSI flag is no approval), and the heart station told of its procedure.
TEST_P(ChargeSaveTest, OxygenSupervisorAndHeartStationRecords) {
    SetCounter(4521);
    Hospital(QStringLiteral("isAllowEditAmount"), 1);
    Hospital(QStringLiteral("isListCost"), 1);
    Db().Execute(QStringLiteral("UPDATE BUILD_FILE..tbCoOtherRevenue SET SectionID = 'HS' WHERE OtherSectionID = 'IE' "
                                "AND OtherRevenueID = 'MVEN'"));
    frmCharge* w = OpenCharges();
    const QStringList rows[2] = {
        {"1", "OX", "OXCN", "Oxygen by nasal cannula per hour", "2", "60", "120", "", "", "60", "", "1", "1500", "900",
         "3"},
        {"2", "IE", "MVEN", "Mechanical Ventilator per day", "1", "3000", "3000", "", "", "3600", "", "S0001"}};
    w->mshflexEntry->SetRows(3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < rows[r].size(); ++c) w->mshflexEntry->SetTextMatrix(r + 1, c, rows[r][c]);
    AnswerSave();
    w->Command1[0]->click();
    prompter().VerifyDone();
    const QString slip = w->SlipNumber;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseOxygenMonitoring WHERE RefNum = ? AND ItemID "
                                   "= 'OXCN' AND InitialReading = 1500 AND LastReading = 900 AND TankNum = 3 AND "
                                   "UserID = 'N1001'"),
                    {slip}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSupervisorTransaction WHERE RefNum = ?"),
                    {slip}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseSupervisorTransaction WHERE RefNum = ? AND "
                                   "ItemID = 'MVEN' AND SupervisorID = 'S0001' AND OldPrice = 3600 AND NewPrice = 3000 "
                                   "AND Remarks = 'Editing of Unit Price'"),
                    {slip}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbERCardioMasterfile WHERE RefNum = ? AND ItemID = "
                                   "'MVEN' AND PatientType = 'I' AND Amount = 3000"),
                    {slip}),
              1);
}

// A failure inside the save posts nothing, leaves the counter where it was and keeps the grid for another try.
TEST_P(ChargeSaveTest, AFailureInTheMiddlePostsNothing) {
    SetCounter(4521);
    frmCharge* w = MixedGrid();
    gesture::Show(w); // the nurse is back in the window after picking the supply from the list
    // The stock card cannot take the vials: the service above them is already written when it fails.
    Db().Execute(QStringLiteral("ALTER TABLE INVENTORY..tbInvStockCard RENAME COLUMN TransDate TO Gone"));
    AnswerSave();
    // The window, active again once the validation closes, reads its posted charges, which the stock card fails too;
    // a server's refusal of a reading is said in the station's words, its own in the logs.
    prompter().ExpectMessageContaining(RefusedReading(QStringLiteral("TransDate")));
    prompter().ExpectRefusal(QStringLiteral("TransDate"));
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Counter("ChargeSlip"), 4521);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip = 'C0004521Q'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ReferenceNum = 'C0004521Q'")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = 'C0004521Q'")), 0);
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 2, W::colCode), QStringLiteral("CSR02"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
}

// The refusals before anything is asked or written.
TEST_P(ChargeSaveTest, RefusalsWriteNothing) {
    SetCounter(4521);
    {
        frmCharge* w = OpenCharges();
        prompter().ExpectMessage(QStringLiteral("Can't save a blank data. Please enter charges first."));
        w->Command1[0]->click();
        prompter().VerifyDone();
        ui::Forms::Unload(w);
    }
    {
        frmCharge* w = MixedGrid();
        w->mshflexEntry->SetTextMatrix(2, W::colAmount, QStringLiteral("0"));
        prompter().ExpectMessageContaining(QStringLiteral("is not complete"));
        w->Command1[0]->click();
        prompter().VerifyDone();
        ui::Forms::Unload(w);
    }
    {
        // A medicine without its dosage after a complete service: named before anything is posted.
        frmCharge* w = OpenCharges();
        const QStringList rows[2] = {
            {"1", "IE", "MVEN", "Mechanical Ventilator per day", "1", "3600", "3600", "", "", "3600"},
            {"2", "PH", "MED02", "Ceftriaxone 1 g vial VIAL", "1", "380", "380", "MPHARM", "", "380"}};
        w->mshflexEntry->SetRows(3);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < rows[r].size(); ++c) w->mshflexEntry->SetTextMatrix(r + 1, c, rows[r][c]);
        prompter().ExpectMessage(QStringLiteral("DOSAGE ID for Ceftriaxone 1 g vial VIAL is empty. The system can't "
                                                "process the specified item."));
        w->Command1[0]->click();
        prompter().VerifyDone();
        ui::Forms::Unload(w);
    }
    {
        frmCharge* w = MixedGrid();
        prompter().ExpectMessage(kConfirm, ui::Answer::No);
        w->Command1[0]->click();
        prompter().VerifyDone();
    }
    EXPECT_EQ(Counter("ChargeSlip"), 4521);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ChargeSlip LIKE 'C4521%'")), 0);
}

TEST_P(ChargeSaveTest, NoCounterRowStopsTheSave) {
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
    frmCharge* w = MixedGrid();
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("No chargeslip sequence number set for ICU."));
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, W::colCode), QStringLiteral("MVEN"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseCharges WHERE ItemID = 'MVEN' AND "
                                   "IDNum = '2612001' AND Quantity = 2")),
              0);
}

// The number per format and site, and a number already in the daily bill skipped.
TEST_P(ChargeSaveTest, SlipNumberFormats) {
    struct Case {
        const char *format, *second, *site;
        bool fifteen, billed;
        const char* number;
        qint64 chargeSlip, iChargeslip;
    } cases[] = {
        {"0000000", "", "", false, false, "C0004521Q", 4522, 88},
        // A bare number moves the counter on by two, a used one skipped included.
        {"", "", "", false, false, "C4521Q", 4523, 88},
        {"", "", "BRAV", false, false, "C4521A", 4523, 88},
        {"", "", "BRAV", true, false, "C4521A", 4523, 88},
        {"0000000", "00000", "", true, false, "IC200088", 4521, 89},
        {"", "", "", true, false, "IC24521", 4522, 89},
        {"", "", "", false, true, "C4523Q", 4525, 88},
    };
    for (const Case& c : cases) {
        SetCounter(4521, 88);
        Db().Execute(QStringLiteral("DELETE FROM BILLING..tbBillDailyBill WHERE RefNum = 'C4521Q'"));
        if (c.billed)
            Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, ItemID, Amount) VALUES "
                                        "('2612002', 'C4521Q', 'X', 1)"));
        Setting(QStringLiteral("CSlipFormat"), QString::fromLatin1(c.format));
        Setting(QStringLiteral("BirCSlipFormat"), QString::fromLatin1(c.second));
        Switch(QStringLiteral("FifteenCSlipFormat"), c.fifteen);
        frmCharge* w = OpenCharges();
        modGlobals::SiteCode = QString::fromLatin1(c.site);
        db::Transaction t(Db());
        ASSERT_TRUE(w->TakeChargeSlipNumber());
        t.Commit();
        EXPECT_EQ(w->SlipNumber, QString::fromLatin1(c.number)) << c.number;
        EXPECT_EQ(Counter("ChargeSlip"), c.chargeSlip) << c.number;
        EXPECT_EQ(Counter("IChargeslip"), c.iChargeslip) << c.number;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ChargeSaveTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
