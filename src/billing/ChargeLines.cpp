/*
 * Holds the work that charge-entry windows share on the lines of their grid: setting the grid up,
 * checking and pricing a line, taking a slip number, and posting stock and oxygen readings. The
 * grid row is the common state: the entry steps write its cells, and RowStockLine and
 * SaveOxygenReading read them back for the save. Taking the number and laying out the slip belong
 * inside the save's transaction, while showing the slip waits for the commit. The checks tell the
 * user themselves what is wrong, and their result only says whether to go on.
 */
#include "billing/ChargeLines.h"
#include "billing/SlipInSave.h"
#include "billing/frmDoctorsFee.h"
#include "billing/charges/frmPSIReading.h"
#include "components/FamilyComponents.h"
#include "components/clsCodeSearch.h"
#include "core/ChargePrice.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Rates.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/text/Text.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QLineEdit>
#include <QSet>

using namespace modGlobals;
using text::Trim;
using text::Val;

namespace billing {

namespace lines {

void Notify(const QString& text, ui::Icon icon = ui::Icon::Information) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), icon);
}

// A counter rendered through a display pattern: each "0" of the pattern is a digit filled with a leading zero.
QString Rendered(qint64 number, const QString& pattern) {
    const QString bare = QString::number(number);
    if (pattern.isEmpty()) return bare;
    // Only the zeros of the pattern count, so "00000" turns 42 into "00042". A number with more
    // digits than the pattern is not cut: 123456 stays whole.
    const int digits = int(pattern.count(u'0'));
    return bare.rightJustified(digits, u'0');
}

} // namespace lines

ui::EntryGridConfig ChargeGridConfig(const QString& source, int cols) {
    ui::EntryGridConfig config;
    config.source = source;
    config.cols = cols;
    // Headings go by position: the empty ones hold the places of columns without a title, which
    // puts "Dosage ID" at index 18.
    config.headers = {QStringLiteral("#"),
                      QStringLiteral("Dept.Code"),
                      QStringLiteral("Item Code"),
                      QStringLiteral(" Item   Description    "),
                      QStringLiteral("Quantity "),
                      QStringLiteral("Unit Price"),
                      QStringLiteral("Amount "),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QString(),
                      QStringLiteral("Dosage ID")};
    config.maxLength = {0, 3, 8, 35, 0, 0, 0, 0};
    config.guards = {{lineDept, lineDept}, {lineDescription, lineDescription}};
    config.boxHeight = ui::BoxHeight::RowHeight;
    config.firstEntryCol = lineDept;
    config.leaveAddsBelow = 8;
    config.enterAddsBelow = 8;
    config.codeCol = lineCode;
    config.groupCol = lineDept;
    config.firstRowClearFrom = lineDept;
    config.firstRowClearTo = lineDosageID;
    config.numberFirstRow = true;
    config.clickEntersCell = true;
    return config;
}

void Notify(const QString& text, ui::Icon icon) {
    lines::Notify(text, icon);
}

std::shared_ptr<components::clsDrug> StationCatalogue() {
    return StationDrugCatalogue();
}

// The entry box is emptied and hidden before the grid moves, so text typed for the old cell is
// gone by then. The cell's enter handler is called outright instead of being left to the move.
void ReenterCell(ui::EntryGrid& entry, int row, int col) {
    entry.txtEntry->clear();
    entry.txtEntry->hide();
    entry.MoveTo(row, col);
    entry.mshflexEntry_EnterCell();
}

