/*
 * Answers the questions a posting asks before and during its save, and sends the credit-memo
 * commands. Functions that go through Trapped report a database failure and answer with a default,
 * while the others let it reach the caller. Checks that read with OpenGuarding can be asked again
 * inside the save, where what they read stays locked until the commit. Two lookups leave their
 * result in the shared strings RevenueLocationID and LastPDTransactionText, which later callers
 * read. The credit-line check uses the throwing readers directly, so a part that cannot be read
 * refuses the charge instead of counting as zero.
 */
#include "core/Charging.h"
#include "core/HospitalSettings.h"
#include "core/Lookup.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QLabel>

namespace modGlobals {

using lookup::FirstText;
using lookup::HasRow;
using lookup::Trapped;
using text::Trim;

// Overwritten by each GetRevenueLocationID call that finds the code, so read it before looking up
// the next one.
QString RevenueLocationID;
QString LastPDTransactionText;

// Empties both lookup results so that a later reader cannot take an earlier charge line's or
// patient's answer for its own.
void ResetChargingState() {
    RevenueLocationID.clear();
    LastPDTransactionText.clear();
}

QString GetARCode(const QString& DepartmentCode, const QString& StationCode, const QString& Kind) {
    // Asked inside a revocation's save too, where it is read locked until the commit.
    const db::Recordset rs = Db().OpenGuarding(QStringLiteral("STATION..sp_Get_ARCodes ?, ?, ?"),
                                          {Trim(DepartmentCode), Trim(StationCode), Trim(Kind)});
    // A blank result means the procedure gave no row for this department, station and kind; no
    // error is raised for it.
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("ARCode")).Text();
}

bool GetRevenueLocationID(const QString& RevenueID) {
    const db::Recordset rs = Db().Open(
        QStringLiteral(
            "Select isnull(locationid,'') AS LocationID from BUILD_FILE..tbCoRevenueCode where revenueid = ?"),
        {Trim(RevenueID)});
    if (rs.Eof()) return false;
    // A known code without a location stores an empty string here and still answers false. False
    // alone therefore does not tell whether the previous location was kept.
    RevenueLocationID = rs.Fields(QStringLiteral("LocationID")).Text();
    return !RevenueLocationID.isEmpty();
}

// The test is on the StockCardRevenueID column, so a revenue code with another name counts as
// pharmacy when it posts under 'PH'.
bool IsPharmacyRevenue(const QString& RevenueID) {
    return Trapped(false, [&] {
        return HasRow(
            QStringLiteral(
                "SELECT 1 FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ? AND StockCardRevenueID = 'PH'"),
            {RevenueID});
    });
}

QString GetLocationInventoryType(const QString& LocationID) {
    // Asked inside a posting's save too, where it is read locked until the commit.
    const db::Recordset rs = Db().OpenGuarding(
        QStringLiteral(
            "Select Isnull(InventoryType,'') As InventoryType From INVENTORY..tbInvLocation Where LocationID = ?"),
        {Trim(LocationID)});
    // An unknown location and a location without a type both come back empty; the caller cannot
    // tell them apart.
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("InventoryType")).Text();
}

bool IsPNFItem(const QString& ItemID) {
    // Only the presence of a row counts; the columns the procedure returns are not read.
    return Trapped(false, [&] { return HasRow(QStringLiteral("Station..CheckIfPNF ?"), {ItemID}); });
}

bool IsZPackageCaseRateItem(const QString& ItemID) {
    return Trapped(false, [&] {
        return HasRow(
            QStringLiteral(
                "select 1 from capd..tbcapdware_Invent where TransType = 'ZPACKAGE AND CASERATE' and ItemID = ?"),
            {ItemID});
    });
}

bool GetLastPDTransaction(const QString& HospNum) {
    // Cleared before the query, so that no row or a failed lookup leaves the text empty rather
    // than holding the previous patient's transaction.
    LastPDTransactionText.clear();
    return Trapped(false, [&] {
        const db::Recordset rs = Db().Open(QStringLiteral("Station..CheckZFirstPackagePx ?"), {HospNum});
        if (rs.Eof()) return false;
        LastPDTransactionText = rs.Fields(QStringLiteral("LastPDTransaction")).Text();
        return true;
    });
}

