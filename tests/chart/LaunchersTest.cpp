/*
 * Checks the chart's billing commands: discharge order, post charges, cash assessment and clinical
 * assessment. Most cases are rows of three tables that run through one parameterized test: the
 * row's setup changes rights, settings or data, the chart is opened, the expected messages are
 * queued, the button is clicked and the windows that opened are compared with the one the row
 * names. The tests after the tables look closer at what a window is handed, reading it from the
 * captured entries in opened, and at what the chart does once the window returns.
 */
#include "ChartCommandsFixture.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"

using namespace modGlobals;

namespace {

// One row of a launcher table. An empty setup or script is skipped, so a row with neither runs on
// the demo data and expects no message. A row may have both a script and a window: the nurse is
// warned and the command still goes on.
struct LaunchCase {
    // Becomes part of the test's name, so it must be unique within its table and hold nothing but
    // letters, digits and underscores.
    const char* name;
    QString IdNum;
    std::function<void(ChartCommandsTest&)> setup;
    // Index into the chart's cmdNextPatient: 5 posts charges, 6 sends the discharge order, 7 opens
    // the cash assessment and 11 the clinical one.
    int button;
    std::function<void(ScriptedPrompter&)> script;
    QString opens; // empty: nothing opens
    bool outPatient = false;
};

void Expect(ScriptedPrompter& p, const QString& text) { p.ExpectMessage(text); }

// The tables call this from inside their setup functions, so the database is reached when the case
// runs and not while the static tables are being built.
void Sql(const QString& statement) { Db().Execute(statement); }
// Has the signature of a setup, with a fixture it does not use, so that a row can name it
// directly. Other rows call it first and then add their own changes.
void CanPostCharges(ChartCommandsTest&) { GrantRight(QStringLiteral("N1001"), QStringLiteral("3")); }
// Turns the cut-off on and sets its time. The setting holds a full date and time, so 09:30:00 is
// stored as 1900-01-01 09:30:00, while the message the nurse reads shows the time of day alone.
void Cutoff(ChartCommandsTest& t, const QString& time) {
    t.Hospital(QStringLiteral("IsCutoffClearance"), 1);
    t.Hospital(QStringLiteral("CutoffClearanceTime"), QStringLiteral("1900-01-01 ") + time);
}

// Spelled as the chart says it, with a backtick in the first sentence and no space before the
// second. The other refusals below use an ordinary apostrophe.
const QString kPendingRequests =
    QStringLiteral("You can`t send discharge order at this time.There are still pending requests.");
const QString kCutoffAtNine30 = QStringLiteral("Sending of Clearance/Discharge Order! is up to  09:30:00 AM only.\r\n"
                                               "Please notify the Billing staff immediately for further instructions.");

// Rows for button 6. Several are built in pairs on one patient with a single difference, so that
// the difference alone explains the result: a cut-off at 09:30:00 refuses patient 2612002, one at
// 09:30:01 lets the same patient through. The usual window is frmHBPSCaseRate; with DOrderCaseRate
// at 0 it is frmHBPS.
const LaunchCase kDischargeOrder[] = {
    {"WithoutRight", QStringLiteral("2612002"), [](ChartCommandsTest& t) { t.WithoutRight(QStringLiteral("6")); }, 6,
     [](ScriptedPrompter& p) {
         Expect(p, QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order."));
     },
     {}},
    // The server clock stands at 9:30:00 AM: a cut-off at that very second has passed.
    {"CutoffReachedToTheSecond", QStringLiteral("2612002"),
     [](ChartCommandsTest& t) { Cutoff(t, QStringLiteral("09:30:00")); }, 6,
     [](ScriptedPrompter& p) { Expect(p, kCutoffAtNine30); }, {}},
    {"OneSecondBeforeCutoffGoesOn", QStringLiteral("2612002"),
     [](ChartCommandsTest& t) { Cutoff(t, QStringLiteral("09:30:01")); }, 6, {}, QStringLiteral("frmHBPSCaseRate")},
    {"CutoffAskedBeforePendingRequests", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) { Cutoff(t, QStringLiteral("08:00:00")); }, 6,
     [](ScriptedPrompter& p) {
         // Patient 2612001 also has pending requests, as the next row shows. Expecting the cut-off
         // message alone fixes the order of the checks and that the first refusal ends the
         // command.
         Expect(p, QStringLiteral("Sending of Clearance/Discharge Order! is up to  08:00:00 AM only.\r\n"
                                  "Please notify the Billing staff immediately for further instructions."));
     },
     {}},
    {"PendingRequests", QStringLiteral("2612001"), {}, 6, [](ScriptedPrompter& p) { Expect(p, kPendingRequests); },
     {}},
    {"PendingRequestsAllowedWhileTheOrderIsPrepared", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) { t.Hospital(QStringLiteral("EnableSaveButtonDischargeOrder"), 1); }, 6, {},
     QStringLiteral("frmHBPSCaseRate")},
    {"RemoteControlCharges", QStringLiteral("2612005"), {}, 6,
     [](ScriptedPrompter& p) {
         // The row after this one is the counterpart: patient 2612002 has such a charge already
         // credited, and the window opens without a message.
         Expect(p, QStringLiteral("Records indicate that the patient has remote control charges. \r\n"
                                  "Please credit first the remote control charge before sending discharge order."));
     },
     {}},
    {"CreditedRemoteControlChargeDoesNotBlock", QStringLiteral("2612002"), {}, 6, {},
     QStringLiteral("frmHBPSCaseRate")},
    {"UnpaidAssessments", QStringLiteral("2612010"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("ChkUnpaidAssessDOrder"), true); }, 6,
     [](ScriptedPrompter& p) {
         Expect(p, QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."));
     },
     {}},
    {"PendingResultsOfTwoDepartments", QStringLiteral("2612013"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("NurseDcrOrderPendingResult"), true); }, 6,
     [](ScriptedPrompter& p) {
         // The departments follow a blank line, one to a line, with no line break after the last.
         // Two of them are needed to show how the list is joined.
         Expect(p, QStringLiteral("You can't send discharge order at this time. There are still pending results.\r\n"
                                  "\r\nPlease notify the following departments: \r\n\r\nLABORATORY\r\nX-RAY"));
     },
     {}},
    {"PendingReturns", QStringLiteral("2612014"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("NurseDcrOrderPendingReturn"), true); }, 6,
     [](ScriptedPrompter& p) {
         Expect(p, QStringLiteral("You can't send discharge order at this time. There are still pending requests "
                                  "for returned items."));
     },
     {}},
    // Results or returns that cannot be checked may still be pending.
    {"FailedResultCheckRefuses", QStringLiteral("2612002"),
     [](ChartCommandsTest& t) {
         // With the switch on, the check meets a missing table. The error that names the table is
         // the message expected, and the order window must stay closed.
         t.Switch(QStringLiteral("NurseDcrOrderPendingResult"), true);
         // The department names of the check are gone; the activity tab, which shows the releases too, reads
         // no department names.
         Sql(QStringLiteral("DROP TABLE BUILD_FILE..tbCoRevenueCode"));
     },
     6, [](ScriptedPrompter& p) { p.ExpectMessageContaining(QStringLiteral("tbCoRevenueCode")); }, {}},
    {"FailedReturnCheckRefuses", QStringLiteral("2612002"),
     [](ChartCommandsTest& t) {
         // Patient 2612002 gets through to the window in other rows of this table, so the refusal
         // here comes from the failed check and not from a return that is really pending.
         t.Switch(QStringLiteral("NurseDcrOrderPendingReturn"), true);
         Sql(QStringLiteral("DROP TABLE INVENTORY..tbPharmaCommunication"));
     },
     6, [](ScriptedPrompter& p) { p.ExpectMessageContaining(QStringLiteral("tbPharmaCommunication")); }, {}},
    {"PlainWindowWithoutCaseRates", QStringLiteral("2612002"),
     [](ChartCommandsTest& t) { t.Nursing(QStringLiteral("DOrderCaseRate"), 0); }, 6, {}, QStringLiteral("frmHBPS")},
    {"DoctorAccessWantsTheUserFirst", QStringLiteral("2612002"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("HBPSDoctorAccess"), true); }, 6,
     [](ScriptedPrompter& p) { EscapeUserValidation(p); }, {}},
};

