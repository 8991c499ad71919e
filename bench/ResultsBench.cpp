// The chart's results tab on the hospital-scale database: a long stay's year of radiology (about 300 results over
// the x-ray, ultrasound and CT-scan lists) as the nurse first opens the tab and its two other radiology tabs, and
// one result printed from the chart into the viewer.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "components/Labresultviewer.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "results/LaboratoryTab.h"
#include "shell/frmReportViewer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {


frmFinal* LongStayChart() {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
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
QUELLMAR_BENCHMARK(BM_ResultsTabOfALongStay)->Unit(benchmark::kMillisecond);

void BM_RadiologyResultToTheViewer(benchmark::State& state) {
    // The result form's rows and the request's printed mark are written.
    bench::WritableCopy copy(QStringLiteral("radiology-print"), {QStringLiteral("STATION.db"), QStringLiteral("RADIOLOGY.db")});
    frmFinal* chart = LongStayChart();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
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
QUELLMAR_BENCHMARK(BM_RadiologyResultToTheViewer)->Unit(benchmark::kMillisecond);

// The heart-station tab of the long stay (50 examinations of 100,000 in the hospital), as its Refresh reads it.
void BM_HeartStationTabOfALongStay(benchmark::State& state) {
    frmFinal* chart = LongStayChart();
    for (auto _ : state) chart->cmdExitResultE_Click(1);
    state.counters["rows"] = chart->mshflexHeart->DataRowCount();
}
QUELLMAR_BENCHMARK(BM_HeartStationTabOfALongStay)->Unit(benchmark::kMillisecond);

// One heart-station form by letter (the ECG examination) from the View button to its pages in the viewer.
void BM_HeartStationFormToTheViewer(benchmark::State& state) {
    frmFinal* chart = LongStayChart();
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    chart->cmdExitResultE_Click(1);
    int pages = 0;
    for (auto _ : state) {
        chart->mshflexHeart->SetRow(1);
        chart->mshflexHeart_Click();
        chart->cmdExitResultE_Click(2);
        auto* viewer = ui::Forms::Find<frmReportViewer>();
        if (!viewer) {
            state.SkipWithError("no viewer opened");
            break;
        }
        pages = viewer->CRViewer1->ReportSource()->PageCount();
        state.PauseTiming();
        ui::Forms::Unload(viewer);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
QUELLMAR_BENCHMARK(BM_HeartStationFormToTheViewer)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The laboratory tab of a 30-day stay with 3,000 test results: the list of its 300 requests coloured by section
// and the table by day, as the nurse first opens the tab.
void BM_LaboratoryTabOfAThirtyDayStay(benchmark::State& state) {
    frmFinal* chart = LongStayChart();
    results::RegisterWindows();
    auto& lab = results::LaboratoryTab::Of(*chart);
    for (auto _ : state)
        lab.LoadLaboratoryResults();
    state.counters["list"] = lab.mshflexLab->DataRowCount();
    state.counters["tableRows"] = lab.mshflexLabTabular->Rows();
}
QUELLMAR_BENCHMARK(BM_LaboratoryTabOfAThirtyDayStay)->Unit(benchmark::kMillisecond);

// The laboratory result viewer on a charge slip of 40 test results, read and shown.
void BM_LaboratoryViewerOfAChargeSlip(benchmark::State& state) {
    LongStayChart();
    auto viewer = components::CreateAs<components::Labresultviewer>(QStringLiteral("Wespir.Labresultviewer"));
    for (auto _ : state) {
        viewer->Reset();
        viewer->CSNumber = QStringLiteral("CS-BENCH-40");
        viewer->IDNumber = QStringLiteral("3123457");
        viewer->Show_Results();
    }
    state.counters["results"] = static_cast<double>(viewer->Lines().size());
}
QUELLMAR_BENCHMARK(BM_LaboratoryViewerOfAChargeSlip)->Unit(benchmark::kMillisecond);

} // namespace
