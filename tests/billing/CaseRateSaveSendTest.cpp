// Saving and sending the case-rate discharge order: every check before a write, the rows and the notice written in
// one transaction, and the order changed meanwhile by another station or billing.
#include "DataFolderFault.h"
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class CaseRateSaveSend : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    // These settings are in force for each case below. A case that needs another one sets it
    // before it opens the order.
    void SetUp() override {
        DischargeOrderTest::SetUp();
        Hospital(QStringLiteral("isClearFinalDiag"), 1);
        Hospital(QStringLiteral("RequireNurseMedicalFee"), 1);
        Hospital(QStringLiteral("RequireCaseRateTag"), 1);
        Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
    }
    // 2612001: the infarction tagged first case rate, its doctors' share 3,000.
    // The demo's pending requests are settled unless a case keeps them.
    frmHBPSCaseRate* OpenOrder(bool settleRequests = true) {
        // A pending request refuses the send, so it would hide the check that a case is about.
        if (settleRequests)
            Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile WHERE IDNum = '2612001'"));
        Open(QStringLiteral("2612001"));
        frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612001"));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(w->FirstCaseRatePF(), 3000);
        return w;
    }
    // Prepares the answers to a send in the order they are asked: first the question, then the
    // user's validation. Call it before the click on send, and only where the send gets past its
    // checks, since a refused order is not asked either of them.
    void ConfirmSend() {
        prompter().ExpectMessage(
            QStringLiteral("Are you sure you want to send final discharge order to the Billing department?"),
            ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    }
    // Said once the order is with billing.
    void ExpectSent() {
        // Comes after ConfirmSend, as the message follows the validation.
        prompter().ExpectMessage(
            QStringLiteral("Final discharge order was successfully sent to the Billing department."));
    }
    // The order saved preliminary with the first case rate's doctor at `fee`, then opened again on what was saved.
    frmHBPSCaseRate* SavedPreliminary(const QString& fee) {
        frmHBPSCaseRate* w = OpenOrder();
        // The fee goes straight into the grid, past the entry box and its check against the share,
        // so a fee below 3,000 can be saved here.
        w->flxCaseRate1Dr->SetTextMatrix(1, 2, fee);
        AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
        // The saved message is a window of its own and has to be closed by its button before the
        // click on save returns.
        prompter().ExpectModal<frmCustomMessage>([](frmCustomMessage& m) { m.Command1->click(); });
        w->Command1[0]->click();
        prompter().VerifyDone();
        // The window is loaded again so that it starts from the rows just saved; a change made
        // after this is one it has not seen.
        return LoadCaseRate(QStringLiteral("2612001"));
    }
    // Another station saves the first case rate's doctor's fee while this window stands open.
    void FeeSavedAtAnotherStation(int pf) {
        // A connection of its own on the same data folder stands for the other station. Only PF
        // changes and the notice is left alone, so the order's status gives no hint of the change.
        const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
        otherStation->Execute(QStringLiteral("UPDATE STATION..tbNurseProfFees SET PF = ? WHERE IDNum = '2612001'"),
                              {pf});
    }
    // The table name is put into the text because a table cannot be passed as a parameter.
    int Rows(const QString& table) {
        return Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = '2612001'").arg(table));
    }
    // Reads 'S' after a preliminary save and 'F' after a send; a NULL status reads as empty.
    QString Status() {
        return Text(QStringLiteral("SELECT ISNULL(RecordStatus, '') FROM STATION..tbNurseDischargeNotice "
                                   "WHERE IDNum = '2612001'"));
    }
};

