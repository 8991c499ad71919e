/*
 * Turns what is typed into the item, quantity and unit price cells of a clinical assessment into
 * priced grid rows, and opens the window over a patient's chart. The department code picks the
 * route: located stock, doctor, service, exam, or an item without a location. Services, exams and
 * unlocated items end in one shared step that sets quantity 1, refuses a zero price and asks for
 * remarks; stock items and doctors finish by themselves. Prices are written to the row's cells and
 * overwritten in turn, so the order of those steps decides the charge. The shared frame later
 * checks and saves the rows.
 */
#include "billing/ChargeWindowParts.h"
#include "billing/ItemList.h"
#include "billing/assessments/frmAssessmentClinical.h"
#include "billing/assessments/frmClinicalAssessmentRemarks.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/ExamChecks.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Rates.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace clinical_entry {

// The exam listing of each ancillary department, in the order the departments are tried.
int ExamListing(const QString& dept) {
    using L = components::clsCodeSearch;
    // Codes are compared exactly, capitals included. A department missing here has no exam route.
    static const std::pair<const char*, int> listings[] = {
        {"LB", L::LabExamListing}, {"XR", L::XrayExamListing},    {"US", L::UltrasoundListing}, {"CT", L::CTExamListing},
        {"HS", L::HSExamListing},  {"NU", L::NuclearExamListing}, {"PT", L::PTExamListing},     {"PA", L::RTSExamListing}};
    for (const auto& [code, listing] : listings)
        if (dept == QLatin1String(code)) return listing;
    // ItemEnter reads 0 as no listing, so a listing whose constant were 0 could not be reached
    // through this table.
    return 0;
}

} // namespace clinical_entry

frmAssessmentClinical::frmAssessmentClinical(QWidget* parent) : AssessmentFrame(Kind::Clinical, parent) {
    setObjectName(QStringLiteral("frmAssessmentClinical"));
    // The grid is set up here, before the opener has handed over the patient or the departments,
    // so Form_Load cannot count on either.
    Form_Load();
}

// ---- the item column ----

ui::EnterOutcome frmAssessmentClinical::ItemEnter(int row) {
    // The first matching route wins. A department that has a revenue location is charged as stock
    // even if it also has an exam listing, so a located LB row never gets to ExamEnter.
    const QString dept = Trim(Cell(row, colDept));
    if (!CheckDepartment(dept)) return ui::EnterOutcome::Move;
    if (GetRevenueLocationID(dept)) return StockItemEnter(row, dept);
    if (dept == u"MD") return DoctorEnter(row);
    // A code the department bills as a service is taken as one, before its exams are searched.
    Lookup().OtherSectionID = dept;
    // The search leaves its result in the shared lookup, and ServiceEnter reads it from there
    // without searching again. Another search put between the two could change the record being
    // charged.
    if (Lookup().SearchListing(Trim(txtEntry->text()), components::clsCodeSearch::OtherRevenueListing))
        return ServiceEnter(row, dept);
    if (const int listing = clinical_entry::ExamListing(dept)) return ExamEnter(row, dept, listing);
    if (dept == u"PH" || dept == u"CS") return UnlocatedItemEnter(row, dept);
    // No search is made for the remaining departments: CompleteItem works from the unit price
    // already in the row, and a price of zero gives the row up.
    return CompleteItem(row);
}

