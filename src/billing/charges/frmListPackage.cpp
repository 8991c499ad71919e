/*
 * Lets the user pick one package, leave out items and copy the rest into the caller's charge grid.
 * Form_Load lists the packages; choosing one by click or arrow key runs LoadPackageItems, which
 * fills the item list and may set status 2, left out, on items short of stock. A click on an item
 * switches its status, and Accept copies the rows with status 1. The remembered package row and
 * the enabled state of the Accept button tie the steps together: a package must have loaded before
 * it can be accepted.
 */
#include "billing/charges/frmListPackage.h"
#include "billing/charges/frmSpecimenEntry.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace packagelist {

const QString kPackageNotice = QStringLiteral("Notification");
constexpr quint32 kRed = 255;
// The argument of the package procedures that names the unit's kind of package.
constexpr int kIntensiveCarePackages = 4;

// Charge grid columns the rows of a package fill.
enum ChargeColumn { chgNumber, chgDept, chgCode, chgDescription, chgQty, chgUnitPrice, chgAmount, chgLocation,
                    // The values count up from 0 by position, so chgARCode is 8 and chgPackageID
                    // 15. They index the caller's charge grid directly: a name inserted or moved
                    // here shifts the later columns Accept writes.
                    chgARCode, chgLookedUpPrice, chgPackagePrice, chgPSI, chgInitial, chgLast, chgTank, chgPackageID,
                    chgFixRate, chgLabSection, chgDosageID };

void PackageNotice(const QString& text, ui::Icon icon, const QString& title = kPackageNotice) {
    ui::MsgBox(text, ui::Buttons::OKOnly, title, icon);
}

