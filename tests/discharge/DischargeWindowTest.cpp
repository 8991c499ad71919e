/*
 * Drives the discharge window through its lists, buttons, keys and text boxes, and checks both
 * what the nurse is told and what the patient, history and log tables hold afterwards. A typical
 * test sets settings and rows by SQL, opens the window, picks patient 2612005, fills in diagnosis,
 * result and disposition, and presses lblExit[1]. The prompter works as a script: the expected
 * questions and messages are queued before the press, and VerifyDone then checks that they were
 * used up. Work done at another station is imitated by SQL run between the pick and the save, when
 * the window already holds older data.
 */
#include "DischargeFixture.h"
#include "ServerRoad.h"
#include "Gestures.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"

using discharge::frmDischargeComm;

// On each road: the embedded database, and the demo behind a server through the installed driver.
class DischargeWindow : public server_road::OnEachRoad<DischargeTest> {};

TEST_P(DischargeWindow, ListsTheClearedPatientAndPickFillsTheDischargeTab) {
    // A known diagnosis is stored before the window opens, so the comparison further down proves
    // that Pick loads it from the history row.
    Db().Execute("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = 'Ischemic stroke, resolving' "
                 "WHERE IDNum = '2612005'");
    auto w = Open();
    // Tab 1 holds the discharge entries. It stays locked until a patient is picked, so nothing can
    // be entered without an admission to write it to.
    EXPECT_FALSE(w->tabDcr->isTabEnabled(1));
    EXPECT_TRUE(w->mshFlexDcrList->isEnabled());
    // A fatal failure inside Pick returns only from Pick itself. Without this wrapper the test
    // would run on with no patient selected and fail in misleading places.
    ASSERT_NO_FATAL_FAILURE(Pick(*w, QStringLiteral("2612005")));
    EXPECT_EQ(w->SelectedIdNum(), QStringLiteral("2612005"));
    EXPECT_TRUE(w->tabDcr->isTabEnabled(1));
    EXPECT_EQ(w->tabDcr->currentIndex(), 1);
    EXPECT_FALSE(w->lblPatient->text().isEmpty());
    EXPECT_EQ(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("Ischemic stroke, resolving"));
    // The discharge time lies between the admission and the server's now.
    EXPECT_EQ(w->dtpDCR->maximumDateTime(), modGlobals::ServerNow);
    // This patient has no result or disposition on file, and the window must not suggest one: the
    // nurse has to make both choices herself.
    for (auto* o : w->optResults) EXPECT_FALSE(o->isChecked());
    for (auto* o : w->optDisposition) EXPECT_FALSE(o->isChecked());
}

TEST_P(DischargeWindow, EmptyListDisablesTheGrid) {
    // The list is built from the discharge notices, so changing the status of every notice leaves
    // no patient to show.
    Db().Execute("UPDATE STATION..tbNurseDischargeNotice SET RecordStatus = 'X'");
    auto w = Open();
    EXPECT_FALSE(w->mshFlexDcrList->isEnabled());
    // The grid keeps two rows even when no patient is listed, so its row count cannot tell an
    // empty list from one with a single patient. The disabled grid is what marks it as empty.
    EXPECT_EQ(w->mshFlexDcrList->Rows(), 2);
    EXPECT_FALSE(w->tabDcr->isTabEnabled(1));
}

