// The other departments' list and the laboratory, ultrasound and x-ray exam searches, as a nurse uses them: tick a
// department or press a search, answer the gate's messages, and see which entry window opens with what.
#include "ChartCommandsFixture.h"
#include "chart/ExamCatalogues.h"
#include "core/Validation.h"

#include <QListWidget>

using namespace modGlobals;

namespace {

// The windows that a tick or a search in these tests may open. Each is captured by name, so an
// opening is recorded together with its inputs and can be compared.
const QStringList kEntryWindows = {QStringLiteral("frmRequest"),    QStringLiteral("frmPTFile"),
                                   QStringLiteral("frmCTfile"),     QStringLiteral("frmRTfile"),
                                   QStringLiteral("frmAudio"),      QStringLiteral("frmNuclear"),
                                   QStringLiteral("frmNeuRoExams"), QStringLiteral("frmHeart"),
                                   QStringLiteral("frmPTRequestEntry")};

const QString kCashPatient = QStringLiteral("2612012"); // on cash basis with every department
// Charges go through for this stay. Cases that need a refusal alter its rows or the user's rights
// after the chart has opened.
const QString kCreditPatient = QStringLiteral("2612001");

// Shared by the department cases, the search cases and the single tests below. Its helpers are
// public because the setup functions in the case table call them from outside the class.
class OtherDepartmentsTest : public ChartCommandsTest {
public:
    // The windows must be captured before a chart opens: the exam searches are greyed at opening
    // when frmRequest is not registered.
    void SetUp() override {
        ChartCommandsTest::SetUp();
        for (const QString& name : kEntryWindows) Capture(name);
    }
    // Registrations go by name and outlast the fixture object, so they are taken back before the
    // base tears down.
    void TearDown() override {
        for (const QString& name : kEntryWindows) ui::UnregisterWindow(name);
        ChartCommandsTest::TearDown();
    }

    // Finds the item by the department code at the end of its text; the first match wins, and the
    // result is null when the list has none.
    static QListWidgetItem* Department(frmFinal* chart, const QString& code) {
        for (int i = 0; i < chart->lstListOthers->count(); ++i)
            if (chart->lstListOthers->item(i)->text().endsWith(code)) return chart->lstListOthers->item(i);
        return nullptr;
    }
    // The code must be one that is on the list, as the item is used without a null check.
    static bool Ticked(frmFinal* chart, const QString& code) {
        return Department(chart, code)->checkState() == Qt::Checked;
    }

    // Both ways round a cash basis, as the database holds them.
    void Bypasses(bool plain, bool stat) {
        // The two switches are stored in different places and work independently. The case tables
        // cover the four combinations, because the plain bypass opens a form by itself while the
        // STAT one needs a supervisor.
        Switch(QStringLiteral("isAllowByPassCashBasis"), plain);
        Hospital(QStringLiteral("IsAllowByPassClinicalDepartmentCashBasis"), stat ? 1 : 0);
    }
    // Records that the department has cleared the stay as of the database's current time. The
    // tests call it with the chart already open, so the clearance has to be looked up at the
    // click.
    static void ClearedBy(const QString& IdNum, const QString& department) {
        modGlobals::Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeClearance (IDNum, DepartmentCode, "
                                    "ClearDate, ClearedBy) VALUES (?, ?, GETDATE(), 'BILL01')"),
                     {IdNum, department});
    }
};

// What frmRequest is given: its title, and the department code under two keys. The tests compare
// whole maps, so a missing or an additional input fails as well as a wrong one.
QVariantMap EntryGrid(const QString& caption, const QString& code) {
    return {{QStringLiteral("Caption"), caption}, {QStringLiteral("txtDept"), code}, {QStringLiteral("Department"), code}};
}

// The wording shared by several departments, with the charges named in parentheses. With breaks
// set, a carriage return follows "cash basis" and "Officer."; the audiometry warning is the one
// these cases expect without them.
QString CreditWarning(const QString& charges, bool breaks) {
    const QString br = breaks ? QStringLiteral("\r") : QString();
    return QStringLiteral("The patient's account has been placed under cash basis ") + br +
           QStringLiteral("for ( %1 ) by the Credit & Collection Officer. ").arg(charges) + br +
           QStringLiteral("Please refer to Credit & Collection Department for further instructions.");
}

