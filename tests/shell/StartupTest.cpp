/*
 * Starts the station's main window inside the test process and follows a run from sign-in, through
 * the creation of its components and timers, to its release. MDIForm_Load() runs the modal sign-in
 * itself and returns false when the run has ended, so sign-in handlers and expected messages are
 * queued before the call. Settings are likewise written to the database before the start that
 * reads them. What a start creates is held in modGlobals, and the tests of failed starts and of
 * closing check that it is emptied again.
 */
#include "MainWindowFixture.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/KeyPress.h"
#include "components/clsCF4.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "components/frmLogin.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/agent/Agent.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HelpWindow.h"
#include "Gestures.h"
#include <QApplication>
#include <QTextBrowser>
#include "shell/ReportWrapper.h"
#include "shell/frmSplash.h"
#include "shell/mdiICUMenu.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <sqlite3.h>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QToolButton>

using components::frmLogin;

namespace {

using Startup = MainWindowTest;

// The modal sign-in opens and closes inside MDIForm_Load(), so its handler has to be queued first.
// ASSERT is used on the result because the panels and the log below mean nothing after a refused
// start.
TEST_F(Startup, NurseSignsInAndTheMainWindowShowsWhoAndWhere) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    ASSERT_TRUE(menu->MDIForm_Load());

    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Tavrel - Intensive Care Unit 8.0.106"));
    EXPECT_EQ(menu->Panel(1)->text(), QStringLiteral("USER'S INITIAL "));
    EXPECT_EQ(menu->Panel(2)->text(), QStringLiteral("MSD"));
    EXPECT_EQ(menu->Panel(3)->text(), QStringLiteral("Dela Cruz, Maria Santos"));
    // The clock panels can be compared with literals because the station's time is FixedNow(), the
    // same moment checked below in ServerNow and in the log row's Transdate.
    EXPECT_EQ(menu->Panel(6)->text(), QStringLiteral("09:30 AM"));
    EXPECT_EQ(menu->Panel(7)->text(), QStringLiteral("12/12/2026"));
    // The demo station names its own database as the live server.
    EXPECT_EQ(menu->Panel(8)->text(), QStringLiteral("Server Name : LIVE SERVER"));
    EXPECT_EQ(modGlobals::StationCode, QStringLiteral("ICU"));
    EXPECT_EQ(modGlobals::StationName, QStringLiteral("Intensive Care Unit"));
    EXPECT_EQ(modGlobals::ServerNow, FixedNow());
    EXPECT_TRUE(modGlobals::ExternalObjectsReady);
    EXPECT_EQ(modGlobals::Db().CommandTimeout(), 120);

    const db::Recordset log = modGlobals::Db().Open(QStringLiteral("SELECT * FROM STATION..tbStationLogs"));
    // A start that signs in writes one log row; the starts that end early are checked with
    // LogRows() at 0.
    ASSERT_EQ(log.RecordCount(), 1);
    EXPECT_EQ(log.Fields(QStringLiteral("Idnum")).Text(), QStringLiteral("N1001"));
    EXPECT_EQ(log.Fields(QStringLiteral("Remarks")).Text(), QStringLiteral("Log In: Version: 8.0.106"));
    EXPECT_EQ(log.Fields(QStringLiteral("UserID")).Text(), QStringLiteral("N1001"));
    EXPECT_EQ(log.Fields(QStringLiteral("StationID")).Text(), QStringLiteral("ICU"));
    EXPECT_EQ(log.Fields(QStringLiteral("Transdate")).DateTime(), FixedNow());
}

// A test acts on a station whose start has finished: nothing of the start (the splash a second after sign-in) is left
// to come in the middle of what the test does, however slow the machine.
TEST_F(Startup, AStartedStationHasNothingOfItsStartLeftToCome) {
    // StartSignedIn() leaves the one-shot step behind it, whereas LoadSignedIn() returns with
    // Timer1 still armed. Tests of the step itself need the latter.
    mdiICUMenu* menu = StartSignedIn();
    EXPECT_FALSE(menu->Timer1->isActive());
    prompter().VerifyDone();
}

// A cancelled sign-in has to leave no trace: no station code, no components marked ready and no
// log row, besides the false that tells the caller to end.
TEST_F(Startup, NoSignInEndsTheRunWithConnectionFailed) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<frmLogin>([](frmLogin& d) { d.cmdCancel->click(); });
    prompter().ExpectMessage(QStringLiteral("Connection Failed"));
    EXPECT_FALSE(menu->MDIForm_Load());
    EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification"));
    EXPECT_FALSE(modGlobals::ExternalObjectsReady);
    EXPECT_TRUE(modGlobals::StationCode.isEmpty());
    EXPECT_EQ(LogRows(), 0);
}

