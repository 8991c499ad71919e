/*
 * Runs the dialog that moves a patient to another room or, once F2 has brought a granted
 * one-day-stay override, discharges him on a second tab. Form_Load must run after the constructor:
 * it takes the patient from the open chart and sets the old room, rate, station and day that later
 * checks compare with. Leaving a box checks it early; SaveChecked and DischargeChecked check
 * again, have the user validated, and read the patient's state once more inside a transaction that
 * commits only without a refusal. Depending on the settings, a save moves the patient, sends a
 * request or sends a notification.
 */
#include "discharge/frmDischargeMenu.h"
#include "discharge/RoomFile.h"
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "chart/frmFinal.h"
#include "chart/frmSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/TypedDateTime.h"
#include "platform/ui/UnsavedEntries.h"
#include "platform/text/ZoneFree.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace discharge {

using namespace modGlobals;

namespace {

// Title of the message boxes shown through TransferNotify, on the transfer tab and the discharge
// tab alike.
const QString kTransferTitle = QStringLiteral("Notification");
// Used twice in DischargeChecked: alone when the date lies outside the stay, and as the opening of
// the text about a discharge dated before the last move.
const QString kProvideValidDischargeDate = QStringLiteral("Please provide a valid discharge date.");

// One OK button and a fixed title, so it can tell the nurse something but not ask her; questions
// go to ui::MsgBox directly, which returns the answer.
void TransferNotify(const QString& text, ui::Icon icon) { ui::MsgBox(text, ui::Buttons::OKOnly, kTransferTitle, icon); }

QDateTime TransferSecond(const QDateTime& t) {
    return text::ZoneFree(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// A box filled by code only. Read-only rather than disabled, so its text can still be selected and
// copied. The parent owns it, as Qt does for child widgets.
QLineEdit* TransferBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

// Builds both tabs and wires the buttons, but loads no patient; Form_Load does that and may read
// the database. Widgets are created before the tab order and the event filters at the end, which
// work on the finished set.
frmDischargeMenu::frmDischargeMenu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDischargeMenu"));
    setWindowTitle(QStringLiteral("Discharges /Room Transfer"));
    auto* root = new QVBoxLayout(this);
    tabMenu = new QTabWidget(this);
    tabMenu->setObjectName(QStringLiteral("tabMenu"));
    root->addWidget(tabMenu);

    auto* transferTab = new QWidget(tabMenu);
    auto* form = new QFormLayout;
    txtNewRoom = new QLineEdit(transferTab);
    txtNewRoom->setObjectName(QStringLiteral("txtNewRoom"));
    // Ten characters at most; Qt applies this limit to typed and pasted text, and also to the
    // insert that eventFilter makes for a lower-case key.
    txtNewRoom->setMaxLength(10);
    // A room code is typed in capitals without an apostrophe, however it comes in (typed, pasted, dropped).
    ui::KeyAdapter::Of(txtNewRoom).UpperCase().DropApostrophe();
    txtOldRoom = TransferBox(transferTab, "txtOldRoom");
    txtOldStation = TransferBox(transferTab, "txtOldStation");
    txtNewStation = TransferBox(transferTab, "txtNewStation");
    lblTimetransfer = new QLabel(QStringLiteral("Time Transferrred  "), transferTab);
    lblTimetransfer->setObjectName(QStringLiteral("lblTimetransfer"));
    // Holds a time without a day. The day belonging to it is kept in transferDay_, and
    // TransferDateTime joins the two.
    dtpTimeTransfer = ui::NewTypedBox<QTimeEdit>(transferTab);
    dtpTimeTransfer->setObjectName(QStringLiteral("dtpTimeTransfer"));
    dtpTimeTransfer->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    chkRoomIn = new QCheckBox(QStringLiteral("Room-In"), transferTab);
    chkRoomIn->setObjectName(QStringLiteral("chkRoomIn"));
    chkAdditionBeds = new QCheckBox(QStringLiteral("Addition Beds"), transferTab);
    chkAdditionBeds->setObjectName(QStringLiteral("chkAdditionBeds"));
    form->addRow(QStringLiteral("Old Room Number  "), txtOldRoom);
    form->addRow(QStringLiteral("Old Station            "), txtOldStation);
    form->addRow(QStringLiteral("New Room Number "), txtNewRoom);
    form->addRow(QStringLiteral("New Station           "), txtNewStation);
    form->addRow(lblTimetransfer, dtpTimeTransfer);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(chkRoomIn);
    ticks->addWidget(chkAdditionBeds);
    ticks->addStretch();
    form->addRow(ticks);
    auto* buttons = new QHBoxLayout;
    // The position is the index handed to cmdTransfer_Click, where 1 closes and 0 saves.
    // Reordering the captions without changing that method would put the wrong action behind a
    // button.
    const char* captions[2] = {"Save New Room", "Close"};
    for (int i = 0; i < 2; ++i) {
        cmdTransfer[i] = new QPushButton(QLatin1String(captions[i]), transferTab);
        cmdTransfer[i]->setObjectName(QStringLiteral("cmdTransfer_%1").arg(i));
        // The index is captured by value: the loop variable is gone by the time a button is
        // clicked.
        QObject::connect(cmdTransfer[i], &QPushButton::clicked, this, [this, i] { cmdTransfer_Click(i); });
    }
    cmdNotification = new QPushButton(QStringLiteral("List of Notifications"), transferTab);
    cmdNotification->setObjectName(QStringLiteral("cmdNotification"));
    // Stays off until Form_Load, with TransferAtBrav on, finds pending notifications for this
    // station; in the other modes nothing turns it on.
    cmdNotification->setEnabled(false);
    QObject::connect(cmdNotification, &QPushButton::clicked, this, [this] { cmdNotification_Click(); });
    buttons->addWidget(cmdNotification);
    buttons->addStretch();
    buttons->addWidget(cmdTransfer[0]);
    buttons->addWidget(cmdTransfer[1]);
    auto* tabLayout = new QVBoxLayout(transferTab);
    tabLayout->addLayout(form);
    tabLayout->addStretch();
    tabLayout->addLayout(buttons);
    // Added first, so it has index 0. Form_Load enables or disables it through widget(0), and
    // ShowDischargeTab returns to it by that index.
    tabMenu->addTab(transferTab, QStringLiteral("Room Transfer"));

    // The discharge tab: hidden until a granted one-day-stay override asks for the result and disposition.
    tabDischarge = new QWidget(tabMenu);
    auto* info = new QGroupBox(QStringLiteral("Discharge Information"), tabDischarge);
    auto* infoForm = new QFormLayout(info);
    txtADMDate = TransferBox(info, "txtADMDate");
    txtADMTime = TransferBox(info, "txtADMTime");
    dtpDCR = ui::NewTypedBox<QDateTimeEdit>(info);
    dtpDCR->setObjectName(QStringLiteral("dtpDCR"));
    dtpDCR->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    infoForm->addRow(QStringLiteral("Admission Date"), txtADMDate);
    infoForm->addRow(QStringLiteral("Admission Time"), txtADMTime);
    infoForm->addRow(QStringLiteral("Discharge Date/Time"), dtpDCR);
    auto* resultFrame = new QGroupBox(QStringLiteral("Result"), tabDischarge);
    auto* resultLayout = new QVBoxLayout(resultFrame);
    // The order fixes what is saved: DischargeChecked sends the position plus one, so "Died" at
    // index 3 goes out as "4". Inserting a caption in the middle would shift the codes after it.
    const char* results[5] = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
    for (int i = 0; i < 5; ++i) {
        optResults[i] = new QRadioButton(QLatin1String(results[i]), resultFrame);
        optResults[i]->setObjectName(QStringLiteral("optResults_%1").arg(i));
        resultLayout->addWidget(optResults[i]);
    }
    auto* dispositionFrame = new QGroupBox(QStringLiteral("Disposition"), tabDischarge);
    auto* dispositionLayout = new QVBoxLayout(dispositionFrame);
    // Saved by position plus one as well: "Discharged" is "1" and "DAMA/HAMA", at index 4, is "5".
    // These buttons have their own group box as parent, so choosing one does not clear the result.
    const char* dispositions[6] = {"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA", "HPR"};
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = new QRadioButton(QLatin1String(dispositions[i]), dispositionFrame);
        optDisposition[i]->setObjectName(QStringLiteral("optDisposition_%1").arg(i));
        dispositionLayout->addWidget(optDisposition[i]);
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(resultFrame);
    choices->addWidget(dispositionFrame);
    auto* dischargeButtons = new QHBoxLayout;
    dischargeButtons->addStretch();
    const char* dischargeCaptions[2] = {"Save Discharge", "Cancel"};
    for (int i = 0; i < 2; ++i) {
        cmdOptions[i] = new QPushButton(QLatin1String(dischargeCaptions[i]), tabDischarge);
        cmdOptions[i]->setObjectName(QStringLiteral("cmdOptions_%1").arg(i));
        QObject::connect(cmdOptions[i], &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
        dischargeButtons->addWidget(cmdOptions[i]);
    }
    auto* dischargeLayout = new QVBoxLayout(tabDischarge);
    dischargeLayout->addWidget(info);
    dischargeLayout->addLayout(choices);
    dischargeLayout->addLayout(dischargeButtons);
    tabMenu->addTab(tabDischarge, QStringLiteral("Discharge Patient"));
    // Index 1 is the discharge tab because it was added second; ShowDischargeTab uses the same
    // number.
    tabMenu->setTabVisible(1, false);

    // The nurse's boxes first, then the buttons; the boxes she cannot type in come last.
    const QList<QWidget*> order{txtNewRoom,     dtpTimeTransfer, chkRoomIn,      chkAdditionBeds,
                                cmdTransfer[0], cmdTransfer[1],  cmdNotification};
    // setTabOrder links two widgets at a time, so the list is chained in pairs: seven widgets make
    // six calls, each starting where the one before ended.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    // Only a click saves or closes: Enter in the time or on a tick moves on, never presses Save New Room.
    KeepEnterFromButtons(this);
    // The dialog filters its own events and those of its children. findChildren returns the
    // widgets that exist now, so one created after this loop would miss the F2, apostrophe and
    // Enter handling in eventFilter.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    // A refusal belongs to the time it was given for. Once the time changes, the next click on
    // Save New Room must judge the new one instead of stopping silently.
    QObject::connect(dtpTimeTransfer, &QTimeEdit::timeChanged, this, [this] { timeRefused_ = false; });
    resize(520, 360);
}

// Ties the window to the patient of the open chart and resets what an earlier patient or attempt
// left. It throws when no chart is open, since the patient's numbers come from there; the caller
// has to handle that.
void frmDischargeMenu::Form_Load() {
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) throw std::runtime_error("The patient's chart is not open.");
    idNum_ = chart->txtId->text().trimmed();
    hospNum_ = chart->txtPno->text().trimmed();
    // The server's clock is read first because the transfer time, its day, and the upper limit of
    // the discharge date below are taken from it, not from the workstation.
    RefreshServerDate();
    dtpTimeTransfer->setTime(ServerNow.time());
    // The day is remembered beside the time. A window opened at 23:50 and saved at 00:05 still
    // means 23:50 of the day before, not a time nearly a day in the future.
    transferDay_ = ServerNow.date();
    timeRefused_ = false;
    const components::clsAdmission& admission = PatientRecord().Admission();
    const QDateTime admitted = admission.AdmissionDate;
    txtADMDate->setText(admitted.isValid() ? text::FormatDate(admitted) : QString());
    txtADMTime->setText(admitted.isValid() ? text::FormatTime(admitted) : QString());
    // The discharge lies within the stay so far.
    if (admitted.isValid() && admitted <= ServerNow) dtpDCR->setDateTimeRange(admitted, ServerNow);
    // Set after the range, because a QDateTimeEdit keeps its value within the limits. When the
    // admission date is missing or later than the server's clock the range is not set here, and
    // IsValidDischargeDate still judges the date at the save.
    dtpDCR->setDateTime(ServerNow);
    oneDayStayOverride_ = false;
    ShowDischargeTab(false);
    txtOldRoom->setText(chart->txtRoom->text());
    // The rate comes from the patient's admission, not from the room file, and is kept in whole
    // cents so that the comparison with the new room's rate is exact.
    currentRateCents_ = RateCents(admission.Room.RoomRate);
    const std::optional<RoomOnFile> current = FindRoom(txtOldRoom->text());
    // A room not found in the file leaves the old station empty. Where pending requests matter, a
    // new room with a station code then counts as another station.
    oldStationCode_ = current ? current->stationCode : QString();
    txtOldStation->setText(current ? current->stationName : QString());
    ui::WidenToText(txtOldStation); // the station's whole name
    // The tab is disabled only for a user who has right 4 (discharge) but not 5 (transfer). A user
    // with neither can still fill it in, but SaveChecked asks right 5 of the validated user before
    // anything is written.
    tabMenu->widget(0)->setEnabled(HasUserRight(QStringLiteral("5")) || !HasUserRight(QStringLiteral("4")));
    const bool noticeOff = clsParameters::Shared().DisableRoomTransferNotice;
    lblTimetransfer->setVisible(!noticeOff);
    // Once hidden, the picker keeps the server time set above, and SaveChecked skips the time
    // check for it. That loading time is what a transfer request then carries.
    dtpTimeTransfer->setVisible(!noticeOff);
    cmdTransfer[0]->setEnabled(true);
    txtNewRoom->setEnabled(true);
    if (TransferAtBrav()) {
        chkAdditionBeds->hide();
        LoadMaintainedRoom();
        // A row with an empty RecordStatus counts as a notification still outstanding. While there
        // is one, the new room and Save New Room are locked, so a second is not sent for the same
        // patient.
        const db::Recordset sent = Db().Open(
            QStringLiteral("SELECT TOP 1 ISNULL(DestinationRoomID, '') AS DestinationRoomID, "
                           "ISNULL(DestinationStationID, '') AS DestinationStationID "
                           "FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                           "WHERE HospNum = ? AND IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
            {hospNum_, idNum_});
        if (!sent.Eof()) {
            cmdTransfer[0]->setEnabled(false);
            txtNewRoom->setEnabled(false);
            ui::MsgBox(QStringLiteral("A notification for room transfer of this Patient has already been sent to "
                                      "station ") +
                           sent.Fields(QStringLiteral("DestinationStationID")).Text() + QStringLiteral(" Room (") +
                           sent.Fields(QStringLiteral("DestinationRoomID")).Text() + QStringLiteral(")"),
                       ui::Buttons::OKOnly, QStringLiteral("Quellmar"), ui::Icon::Exclamation);
        }
        // The button follows this station's pending notifications, not this patient's, so it can
        // be on even when the save above is locked.
        cmdNotification->setEnabled(
            !Db().Open(QStringLiteral("STATION..sp_Nurse_Get_Pending_NotificationOfRoomTransfer ?"), {StationCode})
                 .Eof());
    }
    txtNewRoom->setFocus();
}

// Joins the picked time with transferDay_ and cuts it to whole seconds. The day may be earlier
// than the server's current one when midnight passed while the window was open.
QDateTime frmDischargeMenu::TransferDateTime() const {
    const QTime t = dtpTimeTransfer->time();
    return text::ZoneFree(transferDay_, QTime(t.hour(), t.minute(), t.second()));
}

// Looks the typed room up and fills in its station and rate. It returns false only when the room
// is not found. A refusal for the rate or for pending requests returns true but empties the box,
// so the caller must also test for an empty box, as SaveChecked does.
bool frmDischargeMenu::txtNewRoom_Validate() {
    // Cleared before the checks and set again only at the end, so a refusal on the way out leaves
    // no accepted room behind.
    acceptedRoom_.clear();
    const std::optional<RoomOnFile> room = FindRoom(txtNewRoom->text());
    if (!room) {
        txtNewRoom->setFocus();
        return false;
    }
    // The text becomes the code as the room file has it, so later comparisons and the save use
    // that spelling.
    txtNewRoom->setText(room->roomId);
    txtNewStation->setText(room->stationName);
    ui::WidenToText(txtNewStation);
    newStationCode_ = room->stationCode;
    newRoomRateCents_ = room->rateCents;
    // With ValidateRoomTransfer on, a dearer room is refused: from 1,500.00 (150000 cents) to
    // 1,800.00 (180000) fails, while an equal or lower rate passes.
    if (ValidateRoomTransfer && newRoomRateCents_ > currentRateCents_) {
        TransferNotify(QStringLiteral("You can't transfer this patient to other room at this time.\n\r \n\r"
                              "Call BILLING Department for approval of Room Transfer."),
               ui::Icon::Critical);
        txtNewRoom->clear();
        txtNewStation->clear();
        return true;
    }
    // Pending requests matter here only when the station changes; a move within the same station
    // passes. SaveChecked, with the same setting off, asks about them for any move.
    if (!AllowRoomTransferWithPendingRequest && newStationCode_.trimmed() != oldStationCode_.trimmed()) {
        frmFinal* chart = ui::Forms::Find<frmFinal>();
        if (chart && chart->HasPendingRequests(true)) {
            TransferNotify(QStringLiteral("You can`t transfer this Patient to other stations at this time! There are still "
                                  "pending requests.\n\r \n\r"
                                  "Please verify to the department(s) concerned to process the pending request(s)."),
                   ui::Icon::Critical);
            txtNewRoom->clear();
            txtNewStation->clear();
            return true;
        }
    }
    acceptedRoom_ = room->roomId.trimmed();
    return true;
}

// Runs when the nurse leaves the picker. The time is taken as today's by a freshly read server
// clock; if it passes, that day becomes transferDay_.
bool frmDischargeMenu::dtpTimeTransfer_Validate() {
    RefreshServerDate();
    return TransferTimeChecked(ServerNow.date());
}

// Accepts a time from the admission to ServerNow, both ends included, and after the patient's last
// move. The caller refreshes ServerNow first and says which day is meant: today when the picker is
// left, the remembered day at the save.
bool frmDischargeMenu::TransferTimeChecked(const QDate& day) {
    const QTime t = dtpTimeTransfer->time();
    const QDateTime when = text::ZoneFree(day, QTime(t.hour(), t.minute(), t.second()));
    const QDateTime admitted = TransferSecond(PatientRecord().Admission().AdmissionDate);
    if (!(admitted <= when && when <= TransferSecond(ServerNow))) {
        TransferNotify(QStringLiteral("Invalid Transfer Time."), ui::Icon::Critical);
        // Outside the stay, the picker is put back to the current server time and day, so the
        // nurse goes on from a valid value. A time refused for the last move, below, is left as
        // typed.
        RefreshServerDate();
        dtpTimeTransfer->setTime(ServerNow.time());
        transferDay_ = ServerNow.date();
        dtpTimeTransfer->setFocus();
        return false;
    }
    // A move dated at or before the patient's last one would leave him, in every census, in the room he left. A last
    // move the database cannot give now is judged by the save under its lock, which then fails closed and says why.
    std::optional<QDateTime> last;
    try {
        last = LastMove(idNum_);
    } catch (const std::exception&) {
    }
    if (last && !AfterLastMove(when, *last)) {
        TransferNotify(MoveBeforeLastText(*last), ui::Icon::Critical);
        // Set after the message is shown. When the click on Save New Room is what took the focus
        // from the picker, SaveChecked finds this flag and stops without telling the same refusal
        // twice.
        timeRefused_ = true;
        dtpTimeTransfer->setFocus();
        return false;
    }
    // The day is kept only once the time has passed both checks; TransferDateTime will send it.
    transferDay_ = day;
    return true;
}

void frmDischargeMenu::cmdTransfer_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    // Closing waits until the try block has ended: done is set inside it, and AfterTransfer runs
    // after the save guard has gone out of scope. A refusal leaves done false and the window open
    // with its entries.
    bool done = false;
    try {
        const ui::OwnSave own(this, [this] { AfterTransfer(); });
        done = SaveChecked();
    } catch (const std::exception& e) {
        // The transaction, if open, was rolled back on the way out: the patient is where they were.
        TransferFailed(e);
        return;
    }
    if (done) AfterTransfer();
}

// Closes this window first, then unloads the chart and hands over to the search window if one is
// open. The chart still shows the old room, so it must not stay open after a save.
void frmDischargeMenu::AfterTransfer() {
    transferred_ = true;
    close();
    // The chart is unloaded too, so it is opened again from the database as the move left it.
    if (frmFinal* chart = ui::Forms::Find<frmFinal>()) {
        chart->Form_Unload();
        if (auto* list = ui::Forms::Find<frmSearch>()) list->ReturnFromChart();
    }
}

// Words the failure for what was attempted: a notification, a request or the move itself. The
// branches follow the same order as in SaveChecked, with TransferAtBrav deciding before
// DisableRoomTransferNotice; a change to one needs the other.
void frmDischargeMenu::TransferFailed(const std::exception& error) const {
    // A database error is copied with its own details; another exception is wrapped in a db::Error
    // from its text, so both go through the same message.
    const auto* dbError = dynamic_cast<const db::Error*>(&error);
    const QString newRoom = txtNewRoom->text().trimmed(), oldRoom = txtOldRoom->text().trimmed();
    QString what;
    if (TransferAtBrav())
        what = QStringLiteral("The notification of room transfer to ") + newRoom +
               QStringLiteral(" was not sent; the patient is still in room ") + oldRoom + QStringLiteral(".");
    else if (clsParameters::Shared().DisableRoomTransferNotice)
        what = QStringLiteral("The request for room transfer to ") + newRoom +
               QStringLiteral(" was not sent; the patient is still in room ") + oldRoom + QStringLiteral(".");
    else
        what = QStringLiteral("The patient was not moved to room ") + newRoom + QStringLiteral(" and is still in room ") +
               oldRoom + QStringLiteral(": nothing of the transfer was saved.");
    // What was not done, then the cause in plain words and the database's own.
    db::Error failure = dbError ? *dbError : db::Error(QString::fromUtf8(error.what()));
    failure.SetNotSaved(what);
    TransferNotify(ErrorMessageText(failure), ui::Icon::Critical);
}

// Goes from cheap to binding: closed account, room, pending requests, time, the nurse's
// confirmation, user validation, and the user's right. Only then does a transaction open, and what
// could have changed is read again in it. Returns true only after the commit; each false leaves
// the patient where he was.
bool frmDischargeMenu::SaveChecked() {
    if (IsAccountClosed(idNum_)) return false;
    QString newRoom = txtNewRoom->text();
    if (newRoom.isEmpty()) {
        TransferNotify(QStringLiteral("Please provide a new room."), ui::Icon::Information);
        return false;
    }
    // Leaving the box cannot stop the click, so a room typed since the box's last check (the focus back in the box)
    // is checked here, and the pending requests of another station are asked again whenever they count. A room the
    // box accepted is not read again before the transaction: its row in the room file is compared under the lock.
    const bool accepted = AllowRoomTransferWithPendingRequest && !acceptedRoom_.isEmpty() &&
                          acceptedRoom_.compare(newRoom.trimmed(), Qt::CaseInsensitive) == 0;
    if (!accepted && (!txtNewRoom_Validate() || txtNewRoom->text().isEmpty())) return false;
    // Read again, because txtNewRoom_Validate may have replaced the typed text with the room
    // file's spelling.
    newRoom = txtNewRoom->text();
    if (!AllowRoomTransferWithPendingRequest) {
        frmFinal* chart = ui::Forms::Find<frmFinal>();
        if (chart && chart->HasPendingRequests(false)) {
            TransferNotify(QStringLiteral("Patient can't be transferred at this time. There are still pending requests."),
                   ui::Icon::Information);
            return false;
        }
    }
    const bool brav = TransferAtBrav();
    // TransferAtBrav wins over this setting. With neither on, the save moves the patient at once.
    const bool requestOnly = !brav && clsParameters::Shared().DisableRoomTransferNotice;
    // The time she sees is judged again on its day (the clock and the patient's moves may have gone on since the
    // picker last checked it); a time the picker refused as this click left it has been told once already.
    if (!brav && !dtpTimeTransfer->isHidden()) {
        // Reads the flag and clears it in one step: this click stops silently, the next one judges
        // the time again even if it was not changed.
        if (std::exchange(timeRefused_, false)) {
            dtpTimeTransfer->setFocus();
            return false;
        }
        RefreshServerDate();
        const bool inTime = TransferTimeChecked(transferDay_);
        // A refusal by the check just made has been shown during this click, so the flag is
        // cleared; otherwise the next click would be swallowed without a word.
        timeRefused_ = false;
        if (!inTime) return false;
    }
    const QString question = (brav ? QStringLiteral("Are you sure you want to send this notification of room transfer ")
                                   : QStringLiteral("Are you sure you want to transfer this patient ")) +
                             QStringLiteral(" to Room ") + newRoom + QStringLiteral("?");
    if (ui::MsgBox(question, ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return false;
    if (!validation::AskUserUntilAccepted(QStringLiteral("Selected patient will not be transfered to room ") + newRoom +
                                          QStringLiteral(" \r\nAre you sure you want to transfer this patient?")))
        return false;
    // The right is the validated user's, so the key that skips the chart's check opens no way around it.
    if (!HasUserRight(QStringLiteral("5"), ValidatedUserID.trimmed())) {
        TransferNotify(QStringLiteral("Sorry, you don't have access right to transfer patient to other rooms."),
               ui::Icon::Information);
        return false;
    }
    // An additional bed costs half the room's rate, worked out in whole cents with the remainder
    // dropped: 12345 cents gives 6172, sent as 61.72. With TransferAtBrav the tick box is hidden
    // and the full rate is sent.
    const qint64 rateCents = chkAdditionBeds->isChecked() && !brav ? newRoomRateCents_ / 2 : newRoomRateCents_;
    const double rate = static_cast<double>(rateCents) / 100.0;
    // Copied after the validation above, so it names the user who confirmed the transfer, and the
    // same name is used for each write below.
    const QString user = ValidatedUserID;
    // Collects the reason for stopping instead of showing it at once: a message box opened inside
    // the transaction would hold its locks until the nurse answers.
    QString refusal;
    auto icon = ui::Icon::Exclamation;
    {
        db::Transaction tx(Db());
        // What the window showed at load and what the new-room box accepted are asked again, in one read with the
        // tank and the server's clock: a patient moved or discharged meanwhile (another workstation, or this save
        // already done) is not moved a second time, nor into a room the room file has changed since.
        const TransferGuard guard = ReadTransferGuard(idNum_, newRoom);
        // An empty room means the patient no longer occupies one. Rooms are compared trimmed and
        // without regard to case, so a difference in padding or capitals is not taken for a move.
        if (guard.room.isEmpty() || guard.room.compare(txtOldRoom->text().trimmed(), Qt::CaseInsensitive) != 0) {
            refusal = QStringLiteral("The patient is no longer in room ") + txtOldRoom->text().trimmed() +
                      QStringLiteral(" or has been discharged. Nothing was transferred; please open the chart again.");
        } else if (!guard.newRoom || guard.newRoom->rateCents != newRoomRateCents_ ||
                   guard.newRoom->stationCode.trimmed().compare(newStationCode_.trimmed(), Qt::CaseInsensitive) != 0) {
            // Forgets the accepted room, so the next click looks it up again. Otherwise the save
            // would trust the old station and rate and be refused here once more.
            acceptedRoom_.clear();
            refusal = QStringLiteral("Room ") + newRoom.trimmed() +
                      QStringLiteral(" was changed in the room file after it was entered (its station or rate). "
                                     "Nothing was transferred; please enter the new room again.");
        } else if (AllowOpenCloseTank && guard.tankOpen) {
            refusal = QStringLiteral("You can't transfer patient right now, please turn-off the tank first.");
            icon = ui::Icon::Critical;
        }
        // The clock was read together with the guard, so the shared ServerNow is renewed without
        // another query.
        ServerNow = guard.now;
        // Sent as a date and time, not as text: the admission system orders the moves by it. Its day is the one the
        // window showed, not the clock's now, which may have been set back while the nurse validated.
        const QDateTime when = TransferDateTime();
        // The last move is read under the lock: another station's move cannot come in between.
        const QDateTime last = refusal.isEmpty() && !brav ? LastMove(idNum_) : QDateTime();
        // The first refusal found is kept and the remaining checks are skipped. With
        // TransferAtBrav the last move stays a null date, and that has to pass AfterLastMove for
        // the check of an earlier notification to be reached.
        if (!refusal.isEmpty()) {
        } else if (!AfterLastMove(when, last)) {
            refusal = MoveBeforeLastText(last);
            icon = ui::Icon::Critical;
        } else if (brav &&
                   !Db().OpenLocked(
                            QStringLiteral("SELECT TOP 1 1 AS Sent FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                           "WHERE HospNum = ? AND IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                            {hospNum_, idNum_})
                        .Eof()) {
            refusal = QStringLiteral("A notification for room transfer of this Patient has already been sent.");
        }
        // A refusal leaves the scope without a commit: the transaction rolls back, nothing written.
        if (!refusal.isEmpty()) {
        } else if (brav) {
            // Records a notification with the new room, station and rate. Neither this branch nor
            // the request below calls the procedure that moves the patient.
            Db().Execute(QStringLiteral("Station..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                         {hospNum_, idNum_, user.trimmed(), txtOldRoom->text(), StationCode, newRoom,
                          newStationCode_, rate});
        } else if (requestOnly) {
            // Sends the request with the time and the rate, which is already halved for an
            // additional bed.
            Db().Execute(QStringLiteral("STATION..NurseReq_RmTransfer ?, ?, ?, ?, ?, ?"),
                         {idNum_, newRoom, when, user.trimmed(), rate, QStringLiteral("1")});
        } else {
            // Moves the patient. A room kept for him is updated with "R" in the same transaction,
            // so the move and the kept room are saved together or not at all.
            Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                         {idNum_, newRoom, when, user, rate, QStringLiteral("1"),
                          chkRoomIn->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), StationCode});
            if (!Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_}).Eof())
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room ?, ?, ?"),
                             {idNum_, user, QStringLiteral("R")});
        }
        if (refusal.isEmpty()) tx.Commit();
    }
    // The transaction has ended by now, so the message may stay open as long as the nurse likes
    // without holding a lock.
    if (!refusal.isEmpty()) {
        TransferNotify(refusal, icon);
        return false;
    }
    if (brav)
        TransferNotify(QStringLiteral("Notification of room transfer was successfully sent to ") + txtNewStation->text() +
                   QStringLiteral("."),
               ui::Icon::Information);
    else if (requestOnly)
        TransferNotify(QStringLiteral("Request for room transfer to ") + newRoom + QStringLiteral(" sent."),
               ui::Icon::Information);
    else
        TransferNotify(QStringLiteral("Patient successfully transfered to ") + newRoom + QStringLiteral("."),
               ui::Icon::Information);
    return true;
}

