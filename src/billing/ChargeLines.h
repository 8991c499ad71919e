#pragma once
// What the charge window and the receivable window do alike with one charge line: the formulary question, the
// dosage pick of a medicine, a doctor's fee, a service's price for the patient, the stock check of a quantity, the
// oxygen tank's reading, and the statements that post a line. Both grids keep a line in the same columns, so the
// routines work on a grid row.
#include "core/ExamPrice.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Prompter.h"

#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

class QWidget;
namespace components {
class clsCodeSearch;
class clsDrug;
class StockShort;
} // namespace components
namespace ui {
class FlexGrid;
} // namespace ui

namespace billing {

// The columns of a charge line in both entry grids.
enum ChargeColumn {
    lineDept = 1,
    lineCode = 2,
    lineDescription = 3,
    lineQty = 4,
    lineUnitPrice = 5,
    lineAmount = 6,
    lineLocation = 7,
    lineARCode = 8,
    lineLookedUpPrice = 9,
    linePSI = 11, // "1" for an oxygen line read off a tank
    lineInitialReading = 12,
    lineLastReading = 13,
    lineTankNum = 14,
    lineDosageID = 18,
};

// The run's drug catalogue when start-up made one; a catalogue of the window's own otherwise.
std::shared_ptr<components::clsDrug> StationCatalogue();
// The box sent back, empty and hidden, to a cell after a refusal.
void ReenterCell(ui::EntryGrid& entry, int row, int col);

// ---- numbering ----

// How the unit's slip number is written: the station's own choice of format (the fifteen-character and the second
// counter included), or always "C" + the counter + the site's letter, as late charges are numbered.
enum class SlipForm { Station, Plain };
// Takes the next free charge-slip number, advancing the counter row by an update, so two workstations never share
// one; call inside the save's transaction. A number billing or the stock card already holds is skipped. Nothing
// when the unit has no counter row.
std::optional<QString> TakeChargeSlipNumber(SlipForm form);
// What the nurse is told, once the save's transaction is over, when no number could be taken.
QString NoChargeSlipNumberMessage();

// ---- item checks ----

// A medicine outside the national formulary for a patient whose claim needs one: refused, or asked about where the
// station allows a bypass. True when the item may not be charged. Central-supply locations are not asked about when
// `exemptCentralSupply` is set.
bool FormularyRefuses(const QString& code, const QString& idNum, bool exemptCentralSupply);

// The dosage frequency of a pharmacy item, where the station asks for it: the pick becomes the quantity and the
// amount follows it. False when the line may not stay (the message has been shown and the box sent back).
bool PickDosage(ui::EntryGrid& entry, int row, const QString& dept, components::clsDrug& catalogue,
                components::clsCodeSearch& lookup);

// The stock on hand of the row's own item at the row's own location, when it is below the quantity; nothing when
// there is enough.
std::optional<double> ShortStock(components::clsDrug& catalogue, const ui::FlexGrid& grid, int row, double quantity);

// ---- prices ----

// A doctor's fee: by the patient's rate class for a doctor without a fee schedule (where amounts are shown), else
// the fee the nurse picks from the doctor's schedule. Nothing when the schedule is empty (`noFeeMessage` has been
// shown then).
std::optional<double> DoctorFee(QWidget* parent, const QString& doctorCode, const QString& doctorName,
                                const QString& idNum, const QString& roomID, const QString& noFeeMessage);

// A service's unit price for the patient, as text: the rate of the patient's rate class, a tenth more for an
// international patient where the hospital charges so.
QString ServiceLinePrice(const modGlobals::ExamRates& rates, const modGlobals::PricedPatient& patient,
                         const QString& dept, const QString& itemCode);

// The oxygen drawn from a tank for the row: shows the reading dialog, which writes the readings into the row. The
// PSI consumed, 0 when the dialog was closed.
qint32 ReadOxygenTank(QWidget* parent, ui::FlexGrid* grid, int row);
// An oxygen line read off a tank: the row is marked, the tank read, and its quantity and amount follow the PSI
// drawn by the hospital's oxygen computation; no PSI drawn leaves an ordinary line of one unit.
void TankOxygenLine(QWidget* parent, ui::FlexGrid* grid, int row);

// ---- posting ----

// The entry grid both windows type charge lines into: the columns, headings, lengths and guards they share.
ui::EntryGridConfig ChargeGridConfig(const QString& source, int cols);

// Shows a refusal or notice of a charge line (information unless told, title "Notification").
void Notify(const QString& text, ui::Icon icon = ui::Icon::Information);

// The 26 values of a stock-card line for a posted or revoked medicine or supply.
struct StockLine {
    QString hospNum, idNum, itemCode;
    QDateTime transDate;
    QString slipNumber;
    double quantity = 0, amount = 0;
    QString userID, dosageID, location, roomID;
    QString patientType = QStringLiteral("I");
    bool revocation = false; // "D" as the nineteenth value
};
QVariantList StockCardArguments(const StockLine& line);
// Writes the line on the stock card and moves its location's stock. With the stock check on, an issue takes only
// what the stock still holds and throws components::StockShort otherwise (the save then rolls back whole); with it
// off the stock may go below zero. A revocation puts stock back and is never refused.
void TakeStock(components::clsDrug& catalogue, const StockLine& line);
// The nurse's message once a save refused for stock taken meanwhile has rolled back: what was not saved, which item
// and how much of it is left, and that her entries are kept.
QString StockShortText(const QString& notSaved, const components::StockShort& shortOf);
// The stock-card line of a grid row posted under the slip: its item, quantity, amount, dosage and location.
StockLine RowStockLine(const ui::FlexGrid& grid, int row, const QString& hospNum, const QString& idNum,
                       const QString& roomID, const QString& slipNumber, const QString& userID);
// "CS" for a central-supply location, "PH" otherwise.
QString StockKind(const QString& location);

// The tank readings of an oxygen line read off a tank, under its slip.
void SaveOxygenReading(const ui::FlexGrid& grid, int row, const QString& idNum, const QString& slipNumber,
                       const QString& userID);

// Every begun row of the grid before anything is written: a medicine without its dosage, or a row begun but not
// priced, is named instead of stopping a save halfway or being left off the slip unseen. False after the refusal.
bool RowsReadyToPost(ui::EntryGrid& entry);

// Two lines of the grid with the same department, item and description.
bool HasDuplicateLines(const ui::FlexGrid& grid);

} // namespace billing
