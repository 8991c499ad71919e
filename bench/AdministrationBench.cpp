// The medication administration record of a long stay on the hospital-scale database: a 30-day stay of the unit's
// first patient with 400 posted medicines and 3,000 administrations, the record opened (medicine list brought up to
// date and loaded) and one administration saved (durability on).
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "pharmacy/frmAdministeredMeds.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Every question is answered Yes and every notice at once.
class YesPrompter : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString&, ui::Buttons, const QString&, ui::Icon, int) override { return ui::Answer::Yes; }
    int ShowModal(QDialog&) override { return 0; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// The stay: 400 pharmacy lines over 30 days of `issued` each, each given 7 or 8 times, 3,000 administrations in all.
// The pharmacy's issues are the pharmacy's own rows; the medicine list is brought up to date as the record's opening
// does, and the administrations are written as the record's save writes them: each medicine's row read through the
// locking read inside the transaction, then the administration's procedure.
void FillStay(const QString& idNum, int issued = 10) {
    db::Connection& c = modGlobals::Db();
    const QDateTime start = modGlobals::ServerNow.addDays(-30);
    const QStringList items = {QStringLiteral("MED01"), QStringLiteral("MED02"), QStringLiteral("MED03"),
                               QStringLiteral("MED05")};
    {
        db::Transaction pharmacy(c);
        for (int i = 0; i < 400; ++i)
            c.Execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard (RefNum, IdNum, ItemID, LocationID, "
                                     "Quantity, Amount, TransDate, UserID) VALUES (?, ?, ?, 'MPHARM', ?, 100, ?, "
                                     "'N1001')"),
                      {QStringLiteral("PH-B%1").arg(i, 5, 10, QLatin1Char('0')), idNum, items[i % items.size()], issued,
                       start.addSecs(i * 6480)});
        pharmacy.Commit();
    }
    c.Execute(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines ?"), {idNum});
    const db::Recordset meds =
        c.Open(QStringLiteral("SELECT RequestNum, ItemID FROM STATION..tbNursePatientMedicines WHERE IDNum = ? "
                              "AND StockSequence IS NOT NULL ORDER BY RequestNum"),
               {idNum});
    db::Transaction work(c);
    int given = 0;
    for (qsizetype m = 0; m < meds.RecordCount() && given < 3000; ++m) {
        const auto& row = meds.RowAt(m);
        c.OpenLocked(QStringLiteral("SELECT QtyRequested - QtyFromPatient - QtyAdministered AS Remaining "
                                    "FROM STATION..tbNursePatientMedicines WHERE RequestNum = ?"),
                     {row[0].toLongLong()});
        const int times = m % 2 == 0 ? 7 : 8;
        for (int t = 0; t < times && given < 3000; ++t, ++given)
            c.Execute(QStringLiteral("STATION..sp_Nurse_Save_Patient_AdministeredMedicines ?, ?, ?, ?, ?, ?, ?, ?, ?"),
                      {idNum, row[1].toString(), 1, row[0].toString(), start.addSecs(given * 860),
                       QStringLiteral("N1001"), QStringLiteral("N1001"), row[0].toString(), QString()});
    }
    work.Commit();
}

frmAdministeredMeds* OpenRecord() {
    auto* w = new frmAdministeredMeds();
    ui::Forms::Add(w);
    w->SetAdministeringUser(QStringLiteral("N1001"));
    w->Form_Load();
    return w;
}

void Discard(QWidget* w) {
    ui::Forms::Unload(w);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_AdministrationRecordOpenLongStay(benchmark::State& state) {
    auto previous = ui::SetPrompter(std::make_unique<YesPrompter>());
    bench::WritableCopy copy(QStringLiteral("administration-open"),
                             {QStringLiteral("STATION.db"), QStringLiteral("INVENTORY.db")});
    modGlobals::LoadHospitalSettings();
    frmFinal* chart = bench::OpenUnitChart();
    FillStay(chart->txtId->text());
    for (auto _ : state) {
        frmAdministeredMeds* w = OpenRecord();
        state.PauseTiming();
        const bool loaded = w->mshflexList->Rows() >= 401;
        Discard(w);
        if (!loaded) {
            state.SkipWithError("the stay's medicines did not load");
            break;
        }
        state.ResumeTiming();
    }
    ui::SetPrompter(std::move(previous));
}
QUELLMAR_BENCHMARK(BM_AdministrationRecordOpenLongStay)->Unit(benchmark::kMillisecond);

void BM_AdministrationSave(benchmark::State& state) {
    auto previous = ui::SetPrompter(std::make_unique<YesPrompter>());
    bench::WritableCopy copy(QStringLiteral("administration-save"),
                             {QStringLiteral("STATION.db"), QStringLiteral("INVENTORY.db")});
    modGlobals::LoadHospitalSettings();
    frmFinal* chart = bench::OpenUnitChart();
    // Large issues, so that every round has something left to give.
    FillStay(chart->txtId->text(), 100000);
    frmAdministeredMeds* w = OpenRecord();
    w->mshflexList->setCurrentCell(1, frmAdministeredMeds::colCode);
    w->mshflexList_Click();
    for (auto _ : state) {
        state.PauseTiming();
        w->txtQuantity->setText(QStringLiteral("0.5"));
        state.ResumeTiming();
        // The save itself; the reload that follows it is the opening measured above.
        benchmark::DoNotOptimize(w->SaveAdministration());
    }
    Discard(w);
    ui::SetPrompter(std::move(previous));
}
QUELLMAR_BENCHMARK(BM_AdministrationSave)->Unit(benchmark::kMillisecond);

// By hand: whether the pharmacy issued or the nurse requested anything not yet on the stay's list (the record brings
// its list up to date at every opening; nothing is new here, so nothing is written), the stay's posted medicines with
// their names, each net of what was returned to the pharmacy, and its administrations, in one read transaction.
// The long stay on a copy of its own, with a floor's connection to that copy.
struct StayFloor {
    explicit StayFloor(const QString& tag, int issued = 10)
        : copy(tag, {QStringLiteral("STATION.db"), QStringLiteral("INVENTORY.db")}),
          id((FillStay(bench::OpenUnitChart()->txtId->text(), issued), bench::OpenUnitChart()->txtId->text().toUtf8())),
          floor(copy.Folder()) {}
    bench::WritableCopy copy;
    QByteArray id;
    bench::Floor floor;
};

void BM_AdministrationRecordOpenLongStay_Floor(benchmark::State& state) {
    StayFloor stay(QStringLiteral("administration-open-floor"));
    bench::Floor& floor = stay.floor;
    const QByteArray& id = stay.id;
    sqlite3_stmt* medicines = floor.Prepare(R"(
SELECT m.RequestNum, m.ItemID, i.Description, m.RequestDate, m.QtyAdministered,
       m.QtyRequested + IFNULL((SELECT SUM(r.Quantity) FROM INVENTORY.tbInvStockCard r WHERE r.RefNum = m.StockRefNum
                                AND r.ItemID = m.ItemID AND r.IdNum = m.IDNum AND r.CreditMemoNum IS NOT NULL), 0)
FROM main.tbNursePatientMedicines m LEFT JOIN INVENTORY.tbInvMaster i ON i.ItemID = m.ItemID
WHERE m.IDNum = ?1 ORDER BY m.RequestNum)");
    sqlite3_stmt* given = floor.Prepare(R"(
SELECT RequestNum, Quantity, AdministeredDate, AdministeredBy, Remarks FROM main.tbNurse_AdministeredMedicines
WHERE IDNum = ?1 ORDER BY AdministeredDate)");
    sqlite3_stmt* newIssues = floor.Prepare(R"(
SELECT S.SequenceNumber FROM INVENTORY.tbInvStockCard S JOIN INVENTORY.tbInvLocation L ON L.LocationID = S.LocationID
WHERE S.IdNum = ?1 AND S.Quantity > 0 AND S.CreditMemoNum IS NULL AND IFNULL(L.InventoryType, '') <> 'C'
  AND NOT EXISTS (SELECT 1 FROM main.tbNursePatientMedicines P WHERE P.IDNum = S.IdNum
                  AND P.StockSequence = S.SequenceNumber))");
    sqlite3_stmt* newRequests = floor.Prepare(R"(
SELECT l.RequestNum FROM main.tbNurseLogBook l JOIN main.tbNurseCommunicationFile c ON c.RequestNum = l.RequestNum
WHERE l.IDNum = ?1 AND l.RevenueID = 'PH' AND IFNULL(c.RecordStatus, '') <> 'R'
  AND NOT EXISTS (SELECT 1 FROM main.tbNursePatientMedicines m WHERE m.IDNum = l.IDNum AND m.ItemID = l.ItemID
                  AND m.RequestDate = l.TransDate))");
    int rows = 0;
    for (auto _ : state) {
        floor.Exec("BEGIN");
        floor.Rows(newIssues, {id});
        floor.Rows(newRequests, {id});
        rows = floor.Rows(medicines, {id});
        floor.Rows(given, {id});
        floor.Exec("COMMIT");
    }
    state.counters["medicines"] = rows;
}
QUELLMAR_BENCHMARK(BM_AdministrationRecordOpenLongStay_Floor)->Unit(benchmark::kMillisecond);

// By hand: what is left of the medicine checked, the administration written and the medicine's count moved on, in
// one transaction, durability on.
void BM_AdministrationSave_Floor(benchmark::State& state) {
    StayFloor stay(QStringLiteral("administration-save-floor"), 100000);
    bench::Floor& floor = stay.floor;
    const QByteArray& id = stay.id;
    sqlite3_stmt* first = floor.Prepare(
        "SELECT RequestNum, ItemID FROM main.tbNursePatientMedicines WHERE IDNum = ?1 ORDER BY RequestNum LIMIT 1");
    sqlite3_step(first);
    const QByteArray request(reinterpret_cast<const char*>(sqlite3_column_text(first, 0)));
    const QByteArray item(reinterpret_cast<const char*>(sqlite3_column_text(first, 1)));
    sqlite3_reset(first);
    sqlite3_stmt* left = floor.Prepare("SELECT QtyRequested - QtyFromPatient - QtyAdministered FROM "
                                       "main.tbNursePatientMedicines WHERE RequestNum = ?1");
    sqlite3_stmt* give = floor.Prepare(R"(
INSERT INTO main.tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, AdministeredDate, AdministeredBy,
       EncodedBy, TransRequestNum, Remarks, TransDate)
VALUES (?2, ?3, 0.5, ?1, datetime('now'), 'N1001', 'N1001', ?1, '', datetime('now')))");
    sqlite3_stmt* count =
        floor.Prepare("UPDATE main.tbNursePatientMedicines SET QtyAdministered = QtyAdministered + 0.5 WHERE RequestNum = ?1");
    for (auto _ : state) {
        floor.Exec("BEGIN IMMEDIATE");
        floor.Rows(left, {request});
        floor.Rows(give, {request, id, item});
        floor.Rows(count, {request});
        floor.Exec("COMMIT");
    }
}
QUELLMAR_BENCHMARK(BM_AdministrationSave_Floor)->Unit(benchmark::kMillisecond);

} // namespace
