/*
 * Runs the window where staff enter a rehabilitation request for one patient, see the requests
 * already entered and revoke one still waiting. The patient's details are set as properties first;
 * Form_Load then copies them into read-only boxes, and the text of txtId becomes the key for the
 * queries that follow. Saving inserts a row with status 'P', and revoking turns it to 'C' inside a
 * transaction; both first ask for the user through AskUser. The list is rebuilt from the database
 * rather than patched in place, and each rebuild disables Revoke until a row is clicked. The flag
 * validating_ keeps the doctor checks, which move focus themselves, from starting one another.
 */
#include "requests/frmPTRequestEntry.h"
#include "platform/ui/StoredText.h"
#include "components/KeyPress.h"
#include "core/DoctorBoxes.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/ChangedElsewhere.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "platform/ui/UnsavedEntries.h"

#include <QTextCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace modGlobals;

namespace {

const QString kPTNotice = QStringLiteral("Notification");

void NotifyPT(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, kPTNotice, icon);
}

// Status words of the request list; any other word is a request still waiting.
const QString kPTProcessed = QStringLiteral("PROCESSED");
// These words match the text in the grid only. The table's own Status column is compared with
// single letters in CancelRequest, 'P' for waiting and 'C' for cancelled.
const QString kPTCanceled = QStringLiteral("CANCELED");
// Grid columns, not field numbers: the answer's field n is shown in column n + 1, so the status is
// field 4 and the request number field 9.
constexpr int kPTStatusCol = 5;
constexpr int kPTRequestNumCol = 10;
// The list's date columns, shown as the station shows dates.
constexpr int kPTDateCols[] = {3, 6, 8};

// The bytes run blue, green, red, so 0x0000FF is pure red and 0x00FF00 pure green.
constexpr quint32 kPTCanceledColour = 0x0000FF;   // 0xBBGGRR
constexpr quint32 kPTProcessedColour = 0x00FF00;
constexpr quint32 kPTDoctorCodeBack = 0xC0C0FF; // light pink

} // namespace

