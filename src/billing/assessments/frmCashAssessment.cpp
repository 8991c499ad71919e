/*
 * Prices and records the items of one patient on cash basis, row by row. The department routes an
 * item to the stock, doctor or service lookup, each of which fills the row's cells and ends in a
 * price check that empties the row if the price is not above zero. The quantity step then works
 * out the amount, by tank reading for oxygen, and may add a stat surcharge. The patient's number,
 * room and room class choose the rates, so they must be in place before an item is entered; the
 * registered opener fills them once and keeps a second patient out of an open window.
 */
#include "billing/ChargeWindowParts.h"
#include "billing/assessments/frmCashAssessment.h"
#include "billing/frmDoctorsFee.h"
#include "chart/MainWindowLink.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Rates.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

using namespace modGlobals;
using text::Trim;
using text::Val;


frmCashAssessment::frmCashAssessment(QWidget* parent) : AssessmentFrame(Kind::Cash, parent) {
    setObjectName(QStringLiteral("frmCashAssessment"));
    Form_Load();
}

// ---- department and item ----


ui::EnterOutcome frmCashAssessment::ItemEnter(int row) {
    const QString dept = Cell(row, colDept);
    if (!CheckDepartment(dept)) return ui::EnterOutcome::Move;
    // Departments with a revenue location sell from stock and are tested first; a department that
    // is neither stock nor "MD" is treated as a service.
    if (GetRevenueLocationID(Trim(dept))) return StockItemEnter(row, dept);
    if (dept == u"MD") return DoctorFeeEnter(row);
    return ServiceEnter(row, dept);
}

ui::EnterOutcome frmCashAssessment::StockItemEnter(int row, const QString& dept) {
    bool picked = false;
    // The patient's number goes into the search only when the hospital prices stock by room class;
    // otherwise the search gets an empty text. The search also reports through picked, which
    // decides the fixed-rate flag below.
    if (!FindStockItem(clsParameters::Shared().InventoryRoomClassRate ? txtId->text() : QString(), picked) ||
        InactiveItemRefused())
        return ui::EnterOutcome::Stop;
    const components::clsDrugItem& drug = Catalogue().Drug;
    // Despite its name, the setting switches this refusal on: when it is true, an item with no
    // stock left cannot be entered. The test comes before PutStockItem so that the row stays
    // untouched.
    if (AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        Notify(ui::Isolated(drug.DrugName) + QStringLiteral(" has no stocks left. The system can't process the specified item."),
                           ui::Icon::Critical);
        return ui::EnterOutcome::Stop;
    }
    if (!PutStockItem(row)) return ui::EnterOutcome::Stop;
    if (Trim(drug.DrugCode).endsWith(u'P')) {
        // A package is priced by the patient's room class.
        const auto rate = GetPackageRateByClass(drug.DrugCode, Patient.RoomClass);
        // A package without a rate for this room class stops here without reaching PriceCheck,
        // which deals only with a price that was found.
        if (!rate) return ui::EnterOutcome::Stop;
        SetCell(row, colUnitPrice, *rate);
    } else {
        SetCell(row, colUnitPrice, Amount(drug.Invent.SellingPriceIn));
    }
    // At YPLAN the pharmacy sells to cash patients at its out-patient price, packages included.
    if (Trim(dept) == u"PH" && Trim(SiteCode) == u"YPLAN") SetCell(row, colUnitPrice, Amount(drug.Invent.SellingPriceOut));
    SetCell(row, colQty, QStringLiteral("1"));
    // Clears a stat mark left from an earlier item in the same row; the question is asked again
    // when the quantity is entered.
    SetRowStat(row, false);
    SetCell(row, colAmount, Amount(Val(Cell(row, colUnitPrice))));
    SetCell(row, colLocation, RevenueLocationID);
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ERM"), QStringLiteral("1")));
    // Keeps the price as it was looked up. UnitPriceEnter later changes the unit price and the
    // amount but not this cell.
    SetCell(row, colFirstPrice, Cell(row, colUnitPrice));
    if (picked) SetCell(row, colFixRate, QStringLiteral("Y"));
    return PriceCheck(row);
}

ui::EnterOutcome frmCashAssessment::DoctorFeeEnter(int row) {
    components::clsCodeSearch& lookup = Lookup();
    if (!lookup.SearchListing(txtEntry->text(), components::clsCodeSearch::DoctorListing)) return ui::EnterOutcome::Stop;
    const components::clsDoctorRecord& doctor = lookup.DoctorRecord();
    // The box now holds the code that was found, and the fee picker below takes its doctor code
    // from here.
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, colCode, doctor.ResultCode);
    SetCell(row, colDescription, Trim(doctor.Lastname) + QStringLiteral(", ") + Trim(doctor.FirstName));
    SetCell(row, colQty, QStringLiteral("1"));
    SetRowStat(row, false);
    // The fee is worked out from the patient and room only when amounts are shown and the doctor
    // has no bill rate of his own. In the other cases it is chosen in the picker.
    if (ShowAmounts && !DoctorHasBillRate(Trim(doctor.ResultCode))) {
        const auto rate = GetDoctorRate(doctor.ResultCode, DoctorFeeRateType(txtId->text(), txtRoom->text()));
        if (!rate) return ui::EnterOutcome::Stop;
        SetCell(row, colUnitPrice, Amount(*rate));
    } else {
        frmDoctorsFee& picker = frmDoctorsFee::Picker(this);
        // Code and name are set before the search because the picker is handed its doctor through
        // these fields.
        picker.DoctorCode = txtEntry->text();
        picker.DoctorName = Cell(row, colDescription);
        // The picker is left only by a fee: a list that came back empty is never shown.
        if (!picker.SearchRecord() || !picker.LoadDoctorFees()) {
            Notify(QStringLiteral("No Record(s) found in the Doctor's Fee table. \r\nPlease contact EDP for further "
                                  "assistance."),
                   ui::Icon::Critical);
            // The doctor's code and name are already in the row, so it is emptied and not merely
            // stopped at.
            return GiveUpRow(row);
        }
        // The call returns when the picker closes, so the selected fee can be read on the next
        // line.
        ui::ShowModal(picker);
        SetCell(row, colUnitPrice, Amount(picker.SelectedDoctorFee));
    }
    SetCell(row, colAmount, Cell(row, colUnitPrice));
    SetCell(row, colFirstPrice, Cell(row, colUnitPrice));
    return PriceCheck(row);
}

ui::EnterOutcome frmCashAssessment::ServiceEnter(int row, const QString& dept) {
    components::clsCodeSearch& lookup = Lookup();
    lookup.OtherSectionID = Trim(dept);
    if (!lookup.SearchListing(Trim(txtEntry->text()), components::clsCodeSearch::OtherRevenueListing))
        return ui::EnterOutcome::Stop;
    const components::clsOtherRevenueRecord& service = lookup.OtherRevenueRecord();
    // Set before the duplicate check, so that the check compares the code found and not the text
    // typed for the search.
    txtEntry->setText(service.ResultCode);
    if (entry->Check_Code(txtEntry->text())) {
        Notify(QStringLiteral("Can't charge the same Service."));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colCode, service.ResultCode);
    SetCell(row, colDescription, service.OtherRevenue);
    // The window can stay open for a long time, so the admission is refreshed before a price is
    // worked out.
    PatientRecord().Admission().Refresh();
    // Empty means that no rate was found, which ends the entry below. A rate of zero is a value,
    // and it goes on to PriceCheck, which tells the user and clears the row.
    std::optional<QString> price;
    if (clsParameters::Shared().UseICURates) {
        const auto rate = GetICURate(Trim(dept), Trim(service.ResultCode));
        if (rate) price = Amount(*rate);
    } else {
        // An out-patient pays the first class; an admitted patient the class of the room.
        const QString rateClass = txtRoom->text() == u"ER/OPD" ? QStringLiteral("A") : GetRoomClassID(txtRoom->text());
        // A single letter from A to H is used as an index into the service's own rates: "C" minus
        // "A" is 2, so class C takes Rates[2], and H takes Rates[7]. Another text, an empty one
        // included, falls back to a rate lookup by patient and room.
        if (rateClass.size() == 1 && rateClass[0] >= u'A' && rateClass[0] <= u'H') {
            price = service.Rates[rateClass[0].unicode() - u'A'];
        } else if (const auto rate = GetRateByClass(txtId->text(), txtRoom->text(), dept, service.ResultCode)) {
            price = Amount(*rate);
        }
    }
    if (!price) return ui::EnterOutcome::Stop;
    SetCell(row, colUnitPrice, *price);
    SetCell(row, colARCode, GetARCode(Trim(dept), QStringLiteral("ERM"), QStringLiteral("1")));
    SetCell(row, colQty, QStringLiteral("1"));
    SetRowStat(row, false);
    SetCell(row, colAmount, Amount(Val(*price)));
    // The flag comes from the service record only if the hospital keeps it there; otherwise a
    // service counts as fixed rate.
    SetCell(row, colFixRate, clsParameters::Shared().UseBFileFixRate ? service.FixRate : QStringLiteral("Y"));
    return PriceCheck(row);
}

// The three lookups end here once they have written a price. The test reads the cell and not a
// variable, so it judges the price that the row will really carry.
ui::EnterOutcome frmCashAssessment::PriceCheck(int row) {
    // An item without a price is never assessed, whether or not amounts are shown.
    if (Val(Cell(row, colUnitPrice)) > 0) return ui::EnterOutcome::Move;
    Notify(QStringLiteral("Record(s) indicate that the amount of the item is zero. \r\nPlease contact EDP for further "
                          "assistance."),
           ui::Icon::Critical);
    return GiveUpRow(row);
}

// Clears from the number column to the last one, so nothing of the given-up item can be saved with
// the row. It returns Stop so that callers can hand its result straight back.
ui::EnterOutcome frmCashAssessment::GiveUpRow(int row) {
    EmptyCells(row, colNumber, mshflexEntry->Cols() - 1);
    ReenterCell(row, colDept);
    return ui::EnterOutcome::Stop;
}

// ---- quantity and unit price ----

ui::EnterOutcome frmCashAssessment::QuantityEnter(int row) {
    const QString dept = Trim(Cell(row, colDept));
    // Answering yes leaves the typed quantity aside and reads the tank instead. Answering no lets
    // oxygen go through the ordinary rules below, with its tank cells reset.
    if (dept == u"OX" && AskYesNo(QStringLiteral("Is this a PSI Oxygen?"), true)) return OxygenQuantityEnter(row);
    const QString typed = txtEntry->text();
    // Every refusal sends the user back to the quantity cell; only the stock shortage also empties
    // it.
    const auto refuse = [&](const QString& text, bool emptyCell) {
        Notify(text);
        if (emptyCell) SetCell(row, colQty, QString());
        ReenterCell(row, colQty);
        return ui::EnterOutcome::Stop;
    };
    if (Val(typed) <= 0) return refuse(QStringLiteral("Quantity should be greater than zero(0)."), false);
    // Both tests are needed: the first holds the text to the allowed form, and the second makes
    // sure that the dereference on the next line has a value.
    if (!IsValidQuantityText(typed) || !StrictNumber(typed))
        return refuse(QStringLiteral("You are only allowed to enter whole number for quantity."), false);
    const double quantity = *StrictNumber(typed);
    if (dept != u"OX" && AllowZeroOnHand && GetRevenueLocationID(dept)) {
        // The stock of this row's own item at its own location.
        QString location = Cell(row, colLocation);
        // An item that cannot be found at its location counts as zero on hand, so any quantity is
        // refused. With 3 left, 3 is accepted and 5 is not.
        const double onHand = Catalogue().SearchDrug(Cell(row, colCode), location) ? Catalogue().Drug.Invent.StockOnHand : 0;
        if (quantity > onHand)
            return refuse(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                              Amount(onHand),
                          true);
    }
    if (dept == u"OX") {
        // Oxygen entered by plain quantity has no tank reading, so readings from an earlier entry
        // in this row are wiped.
        SetCell(row, colPSI, QStringLiteral("0"));
        EmptyCells(row, colInitialReading, colTankNum);
    }
    // The amount is written without surcharge first, because StatQuestion adds to what it finds in
    // this cell.
    SetCell(row, colAmount, Amount(quantity * Val(Cell(row, colUnitPrice))));
    SetCell(row, colQty, typed);
    StatQuestion(row);
    return ui::EnterOutcome::Move;
}

// The quantity comes from the tank reading, and a reading that is not above zero counts as 1. The
// quantity cell must be written before the amount is worked out, since the computation reads it
// back from the row.
ui::EnterOutcome frmCashAssessment::OxygenQuantityEnter(int row) {
    const qint32 consumed = ReadTank(row);
    SetCell(row, colQty, consumed > 0 ? u' ' + QString::number(consumed) : QStringLiteral("1"));
    SetRowStat(row, false);
    const OxygenAmount oxygen =
        PSIOxygenAmount(PSIOxygenComputationType, Val(Cell(row, colQty)), Val(Cell(row, colUnitPrice)), consumed);
    // The computation can decide not to use the reading; the tank cells are then cleared so that
    // they do not contradict the amount.
    if (oxygen.readingDropped) {
        SetCell(row, colPSI, QStringLiteral("0"));
        EmptyCells(row, colInitialReading, colTankNum);
    }
    SetCell(row, colAmount, Amount(oxygen.amount));
    StatQuestion(row);
    return ui::EnterOutcome::Move;
}

