#include "MainWindowFixture.h"
#include "ShownAsWritten.h"
#include "ValidationScript.h"
#include "components/clsCF4.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/frmUserRights.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "shell/StationReports.h"
#include "shell/mdiICUMenuTables.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <set>

namespace {

using Names = std::set<QString>;

// Goes by the menu table, so an action missing from it is not seen, and each row must have its
// action, as the result is used unchecked. The visible flag belongs to the action itself, so this
// works although the window is never shown.
Names VisibleItems(const mdiICUMenu& menu) {
    Names shown;
    for (const auto& row : shellmenus::MenuTree()) {
        const QString name = QString::fromLatin1(row.name);
        if (menu.Menu(name)->isVisible()) shown.insert(name);
    }
    return shown;
}

// Takes the set by value, so the caller's baseline survives for the next case. Erasing a name that
// is not there changes nothing.
Names Without(Names all, const Names& gone) {
    for (const QString& n : gone)
        all.erase(n);
    return all;
}

// A name already in the set is added without effect, so a case may list an item that the design
// shows anyway.
Names With(Names all, const Names& more) {
    all.insert(more.begin(), more.end());
    return all;
}

// The menus as the window is built, before start-up shows or hides anything.
class Menus : public QuellmarTest {
protected:
    // The base class comes first because the database has to exist before its switches are
    // deleted. The snapshot is taken last but before any Apply call, or it would already contain
    // what a rule had shown.
    void SetUp() override {
        QuellmarTest::SetUp();
        // Every switch off: only the settings the test writes count.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        clsParameters::Shared().Reset();
        menu_ = ui::Forms::Load<mdiICUMenu>();
        designShown_ = VisibleItems(*menu_);
    }
    // Reloads the shared parameters after the insert, so that the next ApplySwitchMenus sees the
    // new row. Earlier rows stay, so switches add up unless the caller empties the table first.
    void Switch(const QString& field) {
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value, status) VALUES (?, '1', '1')"),
                     {field});
        clsParameters::Shared().Reset();
        clsParameters::Shared().LoadParameters();
    }
    mdiICUMenu* menu_ = nullptr;
    // Baseline for the site rules: the items visible by design alone, before a site or a switch
    // has had its say.
    Names designShown_;
};

// Comparing whole sets proves both halves of the name: an item missing from the site's list fails,
// and so does a design item that disappeared. For JUF the expected set is simply the design's.
TEST_F(Menus, EachSiteShowsItsItemsAndHidesNothing) {
    const struct {
        const char* site;
        Names shown;
    } cases[] = {
        {"OLMIR", {"mnuAudit", "mnuMonthly", "mnuCensus"}},
        {"BELUN",
         {"mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology", "mnuLabMicroscopic", "mnuLabImmunoSerology"}},
        {"NUV", {"mnuAudit", "mnuMonthly", "mnuAdmCensus", "mnuCash"}},
        {"QZ", {"mnuDrugConsumption", "mnuInventoryMonitoring"}},
        {"BRAV",
         {"mnuLedgerBRAV", "mnuSOA", "mnuMonthly", "mnuMidnight", "mnuMorbidity", "mnuMortality", "mnuOccupancy"}},
        {"brav", {}}, // compared exactly
        {"JUF", {}},
    };
    for (const auto& c : cases) {
        // Each site gets a new window, because the site rules only show items: on a reused one,
        // what OLMIR switched on would still be visible when BELUN is checked.
        auto* menu = new mdiICUMenu;
        // Set before ApplySiteMenus, which chooses the items by this code.
        modGlobals::SiteCode = QString::fromLatin1(c.site);
        menu->ApplySiteMenus();
        EXPECT_EQ(VisibleItems(*menu), With(designShown_, c.shown)) << c.site;
        delete menu;
    }
}

