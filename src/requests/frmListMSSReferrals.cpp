/*
 * Lists the social service referrals of the current station and lets the nurse view, print or
 * revoke one. Form_Load and Reload fill the grid through LoadReferrals; a click on a row then
 * decides which buttons are enabled from the status shown. Because the grid may be out of date,
 * printing and revoking both ask CurrentState again before acting, and revoking checks once more
 * under a lock. The hidden columns carry the referral and hospital numbers that the actions need,
 * so column positions must stay in step with the field order of the procedure.
 */
#include "requests/frmListMSSReferrals.h"
#include "core/PatientInfo.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/ReportWrapper.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace {

// Colours are held with red in the lowest byte: 0x8080FF is red FF, green 80, blue 80. The button
// face value has its high bit set, which by Windows convention marks a system colour and not a
// fixed one.
constexpr quint32 kReferralsButtonFace = 0x8000000F;
constexpr quint32 kReferralsLightGreen = 0x80FF80;
constexpr quint32 kReferralsLightBlue = 0xFFC0C0;
constexpr quint32 kReferralsLightRed = 0x8080FF;
constexpr quint32 kReferralsLightOrange = 0x80C0FF;

// A grid column, not a field number. Column 0 is blank, so the status is field 5 of the procedure,
// and code reading the recordset directly subtracts one.
constexpr int kReferralsStateCol = 6;
// The list shows the procedure's first eight fields.
constexpr int kListedReferralFields = 8;

void ReferralsNotify(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

// A referral's status as the referral file holds it, upper-cased; "?" when it is no longer on file.
const QString kReferralStatus =
    QStringLiteral("SELECT ISNULL(STATUS,'') AS Status FROM STATION..TBNURSEMSSREFERRAL WHERE ReferralNo = ?");
// Keeps two cases apart that callers treat differently: an empty result means the referral exists
// and still waits, "?" means no row was found. Trimming and upper-casing turn a stored "r " into
// "R".
QString ReferralStatus(const db::Recordset& stored) {
    return stored.Eof() ? QStringLiteral("?") : text::Trim(stored.Fields(QStringLiteral("Status")).Text()).toUpper();
}

// Expects the upper-cased wording of the list, not the short codes of the referral table. Used
// both to enable Print and to check again before printing.
bool ReferralsPrintable(const QString& state) {
    return state == QLatin1String("CASH-BASIS") || state == QLatin1String("INCLUDE TO BILL");
}

QLabel* ReferralsLegend(const QString& text, quint32 colour, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // A label does not paint its own background by default, so without this the palette colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::ToQColor(colour, parent->palette()));
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    l->setMargin(3);
    return l;
}

} // namespace

