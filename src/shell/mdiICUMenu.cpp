#include "shell/mdiICUMenu.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "components/KeyPress.h"
#include "components/clsCF4.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/db/PrivateFiles.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/StandardIcons.h"
#include "platform/ui/TerminationRequest.h"
#include "platform/ui/UnsavedEntries.h"
#include "shell/HelpTopics.h"
#include "shell/ReportWrapper.h"
#include "shell/StationReports.h"
#include "shell/frmSplash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPixmap>
#include <QScreen>
#include <QScopedValueRollback>
#include <QSessionManager>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QtDebug>

using namespace modGlobals;

namespace {
std::vector<void (*)()>& ShutdownReleases() {
    static std::vector<void (*)()> releases;
    return releases;
}

QTimer* MakeTimer(QObject* parent, const char* name, int interval) {
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(interval);
    return t;
}
// The work area, except that Ctrl+Tab in a grid is the grid's own key (it leaves the grid for the window's next
// control) and never brings the next window to the front. Ctrl+F4 closes the window in front as its close box does,
// whatever else in the station would take the key.
class Workspace : public QMdiArea {
public:
    explicit Workspace(QWidget* parent) : QMdiArea(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        if ((press || event->type() == QEvent::ShortcutOverride) && ClosesWindowInFront(watched, event)) {
            event->accept();
            if (press) closeActiveSubWindow();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                (key->modifiers() & Qt::ControlModifier) && ui::IsLeftByCtrlTab(watched))
                return false;
        }
        return QMdiArea::eventFilter(watched, event);
    }

private:
    bool ClosesWindowInFront(QObject* watched, QEvent* event) const {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F4 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
        QMdiSubWindow* front = activeSubWindow();
        auto* widget = qobject_cast<QWidget*>(watched);
        return front && widget && (widget == front || front->isAncestorOf(widget));
    }
};
} // namespace

mdiICUMenu::mdiICUMenu(QWidget* parent) : QMainWindow(parent) {
    // Every window opened in the work area, and every slip shown there, gets a frame of its own.
    ui::KeepStandardIcons();
    ui::ShapeOnlyWhatNeedsIt();
    setObjectName(QStringLiteral("mdiICUMenu"));
    setWindowTitle(QStringLiteral("Tavrel - Intensive Care Unit"));
    mdiArea = new Workspace(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A window that closes gives the nurse back the window she came from, not the first one opened.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdiArea);
    // The desktop's keys for the windows of a work area: Ctrl+F6 and Ctrl+Shift+F6 bring the next or the previous
    // one forward, with the keyboard where the nurse left it there.
    const std::pair<QKeySequence, void (QMdiArea::*)()> workspaceKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &QMdiArea::activatePreviousSubWindow},
    };
    for (const auto& [keys, move] : workspaceKeys) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, mdiArea, move);
    }

    StbEr = new QStatusBar(this);
    StbEr->setObjectName(QStringLiteral("StbEr"));
    setStatusBar(StbEr);
    const std::array<const char*, 8> designText{"USER'S INITIAL ", "", "", "", "", "", "", "Server Name"};
    // Panels 3 and 8 are the wide ones, 2 and 4 the narrow ones.
    const std::array<int, 8> stretch{2, 1, 4, 1, 2, 2, 2, 4};
    for (int i = 0; i < 8; ++i) {
        auto* panel = new QLabel(QString::fromLatin1(designText[i]), StbEr);
        panel->setObjectName(QStringLiteral("StbErPanel%1").arg(i + 1));
        panel->setToolTip(QString::fromLatin1(designText[i]));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        StbEr->addPermanentWidget(panel, stretch[i]);
        panels_[i] = panel;
    }

    RegisterHelpTopics();
    BuildMenus();
    BuildToolbar();
    BuildNotificationStrip();
    BuildTimers();
    Agent1 = new agent::AgentControl(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));
    ConnectWatches();
    ConnectDatabaseWait();

    // The display-change event: a screen's work area changed size.
    auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { SysInfo1_DisplayChanged(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watchScreen);

    RefreshCommandAvailability();
    resize(1024, 720);
    RegisterStationReports(*this);
}

mdiICUMenu::~mdiICUMenu() {
    EndDatabaseWait();
    db::SetWaitHooks({});
}

