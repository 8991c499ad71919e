// The discharge instruction sheet and home care plan as the nurse works them: opened from the main window's button
// or a discharge order window, the patient double-clicked, the boxes filled by keys, saved and printed by clicks.
#include "../chart/ChartFixture.h"
#include "ServerRoad.h"
#include "DischargeGestures.h"
#include "LostAnswerLink.h"
#include "ValidationScript.h"
#include "components/clsCodeSearch.h"
#include "core/DischargeSheetMode.h"
#include "discharge/DischargeWindows.h"
#include "discharge/instructions/frmDCRInstructionMedicationSheet.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "shell/frmReportMedicationsheet.h"
#include "shell/frmReportViewer.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>

using namespace modGlobals;
using discharge::frmDCRInstructionMedicationSheet;

// 2612008 (Dela Paz) has no sheet and no plan yet and is on the list of patients for discharge.
class InstructionSheetGesturesFixture : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        discharge::RegisterWindows();
        RefreshServerDate();
        CodeSearch = components::CreateAs<components::clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
    }
    void TearDown() override {
        CodeSearch.reset();
        ChartTest::TearDown();
    }

    // Opens the window by name as its opener does; `act` works in it while it is shown.
    void WorkInWindow(const QString& name, bool forChart,
                      const std::function<void(frmDCRInstructionMedicationSheet&)>& act) {
        prompter().ExpectModal<frmDCRInstructionMedicationSheet>(
            [act](frmDCRInstructionMedicationSheet& w) { act(w); });
        ui::OpenWindow(name, {{QStringLiteral("DCRSheetFromCaseRate"), forChart}});
    }
    static void PickFromList(frmDCRInstructionMedicationSheet& w, const QString& idNum) {
        ui::FlexGrid& g = *w.mshFlexDcrList;
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, 1) == idNum) {
                gesture::DoubleClickCell(w.mshFlexDcrList, r, 3);
                return;
            }
        }
        FAIL() << "not on the list: " << idNum.toStdString();
    }
    QString Stored(const QString& column, const QString& idNum = QStringLiteral("2612008")) {
        return Scalar(QStringLiteral("SELECT ISNULL(%1, '') FROM STATION..tbNurseDischargeInstructions WHERE IDNum = ?")
                          .arg(column),
                      {idNum})
            .toString();
    }
    int Sheets() {
        return Scalar(
                   QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '2612008'"),
                   {})
            .toInt();
    }
};

// On each road: the embedded database, and the demo behind a server through the installed driver.
class InstructionSheetGestures : public server_road::OnEachRoad<InstructionSheetGesturesFixture> {};

// The list, the pick, the sheet typed box by box (Enter in a one-line box keeps the window), Save && Print, the
// printed sheet closed, back on the list; the exit icon closes the window.
TEST_P(InstructionSheetGestures, SheetFromTheListTypedSavedAndPrinted) {
    WorkInWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), false,
                 [this](frmDCRInstructionMedicationSheet& w) {
                     ASSERT_NO_FATAL_FAILURE(PickFromList(w, QStringLiteral("2612008")));
                     ASSERT_EQ(w.tabDcr->currentIndex(), 1);
                     gesture::Click(w.txtDCRInstructions);
                     gesture::Type(QStringLiteral("Keep the wound dry."));
                     gesture::Enter();
                     gesture::Type(QStringLiteral("Walk twice a day."));
                     gesture::Click(w.txtDCRMedications);
                     gesture::Type(QStringLiteral("Paracetamol 500 mg every 6 hours"));
                     gesture::Click(w.txtCheckUp);
                     gesture::Type(QStringLiteral("Dr. Gonzales"));
                     gesture::Enter();
                     gesture::Click(w.txtCheckInOn);
                     gesture::Type(QStringLiteral("one week"));
                     gesture::Enter();
                     EXPECT_TRUE(w.isVisible()) << "Enter in a one-line box closed the window";
                     EXPECT_EQ(w.txtCheckInOn->text(), QStringLiteral("one week"));

                     AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                     prompter().ExpectMessagePressing(
                         QStringLiteral("Discharge Instructions and Medications successfully saved."),
                         ScriptedPrompter::Press::Enter);
                     prompter().ExpectModal<frmReportMedicationsheet>(
                         [](frmReportMedicationsheet& v) { gesture::CloseBox(&v); });
                     ASSERT_TRUE(w.lblExit[1]->isVisible());
                     gesture::Click(w.lblExit[1]);
                     EXPECT_EQ(w.tabDcr->currentIndex(), 0) << "the sheet printed, the window is back on the list";
                     gesture::Click(w.imgLegend);
                 });
    prompter().VerifyDone();
    EXPECT_EQ(Stored(QStringLiteral("Instructions")), QStringLiteral("Keep the wound dry.\nWalk twice a day."));
    EXPECT_EQ(Stored(QStringLiteral("Medications")), QStringLiteral("Paracetamol 500 mg every 6 hours"));
    EXPECT_EQ(Stored(QStringLiteral("CheckUpInOn")), QStringLiteral("one week"));
}