// Rows for button 5. User N1001 does not hold right 3 in the demo data, which the first row relies
// on by having no setup. The rows after it grant the right, or they would stop at that first
// refusal and never reach the check they are about.
const LaunchCase kPostCharges[] = {
    {"WithoutRight", QStringLiteral("2612001"), {}, 5,
     [](ScriptedPrompter& p) { Expect(p, QStringLiteral("Sorry, you don't have access right to Post Charges.")); },
     {}},
    {"ClearedComesBeforeClosed", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) {
         // The account is made both closed and cleared, yet the clearance message alone is
         // expected, so clearance must be checked first. The next row sets the same billing date
         // without the clearance and gets the closed account message.
         CanPostCharges(t);
         Sql(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612001'"));
         Sql(QStringLiteral("INSERT INTO STATION..tbNurseDischargeClearance (IDNum, DepartmentCode, ClearDate) "
                            "VALUES ('2612001', 'IC', GETDATE())"));
     },
     5,
     [](ScriptedPrompter& p) {
         Expect(p, ChartCommandsTest::Cleared(QStringLiteral("ICU Department"),
                                              QStringLiteral("If you have charges to make, please notify")));
     },
     {}},
    {"ClosedAccount", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) {
         CanPostCharges(t);
         Sql(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612001'"));
     },
     5, [](ScriptedPrompter& p) { Expect(p, ChartCommandsTest::ClosedAccount()); }, {}},
    {"IncompleteRoomRecord", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) {
         CanPostCharges(t);
         // Removing the room's class is enough to make the admission count as incomplete, though
         // the patient still has a room.
         Sql(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = NULL WHERE RoomID = 'ICU-01'"));
     },
     5,
     [](ScriptedPrompter& p) {
         Expect(p, QStringLiteral("Patient has incomplete admission records! Please refer to the Admission "
                                  "department to check his/her record especially the room."));
     },
     {}},
    {"IcuCashBasisWarnsAndStops", QStringLiteral("2612004"), CanPostCharges, 5,
     [](ScriptedPrompter& p) { Expect(p, ChartCommandsTest::CashBasis(QStringLiteral("ICU Charges"))); }, {}},
    {"IcuCashBasisAllowedByTheHospital", QStringLiteral("2612004"),
     [](ChartCommandsTest& t) {
         // The hospital's setting silences the cash basis check: no message is expected and the
         // window opens. The station's switch in the next row differs, as the warning is still
         // shown before the window opens.
         CanPostCharges(t);
         t.Hospital(QStringLiteral("IsAllowICUPostChargesIfCashBasis"), 1);
     },
     5, {}, QStringLiteral("frmCharge")},
    {"IcuCashBasisBypassedByTheStation", QStringLiteral("2612004"),
     [](ChartCommandsTest& t) {
         CanPostCharges(t);
         t.Switch(QStringLiteral("isAllowByPassCashBasis"), true);
     },
     5, [](ScriptedPrompter& p) { Expect(p, ChartCommandsTest::CashBasis(QStringLiteral("ICU Charges"))); },
     QStringLiteral("frmCharge")},
    {"DischargeOrderSent", QStringLiteral("2612008"), CanPostCharges, 5,
     [](ScriptedPrompter& p) { Expect(p, ChartCommandsTest::AlreadySent()); }, {}},
    {"DischargeOrderSentAllowedByTheStation", QStringLiteral("2612008"),
     [](ChartCommandsTest& t) {
         // Patient 2612008 is the one refused in the row above. With NoChargesAfterDOrder off, the
         // same click opens the window without a message.
         CanPostCharges(t);
         t.Switch(QStringLiteral("NoChargesAfterDOrder"), false);
     },
     5, {}, QStringLiteral("frmCharge")},
};

