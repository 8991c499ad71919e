// The plain discharge order: what a new order proposes, the state a stored order gives the window, the send and
// the revocation, each in one transaction that refuses when the order changed after the window opened.
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"
#include "core/Validation.h"

#include <QRadioButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class PlainDischargeOrder : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    // The base SetUp has to come first, because the update needs the database it makes ready. The
    // diagnosis is written before a test loads its window, so a test that wants another text can
    // overwrite it beforehand, as the next one does.
    void SetUp() override {
        DischargeOrderTest::SetUp();
        PlainSite();
        // The hospital asks for the final diagnosis; the doctors wrote one for 2612001.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'ACUTE MI' "
                                    "WHERE IDNum = '2612001'"));
    }
    // Counts the rows of the admission whatever their status, a cancelled one included. So
    // "nothing sent" is 0 for 2612001, but 1 for 2612010, which starts with a cancelled notice.
    qint64 Notices(const QString& IdNum) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = ?"), {IdNum});
    }
};

// The diagnosis is replaced by one that SetUp did not write, before the window loads. The text in
// the window can then only come from the patient's history as it stands at that moment.
TEST_P(PlainDischargeOrder, ANewOrderForAnInPatientProposesWhatTheDoctorsWrote) {
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'STEMI, ANTERIOR WALL' "
                                "WHERE IDNum = '2612001'"));
    Open(QStringLiteral("2612001"));
    frmHBPS* w = LoadPlain();
    EXPECT_FALSE(w->HasNotice());
    EXPECT_EQ(w->txtMedDiagnosis->toPlainText(), QStringLiteral("STEMI, ANTERIOR WALL"));
    EXPECT_EQ(w->txtOperation->toPlainText(), QStringLiteral("CORONARY ANGIOGRAPHY, RIGHT FEMORAL APPROACH"));
    EXPECT_TRUE(w->txtMedicalFees->toPlainText().startsWith(QStringLiteral("DR. MIGUEL CASTILLO")));
    // Button 1 is "No operation". The procedure from the history is filled in all the same but
    // kept disabled, so a nurse who switches to button 0 finds it ready; the send test with an
    // operation relies on this.
    EXPECT_TRUE(w->optWithOperation[1]->isChecked());
    EXPECT_FALSE(w->txtOperation->isEnabled());
    // A new order shows lblAuto and hides the time picker; a stored one does the reverse. The test
    // asks isHidden and not isVisible, because a widget whose window has not been shown is not
    // visible, even when nothing has hidden it.
    EXPECT_FALSE(w->lblAuto->isHidden());
    EXPECT_TRUE(w->dtpOrderTime->isHidden());
    EXPECT_TRUE(w->Command1[1]->isEnabled());
    EXPECT_FALSE(w->cmdRevoke->isEnabled());
    EXPECT_TRUE(w->Panels[4]->text().isEmpty());
    EXPECT_TRUE(w->Panels[6]->text().isEmpty());
    EXPECT_EQ(w->Panels[2]->text(), QStringLiteral("N1001"));
    // Until a picker is changed or left, nothing before today.
    EXPECT_EQ(w->dtpOrder->minimumDate(), FixedNow().date());
    EXPECT_EQ(w->dtpOperation->maximumDate(), FixedNow().date());
    // The handler is called directly, in place of the nurse leaving the picker. It moves the
    // earliest order date back by three days: with today the 12th, the 9th becomes the first day
    // she can choose.
    w->dtpOrder_Validate();
    EXPECT_EQ(w->dtpOrder->minimumDate(), FixedNow().date().addDays(-3));
    // The timer runs for a new order too. It is the stored status "Y" that makes its tick close
    // the window and stop it.
    EXPECT_TRUE(w->Timer1->isActive());
}

// This is the same admission whose history gives an in-patient a diagnosis, a procedure and fees.
// The empty fields therefore come from the patient type chosen in the search window and not from
// missing data. The type is set before LoadPlain, since the proposals are filled in while the
// window loads.
TEST_P(PlainDischargeOrder, AnOutPatientGetsEmptyProposals) {
    Open(QStringLiteral("2612001"));
    ui::Forms::Find<frmSearch>()->optPatientType[1]->setChecked(true);
    frmHBPS* w = LoadPlain();
    EXPECT_TRUE(w->txtMedDiagnosis->toPlainText().isEmpty());
    EXPECT_TRUE(w->txtOperation->toPlainText().isEmpty());
    EXPECT_TRUE(w->txtMedicalFees->toPlainText().isEmpty());
}

