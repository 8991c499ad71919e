// Reports on a busy station's million log rows: a month of one user's nurse log, a 50-page list of a station's
// record edits laid out as pages, and a one-page printed form.
#include "HospitalScale.h"
#include "platform/report/Report.h"
#include "shell/ReportWrapper.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

// The dates go as the window sends them: date values.
void OpenNurseLog(const QString& code, const QDate& from, const QDate& to, const QString& user) {
    modGlobals::OpenReportFile(
        modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT")),
        {QStringLiteral("Hospital"), QStringLiteral("Address"), code, from, to, user, QString()});
}

void BM_NurseLogOneUserOneMonth(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    for (auto _ : state) {
        OpenNurseLog(QStringLiteral("V"), QDate(2024, 3, 1), QDate(2024, 3, 31),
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
        OpenNurseLog(QStringLiteral("D"), QDate(2024, 3, 12), QDate(2024, 3, 12), QString());
        pages = modGlobals::CurrentReport->PageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_NurseLogRecordEditsAsPages)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// About 3,000 of the station's record edits over fourteen days: fifty pages of Letter paper.
void BM_NurseLogFiftyPages(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    int pages = 0;
    for (auto _ : state) {
        OpenNurseLog(QStringLiteral("D"), QDate(2024, 3, 1), QDate(2024, 3, 14), QString());
        pages = modGlobals::CurrentReport->PageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_NurseLogFiftyPages)->Unit(benchmark::kMillisecond);

// A printed slip of one admission: fixed fields, a box, lines and a record section on a half-letter page.
void BM_ChargeSlipOnePageForm(benchmark::State& state) {
    bench::OpenHospital();
    const QByteArray layout = R"~({
        "unit": "twips", "parameters": ["IdNum"],
        "paper": {"size": {"width": 12240, "height": 7920}, "margins": 360},
        "data": [{"name": "Last", "sql": "SELECT TOP 1 Idnum, Transdate, Remarks, UserID, Hostname FROM STATION..tbStationLogs WHERE Idnum = @IdNum ORDER BY Transdate DESC"}],
        "reportHeader": {"height": 1440, "fields": [
            {"x": 0, "y": 0, "width": 11520, "text": "CHARGE SLIP", "align": "center", "font": {"size": 12, "bold": true}},
            {"x": 0, "y": 400, "width": 5000, "text": "Adm. # {IdNum}"},
            {"x": 6000, "y": 400, "width": 5520, "text": "Printed {PrintDate:date} {PrintTime}", "align": "right"}],
            "boxes": [{"x": 0, "y": 360, "width": 11520, "height": 320}]},
        "detail": [{"record": {"columns": 2, "labelWidth": 1440, "items": [["Posted", "{Transdate:datetime}"],
                    ["By", "{UserID}"], ["Station", "{Hostname}"], ["Remarks", "{Remarks}"]]}},
                   {"height": 2000, "fields": [{"x": 0, "y": 200, "width": 11520, "text": "{Remarks}", "grow": true}],
                    "lines": [{"x1": 0, "y1": 1900, "x2": 11520, "y2": 1900}]}],
        "pageFooter": {"text": "Page {PageNumber} of {PageCount}", "align": "right"}
    })~";
    for (auto _ : state) {
        auto slip = report::Report::FromJson(layout, QStringLiteral("ChargeSlip.rpt"));
        slip->ParameterFields()[0].AddCurrentValue(QStringLiteral("0000000001"));
        benchmark::DoNotOptimize(slip->PageCount());
    }
}
BENCHMARK(BM_ChargeSlipOnePageForm)->Unit(benchmark::kMillisecond);

} // namespace