TEST_P(DischargeWindow, DischargesHomeInOneTransactionWithLogRow) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Cerebral infarction"));
    // The stored IDs are one above the button index: optResults[1] is saved as ResultID 2 and
    // optDisposition[0] as DispositionID 1.
    w->optResults[1]->click();
    w->optDisposition[0]->click();
    // The questions are queued before the success message because the window asks them first and
    // reports only after the save.
    ExpectDischargeQuestions();
    prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
    w->lblExit[1]->click();
    prompter().VerifyDone();
    EXPECT_FALSE(PatientText("DcrDate").isEmpty());
    EXPECT_EQ(PatientText("ResultID"), QStringLiteral("2"));
    EXPECT_EQ(PatientText("DispositionID"), QStringLiteral("1"));
    EXPECT_EQ(Scalar("SELECT FinalDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612005'").toString(),
              QStringLiteral("Cerebral infarction"));
    // The log text is compared whole, so its layout is fixed: the labels for reason and transfer
    // appear even when their values are empty, and there is no space after the semicolons.
    EXPECT_EQ(Scalar("SELECT Remarks FROM STATION..tbStationLogs WHERE IDNum = '2612005' AND Remarks LIKE 'Discharged%'")
                  .toString(),
              QStringLiteral("Discharged patient; Saved Result: 2;Saved Final Diagnosis: Cerebral infarction;"
                             "Saved Disposition: 1;Saved Reason: ;Saved TransferTo: "));
    // Back to the list, without the patient.
    EXPECT_EQ(w->tabDcr->currentIndex(), 0);
    // The selection is dropped along with the change of tab, so the window no longer points at the
    // patient it has just discharged.
    EXPECT_TRUE(w->SelectedIdNum().isEmpty());
}

TEST_P(DischargeWindow, AlreadyDischargedElsewhereIsToldAndNothingWritten) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Cerebral infarction"));
    w->optResults[0]->click();
    w->optDisposition[0]->click();
    // Another workstation discharged the patient meanwhile.
    Db().Execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = GETDATE() WHERE IDNum = '2612005'");
    // The questions are still asked, because the clash is found only when the save reaches the
    // database. The window itself still shows the patient as admitted.
    ExpectDischargeQuestions();
    prompter().ExpectMessageContaining(QStringLiteral("was not discharged"));
    w->lblExit[1]->click();
    prompter().VerifyDone();
    // Neither the chosen result nor a log row may remain: a refused discharge must leave no part
    // of its work behind, only the other station's DcrDate.
    EXPECT_EQ(PatientText("ResultID"), QString());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612005' AND Remarks LIKE 'Discharged%'"),
              0);
}

TEST_P(DischargeWindow, FailureAfterTheDischargeLeavesThePatientAdmitted) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Cerebral infarction"));
    w->optResults[0]->click();
    w->optDisposition[0]->click();
    // The reason columns are gone: the reason saver fails after the patient component discharged.
    Db().Execute("ALTER TABLE PATIENT_DATA..tbPatientHistory RENAME COLUMN HAMAReason TO HAMAReasonGone");
    ExpectDischargeQuestions();
    prompter().ExpectMessageContaining(QStringLiteral("Please notify your IT department."));
    w->lblExit[1]->click();
    prompter().VerifyDone();
    // The empty DcrDate shows that the patient update and the reason update share one transaction:
    // the failure of the later one also undoes the discharge that had already been written.
    EXPECT_EQ(PatientText("DcrDate"), QString());
    EXPECT_EQ(w->SelectedIdNum(), QStringLiteral("2612005")); // the window stays on the patient
}