// Rows for buttons 7 and 11. The cash assessment refuses an account on credit unless
// ICUEnableCashAssessmentForAll is on, while patient 2612004, on cash basis, needs no setting. The
// clinical rows show that dropping the validation does not lift the stop after a discharge order:
// it takes the station's switch as well.
const LaunchCase kAssessments[] = {
    {"CashWithoutRight", QStringLiteral("2612004"), [](ChartCommandsTest& t) { t.WithoutRight(QStringLiteral("9")); },
     7, [](ScriptedPrompter& p) { Expect(p, QStringLiteral("Sorry, you don't have access right for Assessment Entry.")); },
     {}},
    {"CashAfterTheDischargeOrder", QStringLiteral("2612008"), {}, 7,
     [](ScriptedPrompter& p) { Expect(p, ChartCommandsTest::AlreadySent()); }, {}},
    {"CashForAnAccountOnCredit", QStringLiteral("2612001"), {}, 7,
     [](ScriptedPrompter& p) {
         // The line break and the spaces inside the brackets belong to the message, so keep them
         // when the text is wrapped differently here.
         Expect(p, QStringLiteral("The patient's account has not been placed under cash basis \r\n for ( ICU Charges "
                                  "). Please use the Post Charges Option to enter charges."));
     },
     {}},
    {"CashForEveryAccountWhenTheStationSaysSo", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("ICUEnableCashAssessmentForAll"), true); }, 7, {},
     QStringLiteral("frmCashAssessment")},
    {"CashOnIcuCashBasis", QStringLiteral("2612004"), {}, 7, {}, QStringLiteral("frmCashAssessment")},
    {"CashForAnOutPatientVisit", QStringLiteral("2612050B"), {}, 7, {}, QStringLiteral("frmCashAssessment"), true},
    {"ClinicalAfterTheDischargeOrder", QStringLiteral("2612008"),
     [](ChartCommandsTest& t) { t.Hospital(QStringLiteral("IsAllowClinicalAssessmentWithoutValidation"), 1); }, 11,
     [](ScriptedPrompter& p) { Expect(p, ChartCommandsTest::AlreadySent()); }, {}},
    {"ClinicalAfterTheDischargeOrderAllowedByTheStation", QStringLiteral("2612008"),
     [](ChartCommandsTest& t) {
         // Both clinical rows turn the validation off, so NoChargesAfterDOrder is the one setting
         // that differs between the refusal and the opened window.
         t.Hospital(QStringLiteral("IsAllowClinicalAssessmentWithoutValidation"), 1);
         t.Switch(QStringLiteral("NoChargesAfterDOrder"), false);
     },
     11, {}, QStringLiteral("frmAssessmentClinical")},
};

