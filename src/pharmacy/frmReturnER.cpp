/*
 * Adapts the return window to an emergency-room visit by overriding the points its base class
 * leaves open: the captions, the supervisor question and the pick of an issued line. The opener
 * sets ERLocationID, isCSRMode, PatientID and AdmissionID before Form_Load; the caption follows
 * the first and the picker the second, so the two must agree.
 */
#include "pharmacy/frmReturnER.h"
#include "pharmacy/IssuedItemsPicker.h"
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

// Form_Load is not virtual, so it must be called on a frmReturnER: through a frmReturn pointer the
// button would miss the caption set here after the base has loaded.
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
    // By item over every slip of the visit, or the lines of the row's slip.
    const QString slip = text::Trim(Cell(row, colSlip));
    IssuedItemsPicker picker(this);
    if (slip.isEmpty())
        picker.setWindowTitle(isCSRMode ? QStringLiteral("Issued Supplies by Item Name")
                                        : QStringLiteral("Issued Medicines by Drug Name"));
    else
        picker.setWindowTitle(isCSRMode ? QStringLiteral("Issued Supplies") : QStringLiteral("Issued Medicines"));
    picker.Fill(text::Trim(PatientID), slip, isCSRMode);
    // A cancelled picker returns before pick is written, so the caller's value stays as it was.
    if (ui::ShowModal(picker) != QDialog::Accepted) return false;
    pick = picker.Picked();
    // A row that already names a slip keeps its cell text, untrimmed, whatever slip the picker
    // reports.
    if (!slip.isEmpty()) pick.ChargeSlip = Cell(row, colSlip);
    return true;
}

} // namespace pharmacy