TEST_P(DischargeWindow, EntryChecksRefuseBeforeAnyQuestion) {
    // The result and disposition are button indexes, and -1 leaves that group without a click.
    struct Case {
        const char* diagnosis;
        int result;
        int disposition;
        const char* message;
    };
    // Each row breaks exactly one check, so the message shows which check refused. The first
    // diagnosis holds only blanks and line breaks, which must count as no diagnosis at all.
    const Case cases[] = {
        {"\r\n  \n", 0, 0, "Please enter FINAL DIAGNOSIS."},
        {"Stroke", -1, 0, "Please choose discharge result for the patient."},
        {"Stroke", 0, -1, "Please choose discharge disposition for the patient."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new window for each case keeps the choices clicked in one case from satisfying a check
        // in the next.
        auto w = Open();
        Pick(*w, QStringLiteral("2612005"));
        w->txtFinalDiagnosis->setPlainText(QString::fromLatin1(c.diagnosis));
        if (c.result >= 0) w->optResults[c.result]->click();
        if (c.disposition >= 0) w->optDisposition[c.disposition]->click();
        // Only the refusal is queued, without the discharge questions, since these checks must
        // stop the save before the nurse is asked anything.
        prompter().ExpectMessage(QString::fromLatin1(c.message));
        w->lblExit[1]->click();
        prompter().VerifyDone();
        EXPECT_EQ(PatientText("DcrDate"), QString());
    }
}

TEST_P(DischargeWindow, DischargeDateWindowIncludesBothEnds) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    // The admission time is read back from the window's own two boxes, so the limit tested is the
    // one the nurse sees, to the second. The format must match both boxes joined by a space, or
    // the validity check below fails.
    const QDateTime adm = QDateTime::fromString(w->txtADMDate->text() + " " + w->txtADMTime->text(),
                                                QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    ASSERT_TRUE(adm.isValid());
    // Both limits belong to the allowed range: the admission second itself passes and one second
    // earlier does not; the server's now passes and one second later does not.
    EXPECT_TRUE(w->IsValidDischargeDate(adm));
    EXPECT_FALSE(w->IsValidDischargeDate(adm.addSecs(-1)));
    EXPECT_TRUE(w->IsValidDischargeDate(modGlobals::ServerNow));
    EXPECT_FALSE(w->IsValidDischargeDate(modGlobals::ServerNow.addSecs(1)));
}

// The insurer's 24-hour rule, for a covered patient in the unit for two hours.
TEST_P(DischargeWindow, OneDayStayRuleByResultAndDisposition) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("PHICOneDay"), 1);
    struct Case {
        int result;
        int disposition;
        bool refused;
    };
    // The rule refuses results 0 and 1 with disposition 0, and also disposition 5. Result 3, which
    // is the one for a patient who died, lifts it, and so do dispositions 1, 2 and 4, even with
    // result 0.
    const Case cases[] = {{0, 0, true}, {1, 0, true}, {3, 0, false}, {0, 1, false}, {0, 2, false},
                          {0, 4, false}, {1, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("result %1 disposition %2").arg(c.result).arg(c.disposition).toStdString());
        // An earlier case may have discharged the patient, so DcrDate is cleared each time. The
        // admission is set two hours before the database's clock, well inside the 24 hours.
        Db().Execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, AdmDate = DATEADD(hour, -2, GETDATE()) "
                     "WHERE IDNum = '2612005'");
        auto w = Open();
        Pick(*w, QStringLiteral("2612005"));
        w->txtFinalDiagnosis->setPlainText(QStringLiteral("Transient ischemic attack"));
        w->optResults[c.result]->click();
        w->optDisposition[c.disposition]->click();
        // Reason and hospital are filled in for every case, though only some dispositions need
        // them, so that a message about a missing entry cannot take the place of the one under
        // test.
        w->txtReason->setPlainText(QStringLiteral("For further work-up"));
        w->txtTransferTo->setText(QStringLiteral("PHILIPPINE HEART CENTER"));
        if (c.refused) {
            prompter().ExpectMessage(QStringLiteral(
                "PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired."));
        } else {
            ExpectDischargeQuestions();
            prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
        }
        w->lblExit[1]->click();
        prompter().VerifyDone();
        // DcrDate must be empty exactly when the case is refused, so one line checks both
        // directions: refused cases write nothing and the others really discharge.
        EXPECT_EQ(PatientText("DcrDate").isEmpty(), c.refused);
    }
}

