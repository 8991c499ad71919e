// Returns on the hospital-scale database: the return window opened for the unit's first patient after a long stay of
// 400 issued lines (and the picker listing them), and a 10-line return posted with its credit memo slip.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/frmTransaction_UserValidation.h"
#include "core/modGlobals.h"
#include "pharmacy/IssuedItemsPicker.h"
#include "pharmacy/frmReturn.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// The nurse validates every post; the slip viewer closes at once.
class ReturningNurse : public ui::Prompter {
public:
    // Every message is answered No and its text goes to stderr, so a refusal raised during a run
    // is still readable in the output while nothing waits for a click.
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::No;
    }
    // No dialog is run here. The validation dialog is recognised by its type, the user and remarks
    // are put straight into modGlobals, and 1 is returned as its result. A dialog of another type
    // gets 0.
    int ShowModal(QDialog& d) override {
        if (!dynamic_cast<frmTransaction_UserValidation*>(&d)) return 0;
        modGlobals::ValidatedUserID = QStringLiteral("N1001");
        modGlobals::ValidationRemarks = QStringLiteral("NOT GIVEN");
        return 1;
    }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// FillIssues and both posting benchmarks pick from this list by line number modulo its size, so a
// reference built from the same number names the same item. Changing the order or length is fine
// only while all of them keep that rule.
const QStringList kItems = {QStringLiteral("10011"), QStringLiteral("10012"), QStringLiteral("10014"),
                            QStringLiteral("10015")};

// 400 lines issued over a 30-day stay, 100,000 of each so that every round has something to return.
void FillIssues(const QString& idNum) {
    db::Connection& c = modGlobals::Db();
    // Lines are spaced 6480 seconds apart, and 400 times 6480 seconds is exactly 30 days. The
    // first falls 30 days before ServerNow and the last, number 399, about 1.8 hours before it.
    const QDateTime start = modGlobals::ServerNow.addDays(-30);
    db::Transaction work(c);
    for (int i = 0; i < 400; ++i)
        c.Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, "
                                 "Amount, TransDate, UserID, RevenueID) VALUES (?, ?, ?, '20', 100000, 3800000, ?, "
                                 "'N1001', 'PH')"),
                  {QStringLiteral("PH-R%1").arg(i, 5, 10, QLatin1Char('0')), idNum, kItems[i % kItems.size()],
                   start.addSecs(i * 6480)});
    // The counter row is added only when the table is empty. The by-hand benchmark takes its
    // number with an UPDATE, which would match nothing and return no number without a row here.
    if (c.OpenLocked(QStringLiteral("SELECT LastNumber FROM STATION..tbNurseCreditMemoNumber")).Eof())
        c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseCreditMemoNumber (LastNumber) VALUES (1)"));
    work.Commit();
}

// The patient is assigned before Form_Load is called by hand, so the load already finds it. The
// caller owns the window and decides when it is destroyed.
std::unique_ptr<pharmacy::frmReturn> OpenReturn(const QString& idNum) {
    auto w = std::make_unique<pharmacy::frmReturn>();
    w->PatientID = idNum;
    w->Form_Load();
    return w;
}

void BM_ReturnWindowOpen(benchmark::State& state) {
    auto previous = ui::SetPrompter(std::make_unique<ReturningNurse>());
    bench::WritableCopy copy(QStringLiteral("return-open"), {QStringLiteral("INVENTORY.db")});
    modGlobals::LoadHospitalSettings();
    frmFinal* chart = bench::OpenUnitChart();
    FillIssues(chart->txtId->text());
    for (auto _ : state) {
        auto w = OpenReturn(chart->txtId->text());
        // An entry grid left disabled is taken as the sign that the patient did not load, which
        // would make the timing meaningless.
        if (!w->flexMSEntry->isEnabled()) {
            state.SkipWithError("the patient did not load");
            break;
        }
        // The window is destroyed explicitly while the clock is stopped. Left to the end of the
        // loop body, its destructor would run after ResumeTiming and be counted.
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    // The break above also lands here, so the earlier prompter comes back after a failed run too.
    ui::SetPrompter(std::move(previous));
}
QUELLMAR_BENCHMARK(BM_ReturnWindowOpen)->Unit(benchmark::kMillisecond);

void BM_ReturnPickerListsStay(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("return-picker"), {QStringLiteral("INVENTORY.db")});
    frmFinal* chart = bench::OpenUnitChart();
    FillIssues(chart->txtId->text());
    for (auto _ : state) {
        // The picker lives inside the timed body, so its construction and destruction are both
        // part of the figure, unlike the window's destruction in BM_ReturnWindowOpen.
        pharmacy::IssuedItemsPicker picker;
        picker.Fill(chart->txtId->text(), QString(), false);
        // FillIssues wrote 400 lines for this patient, so a shorter list means some were missed.
        // More rows than that pass.
        if (picker.lstItems->rowCount() < 400) state.SkipWithError("the issued lines did not list");
    }
}
QUELLMAR_BENCHMARK(BM_ReturnPickerListsStay)->Unit(benchmark::kMillisecond);

