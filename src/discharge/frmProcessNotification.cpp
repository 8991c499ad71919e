#include "discharge/frmProcessNotification.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PickedRow.h"
#include "platform/ui/Prompter.h"
#include "platform/text/ZoneFree.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

void NoticeTell(const QString& text, ui::Icon icon) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

bool NoticeAsk(const QString& text) {
    return ui::MsgBox(text, ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) == ui::Answer::Yes;
}

QDateTime NoticeSecond(const QDateTime& t) {
    return text::ZoneFree(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// The patient's last move, by which the transfer time is judged.
const QString kLastMove = QStringLiteral("SELECT TOP 1 TransferDate FROM PATIENT_DATA..tbAdmRoomTransfer WHERE "
                                         "IDNum = ? ORDER BY IDNum, TransferDate DESC");

// The pending notices of one kind (1 from other stations, 2 to them) for this station, one row of the list's cells
// each: the procedure's first eleven columns by position; read locked inside a revocation.
QList<QStringList> PendingNotices(int kind, bool locked = false) {
    QList<QStringList> rows;
    const QString list = QStringLiteral("STATION..sp_Nurse_Process_Pending_NotificationOfRoomTransfer ?, ?");
    db::Recordset rs = locked ? Db().OpenLocked(list, {StationCode, kind}) : Db().Open(list, {StationCode, kind});
    const int positions = std::min(rs.FieldCount(), 11);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList cells{QString()};
        for (int p = 0; p < positions; ++p) cells << (p == 3 ? NoticeTime(rs.Fields(p)) : rs.Fields(p).Text());
        rows << cells;
    }
    return rows;
}

// A row of the list as the notice it shows.
ShownNotice PendingNoticeOf(const QStringList& cells) {
    return ShownNotice{cells.value(2), cells.value(3), cells.value(5),  cells.value(6),          cells.value(4),
                       cells.value(8), cells.value(9), cells.value(10), cells.value(11).trimmed(), std::nullopt};
}

// The cells 0 to 11 of a row of the list as it shows them now; empty for no data row.
QStringList ListedCells(const ui::FlexGrid& list, int row) {
    const auto picked = ui::PickedRow::Of(list, row);
    QStringList cells;
    if (picked)
        for (int c = 0; c <= 11; ++c)
            cells << picked->Cell(c);
    return cells;
}

// The notice as it stands now, inside the answering transaction, against the list of `kind` she picked it from.
NoticeOnFile NoticeNow(const QStringList& shownCells, int kind) {
    return PendingNoticeAsShown(PendingNoticeOf(shownCells), [kind] {
        QList<ShownNotice> listed;
        for (const QStringList& row : PendingNotices(kind, true))
            listed << PendingNoticeOf(row);
        return listed;
    });
}

} // namespace

frmProcessNotification::frmProcessNotification(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProcessNotification"));
    auto* root = new QVBoxLayout(this);
    mshflexnotification = NoticeList(this, fraList);
    root->addWidget(fraList, 1);

    pctDetails = new QGroupBox(QStringLiteral("Details"), this);
    pctDetails->setObjectName(QStringLiteral("pctDetails"));
    auto* details = new QFormLayout;
    const char* captions[7] = {"Patient Name", "Hospital No.", "Admission No.", "Old Room No.",
                               "Old Station",  "New Room No.", "New Station"};
    for (int i = 0; i < 7; ++i) {
        lblInfo[i] = new QLabel(QLatin1String(captions[i]), pctDetails);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
        txtInfo[i] = new QLineEdit(pctDetails);
        txtInfo[i]->setObjectName(QStringLiteral("txtInfo_%1").arg(i));
        txtInfo[i]->setReadOnly(true);
        details->addRow(lblInfo[i], txtInfo[i]);
    }
    auto* saveButtons = new QHBoxLayout;
    saveButtons->addStretch();
    cmdSave = ButtonPair(pctDetails, "cmdSave", "Save", "Cancel", [this](int i) { cmdSave_Click(i); });
    saveButtons->addWidget(cmdSave[0]);
    saveButtons->addWidget(cmdSave[1]);
    auto* panel = new QVBoxLayout(pctDetails);
    panel->addLayout(details);
    panel->addLayout(saveButtons);
    root->addWidget(pctDetails);
    pctDetails->hide();

    auto* buttons = new QHBoxLayout;
    cmdConfirm = new QPushButton(QStringLiteral("Confirm the Room Transfer"), this);
    cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
    cmdConfirm->setAutoDefault(false);
    connect(cmdConfirm, &QPushButton::clicked, this, [this] { cmdConfirm_Click(); });
    buttons->addWidget(cmdConfirm);
    buttons->addStretch();
    cmdOption = ButtonPair(this, "cmdOption", "Revoke Request", "Close", [this](int i) { cmdOption_Click(i); });
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    root->addLayout(buttons);
    connect(mshflexnotification, &QTableWidget::cellClicked, this, [this] { mshflexnotification_Click(); });
    KeepPickedNotice(*mshflexnotification, {cmdOption[0], cmdConfirm});
    resize(900, 560);
}

