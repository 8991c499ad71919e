// The diet order and the missing admission data from the chart's command bar: the diet comes from the hospital's
// diet list, the record and its station log go in together, and the chart shows what was stored.
#include "Gestures.h"
#include "NursingFixture.h"
#include "ServerRoad.h"
#include "nursing/frmCheckData.h"
#include "nursing/frmPostDiet.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class DietOrder : public server_road::OnEachRoad<NursingTest> {
protected:
    // The base fixture is set up first and the two grants add to it. N1001 is the nurse whose
    // number and password answer the validations in the tests below.
    void SetUp() override {
        NursingTest::SetUp();
        GrantRight(QStringLiteral("N1001"), QStringLiteral("6"));
        GrantRight(QStringLiteral("N1001"), QStringLiteral("8"));
    }
    // The column name is spliced into the statement because a bound parameter can only stand for a
    // value; the admission number is bound. ISNULL turns a NULL into an empty string, so a test
    // that compares with an empty QString accepts either.
    QString Patient2(const char* column, const char* idNum = "2612001") {
        return Text(QStringLiteral("SELECT ISNULL(%1, '') FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?")
                        .arg(QLatin1String(column)),
                    {QString::fromLatin1(idNum)});
    }
    qint64 Orders() { return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDietOrder")); }
};

// Follows one order from the dialog to the admission's record, the order table, the station log
// and the chart. The prompts are queued first, in the order they will come up, and nothing runs
// until the chart's command is clicked near the end.
TEST_P(DietOrder, TheNursePicksTheNewDietAndItsRemarksFollow) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_EQ(chart->txtAdiet->text(), QStringLiteral("Low salt, low fat diet"));
    // This body is only registered here; it runs once the chart's command opens the dialog. The
    // checks before the typing show that the dialog starts from the diet on record, D02, with its
    // remarks.
    prompter().ExpectModal<frmPostDiet>([](frmPostDiet& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Post New Diet"));
        EXPECT_EQ(w.txtOldDiet->text(), QStringLiteral("Low salt, low fat diet"));
        EXPECT_EQ(w.txtDietCode->text(), QStringLiteral("D02"));
        EXPECT_EQ(w.txtRemarks->toPlainText(), QStringLiteral("No added salt; 1.5 L fluid limit"));
        EXPECT_TRUE(w.chkCounsel->isHidden());
        // Part of a name and Return are enough to pick a diet: "ren" becomes "Renal diet" and the
        // code box changes from D02 to D06.
        w.txtNewDiet->setText(QStringLiteral("ren"));
        PressKey(w.txtNewDiet, Qt::Key_Return);
        EXPECT_EQ(w.txtNewDiet->text(), QStringLiteral("Renal diet"));
        EXPECT_EQ(w.txtDietCode->text(), QStringLiteral("D06"));
        w.chkExtraMeal->setChecked(true);
        w.Command1[0]->click();
    });
    // Queued after the dialog because the validation comes up while the dialog is still open, from
    // the click on its save button.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Successfully updated patient's diet."));
    chart->cmdNextPatient_Click(3);
    EXPECT_EQ(prompter().Pending(), 0);
    // Nobody types this text in the test. It arrives with the picked diet and takes the place of
    // the old remarks about salt and fluid.
    const QString remarks = QStringLiteral("Protein 0.8 g/kg, potassium and phosphorus restricted");
    EXPECT_EQ(Patient2("DietID"), QStringLiteral("D06"));
    EXPECT_EQ(Patient2("DietRemarks"), remarks);
    EXPECT_EQ(Patient2("ExtraMeal"), QStringLiteral("Y"));
    EXPECT_EQ(Patient2("isDietCounseling"), QStringLiteral("0")); // a station that does not counsel leaves it
    // The statement has no condition, so the fields checked below belong to the first row of the
    // order table.
    const db::Recordset order = Db().Open(QStringLiteral("SELECT * FROM STATION..tbNurseDietOrder"));
    ASSERT_FALSE(order.Eof());
    EXPECT_EQ(order.Fields(QStringLiteral("HospNum")).Text(), QStringLiteral("00100001"));
    EXPECT_EQ(order.Fields(QStringLiteral("OrderedBy")).Text(), QStringLiteral("Dela Cruz, Maria Santos"));
    // The server's time goes as a date value, kept in the stored form of a date.
    EXPECT_EQ(order.Fields(QStringLiteral("OrderDate")).Text(), QStringLiteral("2026-12-12 09:30:00.000"));
    // With the counselling box hidden the order carries NULL, not '0'. The next test, where the
    // box is shown and cleared, expects '0', so the two cases can be told apart in the order.
    EXPECT_TRUE(order.Fields(QStringLiteral("ForCounselling")).Value().isNull());
    // The log entry holds the old and the new diet with their remarks in a single text, and
    // exactly one such entry must exist for the admission.
    EXPECT_EQ(Logged(QStringLiteral("2612001"),
                     QStringLiteral("OLDDIET:Low salt, low fat diet OLDREMARKS:No added salt; 1.5 L fluid limit "
                                    "NEWDIET:Renal diet NEWREMARKS:") +
                         remarks),
              1);
    // The chart was opened before the order and is not opened again, so it must have taken up the
    // new diet itself after the dialog closed.
    EXPECT_EQ(chart->txtAdiet->text(), QStringLiteral("Renal diet"));
}

