// The main window's menu tree, toolbar and notification strip, and the menu commands that open work windows.
#include "components/clsCF4.h"
#include "components/clsSOA.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/frmUserRights.h"
#include "core/modGlobals.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FaceButton.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/ReportWrapper.h"
#include "shell/frmUserLogs.h"
#include "shell/mdiICUMenu.h"
#include "shell/mdiICUMenuTables.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QShortcut>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace modGlobals;

namespace shellmenus {

// The menu tree in order. `window`: the window the command opens (greyed until it is part of the program);
// "-" for an item whose command is the main window's own; empty for a menu of sub-items or a command that joins
// later (the station reports).
const std::vector<MenuRow>& MenuTree() {
    using S = Before;
    // The rows are the tree walked from top to bottom: a row belongs to the nearest row above it
    // with a smaller level, so moving a row moves it to another menu. Captions may repeat ("New
    // Format" and "Monthly" each stand twice), but names may not, because BuildMenus files every
    // item under its name. Hidden rows wait for a site or switch rule, and Off rows are visible
    // but greyed until SetMenuOn.
    static const std::vector<MenuRow> rows{
        {1, "mnuFile", "&File", S::Shown, ""},
        {2, "mnuOpen", "&Open", S::Shown, "frmSearch"},
        {2, "mnuUserLogs", "User Logs", S::Shown, "-"},
        {2, "mnuUser", "User Settings", S::Shown, "-"},
        {2, "mnuChargeSlip", "Charge Slip Setting", S::Shown, "frmChargeSlipVerification"},
        {1, "mnuReports", "R&eports", S::Shown, ""},
        {2, "mnu24HrCensus", "24 Hour Census Report", S::Hidden, ""},
        {2, "mnuAudit", "Audit Report", S::Hidden, ""},
        {2, "mnuEquipment", "Equipment Charges (EQ)", S::Shown, ""},
        {2, "mnuCensusService", "Census Report By Service", S::Shown, ""},
        {2, "mnuCensus", "Daily Census Report", S::Shown, ""},
        {2, "mnuDiet", "Diet List", S::Shown, ""},
        {2, "mnuDischarge", "Discharges for the Day", S::Shown, ""},
        {2, "mnuICUAdmissionRec", "ICU Admission Record", S::Hidden, ""},
        {2, "mnuSpecification", "ICU Admission Specification (Monthly)", S::Hidden, ""},
        {2, "mnuICUPxSum", "ICU Patient Summary", S::Hidden, ""},
        {2, "mnuDetailed", "Income Report (Detailed)", S::Shown, ""},
        {2, "mnuSummary", "Income Report (Summary)", S::Shown, ""},
        {2, "mnuDetailedMORQ", "Income Report (Detailed)", S::Shown, ""},
        {3, "mnuProcedureCount", "New Format", S::Shown, ""},
        {3, "mnuOldFormatIncomeSummary", "Old Format", S::Shown, ""},
        {2, "mnuSummaryMORQ", "Income Report (Summary)", S::Shown, ""},
        {3, "mnuMORQIncomeReport", "New Format", S::Shown, ""},
        {3, "mnuOldFormatIncome", "Old Format", S::Shown, ""},
        {2, "mnuAMPickUp", "List of AM Pick Ups (Laboratory)", S::Shown, ""},
        {2, "mnuListReferral", "List of MSS Referrals", S::Hidden, "frmListMSSReferrals"},
        {2, "mnuPxByDoctor", "List of Patients (By Doctor)", S::Shown, ""},
        {2, "mnuProcedureSupplies", "List of Procedures and Supplies/Drugs", S::Shown, ""},
        {2, "mnuMidnight", "Midnight Census", S::Hidden, ""},
        {2, "mnuMonthly", "Monthly Census Report", S::Shown, ""},
        {2, "mnuMorbidity", "Morbidity Report", S::Hidden, ""},
        {2, "mnuMortality", "Mortality Report", S::Hidden, ""},
        {2, "mnuOccupancy", "Occupancy Rate", S::Hidden, ""},
        {2, "mnuOccuancyReport", "Occupancy Report", S::Shown, ""},
        {2, "mnuLedger", "Patient's Ledger", S::Off, ""},
        {2, "mnuPriceList", "Price List", S::Hidden, ""},
        {2, "mnuAdmCensus", "Admission Census", S::Hidden, ""},
        {2, "mnuCash", "Cash-Basis Patients", S::Hidden, ""},
        {2, "mnuDrugConsumption", "Drug Consumption Report", S::Hidden, ""},
        {2, "mnuInventoryMonitoring", "Inventory Monitoring", S::Hidden, ""},
        {2, "mnuMonthlyIncome", "Monthly Income", S::Hidden, ""},
        {2, "mnuSumData", "Monthly Summary Data", S::Hidden, ""},
        {2, "mnuDischargeNoticeStatus", "Patient Discharge Notice Status", S::Shown, ""},
        {2, "mnuICUDischarged", "Summary of ICU Dicharged Patients", S::Hidden, ""},
        {2, "mnuSummaryProcedure", "Summary of Procedure/Station Supplies Charges", S::Hidden, ""},
        {3, "mnuProceduresSum", "Procedures", S::Shown, ""},
        {4, "mnuMonthlySummaryProcedural", "Monthly", S::Shown, ""},
        {4, "mnuYearlySummaryProcedural", "Yearly", S::Shown, ""},
        {3, "mnuSuppliesSum", "Supplies", S::Shown, ""},
        {4, "mnuMonthlySummarySupplies", "Monthly", S::Shown, ""},
        {4, "mnuYearlySummarySupplies", "Yearly", S::Shown, ""},
        {2, "mnuTransIn", "Trans-In ICU Patients", S::Hidden, ""},
        {2, "mnuTransOut", "Trans-Out ICU Patients", S::Hidden, ""},
        {2, "mnuStockMonitoring", "Stocks Monitoring", S::Shown, ""},
        {1, "mnuInquiry", "&Inquiry", S::Shown, ""},
        {2, "mnuPatientProblem", "Patient Problem", S::Hidden, "-"},
        {2, "mnuCF4", "CF4 (Philhealth)", S::Shown, "-"},
        {2, "mnuFluidIO", "Fluid Input and Output", S::Hidden, "frmFluid"},
        {2, "mnuLabChemistry", "Laboratory Chemistry Result", S::Hidden, ""},
        {2, "mnuLabHematology", "Laboratory Hematology Result", S::Hidden, ""},
        {2, "mnuLabImmunoSerology", "Laboratory Immuno/Serology Result", S::Hidden, ""},
        {2, "mnuLabMicrobiology", "Laboratory Microbiology Result", S::Hidden, ""},
        {2, "mnuLabMicroscopic", "Laboratory Microscopic Result", S::Hidden, ""},
        {2, "mnuMSSReferral", "MSS Referral", S::Hidden, "frmMSSReferral"},
        {2, "mnuInfo", "Personal Info", S::Off, "frmInfo"},
        {2, "mnuReprintLab", "Reprint Laboratory Request Forms", S::Hidden, "frmReprintLabForm"},
        {2, "mnuRS", "Request Status", S::Off, ""},
        {2, "mnuLedgerBRAV", "View Patient's Ledger", S::Hidden, ""},
        {2, "mnuSOA", "View Patient's Statement of Accounts", S::Hidden, ""},
        {1, "mnuRecvbles", "&Receivable Update", S::Shown, "frmRecievable"},
        {1, "mnuAssessment", "ASSESSMENT ENTRY", S::Shown, "frmAssessmentEntry"},
        {1, "mnuMaintained", "&Maintained Room", S::Off, ""},
        {2, "mnuChange", "Change Maintained Room", S::Shown, "frmMaintainedRoom"},
        {2, "mnuCancel", "Cancel Maintained Room", S::Shown, "frmCancelMaintainedRoom"},
        {1, "mnuWindow", "&Window", S::Shown, ""},
        // "R&eports" keeps Alt+E; the exit takes Alt+X. Where the window in front shows an X of its own (the chart's
        // X-ray tab and search), that window takes the letter and the exit is reached by Alt alone and the arrows (F10
        // too, from any window that has no use of its own for it; in the chart it is the ICD check).
        {1, "mnuExit", "E&xit", S::Shown, ""},
        {2, "mnuExitApps", "Exit Application", S::Shown, "-"},
        {1, "mnuListDischargeNotice", "List Discharge Notices", S::Shown, "frmDischargeNotice"},
    };
    return rows;
}

// This table can only add items. A site without a row keeps the visibility the tree gives, and an
// item that the tree already shows, such as mnuMonthly, is unaffected by being listed. For OLMIR,
// only mnuAudit really changes, from hidden to shown.
const std::vector<SiteRow>& SiteMenus() {
    static const std::vector<SiteRow> rows{
        {"OLMIR", {"mnuAudit", "mnuMonthly", "mnuCensus"}},
        {"BELUN",
         {"mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology", "mnuLabMicroscopic", "mnuLabImmunoSerology"}},
        {"NUV", {"mnuAudit", "mnuMonthly", "mnuAdmCensus", "mnuCash"}},
        {"QZ", {"mnuDrugConsumption", "mnuInventoryMonitoring"}},
        {"BRAV",
         {"mnuLedgerBRAV", "mnuSOA", "mnuMonthly", "mnuMidnight", "mnuMorbidity", "mnuMortality", "mnuOccupancy"}},
    };
    return rows;
}

// Unlike the site table, these rules decide both ways: an item is shown or hidden by its rule
// whatever the tree said before. No item stands in both tables, so the order in which the two are
// applied does not change what is visible.
const std::vector<SwitchRow>& SwitchMenus() {
    using P = clsParameters;
    // The unary plus turns each lambda into the plain function pointer that SwitchRow holds, which
    // works only while the lambdas capture nothing. The old and new income reports are opposites
    // on one setting: with ShowNewFormatIncomeReport on, mnuDetailedMORQ and mnuSummaryMORQ show
    // and mnuDetailed and mnuSummary go, so the same caption is never shown twice.
    static const std::vector<SwitchRow> rows{
        {"mnuPriceList", +[](const P& p) -> bool { return !p.HideProcedureSuppliesRpt; }},
        {"mnuProcedureSupplies", +[](const P& p) -> bool { return !p.HideProcedureSuppliesRpt; }},
        {"mnuReprintLab", +[](const P& p) -> bool { return p.ShowReprintLab; }},
        {"mnu24HrCensus", +[](const P& p) -> bool { return p.Show24HrCensus; }},
        {"mnuICUAdmissionRec", +[](const P& p) -> bool { return p.ShowICUAdmissionRec; }},
        {"mnuICUDischarged", +[](const P& p) -> bool { return p.ShowICUDischarged; }},
        {"mnuICUPxSum", +[](const P& p) -> bool { return p.ShowICUPxSummary; }},
        {"mnuTransIn", +[](const P& p) -> bool { return p.ShowICUTransInOut; }},
        {"mnuTransOut", +[](const P& p) -> bool { return p.ShowICUTransInOut; }},
        {"mnuMonthlyIncome", +[](const P& p) -> bool { return p.ShowICUMonthlyIncome; }},
        {"mnuSumData", +[](const P& p) -> bool { return p.ShowICUMonlthlySummaryData; }},
        {"mnuSummaryProcedure", +[](const P& p) -> bool { return p.ShowSummaryProceduralICU; }},
        {"mnuSpecification", +[](const P& p) -> bool { return p.ShowAdmissionSpecification; }},
        {"mnuDetailedMORQ", +[](const P& p) -> bool { return p.ShowNewFormatIncomeReport; }},
        {"mnuSummaryMORQ", +[](const P& p) -> bool { return p.ShowNewFormatIncomeReport; }},
        {"mnuDetailed", +[](const P& p) -> bool { return !p.ShowNewFormatIncomeReport; }},
        {"mnuSummary", +[](const P& p) -> bool { return !p.ShowNewFormatIncomeReport; }},
        {"mnuMSSReferral", +[](const P& p) -> bool { return p.ShowMSSReferral; }},
        {"mnuListReferral", +[](const P& p) -> bool { return p.ShowMSSReferral; }},
        {"mnuEquipment", +[](const P& p) -> bool { return !p.HideEQReport; }},
        {"mnuCF4", +[](const P& p) -> bool { return p.ShowCF4; }},
        {"mnuStockMonitoring", +[](const P& p) -> bool { return p.ShowStocksMonitoring; }},
        {"mnuFluidIO", +[](const P& p) -> bool { return p.ShowFluidIO; }},
        {"mnuPatientProblem", +[](const P& p) -> bool { return p.ShowCovidPatients; }},
    };
    return rows;
}

} // namespace shellmenus

