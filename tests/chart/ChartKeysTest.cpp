/*
 * Presses the chart's function keys and checks what each one opens, refuses or leaves alone. A
 * key's effect is read from three places: the fixture's `opened` record with the inputs each
 * window was given, the messages the prompter expects, and the report viewer looked up among the
 * loaded forms. Rights and settings are changed before the chart is opened, and an expected
 * message is queued before the key or click that raises it. `opened` builds up across presses, so
 * a test that presses several keys clears it wherever it compares the whole list.
 */
#include "ChartCommandsFixture.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "platform/report/ReportViewer.h"
#include "platform/text/Text.h"
#include "shell/frmReportViewer.h"

using namespace modGlobals;

namespace {

// Null while no viewer is loaded, which the tests below use as proof that no report was shown.
frmReportViewer* Viewer() { return ui::Forms::Find<frmReportViewer>(); }

TEST_F(ChartCommandsTest, EachFunctionKeyDoesItsWork) {
    struct Case {
        Qt::Key key;
        // The name as OpenedWindows() gives it, which need not be a form: F10's target is listed
        // as ValidateICDCode.
        QString opens;
    } cases[] = {
        {Qt::Key_F6, QStringLiteral("frmPHEntry")},       {Qt::Key_F7, QStringLiteral("frmCSREntry")},
        {Qt::Key_F8, QStringLiteral("frmDischargeMenu")}, {Qt::Key_F9, QStringLiteral("frmHBPS")},
        {Qt::Key_F10, QStringLiteral("ValidateICDCode")},
    };
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    for (const Case& c : cases) {
        // Without this the F7 round would find frmPHEntry from the F6 round still in front of
        // frmCSREntry.
        opened.clear();
        Press(chart, c.key);
        // Comparing the whole list also fails a key that opens its window twice or opens a second
        // one with it.
        EXPECT_EQ(OpenedWindows(), QStringList{c.opens}) << c.opens.toStdString();
    }
    // F8 hands the transfer window the admission's date and time.
    opened.clear();
    Press(chart, Qt::Key_F8);
    // The expected values come from the loaded admission, so the check holds whatever date the
    // test data carries. The window takes date and time as two inputs, while the chart shows them
    // joined in one box.
    const QDateTime admitted = PatientRecord().Admission().AdmissionDate;
    EXPECT_EQ(opened.front().inputs.value(QStringLiteral("txtADMDate")), text::FormatDate(admitted));
    EXPECT_EQ(opened.front().inputs.value(QStringLiteral("txtADMTime")), text::FormatTime(admitted));
    EXPECT_EQ(chart->txtDateAdmitted->text(), text::FormatDateTime(admitted));

    // F5 reloads the header once the key's handler has ended.
    const QString name = chart->txtPatient->text();
    // A text no load would give, so the name can come back only through the reload.
    chart->txtPatient->setText(QStringLiteral("stale"));
    Press(chart, Qt::Key_F5);
    // The key only starts the timer. The test then calls the handler itself and needs no event
    // loop to wait for it.
    ASSERT_TRUE(chart->Timer1->isActive());
    chart->Timer1_Timer();
    EXPECT_EQ(chart->txtPatient->text(), name);
}

TEST_F(ChartCommandsTest, LedgerKeyShowsTheStatementOfAccount) {
    struct Case {
        bool mayPrint;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        // The first round runs with right 17 and the second without it. The statement opens both
        // times, and only the print button differs.
        if (!c.mayPrint) WithoutRight(QStringLiteral("17"));
        frmFinal* chart = Open(QStringLiteral("2612001"));
        ASSERT_NE(chart, nullptr);
        Press(chart, Qt::Key_F11);
        frmReportViewer* viewer = Viewer();
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Statement Of Accounts"));
        EXPECT_EQ(viewer->CRViewer1->EnablePrintButton(), c.mayPrint);
        EXPECT_TRUE(ReportPrintEnabled); // set back for the next report, the open viewer keeps its own
        EXPECT_TRUE(opened.empty());
        // The second round must find its own viewer: the first one's print button is enabled and
        // would be taken for the new one's.
        ui::Forms::DestroyAll();
    }
}

TEST_F(ChartCommandsTest, KeysRefuseWithoutTheirRight) {
    struct Case {
        Qt::Key key;
        QString right, refusal;
    } cases[] = {
        {Qt::Key_F6, QStringLiteral("1"), QStringLiteral("Sorry, you don't have access right to request medicines.")},
        {Qt::Key_F7, QStringLiteral("1"),
         QStringLiteral("Sorry, you don't have access right to request from Central Supplies.")},
        {Qt::Key_F11, QStringLiteral("19"),
         QStringLiteral("Sorry, you don't have access right to View Statement Of Account.")},
    };
    // F6 and F7 both hang on right 1, so it is taken away twice here. F11 needs 19 to open the
    // statement at all, unlike 17, which governs only its printing.
    for (const Case& c : cases) WithoutRight(c.right);
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    for (const Case& c : cases) {
        prompter().ExpectMessage(c.refusal);
        Press(chart, c.key);
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Viewer(), nullptr);
}

// Where the room-transfer and discharge-order buttons refuse (no right, pending requests, results or assessments,
// the cut-off time), F8 and F9 open their windows all the same, F9 always the plain discharge order: the windows'
// own saves keep their own checks.
TEST_F(ChartCommandsTest, TransferAndDischargeKeysOpenTheirWindowsWhereTheirButtonsRefuse) {
    struct Case {
        const char* name;
        QString IdNum;
        // Left empty where the patient's own data is enough to make the button refuse.
        std::function<void()> setup;
        // Index into cmdNextPatient: 4 is paired with F8, 6 with F9.
        int button;
        Qt::Key key;
        QString refusal;
    } cases[] = {
        {"transfer without right", QStringLiteral("2612002"), [this] { WithoutRight(QStringLiteral("5")); }, 4,
         Qt::Key_F8, QStringLiteral("Sorry, you don't have access right to transfer patient to other rooms.")},
        {"transfer with pending requests", QStringLiteral("2612001"), {}, 4, Qt::Key_F8,
         QStringLiteral("Patient can't be transferred at this time. There are still pending requests.")},
        {"order without right", QStringLiteral("2612002"), [this] { WithoutRight(QStringLiteral("6")); }, 6,
         Qt::Key_F9, QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.")},
        {"order with pending requests", QStringLiteral("2612001"), {}, 6, Qt::Key_F9,
         QStringLiteral("You can`t send discharge order at this time.There are still pending requests.")},
        {"order with pending results", QStringLiteral("2612013"),
         [this] { Switch(QStringLiteral("NurseDcrOrderPendingResult"), true); }, 6, Qt::Key_F9,
         QStringLiteral("You can't send discharge order at this time. There are still pending results.\r\n\r\n"
                        "Please notify the following departments: \r\n\r\nLABORATORY\r\nX-RAY")},
        {"order with unpaid assessments", QStringLiteral("2612010"),
         [this] { Switch(QStringLiteral("ChkUnpaidAssessDOrder"), true); }, 6, Qt::Key_F9,
         QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments.")},
        // Settings stay for the cases after this one.
        {"order after the cut-off", QStringLiteral("2612002"),
         [this] {
             Hospital(QStringLiteral("IsCutoffClearance"), 1);
             // Only the time part reaches the refusal, which reads 08:00:00 AM and shows no date.
             Hospital(QStringLiteral("CutoffClearanceTime"), QStringLiteral("1900-01-01 08:00:00"));
         },
         6, Qt::Key_F9,
         QStringLiteral("Sending of Clearance/Discharge Order! is up to  08:00:00 AM only.\r\n"
                        "Please notify the Billing staff immediately for further instructions.")},
    };
    // Read once before any case takes a right away, so that each round can start from the full
    // set.
    const QString rights = Scalar(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE "
                                                 "EmployeeID = 'N1001'"))
                               .toString();
    for (const Case& c : cases) {
        // Right 5, taken in the first case, is back for the second, whose refusal must come from
        // the pending requests and not from the missing right.
        Db().Execute(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = ? WHERE EmployeeID = "
                                    "'N1001'"),
                     {rights});
        if (c.setup) c.setup();
        frmFinal* chart = Open(c.IdNum);
        ASSERT_NE(chart, nullptr);
        prompter().ExpectMessage(c.refusal);
        chart->cmdNextPatient[c.button]->click();
        // Settled before the key is pressed, so the refusal belongs to the button alone.
        prompter().VerifyDone();
        EXPECT_TRUE(opened.empty()) << c.name;
        Press(chart, c.key);
        prompter().VerifyDone();
        EXPECT_EQ(OpenedWindows(),
                  QStringList{c.key == Qt::Key_F8 ? QStringLiteral("frmDischargeMenu") : QStringLiteral("frmHBPS")})
            << c.name;
        // The next round expects an empty record after its button click, and a newly opened chart
        // that reads that round's rights and settings.
        opened.clear();
        chart->Form_Unload();
        ui::Forms::DestroyAll();
    }
}

// The unit that transfers no patient greys the button; F8 still opens the transfer and discharge window.
TEST_F(ChartCommandsTest, TransferKeyOpensItsWindowWhereTheButtonIsGreyed) {
    Nursing(QStringLiteral("NoRoomTransfer"), 1);
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->cmdNextPatient[4]->isEnabled());
    Press(chart, Qt::Key_F8);
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmDischargeMenu")});
}