// ---- notices this station sent ---------------------------------------------------------------------------------

void frmDischargeMenu::LoadMaintainedRoom() {
    // A patient who keeps a room goes back to it: the kept room is proposed and cannot be changed here.
    try {
        // No row means no room is kept for the patient: the boxes stay empty and can be typed in.
        const db::Recordset kept = Db().Open(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_});
        if (kept.Eof()) return;
        // Fills in text only. The station code, the rate and the accepted room are set by
        // txtNewRoom_Validate, when the box loses the focus or at the save, so a kept room passes
        // the same checks as a typed one.
        txtNewRoom->setText(kept.Fields(QStringLiteral("OldRoomID")).Text());
        txtNewStation->setText(StationName(kept.Fields(QStringLiteral("Station")).Text()));
        ui::WidenToText(txtNewStation);
        for (QLineEdit* box : {txtOldRoom, txtOldStation, txtNewRoom, txtNewStation}) box->setReadOnly(true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Locks or unlocks Save New Room and the new-room box according to whether a notification is still
// outstanding, without the message Form_Load gives. If the query fails, the error is shown and
// both keep their state.
void frmDischargeMenu::CheckSentNotification() {
    try {
        cmdTransfer[0]->setEnabled(
            Db().Open(QStringLiteral("SELECT TOP 1 1 AS Sent FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                     "WHERE HospNum = ? AND IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                      {hospNum_, idNum_})
                .Eof());
        txtNewRoom->setEnabled(cmdTransfer[0]->isEnabled());
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmDischargeMenu::cmdNotification_Click() {
    frmNotificationOfRoomTransfer list(this);
    // The list appears only if its Form_Load returns true; the check below runs either way, since
    // a notification may have been dealt with in the meantime.
    if (list.Form_Load()) ui::ShowModal(list);
    CheckSentNotification();
}

// ---- discharge through the one-day-stay override ------------------------------------------------------------------

void frmDischargeMenu::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers) {
    // The grant flag lasts only until the next key, but the discharge does not depend on it:
    // DischargeChecked looks at dischargeTabOpen_, so typing a date on that tab does not undo the
    // override.
    oneDayStayOverride_ = false;
    if (keyCode != Qt::Key_F2 || !PHICOneDay) return;
    // Zero tells eventFilter that the key is used up. It is set before the question, so F2 goes no
    // further even when the override is denied or fails.
    keyCode = 0;
    try {
        oneDayStayOverride_ = AskOneDayStayOverride(idNum_);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        oneDayStayOverride_ = false;
    }
    // The result and disposition are asked on the discharge tab before anything is saved.
    if (oneDayStayOverride_) ShowDischargeTab(true);
}

// Shows or hides the discharge tab and starts it with no result or disposition chosen.
// dischargeTabOpen_ is set here, and DischargeChecked refuses to run without it.
void frmDischargeMenu::ShowDischargeTab(bool shown) {
    // A checked radio button in an exclusive group cannot be unchecked by setChecked(false), so
    // exclusivity is lifted for the moment of clearing and then restored.
    for (QRadioButton* o : optResults) o->setAutoExclusive(false), o->setChecked(false), o->setAutoExclusive(true);
    for (QRadioButton* o : optDisposition) o->setAutoExclusive(false), o->setChecked(false), o->setAutoExclusive(true);
    tabMenu->setTabVisible(1, shown);
    tabMenu->setCurrentIndex(shown ? 1 : 0);
    dischargeTabOpen_ = shown;
    if (shown) optResults[0]->setFocus();
}

// Accepts a discharge from the admission up to ServerNow, both ends included and in whole seconds.
// It does not refresh ServerNow but compares with the last reading of the server's clock.
bool frmDischargeMenu::IsValidDischargeDate(const QDateTime& value) const {
    const QDateTime admitted = TransferSecond(PatientRecord().Admission().AdmissionDate);
    const QDateTime given = TransferSecond(value);
    return admitted <= given && given <= TransferSecond(ServerNow);
}

void frmDischargeMenu::cmdOptions_Click(int index) {
    if (index == 1) {
        // Cancel withdraws the override and goes back to the transfer tab; the window stays open,
        // and another discharge needs F2 again.
        oneDayStayOverride_ = false;
        ShowDischargeTab(false);
        txtNewRoom->setFocus();
        return;
    }
    bool done = false;
    try {
        const db::SaveNotice notice(QStringLiteral("The patient was not discharged: nothing of the discharge was saved."));
        const ui::OwnSave own(this, [this] { close(); });
        done = DischargeChecked();
    } catch (const std::exception& e) {
        // The transaction, if open, was rolled back on the way out: the patient is still admitted.
        ui::MsgBox(ErrorMessageText(QStringLiteral("Error While Discharging Patient  "), e), ui::Buttons::OKOnly,
                   QStringLiteral("Warning"), ui::Icon::Critical);
        return;
    }
    // True means the discharge was attempted and its outcome told, so the window closes; after a
    // refused check it stays open for correction.
    if (done) close();
}

// Checks the choices, the billing notice, the date and pending requests, then has the user
// validated, tests his right and asks a last time before the transaction. It returns false when a
// check or the nurse stops it.
bool frmDischargeMenu::DischargeChecked() {
    // Only a granted override opens the discharge tab; the insurer's rule is not applied here.
    if (!dischargeTabOpen_) return false;
    oneDayStayOverride_ = false;
    QString result, disposition;
    // Turns the chosen position into the code that is saved: "Improved" at index 1 gives "2". With
    // no button chosen the text stays empty, and the tests below catch that.
    for (int i = 0; i < 5; ++i)
        if (optResults[i]->isChecked()) result = QString::number(i + 1);
    for (int i = 0; i < 6; ++i)
        if (optDisposition[i]->isChecked()) disposition = QString::number(i + 1);
    if (result.isEmpty()) {
        TransferNotify(QStringLiteral("Please choose discharge result for the patient."), ui::Icon::Information);
        return false;
    }
    if (disposition.isEmpty()) {
        TransferNotify(QStringLiteral("Please choose discharge disposition for the patient."), ui::Icon::Information);
        return false;
    }
    const db::Recordset notice = Db().Open(QStringLiteral("STATION..Nurse_CheckDischargeNotice ?"), {idNum_});
    // Two separate stops: without a row the discharge order has yet to be sent to Billing; with a
    // row, its status must be "P" before the discharge may go on.
    if (notice.Eof()) {
        TransferNotify(QStringLiteral("You are not allowed to discharge this patient. Please process/send first the "
                                      "Discharge Order to Billing Dept."),
                       ui::Icon::Exclamation);
        return false;
    }
    if (notice.Fields(QStringLiteral("RecordStatus")).Text().trimmed() != u"P") {
        TransferNotify(QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print "
                                      "the Processing Sheet."),
                       ui::Icon::Exclamation);
        return false;
    }
    if (!IsValidDischargeDate(dtpDCR->dateTime())) {
        TransferNotify(kProvideValidDischargeDate, ui::Icon::Exclamation);
        return false;
    }
    // Dated at or before the last move, the stay in that room would end before it began; her time stays.
    if (const auto last = LastMoveNotBefore(idNum_, dtpDCR->dateTime())) {
        TransferNotify(DischargeBeforeLastMoveText(kProvideValidDischargeDate, *last), ui::Icon::Exclamation);
        return false;
    }
    if (!Db().Open(QStringLiteral("STATION..List_PendingRequest ?"), {idNum_}).Eof()) {
        TransferNotify(QStringLiteral("Patient has pending request(s)! Can't discharge this patient."),
                       ui::Icon::Exclamation);
        return false;
    }
    if (!validation::AskUserUntilAccepted(QStringLiteral("Selected charge(s) will not be saved. \r\n"
                                                         "Do you really want to discharge the patient?")))
        return false;
    // Read after the validation, which may name someone other than the user who opened the chart.
    // The same user is passed to the discharge, the station log and the kept room.
    const QString user = ValidatedUserID.trimmed();
    // The right is the validated user's: whoever the chart was opened by, only a nurse allowed to discharge does.
    if (!HasUserRight(QStringLiteral("4"), user)) {
        TransferNotify(QStringLiteral("You have no user rights to discharge patients."), ui::Icon::Information);
        return false;
    }
    // Fixed once in whole seconds, so the last-move check under the lock and the discharge itself
    // use the same moment.
    const QDateTime dischargeAt = TransferSecond(dtpDCR->dateTime());
    if (ui::MsgBox(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"), ui::Buttons::YesNo,
                   QStringLiteral("WARNING"), ui::Icon::Critical) != ui::Answer::Yes)
        return false;
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    // The chart's room is taken if the chart is still open, otherwise the old room read at load.
    const QString room = chart ? chart->txtRoom->text() : txtOldRoom->text();
    bool discharged = false;
    std::optional<QDateTime> lastMove;
    {
        db::Transaction tx(Db());
        // A move recorded since the check above (another station, admitting) is seen under the lock.
        lastMove = LastMoveNotBefore(idNum_, dischargeAt);
        // Skipped when a later move has turned up; discharged then stays false, nothing is written
        // and the transaction ends without a commit.
        if (!lastMove)
            discharged = PatientRecord().Admission().DischargePatient(idNum_, dischargeAt, result, disposition, user,
                                                                      room, AttendingDoctorCode);
        if (discharged) {
            // The log entry and the kept room, updated with "D", belong to the discharge's
            // transaction: if either write throws, the discharge is rolled back with them.
            WriteStationLog(idNum_,
                            QStringLiteral("Discharged patient through the one-day-stay override; Result: ") + result +
                                QStringLiteral("; Disposition: ") + disposition,
                            user, StationCode);
            if (!Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_}).Eof())
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room ?, ?, ?"),
                             {idNum_, user, QStringLiteral("D")});
            tx.Commit();
        }
    }
    // Told after the transaction has ended, and returns false so that the window stays open for
    // another date.
    if (lastMove) {
        TransferNotify(DischargeBeforeLastMoveText(kProvideValidDischargeDate, *lastMove), ui::Icon::Exclamation);
        return false;
    }
    discharged_ = discharged;
    if (discharged)
        TransferNotify(QStringLiteral("Patient successfully discharged."), ui::Icon::Information);
    else
        TransferNotify(QStringLiteral("The patient was not discharged: the admission is no longer open for discharge."),
                       ui::Icon::Exclamation);
    // Also true when the admission refused the discharge: the message has said so and the window
    // closes in both cases. discharged_ holds which of the two it was.
    return true;
}

