// The chart's results tab on the hospital-scale database: a long stay's year of radiology (about 300 results over
// the x-ray, ultrasound and CT-scan lists) as the nurse first opens the tab and its two other radiology tabs, and
// one result printed from the chart into the viewer.
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/frmReportViewer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// A message during the measured work is a fault of the bench data: printed, never waited for.
class PrintingPrompter : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString& text, ui::Buttons, const QString&, ui::Icon, int) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ui::Answer::No;
    }
    int ShowModal(QDialog&) override { return 0; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

frmFinal* LongStayChart() {
    ui::SetPrompter(std::make_unique<PrintingPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    if (!modGlobals::NurseResultsService)
        modGlobals::NurseResultsService =
            components::CreateAs<components::clsResults>(QStringLiteral("Fennomar.clsResults"));
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) chart = ui::Forms::Load<frmFinal>();
    chart->resize(1300, 700);
    chart->txtId->setText(QStringLiteral("3123457"));
    chart->tabSSTab1->setEnabled(true);
    return chart;
}

void BM_ResultsTabOfALongStay(benchmark::State& state) {
    frmFinal* chart = LongStayChart();
    for (auto _ : state) {
        state.PauseTiming();
        chart->tabSSTab1->setCurrentIndex(0);
        chart->tabSSTab2->setCurrentIndex(0);
        modGlobals::XrayTabPending = modGlobals::UltrasoundTabPending = modGlobals::CTTabPending = true;
        state.ResumeTiming();
        chart->tabSSTab1->setCurrentIndex(2); // right "10", the print switch, the x-ray list
        chart->tabSSTab2->setCurrentIndex(1);
        chart->tabSSTab2->setCurrentIndex(2);
    }
    state.counters["xray"] = chart->mshflexXray->DataRowCount();
    state.counters["ultrasound"] = chart->mshflexUltra->DataRowCount();
    state.counters["ct"] = chart->mshflexCT->DataRowCount();
}
BENCHMARK(BM_ResultsTabOfALongStay)->Unit(benchmark::kMillisecond);

void BM_RadiologyResultToTheViewer(benchmark::State& state) {
    frmFinal* chart = LongStayChart();
    report::SetLayoutFolder(QStringLiteral(QUELLMAR_BENCH_SCALE_DIR "/../../Reports"));
    chart->LoadXrayResults();
    chart->mshflexXray->SetRow(1);
    int pages = 0;
    for (auto _ : state) {
        chart->mshflexXray_Click();
        chart->cmdResultX_Click(2);
        auto* viewer = ui::Forms::Find<frmReportViewer>();
        if (!viewer) {
            state.SkipWithError("no viewer opened");
            break;
        }
        pages = viewer->CRViewer1->ReportSource()->PageCount(); // laid out as the viewer shows it
        state.PauseTiming();
        ui::Forms::Unload(viewer);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_RadiologyResultToTheViewer)->Unit(benchmark::kMillisecond);

} // namespace
