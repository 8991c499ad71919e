/*
 * Finds the one code and description that a typed text stands for. The search first runs a
 * lookup's direct statement, and only when that gives several rows, or is skipped for an empty
 * text, does it open the pick dialog. The dialog lists its own statement, runs it again on Enter,
 * and hands the picked row back through its Code, Description and Valid fields. Its statement must
 * select the description first and the code second, because the pick is read by column position.
 * Query, Criteria and SearchCaption have to be set before Form_Load, which runs the first search.
 */
#include "discharge/clsSearcher.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace discharge {

using namespace modGlobals;

frmSearcher::frmSearcher(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearcher"));
    auto* root = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblTitle->setFont(big);
    lblSTitle = new QLabel(this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblHospital = new QLabel(QStringLiteral("#Hospital#"), this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    auto* head = new QHBoxLayout;
    head->addWidget(lblTitle, 1);
    head->addWidget(lblHospital);
    root->addLayout(head);
    root->addWidget(lblSTitle);
    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    root->addWidget(txtSearchStr);
    auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
    frame->setObjectName(QStringLiteral("fraDispWinFrame"));
    auto* fl = new QVBoxLayout(frame);
    grdDispWindow = new ui::FlexGrid(frame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->SetEditable(false);
    fl->addWidget(grdDispWindow);
    root->addWidget(frame, 1);
    auto* buttons = new QHBoxLayout;
    cmdSelect = new QPushButton(QStringLiteral("SELECT"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);

    // Escape leaves the list open, as on the hospital's other stations: the nurse leaves it by Cancel or the close
    // box. Taken here, before the dialog would close on it.
    new QShortcut(QKeySequence(Qt::Key_Escape), this);

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // A double click does not pass through the button, so the button's state is checked here: on
    // an empty list it is disabled, and the blank row must not count as a pick.
    connect(grdDispWindow, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
    // Moving through the list copies the row's description into the search box. Row 0 holds the
    // headings and -1 means no current cell, so neither is copied.
    connect(grdDispWindow, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 1) txtSearchStr->setText(grdDispWindow->TextMatrix(row, 1));
    });
    ui::KeyAdapter::Of(txtSearchStr).UpperCase().OnKeyDown([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            // A failed search is reported here because Qt does not support exceptions that pass
            // out through its event handling.
            try {
                LoadResults(txtSearchStr->text());
            } catch (const std::exception& e) {
                ShowErrorMessage(e);
            }
        } else if (key == Qt::Key_Down) {
            key = 0;
            // The row the nurse sees first under the headings, wherever the list is scrolled. An empty list keeps
            // what she typed: its one empty row is no row to take.
            ui::FlexGrid& g = *grdDispWindow;
            // The summed heights of the fixed rows give the first pixel below the headings. With
            // one heading row 24 pixels high, rowAt(24) is the row drawn right under it. Where no
            // row is drawn there, rowAt gives -1, which the test against FixedRows turns away.
            int headings = 0;
            for (int r = 0; r < g.FixedRows() && r < g.rowCount(); ++r) headings += g.rowHeight(r);
            const int top = g.rowAt(headings);
            if (top >= g.FixedRows() && g.DataRowCount() > 0) g.SetRow(top);
            g.setFocus();
        }
    });
    ui::KeyAdapter::Of(grdDispWindow).OnKeyDown([this](int& key, Qt::KeyboardModifiers) {
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cmdSelect->isEnabled()) {
            key = 0;
            cmdSelect_Click();
        }
    });
    resize(560, 460);
}

void frmSearcher::Form_Load() {
    // Cleared before anything else, so a dialog left by its close box, which runs neither button's
    // handler, reports no pick.
    Valid = false;
    // An error here passes on to the caller, which reports it without showing the dialog.
    LoadResults(Criteria);
    lblHospital->setText(CurrentHospNum);
    setWindowTitle(SearchCaption);
    lblTitle->setText(SearchCaption);
    lblSTitle->setText(SearchCaption);
    if (grdDispWindow->DataRowCount() > 0) grdDispWindow->SetRow(1);
    grdDispWindow->SetCol(1);
    txtSearchStr->setFocus();
}

void frmSearcher::LoadResults(const QString& criteria) {
    ui::FlexGrid& g = *grdDispWindow;
    db::Params params;
    // Adds one value for each question mark character in Query, so the statement may use that
    // character only as a placeholder. Escaping makes a typed % or _ match itself instead of
    // acting as a wildcard.
    for (qsizetype i = Query.indexOf(u'?'); i >= 0; i = Query.indexOf(u'?', i + 1)) params << text::EscapeLike(criteria);
    // Run before the grid is touched, so a statement that fails leaves the earlier list on screen.
    db::Recordset rs = Db().Open(Query, params);
    const QStringList names = rs.FieldNames();
    g.clear();
    // One column more than the statement has fields: column 0 is the fixed one and stays empty, so
    // the first field lands in column 1 and the second in column 2.
    g.SetCols(int(names.size()) + 1);
    g.SetRows(2);
    g.SetFixedRows(1);
    g.SetFixedCols(1);
    QFont bold = g.font();
    bold.setBold(true);
    for (int c = 0; c < names.size(); ++c) {
        g.SetTextMatrix(0, c + 1, names.at(c));
        if (QTableWidgetItem* item = g.item(0, c + 1)) item->setFont(bold);
    }
    g.ClearData();
    for (; !rs.Eof(); rs.MoveNext()) {
        // The leading empty cell fills the fixed column and keeps the fields in step with their
        // headings.
        QStringList cells{QString()};
        for (const QString& n : names) cells << rs.Fields(n).Text();
        g.AddDataRow(cells);
    }
    const int widths[] = {200, 4150, 2000};
    for (int c = 0; c < 3 && c < g.Cols(); ++c) g.SetColWidth(c, widths[c]);
    // The button's state also tells the double click and the Enter key whether there is a row to
    // take.
    cmdSelect->setEnabled(g.DataRowCount() > 0);
    if (g.DataRowCount() > 0) g.SetRow(1);
}

// Takes the current row as the pick, with the description from column 1 and the code from column
// 2. Without a data row under the cursor the dialog stays open.
void frmSearcher::cmdSelect_Click() {
    const int row = grdDispWindow->Row();
    if (row < 1) return;
    Code = grdDispWindow->TextMatrix(row, 2);
    Description = grdDispWindow->TextMatrix(row, 1);
    Valid = true;
    accept();
}

void frmSearcher::cmdCancel_Click() {
    Valid = false;
    reject();
}

// Returns true with Code and Description filled from the single match or from the nurse's pick. A
// refusal, a cancelled dialog or an error gives false, and then the two fields must not be read,
// since they may still hold an earlier result.
bool clsSearcher::Search(const Lookup& lookup, const QString& text) {
    try {
        if (!(lookup.dialogWhenEmpty && text.isEmpty())) {
            // Escaping is for direct statements that match with LIKE; the others receive the text
            // exactly as typed.
            db::Recordset rs = Db().Open(lookup.direct, {lookup.escapeDirect ? text::EscapeLike(text) : text});
            if (rs.RecordCount() == 1) {
                Code = rs.Fields(lookup.codeField).Text();
                Description = rs.Fields(lookup.descriptionField).Text();
                return true;
            }
            if (rs.RecordCount() == 0) {
                ui::MsgBox(lookup.refusal, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Critical);
                return false;
            }
        }
        frmSearcher dialog;
        dialog.SearchCaption = lookup.caption;
        dialog.Criteria = text;
        dialog.Query = lookup.dialogQuery;
        dialog.Form_Load();
        ui::ShowModal(dialog);
        // Valid decides, and the values are copied out because the dialog ends with this block.
        if (!dialog.Valid) return false;
        Code = dialog.Code;
        Description = dialog.Description;
        return true;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

bool clsSearcher::SearchAdmissionType(const QString& text) {
    // The admission module's own procedure: its Code and Description read by name, the description listed first.
    return Search({QStringLiteral("Patient_Data..sp_Adm_SearchAdmissionType ?"), false, QStringLiteral("Code"),
                   QStringLiteral("Description"), QStringLiteral("Invalid code."), QStringLiteral("Admission Types"),
                   QStringLiteral("Patient_Data..sp_Adm_SearchAdmissionType ?"), false},
                  text);
}

bool clsSearcher::SearchVessel(const QString& text) {
    // The dialog lists every vessel by code, whatever was typed.
    return Search({QStringLiteral("SELECT vesselcode,vesselname FROM BUILD_FILE..tbCoVessel "
                                  "WHERE vesselname like ? + '%' ESCAPE '\\'"),
                   true, QStringLiteral("vesselcode"), QStringLiteral("vesselname"), QStringLiteral("Invalid code."),
                   QStringLiteral("Vessels"),
                   QStringLiteral("SELECT vesselname,vesselcode FROM BUILD_FILE..tbCoVessel ORDER BY vesselcode"),
                   false},
                  text);
}

bool clsSearcher::SearchHospital(const QString& text) {
    // An empty text skips this statement and opens the dialog, where the empty prefix lists every
    // hospital that has a name. The dialog's statement swaps the two columns to put the name
    // first, as the pick expects.
    return Search({QStringLiteral("SELECT HospitalID,HospitalName FROM BUILD_FILE..tbcoHospital "
                                  "where HospitalName like ? + '%' ESCAPE '\\'"),
                   true, QStringLiteral("HospitalID"), QStringLiteral("HospitalName"), QStringLiteral("No record found."),
                   QStringLiteral("Hospitals"),
                   QStringLiteral("SELECT HospitalName,HospitalID FROM BUILD_FILE..tbcoHospital "
                                  "WHERE HospitalName like ? + '%' ESCAPE '\\' ORDER BY HospitalName"),
                   true},
                  text);
}

} // namespace discharge
