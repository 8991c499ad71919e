/*
 * Lists the return requests of one admission and lets a nurse revoke one that is still pending.
 * The opener sets the public patient fields and calls Form_Load, which copies them to the labels
 * and loads the list; Refresh reloads it the same way. A revocation works on a copy of the picked
 * row, asks for validation, then reads the request again under lock and compares it with the pick
 * before updating it. The new status and the station log row are committed together. After an
 * error the list stays as it was.
 */
#include "pharmacy/frmPendingReturnedItems.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "pharmacy/AdministrationSupport.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PickedRow.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace pharmacy {

namespace {

// Case is ignored, but any other difference, such as a trailing blank, counts as not pending. The
// row colours and the first check of a revocation both use this test, so they agree.
bool IsPendingStatus(const QString& status) {
    return status.toUpper() == QStringLiteral("PENDING");
}

} // namespace

frmPendingReturnedItems::frmPendingReturnedItems(QWidget* parent)
    : QDialog(parent), grdPending(new ui::FlexGrid(this)),
      cmdRefresh(new QPushButton(QStringLiteral("Re&fresh"), this)),
      cmdRevoke(new QPushButton(QStringLiteral("&Revoke"), this)),
      cmdClose(new QPushButton(QStringLiteral("&Close"), this)) {
    setObjectName(QStringLiteral("frmPendingReturnedItems"));
    setWindowTitle(QStringLiteral("Pending Requests for Returned Items"));
    resize(ui::TwipsToPixels(11000), ui::TwipsToPixels(6400));
    auto* header = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* grid = new QGridLayout(header);
    // Each number is an index into lblPatInfo, not a place on the screen; the place follows from
    // the order of this list. Form_Load fills the labels by the same numbers, so the two tables
    // must be changed together.
    const std::array<std::pair<int, const char*>, 8> labels{{{9, "&Admission No."},
                                                             {0, "Hospital No."},
                                                             {1, "Station"},
                                                             {2, "Name"},
                                                             {3, "Doctor"},
                                                             {4, "Room No."},
                                                             {7, "Age"},
                                                             {8, "Sex"}}};
    for (int i = 0; i < 10; ++i) {
        lblPatInfo[i] = new QLabel(header);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::Panel);
        lblPatInfo[i]->setFrameShadow(QFrame::Sunken);
    }
    for (std::size_t k = 0; k < labels.size(); ++k) {
        auto* heading = new QLabel(QString::fromLatin1(labels[k].second), header);
        if (heading->text().contains(u'&')) heading->setBuddy(grdPending); // Alt+A goes to the list
        // Four fields fit in a row, each taking a heading column and a value column. "Room No." is
        // k = 5, so it lands in row 1 with its heading in column 2 and its value in column 3.
        grid->addWidget(heading, int(k / 4), int(k % 4) * 2);
        grid->addWidget(lblPatInfo[labels[k].first], int(k / 4), int(k % 4) * 2 + 1);
    }
    auto* list = new QGroupBox(QStringLiteral("List of Pending Requests"), this);
    auto* listLayout = new QVBoxLayout(list);
    grdPending->setObjectName(QStringLiteral("grdPending"));
    listLayout->addWidget(grdPending);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdRefresh, cmdRevoke, cmdClose}) {
        // With autoDefault off, Enter pressed elsewhere in the dialog does not set off one of
        // these buttons, Revoke among them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* main = new QVBoxLayout(this);
    main->addWidget(header);
    main->addWidget(list, 1);
    main->addLayout(buttons);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadPendingList(); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    // A request is known by its slip, item and credit memo: Refresh keeps the one she picked.
    grdPending->SetKeyCols({2, 3, 8});
    grdPending->SetRowCommands({cmdRevoke});
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The blanks are removed only on this path. IdNum is public and goes unchanged into the query
// parameters, so a direct assignment would keep them.
void frmPendingReturnedItems::SetIdNum(const QString& value) {
    IdNum = value;
    IdNum.remove(u' ');
}

// The pairs hold pointers to the public fields, which are read once here. A field changed later
// does not show until this runs again.
void frmPendingReturnedItems::Form_Load() {
    const std::array<std::pair<int, QString*>, 8> values{
        {{9, &IdNum}, {0, &HospNo}, {1, &Station}, {2, &PName}, {3, &Doctor}, {4, &Room}, {7, &Age}, {8, &Sex}}};
    for (const auto& [label, value] : values)
        lblPatInfo[label]->setText(*value);
    LoadPendingList();
}

// Resets the list to the headings and one empty row, which is also what remains when a load fails
// or finds nothing. Other methods address columns by number (1 time, 2 reference, 3 code, 4
// description, 6 amount, 7 status, 8 credit memo), so a moved column must be followed there and in
// SetKeyCols.
void frmPendingReturnedItems::FormatPendingGrid() {
    grdPending->clear();
    grdPending->SetCols(9);
    grdPending->SetFixedRows(1);
    grdPending->SetRows(2);
    const QStringList headings{QString(),
                               QStringLiteral("Date/Time Requested"),
                               QStringLiteral("Ref. No."),
                               QStringLiteral("Code"),
                               QStringLiteral("Description"),
                               QStringLiteral("Qty"),
                               QStringLiteral("Net Amount"),
                               QStringLiteral("Status"),
                               QStringLiteral("Credit Memo")};
    const int widths[9] = {0, 2000, 1300, 700, 3000, 500, 1100, 1000, 1300};
    for (int c = 0; c < 9; ++c) {
        grdPending->SetTextMatrix(0, c, headings[c]);
        grdPending->SetColWidth(c, widths[c]);
    }
}

namespace {
// The request's time and amount as the list shows them.
QString ShownTime(const QString& stored) {
    // The list and the comparison before a revocation both format through this function and
    // ShownAmount. If one of them formatted differently, an unchanged request would look changed
    // and could not be revoked.
    return text::FormatDateTime(text::StoredDateTime(stored));
}
QString ShownAmount(const QString& stored) {
    // The pattern groups thousands and keeps two decimals, so 1234.5 shows as 1,234.50.
    return text::FormatNumber(text::Val(stored), u"###,###,##0.00");
}
} // namespace

void frmPendingReturnedItems::LoadPendingList() {
    FormatPendingGrid();
    try {
        const db::Recordset rows = Db().Open(QStringLiteral("STATION..LoadPendingReturnedItems ?"), {IdNum});
        // An empty answer is not bound, so the headings and the blank row from FormatPendingGrid
        // stay in place.
        if (!rows.Eof()) BindRows(*grdPending, rows);
        // The time and amount columns arrive as stored and are rewritten in place, starting below
        // the heading row.
        for (int r = 1; r < grdPending->Rows() && !rows.Eof(); ++r) {
            grdPending->SetTextMatrix(r, 1, ShownTime(grdPending->TextMatrix(r, 1)));
            grdPending->SetTextMatrix(r, 6, ShownAmount(grdPending->TextMatrix(r, 6)));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // Stands after the catch so that whatever rows are in the grid get their colour even when the
    // load failed.
    ColourPendingRows();
}

// The blank row of an empty list has no status and so takes the colour of a row that is not
// pending.
void frmPendingReturnedItems::ColourPendingRows() {
    for (int r = 1; r < grdPending->Rows(); ++r)
        grdPending->SetRowForeColor(r, IsPendingStatus(grdPending->TextMatrix(r, 7)) ? 0 : 255);
}

// Checks run from cheap to binding: a row is picked, the list shows it as pending, the user
// validates, and only then does a transaction decide on the state in the database.
void frmPendingReturnedItems::cmdRevoke_Click() {
    // The request as the nurse picked it, known by its slip, item and credit memo, whatever the list shows later.
    const auto picked = ui::PickedRow::Of(*grdPending, grdPending->Row());
    // The reference is blank on the empty row that stands in an empty list, so picking that row
    // counts as picking nothing.
    if (!picked || text::Trim(picked->Cell(2)).isEmpty()) {
        MedicationNotice(QStringLiteral("Please select item to revoke."));
        return;
    }
    const QString notPending = QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");
    // Saves the nurse from validating for a request the list already shows as settled. The status
    // in the list may be old, so it is not relied on for the update.
    if (!IsPendingStatus(picked->Cell(7))) {
        MedicationNotice(notPending);
        return;
    }
    const QString ref = picked->Cell(2), code = picked->Cell(3), memo = picked->Cell(8), description = picked->Cell(4);
    // Asked before the transaction opens, so no lock is held while the dialog waits for an answer.
    // An empty answer gives up the revocation.
    if (validation::AskUser(validation::ValidationMode::Cancellation).isEmpty()) return;
    try {
        db::Transaction tx(Db());
        // Only a request still pending is revoked: the pharmacy may have taken the items back since the list was
        // read. The request and its return on the stock card are read through the lock, so a return the pharmacy
        // posts at the same moment waits for this revocation, or this one finds it.
        const db::Recordset now = Db().OpenLocked(
            QStringLiteral("SELECT ISNULL(c.RecordStatus, '') AS RecordStatus, (SELECT COUNT(*) FROM "
                           "INVENTORY..tbInvStockCard S WHERE S.CreditMemoNum = ? AND S.ItemID = ? AND S.RefNum = ?) "
                           "AS Returned FROM INVENTORY..TBPHARMACOMMUNICATION c WHERE c.IDNum = ? and c.ChargeSlip = ? "
                           "and c.ItemID = ? and c.CreditMemo = ?"),
            {memo, code, ref, IdNum, ref, code, memo});
        // Three things must hold: the request still exists, its RecordStatus is empty, and the
        // stock card has no return for the same memo, item and reference.
        const bool stillPending = !now.Eof() && now.Fields(QStringLiteral("RecordStatus")).Text().isEmpty() &&
                                  now.Fields(QStringLiteral("Returned")).Int() == 0;
        // The request as the list would show it now, compared with her pick.
        bool changed = stillPending;
        // For a pending request the flag starts as true, so one that the list procedure no longer
        // returns counts as changed. For one no longer pending it stays false, and the zero count
        // further down gives the notice instead.
        if (stillPending) {
            const db::Recordset listed =
                Db().OpenLocked(QStringLiteral("STATION..LoadPendingReturnedItems ?"), {IdNum});
            for (qsizetype r = 0; r < listed.RecordCount(); ++r) {
                QStringList cells = pharmacy::AnswerRow(listed, r);
                // The answer has no counterpart to the grid's column 0, so its cells sit one
                // lower: 1, 2 and 7 here are the grid's columns 2, 3 and 8.
                if (cells.size() < 8 || cells[1] != ref || cells[2] != code || cells[7] != memo) continue;
                cells[0] = ShownTime(cells[0]);
                cells[5] = ShownAmount(cells[5]);
                // Puts the picked row's own column 0 in front, which lines the cells up with the
                // grid and keeps that column from ever counting as a difference. The padding below
                // brings the row to the same length, since lists of unequal length are never
                // equal.
                cells.prepend(picked->Cell(0));
                while (cells.size() < picked->Cols())
                    cells << QString();
                QStringList shown;
                for (int c = 0; c < picked->Cols(); ++c)
                    shown << picked->Cell(c);
                changed = cells != shown;
            }
        }
        if (changed) {
            // Nothing has been written yet; the commit ends the transaction so that its locks are
            // not held while the message is on screen.
            tx.Commit();
            ui::TellChangedBeforeItWent(QStringLiteral("this return request"), ui::Gone::Revoked);
            LoadPendingList();
            return;
        }
        // The UPDATE repeats the condition on an empty status, so its row count tells whether this
        // save did the revoking. A request already found not pending skips the statement and
        // counts as 0.
        const int revoked =
            stillPending
                ? Db().Execute(QStringLiteral("UPDATE INVENTORY..TBPHARMACOMMUNICATION SET RecordStatus = 'R' WHERE IDNum = ? "
                                              "and ChargeSlip = ? and ItemID = ? and CreditMemo = ? and "
                                              "ISNULL(RecordStatus, '') = ''"),
                               {IdNum, ref, code, memo})
                : 0;
        if (revoked == 0) {
            tx.Commit();
            MedicationNotice(notPending);
            LoadPendingList();
            return;
        }
        // Who revoked it, when and why is the station log's row of the same save: the inventory's table keeps the
        // status alone.
        WriteStationLog(IdNum,
                        QStringLiteral("REVOKED POST RETURN REQUEST:") + ref + u':' + code + u':' + memo + u':' +
                            ValidationRemarks,
                        ValidatedUserID, StationCode);
        tx.Commit();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // Reached only after the commit, since each failure above returns. The description comes from
    // the picked copy, not from the grid, which is reloaded next.
    MedicationNotice(QStringLiteral("You have successfully revoked ") + ui::Isolated(description) + u'.');
    LoadPendingList();
}

} // namespace pharmacy
