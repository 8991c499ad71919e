#pragma once
// The unit's admission packages: the nurse picks one, sees its items (stock checked, laboratory items given their
// specimen and section), leaves single items out where the station allows it, and Accept writes one row per
// selected item into the charge window's entry grid, each carrying the package's code. Nothing is written to the
// database here; the charge window posts the rows with its own save.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
namespace ui {
class FlexGrid;
}

class frmListPackage : public QDialog {
public:
    explicit frmListPackage(QWidget* parent = nullptr);

    // The item list's columns.
    enum ItemColumn { itemMark = 1, itemCode, itemRevenue, itemDescription, itemQty, itemAmount, itemLocation,
                      itemStatus, itemSpecimen, itemLabSection /* a medicine's dosage */, itemCols };

    // Set by the charge window before the dialog is shown.
    ui::FlexGrid* SourceGrid = nullptr;
    ui::FlexGrid* PackageGrid = nullptr; // held for the caller only

    std::array<QLabel*, 3> lblInfo{}; // 0 the heading, 1 the chosen package, 2 its gross
    ui::FlexGrid* mshflexPackage;
    ui::FlexGrid* mshflexPackageItems;
    std::array<QPushButton*, 2> cmdOption{}; // 0 Close, 1 Accept
    std::array<QLabel*, 3> imgLegend{};       // the two legend marks and "Exit"

    void Form_Load();
    void mshflexPackage_Click();
    void mshflexPackageItems_Click();
    void cmdOption_Click(int Index);
    void imgLegend_Click(int Index);

    // The stock on hand of an item at a location, 0 without a stock row.
    int GetOnHand(const QString& LocationID, const QString& ItemID);
    QString GetLabSectionID(const QString& ItemID);
    void LoadPackageItems(const QString& PackageID);
    bool NoItemSelected() const;
    bool IsPackageAlreadyAdded(const QString& PackageID) const;

private:
    // True when the row's quantity is more than the stock of its location; the nurse is told.
    bool ShortOfStock(int row);
    void MarkItem(int row);
    void Accept();
    QString Item(int row, int col) const;
    int chosenPackageRow_ = -1;
};

namespace billing {
// Registers "frmListPackage": inputs SourceGrid and PackageGrid (the charge window's grids, as QObject pointers);
// shown modally.
void RegisterPackageList();
} // namespace billing
