#include "discharge/frmDischargeMenu.h"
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
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace discharge {

using namespace modGlobals;

namespace {

const QString kTransferTitle = QStringLiteral("Notification");

void TransferNotify(const QString& text, ui::Icon icon) { ui::MsgBox(text, ui::Buttons::OKOnly, kTransferTitle, icon); }

bool TransferAtBrav() { return SiteCode.trimmed().compare(QStringLiteral("BRAV"), Qt::CaseInsensitive) == 0; }

// Room rates are money: kept in centavos, never in a binary fraction that drifts.
qint64 RateCents(const QString& rate) {
    bool ok = false;
    const double value = QLocale::c().toDouble(rate.trimmed(), &ok);
    return ok ? std::llround(value * 100.0) : 0;
}

QDateTime TransferSecond(const QDateTime& t) {
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

struct RoomOnFile {
    QString roomId;
    QString stationCode;
    qint64 rateCents = 0;
};

// The room as the room file holds it; nothing when the hospital has no such room.
std::optional<RoomOnFile> FindRoom(const QString& roomId) {
    const db::Recordset rs =
        Db().Open(QStringLiteral("SELECT R.RoomID, ISNULL(R.StationID, '') AS StationID, RC.RoomRate "
                                 "FROM BUILD_FILE..tbCoRoom R LEFT OUTER JOIN BUILD_FILE..tbCoRoomClass RC "
                                 "ON RC.RoomClassID = R.RoomClassID WHERE R.RoomID = ?"),
                  {roomId.trimmed()});
    if (rs.Eof()) return std::nullopt;
    return RoomOnFile{rs.Fields(QStringLiteral("RoomID")).Text(), rs.Fields(QStringLiteral("StationID")).Text(),
                      RateCents(rs.Fields(QStringLiteral("RoomRate")).Text())};
}

QLineEdit* TransferBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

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
    txtNewRoom->setMaxLength(10);
    txtOldRoom = TransferBox(transferTab, "txtOldRoom");
    txtOldStation = TransferBox(transferTab, "txtOldStation");
    txtNewStation = TransferBox(transferTab, "txtNewStation");
    lblTimetransfer = new QLabel(QStringLiteral("Time Transferrred  "), transferTab);
    lblTimetransfer->setObjectName(QStringLiteral("lblTimetransfer"));
    dtpTimeTransfer = new QTimeEdit(transferTab);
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
    const char* captions[2] = {"Save New Room", "Close"};
    for (int i = 0; i < 2; ++i) {
        cmdTransfer[i] = new QPushButton(QLatin1String(captions[i]), transferTab);
        cmdTransfer[i]->setObjectName(QStringLiteral("cmdTransfer_%1").arg(i));
        QObject::connect(cmdTransfer[i], &QPushButton::clicked, this, [this, i] { cmdTransfer_Click(i); });
    }
    cmdNotification = new QPushButton(QStringLiteral("List of Notifications"), transferTab);
    cmdNotification->setObjectName(QStringLiteral("cmdNotification"));
    cmdNotification->setEnabled(false); // the list of sent notices is not part of this window yet
    buttons->addWidget(cmdNotification);
    buttons->addStretch();
    buttons->addWidget(cmdTransfer[0]);
    buttons->addWidget(cmdTransfer[1]);
    auto* tabLayout = new QVBoxLayout(transferTab);
    tabLayout->addLayout(form);
    tabLayout->addStretch();
    tabLayout->addLayout(buttons);
    tabMenu->addTab(transferTab, QStringLiteral("Room Transfer"));

    // The discharge tab's admission and discharge times; the tab itself is never shown.
    txtADMDate = TransferBox(this, "txtADMDate");
    txtADMTime = TransferBox(this, "txtADMTime");
    dtpDCR = new QDateTimeEdit(this);
    dtpDCR->setObjectName(QStringLiteral("dtpDCR"));
    for (QWidget* hidden : {static_cast<QWidget*>(txtADMDate), static_cast<QWidget*>(txtADMTime),
                            static_cast<QWidget*>(dtpDCR)})
        hidden->hide();

    setTabOrder(txtNewRoom, dtpTimeTransfer);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    resize(460, 300);
}

void frmDischargeMenu::Form_Load() {
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) throw std::runtime_error("The patient's chart is not open.");
    idNum_ = chart->txtId->text().trimmed();
    hospNum_ = chart->txtPno->text().trimmed();
    RefreshServerDate();
    dtpTimeTransfer->setTime(ServerNow.time());
    const components::clsAdmission& admission = PatientRecord().Admission();
    const QDateTime admitted = admission.AdmissionDate;
    txtADMDate->setText(admitted.isValid() ? text::FormatDate(admitted) : QString());
    txtADMTime->setText(admitted.isValid() ? text::FormatTime(admitted) : QString());
    dtpDCR->setDateTime(ServerNow);
    txtOldRoom->setText(chart->txtRoom->text());
    currentRateCents_ = RateCents(admission.Room.RoomRate);
    const std::optional<RoomOnFile> current = FindRoom(txtOldRoom->text());
    oldStationCode_ = current ? current->stationCode : QString();
    txtOldStation->setText(oldStationCode_);
    tabMenu->setEnabled(HasUserRight(QStringLiteral("5")) || !HasUserRight(QStringLiteral("4")));
    const bool noticeOff = clsParameters::Shared().DisableRoomTransferNotice;
    lblTimetransfer->setVisible(!noticeOff);
    dtpTimeTransfer->setVisible(!noticeOff);
    cmdTransfer[0]->setEnabled(true);
    txtNewRoom->setEnabled(true);
    if (TransferAtBrav()) {
        chkAdditionBeds->hide();
        // A patient who keeps a room goes back to it: the kept room is proposed and cannot be changed here.
        const db::Recordset kept = Db().Open(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_});
        if (!kept.Eof()) {
            const QString keptRoom = kept.Fields(QStringLiteral("RoomID")).Text();
            const std::optional<RoomOnFile> room = FindRoom(keptRoom);
            txtNewRoom->setText(keptRoom);
            txtNewStation->setText(room ? room->stationCode : QString());
            for (QLineEdit* box : {txtOldRoom, txtOldStation, txtNewRoom, txtNewStation}) box->setReadOnly(true);
        }
        const db::Recordset sent = Db().Open(
            QStringLiteral("SELECT TOP 1 ISNULL(DestinationRoomID, '') AS DestinationRoomID "
                           "FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                           "WHERE HospNum = ? AND IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
            {hospNum_, idNum_});
        if (!sent.Eof()) {
            cmdTransfer[0]->setEnabled(false);
            txtNewRoom->setEnabled(false);
            ui::MsgBox(QStringLiteral("A notification for room transfer of this Patient has already been sent to "
                                      "Room (") +
                           sent.Fields(QStringLiteral("DestinationRoomID")).Text() + QStringLiteral(")"),
                       ui::Buttons::OKOnly, QStringLiteral("Quellmar"), ui::Icon::Exclamation);
        }
    }
    txtNewRoom->setFocus();
}

QDateTime frmDischargeMenu::TransferDateTime() const {
    return QDateTime(ServerNow.date(), QTime(dtpTimeTransfer->time().hour(), dtpTimeTransfer->time().minute(),
                                             dtpTimeTransfer->time().second()));
}

bool frmDischargeMenu::txtNewRoom_Validate() {
    const std::optional<RoomOnFile> room = FindRoom(txtNewRoom->text());
    if (!room) {
        txtNewRoom->setFocus();
        return false;
    }
    txtNewRoom->setText(room->roomId);
    txtNewStation->setText(room->stationCode);
    newStationCode_ = room->stationCode;
    newRoomRateCents_ = room->rateCents;
    if (ValidateRoomTransfer && newRoomRateCents_ > currentRateCents_) {
        TransferNotify(QStringLiteral("You can't transfer this patient to other room at this time.\n\r \n\r"
                              "Call BILLING Department for approval of Room Transfer."),
               ui::Icon::Critical);
        txtNewRoom->clear();
        txtNewStation->clear();
        return true;
    }
    if (!AllowRoomTransferWithPendingRequest && newStationCode_.trimmed() != oldStationCode_.trimmed()) {
        frmFinal* chart = ui::Forms::Find<frmFinal>();
        if (chart && chart->HasPendingRequests(true)) {
            TransferNotify(QStringLiteral("You can`t transfer this Patient to other stations at this time! There are still "
                                  "pending requests.\n\r \n\r"
                                  "Please verify to the department(s) concerned to process the pending request(s)."),
                   ui::Icon::Critical);
            txtNewRoom->clear();
            txtNewStation->clear();
        }
    }
    return true;
}

bool frmDischargeMenu::dtpTimeTransfer_Validate() {
    RefreshServerDate();
    const QDateTime when = TransferDateTime();
    const QDateTime admitted = TransferSecond(PatientRecord().Admission().AdmissionDate);
    if (admitted <= when && when <= TransferSecond(ServerNow)) return true;
    TransferNotify(QStringLiteral("Invalid Transfer Time."), ui::Icon::Critical);
    RefreshServerDate();
    dtpTimeTransfer->setTime(ServerNow.time());
    dtpTimeTransfer->setFocus();
    return false;
}

void frmDischargeMenu::cmdTransfer_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    bool done = false;
    try {
        done = SaveChecked();
    } catch (const std::exception& e) {
        // The transaction, if open, was rolled back on the way out: the patient is where they were.
        ShowErrorMessage(e);
        return;
    }
    if (!done) return;
    transferred_ = true;
    close();
    // The chart is unloaded too, so it is opened again from the database as the move left it.
    if (frmFinal* chart = ui::Forms::Find<frmFinal>()) {
        chart->Form_Unload();
        if (auto* list = ui::Forms::Find<frmSearch>()) list->ReturnFromChart();
    }
}

