// Opening each station monitor on the hospital-scale database (a year of results and requests): the nurse clicks
// a blinking button and waits for the list.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "results/StationMonitors.h"
#include "results/frmAutoPrint.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpenPanicValues(benchmark::State& state) {
    bench::OpenHospital();
    results::frmPanicValues w;
    for (auto _ : state) w.Form_Load();
}
QUELLMAR_BENCHMARK(BM_OpenPanicValues)->Unit(benchmark::kMillisecond);

void BM_OpenRevokedRequests(benchmark::State& state) {
    bench::OpenHospital();
    results::frmRevokedRequests w;
    for (auto _ : state) w.Form_Load();
}
QUELLMAR_BENCHMARK(BM_OpenRevokedRequests)->Unit(benchmark::kMillisecond);

void BM_OpenVerifiedResults(benchmark::State& state) {
    bench::OpenHospital();
    results::frmAutoPrint w;
    for (auto _ : state) benchmark::DoNotOptimize(w.Form_Load());
}
QUELLMAR_BENCHMARK(BM_OpenVerifiedResults)->Unit(benchmark::kMillisecond);

} // namespace

#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

#include <QPushButton>

namespace {

// Print All of 20 queued laboratory results at a workstation without a printer (each to a PDF file), marking each.
// A station of its own holds the queue, so the year of the unit's results stays as it is.
void BM_PrintAllTwentyLabResultsToPdf(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    // The queue and the marks it writes, and the results it reads as printed.
    bench::WritableCopy copy(QStringLiteral("print-all"), {QStringLiteral("STATION.db"), QStringLiteral("LABORATORY.db")});
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    const QString unit = modGlobals::StationCode;
    modGlobals::StationCode = QStringLiteral("BNCH");
    if (!modGlobals::LabResultViewer)
        modGlobals::LabResultViewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
    for (auto _ : state) {
        state.PauseTiming();
        modGlobals::Db().Execute(QStringLiteral("DELETE FROM STATION..tbNurseStationResults WHERE StationID = 'BNCH'"));
        for (int i = 0; i < 20; ++i)
            modGlobals::Db().Execute(
                QStringLiteral("INSERT INTO STATION..tbNurseStationResults (IDNum, StationID, DepartmentID, RequestNum, "
                               "RefNum, ExamName, VerifiedDate) VALUES ('3123457', 'BNCH', 'LB', ?, ?, 'Panel', "
                               "GETDATE())"),
                {QStringLiteral("LL-%1").arg(i, 5, 10, QLatin1Char('0')),
                 QStringLiteral("CS-LL-%1").arg(i, 5, 10, QLatin1Char('0'))});
        results::frmAutoPrint w;
        w.Form_Load();
        state.ResumeTiming();
        w.printAll[results::frmAutoPrint::Laboratory]->click();
    }
    state.counters["marked"] = modGlobals::Db()
                                   .Open(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseStationResults "
                                                        "WHERE StationID = 'BNCH' AND PrintedByStation = 'Y'"))
                                   .Fields(0)
                                   .Double();
    state.counters["lastResultLines"] = static_cast<double>(modGlobals::LabResultViewer->Lines().size());
    modGlobals::StationCode = unit;
}
QUELLMAR_BENCHMARK(BM_PrintAllTwentyLabResultsToPdf)->Unit(benchmark::kMillisecond)->Iterations(bench::Times(3));

} // namespace
