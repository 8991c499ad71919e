// Oxygen tanks: the record the charge of the tank opens, its colours in the posted list, closing it with the
// pipe oxygen computed, and the close on revocation.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <QColor>
#include <QPushButton>

using namespace modGlobals;

namespace {

const QColor kOpen(0x80, 0xFF, 0x80);
const QColor kClosed(255, 0, 0);

// On each road: the embedded database, and the demo behind a server through the installed driver.
class OxygenTankTest : public server_road::OnEachRoad<PrintedChargeTest> {
protected:
    void SetUp() override {
        PrintedChargeTest::SetUp();
        Hospital(QStringLiteral("isAllowOpenCloseTank"), 1);
        Setting(QStringLiteral("ICUOXTankItemCode"), QStringLiteral("OXTK"));
    }
    // The tank charged with a ventilator day on one slip.
    frmCharge* SaveTank(bool opened = true) {
        frmCharge* w = OpenCharges();
        prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
        Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
        Type(w, QStringLiteral("3"));
        Item(w, QStringLiteral("IE"), QStringLiteral("MVEN"));
        Type(w, QStringLiteral("1"));
        AnswerSave();
        if (opened) prompter().ExpectMessage(QStringLiteral("Oxygen tank successfully opened."));
        w->Command1[0]->click();
        prompter().VerifyDone();
        return w;
    }
    static int TankRow(frmCharge* w) {
        for (int r = 1; r < w->mshflexList->Rows(); ++r)
            if (w->mshflexList->TextMatrix(r, 2) == u"OXTK" && w->mshflexList->TextMatrix(r, 6) == w->SlipNumber &&
                !w->mshflexList->TextMatrix(r, 4).startsWith(u'-'))
                return r;
        return -1;
    }
    static QColor Colour(frmCharge* w, int row) { return w->mshflexList->item(row, 3)->background().color(); }
    static void Click(frmCharge* w, int row) {
        w->mshflexList->setCurrentCell(row, 3);
        w->mshflexList_Click();
    }
    qint64 OpenRecords() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND "
                                    "Status = 1"));
    }
    void AnswerClose() {
        prompter().ExpectMessage(QStringLiteral("Are you sure you want to close this tank?"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    }
};

TEST_P(OxygenTankTest, SavingTheTankOpensItsRecord) {
    Setting(QStringLiteral("PipeOXNoInitialCharge"), QStringLiteral("1"));
    frmCharge* w = SaveTank();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE IDNum = '2612001' AND Status = "
                                   "1 AND Refnum = ? AND Quantity = 3 AND Amount = 460 AND OpenedBy = 'N1001' AND "
                                   "ItemID = 'OXTK' AND OpenDate IS NOT NULL"),
                    {w->SlipNumber}),
              1);
    // The first hours of the tank are not charged: the posting stays, at 0.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillDailyBill WHERE RefNum = ? AND ItemID = 'OXTK' "
                                   "AND Amount = 0"),
                    {w->SlipNumber}),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE ReferenceNum = ? AND ItemID = "
                                   "'OXTK' AND Amount = 0"),
                    {w->SlipNumber}),
              1);
    // Green in the list; the ventilator line keeps its colours.
    const int row = TankRow(w);
    ASSERT_GT(row, 0);
    EXPECT_EQ(Colour(w, row), kOpen);
    Click(w, row);
    EXPECT_TRUE(w->cmdCloseTank->isEnabled());
}

TEST_P(OxygenTankTest, WithoutTankKeepingNothingIsOpened) {
    Hospital(QStringLiteral("isAllowOpenCloseTank"), 0);
    frmCharge* w = SaveTank(false);
    EXPECT_EQ(OpenRecords(), 0);
    const int row = TankRow(w);
    ASSERT_GT(row, 0);
    Click(w, row);
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
}