// Advances the counter first and then reads back the value it had before: from 120, a step of 1
// leaves 121 and yields 120. Call it inside the save's transaction, since the row lock taken by
// the update is what keeps two stations from getting the same number. An update that touches no
// row means there is no counter, and the result is then empty; NoChargeSlipNumberMessage has the
// words for it.
std::optional<QString> TakeChargeSlipNumber(SlipForm form) {
    db::Connection& c = Db();
    const clsParameters& settings = clsParameters::Shared();
    const bool brav = Trim(SiteCode).compare(QStringLiteral("BRAV"), Qt::CaseInsensitive) == 0;
    // At BRAV the number always comes from the counter it advances, so a used number is never offered twice.
    const bool fifteen = form == SlipForm::Station && !brav && settings.FifteenCSlipFormat;
    // With a display pattern set, the "IC2" form draws on IChargeslip alone and is rendered with
    // BirCSlipFormat. Without one it draws on ChargeSlip and moves both counters on together.
    const bool second = fifteen && !settings.NewCSlipFormat().isEmpty();
    // A bare number (no display pattern, no "IC2" form) is written back twice as it is taken, so the counter moves on
    // by two.
    const bool twice = form == SlipForm::Station && !fifteen && settings.NewCSlipFormat().isEmpty();
    // The step is used both to advance and to subtract, so the two statements must agree: from
    // 120, a step of 2 leaves 122 and still yields 120.
    const QString step = twice ? QStringLiteral("2") : QStringLiteral("1");
    for (;;) {
        // The update takes the counter row for this save; other workstations wait for the commit.
        QString n;
        if (second) {
            if (c.Execute(QStringLiteral("Update STATION..tbICUChargeSlip Set IChargeslip = IChargeslip + 1")) == 0)
                break;
            const db::Recordset rs =
                c.OpenLocked(QStringLiteral("Select IChargeslip - 1 AS Taken From STATION..tbICUChargeSlip"));
            n = lines::Rendered(qint64(Val(rs.Fields(QStringLiteral("Taken")).Text())), settings.BirCSlipFormat());
        } else {
            const QString advance = fifteen ? QStringLiteral("Update STATION..tbICUChargeSlip Set ChargeSlip = "
                                                             "ChargeSlip + 1, IChargeslip = IChargeslip + 1")
                                            : QStringLiteral("Update STATION..tbICUChargeSlip Set ChargeSlip = "
                                                             "ChargeSlip + %1").arg(step);
            if (c.Execute(advance) == 0) break;
            const db::Recordset rs = c.OpenLocked(
                QStringLiteral("Select ChargeSlip - %1 AS Taken From STATION..tbICUChargeSlip").arg(step));
            n = lines::Rendered(qint64(Val(rs.Fields(QStringLiteral("Taken")).Text())), settings.NewCSlipFormat());
        }
        // A rendered number 00042 becomes "C00042Q", or "C00042A" at BRAV; in the
        // fifteen-character form the prefix "IC2" is used and no letter follows.
        const QString slip = fifteen ? QStringLiteral("IC2") + n
                                     : QStringLiteral("C") + n + (brav ? QStringLiteral("A") : QStringLiteral("Q"));
        // The counter has already moved past the used number, so the next pass tries a later one.
        if (IsRefNumUsed(slip)) continue;
        // The print table holds the one slip being printed: emptied for this one, whose save holds it until its
        // commit.
        c.Execute(QStringLiteral("Delete  STATION..tbICUChargePrint"));
        return slip;
    }
    return std::nullopt;
}

QString NoChargeSlipNumberMessage() { return QStringLiteral("No chargeslip sequence number set for ICU."); }

// True means the item must not be charged. The exemptions are tried first: the check switched off,
// no code, a central-supply location if the caller exempts it, an item on the list, or a patient
// who needs no CF4. The location comes from the global RevenueLocationID, which must already stand
// for the line's department.
bool FormularyRefuses(const QString& code, const QString& idNum, bool exemptCentralSupply) {
    const clsParameters& station = clsParameters::Shared();
    if (!station.CheckPNF || code.isEmpty()) return false;
    if (exemptCentralSupply && GetLocationInventoryType(RevenueLocationID) == u"C") return false;
    if (IsPNFItem(code) || !IsCF4Required(idNum)) return false;
    if (station.NoPNFByPass) {
        lines::Notify(QStringLiteral("Item is not under PNF list."));
        return true;
    }
    // Only Yes lets the item through; an answer of any other kind counts as a refusal.
    return ui::MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"), ui::Buttons::YesNo,
                      QStringLiteral("Confirmation"), ui::Icon::Question) != ui::Answer::Yes;
}

