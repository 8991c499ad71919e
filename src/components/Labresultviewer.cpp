/*
 * Reads laboratory result lines with one query, shows them in a grid window and prints them on a
 * report form. A caller sets the public properties; Show_Results then reads the lines and either
 * prints at once or fills the window. Fill keeps a copy of properties and lines in shown_, and the
 * window's Print button prints that copy, while Print takes a fresh one from the properties as
 * they stand. Both end in PrintSheet, which works from the sheet it is given. The window is built
 * once and reused by later calls.
 */
#include "components/Labresultviewer.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScreenFit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace components {

namespace {

// One exam's tests, or every test of the charge slip's exams; the form reads the same rows.
const char* const kResults =
    "SELECT R.RequestNum, ISNULL(R.ExamName, '') AS ExamName, ISNULL(R.TestName, '') AS TestName, "
    "ISNULL(R.Result, '') AS Result, ISNULL(R.Unit, '') AS Unit, ISNULL(R.NormalValues, '') AS NormalValues, "
    "ISNULL(R.Flag, '') AS Flag, R.ResultDate "
    "FROM LABORATORY..tbLabResults R "
    "WHERE (? <> '' AND R.RequestNum = ?) OR (? = '' AND R.RequestNum IN "
    "(SELECT L.RequestNum FROM STATION..tbNurseLogBook L WHERE L.ReferenceNum = ? AND ? <> '')) "
    "ORDER BY R.ResultDate, R.RequestNum, R.Seq";

// Headings, widths and the cells put together in Fill share one column order, so a new column has
// to go into all three at the same place.
constexpr int kCols = 8;
const char* const kHeadings[kCols] = {"",       "Request No.", "Examination",  "Test",
                                      "Result", "Unit",        "Normal Range", "Flag"};
constexpr int kWidths[kCols] = {1, 1100, 2200, 2400, 1100, 1000, 1600, 500};
constexpr quint32 kOutOfRange = 0xC0C0FF; // light red

// The request number wins when both are given, as it does in the query.
QString WhatIsShown(const QString& RequestNum, const QString& CSNumber) {
    return RequestNum.trimmed().isEmpty() ? QStringLiteral("Charge slip %1").arg(CSNumber.trimmed())
                                          : QStringLiteral("Request %1").arg(RequestNum.trimmed());
}

} // namespace

Labresultviewer::Labresultviewer() = default;
Labresultviewer::~Labresultviewer() = default;

// The lines last read, the window and its shown_ copy are left alone, so a window still open keeps
// printing its own patient after a Reset.
void Labresultviewer::Reset() {
    CSNumber.clear();
    RequestNum.clear();
    AutoPrint = false;
    ViewMode = 0;
    sqlconnection = nullptr;
    for (QString* s : {&HospitalNumber, &IDNumber, &RoomNumber, &PatientName, &Age, &Sex, &Status, &UserID, &StationID,
                       &HospitalName, &HospitalAddress})
        s->clear();
    DisablePrintButton = false;
    isNurse = false;
    PrintedByStation = false;
    ERPanicValuePrint = false;
}

// Fill and PrintSheet see only this copy, so a property either of them needs must be added here
// and to Sheet. The connection is copied as a bare pointer: it has to live as long as the window
// may print from it.
Labresultviewer::Sheet Labresultviewer::Current() const {
    Sheet s;
    s.CSNumber = CSNumber;
    s.RequestNum = RequestNum;
    s.PatientName = PatientName;
    s.HospitalNumber = HospitalNumber;
    s.IDNumber = IDNumber;
    s.RoomNumber = RoomNumber;
    s.Age = Age;
    s.Sex = Sex;
    s.StationID = StationID;
    s.HospitalName = HospitalName;
    s.HospitalAddress = HospitalAddress;
    s.DisablePrintButton = DisablePrintButton;
    s.isNurse = isNurse;
    s.PrintedByStation = PrintedByStation;
    s.ERPanicValuePrint = ERPanicValuePrint;
    s.connection = sqlconnection;
    s.lines = lines_;
    return s;
}

db::Connection& Labresultviewer::connection() const {
    return sqlconnection ? *sqlconnection : db::RunConnection();
}

