/*
 * Tries the chart's keys and buttons for department requests and checks whether the entry window
 * opens or a prompt refuses it, depending on the patient's account, the department's clearance and
 * the hospital's switches. A table of cases drives one parameterised test: a row prepares the
 * data, the chart is opened, the expected prompts are queued, the command is fired, and the
 * windows the fixture recorded are compared with the row. Data must be prepared before the chart
 * opens and prompts queued before the command. Two separate tests cover a settings reload and the
 * refresh of the pending grid.
 */
#include "ChartCommandsFixture.h"
#include "core/Validation.h"

using namespace modGlobals;

namespace {

// Keys and buttons are kept apart because they do not behave alike for the same department: the
// pharmacy key opens frmPHEntry and its button frmPharmacyRequest, and the clearance message of
// central supply is worded differently for each.
enum class Command { PharmacyKey, CentralSupplyKey, PharmacyButton, CentralSupplyButton, DietButton };

// One row of the table. An empty setup leaves the test data as it is, and an empty script means
// that no prompt is expected. The flags at the end default to false, so a row names them only when
// a window should open under the STAT bypass.
struct GateCase {
    const char* name;
    QString IdNum;
    std::function<void(ChartCommandsTest&)> setup;
    Command command;
    // The prompts in order; the chart is there to read the patient's name from.
    std::function<void(ScriptedPrompter&, frmFinal&)> script;
    QString opens; // empty: nothing opens
    bool statBypass = false;
    // The window opens a second time, under the supervisor's STAT bypass, after the plain bypass opened it.
    bool againAsStat = false;
};

// The line breaks here are \n\r, while the retry question below has \r\n. Both are expected prompt
// texts, so keep each as it stands.
const QString kStatOffer = QStringLiteral(
    "Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n\r"
    "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\r\n\r"
    "Do You want to Proceed?");
// Asked when the supervisor's sign-off does not succeed. Yes leads back to the sign-off, No ends
// the request with nothing opened.
const QString kRetry = QStringLiteral("Selected transaction will not continue! \r\n"
                                      "Are you sure you want to by pass the cash basis condition if the request is "
                                      "really a 'STAT'?");

// Records that a department has cleared the patient for discharge, dated now. The rows below use
// it with CS for central supply and DT for dietary.
void Clear(ChartCommandsTest& t, const QString& IdNum, const QString& department) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeClearance (IDNum, DepartmentCode, ClearDate, "
                                  "ClearedBy) VALUES (?, ?, GETDATE(), 'BILL01')"),
                   {IdNum, department});
}

