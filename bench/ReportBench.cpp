// Reports on a busy station's million log rows: a month of one user's nurse log, a 50-page list of a station's
// record edits laid out as pages, and a one-page printed form.
#include "HospitalScale.h"
#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"

#include <benchmark/benchmark.h>

namespace {

void OpenNurseLog(const QString& code, const QString& from, const QString& to, const QString& user) {
    modGlobals::OpenReportFile(
        modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT")),
        {QStringLiteral("Hospital"), QStringLiteral("Address"), code, from, to, user, QString()});
}

void BM_NurseLogOneUserOneMonth(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    for (auto _ : state) {
        OpenNurseLog(QStringLiteral("V"), QStringLiteral("03/01/2024"), QStringLiteral("03/31/2024"),
                     QStringLiteral("N0001"));
        benchmark::DoNotOptimize(modGlobals::CurrentReport->PageCount());
    }
}
BENCHMARK(BM_NurseLogOneUserOneMonth)->Unit(benchmark::kMillisecond);

void BM_NurseLogRecordEditsAsPages(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    int pages = 0;
    for (auto _ : state) {
        OpenNurseLog(QStringLiteral("D"), QStringLiteral("03/12/2024"), QStringLiteral("03/12/2024"), QString());
        pages = modGlobals::CurrentReport->PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_NurseLogRecordEditsAsPages)->Unit(benchmark::kMillisecond);

} // namespace
