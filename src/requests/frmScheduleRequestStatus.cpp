/*
 * Lists a station's operating-room schedule requests in a grid, colours the finished ones and
 * revokes one at the nurse's word. Form_Load fills the grid from a stored procedure, and a click
 * enables Revoke when the row has a numeric request number. Revoke asks for confirmation and a
 * user, reads the list again under lock inside a transaction, runs the revocation and reads once
 * more, committing only when the request has turned to revoked. Grid column c holds field c - 1 of
 * the recordset, a shift that the loading and the later comparison both depend on.
 */
#include "requests/frmScheduleRequestStatus.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PickedRow.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

using namespace modGlobals;

namespace {

// Column 0 is a thin blank margin, so columns 1 to 10 can take ten fields of the procedure.
constexpr int kRequestListColumns = 11;
// These are grid columns. The matching recordset field is one lower: admission is field 5, code 6,
// status 7 and request number 8.
constexpr int kRequestListAdmission = 6;
constexpr int kRequestListCode = 7;
constexpr int kRequestListStatus = 8;
constexpr int kRequestListNumber = 9;
// Text colours of the finished requests: revoked red, confirmed dark blue (0xBBGGRR).
constexpr quint32 kRequestRevokedColour = 0x0000FF;
constexpr quint32 kRequestConfirmedColour = 0xC00000;
const QString kRequestListNotification = QStringLiteral("Notification");
// Used both for the refusal before anything is sent and for the outcome read back afterwards, so
// the nurse meets the same words in both cases.
const QString kAlreadyRevoked = QStringLiteral("Can't revoke this request. It is already REVOKED.");
const QString kAlreadyConfirmed = QStringLiteral("Can't revoke this request. It is already CONFIRMED.");

} // namespace

frmScheduleRequestStatus::frmScheduleRequestStatus(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmScheduleRequestStatus"));
    setWindowTitle(QStringLiteral("List of OR Schedule Requests"));

    fraPendingRequest = new QGroupBox(this);
    fraPendingRequest->setObjectName(QStringLiteral("fraPendingRequest"));
    mshflexPending = new ui::FlexGrid(fraPendingRequest);
    mshflexPending->setObjectName(QStringLiteral("mshflexPending"));
    mshflexPending->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(fraPendingRequest))->addWidget(mshflexPending);

    // Slot 0 stays null. The slot numbers are the Index values of cmdPending_Click, so code that
    // walks the buttons must name 1 and 2 rather than loop over the whole array.
    cmdPending = {};
    cmdPending[1] = new QPushButton(QStringLiteral("&Revoke"), this);
    cmdPending[1]->setObjectName(QStringLiteral("cmdPending_1"));
    cmdPending[1]->setEnabled(false);
    cmdPending[2] = new QPushButton(QStringLiteral("&Close"), this);
    cmdPending[2]->setObjectName(QStringLiteral("cmdPending_2"));
    for (int index : {1, 2})
        connect(cmdPending[index], &QPushButton::clicked, this, [this, index] { cmdPending_Click(index); });

    lblRecNum = new QLabel(this);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    lblRecNum->setMinimumWidth(120);
    lblRecNum->setAutoFillBackground(true);
    lblRecNum->setStyleSheet(QStringLiteral("background: rgb(192, 192, 192); color: rgb(0, 0, 128);"));
    auto* hint = new QLabel(QStringLiteral("\u25B6 Click on the item to select request."), this);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Rec. No."), this));
    bottom->addWidget(lblRecNum);
    bottom->addSpacing(20);
    bottom->addWidget(hint);
    bottom->addStretch(1);
    bottom->addWidget(cmdPending[1]);
    bottom->addWidget(cmdPending[2]);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(fraPendingRequest, 1);
    whole->addLayout(bottom);

    connect(mshflexPending, &QTableWidget::cellClicked, this, [this] { mshflexPending_Click(); });
    // A request is known by its number, patient and procedure: a reading of the list keeps the one she picked.
    mshflexPending->SetKeyCols({kRequestListNumber, kRequestListAdmission, kRequestListCode});
    mshflexPending->SetRowCommands({cmdPending[1]});
    // Connected before SetupScheduleGrid runs, so the counter may be asked for while the grid is
    // still being laid out. lblRecNum must exist by then, and ShowCounter returns early on the
    // blank grid.
    connect(mshflexPending, &QTableWidget::currentCellChanged, this, [this] { mshflexPending_EnterCell(); });
    SetupScheduleGrid();
    resize(ui::TwipsToPixels(15600), ui::TwipsToPixels(6500));
}

