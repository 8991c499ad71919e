/*
 * Builds the dialog that previews a patient's tabular laboratory results for a date range, for one
 * exam or for all. The tick box decides whether the code, search and name controls can be used,
 * and a search fills in the code and name. The caller's setters have to run before View is
 * pressed, because cmdView_Click reads the stored patient values and dates only then.
 */
#include "results/frmSelectLabExam.h"
#include "components/clsCodeSearch.h"
#include "core/modGlobals.h"
#include "platform/text/DateValue.h"
#include "platform/text/Text.h"
#include "shell/ReportWrapper.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace modGlobals;

frmSelectLabExam::frmSelectLabExam(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSelectLabExam"));
    setWindowTitle(QStringLiteral("Select Laboratory Exam"));
    chkAllExams = new QCheckBox(QStringLiteral("View All Exams"), this);
    chkAllExams->setObjectName(QStringLiteral("chkAllExams"));
    txtCode = new QLineEdit(this);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    cmdSearchExam = new QPushButton(this);
    cmdSearchExam->setObjectName(QStringLiteral("cmdSearchExam"));
    cmdSearchExam->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearchExam->setToolTip(QStringLiteral("Search the laboratory exams"));
    txtExam = new QLineEdit(this);
    txtExam->setObjectName(QStringLiteral("txtExam"));
    txtExam->setMinimumWidth(300);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QGridLayout(this);
    form->addWidget(chkAllExams, 0, 0, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Exam Code: "), this), 1, 0);
    form->addWidget(txtCode, 1, 1);
    form->addWidget(cmdSearchExam, 1, 2);
    form->addWidget(new QLabel(QStringLiteral("Exam Name: "), this), 2, 0);
    form->addWidget(txtExam, 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    form->addLayout(buttons, 3, 0, 1, 3);

    connect(chkAllExams, &QCheckBox::clicked, this, [this] { chkAllExams_Click(); });
    connect(cmdSearchExam, &QPushButton::clicked, this, [this] { cmdSearchExam_Click(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmSelectLabExam::Form_Load() {
    // setChecked does not emit clicked, so chkAllExams_Click does not run from here and the three
    // exam controls have to be disabled below by hand.
    chkAllExams->setChecked(true);
    txtCode->clear();
    txtExam->clear();
    for (QWidget* w :
         {static_cast<QWidget*>(txtCode), static_cast<QWidget*>(cmdSearchExam), static_cast<QWidget*>(txtExam)})
        w->setEnabled(false);
}

void frmSelectLabExam::chkAllExams_Click() {
    const bool all = chkAllExams->isChecked();
    // An emptied code is what cmdView_Click then passes on for all exams.
    if (all) txtCode->clear();
    for (QWidget* w :
         {static_cast<QWidget*>(txtCode), static_cast<QWidget*>(cmdSearchExam), static_cast<QWidget*>(txtExam)})
        w->setEnabled(!all);
}

void frmSelectLabExam::cmdCancel_Click() {
    close();
}

// The typed code is trimmed for the search only. When SearchListing returns false, both fields
// keep what they held; otherwise the found record replaces code and name together.
void frmSelectLabExam::cmdSearchExam_Click() {
    auto search = components::SharedCodeSearch();
    if (!search->SearchListing(text::Trim(txtCode->text()), components::clsCodeSearch::LabExamListing)) return;
    const components::clsExamRecord& exam = search->ExamRecord(components::clsCodeSearch::LabExamListing);
    txtCode->setText(exam.ResultCode);
    txtExam->setText(exam.Name);
}

void frmSelectLabExam::cmdView_Click() {
    try {
        // Parameters are matched by position, so the three empty strings hold places six to eight
        // and keep the blood type ninth.
        OpenReportFile(ReportFilePath(QStringLiteral("LabResultPrinting-Tabular.RPT")),
                       {hospNo_, pName_, sex_, age_, doctor_, QString(), QString(), QString(), bloodType_});
        // The code as typed: blanks and all.
        const QVariantList range = {hospNo_, text::DateValue(startDate_), text::DateValue(endDate_), txtCode->text()};
        // Subreports are opened out of the current report, so the main file has to be open
        // already. Each one is given the patient number, dates and code itself.
        OpenSubreportFile(QStringLiteral("Historical1.rpt"), range);
        OpenSubreportFile(QStringLiteral("Historical2.rpt"), range);
        // The last argument asks for the modal viewer, so this call returns only after the preview
        // is closed.
        ShowReport(false, QStringLiteral("LABORATORY Tabular Result"), false, true);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