// The offers as each launcher words them.
QString StatOffer(bool bypass) {
    // The flag picks between two spellings of the same offer: "bypass" with "Do you want to
    // proceed?", or "by pass" with "Do You want to Proceed?". The departments' list and the x-ray
    // search use the first, the laboratory and ultrasound searches the second.
    return (bypass ? QStringLiteral("Note: You can bypass the cash basis condition if the request is really a 'STAT'.")
                   : QStringLiteral("Note: You can by pass the cash basis condition if the request is really a "
                                    "'STAT'.")) +
           QStringLiteral("\n\rProvided that you will enter the reason for the STAT request and a Supervisor "
                          "Log-in.\n\r\n\r") +
           (bypass ? QStringLiteral("Do you want to proceed?") : QStringLiteral("Do You want to Proceed?"));
}
// Asked when the supervisor's window closes without a signature. It says "by pass" although the
// list's own offer says "bypass", so it cannot be built from the same flag.
const QString kOthersRetry = QStringLiteral("Selected transaction will not continue. \r\nAre you sure you want to by "
                                            "pass the cash basis condition if the request is really a 'STAT'?");

// ---- The other departments' list ----

// What the click hands to a window: a checklist gets the item's own text, marked here by this placeholder.
const QString kItemText = QStringLiteral("<item>");

// One expected opening: the window's name and the complete set of inputs it receives.
struct Opening {
    QString window;
    QVariantMap inputs;
};

// One tick of a department and what must follow. An empty setup or script means there is nothing
// to prepare or to answer, opens lists the windows in the order they appear, and an empty opens
// means that none may.
struct DispatchCase {
    const char* name;
    QString IdNum;
    QString code;
    std::function<void(OtherDepartmentsTest&)> setup; // after the chart has opened
    std::function<void(ScriptedPrompter&, frmFinal&)> script;
    std::vector<Opening> opens;
    bool tickedAfter;
    QString validatedUser{}; // set by a supervisor's STAT bypass
};

// Makes the setup step that sets both bypass switches, the plain one first and the STAT one
// second.
auto Plain(bool plain, bool stat) {
    return [plain, stat](OtherDepartmentsTest& t) { t.Bypasses(plain, stat); };
}
// Makes a script of plain messages in the given order. The texts are copied into a list because
// the array behind an initializer_list is gone by the time the script runs.
auto Expect(std::initializer_list<QString> texts) {
    const QStringList list(texts);
    return [list](ScriptedPrompter& p, frmFinal&) {
        for (const QString& text : list) p.ExpectMessage(text);
    };
}
// The warning, then the STAT offer accepted and a supervisor signing.
auto WarnThenStat(const QString& warning) {
    // The warning is captured by value: the table is built long before the case runs, and the
    // argument does not live that long.
    return [warning](ScriptedPrompter& p, frmFinal&) {
        p.ExpectMessage(warning);
        p.ExpectMessage(StatOffer(true), ui::Answer::Yes);
        AnswerSupervisor(p, QStringLiteral("HN2001"), QStringLiteral("head1"));
    };
}

// The warning, then the STAT offer declined.
auto WarnThenDecline(const QString& warning) {
    // No supervisor is queued, since declining the offer must end the matter without asking for
    // one.
    return [warning](ScriptedPrompter& p, frmFinal&) {
        p.ExpectMessage(warning);
        p.ExpectMessage(StatOffer(true), ui::Answer::No);
    };
}

// The same ID that WarnThenStat signs with; it must end up in ValidatedUserID after an accepted
// STAT bypass.
const QString kHeadSupervisor = QStringLiteral("HN2001");