// True means the row may stay as it is. The catalogue must still hold the row's item, because its
// name and stock on hand are used here without a new search. Nothing is asked when the dosage
// setting is off or the department is not a pharmacy one.
bool PickDosage(ui::EntryGrid& entry, int row, const QString& dept, components::clsDrug& catalogue,
                components::clsCodeSearch& lookup) {
    if (!clsParameters::Shared().ShowDosagePostMedicines || !IsPharmacyRevenue(dept)) return true;
    ui::FlexGrid& grid = *entry.mshflexEntry;
    if (lookup.SearchListing(QString(), components::clsCodeSearch::DosageListing)) {
        grid.SetTextMatrix(row, lineDosageID, lookup.DosageRecord().ResultCode);
        // The dosage's frequency replaces whatever quantity was entered, so the amount and the
        // stock check have to come after it. A frequency of 3 at a unit price of 12.50 makes an
        // amount of 37.50.
        grid.SetTextMatrix(row, lineQty, lookup.DosageRecord().Frequency);
        // The amount follows the doses the dosage gives.
        grid.SetTextMatrix(
            row, lineAmount,
            ExamAmountText(Val(grid.TextMatrix(row, lineQty)) * Val(grid.TextMatrix(row, lineUnitPrice))));
        // With AllowZeroOnHand set, the stock may come down to zero but not below it: with 5 on
        // hand a quantity of 5 passes and 6 is refused.
        if (GetRevenueLocationID(Trim(dept)) && AllowZeroOnHand &&
            catalogue.Drug.Invent.StockOnHand < Val(grid.TextMatrix(row, lineQty))) {
            lines::Notify(QStringLiteral("There is no stock left for ") + ui::Isolated(catalogue.Drug.DrugName) +
                              QStringLiteral(". The system can't process the specified item."),
                          ui::Icon::Critical);
            // The department is left in place, so the user can type another item code for it
            // straight away.
            for (int c = lineCode; c <= lineDosageID; ++c)
                grid.SetTextMatrix(row, c, QString());
            ReenterCell(entry, row, lineCode);
            return false;
        }
        return true;
    }
    // The listing was left without a choice; a dosage picked earlier for this row still stands.
    if (!grid.TextMatrix(row, lineDosageID).isEmpty()) return true;
    lines::Notify(QStringLiteral("DOSAGE ID for ") + ui::Isolated(catalogue.Drug.DrugName) +
                      QStringLiteral(" is empty. The system can't process the specified item."),
                  ui::Icon::Critical);
    entry.MoveTo(row, lineCode);
    return false;
}

// Gives the stock on hand when it does not cover the quantity, and nothing when it does: 4 asked
// with 3 on hand returns 3, while 3 asked returns empty. An item not found at the row's location
// counts as 0 on hand. Test whether the optional has a value, not its number, since a shortage can
// return 0.
std::optional<double> ShortStock(components::clsDrug& catalogue, const ui::FlexGrid& grid, int row, double quantity) {
    QString location = grid.TextMatrix(row, lineLocation);
    const bool found = catalogue.SearchDrug(grid.TextMatrix(row, lineCode), location);
    const double onHand = found ? catalogue.Drug.Invent.StockOnHand : 0;
    if (quantity > onHand) return onHand;
    return std::nullopt;
}