namespace {
// Items a station program only ever reads, so they are members of the window.
struct Named {
    // The key under which BuildMenus filed the item; it must match a row of the tree exactly, or
    // the member stays null without any message.
    const char* name;
    // A pointer to member rather than to an object, so one constant table can serve whichever
    // window BuildMenus is filling.
    QAction* mdiICUMenu::*member;
};
// The pairs are applied once, after the whole tree is built. An item added here needs both a row
// in MenuTree and a member in the class. mnuInquiry and mnuWindow must stay in the list, because
// BuildMenus uses them straight afterwards.
const Named kNamedItems[] = {
    {"mnuFile", &mdiICUMenu::mnuFile},
    {"mnuOpen", &mdiICUMenu::mnuOpen},
    {"mnuUserLogs", &mdiICUMenu::mnuUserLogs},
    {"mnuUser", &mdiICUMenu::mnuUser},
    {"mnuReports", &mdiICUMenu::mnuReports},
    {"mnuLedger", &mdiICUMenu::mnuLedger},
    {"mnuInquiry", &mdiICUMenu::mnuInquiry},
    {"mnuPatientProblem", &mdiICUMenu::mnuPatientProblem},
    {"mnuCF4", &mdiICUMenu::mnuCF4},
    {"mnuFluidIO", &mdiICUMenu::mnuFluidIO},
    {"mnuMSSReferral", &mdiICUMenu::mnuMSSReferral},
    {"mnuInfo", &mdiICUMenu::mnuInfo},
    {"mnuReprintLab", &mdiICUMenu::mnuReprintLab},
    {"mnuRS", &mdiICUMenu::mnuRS},
    {"mnuSOA", &mdiICUMenu::mnuSOA},
    {"mnuListReferral", &mdiICUMenu::mnuListReferral},
    {"mnuRecvbles", &mdiICUMenu::mnuRecvbles},
    {"mnuMaintained", &mdiICUMenu::mnuMaintained},
    {"mnuChange", &mdiICUMenu::mnuChange},
    {"mnuCancel", &mdiICUMenu::mnuCancel},
    {"mnuWindow", &mdiICUMenu::mnuWindow},
    {"mnuExit", &mdiICUMenu::mnuExit},
    {"mnuExitApps", &mdiICUMenu::mnuExitApps},
    {"mnuListDischargeNotice", &mdiICUMenu::mnuListDischargeNotice},
};

// "Tag" stored on an item: whether the station itself switched it off, apart from whether its command is built.
constexpr const char* kSwitchedOff = "switchedOff";
} // namespace