// Objects at this level are constructed in the order they are defined, so the constants used here
// have to stay above the table. On credit, a checklist window leaves its item ticked, while
// frmRequest and frmPTRequestEntry leave it clear. Where the cash basis applies, the item ends
// clear even if a form opened; neurology is not held by it and keeps its tick. A closed account, a
// final discharge order and a missing patient row keep the tick although nothing opens.
const DispatchCase kDispatch[] = {
    // Cleared for charging: the department's own window.
    {"PhysicalTherapyCreditOpensItsChecklist", kCreditPatient, QStringLiteral("PT"), {}, {},
     {{QStringLiteral("frmPTFile"), {{QStringLiteral("txtPtDept"), kItemText}}}}, true},
    {"PhysicalTherapyFreeTypingOpensTheRehabilitationRequest", kCreditPatient, QStringLiteral("PT"),
     [](OtherDepartmentsTest& t) { t.Switch(QStringLiteral("FreeTypingPT"), true); }, {},
     {{QStringLiteral("frmPTRequestEntry"), {}}}, false},
    {"HeartStationCreditOpensItsChecklist", kCreditPatient, QStringLiteral("HS"), {}, {},
     {{QStringLiteral("frmHeart"), {{QStringLiteral("txtHSDept"), kItemText}}}}, true},
    {"NeurologyOpensWhateverTheAccount", kCashPatient, QStringLiteral("NE"), Plain(false, true), {},
     {{QStringLiteral("frmNeuRoExams"), {{QStringLiteral("txtNEDept"), kItemText}}}}, true},
    {"MriCreditOpensTheEntryGrid", kCreditPatient, QStringLiteral("MR"), {}, {},
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("MRI Request Entry"), QStringLiteral("MR"))}}, false},
    {"WomensCentreCreditNamedAfterTheObUltrasoundUnderTheBypass", kCreditPatient, QStringLiteral("WC"),
     Plain(true, false), {},
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("OB-Ultrasound"), QStringLiteral("WC"))}}, false},
    {"WomensCentreCreditWithoutBypass", kCreditPatient, QStringLiteral("WC"), Plain(false, false), {},
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("Centre for Women Request Entry"), QStringLiteral("WC"))}},
     false},
    {"AnyOtherDepartmentCreditTitledWithItsName", kCreditPatient, QStringLiteral("EN"), {}, {},
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("Endoscopy"), QStringLiteral("EN"))}}, false},

    // Cash basis without any way round: only the warning.
    {"PhysicalTherapyCashWithoutBypass", kCashPatient, QStringLiteral("PT"), Plain(false, false),
     Expect({ChartCommandsTest::CashBasis(QStringLiteral("Physical Therapy Charges"))}), {}, false},
    {"AudiometryCashPlainBypassDoesNotReachIt", kCashPatient, QStringLiteral("AU"), Plain(true, false),
     Expect({CreditWarning(QStringLiteral("Audiometry Charges"), false)}), {}, false},
    {"WomensCentreCashWithoutBypass", kCashPatient, QStringLiteral("WC"), Plain(false, false),
     Expect({CreditWarning(QStringLiteral("Center For Women Charges"), true)}), {}, false},

    // The station's plain bypass opens the form; the STAT offer still follows it, declined here.
    {"PulmonaryCashPlainBypassOpensOnceWhenTheStatIsDeclined", kCashPatient, QStringLiteral("PA"), Plain(true, true),
     WarnThenDecline(ChartCommandsTest::CashBasis(QStringLiteral("Pulmonary/RTS Charges"))),
     {{QStringLiteral("frmRTfile"), {{QStringLiteral("txtRTdept"), kItemText}}}}, false},
    {"CtCashPlainBypassOnlyOpensOnce", kCashPatient, QStringLiteral("CT"), Plain(true, false),
     Expect({ChartCommandsTest::CashBasis(QStringLiteral("CT Scan Charges"))}),
     {{QStringLiteral("frmCTfile"), {{QStringLiteral("txtCtdept"), kItemText}}}}, false},
    {"WomensCentreCashPlainBypassOpensTheObUltrasoundOnceWhenTheStatIsDeclined", kCashPatient, QStringLiteral("WC"),
     Plain(true, true), WarnThenDecline(CreditWarning(QStringLiteral("OB-Ultrasound Charges"), true)),
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("OB-Ultrasound"), QStringLiteral("WC"))}}, false},
    {"AnyOtherDepartmentCashPlainBypassOpensOnceWhenTheStatIsDeclined", kCashPatient, QStringLiteral("EN"),
     Plain(true, true), WarnThenDecline(CreditWarning(QStringLiteral("Endoscopy Charges"), true)),
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("Endoscopy"), QStringLiteral("EN"))}}, false},
    // Both ways round: the plain bypass opens the form, and a supervisor's STAT sign-off opens it again.
    {"CtCashBothBypassesOpenTheChecklistTwice", kCashPatient, QStringLiteral("CT"), Plain(true, true),
     WarnThenStat(ChartCommandsTest::CashBasis(QStringLiteral("CT Scan Charges"))),
     {{QStringLiteral("frmCTfile"), {{QStringLiteral("txtCtdept"), kItemText}}},
      {QStringLiteral("frmCTfile"), {{QStringLiteral("txtCtdept"), kItemText}}}},
     false, kHeadSupervisor},
    {"WomensCentreCashBothBypassesOpenTheObUltrasoundThenTheCentresEntry", kCashPatient, QStringLiteral("WC"),
     Plain(true, true), WarnThenStat(CreditWarning(QStringLiteral("OB-Ultrasound Charges"), true)),
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("OB-Ultrasound"), QStringLiteral("WC"))},
      {QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("Centre for Women Request Entry"), QStringLiteral("WC"))}},
     false, kHeadSupervisor},

    // The supervisor's STAT bypass, where the plain bypass is off or does not reach the department.
    {"PhysicalTherapyCashStatAccepted", kCashPatient, QStringLiteral("PT"), Plain(false, true),
     WarnThenStat(ChartCommandsTest::CashBasis(QStringLiteral("Physical Therapy Charges"))),
     {{QStringLiteral("frmPTFile"), {{QStringLiteral("txtPtDept"), kItemText}}}}, false, kHeadSupervisor},
    {"AudiometryCashStatAfterPlainBypassCannotOpenIt", kCashPatient, QStringLiteral("AU"), Plain(true, true),
     WarnThenStat(CreditWarning(QStringLiteral("Audiometry Charges"), false)),
     {{QStringLiteral("frmAudio"), {{QStringLiteral("txtAUDept"), kItemText}}}}, false, kHeadSupervisor},
    {"MriCashStatOpensTheEntryGrid", kCashPatient, QStringLiteral("MR"), Plain(true, true),
     WarnThenStat(CreditWarning(QStringLiteral("MRI Charges"), true)),
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("MRI Request Entry"), QStringLiteral("MR"))}}, false,
     kHeadSupervisor},
    {"WomensCentreCashStatOpensTheCentresEntry", kCashPatient, QStringLiteral("WC"), Plain(false, true),
     WarnThenStat(CreditWarning(QStringLiteral("Center For Women Charges"), true)),
     {{QStringLiteral("frmRequest"), EntryGrid(QStringLiteral("Centre for Women Request Entry"), QStringLiteral("WC"))}},
     false, kHeadSupervisor},
    {"HeartStationCashStatRefused", kCashPatient, QStringLiteral("HS"), Plain(false, true),
     [](ScriptedPrompter& p, frmFinal&) {
         // With the plain bypass off and the offer declined, no way round is left: nothing opens
         // and the item is cleared.
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Heart Station/Cardio Charges")));
         p.ExpectMessage(StatOffer(true), ui::Answer::No);
     },
     {}, false},
    {"NuclearCashSupervisorRetriedUntilOneSigns", kCashPatient, QStringLiteral("NU"), Plain(false, true),
     [](ScriptedPrompter& p, frmFinal&) {
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Nuclear Medicine Charges")));
         p.ExpectMessage(StatOffer(true), ui::Answer::Yes);
         // The supervisor's window is closed unsigned, the retry is accepted, and the second
         // window is signed. Only that signature opens the form, and it opens once.
         CloseSupervisor(p);
         p.ExpectMessage(kOthersRetry, ui::Answer::Yes);
         AnswerSupervisor(p, QStringLiteral("HN2001"), QStringLiteral("head1"));
     },
     {{QStringLiteral("frmNuclear"), {{QStringLiteral("txtNUDept"), kItemText}}}}, false, kHeadSupervisor},
    {"NuclearCashNoSupervisorGivenUp", kCashPatient, QStringLiteral("NU"), Plain(false, true),
     [](ScriptedPrompter& p, frmFinal&) {
         p.ExpectMessage(ChartCommandsTest::CashBasis(QStringLiteral("Nuclear Medicine Charges")));
         p.ExpectMessage(StatOffer(true), ui::Answer::Yes);
         CloseSupervisor(p);
         // Giving up at the retry ends without a form, and no second supervisor window is queued.
         p.ExpectMessage(kOthersRetry, ui::Answer::No);
     },
     {}, false},

    // Refusals before the department is looked at.
    {"WithoutTheRightRefusedAndUnticked", kCreditPatient, QStringLiteral("PT"),
     [](OtherDepartmentsTest& t) { t.WithoutRight(QStringLiteral("1")); },
     Expect({QStringLiteral("Sorry, you don't have access right to Request Exams.")}), {}, false},
    {"ClosedAccountKeepsTheTick", kCreditPatient, QStringLiteral("CT"),
     [](OtherDepartmentsTest&) {
         // A billing date on the patient's row closes the account. It is set after the chart has
         // opened, so the refusal depends on what the database holds at the click.
         Db().Execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET BillingDate = GETDATE() WHERE IDNum = '2612001'"));
     },
     Expect({ChartCommandsTest::ClosedAccount()}), {}, true},
    {"ClearedDepartmentRefusedAndUnticked", kCreditPatient, QStringLiteral("HS"),
     [](OtherDepartmentsTest&) { OtherDepartmentsTest::ClearedBy(kCreditPatient, QStringLiteral("HS")); },
     Expect({ChartCommandsTest::Cleared(QStringLiteral("Heart Station Department"),
                                        QStringLiteral("If you have requests to make, notify"))}),
     {}, false},
    {"ClearedCtScanKeepsItsTwoBlanks", kCreditPatient, QStringLiteral("CT"),
     [](OtherDepartmentsTest&) { OtherDepartmentsTest::ClearedBy(kCreditPatient, QStringLiteral("CT")); },
     Expect({ChartCommandsTest::Cleared(QStringLiteral("CT-Scan  Department"),
                                        QStringLiteral("If you have requests to make, notify"))}),
     {}, false},
    {"FinalDischargeOrderKeepsTheTick", QStringLiteral("2612008"), QStringLiteral("MR"), {},
     [](ScriptedPrompter& p, frmFinal& chart) {
         // The message contains the patient's name as the chart shows it, so it is put together
         // when the script runs and not in the table.
         p.ExpectMessage(QStringLiteral("Final discharge order was already sent for ") + chart.txtPatient->text() +
                         QLatin1Char('.'));
     },
     {}, true},
    {"MriWithoutThePatientsRowDoesNothing", kCreditPatient, QStringLiteral("MR"),
     [](OtherDepartmentsTest&) {
         // Without this row the click stops silently: no message is queued, no window may open,
         // and the tick stays.
         Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '2612001'"));
     },
     {}, {}, true},
};