// A doctor without bill rates gets the fee worked out directly, or 0 if none is found, provided
// amounts are shown. In the other cases the user chooses from the picker. An empty result means
// that the picker had nothing to offer and the user has been told, so the caller should add no
// line; a fee of 0 is a real result.
std::optional<double> DoctorFee(QWidget* parent, const QString& doctorCode, const QString& doctorName,
                                const QString& idNum, const QString& roomID, const QString& noFeeMessage) {
    if (!DoctorHasBillRate(Trim(doctorCode)) && ShowAmounts)
        return GetDoctorRate(doctorCode, DoctorFeeRateType(idNum, roomID)).value_or(0);
    frmDoctorsFee& picker = frmDoctorsFee::Picker(parent);
    picker.DoctorCode = doctorCode;
    picker.DoctorName = doctorName;
    // The picker is left only by a fee: a list that came back empty is never shown.
    if (!picker.SearchRecord() || !picker.LoadDoctorFees()) {
        lines::Notify(noFeeMessage, ui::Icon::Critical);
        return std::nullopt;
    }
    ui::ShowModal(picker);
    return picker.SelectedDoctorFee;
}

// A service with no price yields "0" rather than an empty text. For an international patient the
// ordinary price is worked out first and then converted, and a price that is not a number is
// converted as 0.
QString ServiceLinePrice(const ExamRates& rates, const PricedPatient& patient, const QString& dept,
                         const QString& itemCode) {
    const auto price = ServiceUnitPrice(ServiceRateClassOf(patient), rates, patient, dept, itemCode);
    QString unitPrice = price.value_or(QStringLiteral("0"));
    if (clsParameters::Shared().AllowInternationalRate && IsInternationalPatient(patient.IdNum))
        unitPrice = ExamAmountText(InternationalPrice(StrictNumber(unitPrice).value_or(0)));
    return unitPrice;
}

qint32 ReadOxygenTank(QWidget* parent, ui::FlexGrid* grid, int row) {
    frmPSIReading reading(parent);
    // The form is given its item, grid and row before Form_Load runs, and its reading is taken
    // after the modal call has returned.
    reading.Code = grid->TextMatrix(row, lineCode);
    reading.Description = grid->TextMatrix(row, lineDescription);
    reading.Grid = grid;
    reading.SelectedRow = row;
    reading.Form_Load();
    ui::ShowModal(reading);
    return reading.ReadingQty();
}

// Works out a tank-oxygen line in a fixed order: the old reading is cleared, the new one asked
// for, then the quantity set and the amount computed from it. The unit price must already be in
// the row.
void TankOxygenLine(QWidget* parent, ui::FlexGrid* grid, int row) {
    const auto empty = [&] {
        for (int c = lineInitialReading; c <= lineTankNum; ++c)
            grid->SetTextMatrix(row, c, QString());
    };
    grid->SetTextMatrix(row, linePSI, QStringLiteral("1"));
    // Cleared before the dialog opens, so that the figures of an earlier reading cannot remain
    // beside the new quantity.
    empty();
    const qint32 consumed = ReadOxygenTank(parent, grid, row);
    // A reading of 500 is written as " 500", with a leading blank; a reading of 0 or less makes
    // the quantity 1.
    grid->SetTextMatrix(row, lineQty, consumed > 0 ? u' ' + QString::number(consumed) : QStringLiteral("1"));
    const OxygenAmount oxygen = PSIOxygenAmount(PSIOxygenComputationType, Val(grid->TextMatrix(row, lineQty)),
                                                Val(grid->TextMatrix(row, lineUnitPrice)), consumed);
    // When the computation drops the reading, the row is unmarked and its tank cells are emptied
    // again, while the quantity and the computed amount remain.
    if (oxygen.readingDropped) {
        grid->SetTextMatrix(row, linePSI, QStringLiteral("0"));
        empty();
    }
    grid->SetTextMatrix(row, lineAmount, ExamAmountText(oxygen.amount));
}

// Only inventory type "C" gives "CS"; whatever else the location returns, an empty type included,
// is treated as pharmacy stock.
QString StockKind(const QString& location) {
    return GetLocationInventoryType(location) == QStringLiteral("C") ? QStringLiteral("CS") : QStringLiteral("PH");
}