// One window serves all the cases, so the test also proves that ApplySwitchMenus works both ways:
// an item shown for one switch has to be hidden again when the next round runs without it.
TEST_F(Menus, EachSwitchShowsOrHidesExactlyItsItems) {
    // With every switch off the "is off" rules show their items.
    menu_->ApplySwitchMenus();
    // The baseline is taken after the rules have run with an empty table. The design's own set
    // would not do, since the rules change it even with nothing switched on.
    const Names allOff = VisibleItems(*menu_);
    const Names offRules{"mnuPriceList", "mnuProcedureSupplies", "mnuDetailed", "mnuSummary", "mnuEquipment"};
    for (const QString& n : offRules)
        EXPECT_TRUE(allOff.count(n)) << n.toStdString();
    EXPECT_FALSE(allOff.count(QStringLiteral("mnuStockMonitoring"))) << "shown at design, hidden by its switch";

    const struct {
        const char* field;
        Names shown;
        Names hidden;
    } cases[] = {
        {"HideProcedureSuppliesRpt", {}, {"mnuPriceList", "mnuProcedureSupplies"}},
        {"ICUShowReprintLab", {"mnuReprintLab"}, {}},
        {"ICU24HrCensus", {"mnu24HrCensus"}, {}},
        {"ICUAdmissionRec", {"mnuICUAdmissionRec"}, {}},
        {"ICUDischarged", {"mnuICUDischarged"}, {}},
        {"ICUPxSummary", {"mnuICUPxSum"}, {}},
        {"ICUTransInOut", {"mnuTransIn", "mnuTransOut"}, {}},
        {"ICUMonthlyIncome", {"mnuMonthlyIncome"}, {}},
        {"ICUMonlthlySummaryData", {"mnuSumData"}, {}},
        {"ShowSummaryProceduralICU", {"mnuSummaryProcedure"}, {}},
        {"ICUShowAdmissionSpecification", {"mnuSpecification"}, {}},
        {"ShowNewFormatIncomeReport", {"mnuDetailedMORQ", "mnuSummaryMORQ"}, {"mnuDetailed", "mnuSummary"}},
        {"ShowMSSReferral", {"mnuMSSReferral", "mnuListReferral"}, {}},
        {"HideEQReport", {}, {"mnuEquipment"}},
        {"ICUShowCF4", {"mnuCF4"}, {}},
        {"ICUShowStocksMonitoring", {"mnuStockMonitoring"}, {}},
        {"ICUShowFluidIO", {"mnuFluidIO"}, {}},
        {"NURSEShowCovidPatients", {"mnuPatientProblem"}, {}},
    };
    for (const auto& c : cases) {
        // Leaves one switch on per round; otherwise the items of the previous case would turn up
        // in this one.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseSetup"));
        Switch(QString::fromLatin1(c.field));
        menu_->ApplySwitchMenus();
        // For ShowNewFormatIncomeReport this is the all-off set without mnuDetailed and
        // mnuSummary, plus mnuDetailedMORQ and mnuSummaryMORQ. Hidden names are taken out before
        // shown ones are added, so a name in both lists would count as shown.
        EXPECT_EQ(VisibleItems(*menu_), With(Without(allOff, c.hidden), c.shown)) << c.field;
    }
}

TEST_F(Menus, ReportsMenuOfAPlainSiteWithEverySwitchOff) {
    modGlobals::SiteCode = QStringLiteral("OTHER");
    menu_->ApplySiteMenus();
    menu_->ApplySwitchMenus();
    QStringList captions;
    for (QAction* a : menu_->mnuReports->menu()->actions())
        if (a->isVisible()) captions << a->text();
    // A string list compares position by position, so the order of the menu is checked as well as
    // its wording. Adding or moving a report needs a change here.
    EXPECT_EQ(captions,
              (QStringList{"Equipment Charges (EQ)", "Census Report By Service", "Daily Census Report", "Diet List",
                           "Discharges for the Day", "Income Report (Detailed)", "Income Report (Summary)",
                           "List of AM Pick Ups (Laboratory)", "List of Patients (By Doctor)",
                           "List of Procedures and Supplies/Drugs", "Monthly Census Report", "Occupancy Report",
                           "Patient's Ledger", "Price List", "Patient Discharge Notice Status"}));
    EXPECT_FALSE(menu_->mnuLedger->isEnabled());
    EXPECT_FALSE(menu_->Menu(QStringLiteral("mnuMaintained"))->isEnabled());
}