// A send the database cannot take says what was not sent and why, as the other saves do; the order stays open.
TEST_P(CaseRateSaveSend, ASendIntoAFolderThatTakesNoWritesSaysTheOrderWasNotSentAndWhy) {
    frmHBPSCaseRate* w = OpenOrder();
    // The apostrophes in the name and the remarks must not break the write, so that the read-only
    // folder is the one reason for the failure.
    w->flxCaseRate1Dr->SetTextMatrix(1, 1, QStringLiteral("O'Brien, Ana"));
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    w->txtRemarks->setPlainText(QStringLiteral("Patient's family informed"));
    ASSERT_TRUE(w->Command1[1]->isEnabled());
    // Only now, since opening the order deletes the pending requests and so needs to write.
    if (!data_folder::MakeReadOnly(DataFolder())) GTEST_SKIP() << "no way to make a folder read-only here";
    // The question and the validation still come; the failure shows only when the rows are to be
    // written.
    ConfirmSend();
    prompter().ExpectMessage(
        QStringLiteral("The hospital database takes no changes at the moment: its data folder or its files have been "
                       "made read-only.\n\nPlease notify your IT department.\n\nThe discharge order was not sent. "
                       "Your entries are kept on the screen."));
    w->Command1[1]->click();
    // Made writable straight after the click, before the checks, so the folder does not stay
    // read-only for what follows.
    data_folder::MakeWritable(DataFolder());
    prompter().VerifyDone();
    // The window is not closed as sent, and the remarks typed are still there for another try.
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("Patient's family informed"));
    EXPECT_NE(Status(), QStringLiteral("F"));
}

