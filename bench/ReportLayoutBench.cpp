// The report engine's list layout in rows per millisecond, and the preview window a laid form opens in.
#include "BenchPaths.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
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
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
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
QUELLMAR_BENCHMARK(BM_ListLayoutRowsPerMs)->Unit(benchmark::kMillisecond);

// A laid report shown in the preview window on its first page, and closed again: what every printed form costs on
// the screen after its save.
void BM_ReportViewerFirstPage(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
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
QUELLMAR_BENCHMARK(BM_ReportViewerFirstPage)->Unit(benchmark::kMicrosecond);

// The first page's lines painted on a Letter page, by hand.
class FirstPageByHand : public QWidget {
public:
    explicit FirstPageByHand(QStringList lines) : lines_(std::move(lines)) { setFixedSize(816, 1056); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        int y = 48;
        for (const QString& line : lines_) {
            painter.drawText(QRect(48, y, 720, 14), Qt::AlignLeft | Qt::AlignVCenter, line);
            if ((y += 14) > 1008) break;
        }
    }

private:
    QStringList lines_;
};

// By hand: the same laid page shown in a window of its own with the viewer's controls (print, export, the four page
// buttons with the page's number, zoom out and in) above it in a scrolling area, painted, and closed again.
void BM_ReportViewerFirstPage_Floor(benchmark::State& state) {
    bench::OpenHospital();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    modGlobals::OpenReportFile(modGlobals::ReportFilePath(QStringLiteral("NurseLogs.RPT")),
                               {QStringLiteral("Hospital"), QStringLiteral("Address"), QStringLiteral("D"),
                                QDate(2024, 3, 12), QDate(2024, 3, 12), QString(), QString()});
    const QStringList lines = modGlobals::CurrentReport->PrintedLines();
    const int pages = modGlobals::CurrentReport->PageCount();
    for (auto _ : state) {
        auto* window = new QWidget;
        window->setWindowTitle(QStringLiteral("NURSE LOG"));
        auto* column = new QVBoxLayout(window);
        auto* buttons = new QHBoxLayout;
        column->addLayout(buttons);
        for (const char* caption :
             {"Print", "Export", "First", "Previous", "", "Next", "Last", "Zoom out", "Zoom in"}) {
            if (!*caption) {
                buttons->addWidget(new QLabel(QStringLiteral("1 of %1").arg(pages), window));
                continue;
            }
            auto* button = new QToolButton(window);
            button->setText(QString::fromLatin1(caption));
            buttons->addWidget(button);
        }
        auto* area = new QScrollArea(window);
        area->setWidget(new FirstPageByHand(lines));
        column->addWidget(area, 1);
        window->showMaximized();
        QCoreApplication::sendPostedEvents();
        window->repaint();
        state.PauseTiming();
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
QUELLMAR_BENCHMARK(BM_ReportViewerFirstPage_Floor)->Unit(benchmark::kMicrosecond);

} // namespace
