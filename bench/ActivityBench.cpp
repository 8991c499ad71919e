// The chart's activity tab on the hospital-scale database: a long stay's 500 requests in the three request grids
// and the assessments, as the header load and the Refresh button reload them.
#include "ChartReads.h"
#include "HospitalScale.h"
#include "chart/frmFinal.h"
#include "components/FamilyComponents.h"
#include "core/HospitalSettings.h"
#include "core/modGlobals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {


void BM_ActivityTabOfALongStay(benchmark::State& state) {
    ui::SetPrompter(std::make_unique<bench::AnsweringPrompter>());
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    frmFinal* chart = ui::Forms::Find<frmFinal>();
    if (!chart) chart = ui::Forms::Load<frmFinal>();
    chart->resize(1400, 900);
    chart->txtId->setText(QStringLiteral("3123457"));
    for (auto _ : state)
        chart->Get_CanPenProc();
    state.counters["cancelled"] = chart->mshflexProcessed[0]->Rows() - 1;
    state.counters["pending"] = chart->mshflexProcessed[1]->Rows() - 1;
    state.counters["processed"] = chart->mshflexProcessed[2]->Rows() - 1;
}
QUELLMAR_BENCHMARK(BM_ActivityTabOfALongStay)->Unit(benchmark::kMillisecond);

// By hand: the stay's requests of all three lists in one reading and its assessments, in one read transaction.
void BM_ActivityTabOfALongStay_Floor(benchmark::State& state) {
    bench::Floor floor(bench::OpenHospital());
    sqlite3_stmt* requests = floor.Prepare(bench::kRequests);
    sqlite3_stmt* assessments = floor.Prepare(bench::kAssessments);
    int rows = 0;
    for (auto _ : state) {
        floor.Exec("BEGIN");
        rows = floor.Rows(requests, {QByteArrayLiteral("3123457")});
        floor.Rows(assessments, {QByteArrayLiteral("3123457")});
        floor.Exec("COMMIT");
    }
    state.counters["requests"] = rows;
}
QUELLMAR_BENCHMARK(BM_ActivityTabOfALongStay_Floor)->Unit(benchmark::kMillisecond);

} // namespace
