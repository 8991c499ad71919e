// The case-rate discharge order: its frames by the hospital's settings, the state the order gives it, the
// diagnosis and procedure rows loaded and restored, codes typed into rows and the pickers.
#include "DischargeOrderFixture.h"
#include "ServerRoad.h"
#include "core/Validation.h"
#include "core/modGlobals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// On each road: the embedded database, and the demo behind a server through the installed driver.
class CaseRateDischargeOrder : public server_road::OnEachRoad<DischargeOrderTest> {
protected:
    // The hospital's settings are loaded into the globals after the base set-up, so they are read
    // from the database it has prepared.
    void SetUp() override {
        DischargeOrderTest::SetUp();
        // The demo hospital bills by case rate with coded diagnoses.
        modGlobals::LoadHospitalSettings();
    }
    // Gives the whole row, column 0 included, so a test can compare a slice of it: mid(1, 6) is
    // columns 1 to 6. In the diagnosis grid column 0 keeps the diagnosis text, 1 the ICD code, 2
    // the procedure code, 3 the description shown, 5 the case rate and 6 and 7 its two amounts.
    static QStringList Row(const ui::FlexGrid* grid, int row) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c) cells << grid->TextMatrix(row, c);
        return cells;
    }
    // The nurse clicks the cell and types the code, then Enter.
    static void TypeCode(frmHBPSCaseRate* w, int row, int col, const QString& code) {
        // The click handler works on the grid's current cell, so the row and column are set before
        // it is called.
        w->mshflxICD->SetRow(row);
        w->mshflxICD->SetCol(col);
        w->mshflxICD_Click();
        // A failed assertion leaves this helper but not the test that called it. A test that
        // expects the box to stay hidden therefore clicks the cell itself and does not come
        // through here.
        ASSERT_FALSE(w->txtDiagEntry->isHidden());
        // The box may open with the cell's present text, and clearing it makes the typed code the
        // whole entry. Enter is what hands the code over.
        w->txtDiagEntry->clear();
        TypeKeys(w->txtDiagEntry, code);
        PressKey(w->txtDiagEntry, Qt::Key_Return);
    }
};

using CaseRateDischargeOrderOpening = CaseRateDischargeOrder;

TEST_P(CaseRateDischargeOrder, FramesFollowTheHospitalsSettings) {
    // The first five fields are settings and the rest are the frames expected to show. The ICD
    // setting chooses between the two diagnosis frames, the case-rate setting between the two fee
    // frames, hiding the options brings the operation frame, and hiding the check list removes
    // that frame.
    struct Case {
        int caseRate, icd;
        bool hideOptions, hideChecklist;
        QString site;
        bool icdFrame, oldDiagnosis, gridPF, oldPF, operation, checklist;
    };
    const std::vector<Case> cases{
        {1, 1, false, false, QStringLiteral("SRMC"), true, false, true, false, false, true},
        {0, 0, false, false, QStringLiteral("SRMC"), false, true, false, true, false, true},
        {1, 1, true, false, QStringLiteral("SRMC"), true, false, true, false, true, true},
        {1, 0, false, true, QStringLiteral("SRMC"), false, true, true, false, false, false},
        {1, 1, false, false, QStringLiteral("BRAV"), true, false, true, false, false, true},
    };
    // The patient is opened once, but the order window is loaded anew in each pass, because the
    // frames are arranged for the settings in force when it loads.
    Open(QStringLiteral("2612001"));
    for (const Case& c : cases) {
        // Names the failing case in the output by its settings, run together: the first one reads
        // 11falsefalseSRMC.
        SCOPED_TRACE(testing::Message() << c.caseRate << c.icd << c.hideOptions << c.hideChecklist
                                        << c.site.toStdString());
        Nursing(QStringLiteral("DOrderCaseRate"), c.caseRate);
        Hospital(QStringLiteral("UseICDNurseDischarge"), c.icd);
        Hospital(QStringLiteral("ClientName"), c.site);
        Switch(QStringLiteral("HideCaseRateOptions"), c.hideOptions);
        Switch(QStringLiteral("HideBillingCheckList"), c.hideChecklist);
        frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612001"));
        EXPECT_EQ(!w->fraICDDiagnosis->isHidden(), c.icdFrame);
        EXPECT_EQ(!w->fraOldDiagnosis->isHidden(), c.oldDiagnosis);
        EXPECT_EQ(!w->fraGridPF->isHidden(), c.gridPF);
        EXPECT_EQ(!w->fraOldPF->isHidden(), c.oldPF);
        EXPECT_EQ(!w->fraNewOR->isHidden(), c.caseRate == 1);
        EXPECT_EQ(!w->fraOperationBRAV->isHidden(), c.operation);
        EXPECT_EQ(!w->fraCheckList->isHidden(), c.checklist);
        // With the case-rate options hidden the first doctors' grid disappears and the plain fee
        // grid takes its height on the window. The heading then says just Doctors, as there are no
        // case rates to tell apart.
        if (c.hideOptions) {
            EXPECT_TRUE(w->flxCaseRate1Dr->isHidden());
            EXPECT_TRUE(w->lblHF->isHidden());
            EXPECT_EQ(w->Label13[0]->text(), QStringLiteral("Doctors"));
            EXPECT_EQ(w->mshflxPF->y(), w->flxCaseRate1Dr->y());
            // The expected height is given in twips and converted, since the widget measures
            // itself in pixels.
            EXPECT_EQ(w->fraICDDiagnosis->height(), ui::TwipsToPixels(3330));
        }
        // Without the check list the frame beside it moves into its place and the remarks widen.
        // Their width is the fee grid's left edge less twice the check list's: with edges at 400
        // and 10 it would be 380.
        if (c.hideChecklist) {
            EXPECT_EQ(w->fraDcrInfo->x(), w->fraCheckList->x());
            EXPECT_EQ(w->fraRemarks->width(), w->fraGridPF->x() - 2 * w->fraCheckList->x());
        }
        if (c.icd && c.site == QStringLiteral("BRAV")) {
            // Only the codes and the two wide descriptions; no case-rate columns, no posted procedures.
            EXPECT_NEAR(w->mshflxICD->ColWidth(3), 5750, ui::TwipsPerPixel);
            // A width of 0 hides a column without removing it, so the column numbers used
            // elsewhere hold for this layout too.
            EXPECT_EQ(w->mshflxICD->ColWidth(5), 0);
            EXPECT_EQ(w->mshflxICD->ColWidth(2), 0);
            EXPECT_TRUE(w->lblHF->text().isEmpty());
        }
        // The grid of 10 rows, its current cell the first ICD.
        if (c.icd) {
            EXPECT_EQ(w->mshflxICD->Rows(), 10);
        }
        // The window is unloaded before the next case, whose settings are to be seen by a new one.
        ui::Forms::Unload(w);
    }
}

