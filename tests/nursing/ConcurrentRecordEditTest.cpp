// The chart's record editors when another station saves the same record while this nurse edits it: the other
// station is a second connection on the same data folder, writing what its own save writes. Nothing of this nurse's
// is written over it; she is told so and her entries stay in the window.
#include "NursingFixture.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "nursing/frmDoctors.h"
#include "nursing/frmFluid.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class ConcurrentRecordEdit : public server_road::OnEachRoad<NursingTest> {
protected:
    void SetUp() override {
        NursingTest::SetUp();
        otherStation_ = db::Connection::OpenEmbedded(DataFolder());
    }
    void TearDown() override {
        otherStation_.reset();
        NursingTest::TearDown();
    }
    std::unique_ptr<db::Connection> otherStation_;
};

// Each editor of Santos's (2612001) records: the nurse edits, the other station saves meanwhile, the nurse saves and
// is told; the record keeps the other station's value, no station-log row of hers is written, and her entry stays.
TEST_P(ConcurrentRecordEdit, AnEditorNeverWritesOverAnotherStationsSave) {
    struct Case {
        const char* what;  // as the message names it
        const char* other; // the other station's save
        const char* check; // the stored value afterwards
        const char* kept;  // the other station's value
        // Opens the editor, types the nurse's entry, runs `meanwhile`, saves expecting `told`, and checks that her
        // entry is still shown.
        std::function<void(frmFinal*, ScriptedPrompter&, const std::function<void()>& meanwhile, const QString& told)>
            edit;
    };
    const Case cases[] = {
        {"the precautions of this patient",
         "UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'Contact precaution' WHERE IDNum = '2612001'",
         "SELECT Precautions FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'", "Contact precaution",
         [](frmFinal* chart, ScriptedPrompter& p, const std::function<void()>& meanwhile, const QString& told) {
             p.ExpectModal<frmPrecautions>([&](frmPrecautions& w) {
                 gesture::Show(&w);
                 gesture::Click(w.cmdBtn[1]);
                 gesture::Click(w.txtPrecautions);
                 gesture::Press(Qt::Key_End, Qt::ControlModifier);
                 gesture::Type(QStringLiteral("; bed rails up"));
                 meanwhile();
                 p.ExpectMessage(QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                                 ui::Answer::Yes);
                 AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
                 p.ExpectMessage(told);
                 gesture::Click(w.cmdBtn[1]);
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_EQ(w.txtPrecautions->toPlainText(), QStringLiteral("Fall precaution; bed rails up"));
                 gesture::Click(w.cmdBtn[0]);
             });
             chart->cmdPrecautions->click();
         }},
        {"the diet of this patient",
         "UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'D03', DietRemarks = 'Soft diet' WHERE IDNum = '2612001'",
         "SELECT DietID FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '2612001'", "D03",
         [](frmFinal* chart, ScriptedPrompter& p, const std::function<void()>& meanwhile, const QString& told) {
             p.ExpectModal<frmPostDiet>([&](frmPostDiet& w) {
                 gesture::Show(&w);
                 w.txtNewDiet->setText(QStringLiteral("ren"));
                 PressKey(w.txtNewDiet, Qt::Key_Return);
                 ASSERT_EQ(w.txtDietCode->text(), QStringLiteral("D06"));
                 meanwhile();
                 AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
                 p.ExpectMessage(told);
                 gesture::Click(w.Command1[0]);
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_EQ(w.txtNewDiet->text(), QStringLiteral("Renal diet"));
                 gesture::Click(w.Command1[1]);
             });
             chart->cmdNextPatient_Click(3);
         }},
        {"the doctors of this patient",
         "UPDATE PATIENT_DATA..tbPatient SET AttendingDr4 = '109' WHERE IDNum = '2612001'",
         "SELECT AttendingDr4 FROM PATIENT_DATA..tbPatient WHERE IDNum = '2612001'", "109",
         [](frmFinal* chart, ScriptedPrompter& p, const std::function<void()>& meanwhile, const QString& told) {
             p.ExpectModal<frmDoctors>([&](frmDoctors& w) {
                 gesture::Show(&w);
                 gesture::Click(w.txtDoctor[3]);
                 gesture::Press(Qt::Key_A, Qt::ControlModifier);
                 gesture::Type(QStringLiteral("110"));
                 gesture::Enter();
                 meanwhile();
                 AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
                 p.ExpectMessage(told);
                 gesture::Click(w.cmdOption[0]);
                 EXPECT_TRUE(w.isVisible());
                 EXPECT_EQ(w.txtDoctor[3]->text(), QStringLiteral("110"));
                 gesture::Click(w.cmdOption[1]);
             });
             chart->cmdShowdoctor->click();
         }},
        {"this column of the fluid sheet",
         "UPDATE STATION..tbNurseFluid SET Oral = '180', NurseID = 'N1002' WHERE IDNum = '00100001' AND "
         "DateEntered = '2026-12-12' AND Shift = '0'",
         "SELECT Oral FROM STATION..tbNurseFluid WHERE IDNum = '00100001' AND DateEntered = '2026-12-12' AND Shift = "
         "'0'",
         "180",
         [](frmFinal*, ScriptedPrompter& p, const std::function<void()>& meanwhile, const QString& told) {
             ui::OpenWindow(QStringLiteral("frmFluid"), {{QStringLiteral("lblID"), modGlobals::CurrentIdNum},
                                                         {QStringLiteral("lblPatient"), modGlobals::CurrentPatientName},
                                                         {QStringLiteral("HospNum"), modGlobals::CurrentHospNum}});
             auto* w = ui::Forms::Find<frmFluid>();
             ASSERT_NE(w, nullptr);
             gesture::Show(w);
             gesture::Click(w->txtOral[0]);
             gesture::Press(Qt::Key_End);
             for (int i = 0; i < 8 && !w->txtOral[0]->text().isEmpty(); ++i) gesture::Press(Qt::Key_Backspace);
             gesture::Type(QStringLiteral("200"));
             meanwhile();
             AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
             p.ExpectMessage(told);
             gesture::Click(w->cmdSave[0]);
             EXPECT_EQ(w->txtOral[0]->text(), QStringLiteral("200"));
             // Read again, the sheet shows the other station's column, and a save of that is written.
             w->dtpDate_Change();
             EXPECT_EQ(w->txtOral[0]->text(), QStringLiteral("180"));
             AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
             p.ExpectMessage(QStringLiteral("Record updated."));
             gesture::Click(w->cmdSave[1]);
             w->close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmFinal* chart = Open(QStringLiteral("2612001"));
        ASSERT_NE(chart, nullptr);
        const qint64 logs = LogRows(QStringLiteral("2612001"));
        c.edit(
            chart, prompter(), [&] { otherStation_->Execute(QString::fromLatin1(c.other)); },
            ui::ChangedAtAnotherStationText(QString::fromLatin1(c.what)));
        prompter().VerifyDone();
        EXPECT_EQ(Text(QString::fromLatin1(c.check)), QString::fromLatin1(c.kept));
        EXPECT_EQ(LogRows(QStringLiteral("2612001")), logs);
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, ConcurrentRecordEdit, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
