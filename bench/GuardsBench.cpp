// The guards every work window asks before a nurse acts, and the price lookup of an entry row, on the
// hospital-scale database (each should stay well under 0.2 ms).
#include "HospitalScale.h"
#include "core/Charging.h"
#include "core/Guards.h"
#include "core/Rates.h"
#include "platform/ui/FlexGrid.h"

#include <benchmark/benchmark.h>

namespace {

using namespace modGlobals;

// Admissions spread over the generated census.
QString Admission(int i) {
    // The step 7919 shares no factor with 200000, so the first 200,000 calls ask for 200,000
    // different admissions, from 3000001 to 3200000, in scattered order: i = 0 gives 3000001, i =
    // 1 gives 3007920.
    return QString::asprintf("%07d", 3000000 + 1 + (i * 7919) % 200000);
}

// Opens the hospital before the loop, so generating it and signing in are not timed. Writing out
// the admission number is timed along with the guard.
template <class F> void Run(benchmark::State& state, F&& ask) {
    bench::OpenHospital();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ask(Admission(i++)));
}

void BM_IsAccountClosed(benchmark::State& state) {
    // The last thousand admissions are still open, so no warning is shown.
    bench::OpenHospital();
    // The remainder is taken before the sum, so the numbers go round 3199001 to 3200000.
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(IsAccountClosed(QString::asprintf("%07d", 3199001 + i++ % 1000)));
}
QUELLMAR_BENCHMARK(BM_IsAccountClosed)->Unit(benchmark::kMicrosecond);

void BM_HasDischargeNotice(benchmark::State& state) {
    Run(state, [](const QString& id) { return HasDischargeNotice(id); });
}
QUELLMAR_BENCHMARK(BM_HasDischargeNotice)->Unit(benchmark::kMicrosecond);

void BM_IsDepartmentCleared(benchmark::State& state) {
    Run(state, [](const QString& id) { return IsDepartmentCleared(id, QStringLiteral("LB")); });
}
QUELLMAR_BENCHMARK(BM_IsDepartmentCleared)->Unit(benchmark::kMicrosecond);

void BM_HasPendingRoomTransfer(benchmark::State& state) {
    Run(state, [](const QString& id) { return HasPendingRoomTransfer(id); });
}
QUELLMAR_BENCHMARK(BM_HasPendingRoomTransfer)->Unit(benchmark::kMicrosecond);

void BM_HasUnpaidAssessments(benchmark::State& state) {
    Run(state, [](const QString& id) { return HasUnpaidAssessments(id, QStringLiteral("IC")); });
}
QUELLMAR_BENCHMARK(BM_HasUnpaidAssessments)->Unit(benchmark::kMicrosecond);

void BM_IsCF4Required(benchmark::State& state) {
    Run(state, [](const QString& id) { return IsCF4Required(id); });
}
QUELLMAR_BENCHMARK(BM_IsCF4Required)->Unit(benchmark::kMicrosecond);

// Rooms run from R0001 to R2000 and item codes in steps of six from X00006 to X05994. The first
// call asks R0002 with X00012. As 2000 and 999 share no factor, a pair comes back only after
// 1,998,000 calls.
void BM_GetRateByClass(benchmark::State& state) {
    bench::OpenHospital();
    int i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(GetRateByClass(QString(), QString::asprintf("R%04d", 1 + i % 2000),
                                                QStringLiteral("LB"), QString::asprintf("X%05d", 6 * (1 + i % 999))));
    }
}
QUELLMAR_BENCHMARK(BM_GetRateByClass)->Unit(benchmark::kMicrosecond);

// 2000 divides 10000, so an item always meets the same room: ITM02001 comes with R0001, and there
// are 10,000 different pairs.
void BM_GetRateByClassInventoryItem(benchmark::State& state) {
    bench::OpenHospital();
    int i = 0;
    for (auto _ : state) {
        ++i;
        benchmark::DoNotOptimize(GetRateByClass(QString(), QString::asprintf("R%04d", 1 + i % 2000),
                                                QStringLiteral("PH"), QString::asprintf("ITM%05d", 1 + i % 10000)));
    }
}
QUELLMAR_BENCHMARK(BM_GetRateByClassInventoryItem)->Unit(benchmark::kMicrosecond);

// Admissions go from 3000004 to 3200000 in steps of four, the first call asking 3000008; room and
// department stay the same.
void BM_GetHMORateByClass(benchmark::State& state) {
    bench::OpenHospital();
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Every fourth admission is charged to the HMO.
        benchmark::DoNotOptimize(GetHMORateByClass(QString::asprintf("%07d", 3000000 + 4 * (1 + i % 50000)),
                                                   QStringLiteral("R0001"), QStringLiteral("LB"),
                                                   QString::asprintf("X%05d", 6 * (1 + i % 999))));
    }
}
QUELLMAR_BENCHMARK(BM_GetHMORateByClass)->Unit(benchmark::kMicrosecond);

// Ten rows hold 125.50 in column 6, 1,255.00 together, and row 0 is left without text. The grid is
// filled once, outside the timing, and must outlive Run because the lambda holds it by reference.
void BM_IsWithinCreditLine(benchmark::State& state) {
    ui::FlexGrid grid;
    grid.SetCols(8);
    grid.SetRows(11);
    for (int r = 1; r <= 10; ++r)
        grid.SetTextMatrix(r, 6, QStringLiteral("125.50"));
    Run(state, [&grid](const QString& id) { return IsWithinCreditLine(id, grid, 1); });
}
QUELLMAR_BENCHMARK(BM_IsWithinCreditLine)->Unit(benchmark::kMicrosecond);

// The counter never goes round here: from CS-00300000 on, each call asks for a number not asked
// before in the same run.
void BM_IsRefNumUsed(benchmark::State& state) {
    bench::OpenHospital();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(IsRefNumUsed(QString::asprintf("CS-%08d", 300000 + i++)));
}
QUELLMAR_BENCHMARK(BM_IsRefNumUsed)->Unit(benchmark::kMicrosecond);

} // namespace
