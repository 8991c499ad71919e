/*
 * Checks the numbered command buttons of the patient chart: when they are shown or greyed, what
 * turns a click away, which windows they open and what the chart reads again afterwards. A test
 * writes its settings or rights through the fixture, opens a chart for an admission number, clicks
 * a button by its index and compares the windows recorded in `opened`. Answers and expected
 * messages are scripted before the click that needs them, because the dialogs are answered while
 * that click is still running. `opened` keeps growing from click to click, so a test that looks at
 * its front after earlier windows clears it first.
 */
#include "ChartCommandsFixture.h"
#include "components/clsCurrentuser.h"
#include "core/Validation.h"

using namespace modGlobals;

namespace {

TEST_F(ChartCommandsTest, BarShowsItsButtonsBySettingsAndSite) {
    struct Case {
        const char* name;
        bool dischargeInstructions, hemo, histopath, doctorAccess, noRoomTransfer;
        QString site;
        // Together with doctorAccess this decides the caption of button 6. The third case has both
        // and reads ICD/RVS; the fourth differs from it in this field alone and keeps Discharge
        // Order, so the switch is not enough without a doctor's code on the user.
        bool nurseIsDoctor;
        QString dischargeCaption;
    } cases[] = {
        {"demo unit", true, false, false, false, false, QStringLiteral("SRMC"), false,
         QStringLiteral("Discharge Order")},
        {"every optional button", false, true, true, false, true, QStringLiteral("BRAV"), false,
         QStringLiteral("Discharge Order")},
        {"doctor signed in", true, false, false, true, false, QStringLiteral("SRMC"), true, QStringLiteral("ICD/RVS")},
        {"nurse with doctor access", true, false, false, true, false, QStringLiteral("SRMC"), false,
         QStringLiteral("Discharge Order")},
    };
    for (const Case& c : cases) {
        // Each setting is written in both directions in every round, so no case inherits a value
        // from the one before: the first case turns the discharge instructions on, the second must
        // turn them off again.
        Nursing(QStringLiteral("ShowDischargeInstructions"), c.dischargeInstructions ? 1 : 0);
        Nursing(QStringLiteral("NoRoomTransfer"), c.noRoomTransfer ? 1 : 0);
        Hospital(QStringLiteral("ClientName"), c.site);
        Switch(QStringLiteral("ICUShowHemoNotice"), c.hemo);
        Switch(QStringLiteral("ICUShowHistopathRequest"), c.histopath);
        Switch(QStringLiteral("HBPSDoctorAccess"), c.doctorAccess);
        // The null matters as much as the code: without it the fourth case would still carry the
        // 101 written by the third and would be taken for a doctor.
        Db().Execute(QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET DoctorID = ? WHERE EmployeeID = 'N1001'"),
                     {c.nurseIsDoctor ? QVariant(QStringLiteral("101")) : db::Null<QString>()});
        frmFinal* chart = Open(QStringLiteral("2612002"));
        ASSERT_NE(chart, nullptr);
        // isVisibleTo asks whether the button would show if the chart did, so the answer does not
        // depend on the chart itself being on the screen.
        const auto shown = [&](int i) { return chart->cmdNextPatient[i]->isVisibleTo(chart); };
        EXPECT_EQ(shown(13), c.dischargeInstructions) << c.name;
        EXPECT_EQ(shown(8), c.hemo) << c.name;
        EXPECT_EQ(shown(14), c.histopath) << c.name;
        // Button 15 has no switch in the table. It follows the site name, so it is expected in the
        // BRAV case and absent in the three SRMC ones.
        EXPECT_EQ(shown(15), c.site == QStringLiteral("BRAV")) << c.name;
        EXPECT_EQ(chart->cmdNextPatient[4]->isEnabled(), !c.noRoomTransfer) << c.name;
        // The ampersand marks the keyboard shortcut in a Qt caption; it is taken out so that the
        // words alone are compared.
        EXPECT_EQ(chart->cmdNextPatient[6]->text().remove(u'&'), c.dischargeCaption) << c.name;
        // These eight buttons depend on none of the settings above and must be visible and enabled
        // in every case.
        for (int i : {0, 3, 5, 6, 7, 9, 10, 12}) EXPECT_TRUE(shown(i) && chart->cmdNextPatient[i]->isEnabled()) << i;
        // The chart is taken down at the end of each round so that the next case's settings are
        // met by a newly opened one.
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

// A window that is not built yet leaves its button greyed, and a click that reaches it anyway does nothing.
TEST_F(ChartCommandsTest, ButtonOfAWindowNotBuiltStaysGreyed) {
    // The windows are unregistered before the chart opens, since the buttons are expected to be
    // grey from the start.
    for (const QString& name : {QStringLiteral("frmHtWt"), QStringLiteral("frmCharge"), QStringLiteral("frmHBPS"),
                                QStringLiteral("frmHBPSCaseRate"), QStringLiteral("frmDoctors")})
        ui::UnregisterWindow(name);
    GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    for (int i : {0, 5, 6, 10}) {
        EXPECT_FALSE(chart->cmdNextPatient[i]->isEnabled()) << i;
        // The handler is called directly because Qt's click() does nothing on a disabled button
        // and would never reach the handler's own check.
        chart->cmdNextPatient_Click(i);
    }
    // This button opens frmDoctors just as button 10 does, so it has to be grey along with it.
    EXPECT_FALSE(chart->cmdShowdoctor->isEnabled());
    // The window of button 3, frmPostDiet, is still registered. It shows that the greying goes by
    // window and does not take the whole bar.
    EXPECT_TRUE(chart->cmdNextPatient[3]->isEnabled());
    Press(chart, Qt::Key_F9);
    EXPECT_TRUE(opened.empty());
}

TEST_F(ChartCommandsTest, ButtonsRefuseWithoutTheirRight) {
    struct Case {
        int button;
        // `right` is the code taken away from N1001 before the click. Codes are shared: buttons 1
        // and 2 both hang on right 1, buttons 3 and 6 on right 6.
        QString right, refusal;
    } cases[] = {
        {1, QStringLiteral("1"), QStringLiteral("Sorry, you don't have access right to Request Medicines.")},
        {2, QStringLiteral("1"), QStringLiteral("Sorry, you don't have access right to Request Central Supplies.")},
        {3, QStringLiteral("6"), QStringLiteral("Sorry, you don't have access right to Post New Diet.")},
        {4, QStringLiteral("5"),
         QStringLiteral("Sorry, you don't have access right to transfer patient to other rooms.")},
        {6, QStringLiteral("6"), QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.")},
        {12, QStringLiteral("8"),
         QStringLiteral("Sorry, you don't have access right to enter Admitting Diagnosis/Chief Complaints.")},
    };
    // One chart serves all the cases and is opened while the nurse still has her full rights, so
    // each refusal shows that the right is looked up at the click and not remembered from opening.
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    // The full list is kept so that it can be put back after each case. Otherwise the rights would
    // dwindle from row to row, and a later refusal could come from an earlier removal.
    const QString all = Scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE "
                                              "EmployeeID = 'N1001'"))
                            .toString();
    for (const Case& c : cases) {
        WithoutRight(c.right);
        prompter().ExpectMessage(c.refusal);
        chart->cmdNextPatient[c.button]->click();
        EXPECT_TRUE(opened.empty()) << c.button;
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = "
                                    "'N1001'"),
                     {all});
    }
    // back() is the last message given, the refusal of button 12, so title and icon are checked on
    // that one.
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Information);
}