// Fills a row from the located stock. It does not pass through CompleteItem, so no remarks or
// specimen are asked and it must set quantity, amount and stat flag itself.
ui::EnterOutcome frmAssessmentClinical::StockItemEnter(int row, const QString& dept) {
    bool picked = false;
    // The item's status is not asked here: the clinical assessment takes what the location stocks.
    if (!FindStockItem(clsParameters::Shared().InventoryRoomClassRate ? txtId->text() : QString(), picked) ||
        !PutStockItem(row))
        return ui::EnterOutcome::Stop;
    const components::clsDrugItem& drug = Catalogue().Drug;
    // With this setting on, an item at zero or below is refused and the cells from the code onward
    // are emptied; with it off, stock is not looked at here.
    if (AllowZeroOnHand && drug.Invent.StockOnHand <= 0) {
        Notify(ui::Isolated(drug.DrugName) +
                                   QStringLiteral(" has no stocks left. The system can't process the specified item."),
                               ui::Icon::Critical);
        EmptyCells(row, colCode, mshflexEntry->Cols() - 1);
        return ui::EnterOutcome::Stop;
    }
    const double sellingPrice = ClinicalRateByAccommodation ? drug.Invent.SellingPriceIn : drug.Invent.SellingPriceOut;
    // A drug code ending in a capital P is priced by the patient's room class instead of by the
    // selling price. If that class has no rate, entry stops before a quantity or amount is
    // written.
    if (Trim(drug.DrugCode).endsWith(u'P')) {
        const auto rate = GetPackageRateByClass(drug.DrugCode, Patient.RoomClass);
        if (!rate) return ui::EnterOutcome::Stop;
        SetCell(row, colUnitPrice, Amount(Val(*rate)));
    } else {
        SetCell(row, colUnitPrice, Amount(sellingPrice));
    }
    // This comes after both prices above and replaces either: at this site a PH item listed at 120
    // in and 100 out is charged 100, even if its code ends in P.
    if (dept == u"PH" && Trim(SiteCode) == u"YPLAN")
        SetCell(row, colUnitPrice, Amount(drug.Invent.SellingPriceOut));
    SetCell(row, colQty, QStringLiteral("1"));
    SetRowStat(row, false);
    // The quantity has just been set to 1, so the amount equals the unit price.
    SetCell(row, colAmount, Cell(row, colUnitPrice));
    SetCell(row, colLocation, RevenueLocationID);
    SetCell(row, colARCode, QString());
    if (picked) SetCell(row, colClinicalFixRate, QStringLiteral("Y"));
    // Checked last because it must see the price after every override, and because a refusal
    // empties the cells filled above.
    return ZeroPriceRefused(row) ? ui::EnterOutcome::Stop : ui::EnterOutcome::Move;
}

// Doctors are not checked for duplicates, as the save also lets one stand on several rows.
// CompleteItem is not used because it would refuse the price of 0 set here; UnitPriceEnter puts in
// the fee.
ui::EnterOutcome frmAssessmentClinical::DoctorEnter(int row) {
    components::clsCodeSearch& lookup = Lookup();
    if (!lookup.SearchListing(txtEntry->text(), components::clsCodeSearch::DoctorListing)) return ui::EnterOutcome::Stop;
    const components::clsDoctorRecord& doctor = lookup.DoctorRecord();
    txtEntry->setText(doctor.ResultCode);
    SetCell(row, colCode, doctor.ResultCode);
    SetCell(row, colDescription, Trim(doctor.Lastname) + QStringLiteral(", ") + Trim(doctor.FirstName));
    // The fee is typed after the quantity; until then the row is not complete.
    SetCell(row, colUnitPrice, QStringLiteral("0"));
    return ui::EnterOutcome::Move;
}

// Gives the class whose rate applies: the fixed clinical class, or by accommodation class A for an
// ID ending in B and the room's class for the rest.
QString frmAssessmentClinical::RateClass(bool byAccommodation) const {
    if (!byAccommodation) return RateForClinicalAssessment;
    return Trim(txtId->text()).endsWith(u'B') ? QStringLiteral("A") : GetRoomClassID(txtRoom->text());
}

