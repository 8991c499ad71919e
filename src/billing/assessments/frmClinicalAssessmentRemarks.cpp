/*
 * Asks for an item's remarks and, for a laboratory exam, its specimen. The caller sets the
 * department, the exam and whether it has several specimens, then runs Form_Load, which clears the
 * previous answers and reads the exam's specimen. The user can choose another from a list that is
 * read again whenever the dialog becomes active. Ok refuses a laboratory exam without a specimen;
 * otherwise it stores the cleaned remarks and accepts the dialog.
 */
#include "billing/assessments/frmClinicalAssessmentRemarks.h"
#include "core/ExamChecks.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StoredText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;

frmClinicalAssessmentRemarks::frmClinicalAssessmentRemarks(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmClinicalAssessmentRemarks"));
    setWindowTitle(QStringLiteral("Remarks and Lab Specimen"));
    fraSpecimen = new QGroupBox(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[1]->setObjectName(QStringLiteral("lblSpecimen_1"));
    lblSpecimen[1]->setFrameShape(QFrame::Panel);
    lblSpecimen[1]->setFrameShadow(QFrame::Sunken);
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    cmdSpecimen->setFixedWidth(30);
    auto* specimenRow = new QHBoxLayout(fraSpecimen);
    specimenRow->addWidget(lblSpecimen[0]);
    specimenRow->addWidget(lblSpecimen[1], 1);
    specimenRow->addWidget(cmdSpecimen);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    lblHeading = new QLabel(QStringLiteral("Click on the list to select a specimen"), Picture1);
    mshflexSpecimen = new ui::FlexGrid(Picture1);
    mshflexSpecimen->setObjectName(QStringLiteral("mshflexSpecimen"));
    auto* listLayout = new QVBoxLayout(Picture1);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(lblHeading);
    listLayout->addWidget(mshflexSpecimen);

    lblSpecimen[2] = new QLabel(QStringLiteral("Remarks"), this);
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    cmdOption = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    // Qt makes buttons in a dialog react to Enter by default; this keeps Enter from being taken
    // for Ok.
    cmdOption->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSpecimen);
    layout->addWidget(Picture1);
    layout->addWidget(lblSpecimen[2]);
    layout->addWidget(txtRemarks);
    layout->addWidget(cmdOption, 0, Qt::AlignRight);
    resize(380, 320);

    connect(cmdOption, &QPushButton::clicked, this, [this] { cmdOption_Click(); });
    connect(cmdSpecimen, &QPushButton::clicked, this, [this] { LoadSpecimenList(); });
    connect(mshflexSpecimen, &QTableWidget::cellClicked, this, [this] { mshflexSpecimen_Click(); });
}

// Going down to no rows first discards the old contents. What is left is the heading row and one
// blank row, which LoadSpecimenList fills first; columns 0 and 1 have no width, so the code in
// column 1 is kept but not seen.
void frmClinicalAssessmentRemarks::ResetList() {
    mshflexSpecimen->SetRows(0);
    mshflexSpecimen->SetCols(3);
    mshflexSpecimen->SetRows(2);
    mshflexSpecimen->SetColWidth(0, 0);
    mshflexSpecimen->SetColWidth(1, 0);
    mshflexSpecimen->SetColWidth(2, 3000);
    mshflexSpecimen->SetTextMatrix(0, 2, QStringLiteral("List of Specimens"));
}

bool frmClinicalAssessmentRemarks::laboratory() const {
    return text::Trim(DeptID) == u"LB";
}

void frmClinicalAssessmentRemarks::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isVisible()) return;
    // A failed read shows a message box, and closing it makes this dialog active again. Without
    // the flag the list would be read again at once, and the error could repeat without end.
    if (laboratory() && !listFailed_) LoadSpecimenList();
}

void frmClinicalAssessmentRemarks::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // A press on the bare surface of the dialog closes the list; a press over a child widget
    // leaves it open.
    if (!childAt(event->position().toPoint()) && Picture1->isVisible()) Picture1->hide();
}

void frmClinicalAssessmentRemarks::Form_Load() {
    // Reset for each item, so that a failure for one exam does not keep the list from loading for
    // the next.
    listFailed_ = false;
    remarks_.clear();
    specimenCode_.clear();
    txtRemarks->clear();
    lblSpecimen[1]->clear();
    ResetList();
    Picture1->hide();
    fraSpecimen->setVisible(laboratory());
    fraSpecimen->setEnabled(laboratory());
    // Other departments need no specimen, so nothing is read for them and the specimen frame stays
    // hidden.
    if (!laboratory()) return;
    try {
        lblSpecimen[1]->setText(LoadLabExamSpecimens(text::Trim(ExamID), specimenCode_));
    } catch (const std::exception& e) {
        // The specimen is then picked from the list.
        ShowErrorMessage(e);
    }
    LoadSpecimenList();
}

void frmClinicalAssessmentRemarks::LoadSpecimenList() {
    ResetList();
    // With only one specimen there is nothing to choose, so the one read in Form_Load stands.
    if (!HasMultipleSpecimens) {
        Picture1->hide();
        return;
    }
    try {
        for (db::Recordset rs =
                 Db().Open(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen ?"), {text::Trim(ExamID)});
             !rs.Eof(); rs.MoveNext()) {
            int row = mshflexSpecimen->Rows() - 1;
            // The first record goes into the blank row 1. For the second, row 1 is filled, so the
            // grid grows to 3 rows and the record goes into row 2.
            if (!mshflexSpecimen->TextMatrix(row, 1).isEmpty()) {
                mshflexSpecimen->SetRows(row + 2);
                ++row;
            }
            mshflexSpecimen->SetTextMatrix(row, 1, rs.Fields(QStringLiteral("Code")).Text());
            mshflexSpecimen->SetTextMatrix(row, 2, rs.Fields(QStringLiteral("Description")).Text());
        }
        listFailed_ = false;
    } catch (const std::exception& e) {
        // Stops changeEvent from trying again; the specimen button still can, and a read that
        // succeeds clears the flag.
        listFailed_ = true;
        ShowErrorMessage(e);
    }
    Picture1->show();
}

void frmClinicalAssessmentRemarks::mshflexSpecimen_Click() {
    const int row = mshflexSpecimen->Row();
    // The heading and the blank row carry no specimen, so a click on them changes nothing.
    if (row < 1 || mshflexSpecimen->TextMatrix(row, 1).isEmpty()) return;
    // Code and description are set together, because Ok requires both to be filled.
    specimenCode_ = mshflexSpecimen->TextMatrix(row, 1);
    lblSpecimen[1]->setText(mshflexSpecimen->TextMatrix(row, 2));
    Picture1->hide();
}

void frmClinicalAssessmentRemarks::cmdOption_Click() {
    if (laboratory() && (specimenCode_.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        ui::MsgBox(QStringLiteral("Please select specimen."), ui::Buttons::OKOnly, QStringLiteral("Notification"),
                   ui::Icon::Exclamation);
        // Brings the list up again if it was closed, so that the user can choose straight away.
        LoadSpecimenList();
        return;
    }
    QString typed = text::Trim(ui::TextOf(txtRemarks));
    // Remarks are kept as one line without apostrophes: "patient's" becomes "patient`s", and a
    // line break becomes a space. Trimming comes first, so breaks at either end do not turn into
    // spaces.
    typed.replace(u'\'', u'`');
    typed.replace(u'\r', u' ');
    typed.replace(u'\n', u' ');
    // Stored only on this path, so a dialog closed in another way leaves the remarks empty, as
    // Form_Load set them.
    remarks_ = typed;
    accept();
}
