// The chart's nurses' notes tab as the nurses use it: Santos (2612001) has three notes, the first by Reyes (N1002),
// the other two by Dela Cruz (N1001); Villareal (2612002) has none.
#include "ChartFixture.h"
#include "ServerRoad.h"
#include "Golden.h"
#include "components/clsCurrentuser.h"
#include "core/frmTransaction_UserValidation.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "shell/ReportWrapper.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace modGlobals;

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class NursesNotesTabTest : public server_road::OnEachRoad<ChartTest> {
protected:
    // The base fixture goes first, so the update runs on a database that is already set up. The
    // statement has no WHERE, so it puts each transfer row at status 'C' before a test opens its
    // chart.
    void SetUp() override {
        ChartTest::SetUp();
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET RecordStatus = 'C'"));
    }
    // Puts back the state that outlives one test: the clock that the shift test moves, and the
    // layout folder and current report that the printing tests set. Left as they were, they would
    // reach the next test in the same process.
    void TearDown() override {
        db::clock::Fix(FixedNow());
        report::SetLayoutFolder(QString());
        CurrentReport.reset();
        ChartTest::TearDown();
    }
    // Opens the patient list, then the chart of the given stay, and turns to the notes tab. The
    // result is null when the chart did not open, so the tests assert on it before they touch a
    // control.
    frmFinal* Open(const QString& IdNum = kSantos) {
        frmFinal* chart = OpenChart(OpenList(), IdNum);
        if (chart) chart->tabSSTab1->setCurrentIndex(4);
        return chart;
    }
    // The nurse clicks the listed note.
    static void Pick(frmFinal* c, int row) {
        // The click handler takes no row, so the row has to be made current first. Calling the
        // handler directly also reaches it while the grid is disabled, which the test of a stay
        // without notes relies on.
        c->mshflexPrevNotes->SetRow(row);
        c->mshflexPrevNotes_Click();
    }
    // Counts the rows on file rather than those in the grid, so a check of a save or a deletion
    // does not depend on the list having been refreshed. Santos starts at 3.
    qint64 Notes(const QString& IdNum = kSantos) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseNotes WHERE IdNum = ?"), {IdNum});
    }
    // Reads the note as stored, by its transaction number, so that it can be compared with what
    // the chart's text box holds.
    QString NoteText(const QVariant& trans) {
        return Scalar(QStringLiteral("SELECT Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"), {trans}).toString();
    }
};

// Moves the server clock across the shift boundaries and reloads the tab at each stop, checking
// the proposed shift and time, then the range allowed for the date.
TEST_P(NursesNotesTabTest, TheNewNotesShiftFollowsTheServersHour) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    struct Case {
        int hour, minute;
        const char* shift;
    };
    // Each boundary is tested on both sides. The afternoon and night shifts start an hour later
    // than their labels say: 14:59 still gives 6AM-2PM and 15:00 gives 2PM-10PM, while 22:59 gives
    // 2PM-10PM and 23:00 gives 10PM-6AM. The morning shift starts on its label's hour, so 5:59 is
    // still night and 6:00 is 6AM-2PM.
    const Case cases[] = {{6, 0, "6AM-2PM"},   {14, 59, "6AM-2PM"}, {15, 0, "2PM-10PM"}, {22, 59, "2PM-10PM"},
                          {23, 0, "10PM-6AM"}, {0, 30, "10PM-6AM"}, {5, 59, "10PM-6AM"}};
    for (const Case& k : cases) {
        // The clock has to be moved before the reload, because the reload is what refills the
        // shift and the time from it.
        db::clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(k.hour, k.minute)));
        c->LoadNurseNotes();
        EXPECT_EQ(c->cboShift[0]->currentText(), QString::fromLatin1(k.shift)) << k.hour << ":" << k.minute;
        EXPECT_EQ(c->dtpNotes[1]->time(), QTime(k.hour, k.minute));
    }
    // The new note's date lies between the admission and today.
    EXPECT_EQ(c->dtpNotes[0]->minimumDate(), QDate(2026, 12, 9));
    // The loop left the clock on December 12, so that day is the latest one a new note can carry.
    EXPECT_EQ(c->dtpNotes[0]->maximumDate(), QDate(2026, 12, 12));
}