TEST_F(ChartCommandsTest, RoomTransferWaitsForPendingRequests) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    prompter().ExpectMessage(
        QStringLiteral("Patient can't be transferred at this time. There are still pending requests."));
    // The first click is refused and must leave `opened` empty; the second, on the same chart
    // without reopening it, goes through once the requests are no longer pending.
    chart->cmdNextPatient[4]->click();
    EXPECT_TRUE(opened.empty());
    // The requests are taken up by their departments: the pending grid is read afresh and nothing is left.
    Db().Execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IDNum = "
                                "'2612001'"));
    chart->cmdNextPatient[4]->click();
    EXPECT_TRUE(chart->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty());
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmDischargeMenu")});
    // The transfer window is opened without any inputs, unlike frmDoctors or the histopathology
    // request, which are given the admission number.
    EXPECT_TRUE(opened.front().inputs.isEmpty());
}

TEST_F(ChartCommandsTest, RoomTransferWithPendingRequestsWhereTheHospitalAllowsIt) {
    // Same patient and same pending requests as in the test before, with no message scripted: this
    // setting alone makes the difference between refusal and opening.
    Hospital(QStringLiteral("IsAllowRoomTransferWithPendingRequest"), 1);
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    chart->cmdNextPatient[4]->click();
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmDischargeMenu")});
}