TEST_F(Startup, SecondCopyIsRefusedBeforeAnySignIn) {
    QLockFile running(LockPath());
    // The test holds the lock file as a running first copy would. tryLock(0) does not wait, so a
    // lock already taken fails the test at once.
    ASSERT_TRUE(running.tryLock(0));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectMessage(QStringLiteral("Program is already loaded."));
    // No sign-in handler is queued here, and CurrentUser is still null afterwards: the lock is
    // tested before the user component is used.
    EXPECT_FALSE(menu->MDIForm_Load());
    EXPECT_EQ(modGlobals::CurrentUser, nullptr);
    // Released by hand, because the lock would otherwise last until the end of the test and refuse
    // the second start below as well.
    running.unlock();

    // Once the first copy has ended, the program starts again.
    prompter().ExpectModal<frmLogin>(SignInAs(QStringLiteral("HN2001"), QStringLiteral("head1")));
    auto* again = ui::Forms::Load<mdiICUMenu>();
    EXPECT_TRUE(again->MDIForm_Load());
}

TEST_F(Startup, ComponentThatIsNotRegisteredEndsTheProgram) {
    // Components are created by their registered name, so taking the name out before the start
    // makes the creation fail.
    components::Unregister(QStringLiteral("Tavrel_User.clsCurrentuser"));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectMessage(QStringLiteral("Cannot create object Tavrel_User.clsCurrentuser. Register this DLL."));
    EXPECT_FALSE(menu->MDIForm_Load());
    EXPECT_EQ(LogRows(), 0);
}

// A start ended by a component that cannot be created leaves nothing that would end the next start's sign-in dialog
// before the nurse answers it.
TEST_F(Startup, AfterAStartEndedByAMissingComponentTheNextStartSignsIn) {
    components::Unregister(QStringLiteral("Tavrel_User.clsCurrentuser"));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectMessage(QStringLiteral("Cannot create object Tavrel_User.clsCurrentuser. Register this DLL."));
    EXPECT_FALSE(menu->MDIForm_Load());
    // The window of the failed start goes first, so that the next start works on a newly loaded
    // one.
    ui::Forms::DestroyAll();

    // Puts back the component taken out above; without it the second start would end with the same
    // message.
    RegisterSignIn();
    EXPECT_NE(StartSignedIn(), nullptr);
    EXPECT_TRUE(modGlobals::CurrentUser && modGlobals::CurrentUser->Connected());
}

TEST_F(Startup, ClosingTheMainWindowUnloadsEveryWindowAndReleasesTheConnection) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    ASSERT_TRUE(menu->MDIForm_Load());
    // With the main window these two plain widgets make three registered forms, and one is left
    // after the close.
    ui::Forms::Add(new QWidget);
    ui::Forms::Add(new QWidget);
    menu->close();
    EXPECT_EQ(ui::Forms::Count(), 1);
    EXPECT_EQ(modGlobals::CurrentUser, nullptr);
    // The lock is released with the run.
    QLockFile next(LockPath());
    EXPECT_TRUE(next.tryLock(0));
}

using ServerLabel = QuellmarTest;

// The embedded database goes by the name EMBEDDED, so the rows place that name in the live
// setting, the test setting, both or neither. With HideServerIP at "0" the name itself is shown.
// With "1", live OTHER and test EMBEDDED, the live comparison fails, the test one matches and the
// label is TEST SERVER.
TEST_F(ServerLabel, NamesTheServerOrHidesItBehindLiveOrTest) {
    struct Case {
        const char* hide;
        const char* live;
        const char* test;
        const char* label;
    } cases[] = {
        {"0", "EMBEDDED", "", "EMBEDDED"},
        {"1", "EMBEDDED", "OTHER", "LIVE SERVER"},
        {"1", "OTHER", "EMBEDDED", "TEST SERVER"},
        {"1", "EMBEDDED", "EMBEDDED", "LIVE SERVER"}, // both the same: live wins
        {"1", "embedded", "", "UNKNOWN SERVER"},      // exact, case-sensitive comparison
        {"1", "", "", "UNKNOWN SERVER"},
    };
    for (const auto& c : cases) {
        // Deleting first leaves one row for each of the three settings, whatever the demo data or
        // the previous round had put there.
        Db().Execute(QStringLiteral(
            "DELETE FROM STATION..tbNurseSetup WHERE Field IN ('HideServerIP', 'LiveServerIP', 'TestServerIP')"));
        Db().Execute(
            QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('HideServerIP', ?, '1'), "
                           "('LiveServerIP', ?, '1'), ('TestServerIP', ?, '1')"),
            {QString::fromUtf8(c.hide), QString::fromUtf8(c.live), QString::fromUtf8(c.test)});
        // Reloaded after the rows have changed, so that ServerLabel() does not answer from the
        // parameters of the round before.
        clsParameters::Shared().LoadParameters();
        EXPECT_EQ(mdiICUMenu::ServerLabel(), QString::fromUtf8(c.label)) << c.hide << " " << c.live << " " << c.test;
    }
}

} // namespace

