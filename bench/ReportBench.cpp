// The nurse log over a busy station's million log rows: reading a month of one user's rows, and laying a day of
// the station's record edits out as printed pages.
#include "HospitalScale.h"
#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"

#include <QTextDocument>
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
        benchmark::DoNotOptimize(modGlobals::CurrentReport->PrintedRows().size());
    }
}
BENCHMARK(BM_NurseLogOneUserOneMonth)->Unit(benchmark::kMillisecond);

void BM_NurseLogRecordEditsOneDayAsPages(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    for (auto _ : state) {
        OpenNurseLog(QStringLiteral("D"), QStringLiteral("03/12/2024"), QStringLiteral("03/12/2024"), QString());
        auto doc = modGlobals::CurrentReport->Document();
        benchmark::DoNotOptimize(doc->pageCount());
    }
}
BENCHMARK(BM_NurseLogRecordEditsOneDayAsPages)->Unit(benchmark::kMillisecond);

} // namespace