// Follows one item from greyed to usable. The menu item and its toolbar button share the window
// they open, so triggering each once must count two openings.
TEST_F(Menus, AnItemIsUsableOnlyOnceItsWindowIsPartOfTheProgram) {
    EXPECT_FALSE(menu_->mnuOpen->isEnabled());
    EXPECT_FALSE(menu_->ToolbarButton(QStringLiteral("Open"))->isEnabled());
    int opened = 0;
    ui::RegisterWindow(QStringLiteral("frmSearch"), [&](const QVariantMap&) {
        ++opened;
        return QVariantMap();
    });
    // Registering a window does not by itself wake the items of a main window already loaded; this
    // call looks at the registry again.
    menu_->RefreshCommandAvailability();
    EXPECT_TRUE(menu_->mnuOpen->isEnabled());
    EXPECT_TRUE(menu_->ToolbarButton(QStringLiteral("Open"))->isEnabled());
    menu_->mnuOpen->trigger();
    menu_->ToolbarButton(QStringLiteral("Open"))->click();
    EXPECT_EQ(opened, 2);
    // The registered function refers to a local counter, so it has to leave the registry before
    // the test returns.
    ui::UnregisterWindow(QStringLiteral("frmSearch"));

    // A station report joins later; its toolbar drop-down item follows it.
    int audits = 0;
    // Qt treats a hidden action as disabled, so the item is made visible before its enabled state
    // can say anything about the command.
    menu_->Menu(QStringLiteral("mnuAudit"))->setVisible(true);
    // Here no refresh follows: registering a command for an item must enable it at once.
    menu_->RegisterMenuCommand(QStringLiteral("mnuAudit"), [&] { ++audits; });
    EXPECT_TRUE(menu_->Menu(QStringLiteral("mnuAudit"))->isEnabled());
    menu_->Menu(QStringLiteral("mnuAudit"))->setVisible(false);
    menu_->Toolbar1_ButtonMenuClick(QStringLiteral("Audit")); // hidden item, yet the drop-down runs it
    EXPECT_EQ(audits, 1);
    menu_->Toolbar1_ButtonClick(QStringLiteral("Report")); // the button itself does nothing
    EXPECT_EQ(audits, 1);
}

// An item needs two things: to be switched on and to have its window. Switched on without the
// window it stays grey, but the wish is remembered, so the refresh enables it later. Switched off
// it is grey again although the window is still registered.
TEST_F(Menus, SwitchingAnItemOnLeavesItGreyedWhileItsWindowIsToCome) {
    menu_->SetMenuOn(menu_->mnuInfo, true);
    EXPECT_FALSE(menu_->mnuInfo->isEnabled());
    ui::RegisterWindow(QStringLiteral("frmInfo"), [](const QVariantMap&) { return QVariantMap(); });
    menu_->RefreshCommandAvailability();
    EXPECT_TRUE(menu_->mnuInfo->isEnabled());
    menu_->SetMenuOn(menu_->mnuInfo, false);
    EXPECT_FALSE(menu_->mnuInfo->isEnabled());
    ui::UnregisterWindow(QStringLiteral("frmInfo"));
}

// ---- the commands on a signed-in main window ----------------------------------------------------------------------

class MenuCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        menu_ = StartSignedIn();
    }
    // Writes the shared values the commands read for the picked patient, without going through the
    // patient list. A test that skips this call runs with nobody picked.
    void Pick(const QString& idNum, const QString& hospNum, const QString& name) {
        modGlobals::CurrentIdNum = idNum;
        modGlobals::CurrentHospNum = hospNum;
        modGlobals::CurrentPatientName = name;
    }
    void TearDown() override {
        for (const char* w : {"frmFluid", "frmMSSReferral", "frmReprintLabForm", "frmDischargeNotice",
                              "frmClearPatient", "frmRecievable"})
            ui::UnregisterWindow(QString::fromLatin1(w));
        MainWindowTest::TearDown();
    }
    mdiICUMenu* menu_ = nullptr;
};

TEST_F(MenuCommands, WithoutAPatientPickedThePatientCommandsAskForOne) {
    // These windows are registered so that their commands could open them; the refusal must then
    // come from the missing patient and not from a missing window.
    for (const char* w : {"frmFluid", "frmMSSReferral", "frmReprintLabForm"})
        ui::RegisterWindow(QString::fromLatin1(w), [](const QVariantMap&) -> QVariantMap {
            ADD_FAILURE() << "no window opens without a patient";
            return {};
        });
    menu_->RefreshCommandAvailability();
    for (const char* item : {"mnuCF4", "mnuFluidIO", "mnuPatientProblem", "mnuMSSReferral", "mnuReprintLab"}) {
        prompter().ExpectMessage(QStringLiteral("Please select patient."));
        // True means that the command was found and run, not that a window opened: here it ends
        // with the message.
        EXPECT_TRUE(menu_->RunMenuCommand(QString::fromLatin1(item))) << item;
        EXPECT_EQ(prompter().Messages().back().title, QStringLiteral("Notification")) << item;
    }
}