// Checks the list's columns, then what a click fills in and enables, and last a click on a note
// whose row has since gone from the table.
TEST_P(NursesNotesTabTest, TheListShowsTheStaysNotesAndAClickShowsOne) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    ui::FlexGrid* grid = c->mshflexPrevNotes;
    // One heading row and the three notes.
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("12/11/2026 02:30:00 PM"));
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("2PM-10PM"));
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("Reyes, Jose"));
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("N1002"));
    // Column 5 holds the note's transaction number and is hidden by a width of zero. The tests
    // read it from there to reach the note on file.
    EXPECT_EQ(grid->ColWidth(5), 0);
    // Edit stays off until a note has been picked, although the list already has rows.
    EXPECT_FALSE(c->cmdSaveNotes[1]->isEnabled());
    Pick(c, 2);
    // The leading blank is part of the label's text, so the comparison includes it.
    EXPECT_EQ(c->lblInfo[13]->text(), QStringLiteral(" Dela Cruz, Maria"));
    EXPECT_TRUE(c->cmdSaveNotes[1]->isEnabled());
    EXPECT_TRUE(c->cmdNotesPrint->isEnabled());
    EXPECT_EQ(c->cboShift[1]->currentText(), QStringLiteral("10PM-6AM"));
    EXPECT_EQ(c->dtpNotes[3]->time(), QTime(22, 30));
    EXPECT_TRUE(c->txtPrevNotes->toPlainText().startsWith(QStringLiteral("Slept at intervals.")));
    EXPECT_TRUE(c->txtPrevNotes->toPlainText().contains(QStringLiteral("Patient's wife")));
    // A note deleted elsewhere meanwhile: nothing to print, the note shown stays.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE TransNum = ?"), {grid->TextMatrix(3, 5)});
    // The grid was not reloaded after the deletion and still lists row 3. The click finds no such
    // note on file, so it turns printing off and leaves the text of row 2 in the box.
    Pick(c, 3);
    EXPECT_FALSE(c->cmdNotesPrint->isEnabled());
    EXPECT_TRUE(c->txtPrevNotes->toPlainText().startsWith(QStringLiteral("Slept at intervals.")));
}

// An empty list keeps two rows, the heading and one blank row, so there is still a row to pick.
// Picking it must not enable Edit, and Delete must answer with a message instead of a question.
TEST_P(NursesNotesTabTest, AStayWithoutNotesHasADisabledListAndNothingToDelete) {
    frmFinal* c = Open(QStringLiteral("2612002"));
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->mshflexPrevNotes->isEnabled());
    EXPECT_EQ(c->mshflexPrevNotes->Rows(), 2);
    Pick(c, 1);
    EXPECT_FALSE(c->cmdSaveNotes[1]->isEnabled());
    // The expected message is queued before the click because the handler runs to its end inside
    // click(), prompts included.
    prompter().ExpectMessage(QStringLiteral("Sorry, no data to delete."));
    c->cmdDeleteNote->click();
}

