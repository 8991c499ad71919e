// The report engine's list layout in rows per millisecond, and the preview window a laid form opens in.
#include "HospitalScale.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Forms.h"
#include "shell/ReportWrapper.h"
#include "shell/frmReportViewer.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

const QVariantList& FortnightOfEdits() {
    static const QVariantList parameters{QStringLiteral("Hospital"), QStringLiteral("Address"), QStringLiteral("D"),
                                         QDate(2024, 3, 1), QDate(2024, 3, 14), QString(), QString()};
    return parameters;
}

// About 3,000 record edits in six columns with a group per day: query, layout and pages, then the query alone, so
// that the layout's own pace reads as rows per millisecond.
void BM_ListLayoutRowsPerMs(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    const QString file = modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT"));
    const QString sql = report::Report::Open(file)->Tables().front().Sql();
    // The layout's own statement with its parameters in place, as the engine sends it.
    QString bound = sql;
    bound.replace(QStringLiteral("@TransactionCode"), QStringLiteral("'D'"))
        .replace(QStringLiteral("@StartDate"), QStringLiteral("'20240301'"))
        .replace(QStringLiteral("@EndDate"), QStringLiteral("'20240314'"))
        .replace(QStringLiteral("@EmployeeCode"), QStringLiteral("''"));
    double laidMs = 0, queryMs = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        modGlobals::OpenReportFile(file, FortnightOfEdits());
        benchmark::DoNotOptimize(modGlobals::CurrentReport->PageCount());
        laidMs += t.nsecsElapsed() / 1e6;
        t.restart();
        const db::Recordset rs = modGlobals::Db().Open(bound, {});
        queryMs += t.nsecsElapsed() / 1e6;
        rows = rs.RecordCount();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["rows_per_ms"] = rows / (laidMs / n);
    state.counters["layout_rows_per_ms"] = rows / ((laidMs - queryMs) / n);
}
BENCHMARK(BM_ListLayoutRowsPerMs)->Unit(benchmark::kMillisecond);

// A laid report shown in the preview window on its first page, and closed again: what every printed form costs on
// the screen after its save.
void BM_ReportViewerFirstPage(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    const QString file = modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT"));
    const QVariantList day{QStringLiteral("Hospital"), QStringLiteral("Address"), QStringLiteral("D"),
                           QDate(2024, 3, 12), QDate(2024, 3, 12), QString(), QString()};
    for (auto _ : state) {
        state.PauseTiming();
        modGlobals::OpenReportFile(file, day);
        modGlobals::CurrentReport->Laid();
        state.ResumeTiming();
        modGlobals::ShowReport(false, QStringLiteral("NURSE LOG"), false, false);
        state.PauseTiming();
        if (auto* viewer = ui::Forms::Find<frmReportViewer>()) ui::Forms::Unload(viewer);
        // What the event loop does between clicks: the window's paint and layout requests, its deferred delete.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReportViewerFirstPage)->Unit(benchmark::kMicrosecond);

} // namespace