TEST_P(DischargeWindow, F2OverrideLogsTheDecisionAndLiftsTheRuleOnce) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("PHICOneDay"), 1);
    Db().Execute("UPDATE PATIENT_DATA..tbPatient SET AdmDate = DATEADD(hour, -2, GETDATE()) WHERE IDNum = '2612005'");
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Syncope"));
    w->optResults[0]->click();
    w->optDisposition[0]->click();

    // Refused validation: one DENIED row, nothing else.
    RefuseUserValidation(prompter());
    int key = Qt::Key_F2;
    w->Form_KeyDown(key, Qt::NoModifier);
    prompter().VerifyDone();
    // A refused validation must not leave the override switched on, or the next ordinary save
    // would pass without the rule.
    EXPECT_FALSE(w->OneDayStayOverride());

    // Validated and Yes: the save runs without the rule.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessageContaining(QStringLiteral("Using this feature"), ui::Answer::Yes);
    // No button is pressed in this step: after the Yes, the F2 handler goes on to the save itself.
    // The discharge questions and the success message must therefore be queued before the key is
    // sent.
    ExpectDischargeQuestions();
    prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
    // The key is passed as a variable and set again here, so the second call does not depend on
    // what the first one left in it.
    key = Qt::Key_F2;
    w->Form_KeyDown(key, Qt::NoModifier);
    prompter().VerifyDone();
    EXPECT_FALSE(PatientText("DcrDate").isEmpty());
    // The override lasts for one save only. If it stayed on, the next covered patient would be
    // discharged early with no decision in the log.
    EXPECT_FALSE(w->OneDayStayOverride());
    // Exactly one row of each kind is expected: the first key press logs DENIED, the second logs
    // ALLOWED, and neither writes the other's row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612005' AND "
                    "Remarks = 'ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: DENIED'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE IDNum = '2612005' AND "
                    "Remarks = 'ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ALLOWED'"),
              1);
}

TEST_P(DischargeWindow, SaveOnlyModeRecordsWithoutDischarging) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("NurseResultDispositionOnly"), 1);
    auto w = Open();
    // The setting is stored before the window opens, and already shows in the captions before a
    // patient is picked.
    EXPECT_EQ(w->lblExit[1]->text(), QStringLiteral("Save"));
    EXPECT_EQ(w->tabDcr->tabText(1), QStringLiteral("Discharge Information"));
    Pick(*w, QStringLiteral("2612005"));
    // No discharge is recorded in this mode, so the discharge time is hidden rather than offered
    // without effect.
    EXPECT_TRUE(w->dtpDCR->isHidden());
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Pneumonia"));
    w->optResults[1]->click();
    w->optDisposition[4]->click();
    w->txtReason->setPlainText(QStringLiteral("  Family wants home care  "));
    // Refusing the validation does not end the save: the nurse is asked whether she really wants
    // to save, and Yes brings the validation up again. When the first validation succeeds, as in
    // the save-only tests below, that question is not asked.
    RefuseUserValidation(prompter());
    prompter().ExpectMessage(QStringLiteral("Do you really want to save this information?"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(QStringLiteral("Information successfully saved."));
    w->lblExit[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(PatientText("DcrDate"), QString());
    // Disposition button 4 is stored as ID 5, and for this choice the reason goes to HAMAReason in
    // the history table, not to ReasonReferredTo in the patient table.
    EXPECT_EQ(PatientText("DispositionID"), QStringLiteral("5"));
    // The reason was typed with two blanks at each end and is stored without them.
    EXPECT_EQ(Scalar("SELECT HAMAReason FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612005'").toString(),
              QStringLiteral("Family wants home care"));
}

// The final diagnosis saved at another station while this nurse fills in the save-only discharge details is not
// written over: her save is refused with her entries kept.
TEST_P(DischargeWindow, SaveOnlyModeDoesNotWriteOverAChangeMadeAtAnotherStation) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("NurseResultDispositionOnly"), 1);
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Pneumonia"));
    w->optResults[1]->click();
    w->optDisposition[0]->click();
    // A separate connection plays the other station. Its write must come after Pick, so that the
    // window holds the earlier diagnosis and the save has a difference to find.
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    otherStation->Execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET FinalDiagnosis = ? WHERE IDNum = '2612005'"),
        {QStringLiteral("Community-acquired pneumonia, moderate risk")});
    // The nurse is validated first and only then told of the change, so the validation has to be
    // queued ahead of the refusal.
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the discharge details of this patient")));
    gesture::Click(w->lblExit[1]);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar("SELECT FinalDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612005'").toString(),
              QStringLiteral("Community-acquired pneumonia, moderate risk"));
    // The box still holds her own text and not the other station's, so the refusal costs her none
    // of her typing.
    EXPECT_EQ(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("Pneumonia"));
}