// Joins the fixture with the case table; the fixture itself stays free of parameters so the single
// tests can use TEST_F.
class DepartmentDispatch : public OtherDepartmentsTest, public ::testing::WithParamInterface<DispatchCase> {};

// Opens the chart, applies the case's setup, queues its prompts and ticks the department, then
// compares the windows opened, their inputs, the tick left behind and, where the case names one,
// the supervisor.
TEST_P(DepartmentDispatch, OpensTheDepartmentsFormOrRefuses) {
    const DispatchCase& c = GetParam();
    frmFinal* chart = Open(c.IdNum);
    ASSERT_NE(chart, nullptr);
    if (c.setup) c.setup(*this);
    QListWidgetItem* item = Department(chart, c.code);
    ASSERT_NE(item, nullptr) << c.code.toStdString();
    // Kept before the tick, because a checklist receives this text and the placeholder in the
    // table is replaced by it below.
    const QString itemText = item->text();
    if (c.script) c.script(prompter(), *chart);
    // The change of the check state stands for the nurse's click and runs the whole exchange, so
    // the prompts have to be queued by now.
    item->setCheckState(Qt::Checked);

    // Must be an ASSERT: the loop indexes opened by the expected count and would run past its end
    // if fewer windows had opened.
    ASSERT_EQ(opened.size(), c.opens.size()) << OpenedWindows().join(u',').toStdString();
    for (size_t i = 0; i < c.opens.size(); ++i) {
        EXPECT_EQ(opened[i].window, c.opens[i].window);
        // A copy, because the case is shared and constant while the placeholder has to be filled
        // in for this chart.
        QVariantMap inputs = c.opens[i].inputs;
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            if (it.value() == kItemText) it.value() = itemText;
        // The rehabilitation request takes the patient's details from the chart's own boxes. The
        // table cannot know them, so its empty map is replaced here by what the boxes show.
        if (c.opens[i].window == QStringLiteral("frmPTRequestEntry"))
            inputs = {{QStringLiteral("PName"), chart->txtPatient->text()},
                      {QStringLiteral("AdmMD"), chart->txtDoctor1->text()},
                      {QStringLiteral("AtnMD"), chart->txtDoctor2->text()},
                      {QStringLiteral("ID"), c.IdNum},
                      {QStringLiteral("Hosp"), chart->txtPno->text()},
                      {QStringLiteral("Room"), chart->txtRoom->text()},
                      {QStringLiteral("AdmDate"), chart->txtDateAdmitted->text()},
                      {QStringLiteral("Bdate"), chart->txtDob->text()},
                      {QStringLiteral("Sex"), chart->txtSex->text()},
                      {QStringLiteral("Age"), chart->txtAge->text()}};
        EXPECT_EQ(opened[i].inputs, inputs) << opened[i].window.toStdString();
        EXPECT_FALSE(opened[i].statBypass); // the other departments never switch the STAT mode on
    }
    EXPECT_EQ(Ticked(chart, c.code), c.tickedAfter);
    // Checked only where the case names a supervisor; the other cases say nothing about who was
    // validated last.
    if (!c.validatedUser.isEmpty()) EXPECT_EQ(ValidatedUserID, c.validatedUser);
}

