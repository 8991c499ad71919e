// The windows the chart opens by name, reached as the nurse reaches them in the station the program builds: its
// own registry of windows, its keys and its command bar.
#include "ChartInMainWindowFixture.h"
#include "app/StationWindows.h"
#include "components/clsCodeSearch.h"
#include "components/clsSOA.h"
#include "requests/frmHistopathRequest.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class WindowsOpenedByNameTest : public ChartInMainWindowTest {
protected:
    void SetUp() override {
        ChartInMainWindowTest::SetUp();
        app::RegisterStationWindows();
    }
    frmFinal* OpenSantos() {
        frmFinal* c = OpenByDoubleClick(kSantos);
        if (c) gesture::Click(c->txtPatient);
        return c;
    }
};

// F10: the ICD lookup's own check lists the codes; Escape leaves it.
TEST_F(WindowsOpenedByNameTest, F10OpensTheICDCheck) {
    frmFinal* c = OpenSantos();
    ASSERT_NE(c, nullptr);
    int listed = 0;
    prompter().ExpectModal<components::CodeSearchList>([&](components::CodeSearchList& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("ICD Code Search"));
        listed = list.lvwCandidates->rowCount();
        gesture::Escape();
    });
    gesture::Press(Qt::Key_F10);
    prompter().VerifyDone();
    EXPECT_GT(listed, 0);
}

// F11 at BRAV: the billing's statement of account of the chart's patient.
TEST_F(WindowsOpenedByNameTest, F11AtBravShowsTheChartPatientsStatementOfAccount) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    frmFinal* c = OpenSantos();
    ASSERT_NE(c, nullptr);
    QString patient;
    prompter().ExpectModal<components::frmSOA>([&](components::frmSOA& w) {
        patient = w.lblPatient->text();
        gesture::Click(w.cmdClose);
    });
    gesture::Press(Qt::Key_F11);
    prompter().VerifyDone();
    EXPECT_TRUE(patient.contains(kSantos)) << patient.toStdString();
}

// Button 14: the histopathology request of the chart's patient, saved where the laboratory takes it.
TEST_F(WindowsOpenedByNameTest, CytologyButtonSavesAHistopathologyRequestForTheLaboratory) {
    Switch(QStringLiteral("ICUShowHistopathRequest"), true);
    frmFinal* c = OpenSantos();
    ASSERT_NE(c, nullptr);
    QPushButton* button = c->cmdNextPatient[14];
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    prompter().ExpectModal<frmHistopathRequest>([&](frmHistopathRequest& w) {
        EXPECT_EQ(w.txtId->text(), kSantos);
        EXPECT_FALSE(w.txtPatient->text().isEmpty());
        // Save checks before it writes; the entries stay.
        prompter().ExpectMessage(QStringLiteral("Please choose the examination: Cytology or Surgical Pathology."));
        gesture::Click(w.cmdSave);
        gesture::Click(w.optExam[1]);
        gesture::Click(w.txtSpecimen);
        gesture::Type(QStringLiteral("Breast mass, left"));
        gesture::Tab();
        gesture::Type(QStringLiteral("105"));
        gesture::Enter();
        EXPECT_FALSE(w.txtDoctorName->text().isEmpty());
        EXPECT_EQ(gesture::Focused(), w.txtClinicalData);
        gesture::Type(QStringLiteral("Palpable mass for 3 months"));
        prompter().ExpectMessage(QStringLiteral("Histopathology request successfully saved."));
        gesture::Click(w.cmdSave);
        EXPECT_TRUE(w.txtSpecimen->text().isEmpty());
        EXPECT_FALSE(w.optExam[0]->isChecked() || w.optExam[1]->isChecked());
        EXPECT_EQ(w.mshflexList->TextMatrix(1, 2), QStringLiteral("SURGICAL PATHOLOGY"));
        gesture::Click(w.cmdClose);
    });
    gesture::Click(button);
    prompter().VerifyDone();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseHistopathRequest WHERE IDNum = ? AND "
                                   "ExamType = 'S' AND Specimen = 'Breast mass, left' AND RequestDocID = '105' AND "
                                   "ClinicalData = 'Palpable mass for 3 months' AND Status = 'P' AND NurseID = "
                                   "'N1001'"),
                    {kSantos}),
              1);
}

} // namespace
