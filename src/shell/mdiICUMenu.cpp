#include "shell/mdiICUMenu.h"
#include "components/clsCurrentuser.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLockFile>
#include <QMdiArea>
#include <QStandardPaths>
#include <QStatusBar>

using namespace modGlobals;

namespace {
QString& LockPath() {
    static QString path;
    return path;
}
} // namespace

mdiICUMenu::mdiICUMenu(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mdiICUMenu"));
    setWindowTitle(QStringLiteral("Tavrel - Intensive Care Unit"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);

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
    resize(1024, 720);
}

mdiICUMenu::~mdiICUMenu() = default;

void mdiICUMenu::SetInstanceLockPath(const QString& path) { LockPath() = path; }

QString mdiICUMenu::VersionText() {
    return QStringLiteral("%1.%2.%3").arg(QUELLMAR_VERSION_MAJOR).arg(QUELLMAR_VERSION_MINOR).arg(QUELLMAR_VERSION_PATCH);
}

bool mdiICUMenu::RefuseSecondCopy() {
    QString path = LockPath();
    if (path.isEmpty())
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("quellmar.lock"));
    instanceLock_ = std::make_unique<QLockFile>(path);
    instanceLock_->setStaleLockTime(0);
    if (instanceLock_->tryLock(0)) return false;
    instanceLock_.reset();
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

bool mdiICUMenu::SignIn() {
    ExternalObjectsReady = false;
    CurrentUser = std::dynamic_pointer_cast<components::clsCurrentuser>(
        CreateExternalObject(QStringLiteral("Tavrel_User.clsCurrentuser"), QString()));
    if (!CurrentUser) CannotCreate(QStringLiteral("Tavrel_User.clsCurrentuser"));
    CurrentUser->PasswordDeptCode = QStringLiteral("ICU");
    CurrentUser->hwndParentForm = this;
    CurrentUser->ShowMain();
    if (!CurrentUser->Connected()) {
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

bool mdiICUMenu::MDIForm_Load() {
    try {
        if (RefuseSecondCopy()) return false;
        if (!SignIn()) return false;

        ReportPrintEnabled = true;
        ExternalObjectsReady = true;
        StationCode = QStringLiteral("ICU");
        StationName = QStringLiteral("Intensive Care Unit");
        RefreshServerDate();
        LoadHospitalSettings();
        // The agent characters load here.

        FillStatusBar();
        Db().SetCommandTimeout(120);
        Db().SetCursorLocation(3);
        setWindowTitle(QStringLiteral("Tavrel - Intensive Care Unit ") + VersionText());
        WriteStationLog(CurrentUser->EmployeeCode, QStringLiteral("Log In: Version: ") + VersionText(),
                        CurrentUser->EmployeeCode, StationCode);

        // Watches, menus by site and setting, the family's other components and
        // the connection hand-over chain follow here; then the one-shot step
        // opens the patient list.
        CurrentUser->TAVRELClasses().UseClasses = true;
        CurrentUser->TAVRELClasses().InitWithDB(CurrentUser->sqlconnection());
        AgentCharacterLoaded = false;
        return true;
    } catch (const ProgramEnd&) {
        unloaded_ = true; // no shutdown step runs
        return false;
    } catch (const std::exception& e) {
        // The settings or the server clock could not be read: say why and end in order.
        ShowErrorMessage(e);
        MDIForm_Unload();
        return false;
    }
}

void mdiICUMenu::MDIForm_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    CurrentUser.reset();
    UnloadAllForms();
    AgentCharacterLoaded = false;
    instanceLock_.reset();
}

void mdiICUMenu::closeEvent(QCloseEvent* event) {
    MDIForm_Unload();
    event->accept();
}
