// The main window's watches: the station's checks, the notification buttons and their blinking, the panic-value
// sound, the assistant characters and the status-bar clock.
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/agent/Agent.h"
#include "platform/db/Connection.h"
#include "platform/sound/Sound.h"
#include "platform/text/Text.h"
#include "platform/ui/FaceButton.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/mdiICUMenu.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtDebug>
#include <optional>

using namespace modGlobals;

namespace {

// The guarded watches, by their place in watchGuards_.
enum Watch { RoomTransfer, Comm, LBAbnormal, RevokedRequests, NewPatients, ChkDischarge, DCRInstructions, ClaimSlip, Notice };

constexpr quint32 kButtonFace = 0x8000000F;
constexpr quint32 kDCRBlink = 0xFFFFC0;

// Steps 0 to 5 of each palette; steps 6 to 11 run them back.
using Palette = std::array<quint32, 6>;
constexpr Palette kYellow{0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040};
constexpr Palette kRed{0xC0C0FF, 0xB0B0FF, 0xA0A0FF, 0x8080FF, 0x4040FF, 0x0000FF};
constexpr Palette kYellowToOrange{0x00FFFF, 0x80FFFF, 0xC0FFFF, 0xC0E0FF, 0x80C0FF, 0x0080FF};
constexpr Palette kLightGreen{0x80AF80, 0x80BF80, 0x80CF80, 0x80DF80, 0x80EF80, 0x80FF80};
constexpr Palette kDeepRed{0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040};
constexpr Palette kGreen{0x004000, 0x008000, 0x00C000, 0x00FF00, 0x80FF80, 0xC0FFC0};

// Folds twelve steps onto six colours: step 5 reads index 5, step 6 reads 11 - 6 = 5 again, and
// step 11 reads index 0, which step 0 then repeats. So the colour at each end holds for two ticks.
// The step must stay within 0 to 11, since 12 would index -1.
quint32 At(const Palette& palette, int step) { return palette[step < 6 ? step : 11 - step]; }

// Wraps after 11, the last step At() can take: 10 gives 11, 11 gives 0. A step above 11 also goes
// back to 0.
int NextStep(int step) { return step >= 11 ? 0 : step + 1; }

// Asks for the button's own hidden flag, not isVisible(), which would also be false whenever the
// main window itself is not on screen. A notice thus counts as shown whatever the state of its
// parent.
bool Shows(const QWidget* w) { return !w->isHidden(); }

// Whether a check's statement answers with at least one row.
bool HasRows(const QString& sql, const db::Params& params) { return !Db().Open(sql, params).Eof(); }

// A click on a control that has no click signal of its own (the panic-value text box).
class ClickFilter : public QObject {
public:
    // The target becomes the filter's parent, so Qt deletes the filter along with the control and
    // the caller keeps no pointer to it.
    ClickFilter(QWidget* target, std::function<void()> onClick) : QObject(target), onClick_(std::move(onClick)) {
        target->installEventFilter(this);
    }
    // Acts on the release of any mouse button, before the target itself sees the event. Returning
    // false lets the control go on to handle it as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) onClick_();
        return false;
    }

private:
    std::function<void()> onClick_;
};

// A character's announcement: show, the language, the animation, then the words. While the same words still wait
// to be said nothing more is queued behind them, so the character speaks of what holds now and its queue stays short.
void Announce(agent::Character& character, const QStringList& words, std::optional<int> language = std::nullopt) {
    // Comes before the test for waiting words, so a hidden character is brought back even when
    // nothing new is queued.
    character.Show();
    // Only the last phrase is compared, as it is the last of an announcement to leave the queue.
    // The list must hold at least one phrase, because constLast() needs an element.
    if (character.Waiting().contains(words.constLast())) return;
    if (language) character.LanguageID = *language;
    character.Play(QStringLiteral("announce"));
    for (const QString& said : words) character.Speak(said);
}