TEST_F(MenuCommands, ThePatientCommandsHandThePickedPatientToTheirWindows) {
    QVariantMap fluid, reprint;
    // The comma expression stores the input first and then returns an empty map as the window's
    // answer.
    ui::RegisterWindow(QStringLiteral("frmFluid"), [&](const QVariantMap& in) { return fluid = in, QVariantMap(); });
    ui::RegisterWindow(QStringLiteral("frmReprintLabForm"),
                       [&](const QVariantMap& in) { return reprint = in, QVariantMap(); });
    menu_->RefreshCommandAvailability();
    Pick(QStringLiteral("2612001"), QStringLiteral("00100001"), QStringLiteral("REYES, ANTONIO"));
    menu_->mnuFluidIO->trigger();
    menu_->mnuReprintLab->trigger();
    // The two windows receive the same patient under different keys, lblID and lblPatient here,
    // SetIDNum and PxName below. The keys are part of the agreement with each window, so renaming
    // one breaks the hand-over.
    EXPECT_EQ(fluid.value("lblID").toString(), "2612001");
    EXPECT_EQ(fluid.value("lblPatient").toString(), "REYES, ANTONIO");
    EXPECT_EQ(reprint.value("SetIDNum").toString(), "2612001");
    EXPECT_EQ(reprint.value("PxName").toString(), "REYES, ANTONIO");
}

TEST_F(MenuCommands, ClaimFormShowsThePickedPatientUnderItsTitle) {
    Pick(QStringLiteral("2612001"), QStringLiteral("00100001"), QStringLiteral("REYES, ANTONIO"));
    // Runs while the form is open inside the trigger below. It has to close the form itself, or
    // the trigger would not return.
    prompter().ExpectModal<components::frmCF4Entry>([](components::frmCF4Entry& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("PhilHealth CF4 Entries  - REYES, ANTONIO ( 2612001 )"));
        EXPECT_EQ(w.lblIdNum->text(), QStringLiteral("2612001"));
        EXPECT_EQ(w.lblStation->text(), QStringLiteral("ICU"));
        EXPECT_EQ(w.lblEmployee->text(), QStringLiteral("N1001"));
        w.cmdClose->click();
    });
    menu_->mnuCF4->trigger();
    // Start-up kept the station's claim-form object; the command reads the family's one afresh.
    EXPECT_EQ(modGlobals::CF4Form, modGlobals::CurrentUser->TAVRELClasses().clsCF4());
}

// The patient starts with PP01 to PP03 and the nurse leaves PP02 and PP04 ticked. The save must
// therefore delete two rows, keep one and add one.
TEST_F(MenuCommands, PatientProblemsKeepExactlyTheTickedProblems) {
    Pick(QStringLiteral("2612012"), QStringLiteral("00100012"), QStringLiteral("X"));
    prompter().ExpectModal<components::frmPatientProblems>([](components::frmPatientProblems& w) {
        QStringList ticked;
        for (int i = 0; i < w.lstProblems->count(); ++i)
            if (w.lstProblems->item(i)->checkState() == Qt::Checked)
                ticked << w.lstProblems->item(i)->data(Qt::UserRole).toString();
        ticked.sort();
        EXPECT_EQ(ticked, (QStringList{"PP01", "PP02", "PP03"}));
        for (int i = 0; i < w.lstProblems->count(); ++i) {
            const QString code = w.lstProblems->item(i)->data(Qt::UserRole).toString();
            // Sets every item one way or the other, so that PP01 and PP03 are really cleared and
            // not just left alone.
            w.lstProblems->item(i)->setCheckState(code == "PP02" || code == "PP04" ? Qt::Checked : Qt::Unchecked);
        }
        w.cmdSave->click();
    });
    menu_->mnuPatientProblem->trigger();
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT PPCode FROM STATION..tbPatientProblem WHERE IDNum = '2612012' ORDER BY PPCode"));
    QStringList kept;
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        kept << r.Fields(0).Text();
    EXPECT_EQ(kept, (QStringList{"PP02", "PP04"}));
    // Another patient's row must survive, which shows that the save is limited to the picked
    // patient.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM STATION..tbPatientProblem WHERE IDNum = '2612005'")), 1);
}

// Problems ticked at another station while this nurse ticks hers are not replaced by her list: her save is
// refused with her ticks kept, and the other station's list stays.
TEST_F(MenuCommands, PatientProblemsTickedAtAnotherStationMeanwhileAreNotReplaced) {
    Pick(QStringLiteral("2612012"), QStringLiteral("00100012"), QStringLiteral("X"));
    // A second connection to the same data folder plays the other station, so its insert does not
    // pass through this window's connection.
    const auto otherStation = db::Connection::OpenEmbedded(DataFolder());
    prompter().ExpectModal<components::frmPatientProblems>([&](components::frmPatientProblems& w) {
        for (int i = 0; i < w.lstProblems->count(); ++i)
            if (w.lstProblems->item(i)->data(Qt::UserRole).toString() == QStringLiteral("PP01"))
                w.lstProblems->item(i)->setCheckState(Qt::Unchecked);
        // The moment matters: the window has already read its list and has not saved yet. Inserted
        // earlier, PP04 would simply be among the ticks she starts with.
        otherStation->Execute(QStringLiteral("INSERT INTO STATION..tbPatientProblem (IDNum, PPCode) VALUES (?, ?)"),
                              {QStringLiteral("2612012"), QStringLiteral("PP04")});
        gesture::Click(w.cmdSave);
        // The refused save must leave the window open; it is then dismissed by hand so that the
        // trigger can return.
        EXPECT_TRUE(w.isVisible());
        w.reject();
    });
    prompter().ExpectMessage(ui::ChangedAtAnotherStationText(QStringLiteral("the problems of this patient")));
    menu_->mnuPatientProblem->trigger();
    prompter().VerifyDone();
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT PPCode FROM STATION..tbPatientProblem WHERE IDNum = '2612012' ORDER BY PPCode"));
    QStringList kept;
    for (db::Recordset r = rs; !r.Eof(); r.MoveNext())
        kept << r.Fields(0).Text();
    // PP01 is still there although she had unticked it, so nothing of her save was written; PP04
    // comes from the other station.
    EXPECT_EQ(kept, (QStringList{"PP01", "PP02", "PP03", "PP04"}));
}

TEST_F(MenuCommands, SocialServiceReferralIsOnlyForServicePatients) {
    QVariantMap referral;
    int opened = 0;
    ui::RegisterWindow(QStringLiteral("frmMSSReferral"), [&](const QVariantMap& in) {
        ++opened;
        referral = in;
        return QVariantMap();
    });
    menu_->RefreshCommandAvailability();
    Pick(QStringLiteral("2612001"), QStringLiteral("00100001"), QStringLiteral("REYES, ANTONIO"));
    prompter().ExpectMessage(QStringLiteral("Patient REYES, ANTONIO is not a SERVICE patient."));
    menu_->mnuMSSReferral->trigger();
    EXPECT_EQ(opened, 0);

    // A service patient without a final diagnosis is referred with the admission's diagnosis.
    Db().Execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbPatientHistory WHERE IDNum = '2612004'"));
    // The final diagnosis is two blanks, not empty or null, and must still count as missing. The
    // admission's diagnosis goes in as a parameter because its apostrophe would end a quoted SQL
    // text, and it must reach the window unchanged.
    Db().Execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES ('2612004', ?, '  ')"),
                 {QStringLiteral("Crohn's disease")});
    Pick(QStringLiteral("2612004"), QStringLiteral("00100004"), QStringLiteral("SANTOS, LUZ"));
    menu_->mnuMSSReferral->trigger();
    // Stops here if no window opened, as the values below would then be empty. One opening also
    // confirms that the refused patient added none.
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(referral.value("ViewMode").toBool(), false);
    EXPECT_EQ(referral.value("IDNo").toString(), "2612004");
    EXPECT_EQ(referral.value("HospNo").toString(), "00100004");
    EXPECT_EQ(referral.value("PName").toString(), "SANTOS, LUZ");
    EXPECT_EQ(referral.value("Diagnosis").toString(), "Crohn's disease");
}