TEST_P(CaseRateSaveSend, SendWritesTheRowsAndTheFinalNoticeAndCloses) {
    frmHBPSCaseRate* w = OpenOrder();
    // The code is read before the send, to be compared with the saved row below.
    const QString doctor = w->flxCaseRate1Dr->TextMatrix(1, 0);
    ASSERT_FALSE(doctor.isEmpty());
    // Unlike a name typed into the entry box, one set in the grid keeps its apostrophe, and it
    // must reach the notice and the fee row unchanged.
    w->flxCaseRate1Dr->SetTextMatrix(1, 1, QStringLiteral("O'Brien, Ana"));
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    w->txtRemarks->setPlainText(QStringLiteral("Patient's family informed"));
    ASSERT_TRUE(w->Command1[1]->isEnabled());
    ConfirmSend();
    ExpectSent();
    w->Command1[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(Status(), QStringLiteral("F"));
    // The columns are joined with '|' so that one comparison covers the user who validated, the
    // remarks and the patient type.
    EXPECT_EQ(Text(QStringLiteral("SELECT UserID + '|' + Remarks + '|' + PatientType FROM STATION..tbNurseDischargeNotice "
                                  "WHERE IDNum = '2612001'")),
              QStringLiteral("N1002|Patient's family informed|") + modGlobals::PatientTypeCode);
    // The notice carries the fees as text too, each name followed by its grouped amount. Only the
    // start is compared, so further doctors may follow.
    EXPECT_TRUE(Text(QStringLiteral("SELECT MedicalFees FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'"))
                    .startsWith(QStringLiteral("O'Brien, Ana               3,000")));
    // The grouped "3,000" of the grid is stored as a number, and CaseType 1 marks the row as the
    // first case rate's.
    EXPECT_EQ(Text(QStringLiteral("SELECT DoctorID + '|' + DoctorName + '|' + CONVERT(varchar, PF) + '|' + OrderNumber "
                                  "FROM STATION..tbNurseProfFees WHERE IDNum = '2612001' AND CaseType = '1'")),
              doctor + QStringLiteral("|O'Brien, Ana|3000.00|1")); // money reads with its cents, as on the server
    EXPECT_EQ(Text(QStringLiteral("SELECT DiagnosisID + '|' + PrimaryDiagnosis + '|' + OrderNumber FROM "
                                  "PATIENT_DATA..tbPatientDiagnosis WHERE IDNum = '2612001'")),
              QStringLiteral("I21.9|Y|1"));
    // The tag on the row is saved as CaseType 1, next to the code it belongs to.
    EXPECT_EQ(Text(QStringLiteral("SELECT ICD + '|' + CaseType FROM STATION..tbPxICDRVS WHERE IDNum = '2612001'")),
              QStringLiteral("I21.9|1"));
}

TEST_P(CaseRateSaveSend, EveryCheckRefusesBeforeAnythingIsWritten) {
    // Each case spoils one thing in an order that could otherwise be sent. custom picks which kind
    // of message is expected, and pending keeps the requests that OpenOrder would delete.
    struct Case {
        const char* what;
        std::function<void(frmHBPSCaseRate*)> arrange;
        QString message;
        bool custom;
        bool pending = false;
    };
    // The order of the cases matters, as they share one database. The pending request comes first
    // because the next OpenOrder deletes the requests for good. All but the case without a fee and
    // the one below the share enter 3,000, so that the fee check does not answer first.
    const std::vector<Case> cases{
        {"a pending request",
         [](frmHBPSCaseRate* w) { w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000")); },
         QStringLiteral("You can't send discharge order at this time. There are still pending requests.\r\nPlease "
                        "cancel pending requests first or notify concerned cost centers to process requests for this "
                        "patient."),
         false, true},
        {"no fee", [](frmHBPSCaseRate*) {},
         QStringLiteral("Professional fees must be entered before sending discharge order."), true},
        {"fee below the share",
         [](frmHBPSCaseRate* w) { w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("2,999")); },
         QStringLiteral("The total amount for 'Case Rate 1 Doctor' must not be less than 3,000."), true},
        {"first case rate untagged",
         [this](frmHBPSCaseRate* w) {
             w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
             // The same steps as a right click: the menu is prepared for the row, an item is
             // triggered, then the choice is carried out. A failed ASSERT leaves only this
             // function, not the whole test.
             ASSERT_TRUE(w->PrepareCaseRateMenu(1));
             w->mnuUntag->trigger();
             w->ActOnCaseRateMenuChoice();
         },
         QStringLiteral("Please tag PHIC First Case Rate."), false},
        {"an invalid code in a later row",
         [](frmHBPSCaseRate* w) {
             w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
             // Row 1 keeps its valid code, so the message shows that the check goes on past the
             // first row.
             w->mshflxICD->SetTextMatrix(2, 1, QStringLiteral("ZZ9.99"));
         },
         QStringLiteral("ZZ9.99 is an invalid ICD. Please double-check the code."), true},
        // A code differing from the catalogue's only by case and trailing blanks is the catalogue's; of two unknown
        // codes the first row's is named.
        {"two invalid codes after a code typed in small letters",
         [](frmHBPSCaseRate* w) {
             w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
             // I21.9 becomes "i21.9" with two blanks behind it. Were it taken as unknown, the
             // message would name it and not ZZ1.11.
             w->mshflxICD->SetTextMatrix(1, 1, w->mshflxICD->TextMatrix(1, 1).toLower() + QStringLiteral("  "));
             w->mshflxICD->SetTextMatrix(2, 1, QStringLiteral("ZZ1.11"));
             // Four rows with the heading, so that row 3 exists before its code is set.
             w->mshflxICD->SetRows(4);
             w->mshflxICD->SetTextMatrix(3, 1, QStringLiteral("ZZ9.99"));
         },
         QStringLiteral("ZZ1.11 is an invalid ICD. Please double-check the code."), true},
        {"an open oxygen tank",
         [this](frmHBPSCaseRate* w) {
             w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
             // The tank row is written after the window was loaded, so the send has to look at the
             // database again and not rely on what it read at opening.
             Db().Execute(QStringLiteral("INSERT INTO STATION..tbOpenCloseTank (Idnum, status) VALUES ('2612001', '1')"));
             Switch(QStringLiteral("ICUDontAllowDischargeIfOXOpen"), true);
         },
         QStringLiteral("You can't send discharge order at this time.\r\nPlease close tank first."), false},
        {"instructions required and missing",
         [this](frmHBPSCaseRate* w) {
             w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
             // The tank of the case before is still in the database, with its switch still on, and
             // would refuse the send first.
             Db().Execute(QStringLiteral("DELETE FROM STATION..tbOpenCloseTank"));
             Nursing(QStringLiteral("RequireDcrInstructionsBeforeClearance"), 1);
             Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeInstructions WHERE IDNum = '2612001'"));
         },
         QStringLiteral("Please complete discharge instructions for the patient before sending discharge order."),
         false},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, as all of them run through the same lines.
        SCOPED_TRACE(c.what);
        frmHBPSCaseRate* w = OpenOrder(!c.pending);
        c.arrange(w);
        if (c.custom) ExpectCustomMessage(c.message);
        else prompter().ExpectMessage(c.message);
        // No answer to the send question is prepared: the refusal has to come before the nurse is
        // asked to confirm.
        w->Command1[1]->click();
        prompter().VerifyDone();
        EXPECT_NE(w->result(), QDialog::Accepted);
        // No notice and no fee may be left behind, which also lets the next case start from an
        // order not yet saved.
        EXPECT_EQ(Rows(QStringLiteral("STATION..tbNurseDischargeNotice")), 0);
        EXPECT_EQ(Rows(QStringLiteral("STATION..tbNurseProfFees")), 0);
        // The window is closed so that the next case does not meet the entries of this one.
        ui::Forms::Unload(w);
    }
}

TEST_P(CaseRateSaveSend, SaveKeepsTheOrderPreliminaryAndAsksBeforeTakingBackASentOne) {
    frmHBPSCaseRate* w = OpenOrder();
    // 1,000 is below the share of 3,000 and is still saved; the least total holds back the send,
    // not a preliminary save.
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("1,000"));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    prompter().ExpectModal<frmCustomMessage>([](frmCustomMessage& m) {
        EXPECT_EQ(m.txtMessage->toPlainText().toStdString(),
                  "Discharge order information successfully updated. \n\n"
                  "Please click 'Send Final Discharge Order to Billing' when ready.");
        m.Command1->click();
    });
    w->Command1[0]->click();
    prompter().VerifyDone();
    // The preliminary save writes a notice too, with status S in place of F.
    EXPECT_EQ(Status(), QStringLiteral("S"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PF FROM STATION..tbNurseProfFees WHERE IDNum = '2612001'")).toInt(), 1000);

    Hospital(QStringLiteral("ClientName"), QStringLiteral("WAZ"));
    BillingSets(QStringLiteral("2612001"), QStringLiteral("F"));
    // Loaded again after the setting and the status were changed, because the window open until
    // now was loaded before both.
    w = LoadCaseRate(QStringLiteral("2612001"));
    ASSERT_TRUE(w->Command1[0]->isEnabled());
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    // Here the question comes after the validation, the other way round from a send. With No, the
    // notice keeps its F.
    prompter().ExpectMessageContaining(QStringLiteral("already sent to the Billing department"), ui::Answer::No);
    w->Command1[0]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Status(), QStringLiteral("F"));
}

// Another station saves a doctor's fee of the preliminary order while this window stands open: this nurse's
// preliminary Save, whose order status is unchanged, is refused and the other station's fee stays.
TEST_P(CaseRateSaveSend, AFeeSavedAtAnotherStationMeanwhileIsNotReplacedByAPreliminarySave) {
    frmHBPSCaseRate* w = SavedPreliminary(QStringLiteral("1,000"));
    ASSERT_EQ(Status(), QStringLiteral("S"));
    // Three different fees tell the writers apart: 1,000 was loaded, 2,000 is the other station's
    // and 1,500 is this nurse's.
    FeeSavedAtAnotherStation(2000);
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("1,500"));
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    // The save is refused only after the user has been validated, so that answer must be prepared
    // as well.
    prompter().ExpectMessageContaining(QStringLiteral("changed at another station"));
    gesture::Click(w->Command1[0]);
    prompter().VerifyDone();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PF FROM STATION..tbNurseProfFees WHERE IDNum = '2612001'")).toInt(), 2000);
    // The nurse's own figure stays on the screen, though it was not saved.
    EXPECT_EQ(w->flxCaseRate1Dr->TextMatrix(1, 2), QStringLiteral("1,500"));
}

