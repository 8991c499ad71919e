/*
 * Fills a list with the discharge notices a stored procedure returns and hands back the admission
 * number of the one chosen. The constructor only builds the widgets; Form_Load resets the result
 * and fills the rows, so it has to run before a choice can be made. The result travels in the
 * public IdNum and Valid, which the two button handlers set before they end the dialog.
 */
#include "discharge/frmDischargeNotice.h"
#include "core/modGlobals.h"
#include "discharge/RoomFile.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/KeyAdapter.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

namespace {

// Rows and legend both draw their icon here, so the legend cannot drift from what the rows show.
QIcon StatusIcon(bool cleared) {
    return QApplication::style()->standardIcon(cleared ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning);
}

} // namespace

frmDischargeNotice::frmDischargeNotice(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    auto* root = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("Discharge Notice"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    root->addWidget(lblTitle);
    auto* frame = new QGroupBox(this);
    auto* frameLayout = new QVBoxLayout(frame);
    lvwRequest = new QTreeWidget(frame);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwRequest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frameLayout->addWidget(lvwRequest);
    root->addWidget(frame, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    imgClear = new QLabel(this);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));
    bottom->addWidget(imgClear);
    bottom->addWidget(new QLabel(QStringLiteral("Cleared"), this));
    bottom->addWidget(imgOpen);
    bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), this));
    bottom->addStretch();
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off, Enter pressed in the list does not also press one of these buttons
    // through the dialog.
    for (QPushButton* b : {cmdSelect, cmdClose}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    root->addLayout(bottom);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Enter on the list chooses its current notice, as Select does.
    ui::PickRowsByKeys(lvwRequest, [this] { cmdSelect_Click(); });
    resize(860, 420);
}

// The result is reset before anything can fail, so a failed load, or leaving with Escape, which
// skips cmdClose_Click, still reads as no choice.
bool frmDischargeNotice::Form_Load() {
    IdNum.clear();
    Valid = false;
    lvwRequest->clear();
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Discharge Nurse"), QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(0, 200); // 3000 twips
    lvwRequest->setColumnWidth(4, 140); // 2100 twips
    try {
        // Override cursors stack, so this one needs exactly one restore on either way out. The
        // catch restores it before the error is shown, so the message does not appear under a wait
        // cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        db::Recordset rs = Db().Open(QStringLiteral("STATION..spICU_LoadDischargeNotice "));
        for (; !rs.Eof(); rs.MoveNext()) {
            // Built with the list as its parent, the row is appended at once and owned by it; the
            // clear() above deletes the rows of an earlier load.
            auto* entry = new QTreeWidgetItem(lvwRequest);
            entry->setText(0, rs.Fields(QStringLiteral("PatientName")).Text());
            entry->setText(1, rs.Fields(QStringLiteral("RoomID")).Text());
            // cmdSelect_Click reads the admission number back from column 2, so moving this column
            // means changing it there too.
            entry->setText(2, rs.Fields(QStringLiteral("IdNum")).Text());
            entry->setText(3, rs.Fields(QStringLiteral("dischargenurse")).Text());
            entry->setText(4, NoticeDateText(rs.Fields(QStringLiteral("Noticedate"))));
            // A notice counts as cleared as soon as ClearDate holds a value; only null gives the
            // warning icon.
            entry->setIcon(0, StatusIcon(!rs.Fields(QStringLiteral("ClearDate")).Value().isNull()));
        }
        // Columns 1 to 3 are fitted to their contents, so this has to follow the loop; 0 and 4
        // keep the widths set above.
        for (int c = 1; c < 4; ++c) lvwRequest->resizeColumnToContents(c);
        // The first notice is current and highlighted alike: what the arrows and Enter choose is what shows.
        if (lvwRequest->topLevelItemCount() > 0) lvwRequest->setCurrentItem(lvwRequest->topLevelItem(0));
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(e);
        return false;
    }
    imgClear->setPixmap(StatusIcon(true).pixmap(16, 16));
    imgOpen->setPixmap(StatusIcon(false).pixmap(16, 16));
    return true;
}

// Without a selection, as in an empty list, the window simply stays open. The list allows one
// selected row, so the first is the whole choice.
void frmDischargeNotice::cmdSelect_Click() {
    const QList<QTreeWidgetItem*> chosen = lvwRequest->selectedItems();
    if (chosen.isEmpty()) return;
    IdNum = chosen.first()->text(2);
    Valid = true;
    accept();
}

void frmDischargeNotice::cmdClose_Click() {
    IdNum.clear();
    Valid = false;
    reject();
}

} // namespace discharge