bool frmProcessNotification::Form_Load() {
    try {
        LoadNotices();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        reject();
        return false;
    }
    return true;
}

void frmProcessNotification::LoadNotices() {
    roomRateCents_ = 0;
    picked_.clear();
    cmdOption[0]->setEnabled(false);
    cmdConfirm->setEnabled(false);
    for (QLineEdit* box : txtInfo) box->clear();
    ui::FlexGrid& g = *mshflexnotification;
    SetUpNoticeList(g, {1, 3000, 1000, 1000, 2000, 1000, 1000, 1000, 1, 1, 1, 1});
    const int kind = ShowType == 1 ? 1 : 2;
    setWindowTitle(kind == 1
                       ? QStringLiteral("List of Pending Request of Notifications for Room Transfer ( From Other "
                                        "Stations )")
                       : QStringLiteral("List of Notifications for Room Transfer to Other Stations"));
    const QList<QStringList> rows = PendingNotices(kind);
    g.setEnabled(!rows.isEmpty());
    for (const QStringList& cells : rows)
        g.AddDataRow(cells);
    FitNoticeList(g);
}

void frmProcessNotification::mshflexnotification_Click() {
    const ui::FlexGrid& g = *mshflexnotification;
    const int row = g.Row();
    if (row < 1 || g.IsEmpty()) return;
    picked_ = ListedCells(g, row);
    cmdOption[0]->setEnabled(true);
    if (ShowType != 1) {
        cmdConfirm->setEnabled(false);
        return;
    }
    cmdConfirm->setEnabled(true);
    const int cells[7] = {1, 2, 3, 5, 9, 6, 10};
    for (int i = 0; i < 7; ++i) txtInfo[i]->setText(g.TextMatrix(row, cells[i]));
    // A rate the room file does not give is kept as unknown, never taken for a free room.
    const QString rate = g.TextMatrix(row, 7).trimmed();
    bool ok = false;
    QLocale::c().toDouble(rate, &ok);
    roomRateCents_ = ok ? std::optional<qint64>(RateCents(rate)) : std::nullopt;
    const QString idNum = txtInfo[2]->text().trimmed();
    lastMoveTimeAtOpen_ = QDateTime();
    try {
        roomAtOpen_ = PatientRoom(idNum, txtInfo[5]->text().trimmed());
        const db::Recordset last = Db().Open(kLastMove, {idNum});
        lastMoveAtOpen_ = db::SeenValues(last);
        if (!last.Eof() && !last.Fields(QStringLiteral("TransferDate")).Text().trimmed().isEmpty())
            lastMoveTimeAtOpen_ = last.Fields(QStringLiteral("TransferDate")).DateTime();
    } catch (const std::exception& e) {
        // Not known as it stands: the confirmation is refused as though the patient had been moved meanwhile.
        roomAtOpen_ = QStringLiteral("?");
        ShowErrorMessage(e);
    }
}

void frmProcessNotification::cmdConfirm_Click() {
    pctDetails->show();
    cmdConfirm->setEnabled(false);
    cmdOption[0]->setEnabled(false);
}

void frmProcessNotification::HideDetails() {
    picked_.clear();
    for (QLineEdit* box : txtInfo) box->clear();
    pctDetails->hide();
    cmdConfirm->setEnabled(false);
    cmdOption[0]->setEnabled(false);
}

void frmProcessNotification::cmdOption_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    bool reload = false;
    try {
        reload = RevokeChecked();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (!reload) return;
    try {
        LoadNotices();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // The answered notice's details would stand in the panel with Save still offered.
    HideDetails();
    if (mshflexnotification->isEnabled()) mshflexnotification->setFocus();
}

bool frmProcessNotification::RevokeChecked() {
    if (mshflexnotification->IsEmpty()) return false;
    // The notice as the nurse picked it: the list may be read again while she answers.
    const QStringList cells = ListedCells(*mshflexnotification, mshflexnotification->Row());
    if (cells.isEmpty()) return false;
    const QString hospNum = cells[2].trimmed(), idNum = cells[3].trimmed();
    const QString fromRoom = cells[5].trimmed(), toRoom = cells[6].trimmed();
    const QString transNum = cells[11].trimmed();
    const int kind = ShowType == 1 ? 1 : 2;
    if (validation::AskUser().trimmed().isEmpty()) return false;
    if (!NoticeAsk(QStringLiteral("Are you sure you want to revoke this notification?"))) return true;
    NoticeOnFile now = NoticeOnFile::Answered;
    {
        db::Transaction tx(Db());
        now = NoticeNow(cells, kind);
        if (now == NoticeOnFile::AsShown) {
            if (TransferAtBrav())
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Revoke_NotificationForRoomTransfer ?, ?, ?, ?, ?"),
                             {hospNum, idNum, ValidatedUserID, fromRoom, toRoom});
            else
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?"),
                             {hospNum, idNum, ValidatedUserID, fromRoom, toRoom, transNum.toLongLong(), 2});
            tx.Commit();
        }
    }
    if (now == NoticeOnFile::Answered)
        NoticeTell(QStringLiteral("This room transfer has already been answered at another workstation."),
             ui::Icon::Exclamation);
    else if (now != NoticeOnFile::AsShown)
        TellNoticeNotAsShown(now, ui::Gone::Revoked);
    else
        NoticeTell(QStringLiteral("Successfully revoked the room transfer of ") + cells[1], ui::Icon::Information);
    return true;
}