// The same at the send: another station saves a doctor's fee of the preliminary order, its status unchanged, while
// this window stands open; this nurse's send is refused and nothing of hers goes to billing.
TEST_P(CaseRateSaveSend, AFeeSavedAtAnotherStationMeanwhileKeepsTheSendBack) {
    // All fees here reach the share of 3,000, so the check on the least total passes and only the
    // other station's change can stop the send.
    frmHBPSCaseRate* w = SavedPreliminary(QStringLiteral("3,000"));
    ASSERT_EQ(Status(), QStringLiteral("S"));
    FeeSavedAtAnotherStation(4000);
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,500"));
    w->txtRemarks->setPlainText(QStringLiteral("HOME TODAY"));
    ConfirmSend();
    prompter().ExpectMessageContaining(QStringLiteral("changed at another station"));
    gesture::Click(w->Command1[1]);
    prompter().VerifyDone();
    // The order stays preliminary, with the other station's 4,000 and without this nurse's
    // remarks.
    EXPECT_EQ(Status(), QStringLiteral("S"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PF FROM STATION..tbNurseProfFees WHERE IDNum = '2612001'")).toInt(), 4000);
    EXPECT_NE(Text(QStringLiteral("SELECT ISNULL(Remarks, '') FROM STATION..tbNurseDischargeNotice WHERE IDNum = "
                                  "'2612001'")),
              QStringLiteral("HOME TODAY"));
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("HOME TODAY"));
}

TEST_P(CaseRateSaveSend, AnOrderChangedMeanwhileOrAFailingSendLeavesEverythingAsItWas) {
    frmHBPSCaseRate* w = OpenOrder();
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    // Another station sent the order while this window stood open.
    Notice(QStringLiteral("2612001"), QStringLiteral("F"));
    // The window was loaded while there was no notice, so its own checks pass and the question
    // still comes; the change is found only after the validation.
    ConfirmSend();
    prompter().ExpectMessageContaining(QStringLiteral("changed at another station"));
    w->Command1[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Rows(QStringLiteral("STATION..tbNurseProfFees")), 0);
    ui::Forms::Unload(w);

    // The database fails at the notice: the rows written before it go too.
    Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612001'"));
    // With the notice deleted the order opens as unsent again, so this send gets as far as the
    // database.
    w = OpenOrder();
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    // A changed description shows whether rows that were there before are put back, not only
    // whether new ones are removed.
    w->mshflxICD->SetTextMatrix(1, 3, QStringLiteral("changed"));
    // The procedure that writes the notice now fails on a table that does not exist. It is
    // replaced after the window was opened, so only the send meets it.
    ReplaceProcedure(QStringLiteral("Nurse_SendDcrNotice"), QStringLiteral("INSERT INTO tbNoSuchNotices VALUES (1);"));
    ConfirmSend();
    prompter().ExpectRefusal(QStringLiteral("tbNoSuchNotices"));
    w->Command1[1]->click();
    prompter().VerifyDone();
    EXPECT_NE(w->result(), QDialog::Accepted);
    EXPECT_EQ(Rows(QStringLiteral("STATION..tbNurseProfFees")), 0);
    // The one diagnosis the order had is still there, neither lost nor doubled by the send that
    // failed.
    EXPECT_EQ(Rows(QStringLiteral("PATIENT_DATA..tbPatientDiagnosis")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT ICDDescription FROM STATION..tbPxICDRVS WHERE IDNum = '2612001'")),
              QStringLiteral("Acute anterior wall myocardial infarction"));
    EXPECT_EQ(Rows(QStringLiteral("STATION..tbNurseDischargeNotice")), 0);
}

TEST_P(CaseRateSaveSend, TheChecklistMarksItemsPendingThenDoneAndCarriesOpenPointsInTheRemarks) {
    // Set before the order is opened, since the list is filled and enabled on loading.
    Hospital(QStringLiteral("IsAllowBillingCheckListEntry"), 1);
    frmHBPSCaseRate* w = OpenOrder();
    ui::FlexGrid* list = w->mshFlexCheckList;
    ASSERT_TRUE(list->isEnabled());
    // The heading and seven items. Column 2 holds an item's text and column 4 its state: 0
    // unmarked, 1 pending, 2 done.
    ASSERT_EQ(list->Rows(), 8);
    EXPECT_EQ(list->TextMatrix(3, 2), QStringLiteral("FOR CLINICAL ABSTRACT"));
    EXPECT_EQ(list->TextMatrix(3, 4), QStringLiteral("0"));
    // The handler takes no row, so the grid's current row has to be set first.
    const auto click = [&](int row) {
        list->SetRow(row);
        w->mshFlexCheckList_Click();
    };
    w->txtRemarks->setPlainText(QStringLiteral("FAMILY INFORMED"));
    struct Step {
        int row;
        QString state, remarks;
    };
    // Each step builds on the one before. Item 3 goes from 0 to 1 and adds its text to the
    // remarks, goes to 2 and takes it out, then back to 1 and not to 0. Item 6 changes its state
    // in the same way but leaves the remarks alone.
    const std::vector<Step> steps{
        {3, QStringLiteral("1"), QStringLiteral("FAMILY INFORMED FOR CLINICAL ABSTRACT")},
        {3, QStringLiteral("2"), QStringLiteral("FAMILY INFORMED")},
        {3, QStringLiteral("1"), QStringLiteral("FAMILY INFORMED FOR CLINICAL ABSTRACT")},
        {6, QStringLiteral("1"), QStringLiteral("FAMILY INFORMED FOR CLINICAL ABSTRACT")},
        {6, QStringLiteral("2"), QStringLiteral("FAMILY INFORMED FOR CLINICAL ABSTRACT")},
    };
    for (const Step& s : steps) {
        click(s.row);
        EXPECT_EQ(list->TextMatrix(s.row, 4), s.state) << s.row;
        EXPECT_EQ(w->txtRemarks->toPlainText(), s.remarks) << s.row;
    }
    // The send keeps the items done; the pending one reaches billing through the remarks.
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    ConfirmSend();
    ExpectSent();
    w->Command1[1]->click();
    prompter().VerifyDone();
    // Item 6 was left at 2 and is stored under the user who validated the send; item 3 was left at
    // 1 and gets no row.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONVERT(varchar, ItemID) + '|' + UserID FROM STATION..tbNurse_BillingCheckList "
                                  "WHERE IDNum = '2612001'")),
              QStringLiteral("6|N1002"));
    EXPECT_EQ(Rows(QStringLiteral("STATION..tbNurse_BillingCheckList")), 1);

    // Opened again, the sent order shows item 6 done and takes no more marks.
    w = OpenOrder();
    // The state comes back from the stored row: an item found there is shown as done.
    EXPECT_EQ(w->mshFlexCheckList->TextMatrix(6, 4), QStringLiteral("2"));
    prompter().ExpectMessage(QStringLiteral("Sorry, discharge order was already sent. You can no longer modify the data."));
    w->mshFlexCheckList->SetRow(6);
    // On an order still open this click would turn 2 into 1; here it brings the refusal and the
    // state stays.
    w->mshFlexCheckList_Click();
    prompter().VerifyDone();
    EXPECT_EQ(w->mshFlexCheckList->TextMatrix(6, 4), QStringLiteral("2"));
}

