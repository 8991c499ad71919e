/*
 * Implements three dialogs of the discharge order: one words a diagnosis, one words a procedure,
 * one searches the RVS procedures. The two wording dialogs write on OK into the current row of the
 * open frmHBPSCaseRate's mshflxICD grid and on Cancel set its blnCanceled, so that row must stay
 * current while they are open. The search dialog touches no other window: it keeps the chosen
 * code, description and unit in its own fields.
 */
#include "billing/dischargeorder/DischargeOrderPickers.h"
#include "platform/ui/StoredText.h"
#include "billing/dischargeorder/DischargeOrder.h"
#include "billing/dischargeorder/frmHBPSCaseRate.h"
#include "components/KeyPress.h"
#include "core/CaseRates.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QGridLayout>
#include <QStyle>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;
namespace dcr = billing::dcr;
using billing::dcr::Named;

namespace {

// Sets the roles an edit box draws with, Base and Text, and leaves the rest of its palette alone.
void PaintBox(QWidget* w, quint32 back, quint32 fore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ui::ToQColor(back));
    p.setColor(QPalette::Text, ui::ToQColor(fore));
    w->setPalette(p);
}

// A code box the nurse reads but never types in.
QLineEdit* CodeBox(QWidget* parent, const char* name) {
    auto* box = Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    // Keeps Tab and mouse clicks from stopping at the box, so focus goes to the controls that take
    // input.
    box->setFocusPolicy(Qt::NoFocus);
    PaintBox(box, ui::vbBlue, ui::vbWhite);
    return box;
}

void UpperUnlessDisabled(QWidget* box) {
    ui::OnKeyPress(box, [](int& key) {
        // The setting is read at each key press, so a change takes effect in a dialog that is
        // already open.
        if (!clsParameters::Shared().DisableAutoUCaseHBPS) key = components::SharedKeyFilter()->AllUppers(key);
    }).EnterAsTab(false);
}

// Null when the order window is not open; callers test for that and then write nothing.
ui::FlexGrid* OrderGrid() {
    frmHBPSCaseRate* order = ui::Forms::Find<frmHBPSCaseRate>();
    return order ? order->mshflxICD : nullptr;
}

// A description dialog closes: on Cancel the order's entry learns that nothing was chosen.
void CloseDescription(QDialog* dialog, bool canceled) {
    // Set before the dialog ends, so the order finds the flag when control returns to it. OK
    // leaves blnCanceled as it was rather than clearing it.
    if (canceled)
        if (frmHBPSCaseRate* order = ui::Forms::Find<frmHBPSCaseRate>()) order->blnCanceled = true;
    ui::Forms::Unload(dialog);
    dialog->done(canceled ? QDialog::Rejected : QDialog::Accepted);
}

// The code line at the top of a description dialog and its OK and Cancel at the bottom.
QHBoxLayout* CodeLine(QWidget* dialog, const QString& label, QLineEdit* box) {
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(label, dialog));
    line->addWidget(box);
    line->addStretch();
    return line;
}

// The stretch comes first and pushes both buttons to the right edge.
QHBoxLayout* OkCancelLine(QPushButton* ok, QPushButton* cancel) {
    auto* line = new QHBoxLayout;
    line->addStretch();
    line->addWidget(ok);
    line->addWidget(cancel);
    return line;
}

} // namespace

// ---- frmSpecificDiagnosis ---------------------------------------------------------------------------------------