// Any other word, an empty status included, counts as Waiting. For example " confirmed " is
// trimmed and raised to CONFIRMED and gives Confirmed, while "On hold" gives Waiting.
frmScheduleRequestStatus::RequestState frmScheduleRequestStatus::StateOf(const QString& status) {
    const QString word = text::Trim(status).toUpper();
    if (word == QStringLiteral("REVOKED")) return RequestState::Revoked;
    if (word == QStringLiteral("CONFIRMED")) return RequestState::Confirmed;
    return RequestState::Waiting;
}

// Leaves the heading row and one blank row. Form_Load and ShowCounter recognise an empty list by
// exactly this shape: at most two rows and no patient name in row 1.
void frmScheduleRequestStatus::SetupScheduleGrid() {
    mshflexPending->clear();
    mshflexPending->SetCols(kRequestListColumns);
    mshflexPending->SetRows(2);
    const QStringList headers = {QString(), QStringLiteral("Patient name"), QStringLiteral("Procedure"),
                                 QStringLiteral("Surgeon"), QStringLiteral("Anesthesiologist"),
                                 QStringLiteral("Schedule Date/Time"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Code"), QStringLiteral("Status")};
    // There are nine headings for eleven columns: c = 8 gets "Status", while 9 and 10 fail the
    // size test and stay without a heading.
    for (int c = 0; c < kRequestListColumns; ++c) mshflexPending->SetTextMatrix(0, c, c < headers.size() ? headers[c] : QString());
    for (int c = 0; c < kRequestListColumns; ++c) mshflexPending->SetTextMatrix(1, c, QString());
    constexpr int widths[kRequestListColumns] = {1, 2500, 2500, 2500, 2500, 1850, 1000, 1000, 1000, 500, 0};
    for (int c = 0; c < kRequestListColumns; ++c) mshflexPending->SetColWidth(c, widths[c]);
}

// The grid is emptied before the query is sent, so a failed query leaves the headings and a blank
// row instead of an outdated list.
void frmScheduleRequestStatus::Form_Load() {
    // Set ahead of the try block so that Revoke is off even when the query throws and the same
    // step further down is skipped.
    cmdPending[1]->setEnabled(false);
    try {
        SetupScheduleGrid();
        const db::Recordset rs =
            Db().Open(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request ?"), {StationCode});
        if (!rs.Empty()) {
            // One row more than the records, for the headings: three requests make four rows, with
            // the data in rows 1 to 3.
            mshflexPending->SetRows(static_cast<int>(rs.RecordCount()) + 1);
            // Column 0 takes no field, hence at most ten. With twelve fields the last two are not
            // shown. With eight, column 9 stays blank, RequestNumberOf finds no number and a click
            // leaves Revoke disabled.
            const int fields = std::min(rs.FieldCount(), kRequestListColumns - 1);
            for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
                const auto& values = rs.RowAt(r);
                for (int f = 0; f < fields; ++f) {
                    const QVariant& v = values[f];
                    mshflexPending->SetTextMatrix(static_cast<int>(r) + 1, f + 1,
                                                  v.isNull() ? QString() : v.toString());
                }
            }
        }
        // With two or more requests Rows() is at least 3, so a blank patient name in the first of
        // them does not make the list count as empty.
        const bool none = mshflexPending->TextMatrix(1, 1).isEmpty() && mshflexPending->Rows() <= 2;
        if (none) mshflexPending->SetRows(2);
        // Nothing to click while the station has no request.
        mshflexPending->setEnabled(!none);
        // The request she picked stays current and highlighted (a list not picked from starts at its first row);
        // Revoke waits for her next click.
        if (!none) {
            ShowCounter();
            ColorScheduleRows();
        } else {
            lblRecNum->clear();
        }
        cmdPending[1]->setEnabled(false);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Starts at row 1 to pass over the headings. Waiting rows are left in the colour they have.
void frmScheduleRequestStatus::ColorScheduleRows() {
    for (int r = 1; r < mshflexPending->Rows(); ++r) {
        switch (StateOf(mshflexPending->TextMatrix(r, kRequestListStatus))) {
        case RequestState::Revoked: mshflexPending->SetRowForeColor(r, kRequestRevokedColour); break;
        case RequestState::Confirmed: mshflexPending->SetRowForeColor(r, kRequestConfirmedColour); break;
        case RequestState::Waiting: break;
        }
    }
}

// Counts without the heading row: the third of twelve requests reads "3  out of  12", from Rows()
// of 13.
void frmScheduleRequestStatus::ShowCounter() {
    if (mshflexPending->TextMatrix(1, 1).isEmpty() && mshflexPending->Rows() <= 2) return;
    // The lower limit of 1 keeps the counter from showing 0 or less when the grid has no current
    // data row.
    lblRecNum->setText(QString::number(std::max(mshflexPending->Row(), 1)) + QStringLiteral("  out of  ") +
                       QString::number(mshflexPending->Rows() - 1));
}

void frmScheduleRequestStatus::mshflexPending_EnterCell() { ShowCounter(); }

void frmScheduleRequestStatus::mshflexPending_Click() {
    if (!mshflexPending->isEnabled()) return;
    // A row the operating room cannot know by number is never sent to be revoked.
    cmdPending[1]->setEnabled(!RequestNumberOf(mshflexPending->Row()).isEmpty());
}

// An empty answer covers the heading row, a row out of range and a blank or non-numeric cell. The
// click handler and Revoke both take it to mean that the row cannot be sent. The number comes back
// trimmed, as statusNow compares it.
QString frmScheduleRequestStatus::RequestNumberOf(int row) const {
    if (row < 1 || row >= mshflexPending->Rows()) return {};
    const QString number = text::Trim(mshflexPending->TextMatrix(row, kRequestListNumber));
    return text::IsNumeric(number) ? number : QString();
}

void frmScheduleRequestStatus::cmdPending_Click(int Index) {
    if (Index == 2) {
        reject();
        return;
    }
    if (Index == 1) Revoke();
}

// Every question to the nurse comes before the transaction and every message about the outcome
// after it, so the locked reading is not held while a dialog waits for an answer.
void frmScheduleRequestStatus::Revoke() {
    const int row = mshflexPending->Row();
    if (row < 1 || row >= mshflexPending->Rows()) return;
    // The refusal reads the trimmed word exactly as the operating room writes it; any other spelling goes on to
    // the revocation procedure, which decides.
    const QString status = text::Trim(mshflexPending->TextMatrix(row, kRequestListStatus));
    if (status == QStringLiteral("Revoked")) {
        ui::MsgBox(kAlreadyRevoked, ui::Buttons::OKOnly, kRequestListNotification, ui::Icon::Exclamation);
        return;
    }
    if (status == QStringLiteral("Confirmed")) {
        ui::MsgBox(kAlreadyConfirmed, ui::Buttons::OKOnly, kRequestListNotification, ui::Icon::Exclamation);
        return;
    }
    const QString number = RequestNumberOf(row);
    // The request as the nurse picked it: the list is read again on every revocation and reopening.
    const auto picked = ui::PickedRow::Of(*mshflexPending, row);
    if (number.isEmpty() || !picked) {
        cmdPending[1]->setEnabled(false);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to revoke  this request?"), ui::Buttons::YesNo,
                   QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    // An empty user ends the revocation with nothing sent. Otherwise the name goes to the
    // procedure along with the request.
    const QString user = validation::AskUser(validation::ValidationMode::Posting);
    if (user.isEmpty()) return;
    // Taken from the picked copy, which statusNow also compares with, so the row that is checked
    // and the row that is sent are the same.
    const QString admission = picked->Cell(kRequestListAdmission);
    const QString code = picked->Cell(kRequestListCode);
    // The request as the list shows it now, read through the lock: the operating room may have confirmed it, or
    // another station revoked it, since this window read the list. Empty when it is no longer listed.
    // Whether the request still reads, field by field, as the list showed it when she picked it.
    bool asShown = true;
    // Finds the request by number, admission and code together and returns its trimmed status. It
    // also sets asShown as a side effect, and only when the request is found, so asShown has a
    // meaning only after a call that returned a value.
    const auto statusNow = [&]() -> std::optional<QString> {
        const db::Recordset now = Db().OpenLocked(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request ?"), {StationCode});
        for (qsizetype r = 0; r < now.RecordCount(); ++r) {
            const auto& fields = now.RowAt(r);
            // The request number is field 8 counted from 0, so a record of eight fields or fewer
            // cannot be matched. The search then ends as if the request were not listed.
            if (fields.size() <= kRequestListNumber - 1) break;
            if (text::Trim(fields[kRequestListNumber - 1].toString()) == number &&
                fields[kRequestListAdmission - 1].toString() == admission &&
                fields[kRequestListCode - 1].toString() == code) {
                // The same limit as in Form_Load, so only fields the grid could hold are compared.
                const int shownFields = std::min(now.FieldCount(), kRequestListColumns - 1);
                asShown = true;
                for (int f = 0; f < shownFields; ++f) {
                    const QVariant& v = fields[f];
                    // A null must become empty text here just as it does in Form_Load. Otherwise a
                    // request with a null field would look changed each time.
                    if ((v.isNull() ? QString() : v.toString()) != picked->Cell(f + 1)) asShown = false;
                }
                return text::Trim(fields[kRequestListStatus - 1].toString());
            }
        }
        return std::nullopt;
    };
    // Declared outside the try block because the messages below need these results after the
    // transaction has gone out of scope.
    bool changedElsewhere = false;
    std::optional<QString> before;
    std::optional<QString> after;
    bool revoked = false;
    try {
        db::Transaction work(Db());
        before = statusNow();
        // True when the status is the same but another field differs, such as a new schedule time.
        // A changed status is not counted here; the messages further down explain it by the state
        // it now has.
        changedElsewhere = before && *before == status && !asShown;
        // Sent only as the nurse saw it; the procedure decides, and what it decided is read back.
        if (before && *before == status && asShown) {
            Db().Execute(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request ?, ?, ?, ?"),
                         {admission, code, user, number.toLongLong()});
            after = statusNow();
            // Success means the request is still listed, now reads as revoked and did not before.
            // The last test matters for a status spelt "REVOKED": it passes the exact-word refusal
            // above, and without the test an old revocation would be reported as a new one.
            revoked = after && StateOf(*after) == RequestState::Revoked && StateOf(*before) != RequestState::Revoked;
            // The only place that commits. Any other outcome leaves the block without a commit.
            if (revoked) work.Commit();
        }
    } catch (const std::exception& e) {
        // After an error the list is not read again, so the grid stays as it was before the
        // attempt.
        ShowErrorMessage(e);
        return;
    }
    if (changedElsewhere) {
        ui::TellChangedBeforeItWent(QStringLiteral("this OR schedule request"), ui::Gone::Revoked);
        Form_Load();
        return;
    }
    if (!revoked) {
        // The reading after the procedure speaks if there is one, otherwise the one before it. If
        // the list showed a waiting request that has since been confirmed, nothing was sent,
        // before holds "Confirmed" and the nurse gets the confirmed message.
        const std::optional<QString>& stands = after ? after : before;
        QString why;
        if (!stands)
            why = QStringLiteral("This request is no longer in the station's list of OR schedule requests, so it was "
                                 "not revoked. The list is read again.");
        else if (StateOf(*stands) == RequestState::Revoked)
            why = kAlreadyRevoked;
        else if (StateOf(*stands) == RequestState::Confirmed)
            why = kAlreadyConfirmed;
        else if (!after)
            why = QStringLiteral("This request was changed at another station after the list was read (it is now ") +
                  ui::Isolated(*stands) + QStringLiteral("), so it was not revoked. The list is read again.");
        else
            why = QStringLiteral("The operating room did not revoke this request; it stands as ") + ui::Isolated(*stands) +
                  QStringLiteral(". The list is read again.");
        ui::MsgBox(why, ui::Buttons::OKOnly, kRequestListNotification, ui::Icon::Exclamation);
        Form_Load();
        return;
    }
    ui::MsgBox(QStringLiteral("OR Schedule request successfully revoked."), ui::Buttons::OKOnly, kRequestListNotification,
               ui::Icon::Exclamation);
    Form_Load();
}

namespace requests {

// The inputs are ignored and an empty map is returned. Each opening builds its own window on the
// stack and fills it before it is shown, so ShowModal has to last until the window is closed.
void RegisterScheduleRequestStatus() {
    ui::RegisterWindow(QStringLiteral("frmScheduleRequestStatus"), [](const QVariantMap&) {
        frmScheduleRequestStatus list;
        list.Form_Load();
        ui::ShowModal(list);
        return QVariantMap();
    });
}

} // namespace requests