TEST_F(ChartCommandsTest, DietAndDoctorsAreReadAgainAfterTheirWindows) {
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    // The function given to Capture does the work of the window while it is open, here storing
    // another diet. The chart must then show the catalogue's name for D03, not the code.
    Capture(QStringLiteral("frmPostDiet"), [] {
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'D03' WHERE IDNum = '2612001'"));
    });
    chart->cmdNextPatient[3]->click();
    EXPECT_EQ(chart->txtAdiet->text(), QStringLiteral("Nothing per orem"));
    // A diet the catalogue does not know leaves the box empty.
    Capture(QStringLiteral("frmPostDiet"), [] {
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = 'D99' WHERE IDNum = '2612001'"));
    });
    chart->cmdNextPatient[3]->click();
    // The box held "Nothing per orem" from the first click, so an empty text also proves that the
    // old diet is cleared and not left standing.
    EXPECT_EQ(chart->txtAdiet->text(), QString());

    Capture(QStringLiteral("frmDoctors"), [] {
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET AttendingDr1 = '103', AttendingDr2 = NULL "
                                    "WHERE IDNum = '2612001'"));
    });
    // Drops the two diet windows, so that front() below is the doctors window opened by button 10.
    opened.clear();
    chart->cmdNextPatient[10]->click();
    chart->cmdShowdoctor->click();
    ASSERT_EQ(OpenedWindows(), (QStringList{QStringLiteral("frmDoctors"), QStringLiteral("frmDoctors")}));
    EXPECT_EQ(opened.front().inputs.value(QStringLiteral("IdNum")), QStringLiteral("2612001"));
    EXPECT_EQ(opened.front().inputs.value(QStringLiteral("PName")), QStringLiteral("Santos, Ramon Cruz"));
    EXPECT_EQ(chart->txtDoctor2->text(), QStringLiteral("Castillo, Miguel R."));
    // The second attending doctor was set to null, and his box must be emptied as well as the
    // first one's refilled.
    EXPECT_EQ(chart->txtDoctor3->text(), QString());
    EXPECT_EQ(chart->txtDoctor1->text(), QStringLiteral("Aquino, Roberto D.")); // the admitting doctor stays
    // The shared code must follow the box, so that code reading the global does not go on with the
    // former doctor.
    EXPECT_EQ(AttendingDoctorCode, QStringLiteral("103"));
}

TEST_F(ChartCommandsTest, ValidatedButtonsOpenOnlyForAValidatedUser) {
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    // Three clicks but two windows: the escaped validation opens nothing, and each later click has
    // its own signature scripted.
    EscapeUserValidation(prompter());
    chart->cmdNextPatient[9]->click();
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    chart->cmdNextPatient[9]->click();
    AnswerUserValidation(prompter(), QStringLiteral("N1002"), QStringLiteral("nurse2"));
    chart->cmdNextPatient[12]->click();
    EXPECT_EQ(OpenedWindows(), (QStringList{QStringLiteral("frmAdministeredMeds"), QStringLiteral("frmCheckData")}));
}

TEST_F(ChartCommandsTest, AdmissionDataAtZentoWantsASupervisorFirst) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("ZENTO"));
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    const QString again = QStringLiteral("Selected transaction will not continue. \r\nDo you want to try again?");
    CloseSupervisor(prompter());
    // Answering No ends the attempt, so no user validation is scripted for this click.
    prompter().ExpectMessage(again, ui::Answer::No);
    chart->cmdNextPatient[12]->click();
    EXPECT_TRUE(opened.empty());
    CloseSupervisor(prompter());
    // Yes brings the supervisor dialog back. The script follows the order of the dialogs:
    // supervisor closed, question, supervisor signed, then the nurse's own validation, and only
    // then the window.
    prompter().ExpectMessage(again, ui::Answer::Yes);
    AnswerSupervisor(prompter(), QStringLiteral("HN2001"), QStringLiteral("head1"));
    AnswerUserValidation(prompter(), QStringLiteral("N1001"), QStringLiteral("nurse1"));
    chart->cmdNextPatient[12]->click();
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmCheckData")});
}