// A picture that answers a click.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString& text, QWidget* parent, std::function<void()> onClick)
        : QLabel(text, parent), onClick_(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        if (onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

// Any other status gives a null icon, which removes a mark set earlier. The legend takes its
// pictures from here too, so they match those in the list.
QIcon MarkIcon(const QString& status) {
    if (status == u"1") return qApp->style()->standardIcon(QStyle::SP_DialogApplyButton);
    if (status == u"2") return qApp->style()->standardIcon(QStyle::SP_DialogCancelButton);
    return QIcon();
}

// The two lists may differ in length: Form_Load gives three headings and four widths, so column 3
// gets a width but no heading text.
void Headings(ui::FlexGrid* grid, const QStringList& headings, const QList<int>& widths) {
    for (int c = 0; c < headings.size(); ++c)
        grid->SetTextMatrix(0, c, headings[c]);
    for (int c = 0; c < widths.size(); ++c)
        grid->SetColWidth(c, widths[c]);
}

// The rows of an answer into a grid from row 1, its columns from column 1.
int Fill(ui::FlexGrid* grid, db::Recordset& rs, int cols) {
    if (rs.Empty()) return 0;
    grid->SetRows(static_cast<int>(rs.RecordCount()) + 1);
    const ui::FlexGrid::BulkFill bulk(*grid);
    // Column 0 is not filled, so at most cols - 1 fields fit: with cols 4, fields 0 to 2 land in
    // columns 1 to 3 and further fields are dropped.
    for (int r = 1; !rs.Eof(); rs.MoveNext(), ++r)
        for (int f = 0; f < std::min(rs.FieldCount(), cols - 1); ++f)
            grid->SetTextMatrix(r, f + 1, rs.Fields(f).Text());
    return static_cast<int>(rs.RecordCount());
}

void SetRowBold(ui::FlexGrid* grid, int row, bool bold) {
    for (int c = 1; c < grid->Cols(); ++c) {
        if (QTableWidgetItem* item = grid->item(row, c)) {
            QFont font = item->font();
            font.setBold(bold);
            item->setFont(font);
        }
    }
}

// The list of packages: a package the nurse reaches with the arrow keys is chosen as a click chooses it, so the
// items shown and the package Accept tags them with are always the package the list shows.
class PackageList : public ui::FlexGrid {
public:
    PackageList(QWidget* parent, std::function<void()> chosenByKey)
        : ui::FlexGrid(parent), chosenByKey_(std::move(chosenByKey)) {}

protected:
    // The base class moves the cursor first, so comparing the row before and after tells whether
    // the key changed it. A key that stays on the row must not call back: that would load the
    // package again and repeat its stock notices and specimen windows.
    void keyPressEvent(QKeyEvent* e) override {
        const int before = currentRow();
        ui::FlexGrid::keyPressEvent(e);
        if (currentRow() != before && chosenByKey_) chosenByKey_();
    }

private:
    std::function<void()> chosenByKey_;
};

// A whole number of the answer, halves to the even neighbour.
int WholeNumber(double value) {
    return static_cast<int>(text::Round(value));
}

} // namespace packagelist
using namespace packagelist;

frmListPackage::frmListPackage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmListPackage"));
    setWindowTitle(QStringLiteral("ICU PACKAGES"));
    const char* info[3] = {"LIST OF PACKAGES", "", ""};
    for (int i = 0; i < 3; ++i) {
        lblInfo[i] = new QLabel(QString::fromLatin1(info[i]), this);
        lblInfo[i]->setObjectName(QStringLiteral("lblInfo_%1").arg(i));
    }
    lblInfo[0]->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    lblInfo[1]->setStyleSheet(QStringLiteral("font-weight: bold; color: #800000;"));
    mshflexPackage = new PackageList(this, [this] { mshflexPackage_Click(); });
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->setSelectionBehavior(QAbstractItemView::SelectRows);

    const char* captions[2] = {"&Close", "Accept "};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Otherwise Enter pressed in the dialog could trigger one of these buttons, closing it or
        // accepting a package.
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    cmdOption[1]->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
        imgLegend[i] = new ClickLabel(QString(), this, [this, i] { imgLegend_Click(i); });
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend_%1").arg(i));
    }
    imgLegend[0]->setPixmap(MarkIcon(QStringLiteral("1")).pixmap(16, 16));
    imgLegend[1]->setPixmap(MarkIcon(QStringLiteral("2")).pixmap(16, 16));
    imgLegend[2]->setText(QStringLiteral("Exit"));
    imgLegend[2]->setToolTip(QStringLiteral("Exit"));

    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("LEGEND:"), this));
    legend->addWidget(imgLegend[0]);
    legend->addWidget(new QLabel(QStringLiteral("Selected Item"), this));
    legend->addWidget(imgLegend[1]);
    legend->addWidget(new QLabel(QStringLiteral("Un-used Item"), this));
    legend->addStretch();
    legend->addWidget(imgLegend[2]);
    auto* left = new QVBoxLayout;
    left->addWidget(lblInfo[0]);
    left->addWidget(mshflexPackage, 1);
    left->addWidget(new QLabel(QStringLiteral("Guideline:"), this));
    auto* guide = new QLabel(QStringLiteral("Click on the List of Packages to view the details."), this);
    guide->setWordWrap(true);
    left->addWidget(guide);
    auto* right = new QVBoxLayout;
    right->addWidget(lblInfo[1]);
    right->addWidget(mshflexPackageItems, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblInfo[2]);
    bottom->addStretch();
    bottom->addWidget(cmdOption[1]);
    bottom->addWidget(cmdOption[0]);
    right->addLayout(legend);
    right->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 5);
    resize(1000, 520);

    connect(mshflexPackage, &QTableWidget::cellClicked, this, [this] { mshflexPackage_Click(); });
    connect(mshflexPackageItems, &QTableWidget::cellClicked, this, [this] { mshflexPackageItems_Click(); });
}

QString frmListPackage::Item(int row, int col) const {
    // Before a package is chosen the items list has none of its columns: a cell it does not have reads empty.
    if (row >= mshflexPackageItems->Rows() || col >= mshflexPackageItems->Cols()) return QString();
    return mshflexPackageItems->TextMatrix(row, col);
}

