// The request save on the hospital-scale database, durability on: ten laboratory exams with the laboratory charged
// at once, the request numbers, log book, STAT rows, charges and station log in one transaction, then the request
// form's rows.
#include "BenchPaths.h"
#include "HospitalScale.h"
#include "chart/ExamCatalogues.h"
#include "chart/frmFinal.h"
#include "chart/frmRemarks.h"
#include "chart/frmSearch.h"
#include "core/HospitalSettings.h"
#include "core/Validation.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/frmReportViewer.h"

#include <QListWidget>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QEvent>
#include <cstdio>

namespace {


void BM_SaveTenExamLaboratoryRequest(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    report::SetLayoutFolder(BenchPath::Scale("/../../Reports"));
    // The saves write on a copy of their own, so every other benchmark reads the hospital as generated.
    bench::WritableCopy copy(QStringLiteral("save"), bench::WrittenBySave());
    bench::SeedRequestCounter();
    modGlobals::LoadHospitalSettings();
    modGlobals::LBDirectCharging = true;
    modGlobals::ValidatedUserID = QStringLiteral("N1001");
    modGlobals::RequestingDoctorCode = QStringLiteral("109");
    modGlobals::RequestingDoctorName = QStringLiteral("O'Brien, Patrick T.");
    auto* list = ui::Forms::Load<frmSearch>();
    list->optSearchType[0]->setChecked(true);
    list->cmdSearch_Click();
    list->mshflexList->SetRow(1);
    list->mshflexList_Click();
    list->mshflexList_DblClick();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) {
        state.SkipWithError("no chart");
        return;
    }
    chart->Timer1_Timer();
    QListWidget* lab = chart->lstListLaboratory;
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        chart->Form_Initialize();
        int ordered = 0;
        for (int tries = 0; ordered < 10 && tries < lab->count(); ++tries) {
            QListWidgetItem* item = lab->item(next++ % lab->count());
            if (item->checkState() == Qt::Checked) continue;
            item->setCheckState(Qt::Checked);
            if (item->checkState() == Qt::Checked) ++ordered;
        }
        state.ResumeTiming();
        if (!chart->SaveRequests()) {
            state.SkipWithError("the save failed");
            break;
        }
        state.PauseTiming();
        if (auto* viewer = ui::Forms::Find<frmReportViewer>()) ui::Forms::Unload(viewer);
        // A station's event loop runs between two saves: the closed viewer goes and what the save posted is
        // delivered, instead of piling up and slowing every later post.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["orders"] = chart->mshflexOrders->Rows() - 1;
    ui::Forms::DestroyAll();
}
// Each repetition a batch of saves; the median of the repetitions is the figure to read.
QUELLMAR_BENCHMARK(BM_SaveTenExamLaboratoryRequest)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Times(10))
    ->Repetitions(bench::Repeats(7))
    ->ReportAggregatesOnly(true);

} // namespace