TEST_F(ChartCommandsTest, KeysOfTargetsNotBuiltDoNothing) {
    for (const QString& name :
         {QStringLiteral("frmPHEntry"), QStringLiteral("frmCSREntry"), QStringLiteral("ValidateICDCode"),
          QStringLiteral("StatementOfAccount"), QStringLiteral("frmHBPS"), QStringLiteral("frmHBPSCaseRate"),
          QStringLiteral("frmDischargeMenu")})
        ui::UnregisterWindow(name);
    // With this client name F11 goes to the StatementOfAccount window, unregistered above, instead
    // of the report viewer, so all six keys meet a missing target.
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    frmFinal* chart = Open(QStringLiteral("2612012")); // on cash basis everywhere: a gate would speak
    ASSERT_NE(chart, nullptr);
    for (Qt::Key key : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11})
        Press(chart, key);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Viewer(), nullptr);
    // A missing target is passed over before any gate is asked, so even this patient raises no
    // message.
    EXPECT_TRUE(prompter().Messages().empty());
}

TEST_F(ChartCommandsTest, StatementOfAccountAtBravIsToldThePatientAndTheNurse) {
    Hospital(QStringLiteral("ClientName"), QStringLiteral("BRAV"));
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    Press(chart, Qt::Key_F11);
    ASSERT_EQ(OpenedWindows(), QStringList{QStringLiteral("StatementOfAccount")});
    // A reference into the record, good only while `opened` is left unchanged, so no key is
    // pressed after it.
    const QVariantMap& in = opened.front().inputs;
    EXPECT_EQ(in.value(QStringLiteral("AdmissionNumber")), QStringLiteral("2612002"));
    EXPECT_EQ(in.value(QStringLiteral("HospitalNumber")), chart->txtPno->text());
    EXPECT_EQ(in.value(QStringLiteral("UserID")), QStringLiteral("N1001"));
    EXPECT_EQ(Viewer(), nullptr);
}

// Only F5 to F11 are the chart's: every other key edits and moves as it always does.
TEST_F(ChartCommandsTest, OtherKeysKeepTheirMeaning) {
    frmFinal* chart = Open(QStringLiteral("2612002"));
    ASSERT_NE(chart, nullptr);
    // Starting from 0 gives End a distance to travel; Left must then step back exactly one place.
    chart->txtPatient->setCursorPosition(0);
    PressKey(chart->txtPatient, Qt::Key_End);
    EXPECT_EQ(chart->txtPatient->cursorPosition(), chart->txtPatient->text().size());
    PressKey(chart->txtPatient, Qt::Key_Left);
    EXPECT_EQ(chart->txtPatient->cursorPosition(), chart->txtPatient->text().size() - 1);
    // F4 and F12 are the neighbours on either side of the chart's range, where a bound off by one
    // would show.
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F4, Qt::Key_F12}) Press(chart, key);
    EXPECT_TRUE(opened.empty());
    // A running timer would mean that one of these keys had been taken for F5.
    EXPECT_FALSE(chart->Timer1->isActive());
}

} // namespace