// The fourth column has width 0: it carries the third field of the answer, which
// mshflexPackage_Click shows as the gross.
void frmListPackage::Form_Load() {
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    mshflexPackage->clear();
    mshflexPackage->SetCols(4);
    mshflexPackage->SetRows(2);
    // The code column is wide enough for the unit's codes ("ICU-VENT") in the screen's font.
    Headings(mshflexPackage, {QString(), QStringLiteral("Code"), QStringLiteral("Description")}, {0, 1100, 2900, 0});
    try {
        db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Get_AdmPackages ?"), {kIntensiveCarePackages});
        mshflexPackage->setEnabled(Fill(mshflexPackage, rs, 4) > 0);
        LoadHospitalSettings();
    } catch (const std::exception& e) {
        // Also reached when LoadHospitalSettings fails after the list was filled, so no package
        // can be opened then either.
        mshflexPackage->setEnabled(false);
        ShowErrorMessage(e);
    }
}

// Chooses the package under the cursor. The captions stay blank while the items load, since that
// can stop on notices and specimen windows, and are filled afterwards.
void frmListPackage::mshflexPackage_Click() {
    const int row = mshflexPackage->Row();
    if (row < 1 || Trim(mshflexPackage->TextMatrix(row, 1)).isEmpty()) return;
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // Set before the load, which has the last word: it disables Accept for an empty package, or
    // for one short of stock where the station refuses those.
    cmdOption[1]->setEnabled(true);
    try {
        LoadPackageItems(mshflexPackage->TextMatrix(row, 1));
    } catch (const std::exception& e) {
        cmdOption[1]->setEnabled(false);
        ShowErrorMessage(e);
    }
    // Kept apart from the grid's cursor, because Accept reads the package code from this row. It
    // is set after a failed load too, but Accept is disabled then.
    chosenPackageRow_ = row;
    lblInfo[1]->setText(u'(' + mshflexPackage->TextMatrix(row, 1) + u')' + mshflexPackage->TextMatrix(row, 2));
    lblInfo[2]->setText(QStringLiteral("Gross: ") + Trim(mshflexPackage->TextMatrix(row, 3)));
    const ui::FlexGrid::BulkFill bulk(*mshflexPackage);
    for (int r = 0; r < mshflexPackage->Rows(); ++r) {
        const bool chosen = r == row;
        SetRowBold(mshflexPackage, r, chosen);
        if (r >= 1) mshflexPackage->SetRowForeColor(r, chosen ? kRed : ui::vbWindowText);
    }
}

// Rebuilds the item list for one package. Errors are left to mshflexPackage_Click, which disables
// Accept, so a half-checked list cannot be accepted.
void frmListPackage::LoadPackageItems(const QString& PackageID) {
    const clsParameters& station = clsParameters::Shared();
    ui::FlexGrid* items = mshflexPackageItems;
    items->clear();
    items->SetCols(itemCols);
    items->SetRows(2);
    // Either setting stops marking by hand. mshflexPackageItems_Click tests the same two, so the
    // hidden mark column and the ignored clicks must change together.
    const bool noMarks = station.AllowExcludePackageItems || station.NoPackageItemExclude;
    // A hidden price column still holds the amounts, from which Accept works out the unit price.
    Headings(items,
             {QString(), QString(), QStringLiteral("Code"), QStringLiteral("Revenue"), QStringLiteral("Description"),
              QStringLiteral("Qty"), QStringLiteral("Amt"), QStringLiteral("Location"), QString(),
              QStringLiteral("Specimen"), QString()},
             {0, noMarks ? 0 : 350, 1000, 900, 3500, 500, station.HidePackageItemPrice ? 0 : 900, 0, 0, 1000, 0});
    db::Recordset rs =
        Db().Open(QStringLiteral("STATION..sp_Get_ADMPackage_Items ?, ?"), {Trim(PackageID), kIntensiveCarePackages});
    const int count = Fill(items, rs, itemCols);
    items->setEnabled(count > 0);
    cmdOption[1]->setEnabled(count > 0);
    if (count == 0) return;

    bool shortPackage = false;
    frmSpecimenEntry specimens(this);
    for (int r = 1; r < items->Rows(); ++r) {
        // The setting is tested first, so ShortOfStock neither queries nor shows its notice when
        // it is off. Status 2 keeps the item out of Accept; with DontAllowINCPackage a single
        // short item bars the whole package.
        if (AllowZeroOnHand && ShortOfStock(r)) {
            items->SetTextMatrix(r, itemStatus, QStringLiteral("2"));
            if (station.DontAllowINCPackage) shortPackage = true;
        }
        if (AllowOPDShowLabSpecimen && Item(r, itemRevenue) == u"LB") {
            specimens.ItemID = Item(r, itemCode);
            specimens.LoadData();
            if (specimens.Morethan1()) ui::ShowModal(specimens);
            // The specimen comes back through a shared variable. It is emptied once copied, or the
            // next laboratory item could take over this one's specimen.
            items->SetTextMatrix(r, itemSpecimen, billing::PackageItemSpecimen);
            billing::PackageItemSpecimen.clear();
            items->SetTextMatrix(r, itemLabSection, GetLabSectionID(Item(r, itemCode)));
        }
        items->SetRowHeight(r, 280);
        MarkItem(r);
    }
    items->SetRow(items->Rows() - 1);
    items->SetCol(itemMark);
    if (station.DontAllowINCPackage) cmdOption[1]->setEnabled(!shortPackage);
}

