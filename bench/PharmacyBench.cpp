// The medicine request window on the hospital-scale database (20,000 inventory items): a nurse typing a medicine
// code and Enter (generic search, catalogue search, checks, price, stock and high-alert tags), and a ten-item
// request saved in one transaction, durability on, with its request form laid out.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "pharmacy/PharmacyWindows.h"
#include "pharmacy/RequestEntry.h"
#include "platform/db/Connection.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using pharmacy::Role;

// An admitted patient of the unit, as the patient list leaves it for a window opened without the chart.
void PickPatient() {
    db::Connection& c = modGlobals::Db();
    // The order by IDNum picks the highest number among patients without a discharge date, so
    // every run on the same data charges the same patient.
    const db::Recordset rs = c.Open(QStringLiteral(
        "SELECT TOP 1 IDNum, HospNum FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL ORDER BY IDNum DESC"));
    modGlobals::CurrentIdNum = rs.Fields(QStringLiteral("IDNum")).Text();
    modGlobals::CurrentHospNum = rs.Fields(QStringLiteral("HospNum")).Text();
    modGlobals::PatientTypeCode = QStringLiteral("I");
}

// The prompter goes in first, so a question asked while loading gets an answer. The database must
// be open before PickPatient queries it, and the station is set after the settings load so that
// ICU stands whatever the load leaves there.
void Setup() {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    modGlobals::StationCode = QStringLiteral("ICU");
    PickPatient();
}

// One window serves all the passes. Each pass puts row 1 back to blank with the clock stopped, so
// the time measured is the handling of the Enter key alone.
void BM_MedicineCodeAndEnter(benchmark::State& state) {
    Setup();
    pharmacy::frmPHEntry w;
    w.Form_Load();
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 1; c < w.mshflexEntry->Cols(); ++c)
            w.mshflexEntry->SetTextMatrix(1, c, QString());
        // Two rows are the heading and one entry row, so a row added by an earlier pass is gone
        // before the next begins.
        w.mshflexEntry->SetRows(2);
        w.ClearItem(1);
        w.entry->MoveTo(1, w.ColumnOf(Role::Code));
        // The code is typed after the move, so it replaces whatever the move put in the box.
        w.txtEntry->setText(QStringLiteral("10014"));
        state.ResumeTiming();
        // The key is declared afresh in each pass, so a handler that changes it cannot spoil the
        // next one.
        int key = Qt::Key_Return;
        w.entry->txtEntry_KeyDown(key, Qt::NoModifier);
    }
    // A blank unit price means the lookup stopped before pricing. The run is then reported as an
    // error instead of as a fast figure.
    if (w.Cell(1, Role::UnitPrice).isEmpty()) state.SkipWithError("not priced");
}
QUELLMAR_BENCHMARK(BM_MedicineCodeAndEnter)->Unit(benchmark::kMillisecond);