// Follows one note from the keyboard to its row in the table, with a first signature that is
// cancelled on the way.
TEST_P(NursesNotesTabTest, ANoteIsSavedAsTypedSignedByItsAuthor) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->cmdSaveNotes[0]->isEnabled());
    c->txtNotesEntry->setFocus();
    // The apostrophe and the double quotes would show a text that had been altered or escaped on
    // its way to the table.
    TypeKeys(c->txtNotesEntry, QStringLiteral("Patient's BP stable; \"no\" distress"));
    EXPECT_TRUE(c->cmdSaveNotes[0]->isEnabled());
    // Date, time and shift are set away from what the tab proposes, so the row read back proves
    // that the nurse's own entries were saved and not the clock's.
    c->dtpNotes[0]->setDate(QDate(2026, 12, 11));
    c->dtpNotes[1]->setTime(QTime(14, 30));
    c->cboShift[0]->setCurrentText(QStringLiteral("2PM-10PM"));
    // The first validation is cancelled. The chart then asks whether to go on, and Yes brings the
    // validation up a second time for Reyes to sign. The three prompts are queued in the order in
    // which they appear.
    prompter().ExpectModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation& d) { d.reject(); });
    prompter().ExpectMessage(QStringLiteral("Unable to continue this transaction. \nAre you sure you want to save "
                                            "Nurses Notes?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    c->cmdSaveNotes[0]->click();
    ASSERT_EQ(Notes(), 4);
    // Newest first by transaction number, so the fields read below are those of the note just
    // saved.
    const db::Recordset rs = Db().Open(QStringLiteral("SELECT TransDate, Dayshift, Notes, UserID, StationID FROM "
                                                      "STATION..tbNurseNotes WHERE IdNum = ? ORDER BY TransNum DESC"),
                                       {kSantos});
    EXPECT_EQ(text::FormatDateTime(rs.Fields(QStringLiteral("TransDate")).DateTime()),
              QStringLiteral("12/11/2026 02:30:00 PM"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Dayshift")).Text(), QStringLiteral("2PM-10PM"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Notes")).Text(), QStringLiteral("Patient's BP stable; \"no\" distress"));
    // The author on file is the user who passed the validation, here the second attempt.
    EXPECT_EQ(rs.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1002"));
    EXPECT_EQ(rs.Fields(QStringLiteral("StationID")).Text(), QStringLiteral("ICU"));
    // A successful save empties the entry box, reloads the list to a heading and four notes, and
    // returns the date from the 11th to the clock's day, the 12th.
    EXPECT_TRUE(c->txtNotesEntry->toPlainText().isEmpty());
    EXPECT_EQ(c->mshflexPrevNotes->Rows(), 5);
    EXPECT_EQ(c->dtpNotes[0]->date(), QDate(2026, 12, 12));
}

// Covers three lengths of note: empty, which is refused; 100000 characters, kept and printed to
// the end; and blanks alone, which are saved.
TEST_P(NursesNotesTabTest, ALongNoteIsKeptWholeAndAnEmptyOneIsRefused) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    prompter().ExpectMessage(QStringLiteral("No data to save."));
    // The handler is called directly because Save is disabled while the box is empty, and click()
    // does nothing on a disabled button.
    c->cmdSaveNotes_Click(0);
    EXPECT_FALSE(c->cmdSaveNotes[0]->isEnabled());
    QString note;
    // Each sentence carries the length reached so far, so no two are alike and a lost or repeated
    // stretch would show in the comparison. The loop overshoots, and the cut below brings the note
    // to exactly 100000 characters.
    while (note.size() < 100000)
        note += QStringLiteral("Line %1: turned to the left side; skin intact. ").arg(note.size());
    note = note.left(100000);
    c->txtNotesEntry->setPlainText(note);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    c->cmdSaveNotes_Click(0);
    ASSERT_EQ(Notes(), 4);
    Pick(c, 4); // the new note, written at the server's time, follows this morning's
    EXPECT_EQ(c->txtPrevNotes->toPlainText(), note);
    // Printed, it runs over as many pages as it needs, to its last word.
    report::SetLayoutFolder(TestsPath("/../Reports"));
    c->cmdNotesPrint->click();
    ASSERT_TRUE(CurrentReport);
    EXPECT_GT(CurrentReport->PageCount(), 10);
    // Printing wraps the note, so the lines are joined with blanks before the search. The note's
    // end is trimmed because the cut at 100000 may fall next to a blank.
    EXPECT_TRUE(CurrentReport->PrintedLines().join(u' ').contains(note.right(12).trimmed()));
    // Blanks alone are a note.
    c->txtNotesEntry->setPlainText(QStringLiteral("   "));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    c->cmdSaveNotes_Click(0);
    // The three notes on file at the start, the long one and the blank one.
    EXPECT_EQ(Notes(), 5);
}

// The table is dropped only after the chart has opened, so the list loads normally and it is the
// save that fails. The text must stay in the box and Save must stay enabled, or the nurse would
// have to type the note again.
TEST_P(NursesNotesTabTest, ASaveThatFailsKeepsTheNoteForAnotherTry) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseNotes"));
    c->txtNotesEntry->setPlainText(QStringLiteral("Suctioned; moderate whitish secretions."));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // The error comes after the signature, so it is queued behind the validation.
    prompter().ExpectRefusal(QStringLiteral("tbNurseNotes"));
    c->cmdSaveNotes_Click(0);
    EXPECT_EQ(c->txtNotesEntry->toPlainText(), QStringLiteral("Suctioned; moderate whitish secretions."));
    EXPECT_TRUE(c->cmdSaveNotes[0]->isEnabled());
}

