/*
 * Runs two dialogs in which the user picks an issued item and gets back its quantity and amount.
 * In frmIssuedMedsByDrugs each list feeds the next: entering an item loads its charge slips,
 * entering a slip loads its lines, and OK nets those lines into picked_. frmIssuedMeds is given
 * its slip beforehand, so entering an item loads the lines directly. The opener must set the
 * public fields before Form_Load, because the queries use them. Codes and totals are read back
 * from grid cells, so the column positions are shared knowledge between the methods.
 */
#include "pharmacy/frmIssuedMeds.h"
#include "components/FamilyComponents.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Units.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using text::Trim;

namespace pharmacy {

namespace {

// With no fixed columns, column 0 holds data like the others; the slip number is read from there.
ui::FlexGrid* ListGrid(QWidget* parent, const char* name) {
    auto* grid = new ui::FlexGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetFixedCols(0);
    grid->SetEditable(false);
    return grid;
}

// Headings and widths of an empty list, then the answer's rows as they come: as many columns as the list shows,
// a date column in the station's date format.
void ShowList(ui::FlexGrid& grid, const QStringList& headings, const QList<int>& widths, const db::Recordset& rows,
              int dateColumn = -1) {
    ui::FlexGrid::BulkFill bulk(grid);
    grid.clear();
    grid.SetCols(int(headings.size()));
    // Row 0 is the heading, and row 1 stays blank when there are no records. The windows read row
    // 1 without first asking whether the list is empty.
    grid.SetRows(2);
    for (int c = 0; c < headings.size(); ++c) {
        grid.SetTextMatrix(0, c, headings[c]);
        if (c < widths.size()) grid.SetColWidth(c, widths[c]);
    }
    if (rows.Empty()) return;
    // The smaller count wins: 10 fields under 8 headings fill 8 columns, while a narrower answer
    // leaves the last columns blank.
    const int fields = std::min(rows.FieldCount(), int(headings.size()));
    grid.SetRows(int(rows.RecordCount()) + 1);
    for (qsizetype r = 0; r < rows.RecordCount(); ++r) {
        const auto& row = rows.RowAt(r);
        // A null becomes empty text, and an empty date stays empty instead of being parsed. The
        // default dateColumn of -1 matches no column.
        for (int f = 0; f < fields; ++f) {
            const QVariant& v = row[size_t(f)];
            const QString value = v.isNull() ? QString() : v.toString();
            grid.SetTextMatrix(int(r) + 1, f,
                               f == dateColumn && !value.isEmpty()
                                   ? text::FormatDateTime(text::StoredDateTime(value))
                                   : value);
        }
    }
}

// Places every box of a window not shown yet, frames and all, so that its grids have their real widths.
void LayOutHidden(QWidget& window) {
    // A window not yet shown has not applied its layouts, so they are forced here. The outer
    // layout goes first, because the frames need their own size before they can divide it.
    if (window.layout()) window.layout()->activate();
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->layout()) w->layout()->activate();
}

// The order follows the fields of the item query. The code must stay in column 1, where the
// handlers read it.
QStringList ItemHeadings(bool medicines) {
    return medicines ? QStringList{QStringLiteral("Drug Name"), QStringLiteral("Drug Code"), QStringLiteral("Quantity")}
                     : QStringList{QStringLiteral("Supply Name"), QStringLiteral("Item Code"),
                                   QStringLiteral("Quantity")};
}

// A grid 10000 twips wide gives 6000 for the name and 2000 each for code and quantity.
QList<int> ItemWidths(const ui::FlexGrid& grid) {
    const int fifth = int(std::lround(ui::PixelsToTwips(grid.width()) / 5.0));
    return {3 * fifth, fifth, fifth};
}

// The date, who issued or returned, the kind, quantity and amount; the reference, name and code stay hidden.
QList<int> DetailWidths(const ui::FlexGrid& grid) {
    // At 10000 twips a fifth is 2000, so the widths are 2000, 0, 4000, 0, 0, 2000 and 2000. The
    // remainder for the amount is 0, less than a fifth, so that column gets 2000 as well. Columns
    // of width zero are still filled.
    const int width = ui::PixelsToTwips(grid.width()), fifth = int(std::lround(width / 5.0));
    return {fifth, 0, 2 * fifth, 0, 0, fifth, fifth, std::max(fifth, width - 5 * fifth)};
}

// NetIssued and its callers address these columns by number: 5 is the kind, 6 the quantity, 7 the
// amount. A change of order here or in the query must be carried over to them.
QStringList DetailHeadings() {
    return {QStringLiteral("Trans. Date"), QStringLiteral("Ref. #"),      QStringLiteral("Issued by"),
            QStringLiteral("Item Code"),   QStringLiteral("Location"),    QStringLiteral("Transaction"),
            QStringLiteral("Quantity"),    QStringLiteral("Amount")};
}

} // namespace

