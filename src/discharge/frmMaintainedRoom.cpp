/*
 * Shows the room kept for the current patient and replaces it with another. Form_Load remembers
 * the kept room in heldRoom_, and a room typed or picked goes through TakeRoom, which sets its
 * code, station and rate together. Saving checks the box again, then writes only if the database
 * still holds the room remembered at load. The event filter runs the same check from the keyboard
 * and on some focus changes.
 */
#include "discharge/frmMaintainedRoom.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

QLabel* ValueLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(160);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

} // namespace

// Slots 0 to 3 of lblInfo get the captions and 4 to 7 the values, value i + 4 standing beside
// caption i. At least four captions are needed. The caller still has to place the returned frame
// in a layout; its parent owns it.
QGroupBox* MaintainedRoomHeader(QWidget* parent, std::array<QLabel*, 8>& lblInfo, const QStringList& captions) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("fraHeader"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
        lblInfo[i] = new QLabel(captions.at(i), frame);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        lblInfo[i + 4] = ValueLabel(frame, QStringLiteral("lblInfo_%1").arg(i + 4));
        // Two caption and value pairs fit on a row: i = 3 gives row 1, with the caption in column
        // 2 and its value in column 3.
        grid->addWidget(lblInfo[i], i / 2, (i % 2) * 2);
        grid->addWidget(lblInfo[i + 4], i / 2, (i % 2) * 2 + 1);
    }
    return frame;
}

// The order is fixed here, so the captions given to MaintainedRoomHeader must follow it: name,
// admission date, hospital number, admission number. An invalid date is shown as blank.
void FillMaintainedRoomHeader(std::array<QLabel*, 8>& lblInfo) {
    const components::clsAdmission& admission = PatientRecord().Admission();
    lblInfo[4]->setText(CurrentPatientName);
    lblInfo[5]->setText(admission.AdmissionDate.isValid() ? text::FormatDateTime(admission.AdmissionDate) : QString());
    lblInfo[6]->setText(admission.HospNum);
    lblInfo[7]->setText(admission.IdNum);
}

