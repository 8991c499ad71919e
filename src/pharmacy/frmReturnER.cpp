#include "pharmacy/frmReturnER.h"
#include "pharmacy/frmIssuedMeds.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QPushButton>

namespace pharmacy {

frmReturnER::frmReturnER(QWidget* parent) : frmReturn(parent) {
    setObjectName(QStringLiteral("frmReturnER"));
    Label1[0]->setText(QStringLiteral("&OPD No."));
    cmdClearRow->setText(QStringLiteral("&Clear Row"));
    cmdClearRow->setToolTip(QStringLiteral("Cancel Request"));
    cmdPrintSave->setToolTip(QStringLiteral("Print/Save Entry"));
    cmdClose->setToolTip(QStringLiteral("Close this Window"));
    cmdRevoke->hide();
    cmdReturnER->hide();
}

void frmReturnER::Form_Load() {
    frmReturn::Form_Load();
    cmdPrintSave->setText(QStringLiteral("&Post"));
}

QString frmReturnER::LoadedCaption() const {
    return ERLocationID == QStringLiteral("21")
               ? QStringLiteral("Post Returned Supplies to CSR Dispensing (from ER)")
               : QStringLiteral("Post Returned Medicines to Pharmacy Dispensing (from ER)");
}

QString frmReturnER::RefusedSupervisorQuestion() const {
    return QStringLiteral("Selected transaction(s) will not be saved. \r\nAre you sure you want to continue this "
                          "transaction?");
}

bool frmReturnER::PickIssuedLine(int row, IssuedPick& pick) {
    // A row without a slip picks the item, then the slip it was issued on; a row with one picks among its items.
    const QString slip = text::Trim(Cell(row, colSlip));
    if (slip.isEmpty()) {
        frmIssuedMedsByDrugs picker(this);
        picker.IdNum = PatientID;
        picker.LocationID = ERLocationID;
        picker.CSRMode = isCSRMode;
        picker.DrugsOrCSR = !isCSRMode;
        picker.Form_Load();
        if (ui::ShowModal(picker) != QDialog::Accepted) return false;
        pick = picker.Picked();
        return true;
    }
    frmIssuedMeds picker(this);
    picker.IdNum = PatientID;
    picker.LocationID = ERLocationID;
    picker.DrugsOrCSR = !isCSRMode;
    // The row's slip: the quantity shown is what that slip still holds, the one the return is checked against.
    picker.ReferenceNumber = slip;
    picker.Form_Load();
    if (ui::ShowModal(picker) != QDialog::Accepted) return false;
    pick.ItemCode = picker.ItemID;
    pick.ChargeSlip = Cell(row, colSlip);
    pick.IssuedQuantity = picker.IssuedQuantity;
    pick.IssuedAmount = picker.Amount;
    return true;
}

} // namespace pharmacy