// Each name becomes the last part of a test name, so it must be unique and hold only letters,
// digits or underscores.
const GateCase kCases[] = {
    {"CentralSupplyOnCreditOpensTheEntry", QStringLiteral("2612001"), {}, Command::CentralSupplyKey, {},
     QStringLiteral("frmCSREntry")},
    {"ClosedAccountComesBeforeTheClearance", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) {
         // Both reasons to refuse are set up at once. Only the closed-account message is scripted,
         // so the row fails if the clearance is looked at first or reported as well.
         Db().Execute(QStringLiteral(
             "UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612001'"));
         Clear(t, QStringLiteral("2612001"), QStringLiteral("CS"));
     },
     Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) { p.ExpectMessage(ChartCommandsTest::ClosedAccount()); }, {}},
    {"ClearedByCentralSupply", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) { Clear(t, QStringLiteral("2612001"), QStringLiteral("CS")); },
     Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         p.ExpectMessage(ChartCommandsTest::Cleared(QStringLiteral("Central Supply Department"),
                                                    QStringLiteral("If you have requests to make, please notify")));
     },
     {}},
    {"DischargeNoticeStopsTheRequest", QStringLiteral("2612008"), {}, Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal& chart) {
         // The message carries the patient's name, so it is put together from the open chart. This
         // is why a script receives the chart and cannot be a fixed list of texts.
         p.ExpectMessage(QStringLiteral("Final discharge order was already sent for ") + chart.txtPatient->text() +
                         QLatin1Char('.'));
     },
     {}},
    {"DischargeNoticeIgnoredWhenTheHospitalAllowsRequests", QStringLiteral("2612008"),
     [](ChartCommandsTest& t) {
         // These two switches come from different places, one through Nursing and the other
         // through Switch, and the request passes only with both off.
         t.Nursing(QStringLiteral("NoRequestingAfterFinalNotice"), 0);
         t.Switch(QStringLiteral("NoChargesAfterDOrder"), false); // the station's switch forbids requests too
     },
     Command::CentralSupplyKey, {}, QStringLiteral("frmCSREntry")},
    {"CashBasisWithoutBypassOpensNothing", QStringLiteral("2612012"),
     [](ChartCommandsTest& t) { t.Hospital(QStringLiteral("IsAllowByPassClinicalDepartmentCashBasis"), 0); },
     Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         // With the bypass disallowed the cash-basis message is the end of it: a STAT offer after
         // it would be a prompt the script does not expect.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Central Supply Charges")));
     },
     {}},
    // Both bypasses on: the entry opens by the plain bypass, then the STAT bypass is offered; a supervisor's
    // sign-off opens it a second time, as a STAT request.
    {"BothBypassesOpenTheEntryThenOfferTheStatBypass", QStringLiteral("2612012"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("isAllowByPassCashBasis"), true); },
     Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         // The plain bypass opens the entry once, and the accepted offer with the supervisor's
         // sign-off opens it again. The expected list is therefore frmCSREntry twice, the first
         // without the STAT mark and the second with it.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Central Supply Charges")));
         p.ExpectMessage(kStatOffer, ui::Answer::Yes);
         AnswerSupervisor(p, QStringLiteral("HN2001"), QStringLiteral("head1"));
     },
     QStringLiteral("frmCSREntry"), false, true},
    {"BothBypassesAndTheStatOfferDeclinedOpenTheEntryOnce", QStringLiteral("2612012"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("isAllowByPassCashBasis"), true); },
     Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         // Same switch as the row above, but the offer is declined: the window already opened by
         // the plain bypass still counts, so one plain entry is expected instead of none.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Central Supply Charges")));
         p.ExpectMessage(kStatOffer, ui::Answer::No);
     },
     QStringLiteral("frmCSREntry")},
    {"SupervisorsStatBypassOpensInStatMode", QStringLiteral("2612012"),
     [](ChartCommandsTest& t) { t.Nursing(QStringLiteral("ICUClinicalDFSTAT"), 1); }, Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         // No plain bypass is switched on here, so the one window comes from the supervisor's
         // sign-off and must carry the STAT mark. The next row gets the same offer without
         // touching the ICUClinicalDFSTAT setting; it is turned on here because the test checks
         // afterwards that it still holds.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Central Supply Charges")));
         p.ExpectMessage(kStatOffer, ui::Answer::Yes);
         AnswerSupervisor(p, QStringLiteral("HN2001"), QStringLiteral("head1"));
     },
     QStringLiteral("frmCSREntry"), true},
    {"StatOfferDeclined", QStringLiteral("2612012"), {}, Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Central Supply Charges")));
         p.ExpectMessage(kStatOffer, ui::Answer::No);
     },
     {}},
    {"NoSupervisorRetriedThenGivenUp", QStringLiteral("2612012"), {}, Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         // Walks through both ways a sign-off can fail. The supervisor window is closed, the retry
         // is accepted, then a nurse without the right signs, and the retry is declined. Each
         // failure must lead to the same question, and nothing opens.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Central Supply Charges")));
         p.ExpectMessage(kStatOffer, ui::Answer::Yes);
         CloseSupervisor(p);
         p.ExpectMessage(kRetry, ui::Answer::Yes);
         AnswerSupervisorWithoutRight(p, QStringLiteral("N1002"), QStringLiteral("nurse2"));
         p.ExpectMessage(kRetry, ui::Answer::No);
     },
     {}},
    {"PharmacyKeyHonoursNoBypass", QStringLiteral("2612004"),
     [](ChartCommandsTest& t) { t.Switch(QStringLiteral("isAllowByPassCashBasis"), true); },
     Command::PharmacyKey,
     [](ScriptedPrompter& p, frmFinal&) {
         // The switch that opens the central supply entry in the rows above has no effect on the
         // pharmacy key: one message, no STAT offer, no window.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Pharmacy Charges")));
     },
     {}},
    {"PharmacyKeyOnCreditOpensTheBaseEntry", QStringLiteral("2612001"), {}, Command::PharmacyKey, {},
     QStringLiteral("frmPHEntry")},
    {"PharmacyButtonNotesThePatientsOwnMedicines", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) {
         Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET PatientsMed = 1 WHERE IDNum = '2612001'"));
     },
     Command::PharmacyButton,
     [](ScriptedPrompter& p, frmFinal&) {
         // This prompt only informs. The row still expects the request window to open after it.
         p.ExpectMessage(QStringLiteral("Records indicate that this Patient is under patients medicine."));
     },
     QStringLiteral("frmPharmacyRequest")},
    {"CentralSupplyButtonClearedWordedWithoutPlease", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) { Clear(t, QStringLiteral("2612001"), QStringLiteral("CS")); },
     Command::CentralSupplyButton,
     [](ScriptedPrompter& p, frmFinal&) {
         // The button's wording lacks the "please" that the key's message has, so the two texts
         // cannot be merged into one.
         p.ExpectMessage(ChartCommandsTest::Cleared(QStringLiteral("Central Supply Department"),
                                                    QStringLiteral("If you have requests to make, notify")));
     },
     {}},
    {"DietButtonClearedByDietary", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) { Clear(t, QStringLiteral("2612001"), QStringLiteral("DT")); }, Command::DietButton,
     [](ScriptedPrompter& p, frmFinal&) {
         p.ExpectMessage(ChartCommandsTest::Cleared(QStringLiteral("Dietary Department"),
                                                    QStringLiteral("If you have requests to make, notify")));
     },
     {}},
    {"DietButtonDoesNotAskForTheDischargeNotice", QStringLiteral("2612008"), {}, Command::DietButton, {},
     QStringLiteral("frmPostDiet")},
    // A clearance that cannot be checked holds the request back with its error, never as "already cleared".
    {"FailedClearanceCheckRefuses", QStringLiteral("2612001"),
     [](ChartCommandsTest& t) { Db().Execute(QStringLiteral("DROP TABLE STATION..tbNurseDischargeClearance")); },
     Command::CentralSupplyKey,
     [](ScriptedPrompter& p, frmFinal&) { p.ExpectMessageContaining(QStringLiteral("tbNurseDischargeClearance")); },
     {}},
};

