// The discharge window's list of the unit's cleared patients, as the nurse opens it or returns to it: the settings
// read, the procedure's rows and the grid filled.
#include "HospitalScale.h"
#include "core/HospitalSettings.h"
#include "discharge/frmDischargeComm.h"
#include "platform/ui/FlexGrid.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DischargeWindowList(benchmark::State& state) {
    bench::OpenHospital();
    modGlobals::LoadHospitalSettings();
    discharge::frmDischargeComm window;
    for (auto _ : state) {
        window.Form_Load();
        benchmark::DoNotOptimize(window.mshFlexDcrList->rowCount());
    }
}

} // namespace

BENCHMARK(BM_DischargeWindowList)->Unit(benchmark::kMillisecond);
