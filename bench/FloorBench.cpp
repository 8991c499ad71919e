// The floor of each main action: the raw SQLite it needs, through the sqlite3 C API on the same files, with the
// same durability and every statement prepared once. The census and the name search are the statements a
// careful developer would write by hand; the others replay, once each, the reads or writes the action was seen to
// make. The run prints each action's time as a ratio to its floor.
#include "BenchPaths.h"
#include "ChartReads.h"
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "chart/frmSearch.h"
#include "core/Guards.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportViewer.h"

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {


// Every stay of the patients whose last name begins so, read through the folded-name index.
constexpr const char* kByLastName = R"(
SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
       C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
FROM PATIENT_DATA.tbMaster M JOIN PATIENT_DATA.tbPatient P ON P.HospNum = M.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
WHERE FOLD(M.LastName) >= FOLD(?1) AND FOLD(M.LastName) < FOLD(?1) || char(1114111)
UNION ALL
SELECT M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate,
       NULL, NULL, NULL, NULL, NULL, NULL
FROM PATIENT_DATA.tbMaster M JOIN PATIENT_DATA.tbOutPatient O ON O.HospNum = M.HospNum
WHERE FOLD(M.LastName) >= FOLD(?1) AND FOLD(M.LastName) < FOLD(?1) || char(1114111)
ORDER BY 3, 4, 6 DESC)";

bench::Floor& ReadFloor() {
    static bench::Floor floor(bench::OpenHospital());
    return floor;
}

void BM_PatientListCensus_Floor(benchmark::State& state) {
    bench::Floor& floor = ReadFloor();
    sqlite3_stmt* st = floor.Prepare(bench::kCensus);
    int rows = 0;
    for (auto _ : state) rows = floor.Rows(st);
    state.counters["rows"] = rows;
}
QUELLMAR_BENCHMARK(BM_PatientListCensus_Floor)->Unit(benchmark::kMillisecond);

void BM_AllPatientsByLastName_Floor(benchmark::State& state) {
    bench::Floor& floor = ReadFloor();
    sqlite3_stmt* st = floor.Prepare(kByLastName);
    int i = 0, rows = 0;
    for (auto _ : state) rows = floor.Rows(st, {QStringLiteral("LAST%1").arg(100 + i++ % 800).toUtf8()});
    state.counters["rows"] = rows;
}
QUELLMAR_BENCHMARK(BM_AllPatientsByLastName_Floor)->Unit(benchmark::kMillisecond)->Iterations(bench::Times(800));

void BM_IsAccountClosed_Floor(benchmark::State& state) {
    bench::Floor& floor = ReadFloor();
    sqlite3_stmt* st = floor.Prepare("SELECT BillingDate FROM PATIENT_DATA.tbPatient WHERE IDNum = ?1");
    int i = 0;
    for (auto _ : state) floor.Rows(st, {QString::asprintf("%07d", 3199001 + i++ % 1000).toUtf8()});
}
QUELLMAR_BENCHMARK(BM_IsAccountClosed_Floor)->Unit(benchmark::kMicrosecond);

frmSearch* Census() {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    auto* list = ui::Forms::Load<frmSearch>();
    list->optSearchType[0]->setChecked(true);
    for (auto* box : list->txtSearch) box->clear();
    list->cmdSearch_Click();
    return list;
}

// Each chart of the census opened once while recorded; the floor reads what every opening read, round after round,
// each gesture's reads in a read transaction of their own as the station must (or with oneRead all in one).
void OpenChartsFloor(benchmark::State& state, bool oneRead) {
    frmSearch* list = Census();
    const int rows = list->mshflexList->Rows() - 1;
    // What the station reads once per sign-in (the exam catalogues) is read before the first recording, as it is
    // before all but the first of the program's openings.
    bench::OpenChart(list, rows);
    // One connection for every patient's replay, as the program has one.
    static bench::Floor shared(bench::OpenHospital());
    std::vector<std::unique_ptr<bench::ReplayFloor>> charts;
    for (int r = 1; r <= rows; ++r) {
        std::vector<bench::Recorder::Statement> seen;
        {
            bench::Recorder recorder;
            bench::OpenChart(list, r, &recorder);
            seen = recorder.Statements();
        }
        charts.push_back(std::make_unique<bench::ReplayFloor>(shared, seen, false, oneRead));
    }
    int i = 0;
    for (auto _ : state) charts[i++ % charts.size()]->Run();
    state.counters["statements"] = charts.front()->Statements();
}