// With both switches on, the dialog shows the counselling box already ticked and hides the extra
// meal box. No new diet is picked, so the test also covers a save that keeps the diet on record.
TEST_P(DietOrder, WhereTheStationCounselsTheCallCarriesTheMark) {
    Switch(QStringLiteral("NurseShowDietCounsel"), true);
    Switch(QStringLiteral("ICUHideExtraMeal"), true);
    frmFinal* chart = Open(QStringLiteral("2612005"));
    prompter().ExpectModal<frmPostDiet>([](frmPostDiet& w) {
        EXPECT_FALSE(w.chkCounsel->isHidden());
        EXPECT_TRUE(w.chkCounsel->isChecked());
        EXPECT_TRUE(w.chkExtraMeal->isHidden());
        w.chkExtraMeal->setChecked(true); // hidden: not the nurse's choice
        // Clearing the box is the nurse's own choice, and it must reach both places: the
        // admission's record and the order each hold '0' afterwards.
        w.chkCounsel->setChecked(false);
        w.Command1[0]->click();
    });
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Successfully updated patient's diet."));
    chart->cmdNextPatient_Click(3);
    EXPECT_EQ(Patient2("isDietCounseling", "2612005"), QStringLiteral("0"));
    // The hidden box was ticked above, yet no 'Y' is stored. In the first test the same tick on a
    // visible box stores 'Y'.
    EXPECT_EQ(Patient2("ExtraMeal", "2612005"), QString());
    EXPECT_EQ(Patient2("DietID", "2612005"), QStringLiteral("D05"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ForCounselling FROM STATION..tbNurseDietOrder")), QStringLiteral("0"));
    // As no diet was picked, the text after NEWDIET is empty and the code stays D05, while the
    // remarks are repeated unchanged as the new ones.
    EXPECT_EQ(Logged(QStringLiteral("2612005"),
                     QStringLiteral("OLDDIET:Osteorized feeding via nasogastric tube OLDREMARKS:1800 mL a day in six "
                                    "feedings NEWDIET: NEWREMARKS:1800 mL a day in six feedings")),
              1);
}

TEST_P(DietOrder, RemarksWithAnApostropheReachTheDietaryWithABackQuote) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    prompter().ExpectModal<frmPostDiet>([](frmPostDiet& w) {
        // Typed before the list is opened to show that picking a diet replaces remarks already
        // entered, instead of adding to them.
        w.txtRemarks->setPlainText(QStringLiteral("typed first"));
        // The list opens from within the dialog and is answered by the pick of D03 queued below.
        // The click returns after the pick, so the remarks can be checked on the next line.
        w.cmdSearchDiet->click();
        EXPECT_EQ(w.txtRemarks->toPlainText(),
                  QStringLiteral("Nothing by mouth; sips of water only with the doctor's order"));
        w.Command1[0]->click();
    });
    PickFromList(prompter(), QStringLiteral("D03"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Successfully updated patient's diet."));
    chart->cmdNextPatient_Click(3);
    // The dialog showed "doctor's" with a plain apostrophe; the change to "doctor`s" happens on
    // the way to the record, not on the screen.
    EXPECT_EQ(Patient2("DietRemarks"), QStringLiteral("Nothing by mouth; sips of water only with the doctor`s order"));
    EXPECT_EQ(chart->txtAdiet->text(), QStringLiteral("Nothing per orem"));
}

// Remarks on file with an apostrophe (another system stored them) reach the dietary department and the log with a
// back-quote, whether she posts them untouched or types into them; untouched, the admission's record keeps them
// exactly as stored.
TEST_P(DietOrder, StoredRemarksWithAnApostropheReachTheDietaryWithABackQuote) {
    // The same remarks in two spellings: as the record holds them and as the order and the log
    // must carry them.
    const QString stored = QStringLiteral("No added salt; the patient's own thermos");
    const QString quoted = QStringLiteral("No added salt; the patient`s own thermos");
    const struct {
        const char* how;
        QString typed; // added at the end of the remarks
    } cases[] = {{"posted untouched", QString()}, {"typed into", QStringLiteral(" only")}};
    // The chart is opened once, before the loop changes the remarks on file, yet the dialog must
    // show the changed ones in both rounds. The text it shows therefore has to be current when it
    // opens.
    frmFinal* chart = Open(QStringLiteral("2612001"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round starts from the same remarks and an empty order table. Without this the
        // second round would find the first round's order, and the unconditional SELECT below
        // could read the wrong row.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietRemarks = ? WHERE IDNum = '2612001'"),
                     {stored});
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDietOrder"));
        prompter().ExpectModal<frmPostDiet>([&](frmPostDiet& w) {
            EXPECT_EQ(w.txtRemarks->toPlainText(), stored);
            if (!c.typed.isEmpty()) {
                gesture::Click(w.txtRemarks);
                // The click leaves the cursor wherever it lands in the text, so it is moved to the
                // end for " only" to follow the last word.
                w.txtRemarks->moveCursor(QTextCursor::End);
                gesture::Type(c.typed);
            }
            gesture::Click(w.Command1[0]);
        });
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        prompter().ExpectMessage(QStringLiteral("Successfully updated patient's diet."));
        gesture::Click(chart->cmdNextPatient[3]);
        prompter().VerifyDone();
        EXPECT_EQ(Text(QStringLiteral("SELECT Remarks FROM STATION..tbNurseDietOrder")), quoted + c.typed);
        // OLDREMARKS keeps the plain apostrophe, as it quotes what was on file; only NEWREMARKS
        // has the back-quote. The rounds log different texts, so the first round's entry does not
        // disturb the count of one in the second.
        EXPECT_EQ(Logged(QStringLiteral("2612001"), QStringLiteral("OLDDIET:Low salt, low fat diet OLDREMARKS:") +
                                                        stored + QStringLiteral(" NEWDIET: NEWREMARKS:") + quoted +
                                                        c.typed),
                  1);
        // Typing makes the whole text new: "patient's own thermos" is then stored as "patient`s
        // own thermos only". Untouched remarks are left with their apostrophe, although the order
        // sent alongside has the back-quote.
        EXPECT_EQ(Patient2("DietRemarks"), c.typed.isEmpty() ? stored : quoted + c.typed);
    }
}

// Each refusal leaves the admission's diet and the log as they were.
TEST_P(DietOrder, RefusalsPostNothing) {
    // A null `before` means the case needs no preparation. `answers` queues the prompts that
    // follow the click on Save, so it must be called after the dialog itself has been queued.
    const struct {
        const char* what;
        const char* before; // what the database holds first

        std::function<void(ScriptedPrompter&)> answers;
    } cases[] = {
        {"the validation is refused", nullptr, [](ScriptedPrompter& p) { RefuseUserValidation(p); }},
        {"the validation is left with Escape", nullptr, [](ScriptedPrompter& p) { EscapeUserValidation(p); }},
        {"the diet order fails", "DROP TABLE STATION..tbNurseDietOrder",
         [](ScriptedPrompter& p) {
             // The nurse is accepted here and the failure comes later, at the missing order table.
             // The unchanged diet and the empty log show that no part of the save is kept.
             AnswerUserValidation(p, QStringLiteral("N1001"), QStringLiteral("nurse1"));
             p.ExpectRefusal(QStringLiteral("tbNurseDietOrder"));
         }},
        {"no diet on record: Save opens the diet list instead",
         "UPDATE PATIENT_DATA..tbPatient2 SET DietID = NULL, DietRemarks = NULL WHERE IDNum = '2612001'",
         [](ScriptedPrompter& p) {
             // The list is left without a pick, and no validation is queued because none is
             // expected before a diet is chosen.
             p.ExpectModal<components::CodeSearchList>([](components::CodeSearchList& l) { l.reject(); });
         }},
    };
    // What `before` does to the database is not undone between cases. The order table stays
    // dropped for the case after it, so the sequence of the cases matters.
    for (const auto& c : cases) {
        if (c.before) Db().Execute(QString::fromLatin1(c.before));
        frmFinal* chart = Open(QStringLiteral("2612001"));
        // Read after the preparation, so the last case compares with an empty string and would
        // fail if the save filled in a diet.
        const QString diet = Patient2("DietID");
        prompter().ExpectModal<frmPostDiet>([](frmPostDiet& w) {
            // The first click is refused and leaves the dialog open; the second closes it so that
            // the chart's command can return.
            w.Command1[0]->click();
            w.Command1[1]->click();
        });
        c.answers(prompter());
        chart->cmdNextPatient_Click(3);
        EXPECT_EQ(prompter().Pending(), 0) << c.what;
        EXPECT_EQ(Patient2("DietID"), diet) << c.what;
        EXPECT_EQ(LogRows(QStringLiteral("2612001")), 0) << c.what;
        // The next case must open a new chart on the database as it then stands, not find this one
        // still open.
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

TEST_P(DietOrder, MissingAdmissionDataIsSavedAndTheChartShowsIt) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    // The line break and the apostrophe are there on purpose: the diagnosis must be stored exactly
    // as entered, without the back-quote that diet remarks get.
    const QString diagnosis = QStringLiteral("Acute MI, anterior wall;\nKillip II (per Dr. O'Brien)");
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectModal<frmCheckData>([&](frmCheckData& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Please Enter the Missing Information"));
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("Acute myocardial infarction"));
        EXPECT_EQ(w.txtEntry[1]->toPlainText(), QStringLiteral("Chest pain"));
        EXPECT_EQ(w.txtDiet[0]->text(), QStringLiteral("Low salt, low fat diet"));
        EXPECT_TRUE(w.txtDiet[1]->isHidden());
        w.txtEntry[0]->setPlainText(diagnosis);
        // An emptied box counts as an entry: the chief complaint on record is cleared, not kept as
        // "Chest pain".
        w.txtEntry[1]->setPlainText(QString());
        w.cmdDiet->click();
        EXPECT_EQ(w.txtDiet[0]->text(), QStringLiteral("Diabetic diet, 1800 kcal"));
        w.cmdOption[0]->click();
    });
    PickFromList(prompter(), QStringLiteral("D04"));
    chart->cmdNextPatient_Click(12);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT AdmDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'")),
              diagnosis);
    EXPECT_EQ(Text(QStringLiteral("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'")),
              QString());
    EXPECT_EQ(Patient2("DietID"), QStringLiteral("D04"));
    // The chart shows the admission diagnosis in two boxes, and both must follow the save.
    EXPECT_EQ(chart->txtADMDiagnosis->text(), diagnosis);
    EXPECT_EQ(chart->txtDiagnosis->text(), diagnosis);
    EXPECT_EQ(chart->txtChiefComplaints->text(), QString());
    EXPECT_EQ(chart->txtAdiet->text(), QStringLiteral("Diabetic diet, 1800 kcal"));
}

TEST_P(DietOrder, MissingAdmissionDataKeepsTheDietUnlessOneIsPicked) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    // The chart's button asks for the nurse before the dialog opens.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectModal<frmCheckData>([](frmCheckData& w) {
        // The diet box cannot be typed into, so picking from the list is the way to change it. As
        // nothing is picked here, D02 must survive the save of the other entries.
        EXPECT_TRUE(w.txtDiet[0]->isReadOnly());
        w.txtEntry[1]->setPlainText(QStringLiteral("Chest pain radiating to the left arm"));
        w.cmdOption[0]->click();
    });
    chart->cmdNextPatient_Click(12);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Patient2("DietID"), QStringLiteral("D02"));
    EXPECT_EQ(chart->txtAdiet->text(), QStringLiteral("Low salt, low fat diet"));
    EXPECT_EQ(chart->txtChiefComplaints->text(), QStringLiteral("Chest pain radiating to the left arm"));
}