// Sees the keys and focus changes of the dialog and its children before they do; returning true
// keeps the event from its widget. The order matters: F2 and the apostrophe are dealt with before
// the rules for single boxes.
bool frmDischargeMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = key->key();
        // Runs for any key in any filtered widget. The code is passed by reference, so
        // Form_KeyDown can set it to zero to claim the key.
        Form_KeyDown(code, key->modifiers());
        if (code == 0) return true;
        if (key->text() == QStringLiteral("'")) return true; // an apostrophe never reaches a box
        if (watched == txtNewRoom && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter checks the room and fills in its station, but the focus stays in the box and
            // nothing is saved.
            txtNewRoom_Validate();
            return true;
        }
        if ((watched == dtpTimeTransfer || watched == chkRoomIn || watched == chkAdditionBeds) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            focusNextChild();
            return true;
        }
        if (watched == txtNewRoom && !key->text().isEmpty() && key->text() != key->text().toUpper()) {
            // A lower-case letter is replaced by its capital at the cursor: "b" goes in as "B".
            // insert also replaces a selection, as typing would.
            txtNewRoom->insert(key->text().toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtNewRoom && isVisible()) {
        // An empty box may be left without a message; SaveChecked asks for the room if it is still
        // missing at the save.
        if (!txtNewRoom->text().isEmpty()) txtNewRoom_Validate();
    } else if (event->type() == QEvent::FocusOut && watched == dtpTimeTransfer && isVisible() &&
               QApplication::focusWidget() != cmdTransfer[1]) {
        // Close leaves without the time judged: nothing of it is kept.
        dtpTimeTransfer_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge
