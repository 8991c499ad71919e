// Late-charge entry: the department, the item looked up and priced by the charge window's routines, the quantity
// (oxygen read off a tank), and where the hospital allows it the unit price or the amount. A row keeps its own
// state: its department decides which of its cells can be typed, and its own oxygen answer whether a typed price
// counts.
#include "billing/ChargeLines.h"
#include "billing/ItemList.h"
#include "billing/receivable/frmRecievable.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace late_entry {

using billing::Notify;

QString Amount(double value) {
    return ExamAmountText(value);
}

// Money typed or worked out, to the cent as the hospital's "#####.##" keeps it.
double ToCents(double value) {
    // Going through text and back drops the stray digits of floating-point arithmetic, so two
    // amounts can be compared as the cents the nurse sees.
    return Val(text::FormatNumber(value, u"#####.##"));
}

} // namespace late_entry

// Department, code and quantity are open on each row; what follows depends on two settings. With
// ShowAmounts off, both price and amount are skipped. With AllowEditAmount on, the price is
// skipped and the amount is open, for a doctor's row too. Keep this in step with LastColumnOfRow:
// the column named there must be open here, or MoveOn could not reach it.
bool frmRecievable::ColumnExempt(int col, int row) const {
    if (col == colNumber || col == colDescription || col > colAmount) return true;
    if (col < colUnitPrice) return false;
    if (!ShowAmounts) return true;
    if (AllowEditAmount) return col == colUnitPrice;
    // Without edited amounts only a doctor's fee takes a typed price.
    return Trim(Cell(row, colDept)) == u"MD" ? col == colAmount : true;
}

// The answer depends on the grid's current row, not on a row passed in, so the grid must still
// stand on the row just typed when MoveOn asks.
int frmRecievable::LastColumnOfRow() const {
    if (ShowAmounts && AllowEditAmount) return colAmount;
    // A doctor's fee row ends at its price, so the nurse reaches it.
    if (ShowAmounts && Trim(Cell(mshflexEntry->Row(), colDept)) == u"MD") return colUnitPrice;
    return colQty;
}

// Each handler checks the text in txtEntry, writes the row's cells itself and answers Move or
// Stop. A Stop leaves the position as the handler left it.
ui::EnterOutcome frmRecievable::txtEntry_Enter(int col, int row) {
    ui::EnterOutcome outcome = ui::EnterOutcome::Move;
    switch (col) {
    case colDept:
        outcome = DepartmentEnter(row);
        break;
    case colCode:
        outcome = ItemEnter(row);
        break;
    case colQty:
        outcome = QuantityEnter(row);
        break;
    case colUnitPrice:
        outcome = UnitPriceEnter(row);
        break;
    case colAmount:
        outcome = AmountEnter(row);
        break;
    default:
        break;
    }
    if (outcome == ui::EnterOutcome::Move) MoveOn(col);
    // Stop is returned even after an accepted entry, because MoveOn has already chosen and entered
    // the next cell.
    return ui::EnterOutcome::Stop;
}

void frmRecievable::MoveOn(int col) {
    const int row = mshflexEntry->Row();
    // This comes before the end-of-row test so that a row added here counts in Rows(). With 2 rows
    // and the nurse on row 1, the test 1 < 1 would keep her there; once a third row exists, 1 < 2
    // takes her to row 2.
    if (col < 8 && entry->CompleteRow(row)) entry->AddRow(row);
    if (col == LastColumnOfRow()) {
        // On the grid's last row, when none was added, the box goes back to the department of the
        // same row.
        entry->MoveTo(row < mshflexEntry->Rows() - 1 ? row + 1 : row, colDept);
    } else {
        // The search for an open cell starts to the right of the current one. From the code (2) it
        // passes the description (3) and stops at the quantity (4); from there, with amounts shown
        // and editable, it passes the price (5) and stops at the amount (6).
        for (int c = col + 1; c <= colAmount; ++c) {
            if (!ColumnExempt(c, row)) {
                entry->MoveTo(row, c);
                break;
            }
        }
    }
    entry->mshflexEntry_EnterCell();
}

void frmRecievable::ReenterCell(int row, int col) {
    billing::ReenterCell(*entry, row, col);
}

ui::EnterOutcome frmRecievable::DepartmentEnter(int row) {
    // The old code is kept before the cell is overwritten, as it is needed both to notice a change
    // and to put the row back if the nurse answers No.
    const QString before = Cell(row, colDept);
    const QString typed = txtEntry->text();
    SetCell(row, colDept, typed);
    if (!CheckDepartment(Trim(typed))) {
        late_entry::Notify(QStringLiteral("Department code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    const QString description = Trim(Cell(row, colDescription));
    // The question is asked only when a filled department changes on a row that already has a
    // description. The texts are compared untrimmed, so an added space also counts as a change.
    if (!before.isEmpty() && before != typed && !description.isEmpty()) {
        if (ui::MsgBox(QStringLiteral("This will remove ") + ui::Isolated(description) +
                           QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                       ui::Buttons::YesNo, QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes) {
            SetCell(row, colDept, before);
            txtEntry->hide();
            return ui::EnterOutcome::Stop;
        }
        // The item, its price, location and dosage belong to the old department, so they go
        // together. Clearing starts at the code, which leaves the new department in place.
        EmptyCells(row, colCode, colDosageID);
    }
    return ui::EnterOutcome::Move;
}

// Oxygen takes its own path at the end; other departments need a valid positive quantity and, for
// stocked items, enough stock. On both paths the amount is worked out again from the row's unit
// price, so 3 at 12.50 gives 37.50.
ui::EnterOutcome frmRecievable::QuantityEnter(int row) {
    const QString dept = Trim(Cell(row, colDept));
    const QString typed = txtEntry->text();
    if (dept != u"OX") {
        if (Val(typed) <= 0) {
            late_entry::Notify(QStringLiteral("Quantity should be greater than zero(0)."));
            txtEntry->hide();
            return ui::EnterOutcome::Stop;
        }
        // Text that reads as a positive number may still not be a valid quantity, so it is tested
        // again here. The StrictNumber test also guarantees a value for the dereference that
        // follows; do not remove it.
        if (!IsValidQuantityText(typed) || !StrictNumber(typed)) {
            late_entry::Notify(QStringLiteral("You are only allowed to enter whole number for quantity."));
            txtEntry->hide();
            return ui::EnterOutcome::Stop;
        }
        const double quantity = *StrictNumber(typed);
        // Whatever its name suggests, AllowZeroOnHand switches the stock check on: when it is
        // false, the quantity is accepted without looking at the stock.
        if (GetRevenueLocationID(dept) && AllowZeroOnHand) {
            // The stock of this row's own item at its own location, whatever was looked up last.
            if (const auto onHand = billing::ShortStock(Catalogue(), *mshflexEntry, row, quantity)) {
                late_entry::Notify(
                    QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                    late_entry::Amount(*onHand));
                SetCell(row, colQty, QString());
                ReenterCell(row, colQty);
                return ui::EnterOutcome::Stop;
            }
        }
        SetCell(row, colAmount, late_entry::Amount(quantity * Val(Cell(row, colUnitPrice))));
        SetCell(row, colQty, typed);
        return ui::EnterOutcome::Move;
    }
    if (ui::MsgBox(QStringLiteral("Is this a PSI Oxygen?"), ui::Buttons::YesNo, QStringLiteral("Confirmation"),
                   ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes) {
        // The typed quantity is not used on this path; the row is left to the tank routine.
        billing::TankOxygenLine(this, mshflexEntry, row);
        return ui::EnterOutcome::Move;
    }
    const auto quantity = StrictNumber(typed);
    // Oxygen not read off a tank skips the whole-number test and the stock check that other
    // departments go through; any positive number will do.
    if (!quantity || *quantity <= 0) {
        late_entry::Notify(QStringLiteral("Quantity should be greater than zero(0)."));
        txtEntry->hide();
        return ui::EnterOutcome::Stop;
    }
    // The row may have been answered as tank oxygen before, so the mark and the readings are
    // reset; otherwise it would still carry the old tank's figures.
    SetCell(row, colPSI, QStringLiteral("0"));
    EmptyCells(row, colInitialReading, colTankNum);
    SetCell(row, colAmount, late_entry::Amount(*quantity * Val(Cell(row, colUnitPrice))));
    SetCell(row, colQty, typed);
    return ui::EnterOutcome::Move;
}

ui::EnterOutcome frmRecievable::UnitPriceEnter(int row) {
    // An oxygen row is priced by its tank readings, never by a typed price.
    if (Trim(Cell(row, colDept)) == u"OX" || Trim(Cell(row, colPSI)) == u"1") return ui::EnterOutcome::Move;
    const QString lookedUp = Cell(row, colLookedUpPrice);
    // The looked-up price is a floor: the nurse may raise the price but not go below it. With 500
    // looked up, 450 is refused and both cell and box return to 500, while 600 at quantity 2 makes
    // the amount 1200.
    if (Val(lookedUp) > Val(txtEntry->text())) {
        late_entry::Notify(QStringLiteral("Unit Price should be greater >= ") + lookedUp);
        SetCell(row, colUnitPrice, lookedUp);
        txtEntry->setText(lookedUp);
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colUnitPrice, txtEntry->text());
    SetCell(row, colAmount, late_entry::Amount(Val(Cell(row, colQty)) * Val(txtEntry->text())));
    return ui::EnterOutcome::Move;
}

// The amount may exceed quantity times price but not fall below it. A row with no price accepts
// any amount of at least a cent and derives its price: 100 for a quantity of 4 gives a unit price
// of 25.
ui::EnterOutcome frmRecievable::AmountEnter(int row) {
    if (Trim(Cell(row, colDept)) == u"OX" || Trim(Cell(row, colPSI)) == u"1") return ui::EnterOutcome::Move;
    const double typed = Val(txtEntry->text());
    if (typed <= 0) {
        late_entry::Notify(QStringLiteral("Amount should be greater than zero(0)."));
        return ui::EnterOutcome::Stop;
    }
    const double quantity = Val(Cell(row, colQty));
    const double price = Val(Cell(row, colUnitPrice));
    const double amount = late_entry::ToCents(typed);
    // Both sides are brought to cents before comparing. 3 times 0.10 comes to slightly more than
    // 0.30 in floating point, so without this a correctly typed 0.30 would be refused. With no
    // price the floor is the amount itself, so the comparison holds.
    const double lowest = price == 0 ? amount : late_entry::ToCents(quantity * price);
    // The test for zero is repeated because a typed fraction of a cent is positive above but can
    // become zero in cents.
    if (amount > 0 && amount >= lowest) {
        SetCell(row, colAmount, txtEntry->text());
        // A row without a price takes it from the amount.
        if (price == 0) SetCell(row, colUnitPrice, late_entry::Amount(quantity > 0 ? typed / quantity : typed));
        return ui::EnterOutcome::Move;
    }
    late_entry::Notify(QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price."));
    txtEntry->setText(late_entry::Amount(quantity * price));
    SetCell(row, colAmount, late_entry::Amount(quantity * price));
    return ui::EnterOutcome::Stop;
}

// ---- the item column ----

ui::EnterOutcome frmRecievable::ItemEnter(int row) {
    const QString dept = Cell(row, colDept);
    if (!CheckDepartment(dept)) return ui::EnterOutcome::Move;
    // The department decides where the item is looked up: a department with a revenue location
    // uses the drug and supply catalogue, MD the doctors, and the rest the other-revenue listing.
    if (GetRevenueLocationID(Trim(dept))) return InventoryItemEnter(row, dept);
    if (Trim(dept) == u"MD") return DoctorEnter(row);
    return ServiceEnter(row, dept);
}

// RevenueLocationID is not passed in but is used for both the search and the row's location, so
// keep ItemEnter's GetRevenueLocationID call directly ahead of this one. The refusals up to the
// formulary check come before the code and price are written.
ui::EnterOutcome frmRecievable::InventoryItemEnter(int row, const QString& dept) {
    components::clsDrug& catalogue = Catalogue();
    billing::ItemCodeFromListUnlessNumber(*txtEntry);
    // An empty box counts as not found and does not reach the search. The patient's id is passed
    // only when inventory prices follow the room class.
    const bool found =
        !txtEntry->text().isEmpty() && (clsParameters::Shared().InventoryRoomClassRate
                                            ? catalogue.SearchDrug(txtEntry->text(), RevenueLocationID, txtId->text())
                                            : catalogue.SearchDrug(txtEntry->text(), RevenueLocationID));
    if (!found) {
        late_entry::Notify(QStringLiteral("Code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    // This is a reference into the window's catalogue, not a copy, so another search could change
    // what it reads.
    const components::clsDrugItem& drug = catalogue.Drug;
    // A true Status marks the item as inactive.
    if (drug.Status) {
        late_entry::Notify(QStringLiteral("Record is inactive. Please check build file of items."),
                           ui::Icon::Exclamation);
        return ui::EnterOutcome::Stop;
    }
    if (AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        late_entry::Notify(ui::Isolated(drug.DrugName) + QStringLiteral(" has no stocks left. The system can't process the specified "
                                                          "item."),
                           ui::Icon::Critical);
        return ui::EnterOutcome::Stop;
    }
    // The box takes the code of the record found before the duplicate check, so the comparison
    // uses the catalogue's code and not what the nurse typed.
    txtEntry->setText(drug.DrugCode);
    if (Check_Code(txtEntry->text())) {
        late_entry::Notify(QStringLiteral("Can't charge the same Medicine/Supply."));
        SetCell(row, colDescription, QString());
        return ui::EnterOutcome::Stop;
    }
    if (billing::FormularyRefuses(txtEntry->text(), txtId->text(), true)) return ui::EnterOutcome::Stop;
    SetCell(row, colCode, drug.DrugCode);
    SetCell(row, colDescription, AppendDrugDescCharge ? drug.DrugName + u' ' + drug.Description : drug.DrugName);
    SetCell(row, colQty, QStringLiteral("1"));
    // Only "O" takes the out-patient price; any other type, an empty one included, takes the
    // in-patient price.
    const double price = ReceivablePatientType == u"O" ? drug.Invent.SellingPriceOut : drug.Invent.SellingPriceIn;
    SetCell(row, colUnitPrice, late_entry::Amount(price));
    SetCell(row, colAmount, late_entry::Amount(price));
    SetCell(row, colLocation, RevenueLocationID);
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ICU"), QStringLiteral("3")));
    // This copy stays as the floor for UnitPriceEnter when the nurse later changes the price cell.
    SetCell(row, colLookedUpPrice, Cell(row, colUnitPrice));
    if (!billing::PickDosage(*entry, row, dept, catalogue, Lookup())) return ui::EnterOutcome::Stop;
    return PriceCheck(row);
}

// Unlike items and services, a doctor is not tested with Check_Code here.
ui::EnterOutcome frmRecievable::DoctorEnter(int row) {
    components::clsCodeSearch& lookup = Lookup();
    if (!lookup.SearchListing(txtEntry->text(), components::clsCodeSearch::DoctorListing))
        return ui::EnterOutcome::Stop;
    const components::clsDoctorRecord& doctor = lookup.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, colCode, doctor.ResultCode);
    // The name must be in the cell before the fee is asked for, because DoctorFee is given the
    // description from there.
    SetCell(row, colDescription, Trim(doctor.Lastname) + QStringLiteral(", ") + Trim(doctor.FirstName));
    SetCell(row, colQty, QStringLiteral("1"));
    const auto fee =
        billing::DoctorFee(this, txtEntry->text(), Cell(row, colDescription), txtId->text(), txtRoom->text(),
                           QStringLiteral("No Record(s) found in the Doctor's Fee table. \r\nPlease contact "
                                          "EDP for further assistance."));
    if (!fee) {
        // Code, name and quantity are already written, so without a fee the row is cleared from
        // the department on and the nurse starts it again.
        EmptyCells(row, colDept, colTankNum);
        ReenterCell(row, colDept);
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colUnitPrice, late_entry::Amount(*fee));
    SetCell(row, colAmount, Cell(row, colUnitPrice));
    SetCell(row, colLookedUpPrice, Cell(row, colUnitPrice));
    return PriceCheck(row);
}

ui::EnterOutcome frmRecievable::ServiceEnter(int row, const QString& dept) {
    components::clsCodeSearch& lookup = Lookup();
    // The lookup object is kept from row to row, so the section must be set before each search or
    // the previous row's department would still apply.
    lookup.OtherSectionID = Trim(dept);
    if (!lookup.SearchListing(Trim(txtEntry->text()), components::clsCodeSearch::OtherRevenueListing))
        return ui::EnterOutcome::Stop;
    const components::clsOtherRevenueRecord& service = lookup.OtherRevenueRecord();
    txtEntry->setText(service.ResultCode);
    if (Check_Code(txtEntry->text())) {
        late_entry::Notify(QStringLiteral("Can't charge the same Service."));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colCode, service.ResultCode);
    SetCell(row, colDescription, service.OtherRevenue);
    record_->Admission().Refresh();
    const PricedPatient patient{txtId->text(), txtRoom->text(), ReceivablePatientType};
    const QString unitPrice = billing::ServiceLinePrice(service.Rates, patient, Trim(dept), Trim(service.ResultCode));
    SetCell(row, colUnitPrice, unitPrice);
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ICU"), QStringLiteral("3")));
    SetCell(row, colQty, QStringLiteral("1"));
    SetCell(row, colLookedUpPrice, unitPrice);
    SetCell(row, colAmount, late_entry::Amount(Val(unitPrice)));
    return PriceCheck(row);
}

// This is the last step for items, doctors and services alike. A zero price is refused only while
// amounts are hidden, when no price or amount can be typed; with amounts shown it passes, and
// where the amount is open AmountEnter can supply the price.
ui::EnterOutcome frmRecievable::PriceCheck(int row) {
    if (Val(Cell(row, colUnitPrice)) <= 0 && !ShowAmounts) {
        late_entry::Notify(QStringLiteral("Record(s) indicate that the amount of the item is zero. \r\nPlease contact "
                                          "EDP for further assistance."),
                           ui::Icon::Critical);
        EmptyCells(row, colDept, colTankNum);
        ReenterCell(row, colDept);
        return ui::EnterOutcome::Stop;
    }
    return ui::EnterOutcome::Move;
}