// Joins the chart fixture with a table row as parameter; gtest builds a new fixture object for
// each row.
class DepartmentGate : public ChartCommandsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(DepartmentGate, RefusesOrOpensAsTheAccountAndSwitchesSay) {
    const GateCase& c = GetParam();
    // Runs before the chart is opened, so that the chart starts from the changed data and
    // switches. The check is needed because calling an empty std::function throws.
    if (c.setup) c.setup(*this);
    frmFinal* chart = Open(c.IdNum);
    ASSERT_NE(chart, nullptr);
    // Queued only now because the script may read the chart, and no later because the prompts come
    // up while the key or click is being handled.
    if (c.script) c.script(prompter(), *chart);
    // The request buttons share one array with the patient navigation's name: 1 is pharmacy, 2
    // central supply and 3 diet.
    switch (c.command) {
    case Command::PharmacyKey:
        Press(chart, Qt::Key_F6);
        break;
    case Command::CentralSupplyKey:
        Press(chart, Qt::Key_F7);
        break;
    case Command::PharmacyButton:
        chart->cmdNextPatient[1]->click();
        break;
    case Command::CentralSupplyButton:
        chart->cmdNextPatient[2]->click();
        break;
    case Command::DietButton:
        chart->cmdNextPatient[3]->click();
        break;
    }
    // The whole list is compared, so a window too many fails as surely as a missing one. A row
    // with an empty name expects an empty list.
    const QStringList expected = c.opens.isEmpty() ? QStringList()
                                 : c.againAsStat ? QStringList{c.opens, c.opens}
                                                 : QStringList{c.opens};
    EXPECT_EQ(OpenedWindows(), expected);
    // The comparison above does not stop the test when it fails, and front() on an empty vector is
    // undefined, hence the guard.
    if (!opened.empty()) EXPECT_EQ(opened.front().statBypass, c.statBypass);
    // Rows with againAsStat leave statBypass false, so the line above requires the first window to
    // be plain while this one requires the second to be STAT.
    if (c.againAsStat && opened.size() > 1) EXPECT_TRUE(opened[1].statBypass);
    EXPECT_FALSE(chart::IsStatBypassOpen()); // only while the window is open
    // After an accepted bypass the supervisor is left as the validated user, not the nurse who
    // signed in.
    if (c.againAsStat) EXPECT_EQ(ValidatedUserID, QStringLiteral("HN2001"));
    if (c.statBypass) {
        EXPECT_EQ(ValidatedUserID, QStringLiteral("HN2001"));
        EXPECT_TRUE(ICUClinicalDFStat); // the hospital's setting is not the bypass marker
    }
}