bool GetInventorySwitch89() {
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT ISNULL(KeyValue, 0) AS KeyValue FROM INVENTORY..tbInvSwitch WHERE IDKey = '89'"));
    // A missing switch row counts as off, the same as a null or zero value.
    if (rs.Eof()) return false;
    // A value that is not a number counts as off.
    return text::Val(rs.Fields(QStringLiteral("KeyValue")).Text()) != 0;
}

bool GridHasICItem(const ui::FlexGrid& mshflexEntry) {
    // Column 1 exists only from two columns on, so a narrower grid is answered before any cell is
    // read. The scan then starts at row 1 because row 0 is the heading.
    if (mshflexEntry.Cols() < 2) return false;
    for (int row = 1; row < mshflexEntry.Rows(); ++row)
        if (Trim(mshflexEntry.TextMatrix(row, 1)) == QLatin1String("IC")) return true;
    return false;
}

bool IsRefNumUsed(const QString& RefNum) {
    // The same number is bound to all four selects, and the out-patient table is searched twice:
    // by reference number and by charge slip. One hit anywhere makes the number used, so UNION ALL
    // is enough and duplicates do not matter.
    const QString n = Trim(RefNum);
    // Asked again inside a save, it guards the save: read locked until the commit.
    return !Db().OpenGuarding(QStringLiteral("Select Refnum From BILLING..tbBillDailyBill Where Refnum = ?"
                                        " Union All  Select Refnum From BILLING..tbBillOPDailyOut Where Refnum = ?"
                                        " Union All  Select Refnum From BILLING..tbBillOPDailyOut Where ChargeSlip = ?"
                                        " Union All  Select Refnum From INVENTORY..tbInvStockcard Where Refnum = ?"),
                         {n, n, n, n})
                .Eof();
}