void frmListPackage::MarkItem(int row) {
    // A cell never written has no item to carry an icon; writing its own text back creates one.
    QTableWidgetItem* mark = mshflexPackageItems->item(row, itemMark);
    if (!mark) {
        mshflexPackageItems->SetTextMatrix(row, itemMark, Item(row, itemMark));
        mark = mshflexPackageItems->item(row, itemMark);
    }
    if (mark) mark->setIcon(MarkIcon(Trim(Item(row, itemStatus))));
}

// Shows the notice itself, so callers only act on the answer. Equal is enough: a quantity of 5
// passes with 5 on hand and is short with 4.
bool frmListPackage::ShortOfStock(int row) {
    // Without a location there is no stock to compare with, so the item passes. The lookup has to
    // come first, as RevenueLocationID is read right after it.
    if (!GetRevenueLocationID(Trim(Item(row, itemRevenue)))) return false;
    const int onHand = GetOnHand(RevenueLocationID, Item(row, itemCode));
    if (Val(Item(row, itemQty)) <= onHand) return false;
    PackageNotice(QStringLiteral("There is no stock left for ") + ui::Isolated(Item(row, itemDescription)) +
               QStringLiteral(". The item will not be included in the request."),
           ui::Icon::Critical);
    return true;
}

// An item without a stock row counts as 0 on hand, so any positive quantity is short. Fractions
// are rounded to whole units: 7.6 on hand counts as 8 and covers a quantity of 8.
int frmListPackage::GetOnHand(const QString& LocationID, const QString& ItemID) {
    const db::Recordset rs = Db().Open(QStringLiteral("INVENTORY..Drug_Invent ?, ?"), {LocationID, ItemID});
    return rs.Eof() ? 0 : WholeNumber(rs.Fields(QStringLiteral("OnHand")).Double());
}

QString frmListPackage::GetLabSectionID(const QString& ItemID) {
    const db::Recordset rs = Db().Open(
        QStringLiteral("Select isnull(LabSectionID,'') LabSectionID from Build_File..tbcoLabExam where LabExamID = ?"),
        {ItemID});
    return rs.Eof() ? QString() : Trim(rs.Fields(QStringLiteral("LabSectionID")).Text());
}

// Switches the clicked item between taken and left out: status 1 becomes 2, and any other status
// becomes 1.
void frmListPackage::mshflexPackageItems_Click() {
    const clsParameters& station = clsParameters::Shared();
    if (station.AllowExcludePackageItems || station.NoPackageItemExclude) return;
    const int row = mshflexPackageItems->Row();
    if (row < 1) return;
    const ui::FlexGrid::BulkFill bulk(*mshflexPackageItems);
    // A database failure while checking one item leaves the click to the steps after it.
    try {
        // The 1 set here is turned into 2 by the switch below. An item left out for want of stock
        // goes 2, 1, 2 and so stays out, however often it is clicked, while the stock is short.
        if (AllowZeroOnHand && ShortOfStock(row)) mshflexPackageItems->SetTextMatrix(row, itemStatus, QStringLiteral("1"));
    } catch (const std::exception&) {
    }
    if (Trim(Item(row, itemCode)).isEmpty()) {
        ui::MsgBox(QStringLiteral("No Items To Select."), ui::Buttons::OKOnly, QString(), ui::Icon::Information);
        return;
    }
    const bool wasSelected = Trim(Item(row, itemStatus)) == u"1";
    mshflexPackageItems->SetTextMatrix(row, itemStatus, wasSelected ? QStringLiteral("2") : QStringLiteral("1"));
    MarkItem(row);
    mshflexPackageItems->SetRowForeColor(row, wasSelected ? kRed : ui::vbWindowText);
    mshflexPackageItems->SetRow(row);
}

