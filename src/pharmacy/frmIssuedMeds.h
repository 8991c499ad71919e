#pragma once
// The emergency-room return window's pickers of what the visit was issued: by item, then the charge slip it was
// issued on, then its lines on that slip (frmIssuedMedsByDrugs); or the items of one slip with their lines
// (frmIssuedMeds). Both only read; the pick is handed back to the window that opened them.
#include "pharmacy/frmReturn.h"

#include <QDialog>

class QGroupBox;
class QPushButton;
class QVariant;

namespace db {
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace pharmacy {

// Net of the issue lines of one item on one slip: "Issued" lines add, every other line (returns, adjustments)
// takes off; quantities and amounts are read unsigned, as the ledger shows them.
double NetIssued(const ui::FlexGrid& details, int column);

// The current cell of a list stands out (info background) while the nurse browses the list, and goes back to the
// window background when she leaves it; a list without rows is left alone.
void HighlightCurrentCell(ui::FlexGrid& grid, bool active);
// Takes the highlight off the cell the nurse just left.
void UnhighlightCell(ui::FlexGrid& grid, int row, int col);

class frmIssuedMedsByDrugs : public QDialog {
public:
    explicit frmIssuedMedsByDrugs(QWidget* parent = nullptr);

    // Set by the opener before Form_Load.
    QString IdNum;
    QString LocationID;
    bool CSRMode = false;   // supplies of central supply, else the pharmacy's medicines
    bool DrugsOrCSR = false; // medicine words, else supply words

    QGroupBox* Frame1;
    ui::FlexGrid *flexMSHIssuedMeds, *flexMSHCSlip, *flexMSHDetails;
    QPushButton *cmdOK, *cmdCancel;

    void Form_Load();
    void LoadCSlip(const QString& itemCode);
    void LoadDetails(const QString& itemCode, const QString& chargeSlip);
    double IssuedQty() const;
    double IssuedAmount() const;
    // The line chosen at OK; empty after Exit.
    const IssuedPick& Picked() const { return picked_; }

private:
    void ItemEntered();
    void SlipEntered();
    db::Recordset List(const QString& mode, const QString& itemCode, const QString& chargeSlip) const;
    IssuedPick picked_;
};

class frmIssuedMeds : public QDialog {
public:
    explicit frmIssuedMeds(QWidget* parent = nullptr);

    // Set by the opener before Form_Load.
    QString IdNum;
    bool DrugsOrCSR = false;  // medicines, else supplies
    QString ReferenceNumber; // the charge slip whose items are listed
    QString LocationID;

    // The pick at OK; cleared at Exit.
    QString ItemID;
    double IssuedQuantity = 0;
    double Amount = 0;

    ui::FlexGrid *flexMSHIssuedMeds, *flexMSHDetails;
    QPushButton *cmdOK, *cmdCancel;

    void Form_Load();
    void LoadDetails(const QString& itemCode, const QString& referenceNumber);

private:
    db::Recordset List(const QString& mode, const QString& itemCode) const;
};

// The account's medicine (or supply) posting lines, through the drug catalogue component.
db::Recordset PostedLines(bool supplies, const QString& idNum, const QVariant& mode, const QString& itemCode,
                          const QString& reference, const QString& locationID);

} // namespace pharmacy
