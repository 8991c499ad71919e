#pragma once
#include "platform/ui/FaceButton.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QStyle>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;
namespace components {
class Component;
}
namespace agent {
class AgentControl;
}
namespace ui {
class SingleInstance;
}

// Raised when a family component cannot be created: the run ends at once, through the main window's orderly exit.
class ProgramEnd : public std::runtime_error {
public:
    ProgramEnd() : std::runtime_error("program ended") {}
};

// The main window: start-up, the frame of every child window, its menus, toolbar, status bar and watches, and
// shutdown.
class mdiICUMenu : public QMainWindow {
public:
    explicit mdiICUMenu(QWidget* parent = nullptr);
    ~mdiICUMenu() override;

    QMdiArea* mdiArea = nullptr;
    QStatusBar* StbEr = nullptr;
    // Panels numbered from 1, as the station counts them.
    QLabel* Panel(int number) const { return panels_.at(number - 1); }

    // ---- menus -------------------------------------------------------------------------------------------------
    // Every item of the menu tree by its name (`mnuCensus`); null for a name the tree does not hold.
    QAction* Menu(const QString& name) const;
    // The items other windows switch or the station's commands name.
    QAction* mnuFile = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuUserLogs = nullptr;
    QAction* mnuUser = nullptr;
    QAction* mnuReports = nullptr;
    QAction* mnuLedger = nullptr;
    QAction* mnuInquiry = nullptr;
    QAction* mnuPatientProblem = nullptr;
    QAction* mnuCF4 = nullptr;
    QAction* mnuFluidIO = nullptr;
    QAction* mnuMSSReferral = nullptr;
    QAction* mnuInfo = nullptr;
    QAction* mnuReprintLab = nullptr;
    QAction* mnuRS = nullptr;
    QAction* mnuSOA = nullptr;
    QAction* mnuListReferral = nullptr;
    QAction* mnuRecvbles = nullptr;
    QAction* mnuMaintained = nullptr;
    QAction* mnuChange = nullptr;
    QAction* mnuCancel = nullptr;
    QAction* mnuWindow = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuExitApps = nullptr;
    QAction* mnuListDischargeNotice = nullptr;
    // The Inquiry menu itself, which the patient list also pops up on its grid.
    QMenu* InquiryMenu() const { return inquiryMenu_; }

    // A command of the menus whose work lives elsewhere in the shell (the station reports) joins here; its item,
    // greyed until then, becomes usable.
    void RegisterMenuCommand(const QString& menuName, std::function<void()> command);
    // Runs the item's command as its click does; False when the item has none yet.
    bool RunMenuCommand(const QString& menuName);
    // Greys every item whose command or window is not part of the program yet, and lets the others follow their
    // own state. Construction does it; call again after registering windows later.
    void RefreshCommandAvailability();
    // True when the item's command and the window it opens are both built.
    bool IsCommandReady(const QString& menuName) const;
    // Greys or enables one item (and the toolbar entries that run its command) as RefreshCommandAvailability does.
    void RefreshItem(const QString& menuName);
    // Switches an item on or off as the station's windows do (the patient list, the receivables); an item whose
    // command is not built stays greyed either way.
    void SetMenuOn(QAction* item, bool on);

    // Shows the menu items by site code, then sets those that follow a station switch (start-up's step 9).
    void ApplySiteMenus();
    void ApplySwitchMenus();