// The row's name replaces the default number, giving for example
// Members/DepartmentGate.RefusesOrOpensAsTheAccountAndSwitchesSay/StatOfferDeclined, which can be
// used as a filter to run a single row.
INSTANTIATE_TEST_SUITE_P(Members, DepartmentGate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

// The hospital's setting and the mark of an open bypass are two separate states. Reloading must
// restore the first without raising the second, or an ordinary request would go out as STAT.
TEST_F(ChartCommandsTest, SettingsReloadNeverOpensTheStatBypass) {
    Nursing(QStringLiteral("ICUClinicalDFSTAT"), 1);
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    LoadHospitalSettings();
    EXPECT_TRUE(ICUClinicalDFStat);
    EXPECT_FALSE(chart::IsStatBypassOpen());
    Press(chart, Qt::Key_F7);
    // ASSERT here, because the next line reads the first recorded window and must not run when
    // there is none.
    ASSERT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmCSREntry")});
    EXPECT_FALSE(opened.front().statBypass);
}

TEST_F(ChartCommandsTest, PharmacyMenuIsToldWhichDepartmentAndTheRequestGridsReload) {
    // Each request window sends one more request; the chart's pending grid shows it when the window closes.
    int sent = 0;
    // Stands for a request sent from the window. The counter is raised first and becomes part of
    // the request number, so the first window adds RQ-26-PHMENU1 and the second RQ-26-PHMENU2. It
    // is captured by reference, so it must outlive the callback.
    const auto send = [&] {
        ++sent;
        modGlobals::Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, "
                           "StationID, RecordStatus, RequestDate, RequestBy) VALUES (?, '2612001', 'PH', 'MED03', "
                           "'ICU', '', GETDATE(), 'N1001')"),
            {QStringLiteral("RQ-26-PHMENU%1").arg(sent)});
    };
    // Registered before any button is clicked, so that both windows run the callback.
    Capture(QStringLiteral("frmPharmacyRequest"), send);
    frmFinal* chart = Open(QStringLiteral("2612001"));
    ASSERT_NE(chart, nullptr);
    // Collects the last column of the pending grid, where the request number is expected, and
    // skips the heading row.
    const auto pendingKeys = [chart] {
        QStringList keys;
        ui::FlexGrid* grid = chart->mshflexProcessed[1];
        for (int r = 1; r < grid->Rows(); ++r) keys << grid->TextMatrix(r, grid->Cols() - 1);
        return keys;
    };
    // The row is inserted after the chart was opened, so it can show up in the grid only if the
    // chart reloads it once the window has closed.
    chart->cmdNextPatient[1]->click();
    EXPECT_TRUE(pendingKeys().contains(QStringLiteral("RQ-26-PHMENU1")));
    chart->cmdNextPatient[2]->click();
    EXPECT_TRUE(pendingKeys().contains(QStringLiteral("RQ-26-PHMENU2")));
    ASSERT_EQ(opened.size(), 2u);
    // Both buttons open the same window, and SetRevenue is what tells it the department. The
    // inserted rows carry PH in both rounds, so the grid checks above prove the reload and only
    // these two lines prove the department.
    EXPECT_EQ(opened[0].inputs.value(QStringLiteral("SetRevenue")), QStringLiteral("PH"));
    EXPECT_EQ(opened[1].inputs.value(QStringLiteral("SetRevenue")), QStringLiteral("CS"));
}

} // namespace