// The patient discharged at another station (keeping the result and disposition on file) while this nurse fills in
// the save-only details: the closed admission's details are not rewritten, and she is not told they were saved.
TEST_P(DischargeWindow, SaveOnlyModeDoesNotWriteOverADischargeRecordedAtAnotherStation) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("NurseResultDispositionOnly"), 1);
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Pneumonia"));
    w->optResults[1]->click();
    w->optDisposition[0]->click();
    // ISNULL turns a missing diagnosis into an empty text here and in the later query, so the two
    // values compare equal whether or not one was on file.
    const QString diagnosis =
        Scalar("SELECT ISNULL(FinalDiagnosis, '') FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612005'")
            .toString();
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    // Only DcrDate changes, to ten minutes before the fixture's fixed time. The diagnosis, result
    // and disposition stay as the window loaded them, so a save that compared just those fields
    // would miss the discharge.
    otherStation->Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = '2612005'"),
                          {FixedNow().addSecs(-600)});
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the discharge details of this patient")));
    gesture::Click(w->lblExit[1]);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar("SELECT ISNULL(FinalDiagnosis, '') FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612005'")
                  .toString(),
              diagnosis);
    EXPECT_EQ(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("Pneumonia"));
}

TEST_P(DischargeWindow, TransferStoresReasonHospitalAndCode) {
    StationSwitch(QStringLiteral("AskForReasonTransfer"));
    struct Case {
        const char* hospital;
        const char* hospId;
    };
    // The first name is matched to its code H003 despite the blanks around it. The second has no
    // match, so its HospID stays empty and the discharge still goes through with the typed name
    // alone.
    const Case cases[] = {{"  LUNG CENTER OF THE PHILIPPINES ", "H003"}, {"PROVINCIAL HOSPITAL", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hospital);
        // Without this reset the second case would find the patient discharged, with the first
        // case's reason and hospital already on file.
        Db().Execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, DispositionID = NULL, ReasonReferredTo = NULL, "
                     "ReferredTo = NULL, HospID = NULL WHERE IDNum = '2612005'");
        auto w = Open();
        Pick(*w, QStringLiteral("2612005"));
        w->txtFinalDiagnosis->setPlainText(QStringLiteral("Pulmonary embolism"));
        w->optResults[1]->click();
        w->optDisposition[1]->click();
        EXPECT_TRUE(w->frReason->isVisibleTo(w.get()));
        EXPECT_EQ(w->frReason->title(), QStringLiteral("Reason for Transfer"));
        // The entries are corrected one at a time in the same window, which shows the order of the
        // checks: "short" has five characters and is refused for length, then the missing hospital
        // is reported, and only then do the discharge questions come.
        w->txtReason->setPlainText(QStringLiteral("short"));
        prompter().ExpectMessage(QStringLiteral("Length of reason for transfer too short."));
        w->lblExit[1]->click();
        w->txtReason->setPlainText(QStringLiteral("For thrombolysis"));
        prompter().ExpectMessage(QStringLiteral("Please provide where patient was transferred to."));
        w->lblExit[1]->click();
        w->txtTransferTo->setText(QString::fromLatin1(c.hospital));
        ExpectDischargeQuestions();
        prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
        w->lblExit[1]->click();
        prompter().VerifyDone();
        EXPECT_EQ(PatientText("ReasonReferredTo"), QStringLiteral("For thrombolysis"));
        // The hospital is stored exactly as typed, outer blanks included. The blanks are ignored
        // only when its code is looked up.
        EXPECT_EQ(PatientText("ReferredTo"), QString::fromLatin1(c.hospital));
        EXPECT_EQ(PatientText("HospID"), QString::fromLatin1(c.hospId));
    }
}