    // ---- toolbar, charge-slip label, notification strip -------------------------------------------------------------
    QToolBar* Toolbar1 = nullptr;
    // The toolbar's buttons by key ("Open", "Report", "Exit").
    QToolButton* ToolbarButton(const QString& key) const;
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);
    QWidget* Picture2 = nullptr;
    std::array<QLabel*, 2> lblCS{};

    QWidget* NotificationStrip = nullptr;
    ui::FaceButton* cmdRoomTransferNotification = nullptr;
    ui::FaceButton* cmdCommunication = nullptr;
    ui::FaceButton* cmdDischarge = nullptr;
    ui::FaceButton* cmdClaimSlip = nullptr;
    ui::FaceButton* cmdDCRInstructionsMedicationSheet = nullptr;
    ui::FaceButton* cmdRevokedRequests = nullptr;
    ui::FaceButton* cmdNewPatients = nullptr;
    ui::FaceButton* cmdPanicLab = nullptr;
    QLineEdit* txtPanic = nullptr;

    // ---- timers (intervals fixed; only the clock runs from the load) ------------------------------------------------
    QTimer* tmrServerTime = nullptr;
    QTimer* tmrRoomTransfer = nullptr;
    QTimer* tmrComm = nullptr;
    QTimer* tmrButton = nullptr;
    QTimer* tmrLBAbnormal = nullptr;
    QTimer* tmrPlayPanicValue = nullptr;
    QTimer* tmrRevokedRequests = nullptr;
    QTimer* tmrNewPatients = nullptr;
    QTimer* tmrChkDischarge = nullptr;
    QTimer* tmrDischarge = nullptr;
    QTimer* tmrDCRInstructions = nullptr;
    QTimer* tmrDCRInsMeds = nullptr;
    QTimer* tmrChkClaimSlip = nullptr;
    QTimer* tmrClaimSlip = nullptr;
    QTimer* tmrNotice = nullptr;
    QTimer* Timer1 = nullptr;

    // The watches' checks, each run by its timer or at once by start-up and the buttons.
    void tmrServerTime_Timer();
    void tmrRoomTransfer_Timer();
    void tmrComm_Timer();
    void tmrLBAbnormal_Timer();
    void tmrRevokedRequests_Timer();
    void tmrNewPatients_Timer();
    void tmrChkDischarge_Timer();
    void tmrDCRInstructions_Timer();
    void tmrChkClaimSlip_Timer();
    void tmrNotice_Timer();
    // The blink steps, the panic-value sound and the merlin announcement.
    void tmrButton_Timer();
    void tmrDischarge_Timer();
    void tmrClaimSlip_Timer();
    void tmrDCRInsMeds_Timer();
    void tmrPlayPanicValue_Timer();
    void AnnounceDischargeNotice();

    // The notification buttons and the characters' double-clicks.
    void cmdRoomTransferNotification_Click();
    void cmdCommunication_Click();
    void cmdDischarge_Click();
    void cmdClaimSlip_Click();
    void cmdDCRInstructionsMedicationSheet_Click();
    void cmdRevokedRequests_Click();
    void cmdNewPatients_Click();
    void cmdPanicLab_Click();
    void Agent1_DblClick(const QString& characterId);

    // The assistant characters.
    agent::AgentControl* Agent1 = nullptr;

    // ---- waiting on the database ------------------------------------------------------------------------------------
    // While a statement waits on the database (another workstation's lock, a long query) the nurse sees the wait
    // cursor at once and, after a second, a line in the status bar; both go when the wait ends.
    void ShowDatabaseWait(qint64 waitedMs);
    void EndDatabaseWait();
    QLabel* lblDatabaseWait = nullptr;

    // ---- start-up and shutdown --------------------------------------------------------------------------------------
    // The whole start-up; False when the run ends here (second copy, no sign-in, a component that cannot be
    // created, a component the station cannot work without that refuses the connection).
    bool MDIForm_Load();
    // Shows the window maximized on its screen's work area, also where no window manager maximizes it.
    void ShowMaximizedOnScreen();
    // The one-shot step a second after the load: the discharge watches, the splash, the patient list.
    void Timer1_Timer();
    void MDIForm_Activate();
    // Fits the active child window into the work area after the display changed.
    void SysInfo1_DisplayChanged();
    void MDIForm_Unload();

    // Creates a family component by name; one that cannot be created ends the program (raises ProgramEnd after
    // its message).
    std::shared_ptr<components::Component> CreateExternalObject(const QString& progId, const QString& serverName);
    void LoadMainBackground();
    void SetSiteOptions();

    // ---- menu commands --------------------------------------------------------------------------------------------
    void mnuOpen_Click();
    void mnuUserLogs_Click();
    void mnuUser_Click();
    void mnuRecvbles_Click();
    void mnuAssessment_Click();
    void mnuChange_Click();
    void mnuCancel_Click();
    void mnuExitApps_Click();
    void mnuListDischargeNotice_Click();
    void mnuCF4_Click();
    void mnuSOA_Click();
    void mnuFluidIO_Click();
    void mnuPatientProblem_Click();
    void mnuMSSReferral_Click();
    void mnuListReferral_Click();
    void mnuReprintLab_Click();
    void mnuInfo_Click();
    void txtPanic_Click();

    // "Tavrel - Intensive Care Unit 8.0.106".
    static QString VersionText();
    // The status bar's server: its name, or LIVE/TEST/UNKNOWN SERVER when the station hides it.
    static QString ServerLabel();
    // Where the one-copy-per-workstation lock lives (tests point it elsewhere).
    static void SetInstanceLockPath(const QString& path);

    // A shared object of a higher layer that the run holds (the chart's tabular laboratory format) is released by
    // shutdown, after the lookups and before the patient summary.
    static void JoinShutdownRelease(void (*release)());

    // How the run ended: 0 after a normal exit, a second copy or a sign-in the nurse left; 1 after a component
    // could not be created; kStartFailed when the database could not be opened or the load failed.
    static constexpr int kStartFailed = 2;
    // The sign-in was refused after the last try.
    static constexpr int kSignInRefused = 3;
    // The desktop's session or the system ended the station (SIGTERM, a logout, a shutdown), and it left as its Exit
    // leaves.
    static constexpr int kEndedBySystem = 4;
    int ExitCode() const { return exitCode_; }

    // ---- the desktop's session or the system ending the station ----------------------------------------------------
    // From now on SIGTERM, and the session manager's question before a logout, end the station as its Exit does: a
    // dialog open in front is closed as its close box closes it, then every window, each asking about what the nurse
    // typed as its own close box asks. Her "No" keeps the station open with her entries, and the request is dropped.
    void EndWhenTheSystemAsks();
    // One SIGTERM: the station goes towards its end, step by step, as the event loop comes back from each dialog.
    void SystemEndRequested();
    // The session manager asks before the session ends: the station leaves now, as its Exit does; False when the
    // nurse keeps a window (or is in a dialog), and the logout is then called off.
    bool EndForTheSession();
    // A SIGTERM's question that nobody answers (no one at the station, a shutdown) holds the station this long at
    // most: then what the nurse typed and did not save is kept aside in a file of the station's own account
    // (KeptEntriesFolder), every question takes its safe answer and the station ends all the same, with
    // kEndedBySystem. Tests set their own bound; zero or less restores the station's.
    static void SetUnansweredEndBound(int ms);
    static QString KeptEntriesFolder();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The buttons' pictures are read from the style's files when the window is first shown, not before the
    // sign-in dialog.
    void ShowButtonPictures();
    std::vector<std::pair<QAbstractButton*, QStyle::StandardPixmap>> pictures_;
    void BuildMenus();
    void BuildToolbar();
    void BuildNotificationStrip();
    // The keyboard's road to the notification buttons and back to the window in front.
    void KeysForNotificationStrip();
    void BuildTimers();
    // Connects the timers' ticks, the notification buttons and the characters' double-clicks.
    void ConnectWatches();
    bool RefuseSecondCopy();
    // A family component that cannot be created ends the program.
    [[noreturn]] void CannotCreate(const QString& progId);
    bool SignIn();
    void FillStatusBar();
    void StartWatches();
    // A connection profile holding the server's password that other accounts may read is named at each start,
    // before the sign-in, so a start that then fails names it too. Returns what was said, for the station log.
    QString WarnOfReadableProfile();
    void CreateComponents();
    bool HandOverConnection();
    // Runs a menu command under the common error trap; a component that cannot be created ends the run.
    void Guarded(const std::function<void()>& command);
    // The picked row of the patient list (hospital number, admission number, name); False with "Please select
    // patient." when none is picked.
    bool PickedPatient(QString& hospNum, QString& idNum, QString& name);
    void EndRun(int exitCode);

    std::array<QLabel*, 8> panels_{};
    QHash<QString, QAction*> menus_;
    QHash<QString, std::function<void()>> commands_;
    QHash<QString, QString> commandWindows_;
    QHash<QString, QToolButton*> toolButtons_;
    std::vector<QAction*> reportDropDown_;
    QMenu* inquiryMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::unique_ptr<ui::SingleInstance> instance_;
    bool loaded_ = false;
    // ---- the watches' own state (blink steps, re-entrancy guards) ----
    int ButtonBlinkStep = 0;
    int DischargeBlinkStep = 0;
    int ClaimSlipBlinkStep = 0;
    // A check runs under its guard: skipped while it runs or while its own message is open; a failure is
    // reported once and marked in the status bar until the check succeeds again.
    struct WatchGuard {
        const char* label = "";
        bool running = false;
        bool failing = false;
    };
    std::array<WatchGuard, 9> watchGuards_{};
    QLabel* lblWatchMarker = nullptr;
    bool clockFailing_ = false;
    bool RunGuarded(int watch, const std::function<void()>& check);
    void ShowWatchMarker();
    // Shows or hides a notification button; it is usable only while the window it opens is built.
    void ShowNotice(QPushButton* button, bool shown, const QString& window);
    // tmrButton runs exactly while one of its five buttons shows.
    void FollowButtonBlink();
    void CheckRoomTransferNotices();
    void ApplyGenieRule(const QDateTime& goodUpTo);
    // After a discharge window: the patient picked in the list is read afresh.
    void RevalidatePickedAdmission();

    void ConnectDatabaseWait();
    bool waitCursor_ = false;

    bool unloaded_ = false;
    int exitCode_ = 0;
    // A system's request to end is on its way; one of its steps is asking now.
    bool endRequested_ = false;
    bool endStepping_ = false;
    int endRequest_ = 0;
    // The bound passed: the station ends whatever is answered on the way out.
    bool endForced_ = false;
    void StepTowardsTheEnd();
    void EndUnanswered(int request);
    // Entries kept aside by such an end are named at the next start, once.
    void TellOfKeptEntries();
    // Saves whose outcome is not known yet are named before the station ends: she may stay until the server answers.
    // True when the station may end.
    bool MayEndWithSavesUnknown();
    // Leaves as Exit leaves with the system's status; False (and the status as it was) when the nurse stays.
    bool LeaveForTheSystem();
};