// Clears the old lines before the query runs, so a query that throws leaves no earlier patient's
// results behind.
void Labresultviewer::Read() {
    const QString request = text::Trim(RequestNum);
    const QString slip = text::Trim(CSNumber);
    lines_.clear();
    // The placeholders are filled by position: the request three times, then the slip twice. A
    // request given matches by number alone; an empty request with slip C7 takes the requests
    // logged under C7; with both empty no row matches.
    for (db::Recordset rs = connection().Open(QLatin1String(kResults), {request, request, request, slip, slip});
         !rs.Eof(); rs.MoveNext()) {
        // ResultDate is selected without ISNULL, so a row may come without one; its text is then
        // left empty.
        const QDateTime at = rs.Fields(QStringLiteral("ResultDate")).DateTime();
        lines_.push_back({rs.Fields(QStringLiteral("RequestNum")).Text(), rs.Fields(QStringLiteral("ExamName")).Text(),
                          rs.Fields(QStringLiteral("TestName")).Text(), rs.Fields(QStringLiteral("Result")).Text(),
                          rs.Fields(QStringLiteral("Unit")).Text(), rs.Fields(QStringLiteral("NormalValues")).Text(),
                          rs.Fields(QStringLiteral("Flag")).Text(),
                          at.isValid() ? text::FormatDateTime(at) : QString()});
    }
}

QWidget* Labresultviewer::Window() const {
    return window_.get();
}

void Labresultviewer::Show_Results() {
    // Reading comes first: when it throws, the window and the printed mark still stand as they
    // were.
    Read();
    printedSinceShown_ = false;
    // Both settings are needed; AutoPrint alone still opens the window. A print made this way
    // leaves printedSinceShown_ false, as that mark belongs to the window's button.
    if (AutoPrint && ViewMode == 1) {
        Print();
        return;
    }
    BuildWindow();
    Fill();
    // A monitor blocks every window but the one it opens itself: the result must come in front of it, usable.
    if (QApplication::activeModalWidget()) {
        ShowInFrontOfModal();
        return;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

// Needs a built window and an active modal widget; Show_Results sees to both before calling.
void Labresultviewer::ShowInFrontOfModal() {
    QWidget* monitor = QApplication::activeModalWidget();
    // A window still visible from an earlier call would not take on a new modality until hidden
    // and shown again.
    window_->hide();
    // Centred on the monitor, then kept whole on its screen, the Print button in sight.
    QRect placed(QPoint(0, 0), window_->size());
    // With the monitor's centre at (960, 540), a window of 900 by 560 gets its top left corner at
    // (511, 261).
    placed.moveCenter(monitor->frameGeometry().center());
    window_->move(placed.topLeft());
    ui::FitOnScreen(window_.get());
    // The window manager keeps it stacked over the monitor, never behind it.
    window_->winId();
    // The winId call just above forces the native window into being; before that windowHandle may
    // be null.
    QWindow* own = window_->windowHandle();
    if (own) own->setTransientParent(monitor->windowHandle());
    ui::ShowModal(*window_);
    // The window outlives this call and may next be opened from elsewhere, so its tie to this
    // monitor is undone.
    if (own) own->setTransientParent(nullptr);
}

// Works once; later calls keep the same window. The labels, grid and buttons belong to window_
// through their Qt parent, and the bare member pointers to them are null until this has run.
void Labresultviewer::BuildWindow() {
    if (window_) return;
    window_ = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                     Qt::WindowMinMaxButtonsHint);
    window_->setObjectName(QStringLiteral("frmLabResultViewer"));
    window_->setWindowTitle(QStringLiteral("Laboratory Result"));
    window_->resize(900, 560);
    lblPatient_ = new QLabel(window_.get());
    lblPatient_->setObjectName(QStringLiteral("lblPatient"));
    lblAdmission_ = new QLabel(window_.get());
    lblAdmission_->setObjectName(QStringLiteral("lblAdmission"));
    lblWhat_ = new QLabel(window_.get());
    lblWhat_->setObjectName(QStringLiteral("lblWhat"));
    QFont bold = lblPatient_->font();
    bold.setBold(true);
    lblPatient_->setFont(bold);
    grid_ = new ui::FlexGrid(window_.get());
    grid_->setObjectName(QStringLiteral("mshflexResults"));
    cmdPrint_ = new QPushButton(QStringLiteral("&Print"), window_.get());
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), window_.get());
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblWhat_, 1);
    buttons->addWidget(cmdPrint_);
    buttons->addWidget(cmdClose_);
    auto* whole = new QVBoxLayout(window_.get());
    whole->addWidget(lblPatient_);
    whole->addWidget(lblAdmission_);
    whole->addWidget(grid_, 1);
    whole->addLayout(buttons);
    QObject::connect(cmdClose_, &QPushButton::clicked, window_.get(), &QWidget::close);
    // A print that fails is told in the window; nothing is marked printed.
    QObject::connect(cmdPrint_, &QPushButton::clicked, window_.get(), [this] {
        // Caught here because an exception must not travel out of a slot into Qt's event loop.
        try {
            // Prints what the window shows, even if another caller has since changed the
            // properties or read other lines.
            PrintSheet(shown_);
            printedSinceShown_ = true;
        } catch (const std::exception& e) {
            QLabel* l = lblWhat_;
            l->setText(QStringLiteral("Not printed: %1").arg(QString::fromUtf8(e.what())));
        }
    });
}