// A single capital from A to H indexes the eight rates, so C takes rates[2]. Any other class, an
// empty one included, is looked up from the row's department and code, which must therefore be
// written before the call. No value means no rate was found, and the callers stop.
std::optional<QString> frmAssessmentClinical::PriceByClass(const QString& rateClass, const std::array<QString, 8>& rates,
                                                           int row) {
    if (rateClass.size() == 1 && rateClass[0] >= u'A' && rateClass[0] <= u'H')
        return Amount(Val(rates[rateClass[0].unicode() - u'A']));
    const auto rate = GetRateByClass(txtId->text(), txtRoom->text(), Cell(row, colDept), Cell(row, colCode));
    if (!rate) return std::nullopt;
    return Amount(*rate);
}

// With the setting on, this replaces whatever price was found before. An item without an ICU rate
// gets 0, which the zero price check then refuses rather than falling back to the earlier price.
void frmAssessmentClinical::ICURateStep(int row) {
    if (!clsParameters::Shared().UseICURatesClinical) return;
    const auto rate = GetICURate(Trim(Cell(row, colDept)), Trim(Cell(row, colCode)));
    SetCell(row, colUnitPrice, Amount(rate.value_or(0)));
}

ui::EnterOutcome frmAssessmentClinical::ServiceEnter(int row, const QString& dept) {
    const components::clsOtherRevenueRecord& service = Lookup().OtherRevenueRecord();
    txtEntry->setText(service.ResultCode);
    if (entry->Check_Code(txtEntry->text())) {
        Notify(QStringLiteral("Can't charge the same service."));
        return ui::EnterOutcome::Stop;
    }
    // The code must be in its cell before PriceByClass and ICURateStep, since both look up rates
    // by it.
    SetCell(row, colCode, service.ResultCode);
    SetCell(row, colDescription, service.OtherRevenue);
    PatientRecord().Admission().Refresh();
    const auto price = PriceByClass(RateClass(ClinicalRateByAccommodation), service.Rates, row);
    if (!price) return ui::EnterOutcome::Stop;
    SetCell(row, colUnitPrice, *price);
    ICURateStep(row);
    Q_UNUSED(dept);
    return CompleteItem(row);
}

// The unit price may be written several times and the last write stands: radiology ICU rate or
// class rate, then the ICU rate step, then the KELBO rate, then the portable surcharge. Moving a
// step changes what is charged.
ui::EnterOutcome frmAssessmentClinical::ExamEnter(int row, const QString& dept, int listing) {
    components::clsCodeSearch& lookup = Lookup();
    if (!lookup.SearchListing(Trim(txtEntry->text()), listing)) return ui::EnterOutcome::Stop;
    const components::clsExamRecord& exam = lookup.ExamRecord(listing);
    txtEntry->setText(exam.ResultCode);
    if (entry->Check_Code(txtEntry->text())) {
        Notify(QStringLiteral("Can't charge the same exam."));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colDescription, exam.Name);
    SetCell(row, colCode, exam.ResultCode);
    const bool radiology = dept == u"XR" || dept == u"US" || dept == u"CT";
    const bool kelbo = Trim(SiteCode) == u"KELBO";
    // Rates[6] is the slot PriceByClass uses for class G.
    if (radiology && RadioExamsAtICURate && IsPatientInICU(txtId->text())) {
        SetCell(row, colUnitPrice, Amount(Val(exam.Rates[6])));
    } else {
        const bool byAccommodation = ClinicalRateByAccommodation || ((dept == u"CT" || dept == u"HS") && kelbo);
        const auto price = PriceByClass(RateClass(byAccommodation), exam.Rates, row);
        if (!price) return ui::EnterOutcome::Stop;
        SetCell(row, colUnitPrice, *price);
    }
    ICURateStep(row);
    // Rates[1] is the class B slot. It overrides even the ICU rate set just above, except for
    // patients whose ID ends in B.
    if (kelbo && (dept == u"LB" || dept == u"XR" || dept == u"US") && !Trim(txtId->text()).endsWith(u'B'))
        SetCell(row, colUnitPrice, Amount(Val(exam.Rates[1])));
    if (dept == u"XR") {
        // The exam's own rate is checked first: the portable machine's surcharge is no price for an unpriced exam.
        if (ZeroPriceRefused(row)) return ui::EnterOutcome::Stop;
        // An exam at 500 with a portable amount of 150 becomes 650, and CompleteItem then copies
        // that into the amount.
        if (AskYesNo(QStringLiteral("Use Portable Machine?")))
            SetCell(row, colUnitPrice,
                    Amount(Val(Cell(row, colUnitPrice)) + clsParameters::Shared().PortableAmount));
    }
    return CompleteItem(row);
}