// Another workstation opened a tank for the patient after the item was entered: the save posts nothing.
TEST_P(OxygenTankTest, ASecondOpenTankStopsTheSave) {
    frmCharge* w = OpenCharges();
    prompter().ExpectMessage(QStringLiteral("Is this a PSI Oxygen?"), ui::Answer::No);
    Item(w, QStringLiteral("OX"), QStringLiteral("OXTK"));
    Type(w, QStringLiteral("3"));
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenClosetank (IDNum, ItemID, Status, Refnum) VALUES "
                                "('2612001', 'OXTK', 1, 'C0000001Q')"));
    AnswerSave();
    prompter().ExpectMessage(QStringLiteral("Sorry, patient still has an open oxygen tank."));
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Counter("ChargeSlip"), 4521);
    EXPECT_EQ(OpenRecords(), 1);
    EXPECT_EQ(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("OXTK"));
}

TEST_P(OxygenTankTest, ClosingComputesThePipeOxygenAndClosesOnce) {
    frmCharge* w = SaveTank();
    db::clock::Fix(FixedNow().addSecs(3 * 3600 + 20 * 60));
    Click(w, TankRow(w));
    AnswerClose();
    prompter().ExpectMessage(QStringLiteral("Tank successfully closed."));
    w->cmdCloseTank->click();
    prompter().VerifyDone();
    EXPECT_EQ(OpenRecords(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE Refnum = ? AND CloseBy = "
                                   "'N1001' AND ClosingTime IS NOT NULL AND ConsumedHours = 3.25"),
                    {w->SlipNumber}),
              1);
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
    EXPECT_EQ(Colour(w, TankRow(w)), kClosed);
    // Pressed again on the closed tank.
    Click(w, TankRow(w));
    prompter().ExpectMessage(QStringLiteral("Sorry, this tank is already closed."));
    w->cmdCloseTank_Click();
    prompter().VerifyDone();
}

// A failure inside the closing leaves the tank open and its consumption unrecorded.
TEST_P(OxygenTankTest, AFailureWhileClosingLeavesTheTankOpen) {
    frmCharge* w = SaveTank();
    Db().Execute(QStringLiteral("ALTER TABLE STATION..tbOpenClosetank RENAME COLUMN CloseBy TO Gone"));
    Click(w, TankRow(w));
    AnswerClose();
    prompter().ExpectRefusal(QStringLiteral("CloseBy"));
    w->cmdCloseTank->click();
    prompter().VerifyDone();
    EXPECT_EQ(OpenRecords(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE ConsumedHours IS NOT NULL")),
              0);
}

// Closing asks first: No, a refused validation or a line that is no tank change nothing.
TEST_P(OxygenTankTest, ClosingRefusals) {
    frmCharge* w = SaveTank();
    Click(w, TankRow(w));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to close this tank?"), ui::Answer::No);
    w->cmdCloseTank->click();
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to close this tank?"), ui::Answer::Yes);
    EscapeUserValidation(prompter());
    w->cmdCloseTank->click();
    prompter().VerifyDone();
    EXPECT_EQ(OpenRecords(), 1);
    for (int r = 1; r < w->mshflexList->Rows(); ++r)
        if (w->mshflexList->TextMatrix(r, 2) == u"MVEN") {
            Click(w, r);
            EXPECT_FALSE(w->cmdCloseTank->isEnabled());
            prompter().ExpectMessage(QStringLiteral("Please select oxygen tank to close."));
            w->cmdCloseTank_Click();
            prompter().VerifyDone();
            break;
        }
}

TEST_P(OxygenTankTest, RevokingTheTankClosesIt) {
    frmCharge* w = SaveTank();
    Click(w, TankRow(w));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to revoke Oxygen tank (per 100 PSI)?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"), QStringLiteral("not used"));
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    w->cmdOption[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(OpenRecords(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbOpenClosetank WHERE Refnum = ? AND CloseBy = "
                                   "'HN2001' AND ConsumedHours IS NULL"),
                    {w->SlipNumber}),
              1);
    EXPECT_EQ(Colour(w, TankRow(w)), kClosed);
}

// A tank line the system posted by itself is never coloured and cannot be closed from the list.
TEST_P(OxygenTankTest, SystemPostedTankLinesStayUncoloured) {
    frmCharge* w = SaveTank();
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCharges SET UserID = 'AUTO' WHERE ItemID = 'OXTK'"));
    w->Get_Charges();
    const int row = TankRow(w);
    EXPECT_NE(Colour(w, row), kOpen);
    Click(w, row);
    EXPECT_FALSE(w->cmdCloseTank->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Roads, OxygenTankTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