// Another station corrects the patient's stored sheet while this nurse types hers: Save as Draft writes nothing over
// the correction, says so, and keeps her entries in the window.
TEST_P(InstructionSheetGestures, ASheetCorrectedAtAnotherStationMeanwhileIsNotOverwritten) {
    const QString sheet = QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet ?, ?, ?, ?, "
                                         "?, ?, ?, ?, ?");
    const auto save = [&](db::Connection& station, const QString& instructions) {
        station.Execute(sheet, {QStringLiteral("2612008"), instructions,
                                QStringLiteral("Amoxicillin 500 mg every 8 hours"), QStringLiteral("N1002"),
                                QStringLiteral("N1002"), QStringLiteral("Dr. Reyes"), QStringLiteral("two weeks"),
                                true, 0});
    };
    save(Db(), QStringLiteral("Rest at home."));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    WorkInWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), false,
                 [&](frmDCRInstructionMedicationSheet& w) {
                     ASSERT_NO_FATAL_FAILURE(PickFromList(w, QStringLiteral("2612008")));
                     gesture::Click(w.txtDCRInstructions);
                     gesture::Press(Qt::Key_End, Qt::ControlModifier);
                     gesture::Type(QStringLiteral(" Keep the wound dry."));
                     save(*otherStation, QStringLiteral("Rest at home for a week."));
                     AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                     prompter().ExpectMessage(ui::ChangedAtAnotherStationText(
                         QStringLiteral("the discharge instructions of this patient")));
                     gesture::Click(w.lblExit[2]->isVisible() ? w.lblExit[2] : w.lblExit[1]);
                     EXPECT_TRUE(w.isVisible());
                     EXPECT_EQ(w.txtDCRInstructions->toPlainText(), QStringLiteral("Rest at home. Keep the wound dry."));
                     gesture::Click(w.imgLegend);
                 });
    prompter().VerifyDone();
    EXPECT_EQ(Sheets(), 1);
    EXPECT_EQ(Stored(QStringLiteral("Instructions")), QStringLiteral("Rest at home for a week."));
}

// Another station saves the sheet of the same patient while this nurse types hers: Save as Draft writes nothing
// over it, says so, and keeps her entries in the window.
TEST_P(InstructionSheetGestures, ASheetSavedAtAnotherStationMeanwhileIsNotOverwritten) {
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    WorkInWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), false,
                 [&](frmDCRInstructionMedicationSheet& w) {
                     ASSERT_NO_FATAL_FAILURE(PickFromList(w, QStringLiteral("2612008")));
                     gesture::Click(w.txtDCRInstructions);
                     gesture::Type(QStringLiteral("Keep the wound dry."));
                     gesture::Click(w.txtDCRMedications);
                     gesture::Type(QStringLiteral("Paracetamol 500 mg every 6 hours"));
                     otherStation->Execute(
                         QStringLiteral("STATION..sp_Nurse_Update_DischargeInstructions_MedicationsSheet ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?"),
                         {QStringLiteral("2612008"), QStringLiteral("Rest at home."),
                          QStringLiteral("Amoxicillin 500 mg every 8 hours"), QStringLiteral("N1002"),
                          QStringLiteral("N1002"), QStringLiteral("Dr. Reyes"), QStringLiteral("two weeks"), true, 0});
                     AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                     prompter().ExpectMessage(ui::ChangedAtAnotherStationText(
                         QStringLiteral("the discharge instructions of this patient")));
                     gesture::Click(w.lblExit[2]->isVisible() ? w.lblExit[2] : w.lblExit[1]);
                     EXPECT_TRUE(w.isVisible());
                     EXPECT_EQ(w.txtDCRInstructions->toPlainText(), QStringLiteral("Keep the wound dry."));
                     gesture::Click(w.imgLegend);
                 });
    prompter().VerifyDone();
    EXPECT_EQ(Sheets(), 1);
    EXPECT_EQ(Stored(QStringLiteral("Instructions")), QStringLiteral("Rest at home."));
}

