/*
 * Turns an amount given in a drug's own unit into a quantity of the posted item. SetDrugName loads
 * the latest stored entry for the admission and drug, which fills and locks the unit and amounts,
 * or leaves them open when there is none. The amount administered is compared with the current
 * amount as it is typed, and parsed again on save. The save reads the posted and administered
 * quantities from the open frmAdministeredMeds window, works out the share and hands the entry
 * back through TakeAdvanceEntry. This dialog writes nothing to the database itself.
 */
#include "pharmacy/frmMedQuantity.h"
#include "core/modGlobals.h"
#include "pharmacy/AdministrationSupport.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Units.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace modGlobals;
using pharmacy::MedicationNotice;

namespace {

// Sets the read-only state and the background together, so the colour always tells whether the box
// can be typed in.
void Shade(QLineEdit* box, bool locked) {
    box->setReadOnly(locked);
    box->setStyleSheet(QStringLiteral("background-color: %1").arg(ui::ToQColor(locked ? 0xE0E0E0 : 0xFFFFC0).name()));
}

} // namespace

frmMedQuantity::frmMedQuantity(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMedQuantity"));
    setWindowTitle(QStringLiteral("Medicine - Advanced Quantity Entry"));
    const auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    lblMedicine = new QLabel(this);
    lblMedicine->setObjectName(QStringLiteral("lblMedicine"));
    lblPosted = new QLabel(this);
    lblPosted->setObjectName(QStringLiteral("lblPosted"));
    txtUnit = box("txtUnit");
    txtAmtPosted = box("txtAmtPosted");
    txtCurrentAmt = box("txtCurrentAmt");
    txtAmtAdministered = box("txtAmtAdministered");
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Medicine:"), lblMedicine);
    form->addRow(QStringLiteral("Qty. Posted:"), lblPosted);
    form->addRow(QStringLiteral("Unit of Measure:"), txtUnit);
    form->addRow(QStringLiteral("Posted Amount:"), txtAmtPosted);
    form->addRow(QStringLiteral("Current Amount.:"), txtCurrentAmt);
    form->addRow(QStringLiteral("Amount Administered:"), txtAmtAdministered);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(txtUnit, txtAmtPosted);
    setTabOrder(txtAmtPosted, txtCurrentAmt);
    setTabOrder(txtCurrentAmt, txtAmtAdministered);
    setTabOrder(txtAmtAdministered, cmdSave);
    setTabOrder(cmdSave, cmdClose);

    // Enter (13) passes untouched; other keys go through FilterDecimalKey, which gets the key by
    // reference and can change it. The filter works on single keys only, so the save still has to
    // parse the whole text.
    for (QLineEdit* amount : {txtAmtPosted, txtCurrentAmt, txtAmtAdministered})
        ui::OnKeyPress(amount, [](int& key) {
            if (key != 13) FilterDecimalKey(key);
        });
    // An amount administered was checked against the current amount of that moment, so a change to
    // either of these two amounts throws it away and it must be entered again.
    connect(txtAmtPosted, &QLineEdit::textChanged, this, [this] { txtAmtAdministered->clear(); });
    connect(txtCurrentAmt, &QLineEdit::textChanged, this, [this] { txtAmtAdministered->clear(); });
    connect(txtAmtAdministered, &QLineEdit::textChanged, this, [this] { txtAmtAdministered_Change(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
}

void frmMedQuantity::SetDrugName(const QString& name) {
    drugName_ = name;
    lblMedicine->setText(name);
    LoadLastAdvanceEntry();
}

void frmMedQuantity::SetQtyPosted(int quantity) {
    lblPosted->setText(QString::number(quantity));
}

// The newest row by TRANSDATE decides both content and mode. If there is one, the three boxes are
// filled from it and locked; if not, they are emptied and opened for a first entry.
void frmMedQuantity::LoadLastAdvanceEntry() {
    const db::Recordset last =
        Db().Open(QStringLiteral("SELECT TOP 1 * FROM STATION..tbAdvMedicineQty WHERE IDNUM = ? and DRUGID = ? "
                                 "ORDER BY TRANSDATE DESC"),
                  {IdNum, DrugID});
    for (QLineEdit* b : {txtUnit, txtCurrentAmt, txtAmtPosted}) {
        // Without the blocker, clearing an amount here would fire the textChanged handlers as if
        // the user had edited it. It lasts for one pass of the loop, which is why the filling
        // below needs blockers of its own.
        const QSignalBlocker quiet(b);
        Shade(b, !last.Eof());
        b->clear();
    }
    // A last entry of 10 current and 2 administered reopens with 8 as the current amount, so
    // successive entries draw the same item down. The posted amount is carried over as stored.
    if (!last.Eof()) {
        const QSignalBlocker quietUnit(txtUnit), quietCurrent(txtCurrentAmt), quietPosted(txtAmtPosted);
        txtUnit->setText(last[QStringLiteral("Unit")].Text());
        // What was left after the last entry.
        txtCurrentAmt->setText(pharmacy::QuantityText(text::Val(last[QStringLiteral("CurrentAmount")].Text()) -
                                                      text::Val(last[QStringLiteral("AmountAdministered")].Text())));
        txtAmtPosted->setText(last[QStringLiteral("PostedAmount")].Text());
    }
    // No blocker is needed here: the change handler returns at once on an empty text.
    txtAmtAdministered->clear();
}

// Runs on each edit, so a text that is not yet a number is passed over without a notice. Giving
// exactly the current amount is allowed. Clearing the box after a refusal calls this handler
// again, and the empty text ends that second call.
void frmMedQuantity::txtAmtAdministered_Change() {
    const QString typed = txtAmtAdministered->text();
    if (typed.isEmpty()) return;
    const std::optional<double> amount = pharmacy::StrictQuantity(typed);
    if (!amount) return; // a lone point on the way to ".5"; the save reads it again
    if (*amount > text::Val(txtCurrentAmt->text())) {
        MedicationNotice(QStringLiteral("Amount administered must not be greater than current amount."));
        txtAmtAdministered->clear();
    }
}

// Each refused check returns with the dialog still open and the typed values kept. Only after the
// entry has been handed over does accept() close it.
void frmMedQuantity::cmdSave_Click() {
    if (text::Trim(txtUnit->text()).isEmpty()) {
        MedicationNotice(QStringLiteral("Please enter unit."));
        return;
    }
    if (text::Trim(txtCurrentAmt->text()).isEmpty()) {
        MedicationNotice(QStringLiteral("Please enter current amount."));
        return;
    }
    if (text::Trim(txtAmtAdministered->text()).isEmpty()) {
        MedicationNotice(QStringLiteral("Please enter amount administered."));
        return;
    }
    // The quantities to divide stand in that window's labels 6 and 7, and the result goes back to
    // it, so without the window the save ends here.
    auto* record = ui::Forms::Find<frmAdministeredMeds>();
    if (!record) return;
    const std::optional<double> current = pharmacy::StrictQuantity(txtCurrentAmt->text());
    const std::optional<double> given = pharmacy::StrictQuantity(txtAmtAdministered->text());
    const std::optional<double> posted = pharmacy::StrictQuantity(record->lblMed[6]->text());
    const std::optional<double> administered = pharmacy::StrictQuantity(record->lblMed[7]->text());
    // Nothing can be given out of an empty amount, and an amount must be a number to be divided.
    if (!current || !given || *current <= 0) {
        MedicationNotice(QStringLiteral("Current amount must be a number greater than zero, and amount administered a "
                                        "number."));
        return;
    }
    if (!posted || !administered) return;
    // The posted amount may stay blank, but if filled it must be a number. It takes no part in the
    // calculation and only travels with the entry.
    if (!text::Trim(txtAmtPosted->text()).isEmpty() && !pharmacy::StrictQuantity(txtAmtPosted->text())) {
        MedicationNotice(QStringLiteral("Posted amount must be a number."));
        return;
    }
    // All seven values are strings given by position, so two swapped ones would still compile. The
    // amounts go in as typed, not as the parsed numbers.
    const AdvanceEntry entry{IdNum,
                             DrugID,
                             drugName_,
                             txtUnit->text(),
                             txtAmtPosted->text(),
                             txtCurrentAmt->text(),
                             txtAmtAdministered->text()};
    // The share of the current amount is applied to what is still open of the posted quantity.
    // Giving 2 of 10 with 5 posted and 1 administered yields 0.2 * 4 = 0.8. The check above has
    // already ruled out a zero divisor.
    const double quantity = *given / *current * (*posted - *administered);
    // The last argument is the entry in words, such as "= 2 mL" for 2 typed with the unit mL.
    record->TakeAdvanceEntry(entry, pharmacy::QuantityText(quantity),
                             QStringLiteral("= ") + txtAmtAdministered->text() + QStringLiteral(" ") + txtUnit->text());
    accept();
}

// Both accept() and reject() end in done(), so Save, Close and Escape all unload the form through
// this one place. The base call comes first so that the result is set and the dialog hidden before
// the form is unloaded.
void frmMedQuantity::done(int result) {
    QDialog::done(result);
    ui::Forms::Unload(this);
}