// The case's name becomes part of the test's name, so names in the table must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Departments, DepartmentDispatch, ::testing::ValuesIn(kDispatch),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

// Stay 2612008 has a final discharge order, which refuses a tick but leaves it standing. That
// makes it possible to try the untick, first with no clearance on file and then with one.
TEST_F(OtherDepartmentsTest, UntickingRunsTheChecksButSaysNothingOfTheDischargeOrder) {
    frmFinal* chart = Open(QStringLiteral("2612008"));
    ASSERT_NE(chart, nullptr);
    prompter().ExpectMessage(QStringLiteral("Final discharge order was already sent for ") +
                             chart->txtPatient->text() + QLatin1Char('.'));
    Department(chart, QStringLiteral("CT"))->setCheckState(Qt::Checked);
    ASSERT_TRUE(Ticked(chart, QStringLiteral("CT")));
    // The next click takes the tick away and orders nothing; the checks run, silent for the discharge order.
    Department(chart, QStringLiteral("CT"))->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Ticked(chart, QStringLiteral("CT")));
    EXPECT_TRUE(opened.empty());

    // Ticked again, then the department clears the patient: the untick is refused by the clearance, out loud.
    prompter().ExpectMessage(QStringLiteral("Final discharge order was already sent for ") +
                             chart->txtPatient->text() + QLatin1Char('.'));
    Department(chart, QStringLiteral("CT"))->setCheckState(Qt::Checked);
    // The clearance is added between the tick and the untick, so only the second click meets it.
    ClearedBy(QStringLiteral("2612008"), QStringLiteral("CT"));
    prompter().ExpectMessage(ChartCommandsTest::Cleared(QStringLiteral("CT-Scan  Department"),
                                                        QStringLiteral("If you have requests to make, notify")));
    // The message speaks of a refusal, yet the item still ends clear and nothing is opened.
    Department(chart, QStringLiteral("CT"))->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Ticked(chart, QStringLiteral("CT")));
    EXPECT_TRUE(opened.empty());
}