void BM_ReturnPostTenLines(benchmark::State& state) {
    auto previous = ui::SetPrompter(std::make_unique<ReturningNurse>());
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    // The credits, the log book and the bill's adjustments: the files a save writes.
    bench::WritableCopy copy(QStringLiteral("return-post"), bench::WrittenBySave());
    modGlobals::LoadHospitalSettings();
    frmFinal* chart = bench::OpenUnitChart();
    modGlobals::AllowSupervisorCancelCharges = false; // the nurse alone, as most stations post returns
    const QString idNum = chart->txtId->text();
    FillIssues(idNum);
    // One window serves all the rounds, so opening it is not timed. Its grid is filled again
    // before each post.
    auto w = OpenReturn(idNum);
    using R = pharmacy::frmReturn;
    for (auto _ : state) {
        state.PauseTiming();
        // Ten picked lines with their quantities, as the entry leaves them.
        for (int row = 1; row <= 10; ++row) {
            const QString cells[] = {QStringLiteral("PH-R%1").arg(row * 7, 5, 10, QLatin1Char('0')),
                                     kItems[(row * 7) % kItems.size()],
                                     QStringLiteral("Item"),
                                     QStringLiteral("100000"),
                                     QStringLiteral("1"),
                                     QStringLiteral("10"),
                                     QStringLiteral("38.00")};
            for (int col = 0; col < 7; ++col)
                w->flexMSEntry->SetTextMatrix(row, col, cells[col]);
            w->flexMSEntry->SetTextMatrix(row, R::colUnitAmount, QStringLiteral("38"));
        }
        w->cmdPrintSave->setEnabled(true);
        state.ResumeTiming();
        w->cmdPrintSave_Click();
        state.PauseTiming();
        // Message boxes are only logged and answered, so success is read from the credit memo
        // number and not from the click.
        if (w->LastCreditMemo().isEmpty()) {
            state.SkipWithError("the return was not posted");
            break;
        }
        state.ResumeTiming();
    }
    // The window goes while the prompter it worked with is still installed, and before the
    // database copy leaves scope.
    w.reset();
    ui::SetPrompter(std::move(previous));
}
QUELLMAR_BENCHMARK(BM_ReturnPostTenLines)->Unit(benchmark::kMillisecond);

// By hand: the credit memo's number taken; for each of the ten lines what is left of it read, the stock card
// credited and the stock put back, the memo's printed line, the pharmacy's row and the bill's adjustment at the
// station and at billing; in one transaction (durability on), the memo's lines read back for its slip.
void BM_ReturnPostTenLines_Floor(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("return-post-floor"), bench::WrittenBySave());
    frmFinal* chart = bench::OpenUnitChart();
    // The chart supplies only the patient's numbers and room. The timed work below goes through
    // prepared SQLite statements and touches no window.
    const QByteArray id = chart->txtId->text().toUtf8(), hosp = chart->txtPno->text().toUtf8();
    const QByteArray room = chart->txtRoom->text().toUtf8();
    FillIssues(chart->txtId->text());
    bench::Floor floor(copy.Folder());
    // Increment and read are one statement, so no separate SELECT is needed to learn the number
    // just taken.
    sqlite3_stmt* number = floor.Prepare(
        "UPDATE main.tbNurseCreditMemoNumber SET LastNumber = LastNumber + 1 RETURNING LastNumber");
    // Issues are positive and credits negative under the same reference and item, so the sum is
    // what remains: 100000 at first, 99999 after one round. IFNULL turns an empty match into 0.
    sqlite3_stmt* left = floor.Prepare(
        "SELECT IFNULL(SUM(Quantity), 0) FROM INVENTORY.tbInvStockCard WHERE IdNum = ?1 AND RefNum = ?2 AND ItemID = ?3");
    // The placeholders are numbered because the column order differs from the argument order: ?1
    // is the patient, ?2 the charge slip, ?3 the item, ?4 the memo. A new argument belongs at the
    // end of the list in the loop.
    sqlite3_stmt* credit = floor.Prepare(R"(
INSERT INTO INVENTORY.tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, TransDate, HospNum, UserID,
       RoomID, RevenueID, StationCode, CreditMemoNum, Remarks)