// The values go by position, so the places not used still have to be filled with null, an empty
// text or 0; adding or dropping one shifts those after it. The stock kind fills two neighbouring
// places, and "D" marks a revocation, with null for an ordinary charge.
QVariantList StockCardArguments(const StockLine& l) {
    const QString kind = StockKind(l.location);
    return {l.hospNum,
            l.idNum,
            l.itemCode,
            l.transDate,
            l.slipNumber,
            l.quantity,
            0,
            l.amount,
            l.userID,
            l.dosageID,
            QString(),
            l.location,
            QString(),
            l.roomID,
            1,
            kind,
            kind,
            db::Null<QString>(),
            l.revocation ? QVariant(QStringLiteral("D")) : db::Null<QString>(),
            db::Null<QString>(),
            db::Null<QString>(),
            l.patientType,
            db::Null<QString>(),
            db::Null<QString>(),
            db::Null<QString>(),
            0};
}

// The bound travels with the posting itself, because another station may have taken stock after
// ShortStock looked at it.
void TakeStock(components::clsDrug& catalogue, const StockLine& line) {
    catalogue.AppendStockCard(StockCardArguments(line), AllowZeroOnHand ? components::StockBound::NotBelowZero
                                                                        : components::StockBound::MayGoBelowZero);
}

QString StockShortText(const QString& notSaved, const components::StockShort& shortOf) {
    // Fifteen significant digits keep a large stock readable: 1500000 is shown in full, where the
    // default of six would give 1.5e+06. A fraction such as 2.5 appears without trailing zeros.
    return notSaved + QStringLiteral(" Stock is not enough for ") + ui::Isolated(shortOf.ItemName) +
           QStringLiteral(". Remaining stock is: ") + QString::number(shortOf.OnHand, 'g', 15) +
           QStringLiteral("\n\nThe stock was taken since the quantity was entered. Your entries are kept on the "
                          "screen; change the quantity and save again.");
}

// Reads the finished row, so quantity and amount must be final before the call. The revocation
// mark and the patient type are not set here and keep the defaults of StockLine unless the caller
// fills them in.
StockLine RowStockLine(const ui::FlexGrid& grid, int row, const QString& hospNum, const QString& idNum,
                       const QString& roomID, const QString& slipNumber, const QString& userID) {
    StockLine line;
    line.hospNum = hospNum;
    line.idNum = idNum;
    line.itemCode = grid.TextMatrix(row, lineCode);
    line.transDate = ServerNow;
    line.slipNumber = slipNumber;
    line.quantity = Val(grid.TextMatrix(row, lineQty));
    line.amount = Val(grid.TextMatrix(row, lineAmount));
    line.userID = userID;
    line.dosageID = grid.TextMatrix(row, lineDosageID);
    line.location = grid.TextMatrix(row, lineLocation);
    line.roomID = roomID;
    return line;
}

void SaveOxygenReading(const ui::FlexGrid& grid, int row, const QString& idNum, const QString& slipNumber,
                       const QString& userID) {
    // The cells are passed by position. The two readings go as numbers, while quantity and amount
    // stay text; trimming removes the leading blank that TankOxygenLine writes before a consumed
    // quantity.
    const auto cell = [&](int col) { return grid.TextMatrix(row, col); };
    Db().Execute(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                 {Trim(idNum), slipNumber, Trim(cell(lineCode)), Val(Trim(cell(lineInitialReading))),
                  Val(Trim(cell(lineLastReading))), Trim(cell(lineQty)), Trim(cell(lineAmount)),
                  Trim(cell(lineTankNum)), userID, StationCode});
}

