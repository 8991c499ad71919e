// A save the database cannot take, walked as the nurse walks it: the data folder is removed or made read-only
// under the open window, she saves by her keys and clicks, and is told what was not saved, that her entries are
// kept, and why, with the database's own words for IT after it. Her entries stay on the screen for another try:
// vital signs, notes, charges, exam requests, the patient profile and the discharge order.
#include "../billing/BillingGestures.h"
#include "../billing/ChargeFixture.h"
#include "DataFolderFault.h"
#include "Gestures.h"
#include "billing/dischargeorder/frmHBPS.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using Press = ScriptedPrompter::Press;

namespace {

// Starts with a space because it is appended straight after the sentence saying what was not
// saved, both in CommonMessage and where the tests look for part of a message.
const QString kKept = QStringLiteral(" Your entries are kept on the screen.");
const QString kGone = QStringLiteral("The hospital database cannot be reached on its disk: its data folder has been "
                                     "moved or removed, or the disk or network share that holds it has failed.");
// The engine's own words, which name another cause than the plain one: never shown to the nurse.
const QString kEngineWords = QStringLiteral("attempt to write a readonly database");
const QString kReadOnly = QStringLiteral(
    "The hospital database takes no changes at the moment: its data folder or its files have been made read-only.");

// The common message: the cause in plain words, a blank line and whom to tell; what was not saved follows it.
QString CommonMessage(const QString& cause, const QString& notSaved) {
    return cause + QStringLiteral("\n\nPlease notify your IT department.\n\n") + notSaved + kKept;
}

// Shared ground for the failure tests, on top of the printed-charge fixture. Each test works on
// patient 2612001, breaks the data folder only after the entries are made, then checks both the
// message and what is left on the screen.
class SaveFailure : public PrintedChargeTest {
protected:
    void SetUp() override {
        PrintedChargeTest::SetUp();
        // There is no WHERE clause, so every row of the table gets status 'C' before the test body
        // starts.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }
    void TearDown() override {
        // Comes before the base teardown so that the folder takes writes again by then. It runs
        // after a failed assertion or a skip as well, so a test may leave the folder read-only
        // when it ends early.
        data_folder::MakeWritable(DataFolder());
        ui::UnregisterWindow(QStringLiteral("frmHBPS"));
        ui::UnregisterWindow(QStringLiteral("frmHBPSCaseRate"));
        PrintedChargeTest::TearDown();
    }
    // Returns null when the chart does not open, so callers must assert on the result before they
    // touch a control. The chart is shown before the tab is switched, as the gestures that follow
    // act on a visible window.
    frmFinal* OpenChartOnTab(int tab) {
        frmFinal* chart = OpenChart(OpenList(), QStringLiteral("2612001"));
        if (!chart) return nullptr;
        gesture::Show(chart);
        chart->tabSSTab1->setCurrentIndex(tab);
        return chart;
    }
    // A window whose own words open its failure message: they and the cause come first, the station's after them,
    // and not the database's own words.
    void ExpectLastMessageOpensWith(const QString& opening, const QString& cause) {
        ASSERT_FALSE(prompter().Messages().empty());
        const QString text = prompter().Messages().back().text;
        EXPECT_TRUE(text.startsWith(opening + cause)) << text.toStdString();
        EXPECT_FALSE(text.contains(kEngineWords) || text.contains(QStringLiteral("The database said")))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Please notify your IT department."))) << text.toStdString();
    }
    // Counts the stored rows, not what the chart shows, so a test can tell a kept entry from a
    // saved one.
    qint64 Notes() {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IdNum = '2612001'"));
    }
};

TEST_F(SaveFailure, VitalSignsSavedAfterTheDataFolderWasRemoved) {
    frmFinal* c = OpenChartOnTab(3);
    ASSERT_NE(c, nullptr);
    c->cmbProfile->setCurrentIndex(6);
    // One table serves both for typing and for the check after the failed save, so the two cannot
    // drift apart. Blood pressure takes two boxes, 118 and 76.
    const std::pair<QLineEdit*, QString> readings[] = {{c->txtBloodPressure[0], QStringLiteral("118")},
                                                       {c->txtBloodPressure[1], QStringLiteral("76")},
                                                       {c->txtTemperature, QStringLiteral("36.9")},
                                                       {c->txtRespiratoryrate, QStringLiteral("18")},
                                                       {c->txtPulserate, QStringLiteral("84")}};
    for (const auto& [box, value] : readings) {
        gesture::Click(box);
        gesture::Type(value);
    }
    // Removed only now, so the chart opens and takes the readings with a working database and the
    // fault strikes the save alone.
    data_folder::Remove(DataFolder());
    // The answers are queued before the click, because the prompts come up while the click is
    // still being handled. The user validation is passed first; the failure message follows it.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(CommonMessage(kGone, QStringLiteral("The vital signs were not saved.")));
    gesture::Click(c->cmdSaveVitalSign);
    prompter().VerifyDone();
    for (const auto& [box, value] : readings)
        EXPECT_EQ(box->text(), value);
}

TEST_F(SaveFailure, ANurseNoteSavedAfterTheDataFolderWasRemoved) {
    frmFinal* c = OpenChartOnTab(4);
    ASSERT_NE(c, nullptr);
    gesture::Click(c->txtNotesEntry);
    gesture::Type(QStringLiteral("Suctioned; moderate whitish secretions."));
    data_folder::Remove(DataFolder());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(CommonMessage(kGone, QStringLiteral("The nurses' note was not saved.")));
    gesture::Click(c->cmdSaveNotes[0]);
    prompter().VerifyDone();
    EXPECT_EQ(c->txtNotesEntry->toPlainText(), QStringLiteral("Suctioned; moderate whitish secretions."));
    // The button has to stay enabled, or she could not try again with the note still in the box.
    EXPECT_TRUE(c->cmdSaveNotes[0]->isEnabled());
}

TEST_F(SaveFailure, ANurseNoteSavedIntoAReadOnlyDataFolderIsSavedOnceItTakesWritesAgain) {
    frmFinal* c = OpenChartOnTab(4);
    ASSERT_NE(c, nullptr);
    gesture::Click(c->txtNotesEntry);
    gesture::Type(QStringLiteral("Turned to the left side."));
    // Skips before any answer is queued, so no expected prompt is left over. Where the folder
    // cannot be made read-only the save would succeed and the test would prove nothing.
    if (!data_folder::MakeReadOnly(DataFolder())) GTEST_SKIP() << "no way to make a folder read-only here";
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(CommonMessage(kReadOnly, QStringLiteral("The nurses' note was not saved.")));
    gesture::Click(c->cmdSaveNotes[0]);
    prompter().VerifyDone();
    // Three is the number of notes the patient has without this one, so the refused save added no
    // row. It must change if the fixture's notes do.
    EXPECT_EQ(Notes(), 3);
    // IT mends the folder; the same click saves the note kept on the screen.
    data_folder::MakeWritable(DataFolder());
    // The second try asks for the user again, so a fresh answer is needed. No failure message is
    // queued this time.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    gesture::Click(c->cmdSaveNotes[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Notes(), 4);
    // The box is emptied only by the save that worked; after the refused one the same text was
    // there to be sent.
    EXPECT_TRUE(c->txtNotesEntry->toPlainText().isEmpty());
}

TEST_F(SaveFailure, ChargesPostedAfterTheDataFolderWasRemoved) {
    Nursing(QStringLiteral("ICUNoPreprinted"), 0);
    GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
    frmFinal* chart = OpenChartOnTab(0);
    ASSERT_NE(chart, nullptr);
    gesture::Click(chart->cmdNextPatient[5]);
    frmCharge* w = ui::Forms::Find<frmCharge>();
    ASSERT_NE(w, nullptr);
    gesture::Click(w->txtEntry);
    billing_gesture::EnterValue(QStringLiteral("IE"));
    billing_gesture::EnterValue(QStringLiteral("MVEN"));
    billing_gesture::EnterValue(QStringLiteral("2"));
    data_folder::Remove(DataFolder());
    // The confirmation is answered with Enter and comes ahead of the user validation, so the
    // failure shows up only after both have been passed.
    prompter().ExpectMessagePressing(kConfirm, Press::Enter);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(CommonMessage(kGone, QStringLiteral("The charges were not posted.")));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    // Code and quantity must still stand in row 1 of the grid, with the button enabled, so the
    // same charge can be posted again without retyping.
    EXPECT_EQ(Cell(w, 1, frmCharge::colCode), QStringLiteral("MVEN"));
    EXPECT_EQ(Cell(w, 1, frmCharge::colQty), QStringLiteral("2"));
    EXPECT_TRUE(w->Command1[0]->isEnabled());
}

TEST_F(SaveFailure, ExamRequestsSentAfterTheDataFolderWasRemoved) {
    frmFinal* c = OpenChartOnTab(0);
    ASSERT_NE(c, nullptr);
    // Taken before the fault and compared after it, so the test does not depend on how many log
    // rows the fixture holds.
    const qint64 before = Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IdNum = '2612001'"));
    QListWidget* lab = c->lstListLaboratory;
    int row = -1;
    // Stops at the first LIVP item. If there is none, row stays -1 and the assertion below ends
    // the test before any key is pressed.
    for (int i = 0; i < lab->count() && row < 0; ++i)
        if (chart::ItemOf(lab->item(i)).code == u"LIVP") row = i;
    ASSERT_GE(row, 0);
    // The click gives the list the focus and Home fixes the start at row 0, so the number of Down
    // presses equals the row: an exam at index 4 takes four.
    gesture::ClickCell(lab, 0);
    gesture::Press(Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        gesture::Press(Qt::Key_Down);
    // Queued before the space bar is pressed, since choosing the exam opens the remarks window
    // within that key press.
    prompter().ExpectModal<frmRemarks>([](frmRemarks& d) { gesture::Click(d.Command1); });
    gesture::Press(Qt::Key_Space);
    prompter().VerifyDone();
    // Row 0 and the one request in row 1. The same count after the failure shows that the request
    // was neither dropped nor doubled.
    ASSERT_EQ(c->mshflexOrders->Rows(), 2);
    data_folder::Remove(DataFolder());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    AnswerRequestingDoctor(prompter(), QStringLiteral("109"));
    prompter().ExpectMessageContaining(QStringLiteral("The requests were not saved.") + kKept);
    gesture::Click(c->cmdSave);
    prompter().VerifyDone();
    ExpectLastMessageOpensWith(QStringLiteral("Error While Saving Request  "), kGone);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IdNum = '2612001'")), before);
    ASSERT_EQ(c->mshflexOrders->Rows(), 2);
    EXPECT_EQ(c->mshflexOrders->TextMatrix(1, 2), QStringLiteral("LIVP"));
    EXPECT_TRUE(c->cmdSave->isEnabled());
}

TEST_F(SaveFailure, PatientProfileSavedIntoAReadOnlyDataFolder) {
    frmFinal* c = OpenChartOnTab(5);
    ASSERT_NE(c, nullptr);
    gesture::Click(c->cmdUpdate);
    gesture::Click(c->txtAllergyOthers);
    // Selects what the box already holds so that the typing replaces it; otherwise the exact
    // comparison at the end would depend on the stored allergy text.
    c->txtAllergyOthers->selectAll();
    gesture::Type(QStringLiteral("Latex gloves"));
    if (!data_folder::MakeReadOnly(DataFolder())) GTEST_SKIP() << "no way to make a folder read-only here";
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("The patient profile was not saved.") + kKept);
    gesture::Click(c->cmdSaveprofile);
    prompter().VerifyDone();
    ExpectLastMessageOpensWith(QStringLiteral("Error While Saving Patient Profile  "), kReadOnly);
    EXPECT_EQ(c->txtAllergyOthers->text(), QStringLiteral("Latex gloves"));
    EXPECT_TRUE(c->cmdSaveprofile->isEnabled());
}

TEST_F(SaveFailure, DischargeOrderSentAfterTheDataFolderWasRemoved) {
    Nursing(QStringLiteral("DOrderCaseRate"), 0);
    Hospital(QStringLiteral("UseICDNurseDischarge"), 0);
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'ACUTE MI' WHERE IDNum = "
                                "'2612001'"));
    // No request still pending holds the order back.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
    frmFinal* chart = OpenChartOnTab(0);
    ASSERT_NE(chart, nullptr);
    // The checks on the order window sit inside the handler. Without this flag they could be
    // passed over unnoticed if the window never opened.
    bool shown = false;
    // Runs while the click on cmdNextPatient[6] is still in progress, so the folder is removed and
    // further answers are queued with the order window open. Capturing by reference holds because
    // the locals outlive that click.
    prompter().ExpectModal<frmHBPS>([&](frmHBPS& w) {
        shown = true;
        gesture::Click(w.txtRemarks);
        gesture::Type(QStringLiteral("home today"));
        data_folder::Remove(DataFolder());
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessageContaining(QStringLiteral("The discharge order was not sent.") + kKept);
        gesture::Click(w.Command1[1]);
        EXPECT_TRUE(w.isVisible()) << "the order stays open with what was typed";
        // The box holds the typed "home today" in capitals, so the comparison is with the
        // capitals.
        EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("HOME TODAY"));
        // Close with the remarks still not sent asks before it drops them.
        prompter().ExpectMessage(QString::fromLatin1(ui::kLoseEntriesQuestion), ui::Answer::Yes);
        // Closing the window ends the handler's work and lets the outer click return.
        gesture::Click(w.Command1[2]);
    });
    gesture::Click(chart->cmdNextPatient[6]);
    prompter().VerifyDone();
    ASSERT_TRUE(shown);
    // The failure's own message, before the closing question.
    const auto& said = prompter().Messages();
    // Two messages are needed before indexing back by two: with exactly two, said[0] is the
    // failure and said[1] the closing question. That question being last is also why
    // ExpectLastMessageOpensWith cannot be used here.
    ASSERT_GE(said.size(), 2u);
    const QString failure = said[said.size() - 2].text;
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Error While Saving Discharged Notice  "))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(kGone)) << failure.toStdString();
    EXPECT_TRUE(failure.endsWith(QStringLiteral("Please notify your IT department."))) << failure.toStdString();
    EXPECT_EQ(said[said.size() - 2].title, QStringLiteral("Warning"));
}

} // namespace