TEST_P(CaseRateDischargeOrder, TheOrdersStateDecidesWhatMayBeDone) {
    struct Case {
        // The status is a QVariant so that the last case can store a null, which is not the same
        // as an empty text.
        QVariant status;
        QString site;
        bool save, send, revoke, noticeDate;
    };
    // A saved order (S) and one with no status may be saved and sent. P and F stop both, except
    // that the site WAZ may still save, and F is the one state here that may be revoked. R may be
    // saved but not sent. The notice date shows for P and F.
    const std::vector<Case> cases{
        {QStringLiteral("S"), QStringLiteral("SRMC"), true, true, false, false},
        {QStringLiteral("P"), QStringLiteral("SRMC"), false, false, false, true},
        {QStringLiteral("P"), QStringLiteral("WAZ"), true, false, false, true},
        {QStringLiteral("F"), QStringLiteral("SRMC"), false, false, true, true},
        {QStringLiteral("F"), QStringLiteral("WAZ"), true, false, true, true},
        {QStringLiteral("R"), QStringLiteral("SRMC"), true, false, false, false},
        {QVariant(), QStringLiteral("SRMC"), true, true, false, false},
    };
    Open(QStringLiteral("2612006"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status.toString().toStdString() << c.site.toStdString());
        Hospital(QStringLiteral("ClientName"), c.site);
        Notice(QStringLiteral("2612006"), c.status);
        frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
        // The order exists as soon as its row does, so even the case with a null status counts as
        // having a notice.
        EXPECT_TRUE(w->HasNotice());
        EXPECT_EQ(w->MaySave(), c.save);
        EXPECT_EQ(w->MaySend(), c.send);
        EXPECT_EQ(w->MayRevoke(), c.revoke);
        EXPECT_EQ(!w->Panels[6]->text().isEmpty(), c.noticeDate);
        EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("FOR REHAB"));
        // The remarks take keys only while the order may still be sent.
        TypeKeys(w->txtRemarks, QStringLiteral("x"));
        // The stored remark FOR REHAB has no X, so an X in the box can only be the key just typed,
        // turned into a capital.
        EXPECT_EQ(w->txtRemarks->toPlainText().contains(QStringLiteral("X")), c.send);
        // The buttons must agree with the three answers above. The third button closes the window
        // and stays enabled in every state, so the nurse can leave an order she may not change.
        EXPECT_EQ(w->Command1[0]->isEnabled(), c.save);
        EXPECT_EQ(w->Command1[1]->isEnabled(), c.send);
        EXPECT_EQ(w->cmdRevoke->isEnabled(), c.revoke);
        EXPECT_TRUE(w->Command1[2]->isEnabled());
        ui::Forms::Unload(w);
    }
}

