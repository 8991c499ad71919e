// The unit's daily census and its detailed income report on the hospital-scale database, each as the menu command
// runs it: the preparing procedure where there is one, the layout read, laid out and paged.
#include "HospitalScale.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

void UseRealLayouts() {
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
}

// The census of a day: the unit's thirty beds prepared for the day, then printed.
void BM_DailyCensus(benchmark::State& state) {
    // The day's census rows are written before they are printed: on a copy.
    bench::WritableCopy copy(QStringLiteral("daily-census"), {QStringLiteral("PATIENT_DATA.db")});
    UseRealLayouts();
    int rows = 0;
    for (auto _ : state) {
        modGlobals::Db().Execute(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation ?, ?"),
                                 {QDate(2024, 3, 12), QStringLiteral("ICU")});
        modGlobals::OpenReportFile(modGlobals::ReportFilePath(QStringLiteral("CensusByStation_NUV.rpt")),
                                   {QDate(2024, 3, 12)});
        benchmark::DoNotOptimize(modGlobals::CurrentReport->PageCount());
        rows = int(modGlobals::CurrentReport->PrintedLines().size());
    }
    state.counters["lines"] = rows;
}
BENCHMARK(BM_DailyCensus)->Unit(benchmark::kMillisecond);

// The detailed income report over a day, a week and a month of the unit's posted charges (720 a day).
void BM_IncomeDetailed(benchmark::State& state) {
    bench::OpenHospital();
    UseRealLayouts();
    const QDate from(2019, 6, 1);
    const QDate to = from.addDays(int(state.range(0)) - 1);
    int pages = 0;
    for (auto _ : state) {
        modGlobals::OpenReportFile(
            modGlobals::ReportFilePath(QStringLiteral("Nurse_Station_Income_Detailed.RPT")),
            {from, to, QStringLiteral("ICU"), true});
        pages = modGlobals::CurrentReport->PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_IncomeDetailed)->Arg(1)->Arg(7)->Arg(30)->Unit(benchmark::kMillisecond);

// The reports that count the unit's stays bed by bed: the 24-hour census and the midnight census of a day, the ICU
// patient summary and the monthly census of a month.
void BM_UnitStayReports(benchmark::State& state) {
    bench::OpenHospital();
    UseRealLayouts();
    const QDate day(2024, 3, 12);
    const std::pair<const char*, QVariantList> reports[] = {
        {"Nurse24HrCensus.RPT", {day, QStringLiteral("ICU"), QString()}},
        {"MidnightCensus.rpt", {day}},
        {"ICUPxSummary.RPT", {QStringLiteral("ICU"), QDate(2024, 3, 1), QDate(2024, 3, 31)}},
        {"MonthlyCensus.rpt", {QDate(2024, 3, 1), QDate(2024, 3, 31)}},
    };
    const auto& [file, values] = reports[state.range(0)];
    state.SetLabel(file);
    int lines = 0;
    for (auto _ : state) {
        modGlobals::OpenReportFile(modGlobals::ReportFilePath(QString::fromLatin1(file)), values);
        lines = int(modGlobals::CurrentReport->PrintedLines().size());
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_UnitStayReports)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