// Slot 2 is NULL on purpose: an empty slot has to be skipped without leaving a blank line among
// the names. The other slots hold different doctors, so each expected list shows which slots were
// read and in what order.
TEST_P(PlainDischargeOrder, AttendingDoctorsAreProposedAsFeesWhenTheHistoryHasNone) {
    // 2612006's history holds only blanks for the fees.
    Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr1 = '101', AttendingDr2 = NULL, "
                                "AttendingDr3 = '102', AttendingDr4 = '103', AttendingDr5 = '104', AttendingDr6 = '105', "
                                "AttendingDr7 = '106', AttendingDr8 = '107', AttendingDr16 = '108', AttendingDr17 = '109' "
                                "WHERE IDNum = '2612006'"));
    // The order of the names in doctors matters, since they are joined into one text and compared
    // whole.
    struct Case {
        bool moreThanFive, has3rd4th;
        QStringList doctors;
    };
    const QString aquino = QStringLiteral("Aquino, Roberto Diaz"), bautista = QStringLiteral("Bautista, Elena Cruz"),
                  castillo = QStringLiteral("Castillo, Miguel Ramos"), domingo = QStringLiteral("Domingo, Teresa Lopez"),
                  estrada = QStringLiteral("Estrada, Antonio Reyes"), fernandez = QStringLiteral("Fernandez, Lourdes Santos"),
                  gonzales = QStringLiteral("Gonzales, Paolo Villa"), hernandez = QStringLiteral("Hernandez, Cristina Mendoza"),
                  obrien = QStringLiteral("O'Brien, Patrick Tan");
    // Taking codes 101 to 109 in the order of the names above, the lists match these slots: both
    // switches off, 1, 2, 5, 6 and 7; third and fourth on, 1 to 5; more than five on, 1, 2, 5 to
    // 8, 16 and 17; both on, 1 to 8. With slot 2 empty, five slots give four names and eight give
    // seven.
    const std::vector<Case> cases{
        {false, false, {aquino, domingo, estrada, fernandez}},
        {false, true, {aquino, bautista, castillo, domingo}},
        {true, false, {aquino, domingo, estrada, fernandez, gonzales, hernandez, obrien}},
        {true, true, {aquino, bautista, castillo, domingo, estrada, fernandez, gonzales}},
    };
    Open(QStringLiteral("2612006"));
    Switch(QStringLiteral("AutoAttendingMedicalFeeEntry"), true);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moreThanFive << c.has3rd4th);
        Switch(QStringLiteral("NurseHBPSMoreThan5Dr"), c.moreThanFive);
        Switch(QStringLiteral("NurseHas3rd4thDxFields"), c.has3rd4th);
        // The window is loaded after both switches are set, so the pair under test is in force
        // whether it is read during loading or when the text is built.
        frmHBPS* w = LoadPlain();
        // Every name ends with a line break, the last one too. join puts breaks only between
        // names, so one more is added: two names A and B give "A\r\nB\r\n".
        EXPECT_EQ(w->GetMedicalFeesText(QStringLiteral("2612006")),
                  c.doctors.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        ui::Forms::Unload(w);
    }
    // With the switch off the attending doctors are not proposed, and the three blanks stored in
    // the history come through untrimmed.
    Switch(QStringLiteral("AutoAttendingMedicalFeeEntry"), false);
    frmHBPS* w = LoadPlain();
    EXPECT_EQ(w->txtMedicalFees->toPlainText(), QStringLiteral("   "));
}

