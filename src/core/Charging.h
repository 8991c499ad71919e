#pragma once
// The checks around a posting: a charge line's department attributes, item checks, save-time checks, the next
// charge-slip number, the credit-memo commands and the credit-line check.
#include <QString>

class QLabel;
namespace ui {
class FlexGrid;
}

namespace modGlobals {

// The stock location of the revenue code last looked up by GetRevenueLocationID.
extern QString RevenueLocationID;
// The patient's last transaction under the first peritoneal-dialysis Z-package (GetLastPDTransaction).
extern QString LastPDTransactionText;

void ResetChargingState();

// ---- charge-line attributes and item checks ----
// Database errors reach the caller:
QString GetARCode(const QString& DepartmentCode, const QString& StationCode, const QString& Kind);
// True when the code has a stock location; sets RevenueLocationID (kept when the code is unknown).
bool GetRevenueLocationID(const QString& RevenueID);
QString GetLocationInventoryType(const QString& LocationID); // "C" = central supply
bool GetInventorySwitch89();
// These show the common error message and answer False on a failure:
bool IsPharmacyRevenue(const QString& RevenueID);
bool IsPNFItem(const QString& ItemID);
bool IsZPackageCaseRateItem(const QString& ItemID);
bool GetLastPDTransaction(const QString& HospNum);

// ---- save-time checks (database errors reach the caller) ----
// True when a data row of the entry grid has the department "IC" in column 1 (a requesting doctor is needed).
bool GridHasICItem(const ui::FlexGrid& mshflexEntry);
bool IsRefNumUsed(const QString& RefNum);
bool CheckReceivableUpdate(const QString& IdNum);
// True when the request may not be revoked (the reason has been shown): another station's request while pending
// requests may not cross stations, or a request already revoked or processed.
bool CheckRequestRevocable(const QString& RequestID);
// Shows the unit's next charge-slip number in the main window's label beside "Next Charge Slip #".
void RefreshNextChargeSlipLabel(QLabel& lblCS1);

// ---- credit memos (database errors reach the caller) ----
void EraseCreditMemo(const QString& EmployeeID, const QString& IdNum, const QString& CreditMemoNum);
bool CreditMemoExists(const QString& CreditMemoNum);
// What return requests of an issued line (admission, charge slip, item) still wait at the pharmacy: sent but neither
// revoked nor credited on the stock card yet. The items are on their way back, so neither a return nor a
// revocation may count them as still with the patient. Read locked inside a save's transaction.
double PendingReturnRequests(const QString& IdNum, const QString& ChargeSlip, const QString& ItemID);
void AppendCreditMemo(const QString& EmployeeID, const QString& CreditMemoNum, const QString& Description,
                      double Quantity, double Amount, const QString& ChargeSlip, qint16 QuantityIssued,
                      const QString& IdNum);

// ---- credit line (0 for a blank admission number; a failure shows the common error message and answers 0) ----
qint32 GetCreditLine(const QString& IdNum);
qint32 GetTotalCurrentBill(const QString& IdNum);
double GetTotalPendingCharges(const QString& IdNum);
// The amounts of the entry grid: column 6 of the charge window's grid (GridChoice 1), else column 5 of the chart's
// orders grid. Empty cells are skipped; a cell that is not a number shows the common error message and answers
// the sum of the rows above it.
double SumEntryGridAmounts(const ui::FlexGrid& grid, qint16 GridChoice);
// True when the current bill, the grid total and the pending charges together stay within the credit line.
// Refuses (False, after the common error message) when any part cannot be read.
bool IsWithinCreditLine(const QString& IdNum, const ui::FlexGrid& grid, qint16 GridChoice);

} // namespace modGlobals
