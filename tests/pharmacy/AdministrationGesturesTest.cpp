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
        Post(QStringLiteral("PH-300001"), QStringLiteral("MED05"), 3, 20, 70001); // Midazolam ampules
    }
};

TEST_F(AdministrationGestures, TheNurseRecordsAnAdministrationByClicksAndKeysAndCloses) {
    frmFinal* chart = Open();
    gesture::Show(chart);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectModal<frmAdministeredMeds>([this](frmAdministeredMeds& w) {
        ASSERT_EQ(w.mshflexList->TextMatrix(1, frmAdministeredMeds::colCode), QStringLiteral("MED05"));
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
                                  "'MED05'")),
              QStringLiteral("N1002|1|IV push"));
}

// Nothing left to give: a click in the quantity box says so once, however the nurse closes the notice; the window
// becoming active again after the notice does not bring it back.
TEST_F(AdministrationGestures, NothingLeftIsSaidOncePerClickHoweverTheNoticeIsClosed) {
    const QString nothingLeft = QStringLiteral("No more available  Midazolam 15 mg/3 mL ampule to administer. Please "
                                               "request from Pharmacy department.");
    // The three ampules posted were all given on an earlier shift.
    Db().Execute(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines ?"),
                 {QStringLiteral("2612002")});
    Db().Execute(QStringLiteral("UPDATE STATION..tbNursePatientMedicines SET QtyAdministered = 3 WHERE IDNum = "
                                "'2612002' AND ItemID = 'MED05'"));
    frmFinal* chart = Open();
    gesture::Show(chart);
    using Press = ScriptedPrompter::Press;
    for (const Press press : {Press::Enter, Press::Escape, Press::CloseBox}) {
        const auto before = prompter().Messages().size();
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        prompter().ExpectModal<frmAdministeredMeds>([this, press, &nothingLeft](frmAdministeredMeds& w) {
            gesture::ClickCell(w.mshflexList, 1, frmAdministeredMeds::colDescription);
            prompter().ExpectMessagePressing(nothingLeft, press);
            gesture::Click(w.txtQuantity);
            EXPECT_EQ(prompter().Pending(), 0);
            // The nurse goes on elsewhere and comes back: said once more.
            gesture::Click(w.txtRemarks);
            prompter().ExpectMessagePressing(nothingLeft, press);
            gesture::Click(w.txtQuantity);
            EXPECT_EQ(prompter().Pending(), 0);
            gesture::Click(w.cmdOption[1]);
        });
        gesture::Click(chart->cmdNextPatient[9]);
        prompter().VerifyDone();
        EXPECT_EQ(prompter().Messages().size() - before, 2u) << static_cast<int>(press);
    }
}

} // namespace
