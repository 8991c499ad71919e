/*
 * Lets the user pick an inventory location and leaves its code and name in two shared variables
 * that outlive the window. Each real showing clears the earlier pick and reloads the list. Both
 * buttons, Escape and the close box end in cmdCommand_Click, which sets or clears the pair before
 * the dialog reports its result.
 */
#include "shell/frmLocation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Forms.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace modGlobals {

QString InventoryLocationCode;
QString InventoryLocationName;

namespace {
// The constant exists only so that the call runs during static initialisation.
const bool inventoryLocationJoined = JoinSharedStateReset(&ResetInventoryLocation);
}

void ResetInventoryLocation() {
    InventoryLocationCode.clear();
    InventoryLocationName.clear();
}

} // namespace modGlobals

frmLocation::frmLocation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLocation"));
    setWindowTitle(QStringLiteral("Locations"));
    lblLocation = new QLabel(QStringLiteral("Select Location"), this);
    cboLocation = new QComboBox(this);
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumWidth(260);
    const std::array<const char*, 2> captions{"Cancel", "Select"};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Select is placed left of Cancel, while the indexes stay 0 for Cancel and 1 for Select, as
    // cmdCommand_Click expects.
    for (int i : {1, 0}) {
        cmdCommand[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        cmdCommand[i]->setObjectName(QStringLiteral("cmdCommand_%1").arg(i));
        connect(cmdCommand[i], &QPushButton::clicked, this, [this, i] { cmdCommand_Click(i); });
        buttons->addWidget(cmdCommand[i]);
    }
    cmdCommand[1]->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblLocation);
    layout->addWidget(cboLocation);
    layout->addLayout(buttons);
}

void frmLocation::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; loading then would wipe the choice being made.
    if (!event->spontaneous()) Form_Load();
    QDialog::showEvent(event);
}

void frmLocation::Form_Load() {
    // A pick of an earlier showing never carries over.
    modGlobals::ResetInventoryLocation();
    LoadLocations();
}

void frmLocation::LoadLocations() {
    // The empty first entry stands for no selection, so list row n has its code at n + 1.
    LocationCodes = {QString()};
    LocationNames = {QString()};
    cboLocation->clear();
    // A location that several revenue codes issue from is listed once per code, as the codes are.
    db::Recordset rs = modGlobals::Db().Open(QStringLiteral(
        "SELECT isnull(R.locationid,'') AS LocationID, ISNULL(L.LOCATION,'') AS LocationName "
        "FROM BUILD_FILE..tbCoRevenueCode R "
        "LEFT OUTER JOIN INVENTORY..tbInvLocation L ON R.LocationID = L.LocationID "
        "WHERE isnull(R.locationid,'') <> '' and R.Recordstatus = 'A' and R.ICUActive = 'Y'"));
    for (; !rs.Eof(); rs.MoveNext()) {
        LocationCodes << rs.Fields(QStringLiteral("LocationID")).Text();
        LocationNames << rs.Fields(QStringLiteral("LocationName")).Text();
        cboLocation->addItem(LocationNames.back());
    }
    // Adding the first item to an empty combo box selects it, so the selection is removed to make
    // the user choose.
    cboLocation->setCurrentIndex(-1);
}

void frmLocation::cmdCommand_Click(int Index) {
    if (Index == 1) {
        // Choosing the second row gives index 1 and reads entry 2. With nothing chosen, -1 + 1
        // reads the empty entry 0.
        modGlobals::InventoryLocationCode = LocationCodes.value(cboLocation->currentIndex() + 1);
        modGlobals::InventoryLocationName = cboLocation->currentText();
    } else {
        modGlobals::ResetInventoryLocation();
    }
    QDialog::done(Index == 1 ? Accepted : Rejected);
    ui::Forms::Unload(this);
}

// QDialog sends Escape and the close box here. Treating them as Cancel clears the pick, and done()
// does not call reject() again.
void frmLocation::reject() {
    cmdCommand_Click(0);
}