void mdiICUMenu::BuildTimers() {
    tmrServerTime = MakeTimer(this, "tmrServerTime", 30000);
    tmrRoomTransfer = MakeTimer(this, "tmrRoomTransfer", 10000);
    tmrComm = MakeTimer(this, "tmrComm", 5000);
    tmrButton = MakeTimer(this, "tmrButton", 50);
    tmrLBAbnormal = MakeTimer(this, "tmrLBAbnormal", 30000);
    tmrPlayPanicValue = MakeTimer(this, "tmrPlayPanicValue", 5000);
    tmrRevokedRequests = MakeTimer(this, "tmrRevokedRequests", 30000);
    tmrNewPatients = MakeTimer(this, "tmrNewPatients", 30000);
    tmrChkDischarge = MakeTimer(this, "tmrChkDischarge", 10000);
    tmrDischarge = MakeTimer(this, "tmrDischarge", 50);
    tmrDCRInstructions = MakeTimer(this, "tmrDCRInstructions", 10000);
    tmrDCRInsMeds = MakeTimer(this, "tmrDCRInsMeds", 500);
    tmrChkClaimSlip = MakeTimer(this, "tmrChkClaimSlip", 10000);
    tmrClaimSlip = MakeTimer(this, "tmrClaimSlip", 50);
    tmrNotice = MakeTimer(this, "tmrNotice", 60000);
    Timer1 = MakeTimer(this, "Timer1", 1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void mdiICUMenu::JoinShutdownRelease(void (*release)()) {
    ShutdownReleases().push_back(release);
}

void mdiICUMenu::SetInstanceLockPath(const QString& path) {
    ui::SingleInstance::SetLockPath(path);
}

QString mdiICUMenu::VersionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(QUELLMAR_VERSION_MAJOR)
        .arg(QUELLMAR_VERSION_MINOR)
        .arg(QUELLMAR_VERSION_PATCH);
}

bool mdiICUMenu::RefuseSecondCopy() {
    instance_ = std::make_unique<ui::SingleInstance>();
    if (instance_->Acquire()) return false;
    instance_.reset();
    ui::MsgBox(QStringLiteral("Program is already loaded."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
               ui::Icon::Information);
    return true;
}

void mdiICUMenu::CannotCreate(const QString& progId) {
    ui::MsgBox(QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."),
               ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    throw ProgramEnd();
}

std::shared_ptr<components::Component> mdiICUMenu::CreateExternalObject(const QString& progId, const QString&) {
    try {
        return components::Create(progId);
    } catch (const components::CreateError&) {
        CannotCreate(progId);
    }
}

namespace {
template <class T> std::shared_ptr<T> As(const std::shared_ptr<components::Component>& c, const QString& progId) {
    auto t = std::dynamic_pointer_cast<T>(c);
    if (!t) throw components::CreateError(progId);
    return t;
}
} // namespace

bool mdiICUMenu::SignIn() {
    ExternalObjectsReady = false;
    const QString progId = QStringLiteral("Tavrel_User.clsCurrentuser");
    CurrentUser = std::dynamic_pointer_cast<components::clsCurrentuser>(CreateExternalObject(progId, QString()));
    if (!CurrentUser) CannotCreate(progId);
    CurrentUser->PasswordDeptCode = QStringLiteral("ICU");
    CurrentUser->hwndParentForm = this;
    CurrentUser->ShowMain();
    if (!CurrentUser->Connected()) {
        // A database that could not be opened is a failed start; a nurse who did not sign in ended it herself.
        if (CurrentUser->OpenFailed()) exitCode_ = kStartFailed;
        if (CurrentUser->SignInRefused()) exitCode_ = kSignInRefused;
        ui::MsgBox(QStringLiteral("Connection Failed"), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Information);
        return false;
    }
    return true;
}

QString mdiICUMenu::ServerLabel() {
    const clsParameters& p = clsParameters::Shared();
    const QString& server = CurrentUser->servername;
    if (!p.HideServerIP) return server;
    // Exact comparisons; the live server is asked first.
    if (server == p.LiveServer()) return QStringLiteral("LIVE SERVER");
    if (server == p.TestServer()) return QStringLiteral("TEST SERVER");
    return QStringLiteral("UNKNOWN SERVER");
}

void mdiICUMenu::FillStatusBar() {
    Panel(2)->setText(CurrentUser->Initial);
    Panel(3)->setText(CurrentUser->EmployeeName);
    Panel(6)->setText(text::FormatShortTime(ServerNow));
    Panel(7)->setText(text::FormatDate(ServerNow));
    Panel(8)->setText(Panel(8)->text() + QStringLiteral(" : ") + ServerLabel());
}

void mdiICUMenu::LoadMainBackground() {
    // A missing picture is logged; the window keeps its own plain background. The picture is laid from the work
    // area's top left corner, and the work area never reaches past the desktop: the rest of it is never seen.
    const QSize desktop = screen() ? screen()->virtualSize() : QSize();
    const QPixmap picture = ui::LoadPictureFile(agent::ProgramFile(QStringLiteral("Main Menu1.jpg")), desktop);
    if (!picture.isNull()) mdiArea->setBackground(QBrush(picture));
}

void mdiICUMenu::SetSiteOptions() {
    if (SiteCode == QLatin1String("JUF")) OfferExcelExport = true;
}

void mdiICUMenu::StartWatches() {
    // Step 8: the room-transfer watch and the site's options.
    if (!clsParameters::Shared().DisableRoomTransferNotice) {
        tmrRoomTransfer->start();
        tmrRoomTransfer_Timer();
    }
    if (SiteCode == QLatin1String("JUF")) tmrComm->start();
    SetSiteOptions();
}

void mdiICUMenu::CreateComponents() {
    const clsParameters& p = clsParameters::Shared();
    // Step 10: the drug list picker and the histopathology request.
    const QString pickerId =
        ListDrugsByGeneric ? QStringLiteral("Nuvessa.clsListGeneric") : QStringLiteral("Morvath.clsListDrugs");
    DrugListPicker = As<components::clsListDrugs>(CreateExternalObject(pickerId, QString()), pickerId);
    if (p.ShowHistopathRequest) {
        const QString id = QStringLiteral("Dovrenna.clsHistopathRequest");
        HistopathRequest = As<components::clsHistopathRequest>(CreateExternalObject(id, QString()), id);
    }

    // Step 11: the new-patient watch.
    cmdNewPatients->hide();
    if (p.AcknowledgeNewPx) {
        tmrNewPatients->start();
        tmrNewPatients_Timer();
    } else {
        tmrNewPatients->stop();
    }

    // Step 12: the family's other components, in this order.
    auto make = [this](const char* progId, const QString& server = QString()) {
        return CreateExternalObject(QString::fromLatin1(progId), server);
    };
    PatientSearch = As<components::clsPatientSearch>(make("Quorvel.clsPatientSearch"), "Quorvel.clsPatientSearch");
    DrugLookup = As<components::clsDrug>(make("Halvorin.clsDrug"), "Halvorin.clsDrug");
    DrugCSRListPicker = As<components::clsListDrugs>(make("Morvath.clsListDrugs"), "Morvath.clsListDrugs");
    LabResultViewer = As<components::Labresultviewer>(make("Wespir.Labresultviewer"), "Wespir.Labresultviewer");
    KeyFilter = As<components::KeyPress>(make("Kelvoran.KeyPress"), "Kelvoran.KeyPress");
    CodeSearch = As<components::clsCodeSearch>(make("Brisnel.clsCodeSearch"), "Brisnel.clsCodeSearch");
    ICDSearch = As<components::ICDCodeSearch>(make("Yoskar.ICDCodeSearch"), "Yoskar.ICDCodeSearch");
    NurseRequestService = As<components::clsRequest>(make("Fennomar.clsRequest", MTSServerName), "Fennomar.clsRequest");
    NurseResultsService = As<components::clsResults>(make("Fennomar.clsResults", MTSServerName), "Fennomar.clsResults");
    NurseConfinementResultsService = As<components::clsConfinementResults>(
        make("Fennomar.clsConfinementResults", MTSServerName), "Fennomar.clsConfinementResults");
    NurseConfinementService =
        As<components::clsConfinement>(make("Fennomar.clsConfinement", MTSServerName), "Fennomar.clsConfinement");
    ChargeSlipList = As<components::clsChargeSlip>(make("Ostrelin.clsChargeSlip"), "Ostrelin.clsChargeSlip");
    IssuedMedicinesList =
        As<components::clsIssuedMedicines>(make("Gavrunt.clsIssuedMedicines"), "Gavrunt.clsIssuedMedicines");
    PatientInfo = As<components::Patient>(make("Sendrak.Patient"), "Sendrak.Patient");

    // Step 13: the ICD lookup works on the connection object itself; the claim form of the family's classes.
    ICDSearch->ActiveConnection = CurrentUser->sqlconnection();
    if (p.ShowCF4) CF4Form = CurrentUser->TAVRELClasses().clsCF4();

    // Step 14: the code lookup.
    CodeSearch->MTS_Server = MTSServerName;
    CodeSearch->SearchMode = true;
    CodeSearch->Initialize_Classes();
    CodeSearch->Connection = CurrentUser->sqlconnection();
    CodeSearch->CompanyName = HospitalName;
}

bool mdiICUMenu::HandOverConnection() {
    // Every component is offered the connection; one that refuses is named, and the run ends in order only when
    // the station cannot work without it (the patient record: no patient could be opened).
    auto refused = [](const QString& progId) {
        ShowErrorMessage(QStringLiteral("The component ") + progId +
                         QStringLiteral(" could not take the station's database connection."));
    };
    auto cs = [] { return CurrentUser->sqlconnection()->ConnectionString(); };

    QString server = MTSServerName;
    if (!PatientSearch->InitConnection(CurrentUser->sqlconnection(), server)) {
        refused(QStringLiteral("Quorvel.clsPatientSearch"));
        return false;
    }
    if (!DrugLookup->InitConnect(cs())) refused(QStringLiteral("Halvorin.clsDrug"));
    if (!DrugListPicker->InitConnection(cs()))
        refused(ListDrugsByGeneric ? QStringLiteral("Nuvessa.clsListGeneric") : QStringLiteral("Morvath.clsListDrugs"));
    if (!PatientInfo->InitConnect(cs())) refused(QStringLiteral("Sendrak.Patient"));
    if (!IssuedMedicinesList->InitConnection(cs())) refused(QStringLiteral("Gavrunt.clsIssuedMedicines"));
    if (!ChargeSlipList->InitConnection(cs())) refused(QStringLiteral("Ostrelin.clsChargeSlip"));
    if (ListDrugsByGeneric) {
        if (!DrugCSRListPicker->InitConnection(cs())) refused(QStringLiteral("Morvath.clsListDrugs"));
    } else {
        // Two objects of the same drug list component: the second works on the first one's connection.
        DrugCSRListPicker->ShareConnection(*DrugListPicker);
    }
    DrugCSRListPicker->DrugsOrCSR = false;
    return true;
}

QString mdiICUMenu::WarnOfReadableProfile() {
    // The station goes on; the warning is said once a start, and kept in the station log for IT once signed in.
    const QString warning = components::clsCurrentuser::ReadableProfileWarning();
    if (warning.isEmpty()) return {};
    qWarning().noquote() << warning;
    ui::MsgBox(warning, ui::Buttons::OKOnly, QStringLiteral("Connection Profile"), ui::Icon::Exclamation);
    return warning;
}

bool mdiICUMenu::MDIForm_Load() {
    try {
        if (RefuseSecondCopy()) {
            MDIForm_Unload();
            return false;
        }
        const QString readableProfile = WarnOfReadableProfile();
        if (!SignIn()) {
            MDIForm_Unload();
            return false;
        }

        // Step 4.
        Agent1->Load(QStringLiteral("merlin"), agent::ProgramFile(QStringLiteral("merlin.svg")));
        ReportPrintEnabled = true;
        ExternalObjectsReady = true;
        FollowButtonBlink();
        StationCode = QStringLiteral("ICU");
        StationName = QStringLiteral("Intensive Care Unit");
        LoadMainBackground();
        RefreshServerDate();
        LoadHospitalSettings();

        FillStatusBar();
        Db().SetCommandTimeout(120);
        Db().SetCursorLocation(3);
        ui::SetHelpFile(agent::ProgramFile(QStringLiteral("help/index.html")));
        // Every window and message of the station carries the program's icon.
        QApplication::setWindowIcon(QIcon(agent::ProgramFile(QStringLiteral("quellmar.svg"))));
        setWindowTitle(QStringLiteral("Tavrel - Intensive Care Unit ") + VersionText());
        WriteStationLog(CurrentUser->EmployeeCode, QStringLiteral("Log In: Version: ") + VersionText(),
                        CurrentUser->EmployeeCode, StationCode);
        if (!readableProfile.isEmpty())
            WriteStationLog(CurrentUser->EmployeeCode, readableProfile, CurrentUser->EmployeeCode, StationCode);

        StartWatches();
        ApplySiteMenus();
        ApplySwitchMenus();
        CreateComponents();
        const bool handedOver = HandOverConnection();

        // Step 16.
        CurrentUser->TAVRELClasses().UseClasses = true;
        CurrentUser->TAVRELClasses().InitWithDB(CurrentUser->sqlconnection());
        AgentCharacterLoaded = false;
        if (!handedOver) {
            exitCode_ = kStartFailed;
            MDIForm_Unload();
            return false;
        }
        tmrServerTime->start();
        Timer1->start();
        loaded_ = true;
        RefreshCommandAvailability();
        return true;
    } catch (const ProgramEnd&) {
        EndRun(1);
        return false;
    } catch (const std::exception& e) {
        // The settings, the server clock or a component failed during the load: say why and end in order.
        exitCode_ = kStartFailed;
        ShowErrorMessage(e);
        MDIForm_Unload();
        return false;
    }
}

void mdiICUMenu::Timer1_Timer() {
    Timer1->stop();
    Guarded([this] {
        if (AllowNurseToDischarge) {
            if (!clsParameters::Shared().DisableGenie && !AgentCharacterLoaded) {
                Agent1->Load(QStringLiteral("genie"), agent::ProgramFile(QStringLiteral("genie.svg")));
                AgentCharacterLoaded = true;
            }
            // One check now; the ten-second watch waits until the nurse has double-clicked the genie and closed
            // the list it opens.
            tmrChkDischarge_Timer();
        } else {
            tmrChkDischarge->stop();
        }
        if (ShowDischargeInstructions) {
            tmrDCRInstructions->start();
            tmrDCRInstructions_Timer();
        } else {
            tmrDCRInstructions->stop();
        }
        if (ShowBillClaimSlip) {
            tmrChkClaimSlip->start();
            tmrChkClaimSlip_Timer();
        } else {
            tmrChkClaimSlip->stop();
        }
        frmSplash splash(this);
        ui::ShowModal(splash);
        if (ui::IsWindowAvailable(QStringLiteral("frmSearch"))) mnuOpen_Click();
        TellOfKeptEntries();
        // A save whose outcome was not known when the station last ended: looked up now, and told.
        ui::SettleSavesOfEarlierRuns();
    });
}

bool mdiICUMenu::MayEndWithSavesUnknown() {
    if (endForced_) return true;
    const QString unknown = ui::UnsettledSavesText();
    if (unknown.isEmpty()) return true;
    return ui::MsgBox(QStringLiteral("Whether the hospital database kept these saves is not known yet: the link to it "
                                     "was lost as each was being completed, and the station could not link to it "
                                     "again to find out.\n\n%1\nThe station finds out when the hospital database "
                                     "answers, at the latest when you start it again, and tells you. Exit the "
                                     "station?")
                          .arg(unknown),
                      ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question,
                      ui::Answer::No) == ui::Answer::Yes;
}

void mdiICUMenu::TellOfKeptEntries() {
    QDir folder(KeptEntriesFolder());
    const QStringList kept = folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (kept.isEmpty()) return;
    ui::MsgBox(QStringLiteral("Entries typed at this station were not saved when the system ended it while nobody "
                              "answered its question. They are kept in the folder\n%1\n(%2).\n\nPlease read them "
                              "there and enter again what is still to be saved.")
                   .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("told"))), kept.join(QStringLiteral(", "))),
               ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
    // Told once: they stay, read by nobody else, until someone removes them.
    if (!db::MakePrivateFolder(folder.filePath(QStringLiteral("told")))) return;
    for (const QString& name : kept)
        folder.rename(name, QStringLiteral("told/") + name);
}

void mdiICUMenu::MDIForm_Activate() {
    if (!loaded_) return;
    try {
        RefreshNextChargeSlipLabel(*lblCS[1]);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void mdiICUMenu::SysInfo1_DisplayChanged() {
    QMdiSubWindow* active = mdiArea->activeSubWindow();
    if (!active) return;
    const QRect work = mdiArea->viewport()->rect();
    QRect g = active->geometry();
    if (work.width() < g.width()) {
        g.setLeft(work.left());
        g.setWidth(work.width());
    }
    if (work.height() < g.height()) {
        g.setTop(work.top());
        g.setHeight(work.height());
    }
    active->setGeometry(g);
}

void mdiICUMenu::ShowButtonPictures() {
    for (const auto& [button, picture] : pictures_)
        button->setIcon(style()->standardIcon(picture));
    pictures_.clear();
}

bool mdiICUMenu::event(QEvent* e) {
    if (e->type() == QEvent::Show) ShowButtonPictures();
    if (e->type() == QEvent::WindowActivate) MDIForm_Activate();
    return QMainWindow::event(e);
}

void mdiICUMenu::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const ProgramEnd&) {
        EndRun(1);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

namespace {
// Releases a component; one never created is skipped.
template <class T> void Release(std::shared_ptr<T>& component) {
    component.reset();
}

template <class T> void Terminate(std::shared_ptr<T>& service, bool endWork) {
    if (service && endWork) service->Class_Terminate();
    service.reset();
}
} // namespace

void mdiICUMenu::MDIForm_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    loaded_ = false;
    for (QTimer* t : findChildren<QTimer*>())
        t->stop();
    // The nurse activity services end their work only once sign-in succeeded; they are let go either way.
    const bool ready = ExternalObjectsReady;
    Terminate(NurseResultsService, ready);
    Terminate(NurseRequestService, ready);
    Terminate(NurseConfinementService, ready);
    Terminate(NurseConfinementResultsService, ready);
    Release(PatientSearch);
    Release(DrugLookup);
    Release(DrugListPicker);
    Release(DrugCSRListPicker);
    Release(KeyFilter);
    CurrentUser.reset(); // and with it the connection
    Release(CodeSearch);
    Release(LabResultViewer);
    Release(ICDSearch);
    for (auto release : ShutdownReleases())
        release();
    Release(PatientInfo);
    Release(IssuedMedicinesList);
    Release(ChargeSlipList);
    Release(HistopathRequest);
    Release(CF4Form);
    UnloadAllForms();
    // Both characters go: the discharge notices' one, loaded at sign-in, would otherwise stay on the screen alone
    // and keep the program running.
    Agent1->UnloadAll();
    AgentCharacterLoaded = false;
    ExternalObjectsReady = false;
    instance_.reset();
}

void mdiICUMenu::EndRun(int exitCode) {
    // A component that cannot be created ends the run at once: no log row, no more questions; what the run holds
    // is let go in order so nothing outlives the program.
    exitCode_ = exitCode;
    MDIForm_Unload();
    if (isVisible()) close();
    // During the load no event loop runs yet: the load's answer ends the start. Telling the application to quit
    // then would leave every later dialog's loop ending before it is shown.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(exitCode);
}

void mdiICUMenu::EndWhenTheSystemAsks() {
    ui::OnTerminationRequest([this] { SystemEndRequested(); });
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Without leave to ask, nothing is closed here: the session's end then comes as SIGTERM, which asks where
        // the screen is still there.
        if (!manager.allowsInteraction()) return;
        if (!EndForTheSession()) manager.cancel();
        manager.release();
    });
#endif
}