// Creates the controls and connections only; the headings and rows come with Form_Load.
frmListMSSReferrals::frmListMSSReferrals(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmListMSSReferrals"));
    setWindowTitle(QStringLiteral("List of MSS Referrals (Currently Admitted)"));

    fraReferrals = new QGroupBox(this);
    fraReferrals->setObjectName(QStringLiteral("fraReferrals"));
    mshReferrals = new ui::FlexGrid(fraReferrals);
    mshReferrals->setObjectName(QStringLiteral("mshReferrals"));
    mshReferrals->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The order here fixes the index passed to cmdPending_Click, so a caption cannot be moved
    // without moving its case there as well.
    const char* captions[4] = {"&Print", "&Revoke", "&Close", "Refresh"};
    for (int i = 0; i < 4; ++i) {
        cmdPending[i] = new QPushButton(QString::fromLatin1(captions[i]), fraReferrals);
        cmdPending[i]->setObjectName(QStringLiteral("cmdPending_%1").arg(i));
        // Keeps Enter in the dialog from pressing a button such as Print or Revoke that the nurse
        // did not choose.
        cmdPending[i]->setAutoDefault(false);
        connect(cmdPending[i], &QPushButton::clicked, this, [this, i] { cmdPending_Click(i); });
    }

    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Legend:"), fraReferrals));
    legend->addWidget(ReferralsLegend(QStringLiteral("Include To Bill"), kReferralsLightGreen, fraReferrals));
    legend->addWidget(ReferralsLegend(QStringLiteral("Disapproved"), kReferralsLightRed, fraReferrals));
    legend->addWidget(ReferralsLegend(QStringLiteral("Pending"), kReferralsButtonFace, fraReferrals));
    legend->addWidget(ReferralsLegend(QStringLiteral("Cash-basis"), kReferralsLightBlue, fraReferrals));
    legend->addWidget(ReferralsLegend(QStringLiteral("Revoked"), kReferralsLightOrange, fraReferrals));
    legend->addStretch(1);
    for (QPushButton* b : cmdPending) legend->addWidget(b);

    auto* frame = new QVBoxLayout(fraReferrals);
    frame->addWidget(mshReferrals, 1);
    frame->addLayout(legend);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraReferrals);
    resize(1040, 480);

    connect(mshReferrals, &QTableWidget::cellClicked, this, [this] { mshReferrals_Click(); });
    connect(mshReferrals, &QTableWidget::cellDoubleClicked, this, [this] { mshReferrals_DblClick(); });
}

void frmListMSSReferrals::Form_Load() {
    FormatReferralGrid();
    LoadReferrals();
}

// Empties the grid to one heading row and one blank row. Columns 1 and 7 have width 0 but still
// hold the referral number and hospital number, which the double-click and button handlers read.
void frmListMSSReferrals::FormatReferralGrid() {
    mshReferrals->clear();
    mshReferrals->SetCols(9);
    mshReferrals->SetRows(2);
    mshReferrals->ClearData();
    const char* headings[9] = {"", "", "Admission No.", "Patient", "Referral Date", "Referred By", "Status", "",
                               "MSS Remarks"};
    const int widths[9] = {0, 0, 1300, 3000, 2500, 3000, 1200, 0, 4000};
    for (int c = 0; c < 9; ++c) {
        mshReferrals->SetTextMatrix(0, c, QString::fromLatin1(headings[c]));
        mshReferrals->SetColWidth(c, widths[c]);
    }
}