VALUES (?2, ?1, ?3, '20', -1, -38, datetime('now'), ?5, 'N1001', ?6, 'PC', 'ICU', ?4, 'NOT GIVEN'))");
    // Ten lines share four items, so a round adds three to 10014 and 10015 and two to 10011 and
    // 10012. An item without a row at location 20 is left unchanged.
    sqlite3_stmt* back = floor.Prepare("UPDATE INVENTORY.tbInvStock SET OnHand = OnHand + 1 WHERE LocationID = '20' AND ItemID = ?1");
    sqlite3_stmt* memoLine = floor.Prepare(R"(
INSERT INTO INVENTORY.tbInvCreditMemo (UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IdNum, TransDate)
VALUES ('N1001', ?3, 'Item', 1, 38, ?2, 100000, ?1, datetime('now')))");
    sqlite3_stmt* pharmacy = floor.Prepare(R"(
INSERT INTO INVENTORY.tbPharmaCommunication (IDNum, ItemID, RevenueID, Quantity, RecordStatus, RequestDate, UserID, HospNum,
       ChargeSlip, QtyIssued, Amount, CreditMemo, StationCode, Remarks)
VALUES (?1, ?2, 'PC', 1, '', datetime('now'), 'N1001', ?5, ?3, 100000, 38, ?4, 'ICU', 'NOT GIVEN'))");
    sqlite3_stmt* stationAdjust = floor.Prepare(R"(
INSERT INTO main.tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RequestNum, Remarks, TransDate)
VALUES (?1, 'PC', ?2, 38, '', 1, ?3, 'NOT GIVEN', datetime('now')))");
    sqlite3_stmt* billAdjust = floor.Prepare(R"(
INSERT INTO BILLING.tbBillAdjustInfo (IDNum, RefNum, RevenueID, ItemID, Amount, Quantity, SupervisorID, Remarks, TransDate)
VALUES (?1, ?3, 'PC', ?2, 38, 1, '', 'NOT GIVEN', datetime('now')))");
    sqlite3_stmt* slip = floor.Prepare(
        "SELECT Description, Quantity, Amount, ChargeSlip FROM INVENTORY.tbInvCreditMemo WHERE RefNum = ?1 AND IdNum = ?2");
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at once, before the memo number is read and raised.
        floor.Exec("BEGIN IMMEDIATE");
        // The number is padded to six digits, so 2 becomes CM-000002. A longer number is kept
        // whole, since rightJustified does not truncate by default.
        const QByteArray memo = "CM-" + QByteArray::number(floor.Number(number)).rightJustified(6, '0');
        for (int row = 1; row <= 10; ++row) {
            const QByteArray slipNumber = "PH-R" + QByteArray::number(row * 7).rightJustified(5, '0');
            const QByteArray item = kItems[(row * 7) % kItems.size()].toUtf8();
            // The remaining quantity is read for its cost alone; nothing below depends on the
            // result.
            floor.Rows(left, {id, slipNumber, item});
            floor.Rows(credit, {id, slipNumber, item, memo, hosp, room});
            floor.Rows(back, {item});
            floor.Rows(memoLine, {id, slipNumber, memo});
            floor.Rows(pharmacy, {id, item, slipNumber, memo, hosp});
            floor.Rows(stationAdjust, {id, item, memo});
            floor.Rows(billAdjust, {id, item, memo});
        }
        // One commit covers the number and all ten lines, so its cost is paid once a round and is
        // inside the timing.
        floor.Exec("COMMIT");
        // Memo and patient together select the lines this round has just committed.
        floor.Rows(slip, {memo, id});
    }
}
QUELLMAR_BENCHMARK(BM_ReturnPostTenLines_Floor)->Unit(benchmark::kMillisecond);

} // namespace