namespace {
// Below the time a shutdown waits for a program before it kills it (90 s on systemd), with room for the end itself.
constexpr int kUnansweredEndMs = 60000;
int& UnansweredEndBound() {
    static int bound = kUnansweredEndMs;
    return bound;
}
} // namespace

void mdiICUMenu::SetUnansweredEndBound(int ms) { UnansweredEndBound() = ms > 0 ? ms : kUnansweredEndMs; }

QString mdiICUMenu::KeptEntriesFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("unsaved-entries"));
}

bool mdiICUMenu::LeaveForTheSystem() {
    const int before = exitCode_;
    if (exitCode_ == 0) exitCode_ = kEndedBySystem;
    if (close()) return true;
    if (!endForced_) exitCode_ = before;
    return false;
}

namespace {
// Writes the entries to a new file of the folder, readable by the station's account only; its name, or empty when
// it could not be kept.
QString KeepAside(const QString& folder, const QByteArray& text) {
    if (!db::MakePrivateFolder(folder)) return QString();
    const QString stamp = db::clock::Now().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss-zzz"));
    QFile file;
    for (int n = 0; n < 100 && !file.isOpen(); ++n) {
        file.setFileName(QDir(folder).filePath(stamp + (n ? QStringLiteral("-%1").arg(n) : QString()) +
                                               QStringLiteral(".txt")));
        file.open(QIODevice::NewOnly | QIODevice::WriteOnly);
    }
    if (!file.isOpen()) return QString();
    db::KeepPrivate(file.fileName());
    if (file.write(text) != text.size() || !file.flush()) return QString();
    return file.fileName();
}
} // namespace

