/*
 * Lists the past requests of the chart's patient for one revenue and prints a duplicate of one of
 * them. Form_Load sets up both grids and fills the upper one; a click on a request loads its items
 * into the lower grid and keeps its key in loadedKey_, and Reprint prints that key. Both grids are
 * filled by the same stored procedure, whose third argument is 1 for the list and 0 for the items
 * of one key. RevenueID must be set before Form_Load, since it goes into the queries and decides a
 * column width.
 */
#include "pharmacy/frmRequestReprint.h"

#include "core/Validation.h"
#include "core/modGlobals.h"
#include "pharmacy/RequestEntry.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"
#include "shell/ReportWrapper.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

namespace pharmacy {

namespace {

// The headings go into row 0. A width list shorter than the headings is allowed: value(c) gives 0
// for a missing entry.
void SetUpGrid(ui::FlexGrid& grid, const QStringList& headings, const QVector<int>& widths) {
    grid.ClearData();
    grid.SetCols(headings.size());
    for (int c = 0; c < headings.size(); ++c) {
        grid.SetTextMatrix(0, c, headings[c]);
        grid.SetColWidth(c, widths.value(c));
    }
}

// A time as the database keeps it, shown as the station shows times.
QString Shown(const db::Field& field) {
    // A value that does not read as a date is shown as it came, so the cell is not left blank.
    const QDateTime at = field.DateTime();
    return at.isValid() ? text::FormatDateTime(at) : field.Text();
}

} // namespace

frmRequestReprint::frmRequestReprint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRequestReprint"));
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    auto* fraList = new QGroupBox(QStringLiteral("List of Requests (per transaction)"), this);
    mshPerTransaction = new ui::FlexGrid(fraList);
    mshPerTransaction->setObjectName(QStringLiteral("mshPerTransaction"));
    (new QVBoxLayout(fraList))->addWidget(mshPerTransaction);
    auto* fraDetail = new QGroupBox(QStringLiteral("Detailed list"), this);
    mshDetailed = new ui::FlexGrid(fraDetail);
    mshDetailed->setObjectName(QStringLiteral("mshDetailed"));
    (new QVBoxLayout(fraDetail))->addWidget(mshDetailed);
    cmdPrint = new QPushButton(QStringLiteral("&Reprint"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // With autoDefault off, Enter pressed in a grid does not start a reprint or close the window.
    for (QPushButton* b : {cmdPrint, cmdClose})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraList, 1);
    layout->addWidget(fraDetail, 1);
    layout->addLayout(buttons);
    resize(ui::TwipsToPixels(11000), ui::TwipsToPixels(8000));

    // Details load on a cell click, not when the list's cursor is moved by keyboard, so the cursor
    // can stand on another request than the one shown below.
    connect(mshPerTransaction, &QTableWidget::cellClicked, this, [this] { mshPerTransaction_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRequestReprint::Form_Load() {
    // The last column has no heading and a width of 0: it holds the key of the request, which the
    // click handler reads back from column 4.
    SetUpGrid(*mshPerTransaction,
              {QStringLiteral("#"), QStringLiteral("Date/Time Requested"), QStringLiteral("Requesting Nurse"),
               QStringLiteral("No. of Items"), QString()},
              {0, 4000, 4000, 1200, 0});
    // Frequency is given no width for "CS", but its column stays, so the column numbers are the
    // same for both revenues.
    SetUpGrid(*mshDetailed,
              {QStringLiteral("#"), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Frequency"),
               QStringLiteral("Quantity"), QStringLiteral("Remarks")},
              {0, 1000, 5000, RevenueID == QStringLiteral("CS") ? 0 : 1300, 1500, 2000});
    LoadList();
}

void frmRequestReprint::LoadList() {
    db::Recordset rs =
        Db().Open(QStringLiteral("STATION..GetRequestByRevenueID ?, ?, 1"), {RevenueID, ReadChartPatient().IdNum});
    if (rs.Eof()) return;
    ui::FlexGrid::BulkFill fill(*mshPerTransaction);
    // One row more than the records, for the headings: three requests make four rows, filled from
    // row 1.
    mshPerTransaction->SetRows(1 + rs.RecordCount());
    for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r) {
        mshPerTransaction->SetTextMatrix(r, 1, Shown(rs.Fields(0)));
        // Column 0 is left unfilled, so field c - 1 goes to column c; the fourth field, number 3,
        // is the key that lands in column 4.
        for (int c = 2; c <= 4; ++c)
            mshPerTransaction->SetTextMatrix(r, c, rs.Fields(c - 1).Text());
    }
}

// Loads the items of the clicked request. An error is swallowed on purpose, since the reprint asks
// for the key alone and not for the details.
void frmRequestReprint::mshPerTransaction_Click() {
    const QString key = mshPerTransaction->TextMatrix(mshPerTransaction->Row(), 4);
    try {
        db::Recordset rs = Db().Open(QStringLiteral("STATION..GetRequestByRevenueID ?, ?, 0, ?"),
                                     {RevenueID, ReadChartPatient().IdNum, key});
        // With no items the former details and the former key both stay, so what is shown and what
        // would be printed still match.
        if (rs.Eof()) return;
        ui::FlexGrid::BulkFill fill(*mshDetailed);
        mshDetailed->SetRows(1 + rs.RecordCount());
        for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r)
            for (int c = 1; c <= 5; ++c)
                mshDetailed->SetTextMatrix(r, c, rs.Fields(c - 1).Text());
        // Puts the cursor on the first item, because cmdPrint_Click looks at the current detail
        // row to see whether there is anything to print.
        mshDetailed->SetRow(1);
        // The details shown are the save that Reprint prints, wherever the list's cursor goes next.
        loadedKey_ = key;
    } catch (const std::exception&) {
        // The details are a help to the eye: the grid keeps what it showed.
    }
}

void frmRequestReprint::cmdPrint_Click() {
    // A cursor on the heading row, or on no row at all, is taken as the first item. The test below
    // then refuses when no details were loaded or that row has no code.
    const int row = qMax(mshDetailed->Row(), 1);
    if (loadedKey_.isEmpty() || mshDetailed->TextMatrix(row, 1).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select request transaction to reprint."), ui::Buttons::OKOnly,
                   QStringLiteral("Notification"), ui::Icon::Information);
        return;
    }
    // Validation comes before the report is opened because the validated user's name and ID are
    // among its parameters. A blank answer cancels the reprint.
    if (text::Trim(validation::AskUser()).isEmpty()) return;
    const ChartPatient p = ReadChartPatient();
    try {
        // The report takes its values by position, so the order must be kept and the empty string
        // holds its place. Age and sex share one value, such as 45/F, and the last value is the
        // key of the request shown, whichever row the list's cursor is on.
        OpenReportFile(ReportFilePath(QStringLiteral("PHCSRequest.RPT")),
                       {QStringLiteral("DUPLICATE COPY"), p.Name, p.HospNum, p.Age + u'/' + p.Sex, QString(), p.Account,
                        p.Room, ValidatedUserName, RevenueID, p.IdNum, ValidatedUserID, true, loadedKey_});
        ShowReport(false,
                   RevenueID == QStringLiteral("PH") ? QStringLiteral("PHARMACY REQUEST FORM")
                                                     : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"),
                   false, true);
    } catch (const std::exception& e) {
        // Drops the report that failed to open or show, so that CurrentReport does not keep it
        // after the error message.
        CurrentReport.reset();
        ShowErrorMessage(e);
    }
    // Runs after a failure as well as a success. The lower grid and loadedKey_ are not touched, so
    // the same request can be printed again without another click.
    LoadList();
}

} // namespace pharmacy