ui::EnterOutcome frmAssessmentClinical::UnlocatedItemEnter(int row, const QString& dept) {
    // The pick goes into the entry box, so it has to come before the search that reads the box.
    if (dept == u"CS") billing::PickFromItemList(*txtEntry);
    components::clsDrug& catalogue = Catalogue();
    const QString IdNum = clsParameters::Shared().InventoryRoomClassRate ? txtId->text() : QString();
    if (!catalogue.SearchDrug(txtEntry->text(), RevenueLocationID, IdNum)) {
        Notify(QStringLiteral("Code does not exist."));
        return ui::EnterOutcome::Stop;
    }
    const components::clsDrugItem& drug = catalogue.Drug;
    // Unlike StockItemEnter, this route does refuse an item by its status.
    if (drug.Status) {
        Notify(QStringLiteral("Record is inactive. Please check build file of items."),
                               ui::Icon::Exclamation);
        return ui::EnterOutcome::Stop;
    }
    txtEntry->setText(drug.DrugCode);
    if (entry->Check_Code(txtEntry->text())) {
        Notify(QStringLiteral("Can't charge the same item."));
        return ui::EnterOutcome::Stop;
    }
    SetCell(row, colDescription, drug.DrugName);
    SetCell(row, colCode, drug.DrugCode);
    SetCell(row, colUnitPrice, Amount(ClinicalRateByAccommodation ? drug.Invent.SellingPriceIn
                                                                                  : drug.Invent.SellingPriceOut));
    return CompleteItem(row);
}

// More than a test: when the price is zero or less it also empties the row and sends entry back to
// the department. Callers must return Stop and leave the row alone afterwards.
bool frmAssessmentClinical::ZeroPriceRefused(int row) {
    if (Val(Cell(row, colUnitPrice)) > 0) return false;
    Notify(QStringLiteral("Record(s) indicate that the amount of the item is zero(0). \r\nPlease contact "
                                          "EDP for further assistance."),
                           ui::Icon::Critical);
    GiveUpRow(row);
    return true;
}

ui::EnterOutcome frmAssessmentClinical::GiveUpRow(int row) {
    EmptyCells(row, colNumber, mshflexEntry->Cols() - 1);
    ReenterCell(row, colDept);
    return ui::EnterOutcome::Stop;
}

// Expects the department, code and unit price to be in the row already. It resets quantity to 1
// and the stat flag to off, so entering an item again discards an earlier quantity or surcharge.
ui::EnterOutcome frmAssessmentClinical::CompleteItem(int row) {
    SetCell(row, colARCode, QString());
    SetCell(row, colQty, QStringLiteral("1"));
    SetRowStat(row, false);
    SetCell(row, colAmount, Amount(Val(Cell(row, colUnitPrice))));
    // No remarks are asked for an item that cannot be assessed.
    if (ZeroPriceRefused(row)) return ui::EnterOutcome::Stop;
    frmClinicalAssessmentRemarks remarks(this);
    // The dialog is given its exam and department before Form_Load, which is run by hand here so
    // that it can use them.
    remarks.ExamID = Trim(Cell(row, colCode));
    remarks.DeptID = Trim(Cell(row, colDept));
    remarks.Form_Load();
    if (ui::ShowModal(remarks) != QDialog::Accepted) {
        // Closed without "Ok": the item is given up, so no laboratory exam goes without its specimen.
        EmptyCells(row, colCode, mshflexEntry->Cols() - 1);
        // The department is kept and entry returns to the code, whereas a zero price sends it back
        // to the department.
        ReenterCell(row, colCode);
        return ui::EnterOutcome::Stop;
    }
    // WriteRow sends these two cells as the extra arguments of a clinical row, and the remarks
    // also build the "FOR" line of the slip.
    SetCell(row, colSpecimen, remarks.SpecimenCode());
    SetCell(row, colRemarks, remarks.Remarks());
    SetCell(row, colClinicalFixRate, clsParameters::Shared().UseBFileFixRate ? Lookup().OtherRevenueRecord().FixRate
                                                                             : QStringLiteral("Y"));
    return ui::EnterOutcome::Move;
}