// Takes back the registration that SetUp made, so the department has no window to open. The tick
// must then be undone without a message, as none is queued.
TEST_F(OtherDepartmentsTest, ChecklistNotBuiltYetOpensNothingAndLeavesTheItemClear) {
    ui::UnregisterWindow(QStringLiteral("frmPTFile"));
    frmFinal* chart = Open(kCreditPatient);
    ASSERT_NE(chart, nullptr);
    Department(chart, QStringLiteral("PT"))->setCheckState(Qt::Checked);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Ticked(chart, QStringLiteral("PT")));
}

// The STAT switch is on and the stay is on cash basis, so an offer would normally follow the
// warning. Only the warning is queued, because a supervisor's signature would have no window to
// lead to.
TEST_F(OtherDepartmentsTest, NoStatOfferForAnEntryGridNotBuiltYet) {
    ui::UnregisterWindow(QStringLiteral("frmRequest"));
    frmFinal* chart = Open(kCashPatient);
    ASSERT_NE(chart, nullptr);
    // The plain bypass is off, so the STAT offer would be the only way round left.
    Bypasses(false, true);
    prompter().ExpectMessage(CreditWarning(QStringLiteral("MRI Charges"), true));
    Department(chart, QStringLiteral("MR"))->setCheckState(Qt::Checked);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(Ticked(chart, QStringLiteral("MR")));
}

// Checks that a checklist which closes at once, and unticks its own item in doing so, leaves that
// item clear once the click has finished.
TEST_F(OtherDepartmentsTest, ChecklistsCloseGivesTheItemBackUntickedOnce) {
    frmFinal* chart = Open(kCreditPatient);
    ASSERT_NE(chart, nullptr);
    const QString itemText = Department(chart, QStringLiteral("AU"))->text();
    // Replaces the plain capture from SetUp with one that calls back into the chart, playing the
    // checklist's close. The item is passed by its text, which is what UntickOtherDepartment
    // takes.
    Capture(QStringLiteral("frmAudio"), [itemText] { ui::Forms::Find<frmFinal>()->UntickOtherDepartment(itemText); });
    Department(chart, QStringLiteral("AU"))->setCheckState(Qt::Checked);
    EXPECT_EQ(OpenedWindows(), QStringList{QStringLiteral("frmAudio")});
    EXPECT_FALSE(Ticked(chart, QStringLiteral("AU")));
    // Unticked by the checklist, it is not touched again: still one item of that text, clear.
    EXPECT_EQ(chart->lstListOthers->findItems(itemText, Qt::MatchExactly).size(), 1);
}

