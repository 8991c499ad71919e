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

constexpr int kCols = 8;
const char* const kHeadings[kCols] = {"",       "Request No.", "Examination",  "Test",
                                      "Result", "Unit",        "Normal Range", "Flag"};
constexpr int kWidths[kCols] = {1, 1100, 2200, 2400, 1100, 1000, 1600, 500};
constexpr quint32 kOutOfRange = 0xC0C0FF; // light red

QString WhatIsShown(const Labresultviewer& v) {
    return v.RequestNum.trimmed().isEmpty() ? QStringLiteral("Charge slip %1").arg(v.CSNumber.trimmed())
                                            : QStringLiteral("Request %1").arg(v.RequestNum.trimmed());
}

} // namespace

Labresultviewer::Labresultviewer() = default;
Labresultviewer::~Labresultviewer() = default;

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

db::Connection& Labresultviewer::connection() const {
    return sqlconnection ? *sqlconnection : db::RunConnection();
}

void Labresultviewer::Read() {
    const QString request = text::Trim(RequestNum);
    const QString slip = text::Trim(CSNumber);
    lines_.clear();
    for (db::Recordset rs = connection().Open(QLatin1String(kResults), {request, request, request, slip, slip});
         !rs.Eof(); rs.MoveNext()) {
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
    Read();
    printedSinceShown_ = false;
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

void Labresultviewer::ShowInFrontOfModal() {
    QWidget* monitor = QApplication::activeModalWidget();
    window_->hide();
    // Centred on the monitor, then kept whole on its screen, the Print button in sight.
    QRect placed(QPoint(0, 0), window_->size());
    placed.moveCenter(monitor->frameGeometry().center());
    window_->move(placed.topLeft());
    ui::FitOnScreen(window_.get());
    // The window manager keeps it stacked over the monitor, never behind it.
    window_->winId();
    QWindow* own = window_->windowHandle();
    if (own) own->setTransientParent(monitor->windowHandle());
    ui::ShowModal(*window_);
    if (own) own->setTransientParent(nullptr);
}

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
        try {
            Print();
            printedSinceShown_ = true;
        } catch (const std::exception& e) {
            QLabel* l = lblWhat_;
            l->setText(QStringLiteral("Not printed: %1").arg(QString::fromUtf8(e.what())));
        }
    });
}

void Labresultviewer::Fill() {
    lblPatient_->setText(QStringLiteral("%1   Hospital No. %2   Age/Sex %3/%4")
                             .arg(PatientName.trimmed(), HospitalNumber.trimmed(), Age.trimmed(), Sex.trimmed()));
    lblAdmission_->setText(QStringLiteral("Admission No. %1   Room %2").arg(IDNumber.trimmed(), RoomNumber.trimmed()));
    lblWhat_->setText(lines_.empty() ? WhatIsShown(*this) + QStringLiteral(": no released result")
                                     : WhatIsShown(*this));
    grid_->setUpdatesEnabled(false);
    grid_->clearContents();
    grid_->SetCols(kCols);
    grid_->SetRows(std::max<int>(2, static_cast<int>(lines_.size()) + 1));
    for (int c = 0; c < kCols; ++c) {
        grid_->SetTextMatrix(0, c, QString::fromLatin1(kHeadings[c]));
        grid_->SetColWidth(c, kWidths[c]);
    }
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const LabResultLine& l = lines_[i];
        const QString cells[kCols] = {QString(), l.requestNum, l.exam, l.test, l.result, l.unit, l.normalRange, l.flag};
        for (int c = 1; c < kCols; ++c)
            grid_->SetTextMatrix(i + 1, c, cells[c]);
        // A value outside its normal range stands out.
        if (!l.flag.trimmed().isEmpty())
            for (int c = 1; c < kCols; ++c)
                grid_->SetCellBackColor(i + 1, c, kOutOfRange);
    }
    grid_->setUpdatesEnabled(true);
    cmdPrint_->setEnabled(!DisablePrintButton && !lines_.empty());
}

QString Labresultviewer::Print() {
    if (lines_.empty()) return QString();
    auto form =
        report::Report::Open(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/LabResultViewer.rpt"));
    form->SetConnection(&connection());
    form->SetHospitalName(HospitalName);
    form->SetHospitalAddress(HospitalAddress);
    const QString copy = ERPanicValuePrint ? QStringLiteral("PANIC VALUE")
                         : isNurse         ? QStringLiteral("NURSE STATION COPY")
                                           : QString();
    const QVariantList values = {text::Trim(RequestNum),
                                 text::Trim(CSNumber),
                                 PatientName.trimmed(),
                                 HospitalNumber.trimmed(),
                                 IDNumber.trimmed(),
                                 RoomNumber.trimmed(),
                                 Age.trimmed(),
                                 Sex.trimmed(),
                                 copy,
                                 StationID.trimmed()};
    auto& fields = form->ParameterFields();
    for (int i = 0; i < static_cast<int>(fields.size()) && i < values.size(); ++i)
        fields[i].AddCurrentValue(values[i]);
    form->DisplayProgressDialog = false;
    form->Laid();
    lastPrint_ = form;
    const QString where = form->PrintOut();
    // The laboratory's record that the station has its copy, after the print went out.
    if (PrintedByStation) {
        QStringList requests;
        for (const LabResultLine& l : lines_)
            if (!requests.contains(l.requestNum)) requests << l.requestNum;
        db::Transaction work(connection());
        for (const QString& r : requests)
            connection().Execute(
                QStringLiteral("UPDATE LABORATORY..TBLABLOGBOOK SET PrintedByStation = 'Y' WHERE RequestNum = ?"), {r});
        work.Commit();
    }
    return where;
}

} // namespace components