// The stored status alone decides what the nurse may do. "P" and "R" block both send and revoke;
// the other statuses here, a missing one included, allow both.
TEST_P(PlainDischargeOrder, TheOrdersStateSetsTheButtons) {
    struct Case {
        QVariant status;
        bool send, revoke, noticeDate;
    };
    // noticeDate says whether Panels[6] has text, which here holds for "P" and "F". "Y" stands
    // last because its round ends early, with the window already closed.
    const std::vector<Case> cases{{QStringLiteral("P"), false, false, true}, {QStringLiteral("F"), true, true, true},
                                  {QStringLiteral("R"), false, false, false}, {QStringLiteral("S"), true, true, false},
                                  {QVariant(), true, true, false},           {QStringLiteral("Y"), true, true, false}};
    Open(QStringLiteral("2612001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toString().toStdString());
        // The status is written before the window loads, since the buttons are set from what is
        // read at loading.
        Notice(QStringLiteral("2612001"), c.status);
        frmHBPS* w = LoadPlain();
        if (c.status == QStringLiteral("Y")) {
            // About a second after loading the window announces billing has the sheet and closes; until then its
            // buttons are as for any other status.
            EXPECT_TRUE(w->Command1[1]->isEnabled());
            EXPECT_TRUE(w->cmdRevoke->isEnabled());
            // The message is expected before the tick, because the handler shows it and closes the
            // window before it returns. Calling the handler directly saves waiting for the real
            // timer.
            prompter().ExpectMessage(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."));
            w->Timer1_Timer();
            EXPECT_FALSE(w->Timer1->isActive());
            EXPECT_EQ(w->result(), QDialog::Accepted);
            // The window has closed itself with Accepted, so the checks for an open window and the
            // unload below do not apply.
            continue;
        }
        EXPECT_TRUE(w->HasNotice());
        EXPECT_EQ(w->Command1[1]->isEnabled(), c.send);
        EXPECT_EQ(w->cmdRevoke->isEnabled(), c.revoke);
        EXPECT_TRUE(w->Command1[2]->isEnabled());
        EXPECT_EQ(!w->Panels[6]->text().isEmpty(), c.noticeDate);
        EXPECT_TRUE(w->lblAuto->isHidden());
        EXPECT_FALSE(w->dtpOrderTime->isHidden());
        // The stored order is shown; without an operation date the operation stays off.
        EXPECT_EQ(w->txtMedDiagnosis->toPlainText(), QStringLiteral("SEPSIS"));
        // The history of 2612001 has fees that a new order would propose. A stored order keeps its
        // own empty fees and is not topped up from there, just as its diagnosis is SEPSIS and not
        // the ACUTE MI of the history.
        EXPECT_TRUE(w->txtMedicalFees->toPlainText().isEmpty());
        EXPECT_TRUE(w->optWithOperation[1]->isChecked());
        // A missing status is reported as one blank and not as an empty text, so code that
        // compares NoticeStatus has to allow for " ".
        EXPECT_EQ(w->NoticeStatus(), c.status.isNull() ? QStringLiteral(" ") : c.status.toString());
        w->Timer1_Timer(); // nothing but for "Y"
        EXPECT_TRUE(w->Timer1->isActive());
        ui::Forms::Unload(w);
    }
}

// The operation date in the stored order is what turns the operation on. One database value feeds
// two pickers: 2026-12-10 09:30:00 becomes 10 December in the date picker and 9:30 in the time
// picker.
TEST_P(PlainDischargeOrder, AStoredOperationIsShownWithItsDateAndProcedure) {
    Open(QStringLiteral("2612001"));
    // Clears whatever notice the admission may have, so the one with the operation is the only one
    // the window can read.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'"));
    Notice(QStringLiteral("2612001"), QStringLiteral("F"), QStringLiteral("2026-12-10 09:30:00"),
           QStringLiteral("APPENDECTOMY"));
    frmHBPS* w = LoadPlain();
    EXPECT_TRUE(w->optWithOperation[0]->isChecked());
    EXPECT_TRUE(w->txtOperation->isEnabled());
    EXPECT_EQ(w->txtOperation->toPlainText(), QStringLiteral("APPENDECTOMY"));
    EXPECT_EQ(w->dtpOperation->date(), QDate(2026, 12, 10));
    EXPECT_EQ(w->dtpOperTime->time(), QTime(9, 30));
}

// The rules apply to keys as they are typed, so the test sends key presses; text put in with
// setPlainText keeps its apostrophes, as the send test shows.
TEST_P(PlainDischargeOrder, TypedLettersAreCapitalsAndTheApostropheABackQuote) {
    Open(QStringLiteral("2612001"));
    frmHBPS* w = LoadPlain();
    w->txtRemarks->clear();
    TypeKeys(w->txtRemarks, QStringLiteral("o'neil"));
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("O`NEIL"));
    // The switch is changed while the window is open and counts from the next key, so it is read
    // as the nurse types. It stops the capitals only: the apostrophe still turns into a back
    // quote.
    Switch(QStringLiteral("DisableAutoUCaseHBPS"), true);
    w->txtRemarks->clear();
    TypeKeys(w->txtRemarks, QStringLiteral("o'neil"));
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("o`neil"));
}

