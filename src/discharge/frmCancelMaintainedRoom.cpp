/*
 * Shows the room kept for a patient and ends that arrangement once the nurse confirms. Form_Load
 * fills the header, takes the admission number from it and puts the kept room into three labels.
 * Those labels are also the record of what she saw: the revoke reads the room again under a lock
 * and goes ahead only if the texts still agree. Form_Load must therefore run before the first
 * click, and it runs again when the room turns out to have changed.
 */
#include "discharge/frmCancelMaintainedRoom.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/Prompter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

frmCancelMaintainedRoom::frmCancelMaintainedRoom(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCancelMaintainedRoom"));
    setWindowTitle(QStringLiteral("Revoke Maintained Room"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(MaintainedRoomHeader(this, lblInfo,
                                         {QStringLiteral("Patient Name"), QStringLiteral("Adm. Date"),
                                          QStringLiteral("HOSP. #"), QStringLiteral("ADM. #")}));
    auto* room = new QGridLayout;
    const char* captions[3] = {"Maintained Rm.", "Station Name", "Rm. Rate"};
    // Labels 0 to 2 are captions and each value sits three places on: 1 is "Station Name", 4 is
    // the station. Form_Load fills 3 to 5 as room, station and rate, and the revoke compares them
    // in that order.
    for (int i = 0; i < 6; ++i) {
        lblMaintainedRoom[i] = new QLabel(i < 3 ? QLatin1String(captions[i]) : QString(), this);
        lblMaintainedRoom[i]->setObjectName(QStringLiteral("lblMaintainedRoom_%1").arg(i));
        if (i >= 3) {
            lblMaintainedRoom[i]->setFrameShape(QFrame::Panel);
            lblMaintainedRoom[i]->setFrameShadow(QFrame::Sunken);
            lblMaintainedRoom[i]->setMinimumWidth(160);
        }
    }
    // Room, station and rate: each caption beside its value.
    room->addWidget(lblMaintainedRoom[0], 0, 0);
    room->addWidget(lblMaintainedRoom[3], 0, 1);
    room->addWidget(lblMaintainedRoom[1], 1, 0);
    room->addWidget(lblMaintainedRoom[4], 1, 1);
    room->addWidget(lblMaintainedRoom[2], 2, 0);
    room->addWidget(lblMaintainedRoom[5], 2, 1);
    root->addLayout(room);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOption = ButtonPair(this, "cmdOption", "&Revoke", "&Exit", [this](int i) { cmdOption_Click(i); });
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    root->addLayout(buttons);
    resize(480, 240);
}

void frmCancelMaintainedRoom::Form_Load() {
    FillMaintainedRoomHeader(lblInfo);
    // Read back from the header's last value, so the header has to be filled first.
    idNum_ = lblInfo[7]->text().trimmed();
    // Nothing kept, nothing to revoke.
    cmdOption[0]->setEnabled(false);
    try {
        const db::Recordset kept = Db().Open(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_});
        if (kept.Eof()) return;
        lblMaintainedRoom[3]->setText(kept.Fields(QStringLiteral("OldRoomID")).Text());
        lblMaintainedRoom[4]->setText(kept.Fields(QStringLiteral("Station")).Text());
        lblMaintainedRoom[5]->setText(kept.Fields(QStringLiteral("RoomRate")).Text());
        // Enabled only after all three fields were read, so an error on the way leaves nothing to
        // revoke.
        cmdOption[0]->setEnabled(true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmCancelMaintainedRoom::cmdOption_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this maintained room?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    // Read again inside the revoke: the room may have been given up, or changed, or the patient moved or discharged,
    // at another station since this window showed it. Only the room her question was about is revoked.
    const QStringList shown{lblMaintainedRoom[3]->text(), lblMaintainedRoom[4]->text(), lblMaintainedRoom[5]->text()};
    bool stillKept = false;
    bool changed = false;
    try {
        db::Transaction tx(Db());
        // The lock holds until the commit, so no other station can change the kept room between
        // this comparison and the update.
        const db::Recordset kept =
            Db().OpenLocked(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room ?"), {idNum_});
        stillKept = !kept.Eof();
        // Compared as texts, the form in which the labels hold them: a rate shown as 1250.50 and
        // now read as 1300.00 counts as changed. With no row left the fields are not read at all.
        changed = stillKept && QStringList{kept.Fields(QStringLiteral("OldRoomID")).Text(),
                                           kept.Fields(QStringLiteral("Station")).Text(),
                                           kept.Fields(QStringLiteral("RoomRate")).Text()} != shown;
        if (stillKept && !changed)
            Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room ?, ?, ?"),
                         {idNum_, CurrentUser ? CurrentUser->EmployeeCode : QString(), QStringLiteral("C")});
        // Committed even when nothing was updated, which ends the lock before a message box waits
        // for the nurse.
        tx.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (changed) {
        ui::TellChangedBeforeItWent(QStringLiteral("this maintained room"), ui::Gone::Revoked);
        // Loads the room as it stands now and leaves the window open, so she can decide again on
        // what it shows.
        Form_Load();
        return;
    }
    if (!stillKept) {
        ui::MsgBox(QStringLiteral("The room kept for this patient was already ended at another station, so nothing "
                                  "was revoked."),
                   ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
        close();
        return;
    }
    // Reached only when the update ran and was committed; the other ways out leave it false.
    revoked_ = true;
    ui::MsgBox(QStringLiteral("Maintained room successfully revoked."), ui::Buttons::OKOnly,
               QStringLiteral("Notification"), ui::Icon::Exclamation);
    close();
}

} // namespace discharge
