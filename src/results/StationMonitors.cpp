/*
 * Shows a nursing station two lists in modal windows, laboratory results with panic values and
 * revoked requests, and holds the helpers that fill such a grid. Both windows take the same path:
 * LayOut empties the grid, a stored procedure runs for StationCode, FillFromAnswer writes the rows
 * and a colouring pass comes last. Opening a panic result resets the shared viewer, then hands it
 * the row's numbers and the patient. Acknowledging a request compares the row on screen with the
 * database inside a transaction and stamps it only when the two agree.
 */
#include "results/StationMonitors.h"
#include "results/frmAutoPrint.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "components/clsPatientSearch.h"
#include "core/Guards.h"
#include "core/Validation.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QFont>
#include <optional>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace results {

namespace {

// Colours carry red in the lowest byte and blue in the highest: 0x0000FF is pure red, and 0xFEE2C5
// is red 197, green 226, blue 254.
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kLightBlue = 0xFEE2C5;
constexpr quint32 kRed = 0x0000FF;
constexpr quint32 kAcknowledgedGreen = 0x80FF80;

// Runs one handler's work and turns a std::exception into a message. The steps of the work after
// the throw are skipped, so what must happen regardless belongs outside the call.
template <typename Work> void ShowingErrors(Work work) {
    try {
        work();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Heading row from a format string, "<" marking left alignment; the widths in twips.
void LayOut(ui::FlexGrid& grid, const char* format, std::initializer_list<int> widths) {
    // Leaves the heading row and one blank row, which is what the nurse sees when the query then
    // returns nothing or fails.
    grid.clearContents();
    // The number of widths, not of headings, decides the columns. The panic list has 12 headings
    // and 13 widths, so its column 12 gets an empty heading and, with width 0, stays out of sight.
    grid.SetCols(static_cast<int>(widths.size()));
    grid.SetRows(2);
    const QStringList headings = QString::fromLatin1(format).split(QLatin1Char('|'));
    int c = 0;
    for (int w : widths) {
        QString h = c < headings.size() ? headings[c] : QString();
        if (h.startsWith(QLatin1Char('<'))) h.remove(0, 1);
        grid.SetTextMatrix(0, c, h);
        grid.SetColWidth(c, w);
        ++c;
    }
}

} // namespace

namespace {

// A date-time reads as the station writes dates everywhere else, not as the database keeps it.
QString Shown(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return text::FormatDateTime(v.toDateTime());
    const QString s = v.toString();
    // A stored date-time such as "2024-05-06 15:04:05" has 19 characters, so shorter text is not
    // tried as a date. Longer text that does not parse is returned unchanged.
    if (s.size() >= 19)
        if (const QDateTime d = text::StoredDateTime(s); d.isValid()) return text::FormatDateTime(d);
    return s;
}

} // namespace

namespace {

// A row of an answer as the grid shows it, from column 1 on.
QStringList ShownRow(const db::Recordset& rs, qsizetype r) {
    // Cell 0 of this list belongs in grid column 1. RevokedRequestOnFile builds its fresh copy
    // here too, so the text it compares has been formatted exactly as the text on screen.
    QStringList cells;
    for (const QVariant& v : rs.RowAt(r))
        cells << Shown(v);
    return cells;
}

} // namespace

void FillFromAnswer(ui::FlexGrid& grid, const db::Recordset& rs, bool namesAsHeadings) {
    ui::FlexGrid::BulkFill bulk(grid);
    const int fields = rs.FieldCount();
    // The grid is widened when the answer needs it but never narrowed: 14 fields need 15 columns,
    // since column 0 is left to the grid.
    if (grid.Cols() < fields + 1) grid.SetCols(fields + 1);
    if (namesAsHeadings)
        for (int f = 0; f < fields; ++f) grid.SetTextMatrix(0, f + 1, rs.FieldNames()[f]);
    const qsizetype rows = rs.RecordCount();
    // An empty answer still leaves one row under the heading. That row is not cleared here, so a
    // caller that reuses a grid empties it first.
    grid.SetRows(static_cast<int>(std::max<qsizetype>(rows, 1)) + 1);
    for (qsizetype r = 0; r < rows; ++r) {
        const QStringList cells = ShownRow(rs, r);
        for (int f = 0; f < fields; ++f)
            grid.SetTextMatrix(static_cast<int>(r) + 1, f + 1, cells.value(f));
    }
}

// Joins a window to the others under the name callers ask for. Form_Load runs before ShowModal so
// the list is filled when the window appears, and the window is unloaded once it closes, so the
// next opening starts afresh.
template <class T> void RegisterMonitor(const char* name) {
    ui::RegisterWindow(QLatin1String(name), [](const QVariantMap&) {
        auto* w = ui::Forms::Load<T>();
        w->Form_Load();
        ui::ShowModal(*w);
        ui::Forms::Unload(w);
        return QVariantMap();
    });
}

components::Labresultviewer& MonitorViewer() {
    // Throwing db::Error lets the callers' own handlers show the message. In frmAutoPrint's Print
    // All it also ends the run, since that loop stops at a db::Error.
    if (!LabResultViewer)
        throw db::Error(QStringLiteral("Cannot create object Wespir.Labresultviewer. Register this DLL."));
    return *LabResultViewer;
}

void GivePatient(components::Labresultviewer& viewer, const QString& IdNum) {
    const std::optional<components::clsAdmission> a = PatientRecord().FindAdmission(text::Trim(IdNum));
    if (!a) return;
    viewer.PatientName = a->Patient.Lastname.trimmed() + QStringLiteral(", ") + a->Patient.FirstName.trimmed() +
                         QStringLiteral(" ") + a->Patient.MiddleName.trimmed();
    viewer.Age = a->Age;
    viewer.Sex = a->Patient.Sex;
    viewer.RoomNumber = a->Room.RoomID;
    // A hospital number the caller has already set is kept. The panic list sets it from its row
    // before calling, while the verified results rely on the admission's.
    if (text::Trim(viewer.HospitalNumber).isEmpty()) viewer.HospitalNumber = a->HospNum;
}

// ---- panic values ------------------------------------------------------------------------------------------------

frmPanicValues::frmPanicValues(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPanicValues"));
    setWindowTitle(QStringLiteral("Laboratory Results with Panic Values"));
    mshPx = new ui::FlexGrid(this);
    mshPx->setObjectName(QStringLiteral("mshPx"));
    mshPx->setMinimumSize(1000, 420);
    cmdViewResult = Button(this, "cmdViewResult", "&View Result");
    cmdRefresh = Button(this, "cmdRefresh", "&Refresh");
    cmdClose = Button(this, "cmdClose", "&Close");
    // Stays disabled until a click lands on a row that Viewable accepts.
    cmdViewResult->setEnabled(false);

    auto* frame = new QGroupBox(this);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(mshPx);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdViewResult);
    buttons->addStretch(1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    connect(mshPx, &QTableWidget::cellClicked, this, [this] { mshPx_Click(); });
    connect(mshPx, &QTableWidget::cellDoubleClicked, this, [this] { mshPx_DblClick(); });
    connect(cmdViewResult, &QPushButton::clicked, this, [this] { cmdViewResult_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
}

void frmPanicValues::Form_Load() {
    // Loading comes first because it sets the number of rows that the colouring runs over.
    LoadPanicValues();
    ColorPanicRows();
}

void frmPanicValues::LoadPanicValues() {
    ShowingErrors([&] {
        // The grid is emptied before the query, so a failed or empty answer cannot leave the
        // previous results standing as if they were current.
        LayOut(*mshPx,
               "<# |<Hospital No. |<Adm. No. |<Lastname |<Firstname |<Middlename |<Ref. No.|<Exam    |<Panic Value    "
               "|<Result |<Unit |<Result Date",
               {0, 1200, 1000, 1200, 1200, 1200, 1000, 2000, 1500, 1000, 800, 1600, 0});
        const db::Recordset rs =
            Db().Open(QStringLiteral("Station..GetLBAbnormalResult ?"), {StationCode});
        if (!rs.Eof()) FillFromAnswer(*mshPx, rs, false);
    });
}

void frmPanicValues::ColorPanicRows() {
    ShowingErrors([&] {
        ui::FlexGrid::BulkFill bulk(*mshPx);
        for (int i = 1; i < mshPx->Rows(); ++i) {
            // Odd rows are white and even rows light blue, starting with white in row 1. Column 0
            // has no width and is not painted.
            for (int c = 1; c < mshPx->Cols(); ++c) mshPx->SetCellBackColor(i, c, i % 2 ? kWhite : kLightBlue);
            mshPx->SetCellForeColor(i, 9, kRed);
            // A cell that was never given a value may have no item, so the pointer is tested
            // before its font is changed.
            if (QTableWidgetItem* cell = mshPx->item(i, 9)) {
                QFont bold = cell->font();
                bold.setBold(true);
                cell->setFont(bold);
            }
        }
    });
}

// Tells whether the current row can be opened. Column 12, which is hidden, must hold the request
// number and column 6 the reference number, because the viewer is given both. The heading and the
// blank row of an empty list fail the test.
bool frmPanicValues::Viewable() const {
    const int row = mshPx->Row();
    if (row < 1 || row >= mshPx->Rows()) return false;
    return !text::Trim(mshPx->TextMatrix(row, 12)).isEmpty() && !text::Trim(mshPx->TextMatrix(row, 6)).isEmpty();
}

void frmPanicValues::mshPx_Click() {
    // A click only enables the button. The row is tested again when the result is opened, so the
    // current row decides then, not the one that enabled it.
    if (Viewable()) cmdViewResult->setEnabled(true);
}

void frmPanicValues::mshPx_DblClick() {
    if (!Viewable()) return;
    const int row = mshPx->Row();
    ShowingErrors([&] {
        components::Labresultviewer& v = MonitorViewer();
        // Each use starts from the viewer's defaults: nothing of the chart's patient or print rules stays.
        v.Reset();
        v.CSNumber = mshPx->TextMatrix(row, 6);
        v.RequestNum = mshPx->TextMatrix(row, 12);
        v.AutoPrint = true;
        v.ViewMode = 0;
        v.sqlconnection = &Db();
        // The hospital number is set before GivePatient, which then leaves it alone.
        v.HospitalNumber = text::Trim(mshPx->TextMatrix(row, 1));
        v.IDNumber = text::Trim(mshPx->TextMatrix(row, 2));
        GivePatient(v, v.IDNumber);
        v.UserID = CurrentUser ? CurrentUser->EmployeeCode : QString();
        // The emergency room's code: the panic copy is the one the laboratory prints for the ER.
        v.StationID = QStringLiteral("ER");
        v.ERPanicValuePrint = true;
        v.Show_Results();
    });
}

void frmPanicValues::cmdViewResult_Click() {
    // Disabled first, so the button cannot start a second viewing while the viewer is at work. The
    // refresh below leaves it disabled until a row is clicked again.
    cmdViewResult->setEnabled(false);
    mshPx_DblClick();
    cmdRefresh_Click();
}

void frmPanicValues::cmdRefresh_Click() {
    cmdRefresh->setEnabled(false);
    LoadPanicValues();
    ColorPanicRows();
    cmdRefresh->setEnabled(true);
    // After a reload the row clicked earlier may hold another result or be gone, so the nurse has
    // to pick again.
    cmdViewResult->setEnabled(false);
}

// ---- revoked requests --------------------------------------------------------------------------------------------

frmRevokedRequests::frmRevokedRequests(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRevokedRequests"));
    setWindowTitle(QStringLiteral("Revoked Requests Monitoring"));
    grdRevoked = new ui::FlexGrid(this);
    grdRevoked->setObjectName(QStringLiteral("grdRevoked"));
    grdRevoked->setMinimumSize(1100, 380);
    cmdRefresh = Button(this, "cmdRefresh", "&Refresh");
    cmdAcknowledge = Button(this, "cmdAcknowledge", "&Acknowledge");
    cmdClose = Button(this, "cmdClose", "&Close");
    lblNote = new QLabel(QStringLiteral("Note: This is a list of revoked requests for the last few hours. Acknowledge "
                                        "item to stop notification."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    auto* legend = new QLabel(QStringLiteral("Acknowledged"), this);
    legend->setObjectName(QStringLiteral("Label3"));
    legend->setAutoFillBackground(true);
    legend->setStyleSheet(QStringLiteral("background-color: #80FF80; padding: 2px 8px;"));

    auto* frame = new QGroupBox(QStringLiteral("List of Revoked Requests"), this);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(grdRevoked);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), this));
    bottom->addWidget(legend);
    bottom->addWidget(lblNote, 1);
    bottom->addWidget(cmdRefresh);
    bottom->addWidget(cmdAcknowledge);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { cmdRefresh_Click(); });
    connect(cmdAcknowledge, &QPushButton::clicked, this, [this] { cmdAcknowledge_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
}

void frmRevokedRequests::Form_Load() {
    // A revoked request is known by its request number: Acknowledge stamps the one she picked, wherever a refresh
    // puts it.
    grdRevoked->SetKeyCols({1});
    // The configured note replaces the default text given in the constructor.
    lblNote->setText(clsParameters::Shared().NurseNotifyRevokedNote());
    FormatRevokedGrid();
    LoadRevokedList();
}

void frmRevokedRequests::cmdRefresh_Click() {
    FormatRevokedGrid();
    LoadRevokedList();
}

void frmRevokedRequests::FormatRevokedGrid() {
    // Columns 0, 1 and 13 have no width but are used: column 1 holds the request number and column
    // 13 the status that ColorAcknowledgedRows and the acknowledgement read. FillFromAnswer puts
    // the answer's own names over these headings as soon as there are rows.
    LayOut(*grdRevoked,
           "  |<Last Name|<First Name|<Middle Name|<Exam Name (Code)|<Date/Time Revoked|<Revoked By |<Remarks     "
           "|<Adm. No.  |<Date/Time Acknowledged |<Acknowledged By  ",
           {0, 0, 2000, 1500, 1500, 1000, 3000, 1800, 2500, 2500, 1000, 2500, 2000, 0, 2000});
}

void frmRevokedRequests::LoadRevokedList() {
    ShowingErrors([&] {
        const db::Recordset rs = Db().Open(QStringLiteral("STATION..LoadRevokedRequests ?, 0"), {StationCode});
        // An empty answer writes nothing, so FormatRevokedGrid has to run before this method or
        // the old rows would remain.
        if (!rs.Eof()) FillFromAnswer(*grdRevoked, rs, true);
        ColorAcknowledgedRows();
    });
}

void frmRevokedRequests::ColorAcknowledgedRows() {
    // Only rows with status "A" are painted, and nothing here takes the green off other rows. The
    // method therefore counts on a freshly laid out grid.
    ui::FlexGrid::BulkFill bulk(*grdRevoked);
    for (int i = 1; i < grdRevoked->Rows(); ++i)
        if (grdRevoked->TextMatrix(i, 13) == QLatin1String("A"))
            for (int c = 0; c < grdRevoked->Cols(); ++c) grdRevoked->SetCellBackColor(i, c, kAcknowledgedGreen);
}

namespace {

// What an acknowledgement found of the request she picked, under the save's lock.
enum class OnFile { AsShown, Acknowledged, Withdrawn, Changed, Gone };

// The request she was shown, read again under the lock: its row in the station's list (every column she saw) and
// the communication file's own status.
OnFile RevokedRequestOnFile(const QString& requestNum, const QStringList& shown) {
    // Must run inside the caller's transaction, so that what it finds still holds when the update
    // follows. The request's own record is checked before the station's list, because it gives the
    // more exact reason for refusing.
    db::Connection& c = Db();
    const db::Recordset stored = c.OpenLocked(QStringLiteral("SELECT RecordStatus, RevAcknow_Date FROM "
                                                             "Station..tbNurseCommunicationfile WHERE Requestnum = ?"),
                                              {requestNum});
    if (stored.Eof()) return OnFile::Gone;
    // A request number may have several records. The first one that is already stamped, or whose
    // status is not "R", settles the answer.
    for (db::Recordset rs = stored; !rs.Eof(); rs.MoveNext()) {
        if (!rs.Fields(QStringLiteral("RevAcknow_Date")).Value().isNull()) return OnFile::Acknowledged;
        if (text::Trim(rs.Fields(QStringLiteral("RecordStatus")).Text()) != u"R") return OnFile::Withdrawn;
    }
    // The status alone would miss a change to the exam or the remarks, so the whole listed row is
    // read again and compared.
    const db::Recordset listed = c.OpenLocked(QStringLiteral("STATION..LoadRevokedRequests ?, 0"), {StationCode});
    for (qsizetype r = 0; r < listed.RecordCount(); ++r) {
        const QStringList now = ShownRow(listed, r);
        // The lists are equal only when their lengths match too. The 15 columns laid out give 14
        // shown cells, so the procedure must return 14 fields, or more, which widen the grid.
        // Change the widths and the answer together.
        if (now.value(0) == requestNum) return now == shown ? OnFile::AsShown : OnFile::Changed;
    }
    // Still revoked on file but no longer in this station's list, which also differs from what she
    // was shown.
    return OnFile::Changed;
}

} // namespace

void frmRevokedRequests::cmdAcknowledge_Click() {
    ShowingErrors([&] {
        const int row = grdRevoked->Row();
        const auto note = [](const QString& message) {
            ui::MsgBox(message, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
        };
        // The blank row of an empty list has no request number, so it counts as nothing selected.
        if (row < 1 || row >= grdRevoked->Rows() || text::Trim(grdRevoked->TextMatrix(row, 1)).isEmpty()) {
            note(QStringLiteral("Please select revoked request to acknowledge."));
            return;
        }
        if (grdRevoked->TextMatrix(row, 13) == QLatin1String("A")) {
            note(QStringLiteral("This revoked request was previously acknowledged."));
            return;
        }
        // The request as she was shown it: the list may be read again before she has validated.
        QStringList shown;
        for (int c = 1; c < grdRevoked->Cols(); ++c)
            shown << grdRevoked->TextMatrix(row, c);
        const QString requestNum = shown.value(0);
        const QString userId = validation::AskUser();
        // No user means she did not validate: nothing is written, no message appears and the list
        // stays as it is.
        if (userId.isEmpty()) return;
        OnFile found = OnFile::Gone;
        {
            // The block ends the transaction before any message box opens, so no lock waits on the
            // nurse reading it.
            db::Transaction acknowledging(Db());
            // Stamped only while the request still reads as the list showed it: the laboratory may have withdrawn
            // the revocation or changed it, or another station acknowledged it, meanwhile.
            found = RevokedRequestOnFile(requestNum, shown);
            if (found == OnFile::AsShown) {
                // The update repeats the condition that nobody has stamped the request. Zero rows
                // changed is reported as acknowledged by someone else, and Commit is not reached.
                if (Db().Execute(QStringLiteral("UPDATE Station..tbNurseCommunicationfile "
                                                "SET RevAcknow_Date = getdate(), RevAcknow_UserID = ? "
                                                "WHERE Requestnum = ? AND RevAcknow_Date IS NULL"),
                                 {userId, requestNum}) > 0)
                    acknowledging.Commit();
                else
                    found = OnFile::Acknowledged;
            }
        }
        switch (found) {
        case OnFile::AsShown:
            note(QStringLiteral("You have successfully acknowledged the revoked request."));
            break;
        case OnFile::Acknowledged:
            note(QStringLiteral("This revoked request was already acknowledged by someone else meanwhile."));
            break;
        case OnFile::Withdrawn:
            note(QStringLiteral("The revocation of this request was withdrawn after you were asked: the request is no "
                                "longer revoked, and it was not acknowledged."));
            break;
        case OnFile::Changed:
            note(QStringLiteral("This revoked request was changed after you were asked; it was not acknowledged. The "
                                "list shows it as it is now: look at the change before you acknowledge it."));
            break;
        case OnFile::Gone:
            note(QStringLiteral("This revoked request is no longer on file: it was deleted after you were asked, and "
                                "nothing was acknowledged."));
            break;
        }
        // The list is read again after each of the outcomes above, refusals included, so she sees
        // the current state. A database error leaves the work earlier and skips this.
        FormatRevokedGrid();
        LoadRevokedList();
    });
}

void RegisterMonitorWindows() {
    // The verified results open only when something waits to be printed; otherwise the nurse was told so.
    ui::RegisterWindow(QStringLiteral("frmAutoPrint"), [](const QVariantMap&) {
        // Not registered through RegisterMonitor because this Form_Load returns whether there is
        // anything to show. It is unloaded in either case.
        auto* w = ui::Forms::Load<frmAutoPrint>();
        if (w->Form_Load()) ui::ShowModal(*w);
        ui::Forms::Unload(w);
        return QVariantMap();
    });
    RegisterMonitor<frmPanicValues>("frmPanicValues");
    RegisterMonitor<frmRevokedRequests>("frmRevokedRequests");
}

} // namespace results