// Builds the whole menu bar in one pass over the table, then fills the named members, the Window
// menu and the window's own commands. Nothing is greyed here: the pass only records what
// RefreshItem later needs, so the items have their right state only after
// RefreshCommandAvailability has run.
void mdiICUMenu::BuildMenus() {
    const std::vector<shellmenus::MenuRow>& rows = shellmenus::MenuTree();
    // Holds the latest menu opened at each level, indexed by the level itself, so slot 0 stays
    // unused and levels 1 to 4 may hold sub-items. A menu at level 5 would need another slot.
    std::vector<QMenu*> parents{nullptr, nullptr, nullptr, nullptr, nullptr};
    for (size_t i = 0; i < rows.size(); ++i) {
        const shellmenus::MenuRow& row = rows[i];
        const QString name = QString::fromLatin1(row.name);
        const QString caption = QString::fromUtf8(row.caption);
        // A row is a menu when the next row lies deeper. mnuDetailedMORQ (2) is followed by
        // mnuProcedureCount (3) and becomes a sub-menu; mnuOldFormatIncomeSummary (3) is followed
        // by mnuSummaryMORQ (2) and stays a plain item. The size test comes first so that the last
        // row does not look past the end.
        const bool hasChildren = i + 1 < rows.size() && rows[i + 1].level > row.level;
        QAction* action = nullptr;
        // A first-level item without sub-items is a command on the menu bar itself.
        if (hasChildren || (row.level == 1 && name != QLatin1String("mnuListDischargeNotice") &&
                            name != QLatin1String("mnuRecvbles") && name != QLatin1String("mnuAssessment"))) {
            // mnuWindow also arrives here although no row lies below it: at level 1 only the three
            // names tested above become plain commands. Any new first-level command without
            // sub-items has to be added to that test, or it turns into an empty menu.
            QMenu* menu = row.level == 1 ? menuBar()->addMenu(caption) : parents[row.level - 1]->addMenu(caption);
            menu->setObjectName(name);
            // Replaces the previous menu of this level, so later rows hang under the new one. When
            // mnuSuppliesSum takes slot 3 from mnuProceduresSum, the second "Monthly" and "Yearly"
            // land under Supplies.
            parents[row.level] = menu;
            action = menu->menuAction();
        } else if (row.level == 1) {
            // A click on such an item runs its command at once instead of opening a list.
            action = menuBar()->addAction(caption);
        } else {
            action = parents[row.level - 1]->addAction(caption);
        }
        action->setObjectName(name);
        // Visibility and the greyed state are kept apart: Hidden affects only what is seen, while
        // Off goes into the property set next. An item made visible later by a site or switch rule
        // can therefore still be grey because its command is not ready.
        action->setVisible(row.before != shellmenus::Before::Hidden);
        action->setProperty(kSwitchedOff, row.before == shellmenus::Before::Off);
        // Only rows that name something are stored, so a missing entry in commandWindows_ means
        // that the command waits for no window.
        if (QString::fromLatin1(row.window) != QLatin1String(""))
            commandWindows_.insert(name, QString::fromLatin1(row.window));
        menus_.insert(name, action);
        // The handler keeps the name, not the command, and looks the command up at the click. That
        // is why a report registered long after the menus were built still works without
        // connecting its item again.
        connect(action, &QAction::triggered, this, [this, name] { RunMenuCommand(name); });
    }
    // This has to follow the loop, since the members are filled from menus_, which is complete
    // only now.
    for (const Named& n : kNamedItems)
        this->*(n.member) = menus_.value(QString::fromLatin1(n.name));
    // Both items must have been built as menus for this to give a menu: mnuInquiry because of its
    // sub-rows, mnuWindow because it is not among the three first-level commands.
    inquiryMenu_ = mnuInquiry->menu();
    windowMenu_ = mnuWindow->menu();
    // The list of open child windows.
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] {
        // The list is made anew at each opening, so it needs no upkeep when child windows open,
        // close or change their title. Clearing also deletes the old entries, which belong to this
        // menu, together with their connections.
        windowMenu_->clear();
        // Creation order keeps each window at the same place in the list; ordering by activation
        // would shuffle the entries after every switch.
        for (QMdiSubWindow* w : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
            QAction* a = windowMenu_->addAction(w->windowTitle());
            a->setCheckable(true);
            a->setChecked(w == mdiArea->activeSubWindow());
            // The entry holds a plain pointer to the child window, which is good enough because
            // the next opening replaces the entry with one for a window that exists then.
            connect(a, &QAction::triggered, this, [this, w] { mdiArea->setActiveSubWindow(w); });
        }
    });

    // The commands of the main window itself; the station reports join through RegisterMenuCommand.
    const std::pair<const char*, void (mdiICUMenu::*)()> own[] = {
        {"mnuOpen", &mdiICUMenu::mnuOpen_Click},
        {"mnuUserLogs", &mdiICUMenu::mnuUserLogs_Click},
        {"mnuUser", &mdiICUMenu::mnuUser_Click},
        {"mnuRecvbles", &mdiICUMenu::mnuRecvbles_Click},
        {"mnuAssessment", &mdiICUMenu::mnuAssessment_Click},
        {"mnuChange", &mdiICUMenu::mnuChange_Click},
        {"mnuCancel", &mdiICUMenu::mnuCancel_Click},
        {"mnuExitApps", &mdiICUMenu::mnuExitApps_Click},
        {"mnuListDischargeNotice", &mdiICUMenu::mnuListDischargeNotice_Click},
        {"mnuCF4", &mdiICUMenu::mnuCF4_Click},
        {"mnuSOA", &mdiICUMenu::mnuSOA_Click},
        {"mnuFluidIO", &mdiICUMenu::mnuFluidIO_Click},
        {"mnuPatientProblem", &mdiICUMenu::mnuPatientProblem_Click},
        {"mnuMSSReferral", &mdiICUMenu::mnuMSSReferral_Click},
        {"mnuListReferral", &mdiICUMenu::mnuListReferral_Click},
        {"mnuReprintLab", &mdiICUMenu::mnuReprintLab_Click},
        {"mnuInfo", &mdiICUMenu::mnuInfo_Click},
    };
    // A structured binding cannot be captured by name in C++17, hence the copy into h. The
    // commands go straight into commands_ without refreshing their items, which is left to the
    // refresh of the whole tree.
    for (const auto& [name, handler] : own)
        commands_.insert(QString::fromLatin1(name), [this, h = handler] { (this->*h)(); });
    // The charge-slip counter is set by a validated user holding right "20".
    commands_.insert(QStringLiteral("mnuChargeSlip"), [] {
        // The right is looked up for ValidatedUserID, where the receivables and assessment
        // commands pass only the right's number. The question must therefore come before the test,
        // and on refusal the window is not opened.
        validation::AskUser();
        if (HasUserRight(QStringLiteral("20"), ValidatedUserID)) {
            ui::OpenWindow(QStringLiteral("frmChargeSlipVerification"));
            return;
        }
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
    });
}

