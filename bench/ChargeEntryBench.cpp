// The charge window on the hospital-scale database: opening it for a patient with 500 posted lines, a nurse
// typing a service code, or a drug code picked from the list it opens, and Enter, looked up among 6,000 services or
// 20,000 items and priced, a save of ten mixed lines with its slip laid out, and the revocation of one posted line.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "billing/BillingWindows.h"
#include "billing/ChargeWindowParts.h"
#include "billing/charges/frmCharge.h"
#include "components/FamilyComponents.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "core/Validation.h"
#include "shell/frmReportViewer.h"

#include <QLineEdit>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>

namespace {


struct Patient {
    QString IdNum, HospNum, RoomID;
};

// An admitted patient of the unit with 500 posted charges. The charges are posted on the files the benchmark works
// on: the generated hospital, or a writer's copy of it (which goes with its benchmark), whichever is open now.
Patient ChargedPatient() {
    // Opened first, because the connection taken on the next line belongs to whichever hospital
    // files are open at that moment.
    bench::OpenHospital();
    db::Connection& c = modGlobals::Db();
    // The highest IDNum among the patients not yet discharged, so the same files give the same
    // patient at each call.
    const db::Recordset rs = c.Open(QStringLiteral(
        "SELECT TOP 1 IDNum, HospNum, RoomID FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
    const Patient p{rs.Fields(QStringLiteral("IDNum")).Text(), rs.Fields(QStringLiteral("HospNum")).Text(),
                    rs.Fields(QStringLiteral("RoomID")).Text()};
    // The count makes the filling happen once: a later call on the same files finds 500 rows and
    // adds none. It is a threshold and not a top-up, so a patient with 499 rows would get 500
    // more.
    if (c.Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseCharges WHERE IDNum = ?"), {p.IdNum})
            .Fields(QStringLiteral("N"))
            .Double() < 500) {
        db::Transaction t(c);
        // Codes run in steps of six, from X00006 at i = 0 to X03000 at i = 499. Five lines in a
        // row share a slip number, IC0000000 up to IC0000099, and every tenth line has quantity
        // -1, so the list holds negative quantities too.
        for (int i = 0; i < 500; ++i)
            c.Execute(QStringLiteral("INSERT INTO STATION..tbNurseCharges (HospNum, IDNum, StationCode, RevenueID, "
                                     "ItemID, Description, Quantity, Amount, ChargeSlip, TransDate, UserID) VALUES "
                                     "(?, ?, 'ICU', 'LB', ?, ?, ?, ?, ?, GETDATE(), 'N1001')"),
                      {p.HospNum, p.IdNum, QStringLiteral("X%1").arg(i * 6 + 6, 5, 10, QLatin1Char('0')),
                       QStringLiteral("Exam %1").arg(i), i % 10 == 0 ? -1 : 1, 150 + i,
                       QStringLiteral("IC%1").arg(i / 5, 7, 10, QLatin1Char('0'))});
        t.Commit();
    }
    return p;
}

// Opens the charge window by its registered name, with the starting values keyed by control name,
// and then finds the opened form. Setup must have run before, since it registers the windows.
frmCharge* Open(const Patient& p) {
    QVariantMap inputs{{QStringLiteral("txtId"), p.IdNum},
                       {QStringLiteral("txtPno"), p.HospNum},
                       {QStringLiteral("txtRoom"), p.RoomID},
                       {QStringLiteral("lblDeptCode"), QStringLiteral("ICU")},
                       {QStringLiteral("Caption"), QStringLiteral("POST CHARGES")}};
    // Each department is a pair, the code serving as its own text. The inner list is wrapped in a
    // QVariant because appending a bare QVariantList would join its elements to the outer list
    // instead of nesting them.
    QVariantList departments;
    for (const char* d : {"LB", "PH", "CS", "OX", "MD"})
        departments.append(QVariant(QVariantList{QString::fromLatin1(d), QString::fromLatin1(d)}));
    inputs.insert(QStringLiteral("lvwDepartments"), departments);
    ui::OpenWindow(QStringLiteral("frmCharge"), inputs);
    return ui::Forms::Find<frmCharge>();
}

// The list of items a lettered code opens: the nurse picks the row of the code she typed.
class PickingPrompter : public bench::AnsweringPrompter {
public:
    // Answers the drug list without a person: the row whose first cell equals the searched text is
    // made current and accepted. A code that is not listed rejects the dialog, so the line stays
    // without a price. Other dialogs go to the base class.
    int ShowModal(QDialog& d) override {
        if (auto* list = dynamic_cast<components::frmDrugList*>(&d)) {
            for (int r = 0; r < list->lstItems->rowCount(); ++r)
                if (list->lstItems->item(r, 0)->text() == list->txtSearch->text()) {
                    list->lstItems->setCurrentCell(r, 0);
                    return QDialog::Accepted;
                }
            return QDialog::Rejected;
        }
        return bench::AnsweringPrompter::ShowModal(d);
    }
};

// Common start of the benchmarks here. The station code is set after the settings are loaded, so
// ICU is what stands whatever the loading does. The windows are registered only when frmCharge is
// not yet known, because several benchmarks run in one process.
void Setup() {
    ui::SetPrompter(std::make_unique<PickingPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    modGlobals::StationCode = QStringLiteral("ICU");
    if (!ui::IsWindowAvailable(QStringLiteral("frmCharge"))) billing::RegisterWindows();
}

void BM_OpenChargeWindowWith500PostedLines(benchmark::State& state) {
    bench::WritableCopy copy(QStringLiteral("charges-open"), {QStringLiteral("STATION.db")});
    Setup();
    const Patient p = ChargedPatient();
    for (auto _ : state) {
        frmCharge* w = Open(p);
        // 501 rows are the heading and the 500 posted lines. SkipWithError only marks the run as
        // failed, so the loop has to be left by hand.
        if (!w || w->mshflexList->Rows() < 501) {
            state.SkipWithError("the posted list was not filled");
            break;
        }
        // The window is destroyed off the clock, so that each round measures a new opening and not
        // the finding of a window already there.
        state.PauseTiming();
        ui::Forms::DestroyAll();
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_OpenChargeWindowWith500PostedLines)->Unit(benchmark::kMillisecond);

// One code typed and Enter: lookup, checks and price; the row is emptied again between presses (not timed).
void CodeAndEnter(benchmark::State& state, const QString& dept, const QString& code) {
    bench::WritableCopy copy(QStringLiteral("charges-entry"), {QStringLiteral("STATION.db")});
    Setup();
    frmCharge* w = Open(ChargedPatient());
    for (auto _ : state) {
        // Everything up to ResumeTiming puts the entry back to one empty line: row 1 is cleared
        // from column 1 on, and two rows are kept, the heading and that line. Without it the next
        // Enter would meet a line already priced.
        state.PauseTiming();
        for (int c = 1; c < frmCharge::colCount; ++c) w->mshflexEntry->SetTextMatrix(1, c, QString());
        w->mshflexEntry->SetRows(2);
        // The department goes straight into its cell, but the code only into the edit box over the
        // code cell, so that Enter has the whole lookup still to do.
        w->mshflexEntry->SetTextMatrix(1, frmCharge::colDept, dept);
        w->entry->MoveTo(1, frmCharge::colCode);
        w->txtEntry->setText(code);
        state.ResumeTiming();
        // Set afresh in each round, so a handler that changes the key cannot affect the next
        // press.
        int key = Qt::Key_Return;
        w->entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    // Row 1 was emptied before the last press, so a price found here comes from that press. Only
    // the last round is checked, which keeps the check out of the measured time.
    if (w->mshflexEntry->TextMatrix(1, frmCharge::colUnitPrice).isEmpty()) state.SkipWithError("not priced");
    ui::Forms::DestroyAll();
}

void BM_ChargeServiceCodeAndEnter(benchmark::State& state) {
    CodeAndEnter(state, QStringLiteral("LB"), QStringLiteral("X03000"));
}
void BM_ChargeDrugCodeAndEnter(benchmark::State& state) {
    // A drug code opens the list of items, which PickingPrompter answers; that dialog is part of
    // the measured time.
    CodeAndEnter(state, QStringLiteral("PH"), QStringLiteral("ITM15000"));
}
QUELLMAR_BENCHMARK(BM_ChargeServiceCodeAndEnter)->Unit(benchmark::kMillisecond);
QUELLMAR_BENCHMARK(BM_ChargeDrugCodeAndEnter)->Unit(benchmark::kMillisecond);

// Five services and five supplies, as the entry leaves them once priced.
void FillTenLines(frmCharge* w, int round) {
    // Eleven rows are the heading and ten lines: rows 1 to 5 are LB services, rows 6 to 10 are CS
    // supplies from the CSR location.
    w->InitEntryGrid();
    w->mshflexEntry->SetRows(11);
    for (int r = 1; r <= 10; ++r) {
        const bool stock = r > 5;
        const QString code = stock ? QStringLiteral("ITM%1").arg(10001 + (round * 5 + r) % 9000)
                                   : QStringLiteral("X%1").arg(6 * (round * 5 + r) % 36000 + 6, 5, 10, QLatin1Char('0'));
        // The cells follow the grid's columns from 0, so their order matters. Quantity 2 at 150
        // makes the amount 300, the same figures the floor writes.
        const QStringList cells{QString::number(r), stock ? QStringLiteral("CS") : QStringLiteral("LB"), code,
                                stock ? QStringLiteral("Supply ") + code : QStringLiteral("Exam ") + code,
                                QStringLiteral("2"), QStringLiteral("150"), QStringLiteral("300"),
                                stock ? QStringLiteral("CSR") : QString()};
        for (int c = 0; c < cells.size(); ++c)
            w->mshflexEntry->SetTextMatrix(r, c, cells[c]);
    }
}

// Durability on: each save is committed to disk before the slip is laid out.
void BM_SaveTenMixedLinesWithTheSlip(benchmark::State& state) {
    Setup();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    bench::WritableCopy copy(QStringLiteral("charges"), bench::WrittenBySave());
    const bench::StationWindow station;
    // Read again now that the copy exists, since Setup loaded the settings before it was made.
    modGlobals::LoadHospitalSettings();
    modGlobals::ValidatedUserID = QStringLiteral("N1001");
    modGlobals::ValidatedUserName = QStringLiteral("Dela Cruz, Maria Santos");
    frmCharge* w = Open(ChargedPatient());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillTenLines(w, round++);
        // Both switches are set again before every save, so each round takes the same path to the
        // slip.
        modGlobals::PrintChargeSlip = true;
        modGlobals::ICUNoPreprinted = true;
        state.ResumeTiming();
        if (!w->PostGrid()) {
            state.SkipWithError("the save failed");
            break;
        }
        w->PrintChargeSlipReport();
        auto* viewer = ui::Forms::Find<frmReportViewer>();
        // Reading the page's text proves that the slip was really laid out, and its cost counts in
        // the measured time.
        if (!viewer || viewer->CRViewer1->ReportSource()->PageText().isEmpty()) {
            state.SkipWithError("no slip");
            break;
        }
        state.PauseTiming();
        // Closed between rounds, so that the next search for a viewer finds that round's slip and
        // not an old one.
        bench::CloseViewers();
        state.ResumeTiming();
    }
    // The window is destroyed before the copy, which goes when the function returns.
    ui::Forms::DestroyAll();
}
// By hand: the slip's number taken, five services charged (the unit's charge, the log book, the bill) and five
// supplies issued (the stock card and what is on hand), each line's slip row, in one transaction (durability on);
// then what the window shows after a save, in one read: the slip's rows for its page, the patient's posted charges
// (services and stock lines), the oxygen tank's state and the next slip number.
void BM_SaveTenMixedLinesWithTheSlip_Floor(benchmark::State& state) {
    Setup();
    bench::WritableCopy copy(QStringLiteral("charges-floor"), bench::WrittenBySave());
    // The same patient and the same 500 earlier lines as the measured save, so both read back a
    // list of like length.
    const Patient p = ChargedPatient();
    const QByteArray id = p.IdNum.toUtf8(), hosp = p.HospNum.toUtf8(), room = p.RoomID.toUtf8();
    bench::Floor floor(copy.Folder());
    // Takes a number and moves the counter on in one statement: a stored 41 becomes 42 and 41 is
    // returned.
    sqlite3_stmt* number = floor.Prepare("UPDATE main.tbICUChargeSlip SET ChargeSlip = ChargeSlip + 1 RETURNING ChargeSlip - 1");
    sqlite3_stmt* charge = floor.Prepare(R"(
INSERT INTO main.tbNurseCharges (HospNum, IDNum, StationCode, RevenueID, ItemID, Description, Quantity, Amount, ChargeSlip,
       TransDate, UserID, RoomID) VALUES (?1, ?2, 'ICU', 'LB', ?3, ?4, 2, 300, ?5, datetime('now'), 'N1001', ?6))");
    // ?2 stands before ?1 because this table names IDNum first; the caller can then bind patient
    // values in the same order as for the charge.
    sqlite3_stmt* logBook = floor.Prepare(R"(
INSERT INTO main.tbNurseLogBook (IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, RecordStatus, StationID,
       UserID, TransDate, ReferenceNum) VALUES (?2, ?1, 'LB', ?3, ?4, 2, 300, '', 'ICU', 'N1001', datetime('now'), ?5))");
    sqlite3_stmt* bill = floor.Prepare(R"(
INSERT INTO BILLING.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID)
VALUES (?1, ?2, 'LB', ?3, 2, 300, datetime('now'), 'N1001'))");
    sqlite3_stmt* issued = floor.Prepare(R"(
INSERT INTO INVENTORY.tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, TransDate, HospNum, UserID,
       RoomID, RevenueID, StationCode) VALUES (?1, ?2, ?3, 'CSR', 2, 300, datetime('now'), ?4, 'N1001', ?5, 'CS', 'ICU'))");
    // Takes off the same 2 that the stock card row records, so the two must change together.
    sqlite3_stmt* onHand = floor.Prepare("UPDATE INVENTORY.tbInvStock SET OnHand = OnHand - 2 WHERE LocationID = 'CSR' AND ItemID = ?1");
    sqlite3_stmt* emptySlip = floor.Prepare("DELETE FROM main.tbICUChargePrint");
    sqlite3_stmt* slipRow = floor.Prepare(R"(
INSERT INTO main.tbICUChargePrint (ItemID, Amount, Quantity, RevenueID, Description) VALUES (?1, 300, 2, ?2, ?3))");
    sqlite3_stmt* slip = floor.Prepare(
        "SELECT ItemID, RevenueID, Description, Quantity, Amount FROM main.tbICUChargePrint ORDER BY RevenueID, "
        "Description, ItemID");
    // Services and stock lines are joined with UNION ALL, which keeps equal rows. The left joins
    // keep a line whose user or item has no master row. The ORDER BY numbers are column positions:
    // date first, then slip number, both newest first.
    sqlite3_stmt* posted = floor.Prepare(R"(
SELECT c.RevenueID, c.ItemID, c.Description, c.Quantity, c.Amount, c.ChargeSlip, c.TransDate, c.UserID, c.LocationID,
       u.LastName, u.FirstName, c.PackageID
FROM main.tbNurseCharges c LEFT JOIN OTHERS.tbPasswordMain u ON u.EmployeeID = c.UserID
WHERE c.HospNum = ?1 AND c.IDNum = ?2 AND c.StationCode = 'ICU'
UNION ALL
SELECT s.RevenueID, s.ItemID, m.Description, s.Quantity, s.Amount, s.RefNum, s.TransDate, s.UserID, s.LocationID,
       u.LastName, u.FirstName, s.PackageID
FROM INVENTORY.tbInvStockCard s LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID
LEFT JOIN OTHERS.tbPasswordMain u ON u.EmployeeID = s.UserID
WHERE s.IdNum = ?2 AND s.HospNum = ?1 AND s.StationCode = 'ICU'
ORDER BY 7 DESC, 6 DESC)");
    sqlite3_stmt* tank = floor.Prepare("SELECT Refnum, Status FROM main.tbOpenClosetank WHERE IDNUM = ?1");
    sqlite3_stmt* nextNumber = floor.Prepare("SELECT ChargeSlip FROM main.tbICUChargeSlip");
    int round = 0;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start, so no other writer can come between taking
        // the slip number and the commit.
        floor.Exec("BEGIN IMMEDIATE");
        // Seven digits between the letters: number 41 becomes C0000041F.
        const QByteArray slipNumber = "C" + QByteArray::number(floor.Number(number)).rightJustified(7, '0') + "F";
        floor.Rows(emptySlip);
        for (int r = 1; r <= 10; ++r) {
            // The same arithmetic as FillTenLines, so a given round posts the same codes in both;
            // a change to one must be made in the other.
            const int n = round * 5 + r;
            if (r <= 5) {
                const QByteArray code = "X" + QByteArray::number(6 * n % 36000 + 6).rightJustified(5, '0');
                floor.Rows(charge, {hosp, id, code, "Exam " + code, slipNumber, room});
                floor.Rows(logBook, {hosp, id, code, "Exam " + code, slipNumber});
                floor.Rows(bill, {id, slipNumber, code});
                floor.Rows(slipRow, {code, "LB", "Exam " + code});
            } else {
                const QByteArray code = "ITM" + QByteArray::number(10001 + n % 9000);
                floor.Rows(issued, {slipNumber, id, code, hosp, room});
                floor.Rows(onHand, {code});
                floor.Rows(slipRow, {code, "CS", "Supply " + code});
            }
        }
        // The slip is read before the commit: the next save at another workstation empties the table.
        floor.Rows(slip);
        floor.Exec("COMMIT");
        // A second transaction after the commit, so that the three reads see one and the same
        // state of the files.
        floor.Exec("BEGIN");
        floor.Rows(posted, {hosp, id});
        floor.Rows(tank, {id});
        floor.Rows(nextNumber);
        floor.Exec("COMMIT");
        ++round;
    }
}
// A fixed number of rounds, since every round adds rows to the files. Each repetition calls the
// function again and so starts from a new copy.
QUELLMAR_BENCHMARK(BM_SaveTenMixedLinesWithTheSlip_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(5))
    ->ReportAggregatesOnly(true);

// The counts equal the floor's, so both work on files that have grown by the same number of saves.
QUELLMAR_BENCHMARK(BM_SaveTenMixedLinesWithTheSlip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(5))
    ->ReportAggregatesOnly(true);

// One posted supply taken back (stock card, bill adjustment) after its checks, in one transaction.
void BM_RevokeOnePostedLine(benchmark::State& state) {
    Setup();
    bench::WritableCopy copy(QStringLiteral("revoke"), bench::WrittenBySave());
    modGlobals::LoadHospitalSettings();
    modGlobals::ValidatedUserID = QStringLiteral("HN2001");
    modGlobals::SupervisorID = QStringLiteral("HN2001");
    frmCharge* w = Open(ChargedPatient());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round posts lines of its own, because a revoked line cannot serve twice. Starting
        // at round 1000 gives codes from X30012 and ITM15007 on.
        FillTenLines(w, 1000 + round++);
        modGlobals::PrintChargeSlip = false;
        if (!w->PostGrid()) {
            state.SkipWithError("the save failed");
            break;
        }
        // The posted list is read again so that it holds the lines just saved; the first row with
        // this save's slip number in column 6 is taken, and -1 means none was found.
        w->Get_Charges();
        int row = -1;
        for (int r = 1; r < w->mshflexList->Rows() && row < 0; ++r)
            if (w->mshflexList->TextMatrix(r, 6) == w->SlipNumber) row = r;
        // A missing row, a line that cannot be picked and one no longer charged all end as an
        // empty optional, which the single test after the clock resumes reports as a failure. Only
        // PostRevocation is thus timed.
        auto line = row < 0 ? std::nullopt : billing::PickPostedLine(*w->mshflexList, row);
        if (line && !billing::ReadStillCharged(*line, w->txtId->text())) line.reset();
        state.ResumeTiming();
        if (!line || !w->PostRevocation(*line, QStringLiteral("wrong patient"))) {
            state.SkipWithError("not revoked");
            break;
        }
    }
    ui::Forms::DestroyAll();
}
QUELLMAR_BENCHMARK(BM_RevokeOnePostedLine)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(5))
    ->ReportAggregatesOnly(true);

} // namespace