// Must follow a freshly computed amount, since a second call on the same amount would add the
// surcharge twice. With quantity 3, unit price 100 and a rate of 20, the amount goes from 300 to
// 320, not 360. When stat is not allowed, neither the flag nor the amount is touched.
void frmCashAssessment::StatQuestion(int row) {
    if (!StatAllowed) return;
    const bool stat = AskYesNo(QStringLiteral("Is it Stat/Holiday?"), true);
    SetRowStat(row, stat);
    // One unit's surcharge on top of the amount the rules above worked out (the tank bands included).
    if (stat)
        SetCell(row, colAmount,
                Amount(Val(Cell(row, colAmount)) + Val(Cell(row, colUnitPrice)) * CashStatRate / 100));
}

ui::EnterOutcome frmCashAssessment::UnitPriceEnter(int row) {
    // An oxygen row is priced by its tank, never by a typed price.
    if (Trim(Cell(row, colDept)) == u"OX") return ui::EnterOutcome::Move;
    QString typed = txtEntry->text();
    if (Val(typed) <= 0) {
        Notify(QStringLiteral("Quantity should be greater than zero(0)."));
        return ui::EnterOutcome::Stop;
    }
    const double price = Val(typed);
    // The amount is rebuilt from quantity, price and the row's stat flag, so retyping a price does
    // not pile a surcharge on the old amount.
    SetCell(row, colAmount, Amount(StatAmount(Val(Cell(row, colQty)), price, CashStatRate, RowIsStat(row))));
    SetCell(row, colUnitPrice, Amount(price));
    return ui::EnterOutcome::Move;
}


// ---- opening by name ----

namespace billing {

void RegisterCashAssessment() {
    ui::RegisterWindow(QStringLiteral("frmCashAssessment"), [](const QVariantMap& inputs) {
        // Find only looks for an open window and gives null if there is none; the difference
        // decides below whether the inputs are taken.
        frmCashAssessment* window = ui::Forms::Find<frmCashAssessment>();
        // The open window keeps its own patient and the rows typed for her; another patient waits until it closes.
        if (window && window->txtId->text() != inputs.value(QStringLiteral("txtId")).toString()) {
            chart::ShowInMainWindow(window);
            ui::MsgBox(QStringLiteral("An assessment is being entered for ") + window->txtPatient->text() +
                           QStringLiteral(" (") + window->txtId->text() +
                           QStringLiteral("). Please finish or close it before assessing another patient."),
                       ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
            return QVariantMap();
        }
        const bool fresh = window == nullptr;
        // Only a new window takes the patient, the header and the departments. Reopening for the
        // same patient leaves the typed rows and the header as they are.
        if (fresh) {
            window = ui::Forms::Load<frmCashAssessment>();
            window->setWindowTitle(
                inputs.value(QStringLiteral("Caption"), QStringLiteral("Cash Assessment Entry")).toString());
            window->lblDeptCode->setText(inputs.value(QStringLiteral("lblDeptCode")).toString());
            billing::TakeHeaderInputs(*window, inputs, window->txtEntry);
            // The room class in this context prices the packages in StockItemEnter.
            window->Patient = modGlobals::PatientContext::From(inputs);
            billing::FillDepartmentList(*window->lvwDepartments, inputs);
            window->RefreshFundBalance();
        }
        chart::ShowInMainWindow(window);
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        // Connected only for a new window, or each reopening would add another connection and run
        // Form_Activate once more per activation. With the window as context object, Qt drops the
        // connection when the window is destroyed.
        if (fresh && frame) {
            QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, window,
                             [window, frame](QMdiSubWindow* s) {
                                 if (s == frame) window->Form_Activate();
                             });
        }
        // Called directly as well, because the connection above is made after the window is shown
        // and misses that first activation.
        window->Form_Activate();
        window->entry->mshflexEntry_EnterCell();
        return QVariantMap();
    }, ui::Closing::AsksItself);
}

} // namespace billing