// ---- The exam searches ----

struct Search {
    // The button's object name, by which the test finds it on the chart.
    const char* button;
    QString code;
    QString caption;
    // The text shown when the user lacks the right to request; it differs for each search.
    QString refusal;
    QString department;
    QString charges;
    // Picks the spelling for both the STAT offer and the retry question, so the two agree within a
    // search.
    bool bypassWording;
};

// The x-ray search is the one with the "bypass" wording; the laboratory and ultrasound searches
// say "by pass".
const Search kSearchMembers[] = {
    {"cmdLabMore", QStringLiteral("LB"), QStringLiteral("Laboratory Request Entry"),
     QStringLiteral("Sorry, you don't have access right to Request Laboratory Exams."),
     QStringLiteral("Laboratory Department"), QStringLiteral("Laboratory Charges"), false},
    {"cmdUltraMore", QStringLiteral("US"), QStringLiteral("Ultrasound Request Entry"),
     QStringLiteral("Sorry, you don't have access right to Request Ultrasound Exams."),
     QStringLiteral("Ultrasound Department"), QStringLiteral("Ultrasound Charges"), false},
    {"cmdXrayMore", QStringLiteral("XR"), QStringLiteral("Xray Request Entry"),
     QStringLiteral("Sorry, you don't have access right to Request Xray Exams."), QStringLiteral("Xray Department"),
     QStringLiteral("Xray Charges"), true},
};

// The two wordings differ in two places: "continue." with "bypass" against "continue!" with "by
// pass". Neither equals the question of the departments' list, which has the full stop together
// with "by pass".
QString SearchRetry(bool bypass) {
    return bypass ? QStringLiteral("Selected transaction will not continue. \r\nAre you sure you want to bypass the "
                                   "cash basis condition if the request is really a 'STAT'?")
                  : QStringLiteral("Selected transaction will not continue! \r\nAre you sure you want to by pass the "
                                   "cash basis condition if the request is really a 'STAT'?");
}

// What stands in the way of the search. Only Cash opens the stay on cash basis; NoRight and
// Cleared start from the credit stay and are brought about after the chart has opened.
enum class Account { Credit, Cash, NoRight, Cleared };

// One course through the gate, independent of which search is pressed: the account, the two bypass
// switches, the answer to the offer and the number of windows expected.
struct SearchScenario {
    const char* name;
    Account account;
    bool plain;
    bool stat;
    // How the STAT offer goes: 0 not made, 1 accepted with a supervisor, 2 no supervisor and given up, 3 declined.
    int offer;
    // Counts the plain bypass and the STAT signature separately, so a scenario can expect two
    // openings from a single press.
    int openings;
};

// An offer is made only on cash basis with the STAT switch on. With both switches on, the plain
// bypass gives one opening and a supervisor's signature a second, hence 2; with the offer declined
// it stays at 1. With STAT alone the signature gives 1, and giving up gives 0. The first three
// scenarios have both switches on to show that these add nothing to an account on credit and do
// not override a missing right or a clearance.
const SearchScenario kSearchScenarios[] = {
    {"CreditOpensAtOnce", Account::Credit, true, true, 0, 1},
    {"WithoutTheRight", Account::NoRight, true, true, 0, 0},
    {"ClearedByTheDepartment", Account::Cleared, true, true, 0, 0},
    {"CashWithoutBypass", Account::Cash, false, false, 0, 0},
    {"CashPlainBypassOnly", Account::Cash, true, false, 0, 1},
    // Both ways round: the plain bypass opens the grid, then the STAT offer follows and may open it again.
    {"CashBothBypassesOpenTwice", Account::Cash, true, true, 1, 2},
    {"CashBothBypassesStatDeclined", Account::Cash, true, true, 3, 1},
    {"CashStatWithSupervisor", Account::Cash, false, true, 1, 1},
    {"CashStatWithoutSupervisor", Account::Cash, false, true, 2, 0},
};

struct SearchCase {
    Search member;
    SearchScenario scenario;
};

// Pairs each search with each scenario: 3 searches and 9 scenarios make 27 cases. An entry added
// to either table is picked up here.
std::vector<SearchCase> SearchCases() {
    std::vector<SearchCase> cases;
    for (const Search& m : kSearchMembers)
        for (const SearchScenario& s : kSearchScenarios) cases.push_back({m, s});
    return cases;
}