namespace {

using StartupSteps = MainWindowTest;

TEST_F(StartupSteps, TheDemoStationStartsTheWatchesItsSettingsAskFor) {
    // Loaded without the one-shot step, so that Timer1 can still be seen armed among the others.
    mdiICUMenu* menu = LoadSignedIn();
    const struct {
        QTimer* timer;
        bool on;
    } timers[] = {
        {menu->tmrServerTime, true},
        {menu->tmrRoomTransfer, true},
        {menu->tmrComm, false},
        {menu->tmrButton, true},
        {menu->tmrLBAbnormal, true},
        {menu->tmrPlayPanicValue, true}, // the demo's panic value
        {menu->tmrRevokedRequests, true},
        {menu->tmrNewPatients, true},
        {menu->tmrChkDischarge, false},
        {menu->tmrDischarge, false},
        {menu->tmrDCRInstructions, false},
        {menu->tmrDCRInsMeds, false},
        {menu->tmrChkClaimSlip, false},
        {menu->tmrClaimSlip, false},
        {menu->tmrNotice, false},
        {menu->Timer1, true},
    };
    for (const auto& t : timers)
        EXPECT_EQ(t.timer->isActive(), t.on) << t.timer->objectName().toStdString();
    // Intervals are in milliseconds: tmrRoomTransfer fires every 10 seconds, tmrButton 20 times a
    // second (1000 / 50).
    EXPECT_EQ(menu->tmrRoomTransfer->interval(), 10000);
    EXPECT_EQ(menu->tmrButton->interval(), 50);
    EXPECT_EQ(menu->Timer1->interval(), 1000);
    EXPECT_FALSE(modGlobals::OfferExcelExport);
    EXPECT_FALSE(menu->cmdNewPatients->isVisible());
    // The merlin character waits hidden; the station's help pages are set.
    ASSERT_NE(menu->Agent1->Characters(QStringLiteral("merlin")), nullptr);
    EXPECT_FALSE(menu->Agent1->Characters(QStringLiteral("merlin"))->IsShown());
    EXPECT_TRUE(ui::HelpFile().endsWith(QStringLiteral("/help/index.html")));
    // Every window shows the program's icon; F1 opens the help from any window.
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(menu->windowIcon().isNull());
    // The one-shot step's second passes here, by the test's hand: the splash it shows never comes in the middle of
    // the key presses below, however slow the machine.
    FinishStart(menu);
    gesture::Show(menu);
    gesture::Press(Qt::Key_F1);
    ui::HelpWindow* help = nullptr;
    // The help window is not handed to the test, so it is looked for among the top-level widgets.
    // Only a visible one counts, since a hidden window would not prove that F1 opened it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = dynamic_cast<ui::HelpWindow*>(w); h && h->isVisible()) help = h;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->browser()->source().toString().endsWith(QStringLiteral("help/index.html")));
    help->close();
}

TEST_F(StartupSteps, AtTheResultsSiteTheCommunicationWatchRunsAndReportsOfferExcel) {
    // Written before the start, which decides by the client's name. On the demo station above, the
    // same timer is off and OfferExcelExport is false.
    Setup(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = 'JUF'"));
    mdiICUMenu* menu = StartSignedIn();
    EXPECT_TRUE(menu->tmrComm->isActive());
    EXPECT_TRUE(modGlobals::OfferExcelExport);
}

TEST_F(StartupSteps, EveryComponentIsCreatedAndGivenTheConnection) {
    StartSignedIn();
    using namespace modGlobals;
    // ASSERT rather than EXPECT: the lines below dereference these pointers, and a null one would
    // bring down the whole test program instead of failing this test.
    ASSERT_TRUE(PatientSearch && DrugLookup && DrugListPicker && DrugCSRListPicker && LabResultViewer && KeyFilter &&
                CodeSearch && ICDSearch && NurseRequestService && NurseResultsService &&
                NurseConfinementResultsService && NurseConfinementService && ChargeSlipList && IssuedMedicinesList &&
                PatientInfo);
    EXPECT_EQ(HistopathRequest, nullptr); // the station does not show the histopathology request
    EXPECT_TRUE(PatientSearch->HasConnection());
    for (const components::ConnectionTextComponent* c :
         std::initializer_list<const components::ConnectionTextComponent*>{
             DrugLookup.get(), DrugListPicker.get(), DrugCSRListPicker.get(), PatientInfo.get(),
             IssuedMedicinesList.get(), ChargeSlipList.get()})
        EXPECT_TRUE(c->HasConnection());
    // These two are compared by pointer: they have to work on the very connection that CurrentUser
    // hands out, not on a second one.
    EXPECT_EQ(ICDSearch->ActiveConnection, CurrentUser->sqlconnection());
    EXPECT_EQ(CodeSearch->Connection, CurrentUser->sqlconnection());
    EXPECT_TRUE(CodeSearch->SearchMode);
    EXPECT_TRUE(CodeSearch->ClassesInitialized());
    EXPECT_EQ(CodeSearch->CompanyName, HospitalName);
    EXPECT_FALSE(DrugCSRListPicker->DrugsOrCSR);
    // The demo hospital lists drugs by their generic names; the supply picker keeps the brand list.
    EXPECT_TRUE(DrugListPicker->ByGeneric);
    EXPECT_FALSE(DrugCSRListPicker->ByGeneric);
    // The global refers to the same object that the user's class collection holds, so a separately
    // created form would fail here.
    EXPECT_EQ(CF4Form, CurrentUser->TAVRELClasses().clsCF4());
    EXPECT_TRUE(CurrentUser->TAVRELClasses().UseClasses);
}

TEST_F(StartupSteps, ByBrandTheSupplyPickerWorksOnTheDrugPickersConnection) {
    // Turning the setting off changes ByGeneric of the drug picker from true to false. The supply
    // picker, false in both cases, must still end up with a connection.
    Setup(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET Bygeneric = 0"));
    StartSignedIn();
    EXPECT_FALSE(modGlobals::DrugListPicker->ByGeneric);
    EXPECT_TRUE(modGlobals::DrugCSRListPicker->HasConnection());
    EXPECT_FALSE(modGlobals::DrugCSRListPicker->DrugsOrCSR);
}

// A drug catalogue that cannot work on the connection it is given.
class RefusingDrugCatalogue : public components::clsDrug {
public:
    // Refuses without calling the base class, so HasConnection() stays false for this component.
    bool InitConnection(const QString&) override { return false; }
};

TEST_F(StartupSteps, AComponentThatRefusesTheConnectionIsNamedAndTheOthersStillGetIt) {
    // Replaces the factory under the same name and has to come before MDIForm_Load(), which
    // creates the components by name.
    components::Register(QStringLiteral("Halvorin.clsDrug"), [] { return std::make_shared<RefusingDrugCatalogue>(); });
    prompter().ExpectModal<components::frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    prompter().ExpectMessageContaining(QStringLiteral("Halvorin.clsDrug"));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    // The refusal costs one message naming the component; the load still returns true and the
    // other components are connected.
    EXPECT_TRUE(menu->MDIForm_Load());
    EXPECT_FALSE(modGlobals::DrugLookup->HasConnection());
    EXPECT_TRUE(modGlobals::ChargeSlipList->HasConnection());
    EXPECT_TRUE(modGlobals::IssuedMedicinesList->HasConnection());
    EXPECT_FALSE(modGlobals::DrugCSRListPicker->DrugsOrCSR);
    // The armed one-shot timer shows that the start went on to its end after the refusal.
    EXPECT_TRUE(menu->Timer1->isActive());
}

class RefusingPatientRecord : public components::clsPatientSearch {
public:
    bool InitConnection(db::Connection*, QString&) override { return false; }
};

// Unlike the drug catalogue, the patient record is required. Its refusal makes the load return
// false, and the user who has just signed in is released again.
TEST_F(StartupSteps, WithoutThePatientRecordTheRunEndsInOrder) {
    components::Register(QStringLiteral("Quorvel.clsPatientSearch"),
                         [] { return std::make_shared<RefusingPatientRecord>(); });
    prompter().ExpectModal<components::frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    prompter().ExpectMessageContaining(QStringLiteral("Quorvel.clsPatientSearch"));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    EXPECT_FALSE(menu->MDIForm_Load());
    EXPECT_EQ(modGlobals::CurrentUser, nullptr);
    EXPECT_EQ(modGlobals::PatientSearch, nullptr);
    // Had the timer been armed, the splash would still come up after the run had ended.
    EXPECT_FALSE(menu->Timer1->isActive());
}

TEST_F(StartupSteps, TheOneShotStepShowsTheSplashAndOpensThePatientList) {
    int lists = 0;
    // Takes the place of the patient list: it counts how often it is opened and returns an empty
    // result through the comma expression.
    ui::RegisterWindow(QStringLiteral("frmSearch"), [&](const QVariantMap&) { return ++lists, QVariantMap(); });
    mdiICUMenu* menu = LoadSignedIn();
    // Timer1_Timer() shows the splash modally, so the handler that closes it is queued before the
    // step is run by hand.
    prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
    menu->Timer1_Timer();
    EXPECT_FALSE(menu->Timer1->isActive());
    EXPECT_EQ(lists, 1);
    // The registered window holds a reference to the local counter, so it is taken out before the
    // counter goes out of scope.
    ui::UnregisterWindow(QStringLiteral("frmSearch"));
}

TEST_F(StartupSteps, NursesWhoMayDischargeGetTheGenieUnlessItIsSwitchedOff) {
    // The genie needs both the permission and a disable setting of "0": {1, "0"} loads it, {1,
    // "1"} is switched off, and {0, "0"} lacks the permission.
    const struct {
        int allow;
        const char* disableGenie;
        bool genie;
    } cases[] = {{1, "0", true}, {1, "1", false}, {0, "0", false}};
    for (const auto& c : cases) {
        Setup(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsAllowNurseToDischarge = ?"), {c.allow});
        Setup(QStringLiteral("DELETE FROM STATION..tbNurseSetup WHERE Field = 'ICUDisableGenie'"));
        Setup(QStringLiteral(
                  "INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES ('ICUDisableGenie', ?, '1')"),
              {QString::fromLatin1(c.disableGenie)});
        // Both the shared globals and the loaded parameters would carry the previous round into
        // this one, so they are cleared before the start reads the new rows.
        modGlobals::ResetSharedState();
        clsParameters::Shared().Reset();
        mdiICUMenu* menu = LoadSignedIn();
        prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
        menu->Timer1_Timer();
        // The flag and the character itself are checked separately, because they must agree.
        EXPECT_EQ(modGlobals::AgentCharacterLoaded, c.genie) << c.allow << c.disableGenie;
        EXPECT_EQ(menu->Agent1->Characters(QStringLiteral("genie")) != nullptr, c.genie);
        // Ends this round's run before its window is destroyed, so that the next round can start
        // afresh.
        menu->close();
        ui::Forms::DestroyAll();
    }
}

// ---- every way out lets go of the run -------------------------------------------------------------------------

void ExpectRunReleased() {
    using namespace modGlobals;
    // Used after starts that stopped midway as well as after finished runs, so the pointers must
    // be null whether or not the component had been created. ExternalObjectsReady has to fall with
    // them, or it would announce components that are gone.
    EXPECT_EQ(CurrentUser, nullptr);
    EXPECT_EQ(PatientSearch, nullptr);
    EXPECT_EQ(CodeSearch, nullptr);
    EXPECT_EQ(KeyFilter, nullptr);
    EXPECT_EQ(DrugLookup, nullptr);
    EXPECT_EQ(NurseRequestService, nullptr);
    EXPECT_EQ(CF4Form, nullptr);
    EXPECT_FALSE(ExternalObjectsReady);
}

using WaysOut = MainWindowTest;

TEST_F(WaysOut, CancelledSignIn) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    prompter().ExpectModal<frmLogin>([](frmLogin& d) { d.cmdCancel->click(); });
    prompter().ExpectMessage(QStringLiteral("Connection Failed"));
    EXPECT_FALSE(menu->MDIForm_Load());
    ExpectRunReleased();
    // Cancelling counts as an ordinary end with code 0, while three wrong access codes give
    // kSignInRefused and a component that cannot be created gives 1.
    EXPECT_EQ(menu->ExitCode(), 0);
}

TEST_F(WaysOut, ThreeWrongAccessCodes) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    // One handler makes all three tries, because a wrong code does not end the dialog's showing.
    prompter().ExpectModal<frmLogin>([](frmLogin& d) {
        for (int i = 0; i < 3; ++i) {
            d.txtUserID->setText(QStringLiteral("N1001"));
            d.txtPassword->setText(QStringLiteral("wrong"));
            d.cmdOK->click();
        }
    });
    // Five messages are due in all: one for each of the three tries, the refusal after the third,
    // and the same closing message as for a cancelled sign-in.
    for (int i = 0; i < 3; ++i)
        prompter().ExpectMessage(QStringLiteral("Invalid user ID or access code."));
    prompter().ExpectMessageContaining(QStringLiteral("The sign-in was refused after three tries"));
    prompter().ExpectMessage(QStringLiteral("Connection Failed"));
    EXPECT_FALSE(menu->MDIForm_Load());
    ExpectRunReleased();
    EXPECT_EQ(menu->ExitCode(), mdiICUMenu::kSignInRefused);
}

// The components of a run that ended without its shutdown (a test's, or a start cut short) do not outlive it: the
// next run's lookups never reach a connection that is gone.
TEST_F(WaysOut, AFreshStartKeepsNoComponentOfTheRunBefore) {
    StartSignedIn();
    // Shows that the start did create components; the null checks below would otherwise pass on a
    // run that had none.
    ASSERT_NE(modGlobals::ICDSearch, nullptr);
    // Called with the main window still open, so the clearing does not depend on the window's own
    // shutdown.
    modGlobals::ResetSharedState();
    using namespace modGlobals;
    // The cast to const void* lets pointers to unrelated component types share one list.
    for (const void* c : {(const void*)DrugListPicker.get(), (const void*)DrugCSRListPicker.get(),
                          (const void*)DrugLookup.get(), (const void*)LabResultViewer.get(), (const void*)ICDSearch.get(),
                          (const void*)NurseRequestService.get(), (const void*)NurseResultsService.get(),
                          (const void*)ChargeSlipList.get(), (const void*)IssuedMedicinesList.get(),
                          (const void*)PatientInfo.get(), (const void*)KeyFilter.get(), (const void*)CodeSearch.get(),
                          (const void*)CF4Form.get(), (const void*)PatientSearch.get()})
        EXPECT_EQ(c, nullptr);
}

TEST_F(WaysOut, ExitApplication) {
    mdiICUMenu* menu = LoadSignedIn();
    prompter().ExpectModal<frmSplash>([](frmSplash& s) { s.Timer1_Timer(); });
    // The step is run so that there is a genie to unload; without it the checks at the end would
    // prove nothing.
    menu->Timer1_Timer();
    menu->mnuExitApps->trigger();
    ExpectRunReleased();
    EXPECT_EQ(menu->ExitCode(), 0);
    // A server-time tick after the release would find no connection to ask, so the timer has to be
    // stopped.
    EXPECT_FALSE(menu->tmrServerTime->isActive());
    // The genie the one-shot step loaded is unloaded with the run.
    EXPECT_EQ(menu->Agent1->Characters(QStringLiteral("genie")), nullptr);
    EXPECT_FALSE(modGlobals::AgentCharacterLoaded);
    for (auto* s : {modGlobals::NurseRequestService.get()})
        EXPECT_EQ(s, nullptr);
}

TEST_F(WaysOut, AComponentThatCannotBeCreatedAtStartUp) {
    // The sign-in still succeeds here, so the user and connection exist when the creation fails.
    // The release must therefore also cover what was made before the failure.
    components::Unregister(QStringLiteral("Sendrak.Patient"));
    prompter().ExpectModal<frmLogin>(SignInAs(QStringLiteral("N1001"), QStringLiteral("nurse1")));
    prompter().ExpectMessage(QStringLiteral("Cannot create object Sendrak.Patient. Register this DLL."));
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    EXPECT_FALSE(menu->MDIForm_Load());
    ExpectRunReleased();
    EXPECT_EQ(menu->ExitCode(), 1);
}

TEST_F(WaysOut, AComponentThatCannotBeCreatedInsideAMenuCommand) {
    // The start does not create this component, so it succeeds without it and the failure first
    // comes inside the command.
    components::Unregister(QStringLiteral("Zembrach.clsOpenConnection"));
    mdiICUMenu* menu = StartSignedIn();
    menu->RegisterMenuCommand(QStringLiteral("mnuSOA"), [menu] {
        menu->CreateExternalObject(QStringLiteral("Zembrach.clsOpenConnection"), QString());
    });
    prompter().ExpectMessage(QStringLiteral("Cannot create object Zembrach.clsOpenConnection. Register this DLL."));
    // The result is true although the run ended inside the command, so a caller learns of the
    // failure from ExitCode(), not from here.
    EXPECT_TRUE(menu->RunMenuCommand(QStringLiteral("mnuSOA")));
    ExpectRunReleased();
    EXPECT_EQ(menu->ExitCode(), 1);
}

TEST_F(WaysOut, NurseActivityServicesEndTheirWorkBeforeRelease) {
    mdiICUMenu* menu = StartSignedIn();
    // These copies keep the two services alive after close() has emptied the globals, so that they
    // can still be asked whether they were terminated.
    const std::shared_ptr<components::clsRequest> requests = modGlobals::NurseRequestService;
    const std::shared_ptr<components::clsResults> results = modGlobals::NurseResultsService;
    menu->close();
    EXPECT_TRUE(requests->Terminated());
    EXPECT_TRUE(results->Terminated());
}

} // namespace

namespace {

using MainWindowFrame = MainWindowTest;

TEST_F(MainWindowFrame, ActivatingShowsTheNextChargeSlipNumber) {
    mdiICUMenu* menu = StartSignedIn();
    menu->MDIForm_Activate();
    // lblCS[0] holds the caption and lblCS[1] the number. The number appears as it is stored, with
    // nothing added: 1240 in the table shows as 1240.
    EXPECT_EQ(menu->lblCS[1]->text(), QStringLiteral("1234"));
    EXPECT_EQ(menu->lblCS[0]->text(), QStringLiteral("Next Charge Slip #"));
    // A number the other station took meanwhile shows at the next activation.
    Db().Execute(QStringLiteral("UPDATE STATION..tbICUChargeSlip SET ChargeSlip = 1240"));
    menu->MDIForm_Activate();
    EXPECT_EQ(menu->lblCS[1]->text(), QStringLiteral("1240"));
}

TEST_F(MainWindowFrame, AfterADisplayChangeTheActiveWindowFitsTheWorkArea) {
    mdiICUMenu* menu = StartSignedIn();
    menu->resize(800, 600);
    menu->show();
    auto* child = new QWidget;
    QMdiSubWindow* sub = menu->mdiArea->addSubWindow(child);
    // Away from the corner and larger than the 800 by 600 main window, so both the position and
    // the size have to change.
    sub->setGeometry(40, 30, 3000, 2000);
    sub->show();
    menu->mdiArea->setActiveSubWindow(sub);
    menu->SysInfo1_DisplayChanged();
    // A subwindow's geometry is given in the coordinates of the area's viewport, so the two
    // rectangles can be compared directly.
    const QRect work = menu->mdiArea->viewport()->rect();
    EXPECT_EQ(sub->geometry().left(), work.left());
    EXPECT_EQ(sub->geometry().width(), work.width());
    EXPECT_EQ(sub->geometry().top(), work.top());
    EXPECT_EQ(sub->geometry().height(), work.height());
}

// A save waiting behind another workstation's lock: the wait cursor at once, after a second a line in the status
// bar, both gone once the save went through.
TEST_F(MainWindowFrame, AWaitOnTheDatabaseShowsTheWaitCursorAndAfterASecondAStatusLine) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QDir(DataFolder()).filePath(QStringLiteral("STATION.db")).toUtf8().constData(), &other), SQLITE_OK);
    // An exclusive transaction on a second SQLite handle keeps the file locked until its rollback,
    // so the insert below has to wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The hooks in force with the main window loaded. They are kept so that the test's hook can
    // call them and so that they can be put back at the end.
    const db::WaitHooks shown = db::CurrentWaitHooks();
    ASSERT_TRUE(shown.waiting && shown.ended);
    struct Seen {
        qint64 ms;
        bool waitCursor;
        bool line;
    };
    std::vector<Seen> seen;
    // Calls the window's hook first and then records what it showed. The lock is dropped from
    // inside the wait, because Execute() does not return to the test until the insert is through.
    // The limit of 1300 ms lies past the second, so at least the call that frees the lock sees the
    // status line.
    db::SetWaitHooks({[&](qint64 ms) {
                          shown.waiting(ms);
                          const QCursor* c = QGuiApplication::overrideCursor();
                          seen.push_back({ms, c && c->shape() == Qt::WaitCursor, !menu->lblDatabaseWait->isHidden()});
                          if (ms >= 1300 && other) {
                              sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                              sqlite3_close(other);
                              // Cleared so that a later call neither rolls back nor closes the
                              // same handle again.
                              other = nullptr;
                          }
                      },
                      shown.ended});
    auto station = db::Connection::OpenEmbedded(DataFolder());
    // One affected row proves that the save went through after the wait instead of being given up.
    EXPECT_EQ(station->Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate) VALUES ('W', GETDATE())")), 1);
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.waitCursor) << s.ms;
        // A call at 900 ms must find the line hidden, one at 1300 ms must find it shown.
        EXPECT_EQ(s.line, s.ms >= 1000) << s.ms;
    }
    EXPECT_TRUE(menu->lblDatabaseWait->isHidden());
    // Override cursors are stacked in Qt, so a null here also shows that the wait took back as
    // many as it had set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The line while it showed.
    menu->ShowDatabaseWait(2500);
    EXPECT_EQ(menu->lblDatabaseWait->text(), QStringLiteral("Waiting for the hospital database (2 s)..."));
    menu->EndDatabaseWait();
    // The test's hook refers to local variables, so the window's hooks are put back before those
    // go out of scope.
    db::SetWaitHooks(shown);
}