// Minute boundaries crossed from one time to a later one: seconds do not count.
qint64 MinutesCrossed(const QDateTime& from, const QDateTime& to) {
    // Cuts both times down to their whole minute before they are subtracted, so 10:00:59 to
    // 10:01:00 counts as one minute though a single second has passed.
    auto cut = [](QDateTime d) {
        d.setTime(QTime(d.time().hour(), d.time().minute()));
        return d;
    };
    // Both ends are whole minutes, so the division leaves no remainder. The result is negative
    // when the second time is the earlier one.
    return cut(from).secsTo(cut(to)) / 60;
}

} // namespace

// Meant to run once, after the widgets and timers exist: a second call would connect each signal
// again and add another marker label. It starts no timer.
void mdiICUMenu::ConnectWatches() {
    const char* labels[] = {"Room-transfer notices", "Verified results", "Panic values", "Revoked requests",
                            "New patients", "Patients for discharge", "Discharge instructions", "Bill claim slips",
                            "Discharge notices"};
    // The labels stand in the order of the Watch enum, because RunGuarded finds a guard by that
    // number. A new watch needs its enum value, its label and its place in watchGuards_ added
    // together, or a failure would be reported under another watch's name.
    for (size_t i = 0; i < watchGuards_.size(); ++i) watchGuards_[i].label = labels[i];
    lblWatchMarker = new QLabel(StbEr);
    lblWatchMarker->setObjectName(QStringLiteral("lblWatchMarker"));
    lblWatchMarker->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    lblWatchMarker->hide();
    StbEr->addWidget(lblWatchMarker);

    // Ticks are connected without Guarded, unlike the clicks below. The checks catch their own
    // failures in RunGuarded, and the clock has its own try block.
    auto tick = [this](QTimer* timer, void (mdiICUMenu::*handler)()) {
        connect(timer, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    };
    tick(tmrServerTime, &mdiICUMenu::tmrServerTime_Timer);
    tick(tmrRoomTransfer, &mdiICUMenu::tmrRoomTransfer_Timer);
    tick(tmrComm, &mdiICUMenu::tmrComm_Timer);
    tick(tmrButton, &mdiICUMenu::tmrButton_Timer);
    tick(tmrLBAbnormal, &mdiICUMenu::tmrLBAbnormal_Timer);
    tick(tmrPlayPanicValue, &mdiICUMenu::tmrPlayPanicValue_Timer);
    tick(tmrRevokedRequests, &mdiICUMenu::tmrRevokedRequests_Timer);
    tick(tmrNewPatients, &mdiICUMenu::tmrNewPatients_Timer);
    tick(tmrChkDischarge, &mdiICUMenu::tmrChkDischarge_Timer);
    tick(tmrDischarge, &mdiICUMenu::tmrDischarge_Timer);
    tick(tmrDCRInstructions, &mdiICUMenu::tmrDCRInstructions_Timer);
    tick(tmrDCRInsMeds, &mdiICUMenu::tmrDCRInsMeds_Timer);
    tick(tmrChkClaimSlip, &mdiICUMenu::tmrChkClaimSlip_Timer);
    tick(tmrClaimSlip, &mdiICUMenu::tmrClaimSlip_Timer);
    tick(tmrNotice, &mdiICUMenu::tmrNotice_Timer);

    // Clicks go through Guarded because the button handlers have no exception handling of their
    // own. The window name given here should be the one the handler opens, since it decides
    // whether the button is enabled.
    auto click = [this](QPushButton* button, void (mdiICUMenu::*handler)(), const char* window) {
        connect(button, &QPushButton::clicked, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
        // Greyed until the window it opens is part of the program.
        button->setEnabled(ui::IsWindowAvailable(QString::fromLatin1(window)));
    };
    click(cmdRoomTransferNotification, &mdiICUMenu::cmdRoomTransferNotification_Click, "frmProcessNotification");
    click(cmdCommunication, &mdiICUMenu::cmdCommunication_Click, "frmAutoPrint");
    click(cmdDischarge, &mdiICUMenu::cmdDischarge_Click, "frmDischargeComm");
    click(cmdClaimSlip, &mdiICUMenu::cmdClaimSlip_Click, "frmClaimBillSLip");
    click(cmdDCRInstructionsMedicationSheet, &mdiICUMenu::cmdDCRInstructionsMedicationSheet_Click,
          "frmDCRInstructionMedicationSheet");
    // Undoes the enabling that click() may just have done: this button is usable only while its
    // check finds rows, which tmrDCRInstructions_Timer decides.
    cmdDCRInstructionsMedicationSheet->setEnabled(false);
    click(cmdRevokedRequests, &mdiICUMenu::cmdRevokedRequests_Click, "frmRevokedRequests");
    click(cmdNewPatients, &mdiICUMenu::cmdNewPatients_Click, "frmNewPatients");
    click(cmdPanicLab, &mdiICUMenu::cmdPanicLab_Click, "frmPanicValues");
    new ClickFilter(txtPanic, [this] { txtPanic_Click(); });
    connect(Agent1, &agent::AgentControl::DblClick, this, [this](const QString& id) {
        Guarded([this, id] { Agent1_DblClick(id); });
    });
}

// ---- guards and the status-bar marker ---------------------------------------------------------------------------

bool mdiICUMenu::RunGuarded(int watch, const std::function<void()>& check) {
    // at() throws for a number outside the array, and it does so before the try block, so that
    // error reaches the caller instead of counting as a failed check.
    WatchGuard& g = watchGuards_.at(watch);
    // A check can be asked for again while it is still under way, for instance by a timer tick
    // handled while its error message is open. The second call is dropped, not queued, and answers
    // false.
    if (g.running) return false;
    g.running = true;
    try {
        check();
    } catch (const std::exception& e) {
        // Read before the flag is set, so that only the change from working to failing shows a
        // message. After a recovery the next failure is again a first one.
        const bool first = !g.failing;
        g.failing = true;
        ShowWatchMarker();
        // The first failure is told to the nurse; its repeats only go to the log while the marker stays.
        if (first) ShowErrorMessage(e);
        else qWarning().noquote() << g.label << "check failed again:" << e.what();
        g.running = false;
        return false;
    }
    g.running = false;
    // The marker is rewritten only when a failing watch recovers; an ordinary good run leaves the
    // label alone.
    if (g.failing) {
        g.failing = false;
        ShowWatchMarker();
    }
    return true;
}

void mdiICUMenu::ShowWatchMarker() {
    QStringList failing;
    for (const WatchGuard& g : watchGuards_)
        if (g.failing) failing << QString::fromLatin1(g.label);
    // The text is rebuilt from all the guards each time, in enum order. With Comm and LBAbnormal
    // failing it reads "Not updated: Verified results, Panic values", and when the first recovers
    // only "Panic values" remains.
    lblWatchMarker->setText(QStringLiteral("Not updated: ") + failing.join(QStringLiteral(", ")));
    lblWatchMarker->setVisible(!failing.isEmpty());
}

void mdiICUMenu::ShowNotice(QPushButton* button, bool shown, const QString& window) {
    // Shown and enabled are separate answers: with rows waiting but no window to open, the button
    // appears greyed, so the nurse still sees the notice.
    button->setVisible(shown);
    button->setEnabled(ui::IsWindowAvailable(window));
}

void mdiICUMenu::FollowButtonBlink() {
    // Covers only the five buttons that tmrButton colours. The discharge, claim slip and
    // medication sheet buttons have blink timers of their own, run by their checks.
    const bool any = Shows(cmdCommunication) || Shows(cmdRoomTransferNotification) || Shows(cmdPanicLab) ||
                     Shows(cmdRevokedRequests) || Shows(cmdNewPatients);
    // start() on a running QTimer begins its interval afresh, so without the isActive() test each
    // poll would put off the next blink.
    if (any && !tmrButton->isActive()) tmrButton->start();
    if (!any) tmrButton->stop();
}

// ---- the checks -------------------------------------------------------------------------------------------------

void mdiICUMenu::tmrRoomTransfer_Timer() { CheckRoomTransferNotices(); }

// Called by the timer tick and again by the button's click handler once its window has been
// opened.
void mdiICUMenu::CheckRoomTransferNotices() {
    RunGuarded(RoomTransfer, [this] {
        // The query comes before any change to the screen. If it throws, the button and the
        // blinking stay as the last good check left them, and RunGuarded puts the watch on the
        // marker. The other checks keep the same order.
        const bool rows = HasRows(QStringLiteral("STATION..sp_Nurse_Process_Pending_NotificationOfRoomTransfer ?"),
                                  {StationCode});
        ShowNotice(cmdRoomTransferNotification, rows, QStringLiteral("frmProcessNotification"));
        FollowButtonBlink();
    });
}

void mdiICUMenu::tmrComm_Timer() {
    RunGuarded(Comm, [this] {
        const bool rows = HasRows(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint ?"), {StationCode});
        ShowNotice(cmdCommunication, rows, QStringLiteral("frmAutoPrint"));
        FollowButtonBlink();
    });
}

void mdiICUMenu::tmrLBAbnormal_Timer() {
    RunGuarded(LBAbnormal, [this] {
        const bool rows = HasRows(QStringLiteral("Station..GetLBAbnormalResult ?"), {StationCode});
        ShowNotice(cmdPanicLab, rows, QStringLiteral("frmPanicValues"));
        txtPanic->setVisible(rows);
        if (rows) {
            // The sound timer is left alone if it already runs. Restarting it at every poll would
            // delay the sound, and would silence it altogether if polls came faster than its
            // interval.
            if (!tmrPlayPanicValue->isActive()) tmrPlayPanicValue->start();
        } else {
            tmrPlayPanicValue->stop();
        }
        FollowButtonBlink();
    });
}

void mdiICUMenu::tmrRevokedRequests_Timer() {
    RunGuarded(RevokedRequests, [this] {
        const bool rows = HasRows(QStringLiteral("STATION..LoadRevokedRequests ?, 1"), {StationCode});
        ShowNotice(cmdRevokedRequests, rows, QStringLiteral("frmRevokedRequests"));
        FollowButtonBlink();
    });
}

void mdiICUMenu::tmrNewPatients_Timer() {
    RunGuarded(NewPatients, [this] {
        const bool rows = HasRows(QStringLiteral("STATION..LoadNewPatients ?"), {StationCode});
        ShowNotice(cmdNewPatients, rows, QStringLiteral("frmNewPatients"));
        FollowButtonBlink();
    });
}

void mdiICUMenu::tmrChkDischarge_Timer() {
    RunGuarded(ChkDischarge, [this] {
        // Opens the recordset itself instead of using HasRows, because the first row's "Good Up
        // To" is needed further down.
        const db::Recordset rs = Db().Open(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge ?"), {StationCode});
        const bool rows = !rs.Eof();
        ShowNotice(cmdDischarge, rows, QStringLiteral("frmDischargeComm"));
        if (rows) {
            if (!tmrDischarge->isActive()) tmrDischarge->start();
            // Tested only after the button and its blinking are settled, so switching the genie
            // off silences the character but not the notice. The return leaves only the lambda,
            // and RunGuarded still counts the check as a success.
            if (clsParameters::Shared().DisableGenie) return;
            const db::Field goodUpTo = rs.Fields(QStringLiteral("Good Up To"));
            // A null or blank time becomes an invalid QDateTime, which ApplyGenieRule takes as no
            // time to keep.
            const bool none = goodUpTo.IsNull() || goodUpTo.Text().trimmed().isEmpty();
            ApplyGenieRule(none ? QDateTime() : goodUpTo.DateTime());
            return;
        }
        tmrDischarge->stop();
        if (clsParameters::Shared().DisableGenie) return;
        // The character may be missing, so the pointer is tested before use. With no patients
        // left, the genie is stopped and hidden.
        if (agent::Character* genie = Agent1->Characters(QStringLiteral("genie"))) {
            genie->Stop();
            genie->Hide();
        }
    });
}

void mdiICUMenu::ApplyGenieRule(const QDateTime& goodUpTo) {
    // Brings ServerNow up to date before the comparison below. This runs inside the discharge
    // check, so a failure to read the clock is reported as a failure of that watch.
    RefreshServerDate();
    // No time to keep, or one still ahead: the genie waits.
    if (!goodUpTo.isValid() || MinutesCrossed(goodUpTo, ServerNow) < 20) return;
    // Said again at every poll while patients wait past their time, until the nurse sees to them; never queued behind
    // the same words still waiting.
    agent::Character* genie = Agent1->Characters(QStringLiteral("genie"));
    if (!genie) return;
    Announce(*genie,
             {QStringLiteral("There are available patients ready to be discharged."),
              QStringLiteral(" Double click me to view the list.")},
             1033);
}

void mdiICUMenu::tmrDCRInstructions_Timer() {
    RunGuarded(DCRInstructions, [this] {
        // The unit's own code: the watch asks for the intensive-care unit's sheets whatever the station.
        const bool rows = HasRows(
            QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet ?"), {QStringLiteral("ICU")});
        // ShowNotice is not used here because it enables a button whenever its window exists,
        // while this one must also have rows.
        cmdDCRInstructionsMedicationSheet->setVisible(rows);
        cmdDCRInstructionsMedicationSheet->setEnabled(
            rows && ui::IsWindowAvailable(QStringLiteral("frmDCRInstructionMedicationSheet")));
        if (rows) {
            if (!tmrDCRInsMeds->isActive()) tmrDCRInsMeds->start();
        } else {
            tmrDCRInsMeds->stop();
        }
    });
}

void mdiICUMenu::tmrChkClaimSlip_Timer() {
    RunGuarded(ClaimSlip, [this] {
        const bool rows = HasRows(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip ?"), {StationCode});
        ShowNotice(cmdClaimSlip, rows, QStringLiteral("frmClaimBillSLip"));
        if (rows) {
            // As with the other blink timers, a running one is not started again, so the poll does
            // not disturb the rhythm.
            if (!tmrClaimSlip->isActive()) tmrClaimSlip->start();
        } else {
            tmrClaimSlip->stop();
        }
    });
}

void mdiICUMenu::tmrNotice_Timer() {
    // Stopped for the length of the check, so the next wait is counted from the end of this one
    // and no tick falls due meanwhile.
    tmrNotice->stop();
    RunGuarded(Notice, [this] {
        const db::Recordset rs = Db().Open(QStringLiteral("STATION..spICU_LoadDischargeNoticeCount "));
        // An empty answer counts as no notices, which sends merlin away just as a count of zero
        // does.
        const qint64 count = rs.Eof() ? 0 : rs.Fields(QStringLiteral("recCount")).Value().toLongLong();
        if (count > 0) {
            AnnounceDischargeNotice();
        } else if (agent::Character* merlin = Agent1->Characters(QStringLiteral("merlin"))) {
            merlin->Stop();
            merlin->Hide();
        }
    });
    // Re-armed on every path: a failed count is tried again at the next minute.
    tmrNotice->start();
}

void mdiICUMenu::AnnounceDischargeNotice() {
    agent::Character* merlin = Agent1->Characters(QStringLiteral("merlin"));
    // No language is passed, so the character keeps the one it has. The phrase is not queued again
    // while it still waits from an earlier minute.
    if (merlin) Announce(*merlin, {QStringLiteral("You have discharge notice.")});
}

// ---- blinking and the panic-value sound --------------------------------------------------------------------------

void mdiICUMenu::tmrButton_Timer() {
    // These buttons and the new-patients one share a single step, so they blink in time with each
    // other, each through its own palette. A button that appears midway joins at the current step.
    const std::pair<ui::FaceButton*, const Palette*> buttons[] = {
        {cmdCommunication, &kYellow}, {cmdRoomTransferNotification, &kYellow}, {cmdPanicLab, &kRed},
        {cmdRevokedRequests, &kYellowToOrange}};
    for (const auto& [button, palette] : buttons)
        if (Shows(button)) button->SetFace(At(*palette, ButtonBlinkStep));
    if (!clsParameters::Shared().HideAcknowledgeNewPatient && Shows(cmdNewPatients))
        cmdNewPatients->SetFace(At(kLightGreen, ButtonBlinkStep));
    // Advances once per tick, after all buttons are coloured. Moving it into the loop would give
    // each button a different step.
    ButtonBlinkStep = NextStep(ButtonBlinkStep);
    // Stops the timer once none of the five buttons is shown, whatever hid the last one. The step
    // is kept, so blinking later resumes where it left off.
    FollowButtonBlink();
}

void mdiICUMenu::tmrDischarge_Timer() {
    // Needs no test for visibility: the discharge check starts this timer when it shows the button
    // and stops it when it hides it. The claim slip blink works the same way.
    cmdDischarge->SetFace(At(kDeepRed, DischargeBlinkStep));
    DischargeBlinkStep = NextStep(DischargeBlinkStep);
}

void mdiICUMenu::tmrClaimSlip_Timer() {
    cmdClaimSlip->SetFace(At(kGreen, ClaimSlipBlinkStep));
    ClaimSlipBlinkStep = NextStep(ClaimSlipBlinkStep);
}

void mdiICUMenu::tmrDCRInsMeds_Timer() {
    ui::FaceButton* b = cmdDCRInstructionsMedicationSheet;
    // The button's own face is the only state of this blink: one colour is swapped for the other
    // at each tick. A face that is neither of the two is left as it is, so the blinking only runs
    // once the button wears one of them.
    const QColor face = b->FaceColor();
    if (face == ui::ToQColor(kButtonFace)) b->SetFace(kDCRBlink);
    else if (face == ui::ToQColor(kDCRBlink)) b->SetFace(kButtonFace);
}

void mdiICUMenu::tmrPlayPanicValue_Timer() { sound::PlayAsync(agent::ProgramFile(QStringLiteral("PanicValue.wav"))); }

// ---- the buttons ----------------------------------------------------------------------------------------------------

void mdiICUMenu::RevalidatePickedAdmission() {
    const QString idNum = text::Trim(CurrentIdNum);
    // Without a picked patient or a search control there is nothing to bring up to date.
    if (idNum.isEmpty() || !PatientSearch) return;
    // Called after a window that may have changed the admission. Refresh runs only if the number
    // still validates, so the chart's patient is not reloaded from one that was refused.
    if (PatientSearch->ValidateAdmission(idNum)) PatientSearch->Admission().Refresh();
}

namespace {
bool RefusedDischargeRight() {
    // True means refused, with the message already shown, so callers simply return and add no
    // message of their own.
    if (HasUserRight(QStringLiteral("4"))) return false;
    ui::MsgBox(QStringLiteral("You have no user rights to discharge patients."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Information);
    return true;
}
} // namespace

void mdiICUMenu::cmdRoomTransferNotification_Click() {
    // Tested before the timer is stopped, so this early return leaves the polling as it was.
    if (!ui::IsWindowAvailable(QStringLiteral("frmProcessNotification"))) return;
    // The poll is held until OpenWindow returns. The check is then run directly, so the button
    // shows what is left without waiting for a whole interval.
    tmrRoomTransfer->stop();
    ui::OpenWindow(QStringLiteral("frmProcessNotification"), {{QStringLiteral("ShowType"), 1}});
    tmrRoomTransfer->start();
    CheckRoomTransferNotices();
}

void mdiICUMenu::cmdCommunication_Click() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmAutoPrint"))) return;
    tmrComm->stop();
    ui::OpenWindow(QStringLiteral("frmAutoPrint"));
    tmrComm->start();
    tmrComm_Timer();
}

void mdiICUMenu::cmdDischarge_Click() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmDischargeComm"))) return;
    // Comes after the window test, so the nurse is not told about rights for a window that could
    // not be opened anyway.
    if (RefusedDischargeRight()) return;
    ui::OpenWindow(QStringLiteral("frmDischargeComm"));
    RevalidatePickedAdmission();
}

void mdiICUMenu::cmdClaimSlip_Click() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmClaimBillSLip"))) return;
    ui::OpenWindow(QStringLiteral("frmClaimBillSLip"));
    RevalidatePickedAdmission();
}

void mdiICUMenu::cmdDCRInstructionsMedicationSheet_Click() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmDCRInstructionMedicationSheet"))) return;
    // Only the blinking is stopped, not the poll. The check at the end starts it again if sheets
    // remain, or hides the button if none do.
    tmrDCRInsMeds->stop();
    // The sheet works on the patients of its own list, not on the chart's patient.
    ui::OpenWindow(QStringLiteral("frmDCRInstructionMedicationSheet"), {{QStringLiteral("DCRSheetFromCaseRate"), false}});
    tmrDCRInstructions_Timer();
}

void mdiICUMenu::cmdRevokedRequests_Click() {
    // The poll is neither stopped nor run at once here, so the button changes with the next tick
    // of tmrRevokedRequests. cmdPanicLab_Click works the same way.
    if (ui::IsWindowAvailable(QStringLiteral("frmRevokedRequests"))) ui::OpenWindow(QStringLiteral("frmRevokedRequests"));
}

void mdiICUMenu::cmdNewPatients_Click() {
    if (!ui::IsWindowAvailable(QStringLiteral("frmNewPatients"))) return;
    tmrNewPatients->stop();
    ui::OpenWindow(QStringLiteral("frmNewPatients"));
    tmrNewPatients->start();
    tmrNewPatients_Timer();
}

void mdiICUMenu::cmdPanicLab_Click() {
    if (ui::IsWindowAvailable(QStringLiteral("frmPanicValues"))) ui::OpenWindow(QStringLiteral("frmPanicValues"));
}

// ---- the characters -------------------------------------------------------------------------------------------------

void mdiICUMenu::Agent1_DblClick(const QString& characterId) {
    // Merlin's double-click goes through the menu command and asks for no discharge right here;
    // the genie's path below does. Any other character is ignored.
    if (characterId == QLatin1String("merlin")) {
        RunMenuCommand(QStringLiteral("mnuListDischargeNotice"));
        return;
    }
    if (characterId != QLatin1String("genie")) return;
    // Asked before the genie is touched, so a user without the right leaves it on screen for
    // someone who has it.
    if (RefusedDischargeRight()) return;
    if (agent::Character* genie = Agent1->Characters(QStringLiteral("genie"))) {
        genie->Stop();
        genie->Hide();
    }
    // Stopped before the window test, unlike in the button handlers, so the start() further down
    // must run whether or not the window exists.
    tmrChkDischarge->stop();
    if (ui::IsWindowAvailable(QStringLiteral("frmDischargeComm"))) {
        ui::OpenWindow(QStringLiteral("frmDischargeComm"));
        const QString idNum = text::Trim(CurrentIdNum);
        if (!idNum.isEmpty() && PatientSearch && PatientSearch->ValidateAdmission(idNum)) {
            PatientSearch->Admission().Refresh();
            tmrChkDischarge_Timer();
        }
    }
    tmrChkDischarge->start();
    tmrChkDischarge_Timer();
}

// ---- the clock ------------------------------------------------------------------------------------------------------

void mdiICUMenu::tmrServerTime_Timer() {
    // The clock does not use RunGuarded: a failed reading puts nothing on the marker and shows the
    // nurse no message, only a line in the log.
    try {
        RefreshServerDate();
    } catch (const std::exception& e) {
        // The last time read stays shown; the log says once why it stopped.
        if (!clockFailing_) qWarning().noquote() << "Server clock not read:" << e.what();
        // Set on every failure and cleared by the next good reading, so each run of failures logs
        // one warning and one line when it ends.
        clockFailing_ = true;
        return;
    }
    if (clockFailing_) qInfo() << "Server clock read again";
    clockFailing_ = false;
    // Both panels are written from the same ServerNow, so time and date agree even around
    // midnight.
    Panel(6)->setText(text::FormatShortTime(ServerNow));
    Panel(7)->setText(text::FormatDate(ServerNow));
}