class ExamSearches : public OtherDepartmentsTest, public ::testing::WithParamInterface<SearchCase> {};

// Queues the prompts the scenario calls for, in the order the gate shows them, presses the search
// and checks the number of openings, their inputs and who signed.
TEST_P(ExamSearches, OpenTheEntryGridOfTheirDepartmentAsTheGateAllows) {
    const Search& m = GetParam().member;
    const SearchScenario& s = GetParam().scenario;
    frmFinal* chart = Open(s.account == Account::Cash ? kCashPatient : kCreditPatient);
    ASSERT_NE(chart, nullptr);
    Bypasses(s.plain, s.stat);
    auto& p = prompter();
    // The first message depends on the account and has to be queued ahead of the offer. A credit
    // account gets none.
    switch (s.account) {
    case Account::NoRight:
        WithoutRight(QStringLiteral("1"));
        p.ExpectMessage(m.refusal);
        break;
    case Account::Cleared:
        ClearedBy(kCreditPatient, m.code);
        p.ExpectMessage(Cleared(m.department, QStringLiteral("If you have requests to make, notify")));
        break;
    case Account::Cash:
        p.ExpectMessage(CashBasis(m.charges));
        break;
    case Account::Credit:
        break;
    }
    // Offer 0 queues nothing, so an offer that did appear would meet no expected prompt.
    if (s.offer == 1) {
        p.ExpectMessage(StatOffer(m.bypassWording), ui::Answer::Yes);
        AnswerSupervisor(p, QStringLiteral("HN2001"), QStringLiteral("head1"));
    } else if (s.offer == 2) {
        p.ExpectMessage(StatOffer(m.bypassWording), ui::Answer::Yes);
        // The window closes unsigned and the retry is answered No, which must leave the search
        // without an opening by this route.
        CloseSupervisor(p);
        p.ExpectMessage(SearchRetry(m.bypassWording), ui::Answer::No);
    } else if (s.offer == 3) {
        p.ExpectMessage(StatOffer(m.bypassWording), ui::Answer::No);
    }
    auto* button = chart->findChild<QPushButton*>(QString::fromLatin1(m.button));
    ASSERT_NE(button, nullptr);
    // click() does nothing on a disabled button, so without this check a greyed search would pass
    // as a correct refusal in the scenarios that expect no opening.
    ASSERT_TRUE(button->isEnabled());
    button->click();

    ASSERT_EQ(static_cast<int>(opened.size()), s.openings) << OpenedWindows().join(u',').toStdString();
    // Where the grid opens twice, both openings must have the same title and department.
    for (const auto& o : opened) {
        EXPECT_EQ(o.window, QStringLiteral("frmRequest"));
        EXPECT_EQ(o.inputs, EntryGrid(m.caption, m.code));
        EXPECT_FALSE(o.statBypass);
    }
    // Only an accepted offer goes through a supervisor, so the validated user is checked for that
    // answer alone.
    if (s.offer == 1) EXPECT_EQ(ValidatedUserID, kHeadSupervisor);
}

INSTANTIATE_TEST_SUITE_P(Members, ExamSearches, ::testing::ValuesIn(SearchCases()),
                         [](const ::testing::TestParamInfo<SearchCase>& info) {
                             // The department code in front keeps the names apart, since the
                             // scenarios repeat for each search: LBCreditOpensAtOnce,
                             // USCreditOpensAtOnce, XRCreditOpensAtOnce.
                             return info.param.member.code.toStdString() + info.param.scenario.name;
                         });

// The three buttons depend on whether frmRequest is registered. The registration is taken back
// before the chart opens, so they start out greyed.
TEST_F(OtherDepartmentsTest, SearchesStayGreyedUntilTheEntryGridIsBuilt) {
    ui::UnregisterWindow(QStringLiteral("frmRequest"));
    frmFinal* chart = Open(kCreditPatient);
    ASSERT_NE(chart, nullptr);
    for (QPushButton* b : {chart->cmdLabMore, chart->cmdUltraMore, chart->cmdXrayMore}) EXPECT_FALSE(b->isEnabled());
    Capture(QStringLiteral("frmRequest"));
    // Registering the window does not by itself change a chart that is already open; this call
    // looks again and enables the buttons without reopening it.
    chart->EnableExamSearches();
    for (QPushButton* b : {chart->cmdLabMore, chart->cmdUltraMore, chart->cmdXrayMore}) EXPECT_TRUE(b->isEnabled());
}

} // namespace
