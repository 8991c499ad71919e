// The charge-slip number setting for a user who serves every station: the station picked from the code lookup's
// station listing, the counter read again and moved past used numbers.
#include "BillingGestures.h"
#include "ChargeFixture.h"
#include "ServerRoad.h"
#include "billing/charges/frmChargeSlipVerification.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ChargeSlipStation : public server_road::OnEachRoad<ChargeTest> {
protected:
    void SetUp() override {
        ChargeTest::SetUp();
        SetCounter(4521);
    }
    void OpenSetting(std::function<void(frmChargeSlipVerification&)> act) {
        prompter().ExpectModal<frmChargeSlipVerification>(std::move(act));
        ui::OpenWindow(QStringLiteral("frmChargeSlipVerification"));
        prompter().VerifyDone();
    }
};

} // namespace

TEST_P(ChargeSlipStation, AUserOfEveryStationPicksTheStationAndTheNumberIsChecked) {
    Db().Execute(QStringLiteral("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, ItemID, Amount) VALUES "
                                "('2612001', 'C4521Q', 'MVEN', 1)"));
    ASSERT_EQ(modGlobals::CurrentUser->SignIn(QStringLiteral("IT3001"), QStringLiteral("admin1")),
              components::clsCurrentuser::Check::Accepted);
    OpenSetting([&](frmChargeSlipVerification& d) {
        ASSERT_TRUE(d.imgSearch->isEnabled());
        prompter().ExpectModal<components::CodeSearchList>([](components::CodeSearchList& list) {
            for (int r = 0; r < list.lvwCandidates->rowCount(); ++r)
                if (list.lvwCandidates->item(r, 0)->text() == QStringLiteral("CCU")) {
                    gesture::DoubleClickCell(list.lvwCandidates, r, 1);
                    return;
                }
            ADD_FAILURE() << "no CCU";
            list.reject();
        });
        prompter().ExpectMessage(QStringLiteral("Available Charge Slip Number : 4522"));
        gesture::Click(d.imgSearch);
        EXPECT_EQ(d.lblStation[0]->text(), QStringLiteral("CCU"));
        EXPECT_EQ(d.lblStation[1]->text(), QStringLiteral("Coronary Care Unit"));
        EXPECT_EQ(d.txtChargeSlip->text(), QStringLiteral("4522"));
        // The lookup sets the number it found, as Save does.
        EXPECT_EQ(Counter("ChargeSlip"), 4522);
        prompter().ExpectMessage(QStringLiteral("Available Charge Slip Number : 4522"));
        gesture::Click(d.lblExit[1]);
    });
    EXPECT_EQ(Counter("ChargeSlip"), 4522);
}

TEST_P(ChargeSlipStation, AStationsOwnNurseCannotLookStationsUp) {
    ASSERT_EQ(modGlobals::CurrentUser->SignIn(QStringLiteral("N1002"), QStringLiteral("nurse2")),
              components::clsCurrentuser::Check::Accepted);
    OpenSetting([](frmChargeSlipVerification& d) {
        EXPECT_FALSE(d.imgSearch->isEnabled());
        gesture::Click(d.lblExit[0]);
    });
}

INSTANTIATE_TEST_SUITE_P(Roads, ChargeSlipStation, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
