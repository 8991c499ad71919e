// The charge-slip number setting: from the main window's menu, the next free number found from the typed one and
// written at each verification: Save, and a key the number box refuses.
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "billing/charges/frmChargeSlipVerification.h"
#include "platform/db/Connection.h"
#include "shell/mdiICUMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeSlipSettingTest : public server_road::OnEachRoad<ChargeTest> {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        SetCounter(4521);
    }
    void UseBill(const QString& refNum) {
        Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, ItemID, Amount) VALUES "
                                    "('2612001', ?, 'MVEN', 1)"),
                     {refNum});
    }
    // The nurse's own number typed over the one the box shows.
    static void TypeNumber(frmChargeSlipVerification& d, const QString& number) {
        gesture::Click(d.txtChargeSlip);
        gesture::Press(Qt::Key_End);
        for (qsizetype i = d.txtChargeSlip->text().size(); i > 0; --i)
            gesture::Press(Qt::Key_Backspace);
        gesture::Type(number);
    }
    // The setting opened as the menu opens it; `act` works in it while it is shown.
    void OpenSetting(std::function<void(frmChargeSlipVerification&)> act) {
        prompter().ExpectModal<frmChargeSlipVerification>(std::move(act));
        ui::OpenWindow(QStringLiteral("frmChargeSlipVerification"));
        prompter().VerifyDone();
    }
};

TEST_P(ChargeSlipSettingTest, TheTypedNumberMovesPastUsedOnesAndIsWrittenOnSave) {
    UseBill(QStringLiteral("C5000Q"));
    UseBill(QStringLiteral("C5001Q"));
    OpenSetting([&](frmChargeSlipVerification& d) {
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("4521"));
        EXPECT_EQ(d.lblStation[0]->text(), QStringLiteral("ICU"));
        EXPECT_FALSE(d.imgSearch->isEnabled());
        d.txtChargeSlip->setText(QStringLiteral("5000"));
        prompter().ExpectMessage(QStringLiteral("Available Charge Slip Number : 5002"));
        d.lblExit[1]->click();
    });
    EXPECT_EQ(Counter("ChargeSlip"), 5002);
}

// A slip printed at another station while the nurse types the setting takes the number she typed and moves the
// counter on: her Save checks the number again, moves past the one now in use, sets the next free one and closes.
TEST_P(ChargeSlipSettingTest, SaveSetsTheNextFreeNumberAndClosesWhenAnotherStationMovedTheCounterMeanwhile) {
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    OpenSetting([&](frmChargeSlipVerification& d) {
        gesture::Show(&d);
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("4521"));
        TypeNumber(d, QStringLiteral("4530"));
        otherStation->Execute(QStringLiteral("Update STATION..tbICUChargeSlip Set ChargeSlip = 4531"));
        otherStation->Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, ItemID, Amount) "
                                             "VALUES ('2612001', 'C4530Q', 'MVEN', 1)"));
        prompter().ExpectMessage(QStringLiteral("Available Charge Slip Number : 4531"));
        gesture::Click(d.lblExit[1]);
        prompter().VerifyDone();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Counter("ChargeSlip"), 4531);
}

// Enter, a key the box refuses, sets the next free number and leaves the window open; so does a letter, which is not
// typed. Close then leaves the counter at what was set.
TEST_P(ChargeSlipSettingTest, EnterSetsTheNextFreeNumberAndTheWindowStaysOpen) {
    UseBill(QStringLiteral("C4600Q"));
    OpenSetting([&](frmChargeSlipVerification& d) {
        gesture::Show(&d);
        TypeNumber(d, QStringLiteral("4600"));
        prompter().ExpectMessagePressing(QStringLiteral("Available Charge Slip Number : 4601"),
                                         ScriptedPrompter::Press::Enter);
        gesture::Enter();
        prompter().VerifyDone();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("4601"));
        EXPECT_EQ(Counter("ChargeSlip"), 4601);
        TypeNumber(d, QStringLiteral("4700"));
        prompter().ExpectMessage(QStringLiteral("Available Charge Slip Number : 4700"));
        gesture::Type(QStringLiteral("x"));
        prompter().VerifyDone();
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("4700"));
        EXPECT_EQ(Counter("ChargeSlip"), 4700);
        gesture::Click(d.lblExit[0]);
    });
    EXPECT_EQ(Counter("ChargeSlip"), 4700);
}

// A free number below the counter is set as typed, without a question.
TEST_P(ChargeSlipSettingTest, ALowerFreeNumberIsSetAsTyped) {
    OpenSetting([&](frmChargeSlipVerification& d) {
        gesture::Show(&d);
        TypeNumber(d, QStringLiteral("4000"));
        prompter().ExpectMessage(QStringLiteral("Available Charge Slip Number : 4000"));
        gesture::Click(d.lblExit[1]);
        prompter().VerifyDone();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Counter("ChargeSlip"), 4000);
}

TEST_P(ChargeSlipSettingTest, NoCounterRowNoSetting) {
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbICUChargeSlip"));
    prompter().ExpectMessage(QStringLiteral("No chargeslip sequence number set for ICU."));
    ui::OpenWindow(QStringLiteral("frmChargeSlipVerification"));
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbICUChargeSlip")), 0);
}

// From the main window: a validated user with right "20" only.
TEST_P(ChargeSlipSettingTest, TheMenuAsksForTheRight) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    menu->RefreshCommandAvailability();
    QAction* item = menu->Menu(QStringLiteral("mnuChargeSlip"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(menu->IsCommandReady(QStringLiteral("mnuChargeSlip")));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."));
    menu->RunMenuCommand(QStringLiteral("mnuChargeSlip"));
    prompter().VerifyDone();
    AnswerUserValidation(prompter(), QStringLiteral("IT3001"), QStringLiteral("admin1"));
    prompter().ExpectModal<frmChargeSlipVerification>([](frmChargeSlipVerification& d) { d.lblExit[0]->click(); });
    menu->RunMenuCommand(QStringLiteral("mnuChargeSlip"));
    prompter().VerifyDone();
}

INSTANTIATE_TEST_SUITE_P(Roads, ChargeSlipSettingTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