void BM_SaveTenMedicineRequest(benchmark::State& state) {
    Setup();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    bench::WritableCopy copy(QStringLiteral("pharmacy"), {QStringLiteral("STATION.db")});
    bench::SeedRequestCounter();
    // The settings are loaded again now that the copy and its counter are in place. The globals
    // below are set afterwards, so this load cannot overwrite them.
    modGlobals::LoadHospitalSettings();
    modGlobals::PrintPHCSRequest = false; // the form is laid out below, without a viewer
    modGlobals::ValidatedUserID = QStringLiteral("N1001");
    modGlobals::ValidatedUserName = QStringLiteral("Dela Cruz, Maria Santos");
    modGlobals::RequestingDoctorCode = QStringLiteral("109");
    modGlobals::RequestingDoctorName = QStringLiteral("O'Brien, Patrick T.");
    // The count runs on across passes, so each request takes the next ten items instead of
    // repeating the first ten.
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pharmacy::frmPHEntry w;
        w.Form_Load();
        w.mshflexEntry->SetRows(11);
        for (int r = 1; r <= 10; ++r, ++next) {
            // Codes run from ITM00001 when next is 0 to ITM20000 when it is 19999, then wrap to
            // ITM00001. Ten rows in a run therefore never name the same item twice.
            const QString code = QStringLiteral("ITM%1").arg(1 + next % 20000, 5, 10, QLatin1Char('0'));
            w.SetCell(r, Role::Code, code);
            w.SetCell(r, Role::Description, QStringLiteral("Item %1").arg(1 + next % 20000));
            w.SetCell(r, Role::DosageCode, QStringLiteral("TID"));
            w.SetCell(r, Role::Quantity, QStringLiteral("3"));
            // The amount is the quantity times the unit price, 3 x 10.5 = 31.5. The cells are
            // filled directly, so no lookup is needed before the save.
            w.SetCell(r, Role::Amount, QStringLiteral("31.5"));
            w.SetCell(r, Role::UnitPrice, QStringLiteral("10.5"));
            w.SetCell(r, Role::GenericFlag, QStringLiteral("0"));
            w.SetCell(r, Role::Stat, r == 1 ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        state.ResumeTiming();
        if (!w.SaveRequests()) {
            state.SkipWithError("the save failed");
            break;
        }
        modGlobals::OpenReportFile(modGlobals::ReportFilePath(QStringLiteral("PHCSRequest.RPT")),
                                   {QStringLiteral("ORIGINAL COPY"), QString(), QString(), QString(), QString(),
                                    QString(), QString(), modGlobals::ValidatedUserName, QStringLiteral("PH"),
                                    modGlobals::CurrentIdNum, modGlobals::ValidatedUserID, false, QString()});
        // Laid() is called with the clock running, so the layout counts in the figure. A form
        // without pages ends the run as an error.
        if (modGlobals::CurrentReport->Laid().pages.empty()) {
            state.SkipWithError("no form");
            break;
        }
        state.PauseTiming();
        // The report is dropped while the clock is stopped, so freeing its pages is not charged to
        // the save.
        modGlobals::CurrentReport.reset();
        state.ResumeTiming();
    }
}
// Each repetition a batch of saves; the median of the repetitions is the figure to read.
QUELLMAR_BENCHMARK(BM_SaveTenMedicineRequest)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

// By hand: for each of the ten medicines a request number taken, the request and its log-book line written, in one
// transaction (durability on); the ten lines read back, by their numbers, for the request form.
void BM_SaveTenMedicineRequest_Floor(benchmark::State& state) {
    Setup();
    bench::WritableCopy copy(QStringLiteral("pharmacy-floor"), {QStringLiteral("STATION.db")});
    const QByteArray id = modGlobals::CurrentIdNum.toUtf8(), hosp = modGlobals::CurrentHospNum.toUtf8();
    // The connection is opened on the copy's folder, so the inserts below land in the copy.
    bench::Floor floor(copy.Folder());
    // The counter row is added just when it is missing, so the update below has a row to return.
    // From a new row the first number is 900001.
    floor.Exec("INSERT INTO main.tbNurseRequestCounter (ID, LastNumber) SELECT 1, 900000 "
               "WHERE NOT EXISTS (SELECT 1 FROM main.tbNurseRequestCounter WHERE ID = 1)");
    sqlite3_stmt* number = floor.Prepare(
        "UPDATE main.tbNurseRequestCounter SET LastNumber = LastNumber + 1 WHERE ID = 1 RETURNING LastNumber");
    sqlite3_stmt* request = floor.Prepare(R"(
INSERT INTO main.tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
       RequestBy, PrintGroup) VALUES (?1, ?2, 'PH', ?3, 'ICU', '', datetime('now'), 'N1001', ?4))");
    // The parameters are numbered to share one argument order with the request insert. ?4, the
    // group, is not used here but is still passed, which keeps the hospital number at ?5.
    sqlite3_stmt* line = floor.Prepare(R"(
INSERT INTO main.tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
       TransDate, HospNum, PatientType, DoctorID, DoctorName, Description, Stat, Dosage)
VALUES (?2, ?1, 'PH', ?3, 3, 31.5, '', 'ICU', 'N1001', datetime('now'), ?5, 'I', '109', 'O''Brien, Patrick T.', ?6, ?7, 'TID'))");
    // BETWEEN compares text. It finds the right range because the numbers are padded to six
    // digits, so their text order is their number order.
    sqlite3_stmt* form = floor.Prepare(R"(
SELECT RequestNum, ItemID, Description, Quantity, Amount, Dosage, Stat FROM main.tbNurseLogBook
WHERE RequestNum BETWEEN ?1 AND ?2)");
    int next = 0;
    for (auto _ : state) {
        // The write lock is taken at the start, and all ten medicines share one commit.
        floor.Exec("BEGIN IMMEDIATE");
        QByteArray group, last;
        for (int r = 1; r <= 10; ++r, ++next) {
            // The counter is raised and read in one step. A value of 42 would become RQ-26-000042.
            const QByteArray requestNum = "RQ-26-" + QByteArray::number(floor.Number(number)).rightJustified(6, '0');
            // The first number taken names the print group of all ten and, with the last, bounds
            // the read after the commit.
            if (group.isEmpty()) group = requestNum;
            last = requestNum;
            const QByteArray code = "ITM" + QByteArray::number(1 + next % 20000).rightJustified(5, '0');
            floor.Rows(request, {requestNum, id, code, group});
            floor.Rows(line, {requestNum, id, code, group, hosp, "Item " + QByteArray::number(1 + next % 20000),
                              r == 1 ? "Y" : "N"});
        }
        floor.Exec("COMMIT");
        floor.Rows(form, {group, last});
    }
}
QUELLMAR_BENCHMARK(BM_SaveTenMedicineRequest_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

} // namespace