// A hospital another system stored on two lines as where the patient was transferred to, and a reason of two lines
// ending in a space: the nurse changes only the final diagnosis, and saves (or discharges); both are written back as
// they were stored.
TEST_P(DischargeWindow, AStoredTransferHospitalOnTwoLinesIsKeptWhenOnlyTheDiagnosisChanges) {
    // The line breaks, the tab and the trailing space are what a round trip through the entry
    // boxes could change, so both values are compared character for character at the end.
    const QString hospital = QStringLiteral("CITY GENERAL HOSPITAL\nANNEX B, WARD 3");
    const QString reason = QStringLiteral("Needs cardiac surgery\n\tcath lab booked ");
    StationSwitch(QStringLiteral("AskForReasonTransfer"));
    // Saving and discharging are both run, since each must keep the stored texts.
    for (const bool saveOnly : {true, false}) {
        SCOPED_TRACE(saveOnly ? "saved" : "discharged");
        Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("NurseResultDispositionOnly"),
                saveOnly ? 1 : 0);
        // ID 2 stands for button 1 in both groups, so Pick fills in the transfer and the result,
        // and the nurse needs to click neither. The reset of DcrDate and of both texts gives the
        // second pass the same start as the first.
        Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = NULL, DispositionID = '2', "
                                    "ResultID = '2', ReasonReferredTo = ?, ReferredTo = ?, HospID = NULL "
                                    "WHERE IDNum = '2612005'"),
                     {reason, hospital});
        auto w = Open();
        gesture::Show(w.get());
        Pick(*w, QStringLiteral("2612005"));
        EXPECT_EQ(w->txtTransferTo->text(), hospital) << "the window shows the hospital as stored";
        gesture::Click(w->txtFinalDiagnosis);
        // Selecting the whole text makes the typing replace any diagnosis loaded by Pick instead
        // of adding to it.
        w->txtFinalDiagnosis->selectAll();
        gesture::Type(QStringLiteral("Unstable angina"));
        if (saveOnly) {
            AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
            prompter().ExpectMessage(QStringLiteral("Information successfully saved."));
        } else {
            ExpectDischargeQuestions();
            prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
        }
        gesture::Click(w->lblExit[1]);
        prompter().VerifyDone();
        EXPECT_EQ(Scalar("SELECT FinalDiagnosis FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612005'").toString(),
                  QStringLiteral("Unstable angina"));
        EXPECT_EQ(PatientText("ReferredTo"), hospital);
        EXPECT_EQ(PatientText("ReasonReferredTo"), reason);
        w.reset();
    }
}

TEST_P(DischargeWindow, PickOfStoredTransferShowsReasonAndMasterFileName) {
    // The stored name differs on purpose from the master file's name for H001, so the text shown
    // later tells which of the two the window used.
    Db().Execute("UPDATE PATIENT_DATA..tbPatient SET DispositionID = '2', ResultID = '2', "
                 "ReasonReferredTo = 'Needs cardiac surgery', ReferredTo = 'HEART CTR', HospID = 'H001' "
                 "WHERE IDNum = '2612005'");
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    EXPECT_TRUE(w->optDisposition[1]->isChecked());
    EXPECT_TRUE(w->optResults[1]->isChecked());
    // Picking a stored transfer loads the reason text but leaves the reason frame closed. Only the
    // panel with the hospital is shown.
    EXPECT_FALSE(w->frReason->isVisibleTo(w.get()));
    EXPECT_TRUE(w->pctTransferred->isVisibleTo(w.get()));
    EXPECT_EQ(w->txtReason->toPlainText(), QStringLiteral("Needs cardiac surgery"));
    // The hospital code wins over the stored text: H001 is shown under its master file name and
    // not as HEART CTR.
    EXPECT_EQ(w->txtTransferTo->text(), QStringLiteral("PHILIPPINE HEART CENTER"));
    // Choosing Discharged closes the reason and forgets it.
    w->optDisposition[0]->click();
    EXPECT_TRUE(w->txtReason->toPlainText().isEmpty());
    EXPECT_FALSE(w->pctTransferred->isVisibleTo(w.get()));
}