void frmProcessNotification::cmdSave_Click(int index) {
    if (index == 1) {
        HideDetails();
        return;
    }
    try {
        if (SaveChecked()) {
            HideDetails();
            confirmed_ = true;
            accept();
        }
    } catch (const std::exception& e) {
        // The transaction, if open, was rolled back: neither the confirmation nor the move stays.
        ShowErrorMessage(e);
    }
}

bool frmProcessNotification::SaveChecked() {
    // The notice her details show, as the list showed it when she picked it: the list may be read again meanwhile.
    const QStringList shown = picked_;
    if (shown.isEmpty() || shown[3].trimmed().isEmpty()) {
        NoticeTell(QStringLiteral("Please select a notice from the list first."), ui::Icon::Information);
        return false;
    }
    if (validation::AskUser().trimmed().isEmpty()) return false;
    const bool brav = TransferAtBrav();
    if (brav)
        ui::MsgBox(QStringLiteral("Please verify that the transfer time entered is correct. This is required for "
                                  "accurate patient's billing."),
                   ui::Buttons::OKOnly, QStringLiteral("MESSAGE"), ui::Icon::Information);
    if (!NoticeAsk(QStringLiteral("Are you sure you want to Confirm this transfer?"))) return false;
    RefreshServerDate();
    const QDateTime when = NoticeSecond(ServerNow);
    const QString hospNum = shown[2].trimmed(), idNum = shown[3].trimmed();
    const QString fromRoom = shown[5].trimmed(), toRoom = shown[6].trimmed();
    if (brav) {
        if (!roomRateCents_) {
            NoticeTell(QStringLiteral("The rate of room ") + toRoom +
                     QStringLiteral(" is not on file, so the transfer cannot be billed. Please notify the admitting "
                                    "office."),
                 ui::Icon::Critical);
            return false;
        }
        // Dated after the patient's last move as the notice found it: a move recorded since (this notice answered
        // at another station within the same second, or another move) is found under the save's lock and named.
        if (!AfterLastMove(when, lastMoveTimeAtOpen_)) {
            NoticeTell(MoveBeforeLastText(lastMoveTimeAtOpen_), ui::Icon::Critical);
            return false;
        }
    }
    NoticeOnFile now = NoticeOnFile::Answered;
    bool movedMeanwhile = false;
    {
        db::Transaction tx(Db());
        // Only the notice she was shown is confirmed, as she was shown it: another station may have taken it in or
        // turned it back meanwhile, admitting corrected it, or sent the same move again as a new notice.
        now = NoticeNow(shown, 1);
        // Nor is the transfer confirmed for a patient moved (or moved back, or discharged) since the notice was
        // opened: a move recorded meanwhile would be undone or put out of order.
        if (now == NoticeOnFile::AsShown)
            movedMeanwhile = !db::StillAsSeen(Db(), kLastMove, {idNum}, lastMoveAtOpen_) ||
                             PatientRoom(idNum, toRoom) != roomAtOpen_;
        if (now == NoticeOnFile::AsShown && !movedMeanwhile) {
            if (brav) {
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Confirm_NotificationForRoomTransfer ?, ?, ?, ?, ?"),
                             {hospNum, idNum, ValidatedUserID, fromRoom, toRoom});
                Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer ?, ?, ?, ?, ?, ?"),
                             {idNum, toRoom, when, ValidatedUserID, double(*roomRateCents_) / 100.0,
                              QStringLiteral("0")});
            } else {
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Update_NotificationForRoomTransfer ?, ?, ?, ?, ?, ?, ?"),
                             {hospNum, idNum, ValidatedUserID, fromRoom, toRoom, shown[11].trimmed().toLongLong(), 1});
            }
            tx.Commit();
        }
    }
    if (movedMeanwhile) {
        ui::TellChangedAtAnotherStation(QStringLiteral("the room of this patient"));
        return false;
    }
    if (now != NoticeOnFile::AsShown) {
        if (now == NoticeOnFile::Answered)
            NoticeTell(QStringLiteral("This room transfer has already been answered at another workstation. The list "
                                      "is read again."),
                       ui::Icon::Exclamation);
        else
            TellNoticeNotAsShown(now, ui::Gone::Confirmed);
        // What is on file now is shown; her details of a notice no longer waiting as shown are put away.
        LoadNotices();
        HideDetails();
        return false;
    }
    NoticeTell(QStringLiteral("Patient successfully transfered to ") + shown[6], ui::Icon::Information);
    return true;
}

} // namespace discharge