QAction* mdiICUMenu::Menu(const QString& name) const {
    return menus_.value(name);
}

// Registering a name a second time replaces the earlier command, including one of the main
// window's own. A name that the tree does not hold is still accepted: it has no item to enable,
// but RunMenuCommand can run it.
void mdiICUMenu::RegisterMenuCommand(const QString& menuName, std::function<void()> command) {
    commands_.insert(menuName, std::move(command));
    // Without this the item and its entry in the toolbar's drop-down would stay grey until the
    // next full refresh.
    RefreshItem(menuName);
}

// Three things can hold a command back: it is not registered, its window is not available, or, for
// the discharge notices only, the follow-up window is missing. mnuCensus, with no window named, is
// ready as soon as its report is registered; mnuOpen also needs frmSearch.
bool mdiICUMenu::IsCommandReady(const QString& menuName) const {
    // A menu of sub-items is ready when it holds something to do; a command when it and its window are built.
    if (!commands_.contains(menuName)) return false;
    // Gives an empty string for an item without an entry, which the next test takes as "no window
    // needed".
    const QString window = commandWindows_.value(menuName);
    if (window.isEmpty() || window == QLatin1String("-")) return true;
    // The discharge notices lead on to the patient's clearance.
    if (menuName == QLatin1String("mnuListDischargeNotice") &&
        !ui::IsWindowAvailable(QStringLiteral("frmClearPatient")))
        return false;
    // Asked afresh at each call, but the items show the answer only after a refresh, so windows
    // that become available later need RefreshCommandAvailability.
    return ui::IsWindowAvailable(window);
}

// Looks only at whether a command exists, not at whether the item is visible, enabled or ready;
// callers that care must test that themselves. True means that the command was run, not that it
// succeeded, because Guarded deals with its errors.
bool mdiICUMenu::RunMenuCommand(const QString& menuName) {
    const auto it = commands_.constFind(menuName);
    if (it == commands_.constEnd()) return false;
    // The command is copied out of the table before it runs. It may keep a window open for a long
    // time, and a registration made meanwhile could replace the entry or move the table's storage
    // under the running function.
    const std::function<void()> command = it.value();
    Guarded(command);
    return true;
}

// Works out the enabled state from two independent facts: whether the command can run, and whether
// the station has switched the item off. It can be repeated at any time, and an unknown name is
// ignored.
void mdiICUMenu::RefreshItem(const QString& menuName) {
    QAction* action = menus_.value(menuName);
    if (!action) return;
    // A menu has no command of its own, so asking IsCommandReady would grey it for good and make
    // its sub-items unreachable.
    if (action->menu()) {
        // A menu follows the station's own switch only.
        action->setEnabled(!action->property(kSwitchedOff).toBool());
        return;
    }
    const bool ready = IsCommandReady(menuName);
    // Kept on the item so that SetMenuOn can tell, from the action alone, whether switching it on
    // may really enable it.
    action->setProperty("ready", ready);
    // Both conditions must hold. mnuInfo starts as Off in the tree, so it stays grey even when
    // frmInfo is available, until SetMenuOn switches it on.
    action->setEnabled(ready && !action->property(kSwitchedOff).toBool());
    // The toolbar's buttons and drop-down items that run this command follow it.
    if (menuName == QLatin1String("mnuOpen"))
        if (QToolButton* open = toolButtons_.value(QStringLiteral("Open"))) open->setEnabled(ready);
    // The drop-down entries carry the menu command's name as their data, put there by
    // BuildToolbar. They follow readiness alone, so the "Audit" entry works once its report is
    // registered even where mnuAudit is hidden. Toolbar entries built after a refresh get their
    // state only from the next one.
    for (QAction* a : reportDropDown_)
        if (a->data().toString() == menuName) a->setEnabled(ready);
}