TEST_P(DischargeWindow, AutopsiedGoesWithDied) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    // Button 3 of each group forms a pair: choosing this disposition also checks the result for a
    // patient who died.
    w->optDisposition[3]->click();
    EXPECT_TRUE(w->optResults[3]->isChecked());
    // Any other result breaks the pair, so the disposition is cleared too and cannot be saved
    // beside a patient who lived.
    w->optResults[0]->click();
    EXPECT_FALSE(w->optDisposition[3]->isChecked());
    EXPECT_FALSE(w->optResults[3]->isChecked());
    w->optResults[3]->click();
    // It works from the other side as well: a disposition that does not fit takes the check off
    // result 3, which leaves the nurse to choose a result again.
    w->optDisposition[2]->click();
    EXPECT_FALSE(w->optResults[3]->isChecked());
}

TEST_P(DischargeWindow, ReasonLengthCheck) {
    auto w = Open();
    struct Case {
        const char* reason;
        const char* message;
    };
    // The length is counted without the outer blanks and must be at least eight. " 1234567 " has
    // nine characters but only seven that count, so it is too short; "12345678" just passes; four
    // blanks count as no reason.
    const Case cases[] = {{"    ", "Please provide reason for transfer."},
                          {" 1234567 ", "Length of reason for transfer too short."},
                          {"12345678", nullptr}};
    for (const Case& c : cases) {
        w->txtReason->setPlainText(QString::fromLatin1(c.reason));
        if (c.message) prompter().ExpectMessage(QString::fromLatin1(c.message));
        // The text passed in becomes part of both messages, which lets one check serve different
        // kinds of reason. A case without a message must return true and show nothing.
        EXPECT_EQ(w->CheckReasonLength(QStringLiteral("reason for transfer")), c.message == nullptr);
        prompter().VerifyDone();
    }
}

TEST_P(DischargeWindow, ListLayoutTranslatesChoicesBeforeTheRule) {
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("isAllowShowNewResult"), 1);
    Setting(QStringLiteral("STATION..tbNursing_Settings"), QStringLiteral("PHICOneDay"), 1);
    // A two-hour stay with the 24-hour rule switched on would normally be refused, so the
    // discharge below succeeds only if the rule sees the right result.
    Db().Execute("UPDATE PATIENT_DATA..tbPatient SET AdmDate = DATEADD(hour, -2, GETDATE()) WHERE IDNum = '2612005'");
    auto w = Open();
    // In this layout the frame with the option buttons gives way to the two drop-down lists.
    EXPECT_TRUE(w->Frame4->isHidden());
    EXPECT_FALSE(w->frmNewDisposition->isHidden());
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->setPlainText(QStringLiteral("Acute MI"));
    // DIED has to be translated into result 3 before the rule is checked, because that result is
    // exempt. Checked too early, the rule would not see the exemption and would refuse this
    // patient.
    w->cboResult->setCurrentText(QStringLiteral("DIED"));
    w->cboDisposition->setCurrentText(QStringLiteral("DISCHARGED"));
    // The entry is set from code, so the handler is called directly to make the window react as it
    // does to the nurse's own choice.
    w->cboDisposition_Click();
    ExpectDischargeQuestions();
    prompter().ExpectMessage(QStringLiteral("Patient successfully discharged."));
    w->lblExit[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(PatientText("ResultID"), QStringLiteral("4"));
    EXPECT_EQ(PatientText("DispositionID"), QStringLiteral("1"));
}

TEST_P(DischargeWindow, ApostropheNeverReachesTheBoxes) {
    auto w = Open();
    Pick(*w, QStringLiteral("2612005"));
    w->txtFinalDiagnosis->clear();
    // The text is sent key by key, as a nurse would type it. The apostrophe is dropped and the
    // letters around it are kept.
    TypeKeys(w->txtFinalDiagnosis, QStringLiteral("O'Neil"));
    EXPECT_EQ(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("ONeil"));
}

// The tests above run only through this line, once for each road, and RoadName puts the road into
// the test's name so that a failure shows where it happened.
INSTANTIATE_TEST_SUITE_P(Roads, DischargeWindow, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
