/*
 * Lists the pending room-transfer notices of the current station and lets a nurse revoke the one
 * she picks. Opening and reloading both go through Form_Load, which fills the grid from
 * SentNotices; a click on a row then enables the revoke button. A revocation copies the picked
 * row, reads the same list again under lock inside a transaction, and goes ahead only if the
 * notice still stands as shown. Grid rows and locked rows pass through the same two helpers, so
 * both sides of that comparison are built alike.
 */
#include "discharge/frmNotificationOfRoomTransfer.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/PickedRow.h"
#include "platform/ui/Prompter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

// The notices this station sent that are still pending, one row of the list's cells each; read locked inside a
// revocation.
QList<QStringList> SentNotices(bool locked = false) {
    QList<QStringList> rows;
    const QString list = QStringLiteral("STATION..sp_Nurse_Get_Pending_NotificationOfRoomTransfer ?");
    db::Recordset rs = locked ? Db().OpenLocked(list, {StationCode}) : Db().Open(list, {StationCode});
    for (; !rs.Eof(); rs.MoveNext()) {
        // The empty first cell shifts the fields by one, so "Patient" is cell 1, "Room Rate" cell
        // 7 and "WithMR" cell 8. SentNoticeOf, the column widths and the revocation rely on these
        // positions.
        QStringList cells{QString()};
        for (const char* name : {"Patient", "HospNum", "IdNum", "Requestdate", "From Room", "To Room", "Room Rate",
                                 "WithMR"})
            cells << (qstrcmp(name, "Requestdate") == 0 ? NoticeTime(rs.Fields(QLatin1String(name)))
                                                       : rs.Fields(QLatin1String(name)).Text());
        rows << cells;
    }
    return rows;
}

// A row of the list as the notice it shows.
ShownNotice SentNoticeOf(const QStringList& cells) {
    // The empty optionals stand for values this list has no column for. The patient's name (cell
    // 1) and the rate (cell 7) are not carried into the notice.
    return ShownNotice{cells.value(2), cells.value(3), cells.value(5), cells.value(6), cells.value(4),
                       std::nullopt,   std::nullopt,   std::nullopt,   std::nullopt,   cells.value(8)};
}

} // namespace

frmNotificationOfRoomTransfer::frmNotificationOfRoomTransfer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNotificationOfRoomTransfer"));
    setWindowTitle(QStringLiteral("List of Requests Entered of Notifications for Room Transfer"));
    auto* root = new QVBoxLayout(this);
    // fraList is null until this call, which takes it by reference, so the frame can join the
    // layout only afterwards.
    mshflexnotification = NoticeList(this, fraList);
    root->addWidget(fraList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOption = ButtonPair(this, "cmdOption", "Revoke Request", "Exit", [this](int i) { cmdOption_Click(i); });
    buttons->addWidget(cmdOption[0]);
    buttons->addWidget(cmdOption[1]);
    root->addLayout(buttons);
    connect(mshflexnotification, &QTableWidget::cellClicked, this, [this] { mshflexnotification_Click(); });
    KeepPickedNotice(*mshflexnotification, {cmdOption[0]});
    resize(900, 380);
}

bool frmNotificationOfRoomTransfer::Form_Load() {
    cmdOption[0]->setEnabled(false);
    ui::FlexGrid& g = *mshflexnotification;
    // Nine widths, one for each of the cells 0 to 8 that SentNotices builds; a new field there
    // needs a width here.
    SetUpNoticeList(g, {1, 3000, 1000, 1000, 2000, 1000, 1000, 1000, 1});
    try {
        // The whole list is read before a row is added, so a failing read leaves no half-filled
        // grid.
        const QList<QStringList> rows = SentNotices();
        g.setEnabled(!rows.isEmpty());
        for (const QStringList& cells : rows)
            g.AddDataRow(cells);
        FitNoticeList(g);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        reject();
        return false;
    }
    return true;
}

void frmNotificationOfRoomTransfer::mshflexnotification_Click() {
    const int row = mshflexnotification->Row();
    cmdOption[0]->setEnabled(row >= 1 && !mshflexnotification->IsEmpty());
}

void frmNotificationOfRoomTransfer::cmdOption_Click(int index) {
    if (index == 1) {
        close();
        return;
    }
    if (mshflexnotification->IsEmpty()) return;
    // The notice as the nurse picked it: the list may be read again while she answers.
    const auto g = ui::PickedRow::Of(*mshflexnotification, mshflexnotification->Row());
    if (!g) return;
    // AskUser runs only after a Yes. A No or an empty signature changes nothing but still reaches
    // the reload at the end.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to revoke this notification?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Question) == ui::Answer::Yes &&
        !validation::AskUser().trimmed().isEmpty()) {
        // Trimmed for the procedure's parameters only; the comparison below uses the cells as they
        // were listed.
        const QString hospNum = g->Cell(2).trimmed(), idNum = g->Cell(3).trimmed();
        const QString fromRoom = g->Cell(5).trimmed(), toRoom = g->Cell(6).trimmed();
        QStringList cells;
        for (int c = 0; c <= 8; ++c)
            cells << g->Cell(c);
        const ShownNotice shown = SentNoticeOf(cells);
        NoticeOnFile now = NoticeOnFile::Answered;
        try {
            db::Transaction tx(Db());
            // Taken in or turned back at the receiving station meanwhile, or sent again: not the notice she saw.
            now = PendingNoticeAsShown(shown, [] {
                QList<ShownNotice> listed;
                for (const QStringList& row : SentNotices(true))
                    listed << SentNoticeOf(row);
                return listed;
            });
            if (now == NoticeOnFile::AsShown) {
                Db().Execute(QStringLiteral("STATION..sp_Nurse_Revoke_NotificationForRoomTransfer ?, ?, ?, ?, ?"),
                             {hospNum, idNum, ValidatedUserID, fromRoom, toRoom});
                // Reached only for an unchanged notice; otherwise the transaction ends
                // uncommitted. Either way it is closed before a message box waits for the nurse.
                tx.Commit();
            }
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
            // Leaves without reloading, so the list stays as it was.
            return;
        }
        if (now == NoticeOnFile::Changed || now == NoticeOnFile::Gone)
            TellNoticeNotAsShown(now, ui::Gone::Revoked);
        else if (now == NoticeOnFile::Answered)
            ui::MsgBox(QStringLiteral("This notification has already been answered by the receiving station."),
                       ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Exclamation);
    }
    Form_Load();
}

} // namespace discharge