frmPTRequestEntry::frmPTRequestEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPTRequestEntry"));
    setWindowTitle(QStringLiteral("Rehabilitation Medicine - Request Entry"));

    auto* header = new QGridLayout;
    // The member pointer comes in by reference, so the call both creates the box and fills the
    // member. A logical column takes two grid columns, label then box: "Room #" with col 2 puts
    // its label in grid column 4 and its box in 5.
    const auto headerBox = [this, header](QLineEdit*& box, const char* name, const char* label, int row, int col) {
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        header->addWidget(new QLabel(QString::fromLatin1(label), this), row, col * 2);
        header->addWidget(box, row, col * 2 + 1);
    };
    headerBox(txtPatient, "txtPatient", "Patient Name", 0, 0);
    headerBox(txtId, "txtId", "Admission #", 0, 1);
    headerBox(txtPno, "txtPno", "Hospital #", 0, 2);
    headerBox(txtDoctor1, "txtDoctor1", "Admitting Dr.", 1, 0);
    headerBox(txtDateAdmitted, "txtDateAdmitted", "Adm. Date", 1, 1);
    headerBox(txtRoom, "txtRoom", "Room #", 1, 2);
    headerBox(txtDoctor2, "txtDoctor2", "Attending Dr.", 2, 0);
    headerBox(txtDob, "txtDob", "Birthdate", 2, 1);
    auto* ageSex = new QHBoxLayout;
    txtAge = new QLineEdit(this);
    txtAge->setObjectName(QStringLiteral("txtAge"));
    txtSex = new QLineEdit(this);
    txtSex->setObjectName(QStringLiteral("txtSex"));
    for (QLineEdit* box : {txtAge, txtSex}) box->setReadOnly(true);
    ageSex->addWidget(txtAge);
    ageSex->addWidget(new QLabel(QStringLiteral("Sex"), this));
    ageSex->addWidget(txtSex);
    // Age and Sex share one cell, so they are placed by hand at the spot headerBox would use for
    // row 2, col 2.
    header->addWidget(new QLabel(QStringLiteral("Age"), this), 2, 4);
    header->addLayout(ageSex, 2, 5);
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 1);
    header->setColumnStretch(5, 1);

    fraNewRequest = new QGroupBox(QStringLiteral("New Request"), this);
    fraNewRequest->setObjectName(QStringLiteral("fraNewRequest"));
    for (int i = 0; i < 2; ++i) {
        txtRequestingDoctor[i] = new QLineEdit(fraNewRequest);
        txtRequestingDoctor[i]->setObjectName(QStringLiteral("txtRequestingDoctor_%1").arg(i));
        // Both boxes report their events to eventFilter, which checks the doctor when focus moves
        // away.
        txtRequestingDoctor[i]->installEventFilter(this);
        ui::OnKeyPress(txtRequestingDoctor[i], [this, i](int& key) { txtRequestingDoctor_KeyPress(i, key); });
    }
    // The textEdited signal connected below follows the user's typing and not setText or clear, so
    // text put in by the program does not wipe the name.
    QLineEdit* code = txtRequestingDoctor[CodeBox];
    QLineEdit* name = txtRequestingDoctor[NameBox];
    code->setFixedWidth(ui::TwipsToPixels(900));
    QPalette pink = code->palette();
    pink.setColor(QPalette::Base, ui::ToQColor(kPTDoctorCodeBack));
    code->setPalette(pink);
    // The name starts locked; CheckDoctor unlocks it only for code 0.
    name->setReadOnly(true);
    name->setMinimumWidth(ui::TwipsToPixels(3600));
    // The name shown always belongs to the code: typing another code takes the old name away.
    connect(code, &QLineEdit::textEdited, this, [name] { name->clear(); });
    cmdReqDoc = new QToolButton(fraNewRequest);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    txtRemarks = new QPlainTextEdit(fraNewRequest);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    // Tab leaves the remarks instead of inserting a tab character, so the tab order set below
    // carries on to Save.
    txtRemarks->setTabChangesFocus(true);
    txtRemarks->setMaximumHeight(ui::TwipsToPixels(1200));
    ui::LimitLength(txtRemarks, MaxRemarks);
    auto* entry = new QGridLayout(fraNewRequest);
    entry->addWidget(new QLabel(QStringLiteral("Requesting MD:"), fraNewRequest), 0, 0);
    auto* doctor = new QHBoxLayout;
    doctor->addWidget(code);
    doctor->addWidget(new QLabel(QStringLiteral("-"), fraNewRequest));
    doctor->addWidget(name, 1);
    doctor->addWidget(cmdReqDoc);
    entry->addLayout(doctor, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Remarks:"), fraNewRequest), 1, 0, Qt::AlignTop);
    entry->addWidget(txtRemarks, 1, 1);

    fraList = new QGroupBox(QStringLiteral("List of Requests Entered"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    mshflexList = new ui::FlexGrid(fraList);
    mshflexList->setObjectName(QStringLiteral("mshflexList"));
    mshflexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexList->setMinimumHeight(ui::TwipsToPixels(2400));
    // Slots 0, 2 and 6 are the values Command1_Click switches on. All three must exist before the
    // loop further down names and connects them.
    Command1[6] = new QPushButton(QStringLiteral("&Refresh "), fraList);
    cmdRevoke = new QPushButton(QStringLiteral("Revoke"), fraList);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setEnabled(false);
    auto* list = new QVBoxLayout(fraList);
    list->addWidget(mshflexList, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(Command1[6]);
    listButtons->addWidget(cmdRevoke);
    list->addLayout(listButtons);

    Command1[0] = new QPushButton(QStringLiteral("&Save"), this);
    Command1[2] = new QPushButton(QStringLiteral("&Close"), this);
    for (int i : {0, 2, 6}) {
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // In a dialog, Enter would otherwise press an auto-default button, and Enter is a working
        // key in the doctor boxes.
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[2]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(fraNewRequest);
    layout->addWidget(fraList, 1);
    layout->addLayout(buttons);
    resize(ui::TwipsToPixels(12000), ui::TwipsToPixels(8400));
    setTabOrder(code, name);
    setTabOrder(name, cmdReqDoc);
    setTabOrder(cmdReqDoc, txtRemarks);
    setTabOrder(txtRemarks, Command1[0]);

    connect(cmdReqDoc, &QToolButton::clicked, this, [this] { cmdReqDoc_Click(); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { cmdRevoke_Click(); });
    // The clicked row and column are not passed on; cmdRevoke_Click asks the grid for its current
    // row instead.
    connect(mshflexList, &QTableWidget::cellClicked, this, [this] { mshflexList_Click(); });
}

// Call it after the ten properties are set: they are copied here once, and a later change does not
// reach the boxes. The boxes must be filled before RefreshList, because LoadRequestList takes the
// admission number from txtId.
void frmPTRequestEntry::Form_Load() {
    const std::pair<QLineEdit*, const QString*> header[] = {
        {txtPatient, &PName}, {txtDoctor1, &AdmMD},      {txtDoctor2, &AtnMD}, {txtId, &ID},  {txtPno, &Hosp},
        {txtRoom, &Room},     {txtDateAdmitted, &AdmDate}, {txtDob, &Bdate},   {txtSex, &Sex}, {txtAge, &Age}};
    for (const auto& [box, value] : header) box->setText(*value);
    RefreshList();
}

// The grid is laid out before it is loaded, since LoadRequestList relies on its column count and
// on the blank row left for an empty answer. Revoke goes off last because the row it was enabled
// for may be gone or moved.
void frmPTRequestEntry::RefreshList() {
    SetupRequestGrid();
    LoadRequestList();
    cmdRevoke->setEnabled(false);
}

void frmPTRequestEntry::SetupRequestGrid() {
    mshflexList->ClearData();
    // One heading row and one blank row. The blank one stays when the patient has no requests, and
    // cmdRevoke_Click treats it as nothing selected.
    mshflexList->SetRows(2);
    mshflexList->SetCols(11);
    const char* const headings[11] = {"  ",           "Remarks",      "Requesting MD", "Date Requested",
                                      "Requested By", "Status",       "Process Date",  "Processed By",
                                      "Revoke Date",  "Revoked By",   "Request No."};
    constexpr int widths[11] = {0, 3000, 2000, 1500, 2000, 1000, 1500, 2000, 1500, 2000, 2000};
    for (int c = 0; c < 11; ++c) {
        mshflexList->SetTextMatrix(0, c, QString::fromLatin1(headings[c]));
        if (c > 0) mshflexList->SetColWidth(c, widths[c]);
    }
}

namespace {
// The current request of the list's answer as the list shows it, from column 1 on, for a list of `cols` columns.
QStringList ListedPTRequest(const db::Recordset& rs, int cols) {
    QStringList cells;
    // With 11 columns at most ten fields are taken, 0 to 9, for columns 1 to 10; further fields
    // are ignored.
    for (int c = 0; c < rs.FieldCount() && c + 1 < cols; ++c) {
        const db::Field f = rs.Fields(c);
        // The test uses the grid column, c + 1: field 2 lands in column 3, a date column, while
        // field 4 lands in column 5, the status, and stays plain text.
        const bool date = std::find(std::begin(kPTDateCols), std::end(kPTDateCols), c + 1) != std::end(kPTDateCols);
        cells << (date && !f.IsNull() ? text::FormatDateTime(f.DateTime()) : f.Text());
    }
    // Used both to fill the grid and to re-read a request before cancelling it. Both must format
    // alike, or an untouched request would look changed.
    return cells;
}
} // namespace

void frmPTRequestEntry::LoadRequestList() {
    try {
        db::Recordset rs = Db().Open(QStringLiteral("STATION..LoadPTRequests ?"), {txtId->text()});
        // One row more than the records, for the heading: three requests need four rows. An empty
        // answer keeps the blank row.
        if (!rs.Empty()) mshflexList->SetRows(static_cast<int>(rs.RecordCount()) + 1);
        for (int r = 1; !rs.Eof(); ++r, rs.MoveNext()) {
            const QStringList cells = ListedPTRequest(rs, mshflexList->Cols());
            for (int c = 0; c < cells.size(); ++c)
                mshflexList->SetTextMatrix(r, c + 1, cells[c]);
        }
    } catch (const std::exception& e) {
        // Rows written before the failure stay in the grid, and the colouring below still runs on
        // them.
        ShowErrorMessage(e);
    }
    ColorRequestRows();
}

void frmPTRequestEntry::ColorRequestRows() {
    for (int r = 1; r < mshflexList->Rows(); ++r) {
        // Compared trimmed and in capitals, so "Processed " counts as processed. Rows with another
        // status keep the default colour.
        const QString status = text::Trim(mshflexList->TextMatrix(r, kPTStatusCol)).toUpper();
        if (status != kPTCanceled && status != kPTProcessed) continue;
        for (int c = 1; c < mshflexList->Cols(); ++c)
            mshflexList->SetCellForeColor(r, c, status == kPTCanceled ? kPTCanceledColour : kPTProcessedColour);
    }
}

void frmPTRequestEntry::txtRequestingDoctor_KeyPress(int Index, int& KeyAscii) {
    if (KeyAscii != 13) {
        KeyAscii = components::SharedKeyFilter()->AllUppers(KeyAscii);
        return;
    }
    // Only Enter gets here. In the code box it looks the doctor up; in the name box it just moves
    // on, and the name is checked when focus leaves.
    KeyAscii = 0;
    if (Index == CodeBox) {
        // Cleared before the check, so that Enter on code 0 asks for a name again instead of
        // accepting the one left from before.
        txtRequestingDoctor[NameBox]->clear();
        CheckDoctor(CodeBox);
    } else {
        ui::FocusNext(txtRequestingDoctor[NameBox]);
    }
}

// Cancel comes back true when the doctor entry is not acceptable, and focus is then already back
// where the entry must be corrected.
void frmPTRequestEntry::txtRequestingDoctor_Validate(int Index, bool& Cancel) {
    Cancel = !CheckDoctor(Index);
    if (!Cancel) return;
    // CheckDoctor's own guard ended when it returned. Without this one, the setFocus below could
    // come back through eventFilter and start a second check.
    const QScopedValueRollback guard(validating_, true);
    // With code 0 the missing part is the name, so focus goes there whichever box was left. With
    // an unknown code CheckDoctor has disabled the name box, so leaving the name box sends focus
    // to the code box instead.
    const bool byHand = text::Trim(txtRequestingDoctor[CodeBox]->text()) == u"0";
    QLineEdit* box = txtRequestingDoctor[byHand ? NameBox : Index];
    (box->isEnabled() ? box : txtRequestingDoctor[CodeBox])->setFocus();
}

bool frmPTRequestEntry::eventFilter(QObject* watched, QEvent* event) {
    // The flag skips focus changes that a running check causes itself, such as those from its
    // message box.
    if (!validating_ && validation::IsLeavingWithinWindow(this, event)) {
        for (int i = 0; i < 2; ++i) {
            if (watched != txtRequestingDoctor[i]) continue;
            // The result is not needed here, because Validate has already moved the focus; the
            // event still goes on to QDialog.
            bool cancel = false;
            txtRequestingDoctor_Validate(i, cancel);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the doctor entry can stand. Disabling the name box, moving focus and showing a
// message can all raise focus events, so the guard covers the whole check.
bool frmPTRequestEntry::CheckDoctor(int leaving) {
    const QScopedValueRollback guard(validating_, true);
    QLineEdit* name = txtRequestingDoctor[NameBox];
    const QString code = text::Trim(txtRequestingDoctor[CodeBox]->text());
    // Every code but 0, an empty one included, goes to the doctor file. The name box is locked
    // first, so a name typed earlier under code 0 can't be edited under another code.
    if (code != u"0") {
        name->setEnabled(false);
        name->setReadOnly(true);
        if (LookUpDoctor(code)) return true;
        NotifyPT(QStringLiteral("Doctor code not exist."));
        return false;
    }
    // A doctor outside the doctor file: the nurse types his name, and it is kept with the request.
    name->setEnabled(true);
    name->setReadOnly(false);
    // A filled name being left is accepted at once; going on would pull focus back into the box
    // the user is leaving.
    if (leaving == NameBox && !text::Trim(name->text()).isEmpty()) return true;
    // Coming from the code box, focus moves to the name even when one is already there, so it can
    // be read or corrected.
    if (name->isVisible()) name->setFocus();
    if (!text::Trim(name->text()).isEmpty()) return true;
    NotifyPT(QStringLiteral("Please enter the name of the requesting doctor."), ui::Icon::Exclamation);
    // The message box took the focus, so it is set a second time.
    if (name->isVisible()) name->setFocus();
    return false;
}

bool frmPTRequestEntry::LookUpDoctor(const QString& code) {
    return validation::FillDoctorFromFile(code, txtRequestingDoctor[CodeBox], txtRequestingDoctor[NameBox]);
}

void frmPTRequestEntry::cmdReqDoc_Click() {
    if (!LookUpDoctor(txtRequestingDoctor[CodeBox]->text()))
        NotifyPT(QStringLiteral("Doctor code does not exist."));
}

void frmPTRequestEntry::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        // The code alone is not enough: the name shows that the code was found or, for code 0,
        // that a name was typed. Blanks count as empty.
        if (text::Trim(txtRequestingDoctor[CodeBox]->text()).isEmpty() ||
            text::Trim(txtRequestingDoctor[NameBox]->text()).isEmpty()) {
            NotifyPT(QStringLiteral("Please provide requesting doctor."));
            txtRequestingDoctor[CodeBox]->setFocus();
            return;
        }
        if (text::Trim(ui::TextOf(txtRemarks)).isEmpty()) {
            NotifyPT(QStringLiteral("Please provide remarks written by requesting doctor."));
            txtRemarks->setFocus();
            return;
        }
        SaveRequest();
        // Runs whatever SaveRequest did, so the list is re-read after a cancelled sign-in or an
        // error too.
        RefreshList();
        return;
    case 2:
        reject();
        return;
    case 6:
        RefreshList();
        return;
    default:
        return;
    }
}

// The entries are cleared only after the insert went through. If AskUser comes back empty or the
// insert throws, they stay in the boxes for another try.
void frmPTRequestEntry::SaveRequest() {
    try {
        if (validation::AskUser(validation::ValidationMode::Posting).isEmpty()) return;
        // Status 'P' is what CancelRequest later demands before it revokes. GETDATE() takes the
        // request date from the database server's clock, not the station's.
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbNursePTRequestLink (IDNum, NurseID, Remarks, RequestDocID, "
                                    "RequestDate, Status) VALUES (?, ?, ?, ?, GETDATE(), 'P')"),
                     {txtId->text(), ValidatedUserID, ui::TextOf(txtRemarks), txtRequestingDoctor[CodeBox]->text()});
        NotifyPT(QStringLiteral("PT request successfully saved."));
        for (QLineEdit* box : txtRequestingDoctor) box->clear();
        txtRemarks->clear();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// Any clicked row enables the button; whether that row can be revoked is decided in
// cmdRevoke_Click.
void frmPTRequestEntry::mshflexList_Click() { cmdRevoke->setEnabled(true); }

void frmPTRequestEntry::cmdRevoke_Click() {
    const int r = mshflexList->Row();
    // Without a valid row, the heading included, status and number stay empty, so the two status
    // checks are passed over and the user is asked to select an item.
    const bool onRow = r >= 1 && r < mshflexList->Rows();
    const QString status = onRow ? text::Trim(mshflexList->TextMatrix(r, kPTStatusCol)).toUpper() : QString();
    // A quick refusal from the text in the grid, which may be out of date; CancelRequest reads the
    // status again from the database.
    if (status == kPTProcessed) {
        NotifyPT(QStringLiteral("Sorry, this item was already processed by Rehabilitation Medicine."));
        return;
    }
    if (status == kPTCanceled) {
        NotifyPT(QStringLiteral("Sorry, this item is already canceled."));
        return;
    }
    const QString requestNum = onRow ? text::Trim(mshflexList->TextMatrix(r, kPTRequestNumCol)) : QString();
    if (requestNum.isEmpty()) {
        NotifyPT(QStringLiteral("Please select item to cancel."));
        return;
    }
    // The request as the list showed it when she picked it: it is cancelled only while it still reads so.
    QStringList shown;
    // Starts at column 1 to line up with ListedPTRequest, so entry 0 is the remarks and entry 9
    // the request number.
    for (int c = 1; c < mshflexList->Cols(); ++c)
        shown << mshflexList->TextMatrix(r, c);
    CancelRequest(requestNum, shown);
}

// Revokes one request if it is still waiting and still reads as in shown, the grid's cells from
// column 1 on. Otherwise nothing is written, the user is told why, and the list is rebuilt.
void frmPTRequestEntry::CancelRequest(const QString& requestNum, const QStringList& shown) {
    try {
        if (validation::AskUser(validation::ValidationMode::Posting).isEmpty()) return;
        // The department may have taken the request since the list was read: only a waiting request is cancelled,
        // read again under the lock, and the cancellation and the log row that names it go in as one save.
        QString status;
        // Declared outside the inner block because the messages that depend on them come after it.
        // The block ends the transaction first, so no message box waits for the user while it is
        // open.
        bool cancelled = false;
        bool changed = false;
        bool gone = false;
        {
            db::Transaction work(Db());
            // Both the number and the admission must match, so a request number belonging to
            // another patient reads as gone.
            const db::Recordset now = Db().OpenLocked(
                QStringLiteral("SELECT Status FROM STATION..tbNursePTRequestLink WHERE Requestnum = ? AND IDNum = ?"),
                {requestNum, txtId->text()});
            gone = now.Eof();
            // The Status field is read only when a row came back.
            status = gone ? QString() : text::Trim(now.Fields(QStringLiteral("Status")).Text());
            if (status == u"P") {
                // The request as the list would show it now, compared with her pick.
                changed = true;
                // The flag starts as true, so a request that no longer appears in the list's
                // answer counts as changed; only a matching row with equal cells clears it.
                for (db::Recordset listed =
                         Db().OpenLocked(QStringLiteral("STATION..LoadPTRequests ?"), {txtId->text()});
                     !listed.Eof(); listed.MoveNext()) {
                    QStringList cells = ListedPTRequest(listed, mshflexList->Cols());
                    // shown has an entry for each grid column, blank ones too, while the answer
                    // may have fewer fields. With eight fields, two empty entries are added to
                    // reach ten; without them the lists would differ by length alone.
                    while (cells.size() < shown.size())
                        cells << QString();
                    if (text::Trim(cells.value(kPTRequestNumCol - 1)) == requestNum) changed = cells != shown;
                }
            }
            // The status is tested again in the WHERE clause, and cancelled is true only if a row
            // was really updated.
            if (status == u"P" && !changed)
                cancelled = Db().Execute(QStringLiteral("UPDATE STATION..tbNursePTRequestLink SET Status = 'C', "
                                                        "RevokeDate = GETDATE(), RevokeBy = ? WHERE Requestnum = ? AND "
                                                        "IDNum = ? AND Status = 'P'"),
                                         {ValidatedUserID, requestNum, txtId->text()}) > 0;
            // The log row is written before the commit and Commit is reached only here, so a
            // failure while logging leaves the cancellation uncommitted.
            if (cancelled) {
                WriteStationLog(txtId->text(), QStringLiteral("CANCELED PT REQUEST: ") + requestNum, ValidatedUserID,
                                StationCode);
                work.Commit();
            }
        }
        // Handled before the general refusal: in both cases cancelled is false too, and the status
        // message below would give the wrong reason.
        if (changed || gone) {
            ui::TellChangedBeforeItWent(QStringLiteral("this rehabilitation request"), ui::Gone::Cancelled,
                                        gone ? ui::Elsewhere::Deleted : ui::Elsewhere::Changed);
            RefreshList();
            return;
        }
        // Status 'C' means someone else cancelled it first; any other status gets the processed
        // message.
        if (!cancelled) {
            NotifyPT(status == u"C" ? QStringLiteral("Sorry, this item is already canceled.")
                                    : QStringLiteral("Sorry, this item was already processed by Rehabilitation Medicine."));
            RefreshList();
            return;
        }
        NotifyPT(QStringLiteral("Item was successfully canceled."));
        RefreshList();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

// The Close button calls this, and QDialog sends Escape and the close box here too, so they share
// one question. Declining leaves the window open with its entries.
void frmPTRequestEntry::reject() {
    if (ui::AskToLeave(this, QStringLiteral("Are you sure to close Rehabilitation Medicine request entry?")))
        done(QDialog::Rejected);
}

namespace requests {

// Makes the window available under its name. The opener passes the patient's details as a map and
// gets an empty map back, since the window returns no values.
void RegisterRehabilitationRequest() {
    ui::RegisterWindow(QStringLiteral("frmPTRequestEntry"), [](const QVariantMap& inputs) {
        // Lives on the stack, which works because ShowModal holds this function until the window
        // closes.
        frmPTRequestEntry window;
        QString* properties[] = {&window.PName, &window.AdmMD, &window.AtnMD, &window.ID,  &window.Hosp,
                                 &window.Room,  &window.AdmDate, &window.Bdate, &window.Sex, &window.Age};
        // Paired with the pointers above by position, so a new property needs an entry at the same
        // place in both arrays and a higher loop limit. A key absent from the map gives an empty
        // string.
        const char* names[] = {"PName", "AdmMD", "AtnMD", "ID", "Hosp", "Room", "AdmDate", "Bdate", "Sex", "Age"};
        for (int i = 0; i < 10; ++i) *properties[i] = inputs.value(QString::fromLatin1(names[i])).toString();
        // Must follow the loop, as it copies the properties into the boxes and queries with the
        // admission number.
        window.Form_Load();
        ui::ShowModal(window);
        return QVariantMap();
    }, ui::Closing::AsksItself); // Escape and the close box ask its own closing question
}

} // namespace requests