// The account's posting lines through the drug catalogue, as the ledger and the slip picker read them.
db::Recordset PostedLines(bool supplies, const QString& idNum, const QVariant& mode, const QString& itemCode,
                          const QString& reference, const QString& locationID) {
    // The local pointer keeps the catalogue alive during the call. The first argument means
    // supplies, so a caller holding a medicines flag has to negate it.
    const std::shared_ptr<components::clsDrug> drug =
        modGlobals::StationDrugCatalogue();
    return supplies ? drug->ListPostedCSR(idNum, mode, itemCode, reference, locationID)
                    : drug->ListPostedDrugs(idNum, mode, itemCode, reference, locationID);
}

namespace {

// The placeholders are bound by position: account, mode, item code, charge slip, location. Both
// calls use the same order, so only the procedure name differs.
QString ProcedureCall(bool supplies) {
    return supplies ? QStringLiteral("INVENTORY..Drug_ListPostedCSR ?, ?, ?, ?, ?")
                    : QStringLiteral("INVENTORY..Drug_ListPostedDrugs ?, ?, ?, ?, ?");
}

// The returned row has no parent; the caller must add it to a layout, which then owns it.
QHBoxLayout* Buttons(QPushButton* ok, QPushButton* cancel) {
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setToolTip(QStringLiteral("OK"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setToolTip(QStringLiteral("Cancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace

void HighlightCurrentCell(ui::FlexGrid& grid, bool active) {
    if (grid.Rows() < 1 || grid.Row() < 0 || grid.Col() < 0) return;
    grid.SetCellBackColor(grid.Row(), grid.Col(), active ? ui::vbInfoBackground : ui::vbWindowBackground);
    grid.SetCellForeColor(grid.Row(), grid.Col(), ui::vbWindowText);
}

// The coordinates come from currentCellChanged, which passes -1 when there was no earlier cell.
// After a refill they can also lie past the end: row 8 of a list that now has 4 rows is ignored.
void UnhighlightCell(ui::FlexGrid& grid, int row, int col) {
    if (row < 0 || col < 0 || row >= grid.Rows() || col >= grid.Cols()) return;
    grid.SetCellBackColor(row, col, ui::vbWindowBackground);
}

// Keeps two sums and subtracts them: an "Issued" line of 10 and a "Returned" line of 3 or -3 both
// give 7.
double NetIssued(const ui::FlexGrid& details, int column) {
    double issued = 0, other = 0;
    for (int r = 1; r < details.Rows(); ++r) {
        // Commas go first, so 1,250.00 is read as 1250. The sign is dropped because the kind in
        // column 5 decides which sum the line joins.
        const double value = std::fabs(text::Val(details.TextMatrix(r, column).remove(u',')));
        (Trim(details.TextMatrix(r, 5)) == QStringLiteral("Issued") ? issued : other) += value;
    }
    return issued - other;
}

// ---- by item, slip and line ----

frmIssuedMedsByDrugs::frmIssuedMedsByDrugs(QWidget* parent)
    : QDialog(parent), Frame1(new QGroupBox(QStringLiteral("&List of Issued Medicines"), this)),
      flexMSHIssuedMeds(ListGrid(this, "flexMSHIssuedMeds")), flexMSHCSlip(ListGrid(this, "flexMSHCSlip")),
      flexMSHDetails(ListGrid(this, "flexMSHDetails")), cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("E&xit"), this)) {
    setObjectName(QStringLiteral("frmIssuedMedsByDrugs"));
    resize(ui::TwipsToPixels(11000), ui::TwipsToPixels(7000));
    (new QVBoxLayout(Frame1))->addWidget(flexMSHIssuedMeds);
    auto* slips = new QGroupBox(QStringLiteral("&Charge Slip"), this);
    (new QVBoxLayout(slips))->addWidget(flexMSHCSlip);
    auto* details = new QGroupBox(QStringLiteral("&Details"), this);
    (new QVBoxLayout(details))->addWidget(flexMSHDetails);
    auto* top = new QHBoxLayout;
    top->addWidget(Frame1, 3);
    top->addWidget(slips, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(details, 2);
    layout->addLayout(Buttons(cmdOK, cmdCancel));
    setTabOrder(flexMSHIssuedMeds, flexMSHCSlip);

    connect(flexMSHIssuedMeds, &QTableWidget::currentCellChanged, this,
            [this](int, int, int oldRow, int oldCol) {
                UnhighlightCell(*flexMSHIssuedMeds, oldRow, oldCol);
                ItemEntered();
            });
    connect(flexMSHCSlip, &QTableWidget::currentCellChanged, this, [this](int, int, int oldRow, int oldCol) {
        UnhighlightCell(*flexMSHCSlip, oldRow, oldCol);
        SlipEntered();
    });
    // Goes through the button, so that the pick is built in one place only.
    connect(flexMSHCSlip, &QTableWidget::cellDoubleClicked, this, [this] { cmdOK->click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Row() can be 0 on the heading or -1 with no current cell; both fall back to row 1, the
        // first data row.
        picked_.ItemCode = flexMSHIssuedMeds->TextMatrix(std::max(flexMSHIssuedMeds->Row(), 1), 1);
        picked_.ChargeSlip = flexMSHCSlip->TextMatrix(std::max(flexMSHCSlip->Row(), 1), 0);
        // The totals come from the details grid, so they fit this pick only because SlipEntered
        // reloads the grid on each change of item or slip.
        picked_.IssuedQuantity = IssuedQty();
        picked_.IssuedAmount = IssuedAmount();
        // An empty list hands back nothing rather than a heading.
        if (Trim(picked_.ItemCode).isEmpty() || Trim(picked_.ChargeSlip).isEmpty()) picked_ = IssuedPick{};
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        picked_ = IssuedPick{};
        reject();
    });
}

db::Recordset frmIssuedMedsByDrugs::List(const QString& mode, const QString& itemCode,
                                         const QString& chargeSlip) const {
    // CSRMode chooses the procedure and DrugsOrCSR only the wording, so the opener has to set the
    // two to agree. Mode 5 is used for the items, 4 for the slips of one item, and 3 for the lines
    // of one item on one slip.
    return modGlobals::Db().Open(ProcedureCall(CSRMode), {IdNum, mode, itemCode, chargeSlip, LocationID});
}

void frmIssuedMedsByDrugs::Form_Load() {
    const QString caption =
        DrugsOrCSR ? QStringLiteral("Issued Medicines by Drug Name") : QStringLiteral("Issued Supplies by Item Name");
    setWindowTitle(caption);
    Frame1->setTitle(caption);
    picked_ = IssuedPick{};
    LayOutHidden(*this); // the lists' widths are shares of their laid-out grids
    ShowList(*flexMSHIssuedMeds, ItemHeadings(DrugsOrCSR), ItemWidths(*flexMSHIssuedMeds),
             List(QStringLiteral("5"), QString(), QString()));
    flexMSHIssuedMeds->setFocus();
    flexMSHIssuedMeds->setCurrentCell(1, 0);
    // Called directly too, because currentCellChanged is not emitted when cell (1, 0) was already
    // current.
    ItemEntered();
}

// Starts the cascade through LoadCSlip, SlipEntered and LoadDetails, so all three lists agree when
// it returns.
void frmIssuedMedsByDrugs::ItemEntered() {
    HighlightCurrentCell(*flexMSHIssuedMeds, true);
    LoadCSlip(flexMSHIssuedMeds->TextMatrix(std::max(flexMSHIssuedMeds->Row(), 1), 1));
}

void frmIssuedMedsByDrugs::SlipEntered() {
    HighlightCurrentCell(*flexMSHCSlip, true);
    LoadDetails(flexMSHIssuedMeds->TextMatrix(std::max(flexMSHIssuedMeds->Row(), 1), 1),
                flexMSHCSlip->TextMatrix(std::max(flexMSHCSlip->Row(), 1), 0));
}

void frmIssuedMedsByDrugs::LoadCSlip(const QString& itemCode) {
    // Refilling can move the current cell, and SlipEntered would then run on a half-filled list.
    // Signals stay blocked until the method ends, and SlipEntered is called once by hand.
    const QSignalBlocker quiet(flexMSHCSlip);
    ShowList(*flexMSHCSlip, {QStringLiteral("Charge Slip #")}, {ui::PixelsToTwips(flexMSHCSlip->width())},
             Trim(itemCode).isEmpty() ? db::Recordset() : List(QStringLiteral("4"), itemCode, QString()));
    flexMSHCSlip->setCurrentCell(1, 0);
    SlipEntered();
}

// If either code is blank no query runs and the old lines are cleared, so they cannot be counted
// for another pick.
void frmIssuedMedsByDrugs::LoadDetails(const QString& itemCode, const QString& chargeSlip) {
    ShowList(*flexMSHDetails, DetailHeadings(), DetailWidths(*flexMSHDetails),
             Trim(itemCode).isEmpty() || Trim(chargeSlip).isEmpty()
                 ? db::Recordset()
                 : List(QStringLiteral("3"), itemCode, chargeSlip),
             0);
}

double frmIssuedMedsByDrugs::IssuedQty() const { return NetIssued(*flexMSHDetails, 6); }
double frmIssuedMedsByDrugs::IssuedAmount() const { return NetIssued(*flexMSHDetails, 7); }

// ---- the items of one slip ----

frmIssuedMeds::frmIssuedMeds(QWidget* parent)
    : QDialog(parent), flexMSHIssuedMeds(ListGrid(this, "flexMSHIssuedMeds")),
      flexMSHDetails(ListGrid(this, "flexMSHDetails")), cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("E&xit"), this)) {
    setObjectName(QStringLiteral("frmIssuedMeds"));
    resize(ui::TwipsToPixels(10000), ui::TwipsToPixels(6500));
    auto* items = new QGroupBox(QStringLiteral("&List of Issued Medicines"), this);
    (new QVBoxLayout(items))->addWidget(flexMSHIssuedMeds);
    auto* details = new QGroupBox(QStringLiteral("&Details"), this);
    (new QVBoxLayout(details))->addWidget(flexMSHDetails);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(items, 3);
    layout->addWidget(details, 2);
    layout->addLayout(Buttons(cmdOK, cmdCancel));
    connect(flexMSHIssuedMeds, &QTableWidget::currentCellChanged, this, [this](int, int, int oldRow, int oldCol) {
        UnhighlightCell(*flexMSHIssuedMeds, oldRow, oldCol);
        HighlightCurrentCell(*flexMSHIssuedMeds, true);
        LoadDetails(flexMSHIssuedMeds->TextMatrix(std::max(flexMSHIssuedMeds->Row(), 1), 1), ReferenceNumber);
    });
    connect(flexMSHIssuedMeds, &QTableWidget::cellDoubleClicked, this, [this] { cmdOK->click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        const int row = std::max(flexMSHIssuedMeds->Row(), 1);
        ItemID = flexMSHIssuedMeds->TextMatrix(row, 1);
        // The quantity is the item list's own figure, while the amount is netted from the detail
        // lines, which must already belong to this row.
        IssuedQuantity = text::Val(flexMSHIssuedMeds->TextMatrix(row, 2).remove(u','));
        Amount = NetIssued(*flexMSHDetails, 7);
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ItemID.clear();
        IssuedQuantity = 0;
        Amount = 0;
        reject();
    });
}

db::Recordset frmIssuedMeds::List(const QString& mode, const QString& itemCode) const {
    return PostedLines(!DrugsOrCSR, Trim(IdNum), mode, Trim(itemCode), Trim(ReferenceNumber), QString());
}

void frmIssuedMeds::Form_Load() {
    setWindowTitle(DrugsOrCSR ? QStringLiteral("Issued Medicines") : QStringLiteral("Issued Supplies"));
    LayOutHidden(*this); // the lists' widths are shares of their laid-out grids
    ItemID.clear();
    IssuedQuantity = 0;
    Amount = 0;
    {
        // Holds back the change handler while the list is filled and row 1 selected. The block
        // ends here so that later moves by the user load details again.
        const QSignalBlocker quiet(flexMSHIssuedMeds);
        ShowList(*flexMSHIssuedMeds, ItemHeadings(DrugsOrCSR), ItemWidths(*flexMSHIssuedMeds),
                 List(QStringLiteral("5"), QString()));
        flexMSHIssuedMeds->setCurrentCell(1, 0);
    }
    flexMSHIssuedMeds->setFocus();
    // The silenced handler did not run, so its highlight and its loading of details are done here.
    // A blank row 1 leads to empty details without a query.
    HighlightCurrentCell(*flexMSHIssuedMeds, true);
    LoadDetails(flexMSHIssuedMeds->TextMatrix(1, 1), ReferenceNumber);
}

void frmIssuedMeds::LoadDetails(const QString& itemCode, const QString& referenceNumber) {
    ShowList(*flexMSHDetails, DetailHeadings(), DetailWidths(*flexMSHDetails),
             Trim(itemCode).isEmpty() ? db::Recordset()
                                      : PostedLines(!DrugsOrCSR, Trim(IdNum), QStringLiteral("3"), Trim(itemCode),
                                                    referenceNumber, QString()),
             0);
}

} // namespace pharmacy