// Edit and Update each compare the validated user with the note's author. The test tries Edit as
// another nurse, then both as the author, then Update after the validated user has changed.
TEST_P(NursesNotesTabTest, OnlyTheAuthorEditsAndUpdatesANote) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    const QString trans = c->mshflexPrevNotes->TextMatrix(2, 5);
    Pick(c, 2);
    // Reyes may not correct Dela Cruz's note.
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("You are not allowed to edit these notes entered by: Dela Cruz, Maria"));
    c->cmdSaveNotes[1]->click();
    // A refused Edit turns off Edit as well as Update, so the note has to be picked again before
    // the next try.
    EXPECT_FALSE(c->cmdSaveNotes[1]->isEnabled());
    EXPECT_FALSE(c->cmdSaveNotes[2]->isEnabled());
    // Dela Cruz does.
    Pick(c, 2);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    c->cmdSaveNotes[1]->click();
    // Only the author's validation makes the box writable and enables Update.
    ASSERT_TRUE(c->cmdSaveNotes[2]->isEnabled());
    EXPECT_FALSE(c->txtPrevNotes->isReadOnly());
    c->txtPrevNotes->setPlainText(QStringLiteral("Slept well; the patient's wife stayed."));
    c->cboShift[1]->setCurrentText(QStringLiteral("2PM-10PM"));
    c->dtpNotes[3]->setTime(QTime(21, 45));
    prompter().ExpectMessage(QStringLiteral("Nurses notes successfully updated."));
    c->cmdSaveNotes[2]->click();
    // The grid gives the transaction number as text, so it is converted before it is compared with
    // the numeric column.
    EXPECT_EQ(NoteText(trans.toLongLong()), QStringLiteral("Slept well; the patient's wife stayed."));
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT Dayshift FROM STATION..tbNurseNotes WHERE TransNum = ?"), {trans.toLongLong()})
            .toString(),
        QStringLiteral("2PM-10PM"));
    EXPECT_FALSE(c->cmdSaveNotes[2]->isEnabled());
    // Update asks the author again: another validation since Edit changed who signs.
    Pick(c, 2);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    c->cmdSaveNotes[1]->click();
    // Setting the global directly stands for a validation made elsewhere between Edit and Update.
    // Update reads it again, refuses, and the text of the first update stays on file.
    ValidatedUserID = QStringLiteral("N1002");
    c->txtPrevNotes->setPlainText(QStringLiteral("changed by another"));
    prompter().ExpectMessage(QStringLiteral("You are not allowed to edit these notes entered by: Dela Cruz, Maria"));
    c->cmdSaveNotes[2]->click();
    EXPECT_EQ(NoteText(trans.toLongLong()), QStringLiteral("Slept well; the patient's wife stayed."));
}

// Goes through the ways a deletion stops (nothing picked, No to the question, another nurse's
// signature, a cancelled signature) before the author's own goes through.
TEST_P(NursesNotesTabTest, DeletionNeedsAPickedNoteAQuestionAndTheAuthorAndLogsTheNoteOnFile) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    // Nothing picked yet: the first row is current but no note was shown.
    c->mshflexPrevNotes->SetRow(1);
    prompter().ExpectMessage(QStringLiteral("Please select the note to delete from the list of past notes."));
    c->cmdDeleteNote->click();
    Pick(c, 2);
    const QString trans = c->mshflexPrevNotes->TextMatrix(2, 5);
    const QString question = QStringLiteral("Are you sure you want to delete the note of 12/11/2026 10:30:00 PM "
                                            "entered by Dela Cruz, Maria?");
    // With No the deletion ends there, and no validation is queued because none may appear.
    prompter().ExpectMessage(question, ui::Answer::No);
    c->cmdDeleteNote->click();
    prompter().ExpectMessage(question, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectMessage(QStringLiteral("You are not allowed to delete this notes entered by: Dela Cruz, Maria"));
    c->cmdDeleteNote->click();
    prompter().ExpectMessage(question, ui::Answer::Yes);
    // Escaping the validation gets the same refusal as a signature that is not the author's.
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(QStringLiteral("You are not allowed to delete this notes entered by: Dela Cruz, Maria"));
    c->cmdDeleteNote->click();
    EXPECT_EQ(Notes(), 3);
    // The author deletes it; the log keeps the note as it was on file, not as the box shows it.
    const QString onFile = NoteText(trans.toLongLong());
    c->txtPrevNotes->setPlainText(QStringLiteral("whatever the box shows"));
    prompter().ExpectMessage(question, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    c->cmdDeleteNote->click();
    EXPECT_EQ(Notes(), 2);
    // The log entry is the fixed prefix followed by the stored text, not the text put in the box
    // just above.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks LIKE "
                                    "'DELETED NURSE NOTES:%'"),
                     {kSantos})
                  .toString(),
              QStringLiteral("DELETED NURSE NOTES: ") + onFile);
    EXPECT_EQ(c->mshflexPrevNotes->Rows(), 3);
    EXPECT_TRUE(c->txtPrevNotes->toPlainText().isEmpty());
    EXPECT_FALSE(c->cmdSaveNotes[1]->isEnabled());
}