TEST_F(ChartCommandsTest, HistopathologyRequestChecksTheLaboratoryItsOwnWay) {
    struct Case {
        // `sql` prepares the admission before its chart is opened, and may be empty. An empty
        // `message` means that nothing stands in the way and the window must open, as for 2612001.
        QString IdNum, sql, message;
    } cases[] = {
        {QStringLiteral("2612010"), {},
         ChartCommandsTest::Cleared(QStringLiteral("Laboratory Department"),
                                    QStringLiteral("If you have requests to make, notify"))},
        {QStringLiteral("2612002"),
         QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612002'"),
         QStringLiteral("The patient's account has already been closed . If you have charges to make, notify the "
                        "Billing staff immediately for further instructions.")},
        {QStringLiteral("2612004"), {},
         QStringLiteral("The patient's account has been placed under cash basis for ( Laboratory Charges ) by the "
                        "Billing Officer. Please refer to Billing Department for further instructions.")},
        {QStringLiteral("2612001"), {}, {}},
    };
    Switch(QStringLiteral("ICUShowHistopathRequest"), true);
    for (const Case& c : cases) {
        if (!c.sql.isEmpty()) Db().Execute(c.sql);
        opened.clear();
        frmFinal* chart = Open(c.IdNum);
        ASSERT_NE(chart, nullptr);
        if (!c.message.isEmpty()) prompter().ExpectMessage(c.message);
        chart->cmdNextPatient[14]->click();
        if (c.message.isEmpty()) {
            // An assertion rather than an expectation, since front() on an empty list would be
            // undefined.
            ASSERT_EQ(OpenedWindows(), QStringList{QStringLiteral("HistopathRequest")});
            EXPECT_EQ(opened.front().inputs.value(QStringLiteral("IdNum")), c.IdNum);
            EXPECT_EQ(opened.front().inputs.value(QStringLiteral("Flag")), false);
            EXPECT_EQ(opened.front().inputs.value(QStringLiteral("EmployeeName")), CurrentUser->EmployeeName);
        } else {
            EXPECT_TRUE(opened.empty()) << c.IdNum.toStdString();
        }
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

TEST_F(ChartCommandsTest, UnguardedButtonsOpenTheirWindows) {
    Switch(QStringLiteral("ICUShowHemoNotice"), true);
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    // No answers or messages are scripted, as these four open without validation. The order of the
    // clicks fixes the order in `opened`, so index 1 below is the window of button 8.
    for (int i : {0, 8, 13, 15}) chart->cmdNextPatient[i]->click();
    EXPECT_EQ(OpenedWindows(), (QStringList{QStringLiteral("frmHtWt"), QStringLiteral("frmNotificationforHemodialysis"),
                                            QStringLiteral("frmDCRInstructionMedicationSheet"),
                                            QStringLiteral("frmReprintLabForm_BRAV")}));
    EXPECT_EQ(opened[1].inputs.value(QStringLiteral("IdNum")), QStringLiteral("2612002"));
    EXPECT_EQ(opened[1].inputs.value(QStringLiteral("HospNum")), chart->txtPno->text());
}

TEST_F(ChartCommandsTest, PrecautionsAreCheckedAgainAfterTheirWindow) {
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    // The timer is stopped by hand so that finding it active at the end can be put down to the
    // check made after the window closes, not to the opening of the chart.
    chart->tmrBlinkPrecautions->stop();
    Capture(QStringLiteral("frmPrecautions"), [] {
        modGlobals::Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatientHistory SET Precautions = 'Contact precaution' "
                                    "WHERE IDNum = '2612002'"));
    });
    // A click on a disabled button would do nothing, so the test stops here rather than fail
    // further down for a less obvious reason.
    ASSERT_TRUE(chart->cmdPrecautions->isEnabled());
    chart->cmdPrecautions->click();
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmPrecautions")});
    EXPECT_TRUE(chart->tmrBlinkPrecautions->isActive());
}

} // namespace