frmMaintainedRoom::frmMaintainedRoom(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMaintainedRoom"));
    setWindowTitle(QStringLiteral("Change Maintained Room"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(MaintainedRoomHeader(this, lblInfo,
                                         {QStringLiteral("PATIENT NAME"), QStringLiteral("ADM DATE"),
                                          QStringLiteral("HOSP. #"), QStringLiteral("ADM. #")}));
    auto* room = new QGridLayout;
    lblMaintainedRoom[0] = new QLabel(QStringLiteral("Maintained Rm."), this);
    lblMaintainedRoom[1] = new QLabel(QStringLiteral("Station Name"), this);
    lblMaintainedRoom[2] = ValueLabel(this, QStringLiteral("lblMaintainedRoom_2"));
    lblMaintainedRoom[0]->setObjectName(QStringLiteral("lblMaintainedRoom_0"));
    lblMaintainedRoom[1]->setObjectName(QStringLiteral("lblMaintainedRoom_1"));
    txtRoom = new QLineEdit(this);
    txtRoom->setObjectName(QStringLiteral("txtRoom"));
    txtRoom->setMaxLength(10);
    cmdRoom = new QPushButton(QStringLiteral("..."), this);
    cmdRoom->setObjectName(QStringLiteral("cmdRoom"));
    cmdRoom->setToolTip(QStringLiteral("Rooms"));
    // Keeps Enter elsewhere in the dialog from opening the room picker.
    cmdRoom->setAutoDefault(false);
    cmdRoom->setFixedWidth(32);
    room->addWidget(lblMaintainedRoom[0], 0, 0);
    room->addWidget(txtRoom, 0, 1);
    room->addWidget(cmdRoom, 0, 2);
    room->addWidget(lblMaintainedRoom[1], 1, 0);
    room->addWidget(lblMaintainedRoom[2], 1, 1, 1, 2);
    root->addLayout(room);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // The index passed on is the button's place in the pair: 0 saves, 1 exits.
    cmdOption = ButtonPair(this, "cmdOption", "&Save", "&Exit", [this](int i) { cmdOption_Click(i); });
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    root->addLayout(buttons);
    connect(cmdRoom, &QPushButton::clicked, this, [this] { cmdRoom_Click(); });
    setTabOrder(txtRoom, cmdRoom);
    setTabOrder(cmdRoom, cmdOption[0]);
    setTabOrder(cmdOption[0], cmdOption[1]);
    txtRoom->installEventFilter(this);
    // A room code is typed in capitals without an apostrophe, however it comes in (typed, pasted, dropped).
    ui::KeyAdapter::Of(txtRoom).UpperCase().DropApostrophe();
    resize(520, 220);
}

void frmMaintainedRoom::Form_Load() {
    FillMaintainedRoomHeader(lblInfo);
    // The admission number is taken from the label, so the header must be filled first. Both the
    // read below and the save use it.
    idNum_ = lblInfo[7]->text().trimmed();
    try {
        const db::Recordset kept = Db().Open(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_});
        // With no row, heldRoom_ stays empty and cmdOption_Click refuses to save. The new station
        // and rate are not set here, only in TakeRoom.
        if (!kept.Eof()) {
            heldRoom_ = kept.Fields(QStringLiteral("OldRoomID")).Text();
            txtRoom->setText(heldRoom_);
            lblMaintainedRoom[2]->setText(kept.Fields(QStringLiteral("Station")).Text());
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    txtRoom->setFocus();
}

// Finds the room through the picker or by the typed code. When none comes back, the fields keep
// their values and the focus returns to the box. Errors pass through to the two callers, which
// show them.
bool frmMaintainedRoom::TakeRoom(bool pick) {
    const std::optional<RoomOnFile> room = pick ? PickRoom() : FindRoom(txtRoom->text());
    if (!room) {
        txtRoom->setFocus();
        return false;
    }
    // The typed text gives way to the code on file, so the box, the station and the rate describe
    // the same room when the save reads them.
    txtRoom->setText(room->roomId);
    lblMaintainedRoom[2]->setText(room->stationName);
    newStation_ = room->stationCode;
    // Whole pesos as the procedure takes them: 1500.50 is 1500, 1501.50 is 1502.
    const qint64 pesos = room->rateCents / 100, centavos = room->rateCents % 100;
    // Half a peso goes to the even neighbour, worked in whole centavos to avoid floating point.
    // 150049 stays 1500 and 150051 becomes 1501; 150150 has an odd 1501 with exactly 50 left over,
    // so it becomes 1502.
    newRoomRate_ = pesos + ((centavos > 50 || (centavos == 50 && pesos % 2 != 0)) ? 1 : 0);
    return true;
}

// A blank box opens the picker instead of being refused. An error counts as not accepted, so a
// save stops there.
bool frmMaintainedRoom::txtRoom_Validate() {
    try {
        return TakeRoom(txtRoom->text().trimmed().isEmpty());
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        txtRoom->setFocus();
        return false;
    }
}

void frmMaintainedRoom::cmdRoom_Click() {
    try {
        TakeRoom(true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmMaintainedRoom::cmdOption_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    // Save always follows an accepted room, the kept one itself when nothing was changed.
    if (!txtRoom_Validate()) return;
    // Without this stop, an empty held room would match an empty result in the comparison below,
    // and the change would run for a patient who keeps no room.
    if (heldRoom_.isEmpty()) {
        ui::MsgBox(QStringLiteral("This patient no longer keeps a room. Nothing was changed."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Exclamation);
        return;
    }
    const QString newRoom = txtRoom->text().trimmed();
    // The kept room is read again inside the save: another station may have ended or changed it since this window
    // showed it, and what it did stands.
    QString keptNow;
    // The read, the comparison and the write share one transaction, so the decision to write rests
    // on what was read within it.
    try {
        db::Transaction tx(Db());
        const db::Recordset kept =
            Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_});
        // Padding and letter case do not count as a change: a held "301a " still matches "301A".
        // The value is kept outside the try because the message afterwards needs it.
        keptNow = kept.Eof() ? QString() : kept.Fields(QStringLiteral("OldRoomID")).Text().trimmed();
        if (keptNow.compare(heldRoom_.trimmed(), Qt::CaseInsensitive) == 0)
            Db().Execute(QStringLiteral("STATION..sp_Nurse_Change_Maintained_Room ?, ?, ?, ?, ?, ?"),
                         {idNum_, newRoom, newStation_.trimmed(), newRoomRate_,
                          CurrentUser ? CurrentUser->EmployeeCode : QString(), heldRoom_});
        // This runs even when nothing was written, so the transaction is finished before a message
        // box waits for the nurse.
        tx.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // Repeats the test made inside the transaction to tell whether the write was skipped. With 301
    // held and 305 found, the nurse is told of 305; with nothing found, that the room was ended.
    // The window then closes, as heldRoom_ is out of date.
    if (keptNow.isEmpty() || keptNow.compare(heldRoom_.trimmed(), Qt::CaseInsensitive) != 0) {
        ui::MsgBox(keptNow.isEmpty()
                       ? QStringLiteral("The room kept for this patient was ended at another station meanwhile, so it "
                                        "was not changed to ") +
                             newRoom + QStringLiteral(".")
                       : QStringLiteral("The room kept for this patient was changed to ") + keptNow +
                             QStringLiteral(" at another station meanwhile, so it was not changed to ") + newRoom +
                             QStringLiteral("."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
        close();
        return;
    }
    // Reached only after a commit that included the change.
    saved_ = true;
    ui::MsgBox(QStringLiteral("Maintained Room Successfully Updated."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::None);
    close();
}

bool frmMaintainedRoom::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRoom && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed whether or not the room is accepted, so it does not travel on to the
        // dialog. Acceptance moves the focus to Save; refusal leaves the nurse in the box.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (txtRoom_Validate()) cmdOption[0]->setFocus();
            return true;
        }
        if (key->text() == QStringLiteral("'")) return true;
        // A small letter is swallowed and its capital inserted instead, replacing any selected
        // text. Digits equal their own upper case and pass through untouched.
        if (!key->text().isEmpty() && key->text() != key->text().toUpper()) {
            txtRoom->insert(key->text().toUpper());
            return true;
        }
    } else if (watched == txtRoom && event->type() == QEvent::FocusOut && isVisible()) {
        // Leaving for Exit asks nothing; every other way out of the box takes the room first.
        QWidget* next = QApplication::focusWidget();
        // Qt already reports the new focus widget here. Save and the picker button are skipped
        // because their own handlers take a room, which also spares a second check after Enter
        // moves the focus to Save. A null or outside widget, as when another window takes over,
        // starts no check.
        if (next != cmdOption[1] && next != cmdOption[0] && next != cmdRoom && next && isAncestorOf(next))
            txtRoom_Validate();
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace discharge