// Each item is computed from its own facts, so the hash's arbitrary order does not matter.
// RefreshItem must not add to or remove from menus_, which is being walked here.
void mdiICUMenu::RefreshCommandAvailability() {
    for (auto it = menus_.cbegin(); it != menus_.cend(); ++it)
        RefreshItem(it.key());
}

// Records the station's wish first and then applies it, so a later refresh does not undo it. If
// mnuInfo is switched on while frmInfo is not available, it stays grey, but the wish is kept and
// the next refresh after the window joins enables it.
void mdiICUMenu::SetMenuOn(QAction* item, bool on) {
    if (!item) return;
    item->setProperty(kSwitchedOff, !on);
    // A menu counts as ready, as in RefreshItem. For a command, the stored property is read;
    // before the first refresh it is unset and counts as not ready.
    item->setEnabled(on && (item->menu() || item->property("ready").toBool()));
}

// Only ever shows items, so calling it twice does no harm, but it does not take back what an
// earlier site code showed.
void mdiICUMenu::ApplySiteMenus() {
    for (const shellmenus::SiteRow& row : shellmenus::SiteMenus()) {
        if (SiteCode != QLatin1String(row.site)) continue;
        // The looked-up item is used directly, so every name in the site table must also have a
        // row in MenuTree; a mistyped name here stops the start-up rather than being skipped.
        for (const char* item : row.items)
            menus_.value(QString::fromLatin1(item))->setVisible(true);
    }
}

// Besides setting visibility, this starts or stops two watches, so the timers must have been built
// before it is called. It can be called again after the settings change, since both directions are
// handled for items and watches alike.
void mdiICUMenu::ApplySwitchMenus() {
    const clsParameters& p = clsParameters::Shared();
    for (const shellmenus::SwitchRow& row : shellmenus::SwitchMenus()) {
        // As with the site table, each name must have a row in the menu tree.
        menus_.value(QString::fromLatin1(row.item))->setVisible(row.shown(p));
        // The panic-value and revoked-request watches start right after the two procedures-and-supplies items.
        if (QLatin1String(row.item) == QLatin1String("mnuProcedureSupplies")) {
            // The watches hang on the mnuProcedureSupplies row: if that row were removed or
            // renamed in the table, neither would be started or stopped here. They follow their
            // own settings, not the visibility of that item.
            if (p.ShowLBAbnormal) {
                tmrLBAbnormal->start();
                // A timer's first tick comes only after a full interval, so the check is also
                // called directly and a waiting result is noticed at once. The revoked requests
                // below are handled the same way.
                tmrLBAbnormal_Timer();
            } else {
                tmrLBAbnormal->stop();
            }
            if (p.NotifyRevokedRequests) {
                tmrRevokedRequests->start();
                tmrRevokedRequests_Timer();
            } else {
                tmrRevokedRequests->stop();
            }
        }
    }
}

// ---- toolbar and notification strip -------------------------------------------------------------------------------

void mdiICUMenu::BuildToolbar() {
    // The object name serves to find the toolbar, while the title is what Qt lists in its own
    // toolbar menu.
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Makes one button, wires its click to Toolbar1_ButtonClick by key, and files it under that
    // key, where RefreshItem and ToolbarButton find it. The key must be unique, since a second
    // button with the same key would replace the first in the table.
    auto button = [this](const QString& caption, const QString& key, const QString& tip, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(Toolbar1);
        b->setObjectName(QStringLiteral("Toolbar1_") + key);
        b->setText(caption);
        b->setToolTip(tip);
        pictures_.emplace_back(b, icon);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        connect(b, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        Toolbar1->addWidget(b);
        toolButtons_.insert(key, b);
        return b;
    };
    button(QStringLiteral("Patient List"), QStringLiteral("Open"), QStringLiteral("Patient List"),
           QStyle::SP_FileDialogDetailedView);
    QToolButton* reports = button(QStringLiteral("View Reports"), QStringLiteral("Report"), QStringLiteral("Reports"),
                                  QStyle::SP_FileIcon);
    auto* reportMenu = new QMenu(reports);
    // The second value is the toolbar's own key, not the menu name: "Month" becomes mnuMonthly
    // through ReportDropDownCommand. A new entry needs a line there too, otherwise its command
    // name is empty and a click does nothing.
    const std::pair<const char*, const char*> dropDown[] = {{"Audit Report", "Audit"},
                                                            {"Monthly Report", "Month"},
                                                            {"Diet List", "Diet"},
                                                            {"Census Report", "Census"},
                                                            {"Discharges For the Day", "Discharge"}};
    for (const auto& [caption, key] : dropDown) {
        QAction* a = reportMenu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QStringLiteral("Toolbar1_Report_") + QString::fromLatin1(key));
        // Storing the command name ties the entry to its menu item, and RefreshItem compares
        // exactly this value when it greys or enables the entry.
        a->setData(shellmenus::ReportDropDownCommand(QString::fromLatin1(key)));
        connect(a, &QAction::triggered, this, [this, k = QString::fromLatin1(key)] { Toolbar1_ButtonMenuClick(k); });
        reportDropDown_.push_back(a);
    }
    reports->setMenu(reportMenu);
    // The arrow opens the list and the button's face sends an ordinary click. For "Report" that
    // click has no effect, whereas the face of "Exit" closes the window just as its one entry
    // does.
    reports->setPopupMode(QToolButton::MenuButtonPopup);
    Toolbar1->addSeparator();
    QToolButton* exit = button(QStringLiteral("Exit Station"), QStringLiteral("Exit"),
                               QStringLiteral("Exit Application"), QStyle::SP_DialogCloseButton);
    auto* exitMenu = new QMenu(exit);
    QAction* exitApp = exitMenu->addAction(QStringLiteral("Exit Application"));
    exitApp->setObjectName(QStringLiteral("Toolbar1_Exit_Exit"));
    connect(exitApp, &QAction::triggered, this, [this] { Toolbar1_ButtonMenuClick(QStringLiteral("Exit")); });
    exit->setMenu(exitMenu);
    exit->setPopupMode(QToolButton::MenuButtonPopup);

    // The next charge-slip number at the right end of the toolbar row.
    auto* spacer = new QWidget(Toolbar1);
    // The empty widget takes all the spare width and so pushes the charge-slip number to the right
    // edge, however wide the window is.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);
    Picture2 = new QWidget(Toolbar1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto* row = new QHBoxLayout(Picture2);
    row->setContentsMargins(6, 0, 6, 0);
    lblCS[0] = new QLabel(QStringLiteral("Next Charge Slip #"), Picture2);
    lblCS[1] = new QLabel(Picture2);
    lblCS[0]->setObjectName(QStringLiteral("lblCS0"));
    lblCS[1]->setObjectName(QStringLiteral("lblCS1"));
    QFont big = lblCS[1]->font();
    big.setBold(true);
    // Taken relative to the label's own font, so the number stays larger than its caption whatever
    // size the desktop uses: 9 points become 13.
    big.setPointSize(big.pointSize() + 4);
    lblCS[1]->setFont(big);
    row->addWidget(lblCS[0]);
    row->addWidget(lblCS[1]);
    Toolbar1->addWidget(Picture2);
}

QToolButton* mdiICUMenu::ToolbarButton(const QString& key) const {
    return toolButtons_.value(key);
}

void mdiICUMenu::Toolbar1_ButtonClick(const QString& key) {
    // A toolbar click does not pass through RunMenuCommand, so the common error trap has to be set
    // here. A key without a branch does nothing.
    Guarded([this, key] {
        if (key == QLatin1String("Open"))
            mnuOpen_Click();
        else if (key == QLatin1String("Exit"))
            close();
        // "Report" itself does nothing: only its drop-down items act.
    });
}

void mdiICUMenu::Toolbar1_ButtonMenuClick(const QString& key) {
    if (key == QLatin1String("Exit")) {
        // Ends in the same close() as the button's face and the menu item, so every exit from the
        // toolbar asks the questions that closeEvent asks.
        mnuExitApps_Click();
        return;
    }
    // The drop-down items run the report commands whether or not their menu items are shown.
    RunMenuCommand(shellmenus::ReportDropDownCommand(key));
}

void mdiICUMenu::BuildNotificationStrip() {
    // Puts the notifications on a row of their own below the toolbar.
    addToolBarBreak();
    auto* strip = addToolBar(QStringLiteral("Notifications"));
    strip->setObjectName(QStringLiteral("NotificationBar"));
    strip->setMovable(false);
    NotificationStrip = new QWidget(strip);
    NotificationStrip->setObjectName(QStringLiteral("NotificationStrip"));
    auto* row = new QHBoxLayout(NotificationStrip);
    row->setContentsMargins(2, 2, 2, 2);
    struct Button {
        ui::FaceButton* mdiICUMenu::*member;
        const char* name;
        const char* caption;
        const char* tip;
        quint32 colour;
    };
    // The order of this list is the order in the strip and also the order in which the keyboard
    // shortcut looks for a button to go to.
    const Button buttons[] = {
        {&mdiICUMenu::cmdRoomTransferNotification, "cmdRoomTransferNotification", "",
         "There are pending notification of room transfer from other stations......", 0x004040},
        {&mdiICUMenu::cmdCommunication, "cmdCommunication", "",
         "There are available verified result(s) for printing! Click to view the results....", 0x004040},
        {&mdiICUMenu::cmdDischarge, "cmdDischarge", "", "There are available patients ready to be discharged.",
         0x000080},
        {&mdiICUMenu::cmdClaimSlip, "cmdClaimSlip", "", "There are available Bill Claim Slip(s) ready for printing!",
         0x000040},
        {&mdiICUMenu::cmdDCRInstructionsMedicationSheet, "cmdDCRInstructionsMedicationSheet", "",
         "Discharge Instructions and Medications Sheet Entry", 0x8000000F},
        {&mdiICUMenu::cmdRevokedRequests, "cmdRevokedRequests", "R", "View revoked requests.", 0x00FFFF},
        {&mdiICUMenu::cmdNewPatients, "cmdNewPatients", "N", "There are available patients to be acknowledged.",
         0x80FF80},
        {&mdiICUMenu::cmdPanicLab, "cmdPanicLab", "", "View laboratory results with panic value.", 0x0000FF},
    };
    for (const Button& b : buttons) {
        auto* button = new ui::FaceButton(QString::fromLatin1(b.caption), NotificationStrip);
        button->setObjectName(QString::fromLatin1(b.name));
        // The buttons without a letter carry a picture of their kind of work.
        const QHash<QString, QStyle::StandardPixmap> pictures{
            {QStringLiteral("cmdRoomTransferNotification"), QStyle::SP_ArrowRight},
            {QStringLiteral("cmdCommunication"), QStyle::SP_FileDialogContentsView},
            {QStringLiteral("cmdDischarge"), QStyle::SP_DialogYesButton},
            {QStringLiteral("cmdClaimSlip"), QStyle::SP_FileIcon},
            {QStringLiteral("cmdDCRInstructionsMedicationSheet"), QStyle::SP_FileDialogDetailedView},
            {QStringLiteral("cmdPanicLab"), QStyle::SP_MessageBoxWarning}};
        // "R" and "N" have no picture here, as their letter is their face. The others are only
        // noted in pictures_, to be given their icon when the window is first shown.
        if (pictures.contains(button->objectName())) pictures_.emplace_back(button, pictures[button->objectName()]);
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setFixedSize(34, 30);
        QFont f(QStringLiteral("Arial Black"));
        f.setBold(true);
        button->setFont(f);
        button->SetFace(b.colour);
        // Every button starts hidden and appears only when its watch has something to report, so
        // an empty strip means that there is nothing to do.
        button->hide();
        row->addWidget(button);
        this->*(b.member) = button;
    }
    // This button starts disabled as well as hidden; even when visible it cannot be pressed or
    // reached by the shortcut until something enables it.
    cmdDCRInstructionsMedicationSheet->setEnabled(false);
    txtPanic = new QLineEdit(QStringLiteral("Panic Value Results"), NotificationStrip);
    txtPanic->setObjectName(QStringLiteral("txtPanic"));
    // The field is used as a sign beside the panic button, so its text must not be changed by
    // typing.
    txtPanic->setReadOnly(true);
    txtPanic->setStyleSheet(QStringLiteral("color: #FF0000;"));
    txtPanic->setFixedWidth(150);
    txtPanic->hide();
    row->addWidget(txtPanic);
    row->addStretch();
    strip->addWidget(NotificationStrip);
    // Has to come after the loop, because it collects the buttons that exist at this moment; one
    // added later would get no keyboard access.
    KeysForNotificationStrip();
}

void mdiICUMenu::KeysForNotificationStrip() {
    // The buttons are the only road to their lists (the characters ask for a double-click): Ctrl+Shift+N takes the
    // keyboard to the first one shown, Tab walks them, Enter or the Space bar presses one, Escape goes back.
    const QList<QPushButton*> buttons = NotificationStrip->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (QPushButton* b : buttons) {
        b->setFocusPolicy(Qt::StrongFocus);
        // Most of the buttons have no caption, so a screen reader would have nothing to say; the
        // tooltip gives it the full sentence.
        b->setAccessibleName(b->toolTip());
    }
    auto* reach = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), this);
    reach->setContext(Qt::WindowShortcut);
    // The list is captured by value, but visibility and enabled state are tested at each press.
    // The focus therefore goes to the first button usable right now, and with none usable it stays
    // where it is.
    connect(reach, &QShortcut::activated, this, [buttons] {
        for (QPushButton* b : buttons)
            if (b->isVisible() && b->isEnabled()) {
                b->setFocus(Qt::ShortcutFocusReason);
                return;
            }
    });
    auto* back = new QShortcut(QKeySequence(Qt::Key_Escape), NotificationStrip);
    // Escape is caught only while the focus is inside the strip. With a wider context it would be
    // taken away from the child windows, which may use it themselves.
    back->setContext(Qt::WidgetWithChildrenShortcut);
    connect(back, &QShortcut::activated, this, [this] {
        if (QMdiSubWindow* front = mdiArea->activeSubWindow()) {
            // Returns to the very field the nurse left, which the child window remembers as its
            // focus widget. Without one the child window itself takes the focus, and with no child
            // window open nothing changes.
            QWidget* inside = front->widget() ? front->widget()->focusWidget() : nullptr;
            (inside ? inside : front)->setFocus(Qt::OtherFocusReason);
        }
    });
}

// ---- the menu commands ----------------------------------------------------------------------------------------

void mdiICUMenu::mnuOpen_Click() {
    ui::OpenWindow(QStringLiteral("frmSearch"));
}

void mdiICUMenu::mnuUserLogs_Click() {
    auto* window = ui::Forms::Load<frmUserLogs>();
    ui::ShowModal(*window);
}

// Three outcomes follow the code question: accepted opens the rights window, cancelled ends
// silently, and anything else is reported as an invalid password. The right to manage users is
// tested first, on its own.
void mdiICUMenu::mnuUser_Click() {
    using Check = components::clsCurrentuser::Check;
    // Only a user who manages users may see or change anyone's rights; a nurse is refused before her code is asked.
    if (!frmUserRights::MayManageUsers()) return;
    const Check check = CurrentUser->checkusersettings();
    if (check == Check::Cancelled) return;
    if (check == Check::Accepted) {
        auto* window = ui::Forms::Load<frmUserRights>();
        ui::ShowModal(*window);
        return;
    }
    ui::MsgBox(QStringLiteral("Invalid Password"), ui::Buttons::OKOnly, QStringLiteral("Notification"),
               ui::Icon::Critical);
    // Asked once more; the rights window stays closed whatever the answer.
    CurrentUser->checkusersettings();
}

void mdiICUMenu::mnuRecvbles_Click() {
    ReportPrintEnabled = true;
    if (!HasUserRight(QStringLiteral("13"))) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right for Receivable Entry."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    // SetMenuOn rather than setEnabled, so that the three items stay off through any refresh while
    // the receivables are in use. Nothing here switches them on again; that takes another
    // SetMenuOn.
    SetMenuOn(mnuInfo, false);
    SetMenuOn(mnuLedger, false);
    SetMenuOn(mnuRS, false);
    ui::OpenWindow(QStringLiteral("frmRecievable"));
}