// ---- quantity and unit price ----

ui::EnterOutcome frmAssessmentClinical::QuantityEnter(int row) {
    const QString dept = Trim(Cell(row, colDept));
    const QString typed = txtEntry->text();
    const auto refuse = [&](const QString& text) {
        Notify(text);
        txtEntry->hide();
        return ui::EnterOutcome::Stop;
    };
    // On this path the quantity comes from the tank readings, and what was typed in the box is
    // ignored.
    if (dept == u"OX" && AskYesNo(QStringLiteral("Is this a PSI Oxygen?"), true)) {
        const qint32 consumed = ReadTank(row);
        if (consumed <= 0) {
            // Nothing read off the tank: no tank reading is charged.
            SetCell(row, colPSI, QStringLiteral("0"));
            EmptyCells(row, colInitialReading, colTankNum);
            return refuse(QStringLiteral("No oxygen was read off the tank. Enter the tank's readings, or answer No "
                                         "and type the quantity."));
        }
        SetCell(row, colQty, QString::number(consumed));
        // The bands of a tank reading: a unit below 100 PSI, the unit price per hundred from there.
        SetCell(row, colAmount, Amount(PSIOxygenAmount(0, consumed, Val(Cell(row, colUnitPrice)),
                                                                       consumed)
                                                           .amount));
        StatQuestion(row);
        return ui::EnterOutcome::Move;
    }
    if (dept == u"LB") {
        // The limit itself is accepted: with a maximum of 3, a quantity of 3 passes and 4 is
        // refused.
        const double most = GetLabExamMaxQty(Cell(row, colCode));
        if (Val(typed) <= 0 || Val(typed) > most)
            return refuse(QStringLiteral("Quantity should be > 0 and <= ") + QString::number(most, 'g', 15) +
                          QStringLiteral("."));
    } else if (Val(typed) <= 0) {
        return refuse(QStringLiteral("Quantity should be greater than zero(0)."));
    }
    if (!IsValidQuantityText(typed) || !StrictNumber(typed))
        return refuse(QStringLiteral("You are only allowed to enter whole number for quantity."));
    // The dereference depends on the refusal just above, which has already turned away text that
    // StrictNumber cannot read.
    const double quantity = *StrictNumber(typed);
    if (dept == u"LB" && AllowZeroOnHand && GetRevenueLocationID(dept)) {
        // The stock of this row's own item at its own location.
        QString location = Cell(row, colLocation);
        // An item that is not found counts as having no stock, so any quantity is refused. A
        // quantity equal to the stock passes.
        const double onHand = Catalogue().SearchDrug(Cell(row, colCode), location) ? Catalogue().Drug.Invent.StockOnHand : 0;
        if (quantity > onHand) {
            Notify(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                                   Amount(onHand));
            SetCell(row, colQty, QString());
            ReenterCell(row, colQty);
            return ui::EnterOutcome::Stop;
        }
    }
    if (dept == u"OX") {
        // WriteRow records oxygen monitoring when the PSI cell is above 0, so a quantity typed by
        // hand must clear an earlier tank reading.
        SetCell(row, colPSI, QStringLiteral("0"));
        EmptyCells(row, colInitialReading, colTankNum);
    }
    // Worked out afresh from the unit price, 3 at 250 giving 750, so a surcharge from an earlier
    // entry is not carried into the new amount.
    SetCell(row, colAmount, Amount(quantity * Val(Cell(row, colUnitPrice))));
    SetCell(row, colQty, typed);
    StatQuestion(row);
    return ui::EnterOutcome::Move;
}

