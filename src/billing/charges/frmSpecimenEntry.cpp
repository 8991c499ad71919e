/*
 * Looks up the specimens of one laboratory exam and leaves the chosen one's identifier in the
 * shared PackageItemSpecimen. LoadData empties that answer, runs the query for ItemID and branches
 * on the row count: one row answers at once, several fill the list, none leaves the answer empty.
 * When the list is shown, the answer comes from a double-click on it, and Enter merely closes the
 * dialog. ItemID therefore has to be set before LoadData runs.
 */
#include "billing/charges/frmSpecimenEntry.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing {
QString PackageItemSpecimen;
namespace {
// Handed to the shared-state reset, so that a specimen chosen earlier does not outlive it.
void ResetSpecimen() {
    PackageItemSpecimen.clear();
}
// The constant exists for its initializer: a call cannot stand alone at namespace scope, so this
// is how ResetSpecimen gets registered while the program's statics are initialised.
const bool specimenJoined = modGlobals::JoinSharedStateReset(&ResetSpecimen);
} // namespace
} // namespace billing

using billing::PackageItemSpecimen;

frmSpecimenEntry::frmSpecimenEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSpecimenEntry"));
    setWindowTitle(QStringLiteral("Specimen Entry"));
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setStyleSheet(QStringLiteral("background: #1f3a68;"));
    Label1 = new QLabel(QStringLiteral("Specimen Entry"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 11pt;"));
    (new QHBoxLayout(Picture1))->addWidget(Label1);

    txtSpecimen = new QLineEdit(this);
    txtSpecimen->setObjectName(QStringLiteral("txtSpecimen"));
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setFixedWidth(30);
    // Buttons in a QDialog are auto-default; without this, Return in txtSpecimen would click one
    // of them.
    cmdSearch->setAutoDefault(false);
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    cmdEnter->setAutoDefault(false);
    grdSpecimen = new ui::FlexGrid(this);
    grdSpecimen->setObjectName(QStringLiteral("grdSpecimen"));
    grdSpecimen->SetFixedRows(0);
    grdSpecimen->SetFixedCols(0);
    grdSpecimen->horizontalHeader()->hide();
    grdSpecimen->verticalHeader()->hide();
    grdSpecimen->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSpecimen->hide();

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(new QLabel(QStringLiteral("Specimen"), this));
    entryRow->addWidget(txtSpecimen, 1);
    entryRow->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEnter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture1);
    layout->addLayout(entryRow);
    layout->addWidget(grdSpecimen, 1);
    layout->addLayout(buttons);
    resize(320, 260);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdEnter, &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
    // textChanged also fires when code sets the text, which is why the methods that fill the box
    // block its signals first.
    connect(txtSpecimen, &QLineEdit::textChanged, this, [this] { txtSpecimen_Change(); });
    connect(grdSpecimen, &QTableWidget::cellDoubleClicked, this, [this] { grdSpecimen_DblClick(); });
}

void frmSpecimenEntry::ShowList(bool shown) {
    grdSpecimen->setEnabled(shown);
    grdSpecimen->setVisible(shown);
}

void frmSpecimenEntry::LoadData() {
    // Both are reset before the query, so a failed look-up cannot leave the previous exam's answer
    // behind.
    morethan1_ = false;
    PackageItemSpecimen.clear();
    try {
        // A NULL SpecimenID is read as '47' and a missing name as 'NONE'. An exam with one such
        // row still counts as having one specimen: the box shows NONE and the answer is 47.
        db::Recordset rs = modGlobals::Db().Open(
            QStringLiteral("Select isnull(A.SpecimenID,'47')SpecimenID, isnull(B.Specimen,'NONE')Specimen from "
                           "Build_File..tbcoLabSpecimenExam A Left Outer Join Build_File..tbcoLabSpecimen B on "
                           "A.SpecimenID = B.SpecimenID where A.LabExamID = ? order by Specimen"),
            {ItemID});
        const QSignalBlocker quiet(txtSpecimen);
        if (rs.RecordCount() == 1) {
            txtSpecimen->setText(rs.Fields(QStringLiteral("Specimen")).Text());
            PackageItemSpecimen = rs.Fields(QStringLiteral("SpecimenID")).Text();
            txtSpecimen->setReadOnly(true);
            ShowList(false);
        } else if (rs.RecordCount() > 1) {
            grdSpecimen->SetCols(2);
            grdSpecimen->SetRows(static_cast<int>(rs.RecordCount()));
            for (int r = 0; !rs.Eof(); rs.MoveNext(), ++r) {
                grdSpecimen->SetTextMatrix(r, 0, rs.Fields(QStringLiteral("SpecimenID")).Text());
                grdSpecimen->SetTextMatrix(r, 1, rs.Fields(QStringLiteral("Specimen")).Text());
            }
            // Zero width hides the identifier, while grdSpecimen_DblClick can still read it from
            // the cell.
            grdSpecimen->SetColWidth(0, 0);
            grdSpecimen->SetColWidth(1, 3975);
            txtSpecimen->clear();
            txtSpecimen->setReadOnly(false);
            ShowList(true);
            // Set after the rows are read, so an exception on the way leaves Morethan1 false.
            morethan1_ = true;
        } else {
            txtSpecimen->clear();
            ShowList(false);
        }
    } catch (const std::exception& e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmSpecimenEntry::Form_Load() {
    LoadData();
}

void frmSpecimenEntry::cmdSearch_Click() {
    // The typed text is no filter: the list opens when the box is blank and the exam has several
    // specimens. Erasing a chosen name therefore brings the list back.
    if (!text::Trim(txtSpecimen->text()).isEmpty() || !morethan1_) return;
    ShowList(true);
    grdSpecimen->SetRow(0);
}

void frmSpecimenEntry::txtSpecimen_Change() {
    cmdSearch_Click();
}

void frmSpecimenEntry::grdSpecimen_DblClick() {
    const int row = grdSpecimen->Row();
    // The list has no fixed rows, so row 0 is already a specimen; a negative row means none is
    // current.
    if (row < 0 || row >= grdSpecimen->Rows()) return;
    PackageItemSpecimen = grdSpecimen->TextMatrix(row, 0);
    const QSignalBlocker quiet(txtSpecimen);
    txtSpecimen->setText(grdSpecimen->TextMatrix(row, 1));
    ShowList(false);
}

void frmSpecimenEntry::cmdEnter_Click() {
    accept();
}