frmSpecificDiagnosis::frmSpecificDiagnosis(QWidget* parent)
    : QDialog(parent), txtICD(CodeBox(this, "txtICD")), flxDiagnoses(Named(new ui::FlexGrid(this), "flxDiagnoses")),
      txtFinal(Named(new QPlainTextEdit(this), "txtFinal")),
      cmdOk(Named(new QPushButton(QStringLiteral("OK"), this), "cmdOk")),
      cmdCancel(Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel")) {
    setObjectName(QStringLiteral("frmSpecificDiagnosis"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    flxDiagnoses->horizontalHeader()->hide();
    flxDiagnoses->verticalHeader()->hide();
    txtFinal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CodeLine(this, QStringLiteral("ICD CODE : "), txtICD));
    layout->addWidget(new QLabel(QStringLiteral("LIST OF POSSIBLE DESCRIPTIONS FOR FINAL DIAGNOSIS:"), this));
    layout->addWidget(flxDiagnoses, 1);
    layout->addWidget(new QLabel(QStringLiteral("Double-click the selected item."), this));
    layout->addWidget(new QLabel(QStringLiteral("FINAL DIAGNOSIS:"), this));
    layout->addWidget(txtFinal);
    layout->addWidget(new QLabel(QStringLiteral("Note: You may edit description using the text box below."), this));
    layout->addLayout(OkCancelLine(cmdOk, cmdCancel));
    resize(640, 460);
    SetUpList();
    // The text box stays closed until there is a text to edit, either one put in before the dialog
    // shows or one taken from the list.
    EnableFinal(false);
    UpperUnlessDisabled(txtFinal);
    connect(flxDiagnoses, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { flxDiagnoses_DblClick(row); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Brings the list back to one column and two rows. Dropping all rows first removes old
// descriptions; since the real header is hidden, row 0 carries the caption and row 1 waits for a
// description.
void frmSpecificDiagnosis::SetUpList() {
    flxDiagnoses->setRowCount(0);
    flxDiagnoses->SetFixedCols(0);
    flxDiagnoses->SetCols(1);
    flxDiagnoses->SetRows(2);
    flxDiagnoses->SetTextMatrix(0, 0, QStringLiteral("Description"));
    flxDiagnoses->horizontalHeader()->setStretchLastSection(true);
}

// The grey background shows that the box is closed, since PaintBox sets the colours itself.
void frmSpecificDiagnosis::EnableFinal(bool on) {
    txtFinal->setEnabled(on);
    PaintBox(txtFinal, on ? ui::vbWhite : 0xC0C0C0, ui::vbBlack);
}

// The counterpart of SetDiagnosis for a description with several wordings: GetPHICSubDescriptions
// works on the list itself, and the column is stretched again afterwards.
void frmSpecificDiagnosis::SplitDiagnosis(const QString& description, const QString& code) {
    GetPHICSubDescriptions(*flxDiagnoses, description, code, 0);
    flxDiagnoses->horizontalHeader()->setStretchLastSection(true);
}

// Offers a single description, in row 1 below the caption. It does not reach txtFinal by itself;
// the nurse takes it over with a double-click.
void frmSpecificDiagnosis::SetDiagnosis(const QString& description) {
    SetUpList();
    flxDiagnoses->SetTextMatrix(1, 0, text::Trim(description));
}

void frmSpecificDiagnosis::showEvent(QShowEvent* event) {
    // The base class handles the event first; Form_Activate then runs on each showing, after the
    // opener has had its chance to fill the boxes.
    QDialog::showEvent(event);
    Form_Activate();
}

void frmSpecificDiagnosis::Form_Activate() {
    // A text already in the box when the dialog shows can be edited at once; an empty box stays
    // closed until a description is double-clicked.
    EnableFinal(!ui::TextOf(txtFinal).isEmpty());
}

void frmSpecificDiagnosis::flxDiagnoses_DblClick(int row) {
    // Row 0 is the caption and must not become a diagnosis.
    if (row < 1 || row >= flxDiagnoses->Rows()) return;
    ui::ShowText(txtFinal, flxDiagnoses->TextMatrix(row, 0));
    EnableFinal(true);
}

void frmSpecificDiagnosis::cmdOk_Click() {
    // Trimming serves the test alone: a text of blanks is refused, but an accepted text is stored
    // with its blanks as typed.
    if (text::Trim(ui::TextOf(txtFinal)).isEmpty()) {
        dcr::Notify(QStringLiteral("Please provide description of final diagnosis."));
        return;
    }
    // Without an open order nothing is written, yet the dialog still closes as accepted.
    if (ui::FlexGrid* grid = OrderGrid()) {
        const int row = grid->Row();
        const QString text = ui::TextOf(txtFinal);
        // Column 3 is shared: outside BRAV, frmSpecificProcedure writes its text there. So the
        // diagnosis goes into it when column 2 is empty, or at BRAV, where the procedure text has
        // column 4. With column 2 filled at another site, only column 0 changes.
        if (grid->TextMatrix(row, 2).isEmpty() || SiteCode == QStringLiteral("BRAV")) grid->SetTextMatrix(row, 3, text);
        grid->SetTextMatrix(row, 0, text);
    }
    CloseDescription(this, false);
}

void frmSpecificDiagnosis::cmdCancel_Click() {
    CloseDescription(this, true);
}

// Escape and the window's close button arrive here; sending them through Cancel makes sure the
// order hears of it through blnCanceled.
void frmSpecificDiagnosis::reject() {
    cmdCancel_Click();
}

// ---- frmSpecificProcedure ---------------------------------------------------------------------------------------

frmSpecificProcedure::frmSpecificProcedure(QWidget* parent)
    : QDialog(parent), txtRVS(CodeBox(this, "txtRVS")),
      txtOriginalProcedure(Named(new QPlainTextEdit(this), "txtOriginalProcedure")),
      txtProcedure(Named(new QPlainTextEdit(this), "txtProcedure")),
      cmdOk(Named(new QPushButton(QStringLiteral("OK"), this), "cmdOk")),
      cmdCancel(Named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel")) {
    setObjectName(QStringLiteral("frmSpecificProcedure"));
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    // The original wording is there for reference; cmdOk_Click reads txtProcedure alone.
    txtOriginalProcedure->setReadOnly(true);
    PaintBox(txtOriginalProcedure, 0xFFFFC0, ui::vbBlack);
    txtProcedure->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(CodeLine(this, QStringLiteral("RVS CODE : "), txtRVS));
    layout->addWidget(new QLabel(QStringLiteral("ORIGINAL RVS DESCRIPTION:"), this));
    layout->addWidget(txtOriginalProcedure);
    layout->addWidget(new QLabel(QStringLiteral("FINAL RVS DESCRIPTION:"), this));
    layout->addWidget(txtProcedure);
    layout->addWidget(new QLabel(
        QStringLiteral("NOTE: Please use description above as your reference for the Final RVS Description."), this));
    layout->addLayout(OkCancelLine(cmdOk, cmdCancel));
    resize(600, 400);
    UpperUnlessDisabled(txtProcedure);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSpecificProcedure::cmdOk_Click() {
    // A blank wording keeps the dialog open, so OK never writes an empty description into the
    // order.
    if (text::Trim(ui::TextOf(txtProcedure)).isEmpty()) {
        dcr::Notify(QStringLiteral("Please enter the Final RVS Description."));
        return;
    }
    // The target column depends on the site: 4 at BRAV, where column 3 takes the diagnosis text,
    // and 3 elsewhere. The row is whichever is current in the order's grid at this moment.
    if (ui::FlexGrid* grid = OrderGrid())
        grid->SetTextMatrix(grid->Row(), SiteCode == QStringLiteral("BRAV") ? 4 : 3, ui::TextOf(txtProcedure));
    CloseDescription(this, false);
}

void frmSpecificProcedure::cmdCancel_Click() {
    CloseDescription(this, true);
}

// As in the diagnosis dialog, Escape and the close button count as Cancel, so the order learns
// that no wording was chosen.
void frmSpecificProcedure::reject() {
    cmdCancel_Click();
}

// ---- frmPHICRVS -------------------------------------------------------------------------------------------------

frmPHICRVS::frmPHICRVS(QWidget* parent)
    : QDialog(parent), txtKey(Named(new QLineEdit(this), "txtKey")),
      cmdSearch(Named(new QPushButton(QStringLiteral("Se&arch"), this), "cmdSearch")),
      mshflexEntry(Named(new ui::FlexGrid(this), "mshflexEntry")),
      cmdSelect(Named(new QPushButton(QStringLiteral("&Select"), this), "cmdSelect")),
      cmdClose(Named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose")) {
    setObjectName(QStringLiteral("frmPHICRVS"));
    setWindowTitle(QStringLiteral("PHIC (RVS Code)"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    mshflexEntry->horizontalHeader()->hide();
    mshflexEntry->verticalHeader()->hide();
    mshflexEntry->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* key = new QHBoxLayout;
    key->addWidget(new QLabel(QStringLiteral("RVS Code/Description:"), this));
    key->addWidget(txtKey, 1);
    key->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(key);
    layout->addWidget(mshflexEntry, 1);
    layout->addLayout(buttons);
    // The five visible columns take 11,000 twips; the other 900 leave room for the frame, margins
    // and scroll bar.
    resize(ui::TwipsToPixels(1100 + 6500 + 1000 + 1200 + 1200 + 900), 440);
    ResetList();
    ui::OnKeyPress(txtKey, [this](int& key) {
        // Return (13) starts the search and is zeroed to cancel the keystroke; other keys go
        // through the upper-case filter.
        if (key == 13) {
            key = 0;
            cmdSearch_Click();
            return;
        }
        key = components::SharedKeyFilter()->AllUppers(key);
    });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Acts on the grid's current row, just as the Select button does.
    connect(mshflexEntry, &QTableWidget::cellDoubleClicked, this, [this] { cmdSelect_Click(); });
}

// Leaves the caption in row 0 and one empty row below it, which is also what stays on screen when
// a search finds nothing or fails.
void frmPHICRVS::ResetList() {
    mshflexEntry->setRowCount(0);
    mshflexEntry->SetFixedCols(0);
    mshflexEntry->SetCols(6);
    mshflexEntry->SetRows(2);
    // Captions and widths in twips. Column 0 is empty with zero width, so the data starts at
    // column 1.
    const std::array<std::pair<const char*, int>, 6> columns{{{"", 0},
                                                              {"PHIC Code", 1100},
                                                              {"Description", 6500},
                                                              {"Unit", 1000},
                                                              {"Hosp. Fee", 1200},
                                                              {"Prof. Fee", 1200}}};
    for (int c = 0; c < 6; ++c) {
        mshflexEntry->SetTextMatrix(0, c, QLatin1String(columns[static_cast<size_t>(c)].first));
        mshflexEntry->SetColWidth(c, columns[static_cast<size_t>(c)].second);
    }
}

// For an opener that already has a search text. Changing txtKey starts no search by itself, so the
// list is read once, by the call below.
void frmPHICRVS::SetKey(const QString& key) {
    key_ = key;
    txtKey->setText(key);
    Search();
}

void frmPHICRVS::cmdSearch_Click() {
    // Search works from key_, not from the box, so text typed but not yet searched for has no
    // effect on the list.
    key_ = txtKey->text();
    Search();
}

void frmPHICRVS::Search() {
    ResetList();
    try {
        // The outer joins keep procedures that have no unit or package; ISNULL turns a missing
        // package's amounts into 0.
        QString sql = QStringLiteral(
            "SELECT MP.RVSCode, MP.Description, MP.PackageID, RVS.Unit, isnull(P.Amount,0) as Amount, "
            "isnull(P.PF,0) as PF FROM MEDICARE..TBMED_PROCEDURES AS MP "
            "LEFT OUTER JOIN MEDICARE..TBMedRVS AS RVS ON RVS.Node_Key = MP.RVSCode "
            "LEFT OUTER JOIN MEDICARE..tbMedPackage AS P ON P.PackageID = MP.PackageID ");
        db::Params params;
        // A blank key lists all active procedures instead of none.
        if (!text::Trim(key_).isEmpty()) {
            sql += QStringLiteral("WHERE (MP.RVSCode LIKE ? ESCAPE '\\' OR MP.Description LIKE ? ESCAPE '\\') and "
                                  "MP.Status = '1'");
            // The key may stand anywhere in the code or the description: "50" becomes "%50%".
            // EscapeLike works together with the ESCAPE clause above, so wildcards in the key are
            // matched as plain characters; the two have to use the same escape character.
            const QString pattern = QStringLiteral("%") + text::EscapeLike(key_) + QStringLiteral("%");
            params = {pattern, pattern};
        } else {
            sql += QStringLiteral("WHERE MP.Status = '1'");
        }
        db::Recordset rs = Db().Open(sql, params);
        if (rs.Eof()) {
            dcr::Notify(QStringLiteral("Sorry, no match for code or description was found."));
            return;
        }
        // The list always ends with an empty row.
        mshflexEntry->SetRows(2 + static_cast<int>(rs.RecordCount()));
        const ui::FlexGrid::BulkFill fill(*mshflexEntry);
        for (int row = 1; !rs.Eof(); rs.MoveNext(), ++row) {
            const double amount = rs.Fields(QStringLiteral("Amount")).Double();
            const double fee = rs.Fields(QStringLiteral("PF")).Double();
            mshflexEntry->SetTextMatrix(row, 1, rs.Fields(QStringLiteral("RVSCode")).Text());
            mshflexEntry->SetTextMatrix(row, 2, rs.Fields(QStringLiteral("Description")).Text().toUpper());
            mshflexEntry->SetTextMatrix(row, 3, rs.Fields(QStringLiteral("Unit")).Text());
            // The hospital's fee is what the package amount leaves after the professional fee:
            // 10000 with a PF of 4000 shows 6000 and 4000. Fifteen significant digits hide binary
            // rounding, so 0.3 less 0.1 reads 0.2 and not 0.19999999999999998.
            mshflexEntry->SetTextMatrix(row, 4, QString::number(amount - fee, 'g', 15));
            mshflexEntry->SetTextMatrix(row, 5, QString::number(fee, 'g', 15));
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}

void frmPHICRVS::cmdSelect_Click() {
    const int row = mshflexEntry->Row();
    // Row 0 is the caption. The empty last row passes this test and yields empty fields, so an
    // accepted dialog can still carry no code; the opener has to look at the code itself.
    if (row >= 1) {
        code_ = mshflexEntry->TextMatrix(row, 1);
        description_ = mshflexEntry->TextMatrix(row, 2);
        unit_ = mshflexEntry->TextMatrix(row, 3);
    } else {
        code_.clear();
        description_.clear();
        unit_.clear();
    }
    hide();
    done(QDialog::Accepted);
}

void frmPHICRVS::cmdClose_Click() {
    // Clears an earlier selection, so an opener that reads the fields after Close finds nothing
    // chosen.
    code_.clear();
    description_.clear();
    unit_.clear();
    done(QDialog::Rejected);
}