// Only status 2 counts as left out: statuses 2, 2, 1 give left = 1 and false, while 2, 2, 2 give
// true.
bool frmListPackage::NoItemSelected() const {
    int left = 0;
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r) {
        if (Trim(Item(r, itemStatus)) != u"2") ++left;
    }
    return left < 1;
}

// PackageID must come trimmed, as Accept passes it, because the grid's text is trimmed before the
// exact comparison.
bool frmListPackage::IsPackageAlreadyAdded(const QString& PackageID) const {
    for (int r = 1; r < SourceGrid->Rows(); ++r)
        if (Trim(SourceGrid->TextMatrix(r, chgPackageID)) == PackageID) return true;
    return false;
}

void frmListPackage::cmdOption_Click(int Index) {
    if (Index == 0) {
        reject();
        return;
    }
    if (Index == 1) {
        try {
            // accept() is the last step in there, so an error leaves the dialog open.
            Accept();
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
        }
    }
}

// The index is not needed: nothing was written to the charge grid yet, so leaving has nothing to
// undo.
void frmListPackage::imgLegend_Click(int) {
    reject();
}

// Copies the taken items into the charge grid. The refusals all come before the first write, so a
// refused package leaves the charges as they were and the dialog open for another choice.
void frmListPackage::Accept() {
    if (!SourceGrid) return;
    const clsParameters& station = clsParameters::Shared();
    if (NoItemSelected()) {
        PackageNotice(QStringLiteral("Please select package items."), ui::Icon::Critical);
        return;
    }
    // Row 1 stands for the whole slip: a department there without a package ID means that ordinary
    // charges were entered first.
    if (station.DontMixPackages && !SourceGrid->TextMatrix(1, chgDept).isEmpty() &&
        SourceGrid->TextMatrix(1, chgPackageID).isEmpty()) {
        PackageNotice(QStringLiteral("Please don't mix non-package and package items."), ui::Icon::Information);
        return;
    }
    // The package whose items are listed, never another row the cursor may rest on.
    const int packageRow = chosenPackageRow_;
    const QString packageID = packageRow >= 1 ? Trim(mshflexPackage->TextMatrix(packageRow, 1)) : QString();
    // Asked before the second mixing test, so choosing the slip's own package again brings the
    // notice that it was already added, not the one about mixing.
    if (IsPackageAlreadyAdded(packageID)) {
        PackageNotice(QStringLiteral("Package was previously added to the list of charges."), ui::Icon::Information);
        return;
    }
    if (station.DontMixPackages && !SourceGrid->TextMatrix(1, chgPackageID).isEmpty()) {
        PackageNotice(QStringLiteral("Please don't mix two or more packages in a single chargeslip."), ui::Icon::Information);
        return;
    }
    // A package item without a usable quantity cannot be priced per unit: the package is refused whole, so that
    // no part of it is charged.
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r) {
        if (Trim(Item(r, itemStatus)) != u"1") continue;
        const QString qty = Trim(Item(r, itemQty));
        if (!text::IsNumeric(qty) || Val(qty) <= 0) {
            PackageNotice(QStringLiteral("The quantity of ") + ui::Isolated(Trim(Item(r, itemDescription))) + QStringLiteral(" (") + qty +
                       QStringLiteral(") in this package is not valid. The package cannot be added; please ask the "
                                      "Admitting Department to correct the package."),
                   ui::Icon::Critical);
            return;
        }
    }
    for (int r = 1; r < mshflexPackageItems->Rows(); ++r) {
        if (Trim(Item(r, itemStatus)) != u"1") continue;
        // Row 1 takes an item only while its department is empty. The test is repeated for each
        // item, as the one before may have filled it.
        int target = 1;
        if (!Trim(SourceGrid->TextMatrix(1, chgDept)).isEmpty()) {
            const int last = SourceGrid->Rows() - 1;
            // The nurse's empty entry row at the end takes the item rather than staying behind as a gap.
            bool lastEmpty = true;
            // Starts at the department, so an entry row holding nothing but its number still
            // counts as empty. With rows 1 and 2 filled and such a row 3, the first item goes into
            // 3; the next finds 3 filled and gets a new row 4.
            for (int c = chgDept; c < SourceGrid->Cols() && lastEmpty; ++c)
                lastEmpty = Trim(SourceGrid->TextMatrix(last, c)).isEmpty();
            if (lastEmpty) {
                target = last;
            } else {
                SourceGrid->SetRows(SourceGrid->Rows() + 1);
                target = SourceGrid->Rows() - 1;
            }
        }
        // The item's amount covers its full quantity: 250 for 4 gives 62.5. The check above rules
        // out a division by zero. At fifteen significant digits 100 / 3 becomes 33.3333333333333;
        // the amount column takes the original figure, not a product, so this rounding does not
        // reach it.
        const QString unitPrice = QString::number(Val(Item(r, itemAmount)) / Val(Item(r, itemQty)), 'g', 15);
        // Rows() counts the heading row too: in a grid of 4 rows the last charge is number 3.
        SourceGrid->SetTextMatrix(target, chgNumber, u' ' + QString::number(SourceGrid->Rows() - 1));
        SourceGrid->SetTextMatrix(target, chgDept, Trim(Item(r, itemRevenue)));
        SourceGrid->SetTextMatrix(target, chgCode, Trim(Item(r, itemCode)));
        SourceGrid->SetTextMatrix(target, chgDescription, Trim(Item(r, itemDescription)));
        SourceGrid->SetTextMatrix(target, chgQty, Trim(Item(r, itemQty)));
        SourceGrid->SetTextMatrix(target, chgUnitPrice, unitPrice);
        SourceGrid->SetTextMatrix(target, chgAmount, Trim(Item(r, itemAmount)));
        SourceGrid->SetTextMatrix(target, chgLocation, Trim(Item(r, itemLocation)));
        // Blanked because a row 1 taken for its empty department may still hold text in these
        // columns.
        for (const int c : {chgARCode, chgLookedUpPrice, chgPSI, chgInitial, chgLast, chgTank})
            SourceGrid->SetTextMatrix(target, c, QString());
        SourceGrid->SetTextMatrix(target, chgPackagePrice, unitPrice);
        SourceGrid->SetTextMatrix(target, chgPackageID, packageID);
        // The item list's last column is a laboratory item's section and a medicine's dosage: each goes into the
        // slip's own column, so the save finds the dosage where it looks for it.
        if (Trim(Item(r, itemRevenue)) == u"LB")
            SourceGrid->SetTextMatrix(target, chgLabSection, Trim(Item(r, itemLabSection)));
        else
            SourceGrid->SetTextMatrix(target, chgDosageID, Trim(Item(r, itemLabSection)));
    }
    accept();
}

namespace billing {

void RegisterPackageList() {
    ui::RegisterWindow(QStringLiteral("frmListPackage"), [](const QVariantMap& inputs) {
        frmListPackage dialog;
        // The grids stay the caller's, and charges are written straight into SourceGrid. An input
        // that is missing or not a FlexGrid gives null, and Accept then returns without doing
        // anything.
        dialog.SourceGrid = dynamic_cast<ui::FlexGrid*>(inputs.value(QStringLiteral("SourceGrid")).value<QObject*>());
        dialog.PackageGrid = dynamic_cast<ui::FlexGrid*>(inputs.value(QStringLiteral("PackageGrid")).value<QObject*>());
        dialog.Form_Load();
        const int result = ui::ShowModal(dialog);
        return QVariantMap{{QStringLiteral("Accepted"), result == QDialog::Accepted}};
    });
}

} // namespace billing