TEST_P(PlainDischargeOrder, SendWritesTheWholeOrderAsTypedAndCloses) {
    Open(QStringLiteral("2612001"));
    frmHBPS* w = LoadPlain();
    // A diagnosis pasted with an apostrophe reaches billing intact.
    w->txtMedDiagnosis->setPlainText(QStringLiteral("ACUTE MI, DR. O'BRIEN'S PATIENT"));
    w->txtMedicalFees->setPlainText(QStringLiteral("DR. CASTILLO 25,000"));
    w->txtRemarks->setPlainText(QStringLiteral("HOME TODAY"));
    // The answers are set up before the click, because the click runs the validation and the whole
    // send before it returns.
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    w->Command1[1]->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    const db::Recordset rs = Db().Open(QStringLiteral(
        "SELECT RecordStatus, FinalDiagnosis, procedures, OperationDate, MedicalFees, Remarks, UserID, PatientType, "
        "PatientName, AutoOrderTime, BillUpTo, OrderedDate FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'"));
    // Stops the test here when no row was written, since the checks below need a current record to
    // read.
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(QStringLiteral("RecordStatus")).Text(), QStringLiteral("F"));
    EXPECT_EQ(rs.Fields(QStringLiteral("FinalDiagnosis")).Text(), QStringLiteral("ACUTE MI, DR. O'BRIEN'S PATIENT"));
    // "No" operation: no procedure and no operation date.
    EXPECT_TRUE(rs.Fields(QStringLiteral("procedures")).Text().isEmpty());
    EXPECT_TRUE(rs.Fields(QStringLiteral("OperationDate")).IsNull());
    EXPECT_EQ(rs.Fields(QStringLiteral("MedicalFees")).Text(), QStringLiteral("DR. CASTILLO 25,000"));
    EXPECT_EQ(rs.Fields(QStringLiteral("Remarks")).Text(), QStringLiteral("HOME TODAY"));
    // The order is recorded under the nurse who answered the validation, N1002, although a new
    // window shows N1001 in its panel.
    EXPECT_EQ(rs.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1002"));
    EXPECT_EQ(rs.Fields(QStringLiteral("PatientName")).Text(), text::Trim(Chart()->txtPatient->text()));
    EXPECT_EQ(rs.Fields(QStringLiteral("AutoOrderTime")).Int(), 0);
    EXPECT_EQ(rs.Fields(QStringLiteral("BillUpTo")).DateTime().date(), FixedNow().date());
    // The expected time is rebuilt from hours, minutes and seconds because the stored value has no
    // fractions: 10:15:30.250 would have to compare as 10:15:30.
    EXPECT_EQ(rs.Fields(QStringLiteral("OrderedDate")).DateTime(),
              QDateTime(FixedNow().date(), QTime(FixedNow().time().hour(), FixedNow().time().minute(),
                                                 FixedNow().time().second())));
    // The next opening shows the order as sent.
    frmHBPS* again = LoadPlain();
    EXPECT_EQ(again->NoticeStatus(), QStringLiteral("F"));
    EXPECT_TRUE(again->cmdRevoke->isEnabled());
}

TEST_P(PlainDischargeOrder, SendWithAnOperationSendsItsProcedure) {
    Open(QStringLiteral("2612001"));
    frmHBPS* w = LoadPlain();
    // A real click is used so that the button's own handling runs and enables the procedure. The
    // text is the proposed one, sent without the nurse typing anything.
    w->optWithOperation[0]->click();
    EXPECT_TRUE(w->txtOperation->isEnabled());
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    w->Command1[1]->click();
    EXPECT_EQ(Text(QStringLiteral("SELECT procedures FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'")),
              QStringLiteral("CORONARY ANGIOGRAPHY, RIGHT FEMORAL APPROACH"));
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT OperationDate FROM STATION..tbNurseDischargeNotice "
                                       "WHERE IDNum = '2612001'")).isNull());
}