void mdiICUMenu::EndUnanswered(int request) {
    if (!endRequested_ || request != endRequest_ || unloaded_ || endForced_) return;
    if (const QString typed = ui::UnsavedEntriesText(); !typed.isEmpty()) {
        const QString who = CurrentUser ? CurrentUser->EmployeeName : QString();
        const QString kept = KeepAside(
            KeptEntriesFolder(),
            (QStringLiteral("Typed at this station%1 and not saved when the system ended it on %2, nobody answering "
                            "its question:\n\n")
                 .arg(who.isEmpty() ? QString() : QStringLiteral(" by ") + who,
                      db::clock::Now().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"))) +
             typed)
                .toUtf8());
        if (kept.isEmpty()) {
            // Nowhere to keep them: the station stays with them on the screen, for her or for the system's own end.
            qCritical().noquote() << "The system asked the station to end and nobody answered; the entries not saved "
                                     "could not be kept aside in"
                                  << KeptEntriesFolder() << "so the station stays open with them.";
            return;
        }
        qWarning().noquote() << "The system ended the station and nobody answered its question; the entries not "
                                "saved are kept in"
                             << kept;
    }
    endForced_ = true;
    exitCode_ = kEndedBySystem;
    // Every wait ends and every question still to come takes its safe answer; the run's end then lets go of
    // everything as Exit does.
    QCoreApplication::exit(kEndedBySystem);
}

bool mdiICUMenu::EndForTheSession() {
    // A dialog she is in the middle of keeps the session: she finishes it, and logs out again.
    if (QApplication::activeModalWidget()) return false;
    const QScopedValueRollback stepping(endStepping_, true);
    return LeaveForTheSystem();
}

void mdiICUMenu::SystemEndRequested() {
    // A request already on its way (its question open) is not asked twice.
    if (endRequested_) return;
    endRequested_ = true;
    qInfo().noquote() << QStringLiteral("The system asked the station to end (%1).")
                             .arg(QLatin1String(ui::LastTerminationSignal()));
    const int request = ++endRequest_;
    QTimer::singleShot(UnansweredEndBound(), this, [this, request] { EndUnanswered(request); });
    StepTowardsTheEnd();
}

void mdiICUMenu::StepTowardsTheEnd() {
    if (!endRequested_ || endStepping_) return;
    if (unloaded_) {
        endRequested_ = false;
        return;
    }
    const QScopedValueRollback stepping(endStepping_, true);
    // The next step once the code that opened the dialog (or the loop it waits in) has carried on.
    const auto again = [this] { QTimer::singleShot(50, this, [this] { StepTowardsTheEnd(); }); };
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Closed as its close box closes it: a question takes its safe answer, a dialog holding typed entries asks.
        if (exitCode_ == 0) exitCode_ = kEndedBySystem;
        if (!ui::CloseAsItsCloseBox(modal)) {
            // She keeps the dialog and what she typed: the station stays (unless nobody answered meanwhile).
            if (!endForced_ && exitCode_ == kEndedBySystem) exitCode_ = 0;
            endRequested_ = false;
            return;
        }
        again();
        return;
    }
    // Inside a wait of its own (a dialog's loop ending, the start before the main window shows), the station
    // closes its windows only once back in its main loop, never under a window's running command.
    if (QThread::currentThread()->loopLevel() > 1 || !loaded_ || !isVisible()) {
        again();
        return;
    }
    if (!LeaveForTheSystem()) {
        endRequested_ = false;
        // A window she keeps calls the end off, whatever it closed before: her own Exit later ends as an Exit.
        if (!endForced_ && exitCode_ == kEndedBySystem) exitCode_ = 0;
    }
}

void mdiICUMenu::closeEvent(QCloseEvent* event) {
    // Every open window is closed first, the one in front first, each asking about its unsaved work as its own
    // exit does; a window the nurse keeps open keeps the station open with it.
    if (!unloaded_) {
        if (!MayEndWithSavesUnknown()) {
            event->ignore();
            return;
        }
        QList<QPointer<QMdiSubWindow>> windows;
        for (QMdiSubWindow* w : mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder)) windows.prepend(w);
        for (const QPointer<QMdiSubWindow>& w : std::as_const(windows)) {
            if (!w || w->isHidden()) continue;
            if (!w->close()) {
                if (w) mdiArea->setActiveSubWindow(w);
                event->ignore();
                return;
            }
        }
    }
    MDIForm_Unload();
    event->accept();
}