bool frmDischargeMenu::SaveChecked() {
    if (IsAccountClosed(idNum_)) return false;
    const QString newRoom = txtNewRoom->text();
    if (newRoom.isEmpty()) {
        TransferNotify(QStringLiteral("Please provide a new room."), ui::Icon::Information);
        return false;
    }
    if (!AllowRoomTransferWithPendingRequest) {
        frmFinal* chart = ui::Forms::Find<frmFinal>();
        if (chart && chart->HasPendingRequests(false)) {
            TransferNotify(QStringLiteral("Patient can't be transferred at this time. There are still pending requests."),
                   ui::Icon::Information);
            return false;
        }
    }
    const bool brav = TransferAtBrav();
    const bool requestOnly = !brav && clsParameters::Shared().DisableRoomTransferNotice;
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
    const qint64 rateCents = chkAdditionBeds->isChecked() && !brav ? newRoomRateCents_ / 2 : newRoomRateCents_;
    const double rate = static_cast<double>(rateCents) / 100.0;
    if (AllowOpenCloseTank &&
        !Db().Open(QStringLiteral("SELECT A.Idnum, Status FROM PATIENT_DATA..tbpatient2 AS A LEFT OUTER JOIN "
                                  "station..tbOpenCloseTank AS B ON A.idnum = B.idnum where A.Idnum = ? and "
                                  "B.status = 1"),
                  {idNum_})
             .Eof()) {
        TransferNotify(QStringLiteral("You can't transfer patient right now, please turn-off the tank first."),
               ui::Icon::Critical);
        return false;
    }
    RefreshServerDate();
    const QString when = text::FormatDateTime(TransferDateTime());
    const QString user = ValidatedUserID;
    QString refusal;
    {
        db::Transaction tx(Db());
        // What the window showed at load is asked again: a patient moved or discharged meanwhile (another
        // workstation, or this save already done) is not moved a second time.
        const db::Recordset now = Db().Open(
            QStringLiteral("SELECT ISNULL(RoomID, '') AS RoomID FROM PATIENT_DATA..tbPatient "
                           "WHERE IDNum = ? AND DcrDate IS NULL"),
            {idNum_});
        if (now.Eof() ||
            now.Fields(QStringLiteral("RoomID")).Text().trimmed().compare(txtOldRoom->text().trimmed(),
                                                                          Qt::CaseInsensitive) != 0) {
            refusal = QStringLiteral("The patient is no longer in room ") + txtOldRoom->text().trimmed() +
                      QStringLiteral(" or has been discharged. Nothing was transferred; please open the chart again.");
        } else if (brav &&
                   !Db().Open(QStringLiteral("SELECT TOP 1 1 AS Sent FROM PATIENT_DATA..tbRoom_Transfer_Communication "
                                             "WHERE HospNum = ? AND IDNum = ? AND ISNULL(RecordStatus, '') = ''"),
                              {hospNum_, idNum_})
                        .Eof()) {
            refusal = QStringLiteral("A notification for room transfer of this Patient has already been sent.");
        }
        // A refusal leaves the scope without a commit: the transaction rolls back, nothing written.
        if (!refusal.isEmpty()) {
        } else if (brav) {
            Db().Execute(QStringLiteral("Station..sp_Nurse_Save_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                         {hospNum_, idNum_, user.trimmed(), txtOldRoom->text(), StationCode, newRoom,
                          newStationCode_, rate});
        } else if (requestOnly) {
            Db().Execute(QStringLiteral("STATION..NurseReq_RmTransfer ?, ?, ?, ?, ?, ?"),
                         {idNum_, newRoom, when, user.trimmed(), rate, QStringLiteral("1")});
        } else {
            Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer ?, ?, ?, ?, ?, ?, ?, ?"),
                         {idNum_, newRoom, when, user, rate, QStringLiteral("1"),
                          chkRoomIn->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), StationCode});
            if (!Db().Open(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_}).Eof())
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room ?, ?, ?"),
                             {idNum_, user, QStringLiteral("R")});
        }
        if (refusal.isEmpty()) tx.Commit();
    }
    if (!refusal.isEmpty()) {
        TransferNotify(refusal, ui::Icon::Exclamation);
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

bool frmDischargeMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QStringLiteral("'")) return true; // an apostrophe never reaches a box
        if (watched == txtNewRoom && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            txtNewRoom_Validate();
            return true;
        }
        if (watched == txtNewRoom && !key->text().isEmpty() && key->text() != key->text().toUpper()) {
            txtNewRoom->insert(key->text().toUpper());
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtNewRoom && isVisible()) {
        if (!txtNewRoom->text().isEmpty()) txtNewRoom_Validate();
    } else if (event->type() == QEvent::FocusOut && watched == dtpTimeTransfer && isVisible()) {
        dtpTimeTransfer_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge
