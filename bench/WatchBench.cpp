// One poll of each watch of the main window on the hospital-scale database: each runs on the interface thread every
// few seconds, so each must stay well under 2 ms.
#include "HospitalScale.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

#include <benchmark/benchmark.h>

namespace {

void Poll(benchmark::State& state, const char* statement) {
    bench::OpenHospital();
    const QString sql = QString::fromLatin1(statement);
    for (auto _ : state) {
        const db::Recordset rs = modGlobals::Db().Open(sql, {QStringLiteral("ICU")});
        benchmark::DoNotOptimize(rs.Eof());
    }
}

// The watch marks the notices addressed to the unit as received, a write into the admissions' file: it polls a copy.
void BM_WatchRoomTransfer(benchmark::State& s) {
    bench::WritableCopy copy(QStringLiteral("watch-transfer"), {QStringLiteral("PATIENT_DATA.db")});
    Poll(s, "STATION..sp_Nurse_Process_Pending_NotificationOfRoomTransfer ?");
}
void BM_WatchVerifiedResults(benchmark::State& s) { Poll(s, "Station..sp_Nurse_Get_ResultsAutoPrint ?"); }
void BM_WatchPanicValues(benchmark::State& s) { Poll(s, "Station..GetLBAbnormalResult ?"); }
void BM_WatchRevokedRequests(benchmark::State& s) { Poll(s, "STATION..LoadRevokedRequests ?, 1"); }
void BM_WatchNewPatients(benchmark::State& s) { Poll(s, "STATION..LoadNewPatients ?"); }
void BM_WatchReadyForDischarge(benchmark::State& s) { Poll(s, "Station..sp_Nurse_Get_Patient_ForDischarge ?"); }
void BM_WatchDischargeInstructions(benchmark::State& s) {
    Poll(s, "Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet ?");
}
void BM_WatchClaimSlips(benchmark::State& s) { Poll(s, "Station..sp_Nurse_Get_Patient_ClaimSlip ?"); }

void BM_WatchDischargeNoticeCount(benchmark::State& state) {
    bench::OpenHospital();
    for (auto _ : state) {
        const db::Recordset rs = modGlobals::Db().Open(QStringLiteral("STATION..spICU_LoadDischargeNoticeCount "));
        benchmark::DoNotOptimize(rs.Fields(0).Value());
    }
}

// The server clock's query alone, its answer taken as text: what RefreshServerDate adds on top is the date reading.
void BM_ServerDateRawQuery(benchmark::State& state) {
    bench::OpenHospital();
    for (auto _ : state) {
        const db::Recordset rs = modGlobals::Db().Open(QStringLiteral("select GETDATE() AS Tdate"));
        benchmark::DoNotOptimize(rs.Fields(0).Value());
    }
}

} // namespace

QUELLMAR_BENCHMARK(BM_WatchRoomTransfer)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchVerifiedResults)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchPanicValues)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchRevokedRequests)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchNewPatients)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchReadyForDischarge)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchDischargeInstructions)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchClaimSlips)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_WatchDischargeNoticeCount)->Unit(benchmark::kMicrosecond);
QUELLMAR_BENCHMARK(BM_ServerDateRawQuery)->Unit(benchmark::kMicrosecond);