// The checks are met one after another in the same open window: unpaid assessments, then the
// diagnosis, then the validation. Each is switched off or satisfied before the next click, or it
// would stop the send again and hide the one behind it.
TEST_P(PlainDischargeOrder, ChecksBeforeTheSendStopItWithTheirMessage) {
    Open(QStringLiteral("2612010"));
    Switch(QStringLiteral("ChkUnpaidAssessDOrder"), true);
    frmHBPS* w = LoadPlain();
    prompter().ExpectMessage(
        QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."));
    w->Command1[1]->click();
    Switch(QStringLiteral("ChkUnpaidAssessDOrder"), false);
    Hospital(QStringLiteral("isClearFinalDiag"), 1);
    // Three blanks count as no diagnosis, so the check looks at the trimmed text.
    w->txtMedDiagnosis->setPlainText(QStringLiteral("   "));
    prompter().ExpectMessage(QStringLiteral("Please enter Final Diagnosis."));
    w->Command1[1]->click();
    // The nurse gives up at the validation.
    w->txtMedDiagnosis->setPlainText(QStringLiteral("SEPSIS"));
    EscapeUserValidation(prompter());
    prompter().ExpectMessage(QStringLiteral("You have entered invalid user information.\r\n"
                                            "Are you sure you want to send Discharge Order?"),
                             ui::Answer::No);
    w->Command1[1]->click();
    EXPECT_EQ(Notices(QStringLiteral("2612010")), 1); // the cancelled notice only
    // A dialog's result stays 0 until it is accepted, so this shows that none of the three stopped
    // sends closed the window as done.
    EXPECT_EQ(w->result(), 0);
}

// The tank is still open in the table when the nurse presses send. She passes the validation first
// and is refused afterwards, so a valid user does not get round this check.
TEST_P(PlainDischargeOrder, AnOpenOxygenTankHoldsTheSendBack) {
    Open(QStringLiteral("2612001"));
    Hospital(QStringLiteral("isAllowOpenCloseTank"), 1);
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenCloseTank (IDNum, Status) VALUES ('2612001', 1)"));
    frmHBPS* w = LoadPlain();
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(
        QStringLiteral("You can't send discharge notice right now, please turn- off the tank first."));
    w->Command1[1]->click();
    EXPECT_EQ(Notices(QStringLiteral("2612001")), 0);
}

TEST_P(PlainDischargeOrder, AnOrderSentMeanwhileFromAnotherStationIsNotOverwritten) {
    Open(QStringLiteral("2612001"));
    frmHBPS* w = LoadPlain();
    // The order of these steps is the point: the window has loaded with no notice, and only then
    // does the other station's order appear. The send has to look at the table again and not trust
    // what it read at loading.
    Notice(QStringLiteral("2612001"), QStringLiteral("F"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("changed at another station"));
    w->Command1[1]->click();
    EXPECT_EQ(Notices(QStringLiteral("2612001")), 1);
    // The window held ACUTE MI from the history, so SEPSIS proves that the row is still the other
    // station's and was not replaced.
    EXPECT_EQ(Text(QStringLiteral("SELECT FinalDiagnosis FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'")),
              QStringLiteral("SEPSIS"));
}

TEST_P(PlainDischargeOrder, AFailedSendLeavesNothingWritten) {
    // The replacement writes a real notice and then fails on a table that does not exist. Without
    // a rollback the first row would stay behind, and the count of 0 below would not hold.
    ReplaceProcedure(QStringLiteral("Nurse_SendDcrNotice"),
                     QStringLiteral("INSERT INTO tbNurseDischargeNotice (IDNum, RecordStatus) VALUES (@IdNum, 'F'); "
                                    "INSERT INTO tbNoSuchOrders (IDNum) VALUES (@IdNum);"));
    Open(QStringLiteral("2612001"));
    frmHBPS* w = LoadPlain();
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(
        QStringLiteral("The discharge order was not sent. Your entries are kept on the screen."));
    w->Command1[1]->click();
    EXPECT_TRUE(LoggedDatabaseFailure(QStringLiteral("tbNoSuchOrders")));
    EXPECT_TRUE(prompter().Messages().back().text.startsWith(QStringLiteral("Error While Saving Discharged Notice  ")));
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Warning"));
    EXPECT_EQ(Notices(QStringLiteral("2612001")), 0);
    EXPECT_EQ(w->result(), 0);
}

// The order leaves the notice table, and a record with the reason and the validating nurse goes to
// billing's table of revoked orders. The prompts are set up in the order the nurse meets them: the
// question, the validation with her reason, then the confirmation.
TEST_P(PlainDischargeOrder, RevokeTakesTheOrderBackWithTheReason) {
    Open(QStringLiteral("2612001"));
    Notice(QStringLiteral("2612001"), QStringLiteral("F"));
    frmHBPS* w = LoadPlain();
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"),
                         QStringLiteral("Patient stays for dialysis"));
    prompter().ExpectMessage(QStringLiteral("Discharge Order Successfully Revoked."));
    w->cmdRevoke->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(Notices(QStringLiteral("2612001")), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT Reason FROM BILLING..tbBillRevokedHBPS WHERE IDNum = '2612001'")),
              QStringLiteral("Patient stays for dialysis"));
    EXPECT_EQ(Text(QStringLiteral("SELECT UserID FROM BILLING..tbBillRevokedHBPS WHERE IDNum = '2612001'")),
              QStringLiteral("N1002"));
    // The next opening is a new order again.
    EXPECT_FALSE(LoadPlain()->HasNotice());
}

TEST_P(PlainDischargeOrder, RevokeIsRefusedWhenBillingHasMovedTheOrderOn) {
    Open(QStringLiteral("2612001"));
    Notice(QStringLiteral("2612001"), QStringLiteral("F"));
    frmHBPS* w = LoadPlain();
    // The status changes after the window has loaded with "F", so Revoke is still enabled; a
    // window loaded now would have it disabled. The refusal must therefore come from comparing the
    // status again during the revocation.
    BillingSets(QStringLiteral("2612001"), QStringLiteral("P"));
    prompter().ExpectMessage(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("Wrong patient"));
    prompter().ExpectMessageContaining(QStringLiteral("changed at another station"));
    w->cmdRevoke->click();
    EXPECT_EQ(Text(QStringLiteral("SELECT RecordStatus FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'")),
              QStringLiteral("P"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BILLING..tbBillRevokedHBPS")), 0);
}

// A failed read must not look like "no notice". If it did, Send would be enabled and a second
// order could be written over or beside the stored one.
TEST_P(PlainDischargeOrder, AnOrderThatCannotBeReadIsNeverTakenForANewOne) {
    Open(QStringLiteral("2612001"));
    Notice(QStringLiteral("2612001"), QStringLiteral("F"));
    RemoveProcedure(QStringLiteral("Nurse_CheckDcrNotice"));
    // A server's refusal of a reading is said in the station's words, its own in the logs.
    prompter().ExpectMessageContaining(RefusedReading(QStringLiteral("Nurse_CheckDcrNotice")));
    frmHBPS* w = LoadPlain();
    EXPECT_FALSE(w->Command1[1]->isEnabled());
    EXPECT_FALSE(w->cmdRevoke->isEnabled());
    // Qt ignores click() on a disabled button, so no validation is set up here, and the one stored
    // notice stays as it was.
    w->Command1[1]->click();
    EXPECT_EQ(Notices(QStringLiteral("2612001")), 1);
}

TEST_P(PlainDischargeOrder, TheChartsButtonOpensThePlainOrderAndTheNurseSendsIt) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    // Requests still pending do not hold the order back where the order can be saved first.
    Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmHBPS")));
    // The handler is registered before the chart opens the window, because SendDischargeOrder does
    // not return until the modal window closes. The click inside the handler sends the order and
    // so closes it.
    prompter().ExpectModal<frmHBPS>([this](frmHBPS& w) {
        EXPECT_EQ(w.IdNum(), QStringLiteral("2612001"));
        w.txtMedDiagnosis->setPlainText(QStringLiteral("ACUTE MI"));
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
        w.Command1[1]->click();
    });
    chart->SendDischargeOrder();
    prompter().VerifyDone();
    EXPECT_EQ(Notices(QStringLiteral("2612001")), 1);
}

// Each TEST_P above runs once for every entry in kRoads. Without this line the tests would be
// compiled but have no road to run on.
INSTANTIATE_TEST_SUITE_P(Roads, PlainDischargeOrder, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