TEST_P(CaseRateDischargeOrder, ANewOrderStartsTodayWithTheServerTime) {
    Open(QStringLiteral("2612006"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    EXPECT_FALSE(w->HasNotice());
    EXPECT_TRUE(w->MaySend());
    EXPECT_EQ(w->IdNum(), QStringLiteral("2612006"));
    // The label stands in place of the time box: a new order takes its time from the server and
    // the nurse does not enter one.
    EXPECT_FALSE(w->lblAuto->isHidden());
    EXPECT_TRUE(w->dtpOrderTime->isHidden());
    EXPECT_EQ(w->dtpOrder->date(), FixedNow().date());
    // The billing date can't be set before today. The second operation option, checked on a new
    // order, is the one for no operation.
    EXPECT_EQ(w->dtpBill->minimumDate(), FixedNow().date());
    EXPECT_TRUE(w->optWithOperation[1]->isChecked());
    EXPECT_TRUE(w->Command1[0]->isHidden()); // the hospital shows no Save
    EXPECT_TRUE(w->Panels[4]->text().isEmpty());
    // An apostrophe never reaches a box of this window; letters are capitals whatever the station says.
    Switch(QStringLiteral("DisableAutoUCaseHBPS"), true);
    TypeKeys(w->txtRemarks, QStringLiteral("o'neil"));
    EXPECT_EQ(w->txtRemarks->toPlainText(), QStringLiteral("ONEIL"));
}

TEST_P(CaseRateDischargeOrder, AForwardedOrderClosesStraightAfterItsMessage) {
    Open(QStringLiteral("2612006"));
    Notice(QStringLiteral("2612006"), QStringLiteral("Y"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    // Until it closes the window's buttons are as for any other status.
    EXPECT_TRUE(w->MaySend());
    // Status Y is not treated as a closed state by the buttons. What keeps the nurse from working
    // on the order is the timer below, which shows the message and closes the window.
    EXPECT_TRUE(w->MaySave());
    EXPECT_FALSE(w->MayRevoke());
    prompter().ExpectMessage(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."));
    // The timer's handler is called directly, so the test does not wait for it. The message is
    // queued first because it is modal, and the window closes once it is answered.
    w->Timer1_Timer();
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

TEST_P(CaseRateDischargeOrder, AStoredOperationOfNoneShowsNoOperation) {
    Open(QStringLiteral("2612006"));
    // The last two values are the notice date and the stored operation. The word none, in small
    // letters, is read as no operation: the box keeps the text but is disabled and the second
    // option is checked.
    Notice(QStringLiteral("2612006"), QStringLiteral("S"), QStringLiteral("2026-12-11 08:00:00"), QStringLiteral("none"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    EXPECT_TRUE(w->optWithOperation[1]->isChecked());
    EXPECT_FALSE(w->txtOperation->isEnabled());
    EXPECT_TRUE(w->chkNoOperation->isChecked());
    EXPECT_EQ(w->txtOperation->toPlainText(), QStringLiteral("none"));
    // Choosing the first option opens the box again. The date of an operation can't be later than
    // today.
    w->optWithOperation[0]->click();
    EXPECT_TRUE(w->txtOperation->isEnabled());
    EXPECT_EQ(w->dtpOperation->maximumDate(), FixedNow().date());
}

TEST_P(CaseRateDischargeOrder, ADoctorMayChangeASentOrderWithinTheTimeLimit) {
    Open(QStringLiteral("2612006"));
    // The switch and the signed user are both set before the window loads, because it settles then
    // whether it opens for a doctor or a nurse.
    Switch(QStringLiteral("HBPSDoctorAccess"), true);
    Notice(QStringLiteral("2612006"), QStringLiteral("F"));
    modGlobals::ValidatedUserID = QStringLiteral("D0101");
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    EXPECT_TRUE(w->DoctorMode());
    EXPECT_TRUE(w->DoctorMayResend());
    // A nurse may not send an order of status F again, as the table of states above shows. The
    // doctor may, as long as the notice is recent enough.
    EXPECT_TRUE(w->MaySend());
    EXPECT_TRUE(w->Command1[1]->isHidden());
    EXPECT_TRUE(w->cmdRevoke->isHidden());
    // A doctor is let into the diagnoses alone. The send and revoke buttons are hidden, and the
    // save button moves so that its right edge falls where the hidden send button's was.
    EXPECT_FALSE(w->fraDcrInfo->isEnabled());
    EXPECT_TRUE(w->fraICDDiagnosis->isEnabled());
    EXPECT_EQ(w->Command1[0]->x() + w->Command1[0]->width(), w->Command1[1]->x() + w->Command1[1]->width());
    ui::Forms::Unload(w);
    // After a day the order stays as sent; a nurse gets the whole window but not the diagnoses.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseDischargeNotice SET NoticeDate = DATEADD('day', -2, GETDATE()) "
                                "WHERE IDNum = '2612006'"));
    w = LoadCaseRate(QStringLiteral("2612006"));
    // The notice is now two days old, past the limit. The window still opens for the doctor but
    // the order can't be sent.
    EXPECT_FALSE(w->DoctorMayResend());
    EXPECT_FALSE(w->MaySend());
    ui::Forms::Unload(w);
    // The same order opened for a nurse is out of doctor mode, and with doctors' access switched
    // on the diagnosis frame is closed to her.
    modGlobals::ValidatedUserID = QStringLiteral("N1001");
    w = LoadCaseRate(QStringLiteral("2612006"));
    EXPECT_FALSE(w->DoctorMode());
    EXPECT_FALSE(w->fraICDDiagnosis->isEnabled());
}

TEST_P(CaseRateDischargeOrder, SavedRowsComeBackWithTheirTagAndAmounts) {
    Open(QStringLiteral("2612001"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612001"));
    const ui::FlexGrid* g = w->mshflxICD;
    EXPECT_EQ(g->Rows(), 10);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("I21.9"));
    // The description saved for the patient wins over the insurer's.
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("Acute anterior wall myocardial infarction"));
    // Without a procedure on the row, column 0 and column 3 hold the same diagnosis text. They
    // part when a procedure is joined to it, as the next test shows.
    EXPECT_EQ(g->TextMatrix(1, 0), g->TextMatrix(1, 3));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("Acute Myocardial Infarction"));
    EXPECT_EQ(g->TextMatrix(1, 6), QStringLiteral("7,000"));
    EXPECT_EQ(g->TextMatrix(1, 7), QStringLiteral("3,000"));
    // The colour of a row is its tag: this one marks the first case rate. The heading over the
    // doctors and the two amounts above the fees follow from the tagged row.
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::FirstCaseRateColor);
    EXPECT_EQ(w->lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
    EXPECT_EQ(w->lblHF->text(), QStringLiteral("7,000"));
    EXPECT_EQ(w->lblPF->text(), QStringLiteral("3,000"));
    // The grid shows 3,000 as text and this gives the number 3000 for reckoning. With no row
    // tagged as the second case rate, its fee is 0.
    EXPECT_EQ(w->FirstCaseRatePF(), 3000);
    EXPECT_EQ(w->SecondCaseRatePF(), 0);
}

TEST_P(CaseRateDischargeOrder, PostedProceduresJoinTheirDiagnosisOrComeAsRowsOfTheirOwn) {
    Open(QStringLiteral("2612002"));
    // Makes the saved pair of diagnosis and procedure the second case rate, which is what the
    // colour of row 1 and the enabled second doctors' grid are checked against.
    Db().Execute(QStringLiteral("UPDATE STATION..tbPxICDRVS SET CaseType = '2' WHERE IDNum = '2612002'"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    const ui::FlexGrid* g = w->mshflxICD;
    // This grid lists the patient's posted procedures. Both are there, and the loading has to
    // place each of them once: one beside its saved diagnosis, the other on a new row.
    EXPECT_EQ(w->flxRVS->TextMatrix(1, 0), QStringLiteral("31500"));
    EXPECT_EQ(w->flxRVS->TextMatrix(2, 0), QStringLiteral("90935"));
    // The intubation saved with the pneumonia: the procedure's description shows, the diagnosis's stays hidden.
    EXPECT_EQ(Row(g, 1).mid(0, 5), (QStringList{QStringLiteral("Pneumonia, high risk"), QStringLiteral("J18.91"),
                                                QStringLiteral("31500"), QStringLiteral("Emergency intubation"),
                                                QStringLiteral("20")}));
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::SecondCaseRateColor);
    EXPECT_TRUE(w->flxCaseRate2Dr->isEnabled());
    // A diagnosis without a case rate says so in column 5 and leaves the amount blank, so it isn't
    // mistaken for a rate of nothing.
    EXPECT_EQ(Row(g, 2).mid(1, 6), (QStringList{QStringLiteral("N18.5"), QString(),
                                                QStringLiteral("Chronic kidney disease, stage 5"), QString(),
                                                QStringLiteral("No case rate."), QString()}));
    // The dialysis posted since gets a row of its own after the diagnoses, untagged; the intubation is not
    // listed twice.
    EXPECT_EQ(Row(g, 3).mid(1, 7),
              (QStringList{QString(), QStringLiteral("90935"), QStringLiteral("Hemodialysis procedure"),
                           QStringLiteral("15.5"), QStringLiteral("Hemodialysis"), QStringLiteral("2,250"),
                           QStringLiteral("350")}));
    EXPECT_NE(w->RowTag(3), frmHBPSCaseRate::FirstCaseRateColor);
    // Every row is laid out, the ones the loading added included.
    for (int r = 1; r < g->Rows(); ++r) EXPECT_GT(g->rowHeight(r), 0) << r;
    int listed = 0;
    // The comparison adds 1 for each row with the intubation's code. Two would mean that the
    // posted procedure was listed again beside the saved row.
    for (int r = 1; r < g->Rows(); ++r) listed += g->TextMatrix(r, 2) == QStringLiteral("31500");
    EXPECT_EQ(listed, 1);
}

TEST_P(CaseRateDischargeOrder, ASavedProcedureNoLongerPostedIsNotRestored) {
    Open(QStringLiteral("2612002"));
    // All of the patient's posted procedures are marked as revoked, so the code saved with the
    // pneumonia has nothing behind it any more.
    Db().Execute(QStringLiteral("UPDATE BILLING..tbBillProcedure SET RecordStatus = 'R' WHERE IDNum = '2612002'"));
    Db().Execute(QStringLiteral("UPDATE STATION..tbPxICDRVS SET CaseType = '1' WHERE IDNum = '2612002'"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    const ui::FlexGrid* g = w->mshflxICD;
    // The row falls back to its diagnosis: the procedure code is gone, and the description and
    // case rate are the pneumonia's own. The saved tag is dropped as well, since it was given to
    // the pair, and the heading returns to the attending doctor.
    EXPECT_EQ(g->TextMatrix(1, 2), QString());
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("Pneumonia, high risk"));
    EXPECT_EQ(g->TextMatrix(1, 5), QStringLiteral("Pneumonia, High Risk"));
    EXPECT_NE(w->RowTag(1), frmHBPSCaseRate::FirstCaseRateColor);
    EXPECT_EQ(w->lblCase1->text(), QStringLiteral("Attending Doctor:"));
}

TEST_P(CaseRateDischargeOrder, PostedProceduresAreAppendedEvenWhenEveryRowHoldsADiagnosis) {
    Open(QStringLiteral("2612006"));
    // Twelve codes are more than the nine rows under the heading of the usual grid of 10, so the
    // grid has to grow twice over: for the diagnoses and then for the procedure.
    const QStringList codes{QStringLiteral("I21.9"), QStringLiteral("J18.9"), QStringLiteral("K25.4"),
                            QStringLiteral("I63.9"), QStringLiteral("A15.0"), QStringLiteral("N18.5"),
                            QStringLiteral("J18.91"), QStringLiteral("B20.9"), QStringLiteral("X01"),
                            QStringLiteral("X02"), QStringLiteral("X03"), QStringLiteral("X04")};
    // The order number runs from 1, so code i must come back in row i + 1.
    for (int i = 0; i < codes.size(); ++i)
        Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientDiagnosis (IDNum, DiagnosisID, OrderNumber, "
                                    "PrimaryDiagnosis) VALUES ('2612006', ?, ?, 'N')"),
                     {codes[i], QString::number(i + 1)});
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    const ui::FlexGrid* g = w->mshflxICD;
    for (int i = 0; i < codes.size(); ++i) EXPECT_EQ(g->TextMatrix(i + 1, 1), codes[i]);
    EXPECT_EQ(g->TextMatrix(12, 2), QString());
    EXPECT_EQ(g->TextMatrix(13, 1), QString());
    EXPECT_EQ(g->TextMatrix(13, 2), QStringLiteral("47562"));
    // Fifteen rows are the heading, twelve diagnoses, the posted procedure in row 13 and one blank
    // row for the next code.
    EXPECT_EQ(g->Rows(), 15);
}

TEST_P(CaseRateDischargeOrder, TypingAnICDCodeFillsTheRowWithItsCaseRate) {
    Open(QStringLiteral("2612006"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    const ui::FlexGrid* g = w->mshflxICD;
    // 2612006 has the cholecystectomy posted: row 1.
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("47562"));
    // The code is typed in small letters and stored in capitals. The row is filled from it: the
    // description in column 3, the case rate in 5 and 28,000 in 6, while column 7 stays blank.
    TypeCode(w, 2, 1, QStringLiteral("i63.9"));
    EXPECT_EQ(Row(g, 2).mid(1, 7), (QStringList{QStringLiteral("I63.9"), QString(),
                                                QStringLiteral("Cerebral infarction (CVA I)"), QString(),
                                                QStringLiteral("Cerebral Infarction (CVA I)"),
                                                QStringLiteral("28,000"), QString()}));
    EXPECT_TRUE(w->txtDiagEntry->isHidden());
    // After a code is accepted the current cell moves on to the description.
    EXPECT_EQ(g->Col(), 3);
    // A code without a case rate.
    TypeCode(w, 3, 1, QStringLiteral("K25.4"));
    // The code is still accepted and described when the insurer has no rate for it.
    EXPECT_EQ(g->TextMatrix(3, 5), QStringLiteral("No case rate."));
    EXPECT_EQ(g->TextMatrix(3, 3), QStringLiteral("Gastric ulcer, chronic or unspecified with haemorrhage"));
    // The same code again in another row, in other letters, is refused.
    ExpectCustomMessage(QStringLiteral("I63.9 is already selected. Please double-check the code."));
    TypeCode(w, 4, 1, QStringLiteral("I63.9"));
    // A refused code leaves the cell empty, so row 4 can be used again for the next attempt.
    EXPECT_EQ(g->TextMatrix(4, 1), QString());
    // Two letters are too few to search.
    ExpectCustomMessage(QStringLiteral("Please enter at least three characters for the search keyword."));
    TypeCode(w, 4, 1, QStringLiteral("AB"));
    EXPECT_EQ(g->TextMatrix(4, 1), QString());
    prompter().VerifyDone();
}

TEST_P(CaseRateDischargeOrder, ACodeWithSubDescriptionsIsChosenInThePicker) {
    Open(QStringLiteral("2612006"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    // The picker opens inside the Enter that ends the typing, so its handler is queued before the
    // code is typed.
    prompter().ExpectModal<frmSpecificDiagnosis>([](frmSpecificDiagnosis& d) {
        EXPECT_EQ(d.txtICD->text(), QStringLiteral("J18.91"));
        EXPECT_EQ(d.flxDiagnoses->TextMatrix(1, 0), QStringLiteral("Pneumonia, high risk, in the immunocompromised"));
        EXPECT_FALSE(d.txtFinal->isEnabled());
        // The final text can't be edited until a description has been chosen. The double-click
        // takes the one in row 2 and opens the box, and the nurse may then word it her own way.
        d.flxDiagnoses_DblClick(2);
        EXPECT_TRUE(d.txtFinal->isEnabled());
        d.txtFinal->setPlainText(QStringLiteral("PNEUMONIA, HIGH RISK, WITH SEPSIS (KLEBSIELLA)"));
        d.cmdOk->click();
    });
    TypeCode(w, 2, 1, QStringLiteral("J18.91"));
    const ui::FlexGrid* g = w->mshflxICD;
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("PNEUMONIA, HIGH RISK, WITH SEPSIS (KLEBSIELLA)"));
    // The wording from the picker goes into both columns, as the row has no procedure whose text
    // would take column 3.
    EXPECT_EQ(g->TextMatrix(2, 0), g->TextMatrix(2, 3));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("J18.91"));
    EXPECT_EQ(g->TextMatrix(2, 6), QStringLiteral("22,400"));
    // Cancelling the picker from a row button leaves the row as it was.
    // (the lookup lists every code for an empty text; the same code is offered for the same row)
    PickICD(QStringLiteral("J18.91"));
    // Two windows follow one press of the button: the search, where the code is picked, and the
    // picker, which is cancelled. They are queued in that order.
    prompter().ExpectModal<frmSpecificDiagnosis>([](frmSpecificDiagnosis& d) { d.cmdCancel->click(); });
    // The buttons count from 0 and the rows under the heading from 1, so button 1 belongs to row
    // 2.
    w->cmdICDSearch_Click(1);
    EXPECT_TRUE(w->blnCanceled);
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("PNEUMONIA, HIGH RISK, WITH SEPSIS (KLEBSIELLA)"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("J18.91"));
}

TEST_P(CaseRateDischargeOrder, ARowButtonSearchesTheCodeOfItsRow) {
    Open(QStringLiteral("2612006"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    PickICD(QStringLiteral("A15.0"));
    w->cmdICDSearch_Click(2); // beside row 3
    EXPECT_EQ(w->mshflxICD->TextMatrix(3, 1), QStringLiteral("A15.0"));
    EXPECT_EQ(w->mshflxICD->TextMatrix(3, 3), QStringLiteral("Pulmonary tuberculosis"));
    EXPECT_EQ(w->mshflxICD->Col(), 3);
}

TEST_P(CaseRateDischargeOrder, ANewCodeOverAFirstCaseRateRowTakesItsTagAway) {
    Open(QStringLiteral("2612001"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612001"));
    // The doctor's fee is put in by hand, so that its being cleared below can be seen.
    w->flxCaseRate1Dr->SetTextMatrix(1, 2, QStringLiteral("3,000"));
    // The new code replaces the one whose case rate was tagged. The tag belonged to that rate, so
    // it goes, and so do the doctor's fee, the amount shown and the heading that depended on it.
    TypeCode(w, 1, 1, QStringLiteral("A15.0"));
    EXPECT_EQ(w->mshflxICD->TextMatrix(1, 1), QStringLiteral("A15.0"));
    EXPECT_EQ(w->RowTag(1), frmHBPSCaseRate::UntaggedColor);
    EXPECT_EQ(w->lblCase1->text(), QStringLiteral("Attending Doctor:"));
    EXPECT_TRUE(w->flxCaseRate1Dr->TextMatrix(1, 2).isEmpty());
    EXPECT_TRUE(w->lblPF->text().isEmpty());
    EXPECT_EQ(w->FirstCaseRatePF(), 0);
}

TEST_P(CaseRateDischargeOrder, ASentOrderTakesNoCodes) {
    Open(QStringLiteral("2612001"));
    Notice(QStringLiteral("2612001"), QStringLiteral("F"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612001"));
    // The click itself raises the refusal, so the cell is clicked here without the typing helper,
    // which requires the entry box to appear.
    prompter().ExpectMessage(QStringLiteral("Sorry, you're no longer allowed to alter this information."));
    w->mshflxICD->SetRow(2);
    w->mshflxICD->SetCol(1);
    w->mshflxICD_Click();
    EXPECT_TRUE(w->txtDiagEntry->isHidden());
    prompter().ExpectMessage(QStringLiteral("Sorry, you're no longer allowed to alter this information."));
    // The row button is a second way to a code and must be refused too. The diagnosis in row 1 is
    // unchanged after both attempts.
    w->cmdICDSearch_Click(0);
    EXPECT_EQ(w->mshflxICD->TextMatrix(1, 1), QStringLiteral("I21.9"));
}

TEST_P(CaseRateDischargeOrder, RVSCodesAreTypedOrPickedWhereTheStationAllowsIt) {
    Open(QStringLiteral("2612006"));
    // The switch is set before the window loads. With it on, a procedure's description is found in
    // column 4, whereas the loading tests above find it in column 3.
    Switch(QStringLiteral("HBPSSearchRVS"), true);
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612006"));
    const ui::FlexGrid* g = w->mshflxICD;
    // A complete code is taken as typed, with no list to pick from.
    TypeCode(w, 2, 2, QStringLiteral("90935"));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("90935"));
    EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("Hemodialysis procedure"));
    // A description is searched in the insurer's list; the nurse picks the procedure.
    prompter().ExpectModal<frmPHICRVS>([](frmPHICRVS& p) {
        EXPECT_EQ(p.txtKey->text(), QStringLiteral("HERNIA"));
        EXPECT_EQ(p.mshflexEntry->TextMatrix(1, 1), QStringLiteral("49505"));
        // The choice is the grid's current row, so it is set before the select button is pressed.
        // Row 0 is the heading.
        p.mshflexEntry->SetRow(1);
        p.cmdSelect->click();
    });
    TypeCode(w, 3, 2, QStringLiteral("hernia"));
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("49505"));
    EXPECT_EQ(g->TextMatrix(3, 4), QStringLiteral("REPAIR OF SPIGELIAN'S HERNIA"));
    // The posted cholecystectomy again in another row.
    ExpectCustomMessage(QStringLiteral("47562 already exists. Please double-check the code."));
    // The code is already in row 1, where the posted cholecystectomy was loaded. After the refusal
    // neither the code nor a description is left in row 4.
    TypeCode(w, 4, 2, QStringLiteral("47562"));
    EXPECT_TRUE(g->TextMatrix(4, 2).isEmpty());
    EXPECT_TRUE(g->TextMatrix(4, 4).isEmpty());
}

TEST_P(CaseRateDischargeOrderOpening, AnOrderThatCannotBeReadKeepsTheWindowClosed) {
    frmFinal* chart = Open(QStringLiteral("2612006"));
    Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
    // Without its procedure the window can't read the notice. It must then not open at all, as an
    // order already sent would otherwise look like a new one.
    RemoveProcedure(QStringLiteral("Nurse_CheckDcrNotice"));
    // A server's refusal of a reading is said in the station's words, its own in the logs.
    prompter().ExpectMessageContaining(RefusedReading(QStringLiteral("Nurse_CheckDcrNotice")));
    // The order is opened from the chart, as the nurse does, because the decision to keep the
    // window closed lies on that path.
    chart->SendDischargeOrder();
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmHBPSCaseRate>(), nullptr);
}

// ---- revoking ----

TEST_P(CaseRateDischargeOrder, RevokeTakesTheOrderAndItsRowsBack) {
    Open(QStringLiteral("2612002"));
    Notice(QStringLiteral("2612002"), QStringLiteral("F"));
    // A fee is added so that all four tables hold something for this patient before the
    // revocation. A count of 0 afterwards then shows that the rows were taken away, not that there
    // were none.
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseProfFees (IDNum, DoctorID, DoctorName, PF, OrderNumber, "
                                "CaseType) VALUES ('2612002', '102', 'Bautista, Elena Cruz', 9600, '1', '1')"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    ASSERT_TRUE(w->cmdRevoke->isEnabled());
    prompter().ExpectMessage(QStringLiteral("Revoking discharge order will also delete entered final diagnosis and "
                                            "professional fees. \r\n\r\nAre you sure you want to revoke the "
                                            "discharge order?"),
                             ui::Answer::Yes);
    // The first sign-in fails and the window asks whether to go on. The Yes leads to a second
    // sign-in, and the order is revoked in the name of the one who passed it.
    RefuseUserValidation(prompter());
    prompter().ExpectMessage(QStringLiteral("You have entered invalid user information. \r\n"
                                            "Are you sure you want to revoke the discharge order?"),
                             ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"), QStringLiteral("Wrong fees"));
    prompter().ExpectMessage(QStringLiteral("Discharge order was successfully revoked."));
    w->cmdRevoke->click();
    prompter().VerifyDone();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The name of a table can't be a bound value, so it is put into the statement's text. It is
    // also printed on failure, to show which of the four still has rows.
    for (const char* table : {"STATION..tbNurseDischargeNotice", "STATION..tbNurseProfFees", "STATION..tbPxICDRVS",
                              "PATIENT_DATA..tbPatientDiagnosis"})
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDNum = '2612002'").arg(QLatin1String(table))), 0)
            << table;
    // The order itself is gone, so the reason given at the sign-in is kept in a table of its own.
    EXPECT_EQ(Text(QStringLiteral("SELECT Reason FROM BILLING..tbBillRevokedHBPS WHERE IDNum = '2612002'")),
              QStringLiteral("Wrong fees"));
}

TEST_P(CaseRateDischargeOrder, ARevokeThatFailsOrFindsTheOrderMovedOnTakesNothingAway) {
    Open(QStringLiteral("2612002"));
    Notice(QStringLiteral("2612002"), QStringLiteral("F"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    // Runs one whole attempt and checks that both diagnoses and the notice are still there. The
    // flag says how the failure is told: as a refusal by the database or as a message of the
    // station.
    const auto revoke = [&](const QString& outcome, bool refused) {
        prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to revoke"), ui::Answer::Yes);
        AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("Test"));
        if (refused)
            prompter().ExpectRefusal(outcome);
        else
            prompter().ExpectMessageContaining(outcome);
        w->cmdRevoke->click();
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNum = '2612002'")),
                  2);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612002'")),
                  1);
    };
    // The procedure now writes to a table that does not exist, so the revocation fails in the
    // database after it has been confirmed and signed.
    ReplaceProcedure(QStringLiteral("sp_Billing_RevokeHBPS"),
                     QStringLiteral("INSERT INTO tbNoSuchRevocations VALUES (1);"));
    revoke(QStringLiteral("tbNoSuchRevocations"), true);
    // Billing moves the order to P behind the open window. The procedure is still the failing one,
    // so being told of the change, and not of the missing table, shows that the state is checked
    // before the revocation is carried out.
    BillingSets(QStringLiteral("2612002"), QStringLiteral("P"));
    revoke(QStringLiteral("changed at another station"), false);
}

TEST_P(CaseRateDischargeOrder, WhereTheStationKeepsThemTheRowsStayAfterARevoke) {
    Open(QStringLiteral("2612002"));
    // With the switch on, the revocation removes the notice alone. The patient's two diagnoses and
    // one saved procedure stay, ready for the next order.
    Switch(QStringLiteral("RetainDataRevokeDischarge"), true);
    Notice(QStringLiteral("2612002"), QStringLiteral("F"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    prompter().ExpectMessageContaining(QStringLiteral("Are you sure you want to revoke"), ui::Answer::Yes);
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"), QStringLiteral("Test"));
    prompter().ExpectMessage(QStringLiteral("Discharge order was successfully revoked."));
    w->cmdRevoke->click();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbPatientDiagnosis WHERE IDNum = '2612002'")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbPxICDRVS WHERE IDNum = '2612002'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseDischargeNotice WHERE IDNum = '2612002'")), 0);
}

// ---- pickers ------------------------------------------------------------------------------------------------

TEST_P(CaseRateDischargeOrder, TheProcedureListSearchesCodesAndDescriptions) {
    // The picker is used here without the order window. An empty key lists every procedure, with a
    // blank row at the end, which is why the expected column closes with an empty text.
    frmPHICRVS p;
    p.SetKey(QString());
    EXPECT_EQ(Column(p.mshflexEntry, 1), (QStringList{QStringLiteral("47562"), QStringLiteral("90935"),
                                                      QStringLiteral("31500"), QStringLiteral("49505"), QString()}));
    EXPECT_EQ(p.mshflexEntry->TextMatrix(1, 4), QStringLiteral("21700"));
    EXPECT_EQ(p.mshflexEntry->TextMatrix(1, 5), QStringLiteral("9300"));
    // The key with an apostrophe finds the description that holds it; lower case is typed as capitals.
    p.txtKey->clear();
    // The carriage return at the end of the text is the Enter that starts the search.
    TypeKeys(p.txtKey, QStringLiteral("spigelian's\r"));
    EXPECT_EQ(p.txtKey->text(), QStringLiteral("SPIGELIAN'S"));
    EXPECT_EQ(Column(p.mshflexEntry, 1), (QStringList{QStringLiteral("49505"), QString()}));
    prompter().ExpectMessage(QStringLiteral("Sorry, no match for code or description was found."));
    p.SetKey(QStringLiteral("LOBECTOMY"));
    // Two rows are the heading and the blank row: a search without a match empties the list, and
    // the procedure found before it does not stay to be picked by mistake.
    EXPECT_EQ(p.mshflexEntry->Rows(), 2);
    // Select on the empty last row, and Close, give nothing.
    p.SetKey(QStringLiteral("47562"));
    // The search for 47562 gives one procedure in row 1, so row 2 is the blank one. Selecting it
    // must leave the code empty.
    p.mshflexEntry->SetRow(2);
    p.cmdSelect_Click();
    EXPECT_TRUE(p.PHICCode().isEmpty());
    p.mshflexEntry->SetRow(1);
    p.cmdSelect_Click();
    EXPECT_EQ(p.PHICCode(), QStringLiteral("47562"));
    EXPECT_EQ(p.Unit(), QStringLiteral("210"));
    // Closing also clears a choice made earlier, so the caller can read an empty code as nothing
    // chosen.
    p.cmdClose_Click();
    EXPECT_TRUE(p.PHICCode().isEmpty());
    EXPECT_TRUE(p.PHICDescription().isEmpty());
}

TEST_P(CaseRateDischargeOrder, TheDescriptionPickersRefuseABlankAndWriteIntoTheRow) {
    Open(QStringLiteral("2612002"));
    frmHBPSCaseRate* w = LoadCaseRate(QStringLiteral("2612002"));
    // Both pickers write into the current row of the order window, so it is chosen before they are
    // opened.
    w->mshflxICD->SetRow(1); // the pneumonia with the intubation
    auto* d = ui::Forms::Load<frmSpecificDiagnosis>();
    d->SetDiagnosis(QStringLiteral("  Pneumonia, high risk  "));
    // The list holds the heading and the diagnosis itself, without the spaces around it.
    EXPECT_EQ(d->flxDiagnoses->Rows(), 2);
    EXPECT_EQ(d->flxDiagnoses->TextMatrix(1, 0), QStringLiteral("Pneumonia, high risk"));
    d->txtFinal->setPlainText(QStringLiteral("   "));
    prompter().ExpectMessage(QStringLiteral("Please provide description of final diagnosis."));
    // A text of spaces counts as blank. The refusal leaves the picker usable, and the same window
    // accepts the wording given next.
    d->cmdOk_Click();
    d->txtFinal->setPlainText(QStringLiteral("PNEUMONIA IN AN ELDERLY PATIENT"));
    d->cmdOk_Click();
    // On a row with a procedure only the hidden diagnosis column changes.
    EXPECT_EQ(w->mshflxICD->TextMatrix(1, 0), QStringLiteral("PNEUMONIA IN AN ELDERLY PATIENT"));
    EXPECT_EQ(w->mshflxICD->TextMatrix(1, 3), QStringLiteral("Emergency intubation"));

    auto* p = ui::Forms::Load<frmSpecificProcedure>();
    p->txtProcedure->setPlainText(QStringLiteral(" "));
    prompter().ExpectMessage(QStringLiteral("Please enter the Final RVS Description."));
    p->cmdOk_Click();
    p->txtProcedure->setPlainText(QStringLiteral("EMERGENCY INTUBATION, DIFFICULT AIRWAY"));
    p->cmdOk_Click();
    // The procedure's wording goes into column 3, the one shown. The diagnosis text in column 0
    // was changed separately by the other picker.
    EXPECT_EQ(w->mshflxICD->TextMatrix(1, 3), QStringLiteral("EMERGENCY INTUBATION, DIFFICULT AIRWAY"));
    auto* cancelled = ui::Forms::Load<frmSpecificProcedure>();
    // The flag is lowered first, so that finding it raised afterwards can only be the work of
    // Cancel.
    w->blnCanceled = false;
    cancelled->cmdCancel_Click();
    EXPECT_TRUE(w->blnCanceled);
}

TEST_P(CaseRateDischargeOrder, TheChartsButtonOpensTheCaseRateOrderForItsPatient) {
    frmFinal* chart = Open(QStringLiteral("2612006"));
    Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1);
    EXPECT_TRUE(ui::IsWindowAvailable(QStringLiteral("frmHBPSCaseRate")));
    // The window is modal and exists while this handler runs, so everything about it is checked
    // here. The last click closes it and lets the chart's call return.
    prompter().ExpectModal<frmHBPSCaseRate>([&](frmHBPSCaseRate& w) {
        EXPECT_EQ(w.IdNum(), QStringLiteral("2612006"));
        EXPECT_EQ(w.PName(), text::Trim(chart->txtPatient->text()));
        EXPECT_EQ(w.mshflxICD->TextMatrix(1, 2), QStringLiteral("47562"));
        w.Command1[2]->click();
    });
    chart->SendDischargeOrder();
    prompter().VerifyDone();
    EXPECT_EQ(ui::Forms::Find<frmHBPSCaseRate>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Roads, CaseRateDischargeOrder, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);
// The name is an alias of the same fixture, which makes a second suite for the opening of the
// window. A suite with parameters runs only where it is instantiated, so this one needs a line of
// its own.
INSTANTIATE_TEST_SUITE_P(Roads, CaseRateDischargeOrderOpening, ::testing::ValuesIn(server_road::kRoads), server_road::RoadName);

} // namespace