// The patient's name as the record holds it, in the message that names her: shown as written, the station's words
// after it in their own order.
class PatientNamesAsWritten : public MenuCommands, public ::testing::WithParamInterface<HostileName> {};

TEST_P(PatientNamesAsWritten, InTheReferralRefusal) {
    const QString name = GetParam().name;
    ui::RegisterWindow(QStringLiteral("frmMSSReferral"), [](const QVariantMap&) { return QVariantMap(); });
    menu_->RefreshCommandAvailability();
    Pick(QStringLiteral("2612001"), QStringLiteral("00100001"), name);
    const QString refusal = QStringLiteral("Patient ") + name + QStringLiteral(" is not a SERVICE patient.");
    // The check needs the message while it is on screen, so it runs inside WhileShown, and Enter
    // then closes the box.
    prompter().ExpectMessagePressing(refusal, ScriptedPrompter::Press::Enter).WhileShown([&] {
        ExpectMessageShownAsWritten(refusal, QStringLiteral(" is not a SERVICE patient."));
    });
    menu_->mnuMSSReferral->trigger();
    prompter().VerifyDone();
}

// The label becomes part of the test's name, so labels must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Names, PatientNamesAsWritten, ::testing::ValuesIn(HostileNames()),
                         [](const ::testing::TestParamInfo<HostileName>& info) { return info.param.label; });

// Who may grant rights: the user who manages users (the IT administrator in the demo), after typing the code again.
class UserSettings : public MenuCommands {
protected:
    // The nurse types her code again, N times wrong, or cancels.
    static std::function<void(components::frmLogin&)> Code(const QString& code) {
        // Captures the code by value, since the function runs long after Code has returned. Only
        // the code is typed; the user ID stays as the prompt shows it.
        return [code](components::frmLogin& d) {
            d.txtPassword->setText(code);
            d.cmdOK->click();
        };
    }
    // Called after the fixture has signed the nurse in, so the tests also expect the new right to
    // count without another sign-in.
    static void GiveManageUsers() { GrantRight(QStringLiteral("N1001"), QStringLiteral("28")); }
    // Gives each row as user, colon, remark. The filter keeps other log entries out; the query
    // sets no order, so a test expecting several rows should not rely on one.
    QStringList RefusalLogs() {
        QStringList rows;
        for (db::Recordset rs = Db().Open(QStringLiteral("SELECT UserID, Remarks FROM STATION..tbStationLogs WHERE "
                                                         "Remarks LIKE '%manage users%'"));
             !rs.Eof(); rs.MoveNext())
            rows << rs.Fields(0).Text() + u':' + rs.Fields(1).Text();
        return rows;
    }
};

TEST_F(UserSettings, AStaffNurseIsRefusedAndTheAttemptIsLogged) {
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right to manage users."));
    menu_->mnuUser->trigger();
    prompter().VerifyDone();
    // Looks for the window itself, so a rights window that was loaded would be noticed even if the
    // message had appeared too.
    EXPECT_EQ(ui::Forms::Find<frmUserRights>(), nullptr);
    EXPECT_EQ(RefusalLogs(), QStringList{QStringLiteral("N1001:User Settings refused: no right to manage users")});
}

TEST_F(UserSettings, TheUserWhoManagesUsersOpensTheRightsAfterTypingTheCode) {
    GiveManageUsers();
    // The prompts are queued in the order they must come: first the code, then the rights.
    // VerifyDone fails if either was never shown.
    prompter().ExpectModal<components::frmLogin>(Code(QStringLiteral("nurse1")));
    prompter().ExpectModal<frmUserRights>([](frmUserRights& w) { w.cmdClose->click(); });
    menu_->mnuUser->trigger();
    prompter().VerifyDone();
    EXPECT_TRUE(RefusalLogs().isEmpty());
}

TEST_F(UserSettings, CancelInTheCodePromptCancels) {
    GiveManageUsers();
    // A wrong try comes before Cancel, so that leaving the prompt after a failed code is still
    // taken as a cancel and not as a wrong password.
    prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) {
        d.txtPassword->setText(QStringLiteral("wrong"));
        d.cmdOK->click();
        d.cmdCancel->click();
    });
    prompter().ExpectMessage(QStringLiteral("Invalid user ID or access code."));
    menu_->mnuUser->trigger();
    prompter().VerifyDone(); // no "Invalid Password", no second prompt
}

