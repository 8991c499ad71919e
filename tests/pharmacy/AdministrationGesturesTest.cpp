// The medication administration record as the nurse meets it: the chart's button, her validation, a click on the
// medicine, the quantity and the remark typed, Save answered by Enter, Close.
#include "Gestures.h"
#include "MedicationFixture.h"
#include "ValidationScript.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "platform/ui/FlexGrid.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class AdministrationGestures : public MedicationTest {
protected:
    void SetUp() override {
        MedicationTest::SetUp();
        Post(QStringLiteral("PH-300001"), QStringLiteral("MED0005"), 3, 20, 70001); // Midazolam ampules
    }
};

TEST_F(AdministrationGestures, TheNurseRecordsAnAdministrationByClicksAndKeysAndCloses) {
    frmFinal* chart = Open();
    gesture::Show(chart);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectModal<frmAdministeredMeds>([this](frmAdministeredMeds& w) {
        ASSERT_EQ(w.mshflexList->TextMatrix(1, frmAdministeredMeds::colCode), QStringLiteral("MED0005"));
        gesture::ClickCell(w.mshflexList, 1, frmAdministeredMeds::colDescription);
        ASSERT_TRUE(w.fraEntry->isEnabled());
        w.dtpADM->setDateTime(QDateTime(QDate(2026, 12, 12), QTime(6, 0)));
        gesture::Click(w.txtQuantity);
        gesture::Type(QStringLiteral("1"));
        gesture::Click(w.txtRemarks);
        gesture::Type(QStringLiteral("IV push"));
        prompter().ExpectMessagePressing(QStringLiteral("Save administered medicine?"), ScriptedPrompter::Press::Enter);
        prompter().ExpectMessage(QStringLiteral("Administered medicines successfully recorded."));
        gesture::Click(w.cmdOption[0]);
        EXPECT_EQ(prompter().Pending(), 0);
        gesture::Click(w.cmdOption[1]);
        EXPECT_FALSE(w.isVisible());
    });
    gesture::Click(chart->cmdNextPatient[9]);
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT AdministeredBy + '|' + CAST(Quantity AS varchar(10)) + '|' + Remarks FROM "
                                  "STATION..tbNurse_AdministeredMedicines WHERE IDNum = '2612002' AND DrugID = "
                                  "'MED0005'")),
              QStringLiteral("N1002|1|IV push"));
}

} // namespace
