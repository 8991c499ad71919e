// The settings reload that every chart and entry window runs on opening, and the rights test behind every guarded
// command.
#include "HospitalScale.h"
#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

namespace {

// The database is opened before the loop, so its set-up stays out of the timing and only the
// reload is measured.
void BM_LoadHospitalSettings(benchmark::State& state) {
    bench::OpenHospital();
    for (auto _ : state) modGlobals::LoadHospitalSettings();
}
QUELLMAR_BENCHMARK(BM_LoadHospitalSettings)->Unit(benchmark::kMicrosecond);

void BM_HasUserRightSignedInNurse(benchmark::State& state) {
    bench::OpenHospital();
    // The answer goes to DoNotOptimize so that the compiler cannot treat it as unused and drop
    // work from the measured loop.
    for (auto _ : state) benchmark::DoNotOptimize(modGlobals::HasUserRight(QStringLiteral("18")));
}
QUELLMAR_BENCHMARK(BM_HasUserRightSignedInNurse)->Unit(benchmark::kMicrosecond);

// Differs from the benchmark above in naming the user as a second argument, and it asks for
// another right, so the two times do not compare the user argument alone.
void BM_HasUserRightValidatedUser(benchmark::State& state) {
    bench::OpenHospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(modGlobals::HasUserRight(QStringLiteral("29"), QStringLiteral("BN01500")));
}
QUELLMAR_BENCHMARK(BM_HasUserRightValidatedUser)->Unit(benchmark::kMicrosecond);

void BM_SearchStationNurses(benchmark::State& state) {
    bench::OpenHospital();
    for (auto _ : state) {
        // The values bind to the two placeholders in order, the station first. The recordset lives
        // for one pass, so its release is timed too.
        const db::Recordset rs = modGlobals::Db().Open(QStringLiteral("STATION..spNurse_SearchNurseUsers ?, ?"),
                                                       {QStringLiteral("ICU"), QStringLiteral("santos")});
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
QUELLMAR_BENCHMARK(BM_SearchStationNurses)->Unit(benchmark::kMicrosecond);

} // namespace