// The program's own statements replayed, a second figure beside the hand-written floor (ChartBench.cpp): it shows
// what the statements cost apart from the program, never what the opening needs.
void BM_OpenChartWithHeader_FloorReplay(benchmark::State& state) { OpenChartsFloor(state, false); }
QUELLMAR_BENCHMARK(BM_OpenChartWithHeader_FloorReplay)->Unit(benchmark::kMillisecond)->Iterations(bench::Times(45 * 20));

// The same replay with the locks of all three gestures taken once, which no station can do.
void BM_OpenChartWithHeader_FloorReplayOneRead(benchmark::State& state) { OpenChartsFloor(state, true); }
QUELLMAR_BENCHMARK(BM_OpenChartWithHeader_FloorReplayOneRead)->Unit(benchmark::kMillisecond)->Iterations(bench::Times(45 * 20));

// The program's own statements replayed, beside the hand-written floor (ActivityBench.cpp).
void BM_ActivityTabOfALongStay_FloorReplay(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) chart = ui::Forms::Load<frmFinal>();
    chart->txtId->setText(QStringLiteral("3123457"));
    std::vector<bench::Recorder::Statement> seen;
    {
        bench::Recorder recorder;
        chart->Get_CanPenProc();
        seen = recorder.Statements();
    }
    bench::ReplayFloor floor(bench::OpenHospital(), seen, false);
    for (auto _ : state) floor.Run();
    state.counters["statements"] = floor.Statements();
}
QUELLMAR_BENCHMARK(BM_ActivityTabOfALongStay_FloorReplay)->Unit(benchmark::kMillisecond);

// The program's own statements replayed, beside the hand-written floor (ReportBench.cpp).
void BM_NurseLogRecordEditsAsPages_FloorReplay(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    std::vector<bench::Recorder::Statement> seen;
    {
        bench::Recorder recorder;
        modGlobals::OpenReportFile(modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT")),
                                   {QStringLiteral("Hospital"), QStringLiteral("Address"), QStringLiteral("D"),
                                    QDate(2024, 3, 12), QDate(2024, 3, 12), QString(), QString()});
        benchmark::DoNotOptimize(modGlobals::CurrentReport->PageCount());
        seen = recorder.Statements();
    }
    bench::ReplayFloor floor(bench::OpenHospital(), seen, false);
    for (auto _ : state) floor.Run();
    state.counters["statements"] = floor.Statements();
}
QUELLMAR_BENCHMARK(BM_NurseLogRecordEditsAsPages_FloorReplay)->Unit(benchmark::kMillisecond);

// The ten-exam save's writes, on a copy of its own: one save recorded, then its rows written again in one
// transaction, durability on.
void BM_SaveTenExamLaboratoryRequest_Floor(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    bench::WritableCopy copy(QStringLiteral("save-floor"), bench::WrittenBySave());
    modGlobals::LoadHospitalSettings();
    modGlobals::LBDirectCharging = true;
    modGlobals::ValidatedUserID = QStringLiteral("N1001");
    modGlobals::RequestingDoctorCode = QStringLiteral("109");
    modGlobals::RequestingDoctorName = QStringLiteral("O'Brien, Patrick T.");
    frmSearch* list = Census();
    bench::OpenChart(list, 1);
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    chart->Form_Initialize();
    QListWidget* lab = chart->lstListLaboratory;
    for (int i = 0, ordered = 0; ordered < 10 && i < lab->count(); ++i) {
        lab->item(i)->setCheckState(Qt::Checked);
        if (lab->item(i)->checkState() == Qt::Checked) ++ordered;
    }
    std::vector<bench::Recorder::Statement> seen;
    {
        bench::Recorder recorder;
        if (!chart->SaveRequests()) state.SkipWithError("the save failed");
        seen = recorder.Statements();
    }
    ui::Forms::DestroyAll();
    bench::ReplayFloor floor(copy.Folder(), seen, true);
    for (auto _ : state) floor.Run();
    state.counters["statements"] = floor.Statements();
}
QUELLMAR_BENCHMARK(BM_SaveTenExamLaboratoryRequest_Floor)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

} // namespace