// The walk-in assessment, for a customer who is not admitted.
void mdiICUMenu::mnuAssessment_Click() {
    if (!HasUserRight(QStringLiteral("9"))) {
        ui::MsgBox(QStringLiteral("Sorry, you don't have access right for Assessment Entry."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    QVariantList departments;
    // Each department is wrapped in a QVariant before it is appended. Appending the inner list
    // directly would join its two values to the outer list, and the pairs would be lost. The
    // recordset lives only as long as the loop, so it is gone before the window opens; with no
    // rows the window gets an empty list.
    for (db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_ICU_ChargingCodes")); !rs.Eof(); rs.MoveNext())
        departments.append(QVariant(QVariantList{rs.Fields(QStringLiteral("RevenueID")).Text(),
                                                 rs.Fields(QStringLiteral("ItemName")).Text()}));
    ui::OpenWindow(QStringLiteral("frmAssessmentEntry"),
                   {{QStringLiteral("lvwDepartments"), departments},
                    {QStringLiteral("lblDeptCode"), StationCode},
                    {QStringLiteral("Caption"), QStringLiteral("ASSESSMENT ENTRY")}});
}

// Reached through the Maintained Room menu, which starts as Off in the tree, so both of its
// commands are out of reach of the menu until the station switches that menu on.
void mdiICUMenu::mnuChange_Click() {
    ui::OpenWindow(QStringLiteral("frmMaintainedRoom"));
}

void mdiICUMenu::mnuCancel_Click() {
    ui::OpenWindow(QStringLiteral("frmCancelMaintainedRoom"));
}

void mdiICUMenu::mnuExitApps_Click() {
    close();
}

void mdiICUMenu::mnuListDischargeNotice_Click() {
    // Stops the notice check while its lists are open, so that no new tick announces notices that
    // the nurse is already looking at.
    tmrNotice->stop();
    if (agent::Character* merlin = Agent1->Characters(QStringLiteral("merlin"))) {
        merlin->Stop();
        merlin->Hide();
    }
    const QVariantMap notice = ui::OpenWindow(QStringLiteral("frmDischargeNotice"));
    // A map without "Valid" reads as False, so leaving the list without a choice ends here. Only a
    // valid notice leads on to the clearance, with its admission number taken from the same map.
    if (notice.value(QStringLiteral("Valid")).toBool())
        ui::OpenWindow(QStringLiteral("frmClearPatient"),
                       {{QStringLiteral("IdNum"), notice.value(QStringLiteral("IdNum"))}});
    // Checks again as soon as the windows are done, whether or not a patient was cleared, instead
    // of waiting for a tick.
    tmrNotice_Timer();
}

// The common first step of the commands that work on one patient. The three values are copied out,
// so the command keeps to the patient picked at the click even if the current one changes while
// its window is open. On False the arguments are left untouched.
bool mdiICUMenu::PickedPatient(QString& hospNum, QString& idNum, QString& name) {
    // Only the admission number decides, and one made of blanks counts as none picked.
    if (text::Trim(CurrentIdNum).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select patient."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
        return false;
    }
    hospNum = CurrentHospNum;
    idNum = CurrentIdNum;
    name = CurrentPatientName;
    return true;
}

void mdiICUMenu::mnuCF4_Click() {
    QString hospNum, idNum, name;
    if (!PickedPatient(hospNum, idNum, name)) return;
    // Taken afresh each time, not the object start-up kept.
    const std::shared_ptr<components::clsCF4> cf4 = CurrentUser->TAVRELClasses().clsCF4();
    cf4->IdNum = idNum;
    cf4->StationID = StationCode;
    // The title names both patient and admission, so that entries opened for the wrong person can
    // be noticed: for Ana with number 1024 it ends in "Ana ( 1024 )".
    cf4->Title = QStringLiteral("PhilHealth CF4 Entries ") + QStringLiteral(" - ") + ui::Isolated(name) +
                 QStringLiteral(" ( ") + idNum + QStringLiteral(" )");
    cf4->ShowPrint = clsParameters::Shared().NursePrintCF4;
    cf4->HospitalName = HospitalName;
    cf4->HospitalAddress = HospitalAddress;
    cf4->ReportPath = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports");
    cf4->EmployeeCode = CurrentUser->EmployeeCode;
    // Must stay last: the entry takes its patient, station, titles and report folder from the
    // fields set above.
    cf4->ShowEntry();
}

void mdiICUMenu::mnuSOA_Click() {
    // Both objects are made afresh for each statement and released when it closes.
    const auto connection = std::dynamic_pointer_cast<components::clsOpenConnection>(
        CreateExternalObject(QStringLiteral("Zembrach.clsOpenConnection"), QString()));
    const auto statement = std::dynamic_pointer_cast<components::clsSOA>(
        CreateExternalObject(QStringLiteral("Zembrach.clsSOA"), QString()));
    // A component that cannot be created does not get this far, as CreateExternalObject raises
    // ProgramEnd. Null here means an object of another type, and the command then ends without a
    // statement. On leaving, the statement is released before the connection, in reverse order of
    // their creation.
    if (!connection || !statement) return;
    components::ShowStatementOfAccount(*connection, *statement, *CurrentUser, text::Trim(CurrentIdNum),
                                       text::Trim(CurrentHospNum));
}

void mdiICUMenu::mnuFluidIO_Click() {
    QString hospNum, idNum, name;
    if (!PickedPatient(hospNum, idNum, name)) return;
    // The sheet keeps this patient's hospital number for as long as it is open.
    ui::OpenWindow(QStringLiteral("frmFluid"), {{QStringLiteral("lblID"), idNum},
                                                {QStringLiteral("lblPatient"), name},
                                                {QStringLiteral("HospNum"), hospNum}});
}

void mdiICUMenu::mnuPatientProblem_Click() {
    QString hospNum, idNum, name;
    if (!PickedPatient(hospNum, idNum, name)) return;
    // patientproblems takes no arguments, so the patient has to be set on the shared classes
    // object immediately before it.
    CurrentUser->TAVRELClasses().SetPatient(hospNum, idNum, QString(), false);
    CurrentUser->TAVRELClasses().patientproblems();
}

void mdiICUMenu::mnuMSSReferral_Click() {
    QString hospNum, idNum, name;
    if (!PickedPatient(hospNum, idNum, name)) return;
    // Only patients of class "S" can be referred. The class is read for this admission at each
    // click, before any diagnosis is fetched.
    if (GetPatientClass(idNum) != QLatin1String("S")) {
        ui::MsgBox(QStringLiteral("Patient ") + ui::Isolated(name) + QStringLiteral(" is not a SERVICE patient."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    QString diagnosis = text::Trim(GetFinalDiagnosis(idNum));
    // The final diagnosis is preferred and the admission diagnosis fills in when it is missing. A
    // final diagnosis of blanks is trimmed to nothing and so counts as missing too.
    if (diagnosis.isEmpty()) diagnosis = GetAdmissionDiagnosis(idNum);
    ui::OpenWindow(QStringLiteral("frmMSSReferral"), {{QStringLiteral("ViewMode"), false},
                                                      {QStringLiteral("IDNo"), idNum},
                                                      {QStringLiteral("HospNo"), hospNum},
                                                      {QStringLiteral("PName"), name},
                                                      {QStringLiteral("Diagnosis"), diagnosis}});
}

void mdiICUMenu::mnuListReferral_Click() {
    ui::OpenWindow(QStringLiteral("frmListMSSReferrals"));
}

void mdiICUMenu::mnuReprintLab_Click() {
    if (CurrentIdNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select patient."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
        return;
    }
    ui::OpenWindow(QStringLiteral("frmReprintLabForm"),
                   {{QStringLiteral("PxName"), CurrentPatientName}, {QStringLiteral("SetIDNum"), CurrentIdNum}});
}

// Makes no test for a picked patient. The item starts as Off in the tree, so the menu offers it
// only after SetMenuOn has switched it on.
void mdiICUMenu::mnuInfo_Click() {
    ui::OpenWindow(QStringLiteral("frmInfo"));
}

void mdiICUMenu::txtPanic_Click() {
    // The field is not a menu item that could be greyed, so availability is tested at the click,
    // and without the window the click does nothing. It also does not pass through RunMenuCommand,
    // hence its own Guarded.
    if (ui::IsWindowAvailable(QStringLiteral("frmPanicValues")))
        Guarded([] { ui::OpenWindow(QStringLiteral("frmPanicValues")); });
}
