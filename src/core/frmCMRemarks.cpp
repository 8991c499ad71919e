/*
 * Shows a frameless list of remarks read from a stored procedure and hands one picked row back to
 * its caller. A show made by the program runs Form_Load, which drops the last pick and refills the
 * grid. Double-click and Enter both end in pickCurrentRow, which keeps the row's text and accepts;
 * the close button rejects and leaves the pick empty. The caller reads SelectedRemarks() once the
 * dialog has closed.
 */
#include "core/frmCMRemarks.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmCMRemarks::frmCMRemarks(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCMRemarks"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // No title bar, but the desktop's window list names it by its heading.
    setWindowTitle(QStringLiteral("List of CM Remarks"));

    lblDoctor = new QLabel(QStringLiteral("List of CM Remarks"), this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    imgLegend->setAutoRaise(true);
    imgLegend->setToolTip(QStringLiteral("Exit"));
    mshFlexCMRemarks = new ui::FlexGrid(this);
    mshFlexCMRemarks->setObjectName(QStringLiteral("mshFlexCMRemarks"));
    mshFlexCMRemarks->setSelectionBehavior(QAbstractItemView::SelectRows);
    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    lblMessage = new QLabel(QStringLiteral("Double-click the list to select the CM Remark(s) or use the arrow keys "
                                           "Up/Down to choose then press Enter Key."),
                            fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(lblDoctor, 1);
    top->addWidget(imgLegend);
    auto* message = new QVBoxLayout(fraMessage);
    message->addWidget(lblMessage);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mshFlexCMRemarks, 1);
    layout->addWidget(fraMessage);
    resize(ui::TwipsToPixels(3800), ui::TwipsToPixels(4500));

    connect(mshFlexCMRemarks, &QTableWidget::cellDoubleClicked, this, [this] { mshFlexCMRemarks_DblClick(); });
    ui::OnKeyPress(mshFlexCMRemarks, [this](int& key) { mshFlexCMRemarks_KeyPress(key); });
    connect(imgLegend, &QToolButton::clicked, this, [this] { imgLegend_Click(); });
}

void frmCMRemarks::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as a restore from minimized; loading
    // again there would run the query a second time and move the user's row.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void frmCMRemarks::Form_Load() {
    // Each showing starts without a pick, so closing it unpicked adds nothing to the reason.
    selectedRemarks_.clear();
    ui::FlexGrid& grid = *mshFlexCMRemarks;
    grid.SetCols(3);
    grid.SetRows(2);
    // Column 0 has no width, so the data the user sees starts at column 1.
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 800);
    grid.SetColWidth(2, 2500);
    grid.ClearData();
    try {
        const db::Recordset rs = modGlobals::Db().Open(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks 2"));
        // Field c heads column c + 1. With three columns only fields 0 and 1 get a heading, even
        // if the recordset has more.
        for (int c = 0; c < rs.FieldCount() && c + 1 < grid.Cols(); ++c)
            grid.SetTextMatrix(0, c + 1, rs.FieldNames().at(c));
        for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
            // The empty first cell fills hidden column 0, so field 1 lands in column 2, where
            // pickCurrentRow reads it.
            QStringList cells{QString()};
            for (const QVariant& v : rs.RowAt(r))
                cells << v.toString();
            // A record of four fields makes five cells, of which the first three are kept to fit
            // the grid.
            grid.AddDataRow(cells.mid(0, grid.Cols()));
        }
        // With no records the grid is disabled, so there is no row to pick.
        grid.setEnabled(!rs.Empty());
        if (!rs.Empty()) grid.SetRow(1);
    } catch (const std::exception& e) {
        // The error is shown here so that no exception passes out through Qt's event handling.
        modGlobals::ShowErrorMessage(e);
    }
    grid.setFocus();
}

void frmCMRemarks::mshFlexCMRemarks_DblClick() {
    pickCurrentRow();
}

void frmCMRemarks::mshFlexCMRemarks_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    pickCurrentRow();
}

void frmCMRemarks::pickCurrentRow() {
    const int row = mshFlexCMRemarks->Row();
    // Row 0 holds the headings; without a data row the dialog stays open.
    if (row < 1) return;
    selectedRemarks_ = mshFlexCMRemarks->TextMatrix(row, 2);
    accept();
}

void frmCMRemarks::imgLegend_Click() {
    reject();
}