TEST_F(UserSettings, AWrongCodeAsksTwiceAndNeverOpensTheRights) {
    GiveManageUsers();
    prompter().ExpectModal<components::frmLogin>([](components::frmLogin& d) {
        // Answers the same prompt wrongly until the attempts are used up. Nothing here presses
        // Cancel, so the last wrong answer has to close it.
        for (int i = 0; i < components::frmLogin::MaxAttempts; ++i) Code(QStringLiteral("wrong"))(d);
    });
    for (int i = 0; i < components::frmLogin::MaxAttempts; ++i)
        prompter().ExpectMessage(QStringLiteral("Invalid user ID or access code."));
    prompter().ExpectMessage(QStringLiteral("Invalid Password"));
    // The second answer is right, and still the rights window stays closed.
    prompter().ExpectModal<components::frmLogin>(Code(QStringLiteral("nurse1")));
    menu_->mnuUser->trigger();
    prompter().VerifyDone();
    // The last message is still the refusal: the right answer to the second prompt brought no
    // further one.
    EXPECT_EQ(prompter().Messages().back().icon, ui::Icon::Critical);
}

TEST_F(MenuCommands, ReceivablesNeedTheirRight) {
    // The window is registered so that the item is enabled; without that the trigger would do
    // nothing and the right would not be tested.
    ui::RegisterWindow(QStringLiteral("frmRecievable"), [](const QVariantMap&) -> QVariantMap {
        ADD_FAILURE() << "opened without the right";
        return {};
    });
    menu_->RefreshCommandAvailability();
    Db().Execute(
        QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|2' WHERE EmployeeID = 'N1001'"));
    prompter().ExpectMessage(QStringLiteral("Sorry, you don't have access right for Receivable Entry."));
    menu_->mnuRecvbles->trigger();
}

// Nobody is picked here: the patient comes from the notice window's answer, whose IdNum must be
// handed on to the clearance window once Valid is true.
TEST_F(MenuCommands, AConfirmedDischargeNoticeLeadsToThePatientsClearance) {
    QVariantMap clearance;
    ui::RegisterWindow(QStringLiteral("frmDischargeNotice"), [](const QVariantMap&) {
        return QVariantMap{{"Valid", true}, {"IdNum", "2612002"}};
    });
    ui::RegisterWindow(QStringLiteral("frmClearPatient"),
                       [&](const QVariantMap& in) { return clearance = in, QVariantMap(); });
    menu_->RefreshCommandAvailability();
    menu_->tmrNotice->start();
    menu_->mnuListDischargeNotice->trigger();
    EXPECT_EQ(clearance.value("IdNum").toString(), "2612002");
}

// Keeps two questions apart: ready means the item has a command behind it, usable means the nurse
// can choose it now.
TEST_F(MenuCommands, AfterStartUpOnlyTheBuiltCommandsAreUsable) {
    Names ready, usable;
    for (const auto& row : shellmenus::MenuTree()) {
        QAction* a = menu_->Menu(QString::fromLatin1(row.name));
        // An item that opens a submenu has no command of its own and would blur both sets.
        if (a->menu()) continue;
        if (menu_->IsCommandReady(a->objectName())) ready.insert(a->objectName());
        if (a->isEnabled()) usable.insert(a->objectName());
    }
    // Kept by hand: a new command outside the report tables must be added here, while a new row in
    // one of those tables joins through the loop below.
    Names built{"mnuUserLogs", "mnuUser", "mnuCF4", "mnuSOA", "mnuPatientProblem", "mnuExitApps",
                "mnuInventoryMonitoring", "mnuStockMonitoring"};
    for (const auto* table : {&stationreports::CensusCommands(), &stationreports::IncomeCommands(),
                              &stationreports::LaboratoryCommands()})
        for (const auto& c : *table)
            built.insert(QString::fromLatin1(c.menu));
    // Equality works both ways: a command that lost its registration fails, and so does one that
    // became ready without being listed.
    EXPECT_EQ(ready, built);
    // Hidden items (the patient problems at the demo station) stay unusable; the picked patient's wait for a pick.
    Names shown;
    for (const QString& name : built)
        if (menu_->Menu(name)->isVisible() && name != QLatin1String("mnuLedger") && name != QLatin1String("mnuRS"))
            shown.insert(name);
    EXPECT_EQ(usable, shown);
}

} // namespace
