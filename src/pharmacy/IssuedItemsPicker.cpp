/*
 * Shows the issued lines of an account in a table and hands back the one chosen. Fill runs the
 * query and writes formatted texts into the cells; Picked later parses those same texts back into
 * numbers, so the display format and the parsing must change together. The table's current row is
 * the only record of the choice, whether it was set by Fill, by Choose or by the user.
 */
#include "pharmacy/IssuedItemsPicker.h"
#include "components/FamilyComponents.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Units.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pharmacy {

namespace {
// The headings, the cell array in Fill and the reads in Picked and Choose all follow this order;
// colCount stays last so that it equals the number of columns.
enum { colSlip, colCode, colDescription, colIssued, colAmount, colCount };
}

IssuedItemsPicker::IssuedItemsPicker(QWidget* parent)
    : QDialog(parent), lstItems(new QTableWidget(this)), cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      cmdExit(new QPushButton(QStringLiteral("E&xit"), this)) {
    setObjectName(QStringLiteral("IssuedItemsPicker"));
    resize(ui::TwipsToPixels(9600), ui::TwipsToPixels(5200));
    lstItems->setObjectName(QStringLiteral("lstItems"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    lstItems->setColumnCount(colCount);
    lstItems->setHorizontalHeaderLabels({QStringLiteral("Charge Slip"), QStringLiteral("Code"),
                                         QStringLiteral("Description"), QStringLiteral("Qty. Issued"),
                                         QStringLiteral("Amount")});
    lstItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lstItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstItems->verticalHeader()->hide();
    lstItems->horizontalHeader()->setSectionResizeMode(colDescription, QHeaderView::Stretch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstItems);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // Without a current row OK does nothing and the dialog stays open.
        if (lstItems->currentRow() >= 0) accept();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the OK button, so a double click meets the same check.
    connect(lstItems, &QTableWidget::cellDoubleClicked, this, [this] { cmdOK->click(); });
}

void IssuedItemsPicker::Fill(const QString& idNum, const QString& chargeSlip, bool supplies) {
    db::Recordset rs = components::clsIssuedMedicines::IssuedLines(modGlobals::Db(), idNum, supplies, chargeSlip);
    // The old lines go only after the query has returned; if it throws, the earlier list is still
    // shown.
    lstItems->setRowCount(0);
    for (; !rs.Eof(); rs.MoveNext()) {
        const int row = lstItems->rowCount();
        lstItems->insertRow(row);
        const QString cells[colCount] = {
            rs.Fields(QStringLiteral("RefNum")).Text(), rs.Fields(QStringLiteral("ItemID")).Text(),
            rs.Fields(QStringLiteral("Description")).Text(),
            QString::number(rs.Fields(QStringLiteral("Issued")).Double(), 'g', 15),
            text::FormatNumber(rs.Fields(QStringLiteral("Amount")).Double(), u"###,###,##0.00")};
        for (int c = 0; c < colCount; ++c)
            lstItems->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    // Preselects the first line so that OK works at once. An empty list has no current row.
    if (lstItems->rowCount() > 0) lstItems->selectRow(0);
}

IssuedPick IssuedItemsPicker::Picked() const {
    IssuedPick pick;
    const int row = lstItems->currentRow();
    if (row < 0) return pick;
    pick.ChargeSlip = lstItems->item(row, colSlip)->text();
    pick.ItemCode = lstItems->item(row, colCode)->text();
    pick.IssuedQuantity = text::Val(lstItems->item(row, colIssued)->text());
    // Amounts are shown with thousands separators, so the commas come out before parsing:
    // "1,234.50" becomes 1234.5.
    pick.IssuedAmount = text::Val(lstItems->item(row, colAmount)->text().remove(u','));
    return pick;
}

bool IssuedItemsPicker::Choose(const QString& chargeSlip, const QString& itemCode) {
    // Compares whole texts, case included. Without a match the earlier selection stays.
    for (int row = 0; row < lstItems->rowCount(); ++row)
        if (lstItems->item(row, colSlip)->text() == chargeSlip && lstItems->item(row, colCode)->text() == itemCode) {
            lstItems->selectRow(row);
            return true;
        }
    return false;
}

} // namespace pharmacy
