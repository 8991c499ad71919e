/*
 * Takes a walk-in customer's assessment row by row: the department typed first decides whether the
 * item is looked up as stock, as a doctor or as a service. The lookup writes code, description,
 * quantity and price into the row's cells, and the quantity and unit price steps then work the
 * amount out again from those cells. Each step answers Move when the cursor may go on and Stop
 * when the input was refused. Stock and services must pass a price check first, while a doctor's
 * row waits for a typed fee.
 */
#include "billing/ChargeWindowParts.h"
#include "billing/assessments/frmAssessmentEntry.h"
#include "chart/MainWindowLink.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/ExamPrice.h"
#include "core/HospitalSettings.h"
#include "core/Rates.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace modGlobals;
using text::Trim;
using text::Val;


// Form_Load runs in this body, once the base part is built; a virtual call made from the base
// constructor would not reach the overrides of this class.
frmAssessmentEntry::frmAssessmentEntry(QWidget* parent) : AssessmentFrame(Kind::WalkIn, parent) {
    setObjectName(QStringLiteral("frmAssessmentEntry"));
    Form_Load();
}

ui::EnterOutcome frmAssessmentEntry::DepartmentEnter(int row) {
    const QString typed = Trim(txtEntry->text());
    // A refused code is not written, so the cell keeps what it held before.
    if (!CheckDepartment(typed)) {
        Notify(QStringLiteral("Department code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    // Stored trimmed, so the item column finds the department it was given.
    SetCell(row, colDept, typed);
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmAssessmentEntry::ItemEnter(int row) {
    const QString dept = Cell(row, colDept);
    // With no valid department in the row there is nothing to look up, so the cursor passes on and
    // the row is left as it is.
    if (!CheckDepartment(dept)) return ui::EnterOutcome::Move;
    // The stock test comes first: a department with a revenue location sells from stock, "MD"
    // means doctors, and what is left is looked up as a service.
    if (GetRevenueLocationID(Trim(dept))) return StockItemEnter(row, dept);
    if (Trim(dept) == u"MD") return DoctorEnter(row);
    return ServiceEnter(row, dept);
}

ui::EnterOutcome frmAssessmentEntry::StockItemEnter(int row, const QString& dept) {
    bool picked = false;
    // The order matters: the item is found, then refused if inactive, and only then put into the
    // row, so a refused item leaves no cells behind.
    if (!FindStockItem(QString(), picked) || InactiveItemRefused() || !PutStockItem(row))
        return ui::EnterOutcome::Stop;
    const components::clsDrugItem& drug = Catalogue().Drug;
    // A drug code ending in P marks a package, which takes its price from the package rates
    // instead of the item's own selling price.
    if (Trim(drug.DrugCode).endsWith(u'P')) {
        // A walk-in has no room: a package sells at its first class.
        const auto rate = GetPackageRateByClass(drug.DrugCode, QStringLiteral("A"));
        // No rate found is not the same as a rate of zero: it stops here, while a zero goes on to
        // PriceCheck and is refused with a message.
        if (!rate) return ui::EnterOutcome::Stop;
        SetCell(row, colUnitPrice, Amount(Val(*rate)));
    } else {
        SetCell(row, colUnitPrice, Amount(drug.Invent.SellingPriceOut));
    }
    SetCell(row, colQty, QStringLiteral("1"));
    // With the quantity at 1 the amount equals the unit price, so a price of 85.50 gives an amount
    // of 85.50 until QuantityEnter changes it.
    SetCell(row, colAmount, Cell(row, colUnitPrice));
    SetCell(row, colLocation, RevenueLocationID);
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ERM"), QStringLiteral("1")));
    return PriceCheck(row);
}

// Leaves out PriceCheck, which would empty the row because its price is still 0. The amount is
// worked out in UnitPriceEnter: a fee of 500 typed against the quantity of 1 gives 500.
ui::EnterOutcome frmAssessmentEntry::DoctorEnter(int row) {
    components::clsCodeSearch& lookup = Lookup();
    if (!lookup.SearchListing(txtEntry->text(), components::clsCodeSearch::DoctorListing)) return ui::EnterOutcome::Stop;
    const components::clsDoctorRecord& doctor = lookup.DoctorRecord();
    SetCell(row, colCode, doctor.ResultCode);
    SetCell(row, colDescription, Trim(doctor.Lastname) + QStringLiteral(", ") + Trim(doctor.FirstName));
    SetCell(row, colQty, QStringLiteral("1"));
    // The fee is typed in the unit price; until then the row is not complete.
    SetCell(row, colUnitPrice, QStringLiteral("0"));
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmAssessmentEntry::ServiceEnter(int row, const QString& dept) {
    components::clsCodeSearch& lookup = Lookup();
    // The lookup takes its section from this field and not from an argument, so it must be set
    // before the search.
    lookup.OtherSectionID = Trim(dept);
    if (!lookup.SearchListing(Trim(txtEntry->text()), components::clsCodeSearch::OtherRevenueListing))
        return ui::EnterOutcome::Stop;
    const components::clsOtherRevenueRecord& service = lookup.OtherRevenueRecord();
    // The box takes the code that was found before the duplicate check reads it; otherwise the
    // check would compare whatever was typed to search with.
    txtEntry->setText(service.ResultCode);
    if (entry->Check_Code(txtEntry->text())) {
        Notify(QStringLiteral("Can't charge the same service."));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colCode, service.ResultCode);
    SetCell(row, colDescription, service.OtherRevenue);
    // Rates is ordered by class from A, so index 0 is the first class.
    SetCell(row, colUnitPrice, Amount(Val(service.Rates[0])));
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, colQty, QStringLiteral("1"));
    SetCell(row, colAmount, Cell(row, colUnitPrice));
    return PriceCheck(row);
}

ui::EnterOutcome frmAssessmentEntry::PriceCheck(int row) {
    // An item without a price is never assessed.
    if (Val(Cell(row, colUnitPrice)) > 0) return ui::EnterOutcome::Move;
    Notify(QStringLiteral("Record(s) indicate that the amount of the item is zero. \r\nPlease contact EDP for "
                                   "further assistance."),
                    ui::Icon::Critical);
    // The department is cleared too, so the refused row holds nothing from there to its last
    // column and is typed again from the start.
    EmptyCells(row, colDept, mshflexEntry->Cols() - 1);
    ReenterCell(row, colDept);
    return ui::EnterOutcome::Stop;
}

// QuantityRefusal gives back an empty text when the quantity is acceptable. The dereference of
// StrictNumber further down depends on it having turned away text that is not a number.
ui::EnterOutcome frmAssessmentEntry::QuantityEnter(int row) {
    const QString typed = txtEntry->text();
    if (const QString refusal = QuantityRefusal(typed); !refusal.isEmpty()) {
        Notify(refusal);
        txtEntry->hide();
        return ui::EnterOutcome::Stop;
    }
    // The whole amount is worked out again from the unit price, so retyping a quantity does not
    // build on the old amount: 3 at 85.50 gives 256.50.
    SetCell(row, colAmount, Amount(*StrictNumber(typed) * Val(Cell(row, colUnitPrice))));
    SetCell(row, colQty, typed);
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmAssessmentEntry::UnitPriceEnter(int row) {
    const QString typed = txtEntry->text();
    if (Val(typed) <= 0) {
        Notify(QStringLiteral("Quantity should be greater than zero."));
        return ui::EnterOutcome::Stop;
    }
    // Uses the quantity already in the row, so an item must have filled that cell first; a
    // doctor's row has 1 there.
    SetCell(row, colAmount, Amount(Val(typed) * Val(Cell(row, colQty))));
    SetCell(row, colUnitPrice, Amount(Val(typed)));
    return ui::EnterOutcome::Move;
}


namespace billing {

void RegisterWalkInAssessment() {
    ui::RegisterWindow(QStringLiteral("frmAssessmentEntry"), [](const QVariantMap& inputs) {
        auto* window = ui::Forms::Load<frmAssessmentEntry>();
        window->setWindowTitle(inputs.value(QStringLiteral("Caption"), QStringLiteral("ASSESSMENT ENTRY")).toString());
        window->lblDeptCode->setText(inputs.value(QStringLiteral("lblDeptCode")).toString());
        // A second opening lists the departments once, not twice.
        billing::FillDepartmentList(*window->lvwDepartments, inputs);
        chart::ShowInMainWindow(window);
        // Focus is set after the window is shown, and it goes to the name because that is all that
        // identifies a walk-in customer.
        window->txtName->setFocus();
        return QVariantMap();
    });
}

} // namespace billing