// The home care plan of the chart's patient: the template found by Enter in the search box and double-clicked, the
// guardian typed, Save As Draft; the plan is stored and the window closes.
TEST_P(InstructionSheetGestures, HomeCarePlanFromATemplateSavedAsDraft) {
    OpenChart(ChartTest::OpenList(), QStringLiteral("2612008"));
    WorkInWindow(QStringLiteral("frmDCRInstructionMedicationSheetNew"), true,
                 [this](frmDCRInstructionMedicationSheet& w) {
                     ASSERT_EQ(w.tabDcr->currentIndex(), 1);
                     discharge_gesture::ClickTab(w.tabDcr, 2);
                     ASSERT_EQ(w.tabDcr->currentIndex(), 2);
                     prompter().ExpectModal<discharge::frmSearchHCP>([](discharge::frmSearchHCP& p) {
                         EXPECT_EQ(p.txtSearchStr->text(), QStringLiteral("POST"));
                         gesture::DoubleClickCell(p.grdDispWindow, 1, 2);
                     });
                     gesture::Click(w.txtSearch);
                     gesture::Type(QStringLiteral("post"));
                     gesture::Enter();
                     EXPECT_EQ(w.txtSearch->text(), QStringLiteral("POST MYOCARDIAL INFARCTION"));
                     gesture::Click(w.txtGuardian);
                     gesture::Type(QStringLiteral("Liam Dela Paz"));
                     gesture::Enter();
                     EXPECT_TRUE(w.isVisible()) << "Enter in the guardian box closed the window";
                     AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                     prompter().ExpectMessage(QStringLiteral("Home care plan successfully saved."));
                     ASSERT_TRUE(w.lblHomeCare[2]->isVisible());
                     gesture::Click(w.lblHomeCare[2]);
                     EXPECT_FALSE(w.isVisible());
                 });
    prompter().VerifyDone();
    db::Recordset rs = Db().Open(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve ?"), {QStringLiteral("2612008")});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("guardianname")).Text(), QStringLiteral("Liam Dela Paz"));
    EXPECT_EQ(rs.Fields(QStringLiteral("descriptionid")).Text(), QStringLiteral("HCP02"));
}

// The home care plan saved as a draft on a link that loses the COMMIT's answer after the server kept it, the server
// then away: she is told the station cannot tell, and the window stays. With the server back, Save As Draft again, or
// the close box, first finds the plan kept: the window closes as after a plain save, asking nothing, and the plan is
// stored once.
class HomeCarePlanKept : public lost_answer::OnStationFromSignIn<InstructionSheetGesturesFixture>,
                         public testing::WithParamInterface<bool> {
protected:
    int PlansOnServer() const {
        return link->hospital
            ->Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseHomeCarePlan WHERE IDNum = '2612008'"))
            .Fields(0)
            .Int();
    }
};

TEST_P(HomeCarePlanKept, ThePlanFoundKeptClosesTheWindow) {
    const bool saveAgain = GetParam();
    const int before = PlansOnServer();
    OpenChart(ChartTest::OpenList(), QStringLiteral("2612008"));
    WorkInWindow(QStringLiteral("frmDCRInstructionMedicationSheetNew"), true,
                 [&](frmDCRInstructionMedicationSheet& w) {
                     const QPointer<frmDCRInstructionMedicationSheet> shown(&w);
                     discharge_gesture::ClickTab(w.tabDcr, 2);
                     gesture::Click(w.txtGuardian);
                     gesture::Type(QStringLiteral("Liam Dela Paz"));
                     link->marksSaves = true;
                     link->nextCommit = lost_answer::Loss::KeptThenLost;
                     link->away = true;
                     AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
                     prompter().ExpectMessageContaining(QStringLiteral(
                         "The link to the hospital database was lost just as this save was being completed"));
                     gesture::Click(w.lblHomeCare[2]);
                     prompter().VerifyDone();
                     ASSERT_TRUE(w.isVisible()) << "the window stays while the station cannot tell";
                     ASSERT_EQ(PlansOnServer(), before + 1) << "the server kept the plan";
                     link->away = false;
                     ASSERT_TRUE(QTest::qWaitFor([] { return !modGlobals::Db().Away(); }));
                     const int commits = link->commits;
                     const size_t said = prompter().Messages().size();
                     // She is told that her save was kept, and asked nothing.
                     prompter().ExpectMessageContainingAnyTime(QStringLiteral("Your save was kept"));
                     if (saveAgain)
                         gesture::Click(w.lblHomeCare[2]);
                     else
                         gesture::CloseBox(&w);
                     prompter().VerifyDone();
                     EXPECT_EQ(prompter().Messages().size(), said + 1) << "something was asked of the kept plan";
                     EXPECT_EQ(link->commits, commits) << "something was sent again";
                     EXPECT_FALSE(shown && shown->isVisible()) << "the window stays after the plan was found kept";
                 });
    prompter().VerifyDone();
    EXPECT_EQ(PlansOnServer(), before + 1) << "the plan is stored once";
}

INSTANTIATE_TEST_SUITE_P(Roads, HomeCarePlanKept, testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "SaveAgain" : "TheCloseBox"); });