// Another station's send marked a checklist item done while this window stood open: this send is refused, and the
// other station's mark stays.
TEST_P(CaseRateSaveSend, AChecklistItemMarkedAtAnotherStationMeanwhileRefusesTheSend) {
    Hospital(QStringLiteral("IsAllowBillingCheckListEntry"), 1);
    frmHBPSCaseRate* w = OpenOrder();
    // The window must have read item 6 as unmarked, or the mark made below would be no change to
    // it.
    ASSERT_EQ(w->mshFlexCheckList->TextMatrix(6, 4), QStringLiteral("0"));
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    // Goes through the stored procedure with another user, N1001, so that the row shows whose mark
    // it is.
    otherStation->Execute(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList ?, ?, ?"),
                          {QStringLiteral("2612001"), QStringLiteral("6"), QStringLiteral("N1001")});
    ConfirmSend();
    // No item was marked in this window, and the send is refused all the same: a change to the
    // checklist alone is enough.
    prompter().ExpectMessageContaining(QStringLiteral("changed at another station"));
    w->Command1[1]->click();
    prompter().VerifyDone();
    EXPECT_EQ(Text(QStringLiteral("SELECT CONVERT(varchar, ItemID) + '|' + UserID FROM STATION..tbNurse_BillingCheckList "
                                  "WHERE IDNum = '2612001'")),
              QStringLiteral("6|N1001"));
    // The refusal covers the whole send, so the fee of 3,000 is not written either.
    EXPECT_EQ(Rows(QStringLiteral("STATION..tbNurseProfFees")), 0);
}

TEST_P(CaseRateSaveSend, WithoutTheChecklistSettingTheListStaysEmptyAndDisabled) {
    Hospital(QStringLiteral("IsAllowBillingCheckListEntry"), 0);
    frmHBPSCaseRate* w = OpenOrder();
    EXPECT_FALSE(w->mshFlexCheckList->isEnabled());
    const ui::FlexGrid* list = w->mshFlexCheckList;
    // The row and column counts are tested first, so the cell is read only if it exists. A list
    // without rows and one with a blank row both count as empty.
    EXPECT_TRUE(list->Rows() < 2 || list->Cols() < 3 || list->TextMatrix(1, 2).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Roads, CaseRateSaveSend, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