// Must run after the amount is set, and once for each amount, because it multiplies the stored
// figure: at a rate of 20, 750 becomes 900, and a second pass would add the surcharge again.
void frmAssessmentClinical::StatQuestion(int row) {
    if (!StatAllowed) return;
    const bool stat = AskYesNo(QStringLiteral("Is it Stat/Holiday?"), true);
    SetRowStat(row, stat);
    // The surcharge on every unit charged, on top of the amount worked out (a tank's band included).
    if (stat) SetCell(row, colAmount, Amount(Val(Cell(row, colAmount)) * (1 + CashStatRate / 100)));
}

ui::EnterOutcome frmAssessmentClinical::UnitPriceEnter(int row) {
    // An oxygen row is priced by its tank or its quantity, never by a typed price.
    if (Trim(Cell(row, colDept)) == u"OX") return ui::EnterOutcome::Move;
    const QString typed = txtEntry->text();
    if (Val(typed) <= 0) {
        Notify(QStringLiteral("Quantity should be greater than zero(0)."));
        return ui::EnterOutcome::Stop;
    }
    const double amount = Val(typed) * Val(Cell(row, colQty));
    // The unit price is kept without the surcharge, which goes into the amount alone: 500 typed
    // for 2 on a stat row at a rate of 10 stores 500 and 1100.
    SetCell(row, colUnitPrice, Amount(Val(typed)));
    SetCell(row, colAmount, Amount(RowIsStat(row) ? amount * (1 + CashStatRate / 100) : amount));
    return ui::EnterOutcome::Move;
}

// ---- opening by name ----

namespace {

// The dialog that holds the clinical window over the chart: Escape and its close box leave as Exit does.
class ClinicalHost : public QDialog {
public:
    // The pointer becomes null once the window is destroyed, and reject then closes the dialog in
    // the ordinary way instead of calling into a dead window.
    QPointer<frmAssessmentClinical> window;
    void reject() override {
        if (window) window->Command1_Click(2);
        else QDialog::reject();
    }
};

} // namespace

namespace billing {

void RegisterClinicalAssessment() {
    ui::RegisterWindow(QStringLiteral("frmAssessmentClinical"), [](const QVariantMap& inputs) {
        // Modal over the chart: the window lives in a dialog of its own until the nurse closes it.
        ClinicalHost host;
        host.setObjectName(QStringLiteral("frmAssessmentClinicalHost"));
        host.setWindowTitle(QStringLiteral("Assessment Entry For Clinical Departments"));
        auto* layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // The dialog is the parent, so a window still attached when the dialog goes out of scope
        // is deleted with it.
        auto* window = new frmAssessmentClinical(&host);
        host.window = window;
        ui::Forms::Add(window);
        layout->addWidget(window);
        host.resize(window->size());
        // The header, patient and departments are filled in before Form_Activate and the first
        // cell entry, so both run with the chart's data in place.
        window->lblDeptCode->setText(inputs.value(QStringLiteral("lblDeptCode")).toString());
        billing::TakeHeaderInputs(*window, inputs, window->txtEntry);
        window->Patient = modGlobals::PatientContext::From(inputs);
        billing::FillDepartmentList(*window->lvwDepartments, inputs);
        window->Form_Activate();
        window->entry->mshflexEntry_EnterCell();
        ui::ShowModal(host);
        // Leaving may already have unloaded the window, so the raw pointer is merely compared with
        // the registered one and is unloaded if it is still there.
        if (ui::Forms::Find<frmAssessmentClinical>() == window) ui::Forms::Unload(window);
        return QVariantMap();
    }, ui::Closing::AsksItself);
}

} // namespace billing