// Refills the grid for the current station. If reading fails, the error is shown and the rows
// added so far stay and are coloured like a normal load.
void frmListMSSReferrals::LoadReferrals() {
    FormatReferralGrid();
    // A reloaded list has no row chosen yet: the buttons wait for the nurse's click on a row.
    cmdPending[0]->setEnabled(false);
    cmdPending[1]->setEnabled(false);
    try {
        for (db::Recordset rs = Db().Open(QStringLiteral("STATION..GetNurseMSSReferrals ?"), {StationCode}); !rs.Eof();
             rs.MoveNext()) {
            // The leading empty cell stands for column 0, so field f lands in column f + 1: field
            // 0, the referral number, in column 1 and field 7, the remarks, in column 8.
            QStringList cells{QString()};
            for (int f = 0; f < rs.FieldCount() && f < kListedReferralFields; ++f)
                cells << rs.Fields(f).Text();
            mshReferrals->AddDataRow(cells);
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    // An empty list still has two rows, the headings and a blank one, so the row count alone
    // cannot tell it from a single referral; the referral number in row 1 decides. The buttons are
    // outside the grid, so Refresh keeps working when it is disabled.
    mshReferrals->setEnabled(!(mshReferrals->TextMatrix(1, 1).isEmpty() && mshReferrals->Rows() <= 2));
    ColourReferralRows();
}

// Compares without regard to case. A status not named here gives no colour, and ColourReferralRows
// then uses the grid's own background.
std::optional<quint32> frmListMSSReferrals::StateColour(const QString& state) {
    const QString s = state.toUpper();
    if (s == QLatin1String("PENDING")) return kReferralsButtonFace;
    if (s == QLatin1String("INCLUDE TO BILL")) return kReferralsLightGreen;
    if (s == QLatin1String("CASH-BASIS")) return kReferralsLightBlue;
    if (s == QLatin1String("DISAPPROVED")) return kReferralsLightRed;
    if (s == QLatin1String("REVOKED")) return kReferralsLightOrange;
    return std::nullopt;
}

void frmListMSSReferrals::ColourReferralRows() {
    const quint32 own = ui::ToColorRef(mshReferrals->palette().base().color());
    for (int r = 1; r < mshReferrals->Rows(); ++r) {
        // The blank row of an empty list has no referral number and is left uncoloured.
        if (mshReferrals->TextMatrix(r, 1).isEmpty()) continue;
        mshReferrals->SetRowBackColor(r, StateColour(mshReferrals->TextMatrix(r, kReferralsStateCol)).value_or(own));
    }
}

// With no row or the heading row current, the state is empty and both buttons go off. A pending
// referral can be revoked but not printed, an approved one printed but not revoked, and a
// disapproved or revoked one neither.
void frmListMSSReferrals::mshReferrals_Click() {
    const int row = mshReferrals->Row();
    const QString state = row > 0 ? mshReferrals->TextMatrix(row, kReferralsStateCol).toUpper() : QString();
    cmdPending[0]->setEnabled(ReferralsPrintable(state));
    cmdPending[1]->setEnabled(state == QLatin1String("PENDING"));
}

// Opens the selected referral in view mode. The final diagnosis is preferred, and the admission
// diagnosis is used when the final one is blank.
void frmListMSSReferrals::mshReferrals_DblClick() {
    const int row = mshReferrals->Row();
    if (row < 1 || mshReferrals->TextMatrix(row, 1).isEmpty()) return;
    const QString idNum = mshReferrals->TextMatrix(row, 2);
    QString diagnosis = text::Trim(GetFinalDiagnosis(idNum));
    if (diagnosis.isEmpty()) diagnosis = GetAdmissionDiagnosis(idNum);
    ui::OpenWindow(QStringLiteral("frmMSSReferral"), {{QStringLiteral("ViewMode"), true},
                                                      {QStringLiteral("IDNo"), idNum},
                                                      {QStringLiteral("HospNo"), mshReferrals->TextMatrix(row, 7)},
                                                      {QStringLiteral("PName"), mshReferrals->TextMatrix(row, 3)},
                                                      {QStringLiteral("ReferralNo"), mshReferrals->TextMatrix(row, 1)},
                                                      {QStringLiteral("Diagnosis"), diagnosis}});
}

void frmListMSSReferrals::cmdPending_Click(int Index) {
    const int row = mshReferrals->Row();
    // Print and Revoke do nothing when this is empty, which covers both a missing selection and
    // the blank row.
    const QString referralNo = row > 0 ? mshReferrals->TextMatrix(row, 1) : QString();
    switch (Index) {
    case 0:
        if (!referralNo.isEmpty()) PrintReferral(referralNo, mshReferrals->TextMatrix(row, 3));
        break;
    case 1:
        // The row is copied before the call because RevokeReferral compares it with fresh data and
        // may rebuild the grid.
        if (!referralNo.isEmpty()) RevokeReferral(referralNo, ListedReferral(row));
        break;
    case 2:
        reject();
        break;
    case 3:
        Reload();
        break;
    }
}

void frmListMSSReferrals::Reload() {
    FormatReferralGrid();
    LoadReferrals();
}

// Runs the list's procedure again and searches it for the referral, returning the upper-cased
// status or an empty string when it is no longer listed. It catches nothing; both callers call it
// inside their own try block.
QString frmListMSSReferrals::CurrentState(const QString& referralNo) {
    for (db::Recordset rs = Db().Open(QStringLiteral("STATION..GetNurseMSSReferrals ?"), {StationCode}); !rs.Eof();
         rs.MoveNext())
        if (rs.Fields(0).Text() == referralNo) return rs.Fields(kReferralsStateCol - 1).Text().toUpper();
    return {};
}

// Copies columns 1 to 8, giving eight cells in the same order as the procedure's first eight
// fields, so the two can be compared directly.
QStringList frmListMSSReferrals::ListedReferral(int row) const {
    QStringList cells;
    for (int c = 1; c <= kListedReferralFields; ++c)
        cells << mshReferrals->TextMatrix(row, c);
    return cells;
}

// Works in three stages: a quick check that the referral is still pending, the user's
// confirmation, then a locked check and update. The first avoids asking in vain; the last is the
// one that counts, since the status can change while the confirmation is open.
void frmListMSSReferrals::RevokeReferral(const QString& referralNo, const QStringList& shown) {
    // Why a referral that is no longer pending as listed was not revoked, by its state: "?" when it is no longer on
    // file, empty when it still waits but is no longer listed as she saw it.
    const auto notPending = [](const QString& state) {
        if (state == QLatin1String("?") || state.isEmpty())
            return ui::ChangedBeforeItWentText(QStringLiteral("this referral"), ui::Gone::Revoked,
                                               state.isEmpty() ? ui::Elsewhere::Changed : ui::Elsewhere::Deleted);
        // Both spellings are needed because the state may come from the list, which says REVOKED,
        // or from the referral table, which holds R.
        if (state == QLatin1String("REVOKED") || state == QLatin1String("R"))
            return QStringLiteral("This referral was revoked at another station; it is no longer pending. The list "
                                  "is read again.");
        return QStringLiteral("The social service has already answered this referral; it is no longer pending and "
                              "cannot be revoked.");
    };
    try {
        // The list may be old: the social service could have answered since it was loaded.
        if (QString state = CurrentState(referralNo); state != QLatin1String("PENDING")) {
            // No longer listed: its status on file tells why.
            if (state.isEmpty()) state = ReferralStatus(Db().Open(kReferralStatus, {referralNo}));
            ReferralsNotify(notPending(state));
            Reload();
            return;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // Asked before the transaction starts, so no lock is held while the dialog waits. An empty
    // answer ends the call with nothing changed.
    if (text::Trim(validation::AskUser(validation::ValidationMode::Cancellation)).isEmpty()) return;
    QString state;
    qint64 changed = 0;
    bool changedElsewhere = false;
    try {
        // The referral read again under the lock, revoked only while still pending, and the revocation and the
        // station-log row that names it (in the words the hospital's log reports look for) go in as one save.
        db::Transaction work(Db());
        state = ReferralStatus(Db().OpenLocked(kReferralStatus, {referralNo}));
        // The referral as the list would show it now, compared with what she picked.
        if (state.isEmpty()) {
            // Starts as true so that a referral missing from the fresh list also counts as
            // changed; finding its row replaces this with the result of the comparison.
            changedElsewhere = true;
            for (db::Recordset rs = Db().OpenLocked(QStringLiteral("STATION..GetNurseMSSReferrals ?"), {StationCode});
                 !rs.Eof(); rs.MoveNext()) {
                if (rs.Fields(0).Text() != referralNo) continue;
                QStringList cells;
                // Short rows are padded with empty text, so both lists have eight entries and
                // differ only by content. If the remarks alone changed from empty to "For
                // interview", the lists are unequal and the revocation is held back.
                for (int f = 0; f < kListedReferralFields; ++f)
                    cells << (f < rs.FieldCount() ? rs.Fields(f).Text() : QString());
                changedElsewhere = cells != shown;
            }
        }
        // The WHERE clause repeats the empty-status condition, so the update changes no row if the
        // referral has an answer. The returned count then separates success from refusal.
        if (state.isEmpty() && !changedElsewhere)
            changed = Db().Execute(QStringLiteral("UPDATE STATION..TBNURSEMSSREFERRAL SET STATUS = 'R' WHERE ReferralNo "
                                                  "= ? AND ISNULL(STATUS,'') = ''"),
                                   {referralNo});
        // The log row is written only for a real revocation and before Commit, so an error while
        // logging also skips the commit. With no row changed, the block ends without one.
        if (changed > 0) {
            WriteStationLog(referralNo, QStringLiteral("Revoke MSS Referral"), ValidatedUserID, StationCode);
            work.Commit();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    // A changed listing is reported first, and a referral that was not updated is explained by its
    // state. Success shows no message; the reloaded list shows the result.
    if (changedElsewhere)
        ui::TellChangedBeforeItWent(QStringLiteral("this referral"), ui::Gone::Revoked);
    else if (changed == 0)
        ReferralsNotify(notPending(state));
    Reload();
}

// Handles its own errors and returns an empty name, so a failed lookup shows a message but does
// not stop the printing. ISNULL keeps one missing name part from turning the whole joined name
// into null.
QString frmListMSSReferrals::GetEmployeeName(const QString& employeeId) {
    try {
        db::Recordset rs = Db().Open(QStringLiteral("SELECT ISNULL(LASTNAME,'') + ', ' + ISNULL(FIRSTNAME,'') AS "
                                                    "Employee FROM PASSWORD..TBPASSWORDMASTER WHERE EMPLOYEEID = ?"),
                                     {employeeId});
        return rs.Eof() ? QString() : rs.Fields(QStringLiteral("Employee")).Text();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return {};
    }
}

void frmListMSSReferrals::PrintReferral(const QString& referralNo, const QString& patientName) {
    try {
        // Only an approved referral has an answer to print; the state is read again, not taken from the list.
        const QString state = CurrentState(referralNo);
        // Covers a list that has gone stale since the click enabled Print. The reload brings the
        // row's status and the buttons back in line with the database.
        if (!ReferralsPrintable(state)) {
            ReferralsNotify(QStringLiteral("This referral has no approval of the social service to print; its state is now ") +
                   (state.isEmpty() ? QStringLiteral("unknown") : state) + QStringLiteral("."));
            Reload();
            return;
        }
        // The report takes its values by position, so the order matters. All seven places exist
        // from the start, with the patient's name at index 3 taken from the grid, and stay empty
        // if the referral row is not found.
        QVariantList values{QString(), QString(), QString(), patientName, QString(), QString(), QString()};
        db::Recordset rs = Db().Open(
            QStringLiteral("SELECT Others,convert(varchar(10),DateApproved,101) as DateApproved, Re, Category, "
                           "convert(varchar(10),ScheduleDate,101) as ScheduleDate, ApprovedBy  FROM "
                           "STATION..TBNURSEMSSREFERRAL WHERE REFERRALNO = ?"),
            {referralNo});
        if (!rs.Eof()) {
            values[0] = rs.Fields(QStringLiteral("DateApproved")).Text();
            values[1] = rs.Fields(QStringLiteral("Re")).Text();
            values[2] = rs.Fields(QStringLiteral("Category")).Text();
            values[4] = rs.Fields(QStringLiteral("Others")).Text();
            values[5] = rs.Fields(QStringLiteral("ScheduleDate")).Text();
            // The table holds an employee id here, which is turned into "Lastname, Firstname" for
            // the printout.
            values[6] = GetEmployeeName(rs.Fields(QStringLiteral("ApprovedBy")).Text());
        }
        OpenReportFile(ReportFilePath(QStringLiteral("MSSReferral.RPT")), values);
        ShowReport(false, QStringLiteral("Referral to Medical Team"), false, true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Close, Esc and the window's close box all end here through reject, so the form is unloaded
// whichever is used. The base call comes first so that the dialog is hidden and its result set
// before the unload.
void frmListMSSReferrals::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}