// The station opens on the whole work area of its screen, also where no window manager maximizes it.
TEST_F(MainWindowFrame, OpensMaximizedOnTheScreensWorkArea) {
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    menu->ShowMaximizedOnScreen();
    EXPECT_TRUE(menu->isMaximized());
    // isMaximized() reports only the window's state, so the size is compared with the screen's
    // work area too.
    EXPECT_EQ(menu->geometry().size(), menu->screen()->availableGeometry().size());
    menu->hide();
}

// The main window keeps of its background picture only what a screen can show: the picture is laid from the work
// area's top left corner and the work area never reaches past the desktop.
TEST_F(MainWindowFrame, TheBackgroundKeepsThePictureAsFarAsTheDesktopReaches) {
    mdiICUMenu* menu = StartSignedIn();
    const QImage file(agent::ProgramFile(QStringLiteral("Main Menu1.jpg")));
    const QSize desktop = menu->screen()->virtualSize();
    ASSERT_FALSE(file.isNull());
    // expandedTo() takes the larger value in each direction, so the result equals the desktop when
    // the picture fits within it. Nothing would then be cut off and the test would show nothing.
    ASSERT_FALSE(desktop.expandedTo(file.size()) == desktop) << "the picture must be larger than the test's screen";
    const QImage kept = menu->mdiArea->background().textureImage().convertToFormat(QImage::Format_RGB32);
    // boundedTo() takes the smaller value in each direction: a 2000 by 700 picture on a 1600 by
    // 900 desktop would be kept as 1600 by 700.
    EXPECT_EQ(kept.size(), file.size().boundedTo(desktop));
    // QImage treats images of different formats as unequal, so both sides are converted to RGB32
    // before the pixels are compared.
    EXPECT_EQ(kept, file.copy(QRect(QPoint(0, 0), kept.size())).convertToFormat(QImage::Format_RGB32));
}

// The toolbar's and the notification buttons' pictures are there when the nurse first sees the main window.
TEST_F(MainWindowFrame, TheButtonsShowTheirPicturesWithTheWindow) {
    // MDIForm_Load() is not called, so the pictures must be in place without a sign-in or any of
    // the components.
    auto* menu = ui::Forms::Load<mdiICUMenu>();
    menu->ShowMaximizedOnScreen();
    for (const char* key : {"Open", "Report", "Exit"}) {
        ASSERT_NE(menu->ToolbarButton(QString::fromLatin1(key)), nullptr) << key;
        EXPECT_FALSE(menu->ToolbarButton(QString::fromLatin1(key))->icon().isNull()) << key;
    }
    for (QPushButton* b : {menu->cmdRoomTransferNotification, menu->cmdCommunication, menu->cmdDischarge,
                           menu->cmdClaimSlip, menu->cmdDCRInstructionsMedicationSheet, menu->cmdPanicLab})
        EXPECT_FALSE(b->icon().isNull()) << qPrintable(b->objectName());
    // The one button checked here that carries no picture.
    EXPECT_TRUE(menu->cmdNewPatients->icon().isNull());
    menu->hide();
}

} // namespace