// Adds the table row to the common fixture, so these cases and the plain tests below share the
// same helpers and the same record of opened windows.
class Launchers : public ChartCommandsTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launchers, RefuseInOrderOrOpenTheirWindow) {
    const LaunchCase& c = GetParam();
    // Runs before the chart is opened, so that rights, settings and changed rows are in place for
    // whatever the chart reads while opening as well as for the click.
    if (c.setup) c.setup(*this);
    frmFinal* chart = Open(c.IdNum, c.outPatient);
    ASSERT_NE(chart, nullptr);
    // A refusal has to come from the click, not from a greyed button. Qt ignores click() on a
    // disabled button, so without this check a row that expects nothing to open could seem to hold
    // for the wrong reason.
    ASSERT_TRUE(chart->cmdNextPatient[c.button]->isEnabled());
    // Queued after the chart has opened, so the script covers the messages of the click and not
    // those of the opening.
    if (c.script) c.script(prompter());
    chart->cmdNextPatient[c.button]->click();
    // The whole list is compared, so a second window fails the case just as a missing one does.
    EXPECT_EQ(OpenedWindows(), c.opens.isEmpty() ? QStringList() : QStringList{c.opens});
}

// Names each case after its row instead of by number. WithoutRight appears in two tables, and the
// suite prefixes below keep those two apart.
const auto kCaseName = [](const ::testing::TestParamInfo<LaunchCase>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(DischargeOrder, Launchers, ::testing::ValuesIn(kDischargeOrder), kCaseName);
INSTANTIATE_TEST_SUITE_P(PostCharges, Launchers, ::testing::ValuesIn(kPostCharges), kCaseName);
INSTANTIATE_TEST_SUITE_P(Assessments, Launchers, ::testing::ValuesIn(kAssessments), kCaseName);

// The charge window gets the chart's header, the unit's code and its departments in their order.
TEST_F(ChartCommandsTest, ChargeWindowIsHandedTheHeaderAndTheDepartments) {
    GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    chart->cmdNextPatient[5]->click();
    // Must stop the test on failure, because front() on an empty container is undefined.
    ASSERT_EQ(opened.size(), 1u);
    const QVariantMap& in = opened.front().inputs;
    // The inputs are keyed by the object names of the boxes, so renaming a box on the chart
    // changes the key the charge window has to read.
    for (QLineEdit* box : {chart->txtPatient, chart->txtDoctor1, chart->txtDoctor2, chart->txtDoctor3, chart->txtId,
                           chart->txtPno, chart->txtDateAdmitted, chart->txtDateDischarged, chart->txtDob,
                           chart->txtRoom, chart->txtAge, chart->txtSex, chart->txtBloodType, chart->txtStatus,
                           chart->txtAdiet, chart->txtDiagnosis})
        EXPECT_EQ(in.value(box->objectName()).toString(), box->text()) << box->objectName().toStdString();
    // The loop above would also pass if a box and its input were both blank. This pins one of them
    // to a real value.
    EXPECT_EQ(in.value(QStringLiteral("txtPatient")), QStringLiteral("Santos, Ramon Cruz"));
    EXPECT_EQ(in.value(QStringLiteral("lblDeptCode")), QStringLiteral("ICU"));
    EXPECT_EQ(in.value(QStringLiteral("Caption")), QStringLiteral("POST CHARGES"));
    const QVariantList departments = in.value(QStringLiteral("lvwDepartments")).toList();
    // Stops here on a wrong count, since front() and back() below need a list that is not empty. A
    // row holds the department's code and then its name.
    ASSERT_EQ(departments.size(), 12);
    EXPECT_EQ(departments.front().toList(), (QVariantList{QStringLiteral("IC"), QStringLiteral("ICU Services")}));
    EXPECT_EQ(departments.back().toList(), (QVariantList{QStringLiteral("MD"), QStringLiteral("Doctors' Fees")}));
    EXPECT_TRUE(ReportPrintEnabled);
}

// The clinical assessment offers the departments the patient pays in cash, or all when no validation is needed.
TEST_F(ChartCommandsTest, ClinicalAssessmentOffersTheCashDepartments) {
    // With validation at 0 the patient is offered LB alone; at 1 the list grows to five codes. The
    // comparison includes their order.
    struct Case {
        int withoutValidation;
        QStringList departments;
    } cases[] = {{0, {QStringLiteral("LB")}},
                 {1, {QStringLiteral("LB"), QStringLiteral("XR"), QStringLiteral("US"), QStringLiteral("CT"),
                      QStringLiteral("HS")}}};
    for (const Case& c : cases) {
        Hospital(QStringLiteral("IsAllowClinicalAssessmentWithoutValidation"), c.withoutValidation);
        // Drops the window of the pass before, so that front() below is the one opened in this
        // pass.
        opened.clear();
        frmFinal* chart = Open(QStringLiteral("2612004"));
        ASSERT_NE(chart, nullptr);
        chart->cmdNextPatient[11]->click();
        ASSERT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmAssessmentClinical")});
        QStringList codes;
        for (const QVariant& row : opened.front().inputs.value(QStringLiteral("lvwDepartments")).toList())
            codes << row.toList().value(0).toString();
        EXPECT_EQ(codes, c.departments) << c.withoutValidation;
        // The charge window is given a caption; the clinical assessment must not be.
        EXPECT_FALSE(opened.front().inputs.contains(QStringLiteral("Caption")));
        // Both the chart and the remaining windows go before the next pass, which has to open a
        // new chart under the changed setting.
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

// Clinical assessments without validation leave the exam lists as they are, not the billing commands.
TEST_F(ChartCommandsTest, WithoutValidationTheBillingCommandsStillWork) {
    Hospital(QStringLiteral("IsAllowClinicalAssessmentWithoutValidation"), 1);
    // The setting does not replace the right to post charges, so the charge window at button 5
    // still needs it.
    GrantRight(QStringLiteral("N1001"), QStringLiteral("3"));
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    for (int button : {5, 6, 7, 11})
        EXPECT_TRUE(chart->cmdNextPatient[button]->isEnabled()) << chart->cmdNextPatient[button]->text().toStdString();
    chart->cmdNextPatient[5]->click();
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmCharge")});
    // Without this the next comparison would see frmCharge ahead of the window opened by the key.
    opened.clear();
    // F9 leads to the plain frmHBPS, whereas button 6 opens frmHBPSCaseRate for this same patient
    // in the table above.
    Press(chart, Qt::Key_F9);
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmHBPS")});
}

TEST_F(ChartCommandsTest, CaseRateWindowIsToldThePatient) {
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    int refreshedAfter = 0;
    // Registered before the click because the function runs while the window stands open. It holds
    // the counter by reference, so it must not be called after this test has ended.
    Capture(QStringLiteral("frmHBPSCaseRate"), [&] {
        // Billing closes the account while the order is written; the chart reads the admission again afterwards.
        Sql(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612002'"));
        ++refreshedAfter;
    });
    chart->cmdNextPatient[6]->click();
    ASSERT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmHBPSCaseRate")});
    EXPECT_EQ(opened.front().inputs.value(QStringLiteral("IdNum")), QStringLiteral("2612002"));
    EXPECT_EQ(opened.front().inputs.value(QStringLiteral("PName")), chart->txtPatient->text());
    // Shows that the function ran, and ran once. Without it the check below would not say whether
    // the billing date was set while the window was open.
    EXPECT_EQ(refreshedAfter, 1);
    // The account was closed after the chart had read the admission, so this holds only if the
    // chart reads it again once the window returns.
    EXPECT_TRUE(PatientRecord().Admission().IsBilled());
}

} // namespace