bool CheckReceivableUpdate(const QString& IdNum) {
    // Asked again inside a save, it guards the save: read locked until the commit.
    const db::Recordset rs =
        Db().OpenGuarding(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate ?"), {Trim(IdNum)});
    // No row from the procedure answers false, like a flag that is off.
    return !rs.Eof() && rs.Fields(QStringLiteral("IsReceivableUpdate")).Bool();
}

namespace {
void ShowRequestNotice(const QString& text) {
    ui::MsgBox(text, ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

QString ByWhomAndWhen(const db::Recordset& rs, const char* who, const char* when) {
    // The null test comes before the date is read; without a date the text simply ends after "at
    // ".
    const db::Field date = rs.Fields(QLatin1String(when));
    return rs.Fields(QLatin1String(who)).Text() + QStringLiteral(" at ") +
           (date.IsNull() ? QString() : text::FormatDateTime(date.DateTime()));
}
} // namespace

bool CheckRequestRevocable(const QString& RequestID) {
    const db::Recordset rs = Db().Open(QStringLiteral("STATION..sp_Nurse_Check_Request ?"), {Trim(RequestID)});
    // An unknown request answers false with no message, the same answer as for a request that may
    // be revoked.
    if (rs.Eof()) return false;
    const QString station = rs.Fields(QStringLiteral("StationID")).Text();
    // The hospital's switch lets requests of other stations be revoked here; it never makes a revoked or
    // processed request revocable again.
    if (Trim(StationCode) != Trim(station) && !AllowRoomTransferWithPendingRequest) {
        ShowRequestNotice(QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + station);
        return true;
    }
    // The status is looked at only after the station test, so another station's refused request
    // shows the station message even if it is already revoked. Statuses other than R and X fall
    // through to false.
    const QString status = rs.Fields(QStringLiteral("RecordStatus")).Text();
    if (status == u'R') {
        ShowRequestNotice(QStringLiteral("Item(s)/exam(s) requested has been revoked By: ") +
                          ByWhomAndWhen(rs, "RevokeBy", "RevokeDate"));
        return true;
    }
    if (status == u'X') {
        ShowRequestNotice(QStringLiteral("Item(s)/exam(s) requested has been processed By: ") +
                          ByWhomAndWhen(rs, "ProcessBy", "ProcessDate"));
        return true;
    }
    return false;
}

void RefreshNextChargeSlipLabel(QLabel& lblCS1) {
    const db::Recordset rs = Db().Open(QStringLiteral("Select ChargeSlip from STATION..tbICUChargeSlip"));
    // Without a row or a number the label keeps the text it already shows.
    if (rs.Eof() || rs.Fields(QStringLiteral("ChargeSlip")).IsNull()) return;
    lblCS1.setText(QString());
    lblCS1.setText(Trim(rs.Fields(QStringLiteral("ChargeSlip")).Text()));
}

void EraseCreditMemo(const QString& EmployeeID, const QString& IdNum, const QString& CreditMemoNum) {
    Db().Execute(QStringLiteral("Inventory.dbo.Pharma_EraseCM @strID = ?, @strIdNum = ?, @strRefNum = ?"),
                 {EmployeeID, IdNum, CreditMemoNum});
}

bool CreditMemoExists(const QString& CreditMemoNum) {
    // Asked again inside a save, it guards the save: read locked until the commit.
    return Db().OpenGuarding(QStringLiteral("Select IdNum from INVENTORY..tbInvStockCard Where CreditMemoNum = ?"),
                        {Trim(CreditMemoNum)})
               .RecordCount() > 0;
}

double PendingReturnRequests(const QString& IdNum, const QString& ChargeSlip, const QString& ItemID) {
    // The inventory keeps a request's quantity for itself: the hospital's list of the account's return requests
    // answers it by place, with the slip second, the item third, the quantity fifth and the status seventh.
    db::Recordset rs = Db().OpenGuarding(QStringLiteral("STATION..LoadPendingReturnedItems ?"), {IdNum});
    // Slip and item are matched without regard to case or surrounding blanks, so "ab12 " matches
    // "AB12".
    const auto same = [](const QString& a, const QString& b) {
        return Trim(a).compare(Trim(b), Qt::CaseInsensitive) == 0;
    };
    // Field positions count from 0, so 1, 2, 4 and 6 are the second, third, fifth and seventh
    // columns. Rows with fewer than seven fields are skipped before any of them is read. Two
    // pending rows of 3 and 2 for the same slip and item give 5; a row with another status adds
    // nothing.
    double requested = 0;
    for (; !rs.Eof(); rs.MoveNext())
        if (rs.FieldCount() >= 7 && same(rs.Fields(1).Text(), ChargeSlip) && same(rs.Fields(2).Text(), ItemID) &&
            rs.Fields(6).Text().toUpper() == QLatin1String("PENDING"))
            requested += rs.Fields(4).Double();
    return requested;
}

void AppendCreditMemo(const QString& EmployeeID, const QString& CreditMemoNum, const QString& Description,
                      double Quantity, double Amount, const QString& ChargeSlip, qint16 QuantityIssued,
                      const QString& IdNum) {
    // The values are bound by position, so their order must follow the placeholders. The
    // description is cut to its first 90 characters: one of 120 loses its last 30.
    Db().Execute(
        QStringLiteral("Inventory.dbo.Pharma_AppendCM @strUserID = ?, @strRefNum = ?, @strDescription = ?, "
                       "@intQuantity = ?, @monQuantity = ?, @strChargeSlip = ?, @intQtyIssued = ?, @strIdNum = ?"),
        {EmployeeID, CreditMemoNum, Description.left(90), Quantity, Amount, ChargeSlip,
         static_cast<int>(QuantityIssued), IdNum});
}

namespace {

// The parts of the credit check; each throws when it cannot be read.
qint32 ReadCreditLine(const QString& IdNum) {
    if (Trim(IdNum).isEmpty()) return 0;
    const db::Recordset rs =
        Db().Open(QStringLiteral("select CreditLine from PATIENT_DATA..tbpatient2 where IDNum = ?"), {IdNum});
    // An admission without a row counts as a credit line of 0, but a null credit line throws
    // below. The user then learns that the line is not set instead of being measured against zero.
    if (rs.Eof()) return 0;
    const db::Field line = rs.Fields(QStringLiteral("CreditLine"));
    if (line.IsNull()) throw db::Error(QStringLiteral("The credit line of admission %1 is not set.").arg(Trim(IdNum)));
    return text::CLng(line.Double());
}

// The bill becomes a whole number here, so its decimals take no part in the credit check, unlike
// those of the pending charges and the grid. An admission with no bill rows sums to null, which
// the query turns into 0.
qint32 ReadTotalCurrentBill(const QString& IdNum) {
    if (Trim(IdNum).isEmpty()) return 0;
    const db::Recordset rs = Db().Open(
        QStringLiteral(
            "select isnull(sum(Amount), 0) as TotalCurrentBill from BILLING..tbBillDailyBill where  IDNum = ?"),
        {IdNum});
    return rs.Eof() ? 0 : text::CLng(rs.Fields(QStringLiteral("TotalCurrentBill")).Double());
}

// Only log book rows with a blank record status count as pending.
double ReadTotalPendingCharges(const QString& IdNum) {
    if (Trim(IdNum).isEmpty()) return 0;
    const db::Recordset rs =
        Db().Open(QStringLiteral("select isnull(sum(Amount), 0) as TotalPendingCurrentBill from "
                                 "STATION..tbNurseLogBook WHERE IDnum =  ? and RecordStatus = '' "),
                  {IdNum});
    return rs.Eof() ? 0 : rs.Fields(QStringLiteral("TotalPendingCurrentBill")).Double();
}

// Adds the amounts into `sum` row by row, so a failing cell leaves the sum of the rows above it.
void AddGridAmounts(const ui::FlexGrid& grid, qint16 GridChoice, double& sum) {
    const int column = GridChoice == 1 ? 6 : 5;
    // Row 0 is the heading and is not summed. Rows of 100, an empty cell and 50.5 give 150.5.
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString amount = grid.TextMatrix(row, column);
        if (amount.isEmpty()) continue;
        sum += text::CDbl(amount);
    }
}

} // namespace

// This and the two functions after it wrap the throwing readers for callers that only want a
// figure; their 0 can also mean a failure, which is why IsWithinCreditLine does not use them.
qint32 GetCreditLine(const QString& IdNum) {
    return Trapped<qint32>(0, [&] { return ReadCreditLine(IdNum); });
}

qint32 GetTotalCurrentBill(const QString& IdNum) {
    return Trapped<qint32>(0, [&] { return ReadTotalCurrentBill(IdNum); });
}

double GetTotalPendingCharges(const QString& IdNum) {
    return Trapped(0.0, [&] { return ReadTotalPendingCharges(IdNum); });
}

double SumEntryGridAmounts(const ui::FlexGrid& grid, qint16 GridChoice) {
    // Declared outside the try block so that the partial sum survives a failing cell and can still
    // be returned.
    double sum = 0;
    try {
        AddGridAmounts(grid, GridChoice, sum);
    } catch (const std::exception& e) {
        lookup::ReportFailure(e);
    }
    return sum;
}

bool IsWithinCreditLine(const QString& IdNum, const ui::FlexGrid& grid, qint16 GridChoice) {
    return Trapped(false, [&] {
        double gridTotal = 0;
        // A bad cell throws out of the whole check here, so the partial grid sum is never compared
        // with the credit line.
        AddGridAmounts(grid, GridChoice, gridTotal);
        const qint32 bill = ReadTotalCurrentBill(IdNum);
        const double pending = ReadTotalPendingCharges(IdNum);
        const qint32 creditLine = ReadCreditLine(IdNum);
        // Reaching the line exactly is still within it. With a bill of 8000, a grid of 1500.50 and
        // pending charges of 400, the total of 9900.50 passes a line of 10000; a grid of 1700
        // makes 10100 and is refused.
        return bill + gridTotal + pending <= creditLine;
    });
}

} // namespace modGlobals