void Labresultviewer::Fill() {
    shown_ = Current();
    const Sheet& s = shown_;
    const std::vector<LabResultLine>& lines = s.lines;
    // One arg call with all four texts fills the places in a single pass, so a percent sign and
    // digit inside a name are not taken for a place.
    lblPatient_->setText(QStringLiteral("%1   Hospital No. %2   Age/Sex %3/%4")
                             .arg(s.PatientName.trimmed(), s.HospitalNumber.trimmed(), s.Age.trimmed(), s.Sex.trimmed()));
    lblAdmission_->setText(
        QStringLiteral("Admission No. %1   Room %2").arg(s.IDNumber.trimmed(), s.RoomNumber.trimmed()));
    const QString what = WhatIsShown(s.RequestNum, s.CSNumber);
    lblWhat_->setText(lines.empty() ? what + QStringLiteral(": no released result") : what);
    grid_->setUpdatesEnabled(false);
    grid_->clearContents();
    grid_->SetCols(kCols);
    // One heading row and one row per line, but at least two: no lines give 2 rows, three lines
    // give 4.
    grid_->SetRows(std::max<int>(2, static_cast<int>(lines.size()) + 1));
    for (int c = 0; c < kCols; ++c) {
        grid_->SetTextMatrix(0, c, QString::fromLatin1(kHeadings[c]));
        grid_->SetColWidth(c, kWidths[c]);
    }
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const LabResultLine& l = lines[i];
        const QString cells[kCols] = {QString(), l.requestNum, l.exam, l.test, l.result, l.unit, l.normalRange, l.flag};
        for (int c = 1; c < kCols; ++c)
            grid_->SetTextMatrix(i + 1, c, cells[c]);
        // A value outside its normal range stands out.
        if (!l.flag.trimmed().isEmpty())
            for (int c = 1; c < kCols; ++c)
                grid_->SetCellBackColor(i + 1, c, kOutOfRange);
    }
    grid_->setUpdatesEnabled(true);
    // Disabled for an empty result too: PrintSheet would return without printing, and the click
    // would still set printedSinceShown_.
    cmdPrint_->setEnabled(!s.DisablePrintButton && !lines.empty());
}

QString Labresultviewer::Print() { return PrintSheet(Current()); }

QString Labresultviewer::PrintSheet(const Sheet& s) {
    // Without lines no form is opened, nothing is recorded and the returned text is empty.
    if (s.lines.empty()) return QString();
    db::Connection& run = s.connection ? *s.connection : db::RunConnection();
    auto form =
        report::Report::Open(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/LabResultViewer.rpt"));
    form->SetConnection(&run);
    form->SetHospitalName(s.HospitalName);
    form->SetHospitalAddress(s.HospitalAddress);
    // The panic mark goes before the station's: with both flags set the copy says PANIC VALUE.
    const QString copy = s.ERPanicValuePrint ? QStringLiteral("PANIC VALUE")
                         : s.isNurse         ? QStringLiteral("NURSE STATION COPY")
                                             : QString();
    // The order is the contract with the form: the first value goes to its first parameter, the
    // copy mark to its ninth, the station to its tenth.
    const QVariantList values = {text::Trim(s.RequestNum),
                                 text::Trim(s.CSNumber),
                                 s.PatientName.trimmed(),
                                 s.HospitalNumber.trimmed(),
                                 s.IDNumber.trimmed(),
                                 s.RoomNumber.trimmed(),
                                 s.Age.trimmed(),
                                 s.Sex.trimmed(),
                                 copy,
                                 s.StationID.trimmed()};
    auto& fields = form->ParameterFields();
    // Stops at the shorter list, so a form with eight parameters takes the first eight values and
    // one with twelve gets none for its last two.
    for (int i = 0; i < static_cast<int>(fields.size()) && i < values.size(); ++i)
        fields[i].AddCurrentValue(values[i]);
    form->DisplayProgressDialog = false;
    form->Laid();
    // Kept before PrintOut, so LastPrint gives this form even when the printing throws.
    lastPrint_ = form;
    const QString where = form->PrintOut();
    // The laboratory's record that the station has its copy, after the print went out.
    if (s.PrintedByStation) {
        // Lines repeat their request number for each test: R1, R1, R2 makes two updates, not
        // three.
        QStringList requests;
        for (const LabResultLine& l : s.lines)
            if (!requests.contains(l.requestNum)) requests << l.requestNum;
        // One transaction spans all the requests; an update that throws skips the Commit.
        db::Transaction work(run);
        for (const QString& r : requests)
            run.Execute(
                QStringLiteral("UPDATE LABORATORY..TBLABLOGBOOK SET PrintedByStation = 'Y' WHERE RequestNum = ?"), {r});
        work.Commit();
    }
    return where;
}

} // namespace components
