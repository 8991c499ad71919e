// The discharge order guide tried as written on the demo as it is shipped: the patient it names takes the order,
// the others it names are refused for the reasons it gives.
#include "DischargeOrderFixture.h"

namespace {

class DischargeOrderGuide : public DischargeOrderTest {};

TEST_F(DischargeOrderGuide, TheGuidesPatientTakesTheOrderAndTheOthersAreRefusedForItsReasons) {
    const QString pending = QStringLiteral("You can`t send discharge order at this time.There are still pending requests.");
    const QString remote = QStringLiteral("Records indicate that the patient has remote control charges. \r\n"
                                          "Please credit first the remote control charge before sending discharge "
                                          "order.");
    const struct {
        const char* idNum;
        QString refusal; // empty: the order opens
    } patients[] = {
        {"2612002", QString()}, {"2612001", pending}, {"2612004", pending}, {"2612006", pending},
        {"2612007", pending},   {"2612009", pending}, {"2612005", remote},
    };
    for (const auto& p : patients) {
        const QString idNum = QString::fromLatin1(p.idNum);
        frmFinal* chart = Open(idNum);
        ASSERT_NE(chart, nullptr) << p.idNum;
        bool opened = false;
        if (p.refusal.isEmpty())
            prompter().ExpectModal<frmHBPSCaseRate>([&](frmHBPSCaseRate& w) {
                opened = true;
                EXPECT_EQ(w.IdNum(), idNum);
                w.Command1[2]->click();
            });
        else
            prompter().ExpectMessage(p.refusal);
        chart->SendDischargeOrder();
        prompter().VerifyDone();
        EXPECT_EQ(opened, p.refusal.isEmpty()) << p.idNum;
        ui::Forms::DestroyAll();
    }
}

} // namespace
