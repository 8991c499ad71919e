// The catalogue's stock on hand follows what the station posts: a supply charged from the chart lowers it, so the
// next charge of the same supply meets the stock that is really left; a revocation and a return put it back.
#include "../billing/BillingGestures.h"
#include "../billing/ChargeFixture.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"

#include <QPushButton>

using Press = ScriptedPrompter::Press;
using billing_gesture::EnterValue;

namespace {

class StockOnHandGestures : public PrintedChargeTest {
protected:
    void SetUp() override {
        PrintedChargeTest::SetUp();
        Nursing(QStringLiteral("ICUNoPreprinted"), 0);
        Switch(QStringLiteral("NurseAllowZeroOnHand"), true);
        Db().Execute(QStringLiteral("UPDATE INVENTORY..tbInvStock SET OnHand = 4 WHERE LocationID = 'CSR' AND ItemID = "
                                    "'CSR02'"));
    }
    double OnHand() {
        return Scalar(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = 'CSR' AND ItemID = "
                                     "'CSR02'"))
            .toDouble();
    }
    // The chart of the demo patient and its Post Charges button.
    frmCharge* OpenFromChart() {
        GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
        frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
        if (!chart) return nullptr;
        gesture::Show(chart);
        gesture::Click(chart->cmdNextPatient[5]);
        frmCharge* w = ui::Forms::Find<frmCharge>();
        if (!w) return nullptr;
        gesture::Click(w->txtEntry);
        return w;
    }
    // Save clicked, the questions answered with Enter on the real boxes, the slip's viewers closed.
    void Save(frmCharge* w) {
        prompter().ExpectMessagePressing(kConfirm, Press::Enter);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessagePressing(kPreprintedOrBlank, Press::Enter);
        gesture::Click(w->Command1[0]);
        prompter().VerifyDone();
        for (QWidget* v : Viewers())
            ui::Forms::Unload(v);
    }
};

TEST_F(StockOnHandGestures, ASecondChargeMeetsTheStockTheFirstLeft) {
    frmCharge* w = OpenFromChart();
    ASSERT_NE(w, nullptr);
    EnterValue(QStringLiteral("CS"));
    // A lettered code goes to the list of items, where the nurse picks the catheter.
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("3"));
    Save(w);
    EXPECT_EQ(OnHand(), 1);

    // Three more catheters: only one is left on the shelf.
    gesture::Click(w->txtEntry);
    EnterValue(QStringLiteral("CS"));
    billing_gesture::PickFromItemList(prompter(), QStringLiteral("CSR02"));
    EnterValue(QStringLiteral("CSR02"));
    prompter().ExpectMessage(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 1"));
    EnterValue(QStringLiteral("3"));
    prompter().VerifyDone();
    EXPECT_EQ(Cell(w, 1, frmCharge::colQty), QString());
    EnterValue(QStringLiteral("1"));
    Save(w);
    EXPECT_EQ(OnHand(), 0);
}

} // namespace