// Checks the lines before a save and stops at the first one that fails, after telling the user
// which it is. On false the caller must not go on to post.
bool RowsReadyToPost(ui::EntryGrid& entry) {
    const ui::FlexGrid& grid = *entry.mshflexEntry;
    // Row 0 holds the headings.
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString dept = Trim(grid.TextMatrix(row, lineDept));
        const QString description = Trim(grid.TextMatrix(row, lineDescription));
        // A row with neither department nor code is taken as unused and does not hold up the save,
        // whatever its other cells contain.
        if (dept.isEmpty() && Trim(grid.TextMatrix(row, lineCode)).isEmpty()) continue;
        if (IsPharmacyRevenue(dept) && grid.TextMatrix(row, lineDosageID).isEmpty()) {
            lines::Notify(QStringLiteral("DOSAGE ID for ") + ui::Isolated(grid.TextMatrix(row, lineDescription)) +
                              QStringLiteral(" is empty. The system can't process the specified item."),
                          ui::Icon::Critical);
            return false;
        }
        if (!entry.CompleteRow(row)) {
            // A row without a description is named by its grid row, so the user can still find it:
            // "row 3".
            const QString what = description.isEmpty() ? QStringLiteral("row ") + QString::number(row) : description;
            lines::Notify(QStringLiteral("The charge for ") + what +
                          QStringLiteral(" is not complete: enter its quantity and price, or delete the row."));
            return false;
        }
    }
    return true;
}

// Two lines are the same only if department, code and description all match after trimming.
// Quantity and price play no part, so one item entered twice with quantities 1 and 2 is a
// duplicate.
bool HasDuplicateLines(const ui::FlexGrid& grid) {
    // Keys compared whole, as a set: "AB"+"C" and "A"+"BC" are different lines.
    QSet<QStringList> seen;
    for (int r = 1; r < grid.Rows(); ++r) {
        const QStringList key{Trim(grid.TextMatrix(r, lineDept)), Trim(grid.TextMatrix(r, lineCode)),
                              Trim(grid.TextMatrix(r, lineDescription))};
        // Without this, two blank rows would share an empty key and be reported as duplicates.
        if (key.join(QString()).isEmpty()) continue;
        if (seen.contains(key)) return true;
        seen.insert(key);
    }
    return false;
}

// Lays a slip out during the save and keeps it under its layout name until Show asks for it. After
// a first failure the later layouts are skipped and that failure is kept. An exception goes no
// further than this, so a slip that cannot be laid out does not by itself break off the save.
void SlipInSave::Lay(const QString& layout, const QVariantList& parameters) {
    if (failure_) return;
    try {
        modGlobals::OpenReportFile(modGlobals::ReportFilePath(layout), parameters);
        // OpenReportFile leaves its result in a shared global, which the next layout replaces; the
        // pointer kept here holds on to this slip.
        std::shared_ptr<report::Report> slip = modGlobals::CurrentReport;
        slip->Laid();
        laid_[layout] = std::move(slip);
    } catch (const std::exception&) {
        // Said after the commit: nothing is shown while the save holds the other stations' saves.
        failure_ = std::current_exception();
    }
}

// To be called after the commit. By then the charges are stored, so a failure in laying out or
// showing the slip is only reported with the caller's notPrinted text and does not reach the
// caller.
void SlipInSave::Show(const QString& layout, const QString& caption, const QString& notPrinted) const {
    try {
        // Thrown again here so that a failure kept by Lay ends in the same message as one that
        // happens while showing. It holds back every layout of this save, including one laid
        // before the failure.
        if (failure_) std::rethrow_exception(failure_);
        const auto slip = laid_.find(layout);
        // A layout that was not laid during this save is passed over silently.
        if (slip == laid_.end()) return;
        // ShowSlip is given only a caption, so the slip to show is put back into the shared global
        // first.
        modGlobals::CurrentReport = slip->second;
        modGlobals::ShowSlip(caption, false);
    } catch (const std::exception& e) {
        modGlobals::ShowNotDone(notPrinted, e);
    }
}


} // namespace billing
