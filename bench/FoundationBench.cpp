// The foundation's costs: opening the hospital, the clock, the station log and a
// procedure call through the catalogue.
#include "HospitalScale.h"
#include "components/ComponentRegistry.h"
#include "components/FamilyComponents.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Prompter.h"
#include "shell/mdiICUMenu.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The connection is released at the end of each pass, so the figure covers closing the databases
// as well as opening them.
void BM_OpenConnectionAllDatabases(benchmark::State& state) {
    const QString folder = bench::HospitalFolder();
    for (auto _ : state) {
        auto c = db::Connection::OpenEmbedded(folder);
        benchmark::DoNotOptimize(c.get());
    }
}
QUELLMAR_BENCHMARK(BM_OpenConnectionAllDatabases)->Unit(benchmark::kMillisecond);

void BM_RefreshServerDate(benchmark::State& state) {
    bench::OpenHospital();
    for (auto _ : state) modGlobals::RefreshServerDate();
}
QUELLMAR_BENCHMARK(BM_RefreshServerDate)->Unit(benchmark::kMicrosecond);

void BM_WriteStationLog(benchmark::State& state) {
    // The log rows go into a copy of STATION.db, which must exist before the first write.
    bench::WritableCopy copy(QStringLiteral("station-log"), {QStringLiteral("STATION.db")});
    for (auto _ : state)
        modGlobals::WriteStationLog(QStringLiteral("0000123456"), QStringLiteral("UPDATE PRECAUTIONS: bench"),
                                    QStringLiteral("N1001"), QStringLiteral("ICU"));
}
QUELLMAR_BENCHMARK(BM_WriteStationLog)->Unit(benchmark::kMicrosecond);

void BM_ProcedureCallFiveArguments(benchmark::State& state) {
    bench::OpenHospital();
    int i = 0;
    for (auto _ : state) {
        // The text is the procedure's name followed by one marker for each of the five arguments.
        // The first argument changes with every pass: it starts at 0000000001 and, at the
        // 100,000th call, wraps to 0000000000.
        const db::Recordset rs = modGlobals::Db().Open(
            QStringLiteral("STATION..bench_StationLogLookup ?, ?, ?, ?, ?"),
            {QStringLiteral("%1").arg(++i % 100000, 10, 10, QLatin1Char('0')), QStringLiteral("ICU"),
             QStringLiteral("N1001"), QStringLiteral("2026-01-01"), 5});
        benchmark::DoNotOptimize(rs.RecordCount());
    }
}
QUELLMAR_BENCHMARK(BM_ProcedureCallFiveArguments)->Unit(benchmark::kMicrosecond);

// Start-up up to the moment the sign-in dialog would show.
class StopAtSignIn : public ui::Prompter {
public:
    ui::Answer MsgBox(const QString&, ui::Buttons, const QString&, ui::Icon, int) override { return ui::Answer::OK; }
    // Turns every dialog down without showing it, which ends the start-up at sign-in and keeps the
    // benchmark from waiting for a person.
    int ShowModal(QDialog&) override { return QDialog::Rejected; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

void BM_StartToSignInDialog(benchmark::State& state) {
    const QString folder = bench::HospitalFolder();
    // The instance lock lies in a temporary folder of its own, so the start-up does not meet the
    // lock of a station running on the same machine.
    QTemporaryDir lock;
    mdiICUMenu::SetInstanceLockPath(QDir(lock.path()).filePath(QStringLiteral("q.lock")));
    auto previous = ui::SetPrompter(std::make_unique<StopAtSignIn>());
    // The start-up signs its own user in and out; the run's user and connection wait beside it.
    bench::OpenHospital();
    // Kept before the loop, since the start-up changes the current user; UseRunUser gives it back
    // afterwards.
    const auto runUser = modGlobals::CurrentUser;
    // The sign-in component opens the workstation's database before the dialog.
    components::Register(QStringLiteral("Tavrel_User.clsCurrentuser"),
                         [folder]() -> std::shared_ptr<components::Component> {
                             // Each request for the component makes a new one and opens its
                             // databases, so that work is part of the timed start-up. The folder
                             // is captured by value, and the factory does not depend on this
                             // function's local.
                             auto u = std::make_shared<components::clsCurrentuser>();
                             u->OpenConnection(folder);
                             return u;
                         });
    for (auto _ : state) {
        auto* menu = ui::Forms::Load<mdiICUMenu>();
        benchmark::DoNotOptimize(menu->MDIForm_Load());
        // The forms are destroyed within the pass, so that the next Load starts without them; the
        // time therefore includes taking the window down.
        ui::Forms::DestroyAll();
    }
    bench::UseRunUser(runUser);
    ui::SetPrompter(std::move(previous));
}
QUELLMAR_BENCHMARK(BM_StartToSignInDialog)->Unit(benchmark::kMillisecond);

} // namespace