// Prints one note, then the stay's whole list, and compares the first page of each with its golden
// file. The hospital's name and address are set beforehand so the pages hold known text.
TEST_P(NursesNotesTabTest, OneNoteAndAllNotesPrint) {
    report::SetLayoutFolder(TestsPath("/../Reports"));
    HospitalName = QStringLiteral("San Rafael Medical Center");
    HospitalAddress = QStringLiteral("1120 Rizal Avenue, Santa Cruz, Manila");
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    Pick(c, 2);
    c->cmdNotesPrint->click();
    ASSERT_TRUE(CurrentReport);
    ExpectGolden(QStringLiteral("chart/golden/NursesNotes.txt"), FirstPage(*CurrentReport));
    c->cmdPrintAll->click();
    ASSERT_TRUE(CurrentReport);
    const QStringList all = FirstPage(*CurrentReport);
    ExpectGolden(QStringLiteral("chart/golden/NursesNotes_PrintAll.txt"), all);
    // Printed in the name of who is signed in.
    EXPECT_TRUE(all.join(u'\n').contains(QStringLiteral("Printed by ") + CurrentUser->EmployeeName));
}

} // namespace

namespace {

// Leaves three things open on Santos's chart, a typed note, a picked note and a vital sign being
// edited, and checks that none survives when the same window turns to another patient.
TEST_P(NursesNotesTabTest, WhatWasTypedForOnePatientDoesNotFollowToTheNext) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    c->txtNotesEntry->setPlainText(QStringLiteral("For Santos only."));
    Pick(c, 2);
    c->tabSSTab1->setCurrentIndex(3);
    c->mshflexProcessed[3]->SetRow(1);
    c->cmdEditVitalSigns_Click();
    // Without an edit in progress here, the later check that the edit was dropped would prove
    // nothing.
    ASSERT_FALSE(c->EditingVitalSignTransNum.isEmpty());
    prompter().ExpectMessage(QStringLiteral("The nurses' note typed for Santos, Ramon Cruz has not been saved.\n\n"
                                            "Save it now?"),
                             ui::Answer::No);
    // The chart window is reused for the new patient, so c still points to it and the checks below
    // read the same controls.
    frmFinal::OpenPatient(QStringLiteral("00100006"), QStringLiteral("2612006"), 4);
    EXPECT_EQ(Notes(), 3);
    EXPECT_TRUE(c->txtNotesEntry->toPlainText().isEmpty());
    EXPECT_FALSE(c->cmdSaveNotes[0]->isEnabled());
    EXPECT_TRUE(c->txtPrevNotes->toPlainText().isEmpty());
    EXPECT_TRUE(c->EditingVitalSignTransNum.isEmpty());
    EXPECT_TRUE(c->cmdCancelEditVitalSigns->isHidden());
    // The picked note is forgotten too: Delete asks for a choice instead of offering to delete
    // Santos's note.
    prompter().ExpectMessage(QStringLiteral("Please select the note to delete from the list of past notes."));
    c->cmdDeleteNote_Click();
}

} // namespace

namespace {

// Answers Yes to the question about an unsaved note on both ways out, a change of patient and the
// Exit button.
TEST_P(NursesNotesTabTest, ANoteNotYetSavedIsOfferedForSavingBeforeTheChartLeavesItsPatient) {
    frmFinal* c = Open();
    ASSERT_NE(c, nullptr);
    c->txtNotesEntry->setPlainText(QStringLiteral("Family updated by the attending."));
    const QString question =
        QStringLiteral("The nurses' note typed for Santos, Ramon Cruz has not been saved.\n\nSave it now?");
    prompter().ExpectMessage(question, ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    frmFinal::OpenPatient(QStringLiteral("00100006"), QStringLiteral("2612006"), 4);
    // The save happens before the switch: Santos goes from 3 notes to 4, and the other stay keeps
    // its single one.
    EXPECT_EQ(Notes(), 4);
    EXPECT_EQ(Notes(QStringLiteral("2612006")), 1);
    // Runs the timer's handler now if the timer is waiting, so its work is done before the next
    // note is typed.
    if (c->Timer1->isActive()) c->Timer1_Timer();
    // Leaving the chart asks the same.
    c->txtNotesEntry->setPlainText(QStringLiteral("Castro: febrile."));
    prompter().ExpectMessage(
        QStringLiteral("The nurses' note typed for Castro, Joel Uy has not been saved.\n\nSave it now?"),
        ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    // The question about leaving comes after the note has been signed. No keeps the chart open,
    // yet the note is already saved, which makes two for this stay.
    prompter().ExpectMessage(QStringLiteral("Do you really want to exit?"), ui::Answer::No);
    c->cmdExit_Click();
    EXPECT_EQ(Notes(QStringLiteral("2612006")), 2);
}

// Runs each test of the fixture once per entry of kRoads, so a road added there is covered without
// changes here.
INSTANTIATE_TEST_SUITE_P(Roads, NursesNotesTabTest, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