// Close, Escape (pressed as easily to leave a list) and the close box ask first when something was typed: Enter takes
// No and keeps the sheet with the text; Yes leaves it, keeping nothing of what was typed.
TEST_P(InstructionSheetGestures, CloseLeavesAtOnceAndEscapeAsksFirst) {
    const QString question = QStringLiteral("Close and lose what you typed?");
    enum class Way { Close, Escape, CloseBox };
    for (const Way way : {Way::Close, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        const size_t before = prompter().Messages().size();
        WorkInWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), false,
                     [this, way, question](frmDCRInstructionMedicationSheet& w) {
                         ASSERT_NO_FATAL_FAILURE(PickFromList(w, QStringLiteral("2612008")));
                         gesture::Click(w.txtDCRInstructions);
                         gesture::Type(QStringLiteral("Rest at home."));
                         switch (way) {
                         case Way::Close:
                             prompter().ExpectMessagePressing(question, ScriptedPrompter::Press::Enter);
                             gesture::Click(w.lblExit[0]);
                             EXPECT_TRUE(w.isVisible());
                             prompter().ExpectMessage(question, ui::Answer::Yes);
                             gesture::Click(w.lblExit[0]);
                             break;
                         case Way::Escape:
                             prompter().ExpectMessagePressing(question, ScriptedPrompter::Press::Enter);
                             gesture::Escape();
                             EXPECT_TRUE(w.isVisible());
                             EXPECT_EQ(w.txtDCRInstructions->toPlainText(), QStringLiteral("Rest at home."));
                             prompter().ExpectMessage(question, ui::Answer::Yes);
                             gesture::Escape();
                             break;
                         case Way::CloseBox:
                             prompter().ExpectMessage(question, ui::Answer::Yes);
                             gesture::CloseBox(&w);
                             break;
                         }
                         EXPECT_FALSE(w.isVisible());
                     });
        prompter().VerifyDone();
        EXPECT_EQ(prompter().Messages().size() - before, way == Way::CloseBox ? 1u : 2u);
        EXPECT_EQ(Sheets(), 0);
    }
}

// Escape with nothing typed leaves at once.
TEST_P(InstructionSheetGestures, EscapeWithNothingTypedAsksNothing) {
    WorkInWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), false, [](frmDCRInstructionMedicationSheet& w) {
        ASSERT_NO_FATAL_FAILURE(PickFromList(w, QStringLiteral("2612008")));
        gesture::Click(w.txtDCRInstructions);
        gesture::Escape();
        EXPECT_FALSE(w.isVisible());
    });
    prompter().VerifyDone();
    EXPECT_EQ(prompter().Messages().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Roads, InstructionSheetGestures, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
