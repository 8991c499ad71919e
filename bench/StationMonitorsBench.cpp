// Opening each station monitor on the hospital-scale database (a year of results and requests): the nurse clicks
// a blinking button and waits for the list.
#include "HospitalScale.h"
#include "results/StationMonitors.h"
#include "results/frmAutoPrint.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpenPanicValues(benchmark::State& state) {
    bench::OpenHospital();
    results::frmPanicValues w;
    for (auto _ : state) w.Form_Load();
}
BENCHMARK(BM_OpenPanicValues)->Unit(benchmark::kMillisecond);

void BM_OpenRevokedRequests(benchmark::State& state) {
    bench::OpenHospital();
    results::frmRevokedRequests w;
    for (auto _ : state) w.Form_Load();
}
BENCHMARK(BM_OpenRevokedRequests)->Unit(benchmark::kMillisecond);

void BM_OpenVerifiedResults(benchmark::State& state) {
    bench::OpenHospital();
    results::frmAutoPrint w;
    for (auto _ : state) benchmark::DoNotOptimize(w.Form_Load());
}
BENCHMARK(BM_OpenVerifiedResults)->Unit(benchmark::kMillisecond);

} // namespace