TEST_P(DietOrder, AFailedSaveOfMissingDataLeavesRecordAndChart) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    // Removed once the chart is open, so that it is the save that runs into the missing procedure.
    RemoveProcedure(QStringLiteral("Nurse_UpdatePatientHistory"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectModal<frmCheckData>([](frmCheckData& w) {
        w.txtEntry[0]->setPlainText(QStringLiteral("Cardiogenic shock"));
        w.cmdOption[0]->click();
        // The click has already failed by this line. The dialog must still hold what she typed,
        // and the second button then leaves it without saving.
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("Cardiogenic shock"));
        w.cmdOption[1]->click();
    });
    prompter().ExpectRefusal(QStringLiteral("Nurse_UpdatePatientHistory"));
    chart->cmdNextPatient_Click(12);
    EXPECT_EQ(prompter().Pending(), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT AdmDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'")),
              QStringLiteral("Acute myocardial infarction"));
    // The chart must not run ahead of the record: it still shows the stored diagnosis, not the one
    // whose save failed.
    EXPECT_EQ(chart->txtDiagnosis->text(), QStringLiteral("Acute myocardial infarction"));
}

} // namespace

namespace {

// Another station posts a new diet while this nurse fills in the missing admission data: her save keeps that diet
// (she picked none), and admission data changed at another station meanwhile is not written over.
TEST_P(DietOrder, MissingAdmissionDataKeepsADietPostedAtAnotherStationMeanwhile) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectModal<frmCheckData>([&](frmCheckData& w) {
        w.txtEntry[1]->setPlainText(QStringLiteral("Chest pain radiating to the left arm"));
        // Runs after the dialog has loaded and before its save, so this nurse's window still shows
        // the old diet while the record already holds D04.
        otherStation->Execute(QStringLiteral("STATION..Nurse_AppendDiet ?, ?, ?, ?, ?, ?, ?"),
                              {QStringLiteral("2612001"), chart->txtPno->text(), QStringLiteral("D04"),
                               QDateTime(QDate(2026, 12, 12), QTime(9, 0)), QStringLiteral("From the other station"),
                               QStringLiteral("N1002"), QString()});
        gesture::Click(w.cmdOption[0]);
    });
    gesture::Click(chart->cmdNextPatient[12]);
    prompter().VerifyDone();
    // Had the save written back the diet shown in the dialog, the record would be at D02 again.
    EXPECT_EQ(Patient2("DietID"), QStringLiteral("D04"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'")),
              QStringLiteral("Chest pain radiating to the left arm"));

    // The chief complaints changed at another station meanwhile: refused, the nurse's entries on the screen.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectModal<frmCheckData>([&](frmCheckData& w) {
        w.txtEntry[0]->setPlainText(QStringLiteral("Unstable angina"));
        // The other station changes only the chief complaint and the nurse only the diagnosis. The
        // save is still refused as a whole, since her window holds the older complaint too.
        otherStation->Execute(QStringLiteral("STATION..Nurse_UpdatePatientHistory ?, ?, ?, ?"),
                              {QStringLiteral("2612001"), QString(), QStringLiteral("Acute myocardial infarction"),
                               QStringLiteral("Chest pain at rest")});
        gesture::Click(w.cmdOption[0]);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtEntry[0]->toPlainText(), QStringLiteral("Unstable angina"));
        w.cmdOption[1]->click();
    });
    // Queued after the dialog because the message appears during the click on its save button,
    // while the dialog is open.
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the admission data of this patient")));
    gesture::Click(chart->cmdNextPatient[12]);
    prompter().VerifyDone();
    // Her "Unstable angina" is not stored even though nobody else changed the diagnosis, and the
    // other station's complaint stands.
    EXPECT_EQ(Text(QStringLiteral("SELECT AdmDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'")),
              QStringLiteral("Acute myocardial infarction"));
    EXPECT_EQ(Text(QStringLiteral("SELECT ChiefComplaint FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612001'")),
              QStringLiteral("Chest pain at rest"));
}

// Runs each DietOrder test once for every entry in kRoads, including the one in the second
// namespace block; RoadName supplies the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Roads, DietOrder, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
