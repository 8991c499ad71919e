// The station's program started as a nurse starts it, in a process of its own: its CPU time (user and system, from
// the kernel's account of the child) from launch to the sign-in dialog painted, and its memory once signed in with
// the unit's census shown, each beside the same figures of a minimal Qt Widgets program that shows one dialog.
#include "BenchPaths.h"
#include "HospitalScale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Launch {
    bool held = false;
    double realMs = 0;   // launch to the hold
    double cpuMs = 0;    // user and system time of the whole child
    double sysMs = 0;    // of which in the system (mapping the program and its libraries, faults)
    double rssMb = 0;    // resident at the hold
    double hwmMb = 0;    // the most it was resident
    double anonMb = 0;   // of the resident, the program's own memory (heap, stacks, buffers)
    double fileMb = 0;   // of the resident, mapped files: the program, its libraries, the database files
    double databaseMb = 0; // of the mapped files, the hospital's database files read through the memory map
    QString failure;
};

// The resident kilobytes of the mappings of the database files (*.db), from /proc/PID/smaps.
double DatabaseKilobytes(pid_t pid) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly)) return 0;
    double kb = 0;
    bool database = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            if (database) kb += line.mid(4).trimmed().split(' ').value(0).toDouble();
        } else if (const QByteArray first = line.left(line.indexOf(' ')); !first.isEmpty() && !first.endsWith(':')) {
            database = line.trimmed().endsWith(".db"); // a mapping's first line: its addresses, ..., its file
        }
    }
    return kb;
}

double KilobytesOf(const QByteArray& status, const char* key) {
    const qsizetype at = status.indexOf(key);
    if (at < 0) return 0;
    return status.mid(at + qstrlen(key)).trimmed().split(' ').value(0).toDouble();
}

// Starts `program` with the environment given on top of this one and waits until it holds itself (SIGSTOP), reads
// its memory from /proc, lets it end and takes its CPU time from the kernel.
Launch Run(const QString& program, const QStringList& arguments, const QMap<QByteArray, QByteArray>& env,
           const QString& logFile) {
    Launch out;
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments) args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray log = QFile::encodeName(logFile);
    // The child's environment is made before the fork: between fork and exec only async-signal-safe calls.
    std::vector<QByteArray> vars;
    for (char** e = environ; *e; ++e) {
        const QByteArray var(*e);
        if (!env.contains(var.left(var.indexOf('=')))) vars.push_back(var);
    }
    for (auto it = env.begin(); it != env.end(); ++it) vars.push_back(it.key() + '=' + it.value());
    std::vector<char*> envp;
    for (QByteArray& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (pid < 0) {
        out.failure = QStringLiteral("fork failed");
        return out;
    }
    // A child that never holds is ended after a minute; the wait itself takes no CPU of this process.
    std::mutex m;
    std::condition_variable cv;
    bool waited = false, killed = false;
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(60), [&] { return waited; })) {
            killed = true;
            ::kill(pid, SIGKILL);
        }
    });
    int status = 0;
    while (::waitpid(pid, &status, WUNTRACED) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(m);
        waited = true;
    }
    cv.notify_one();
    watchdog.join();
    if (killed) {
        if (WIFSTOPPED(status)) ::waitpid(pid, &status, 0);
        out.failure = QStringLiteral("no hold within a minute");
        return out;
    }
    out.realMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (WIFSTOPPED(status)) {
        out.held = true;
        QFile proc(QStringLiteral("/proc/%1/status").arg(pid));
        if (proc.open(QIODevice::ReadOnly)) {
            const QByteArray text = proc.readAll();
            out.rssMb = KilobytesOf(text, "VmRSS:") / 1024.0;
            out.hwmMb = KilobytesOf(text, "VmHWM:") / 1024.0;
            out.anonMb = KilobytesOf(text, "RssAnon:") / 1024.0;
            out.fileMb = KilobytesOf(text, "RssFile:") / 1024.0;
        }
        out.databaseMb = DatabaseKilobytes(pid) / 1024.0;
        ::kill(pid, SIGCONT);
    }
    rusage usage{};
    if (out.held) ::wait4(pid, &status, 0, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    out.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    out.sysMs = ms(usage.ru_stime);
    if (!out.held) {
        QFile f(logFile);
        f.open(QIODevice::ReadOnly);
        out.failure = QStringLiteral("ended (status %1) before the hold: %2")
                          .arg(status)
                          .arg(QString::fromLocal8Bit(f.readAll().right(400)));
    }
    return out;
}

// The station's program on a copy of the generated hospital (its sign-in writes the station log), named by the
// workstation's connection profile in a configuration folder of the run's own, with a lock folder of its own.
class Station {
public:
    // `profileLines`: more [Embedded] entries of the workstation's profile.
    explicit Station(const QByteArray& profileLines = {})
        : copy_(QStringLiteral("launch"), {QStringLiteral("STATION.db"), QStringLiteral("PATIENT_DATA.db")}) {
        const QString config = QDir(home_.path()).filePath(QStringLiteral("config/Quellmar/Quellmar"));
        QDir().mkpath(config);
        QDir().mkpath(QDir(home_.path()).filePath(QStringLiteral("runtime")));
        QFile::setPermissions(QDir(home_.path()).filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile profile(QDir(config).filePath(QStringLiteral("connection.ini")));
        profile.open(QIODevice::WriteOnly);
        profile.write("[Embedded]\nFolder=" + QFile::encodeName(copy_.Folder()) + "\n" + profileLines);
    }
    QMap<QByteArray, QByteArray> Environment(const QByteArray& measure) const {
        QMap<QByteArray, QByteArray> env{
            {"XDG_CONFIG_HOME", QFile::encodeName(QDir(home_.path()).filePath(QStringLiteral("config")))},
            {"XDG_RUNTIME_DIR", QFile::encodeName(QDir(home_.path()).filePath(QStringLiteral("runtime")))},
            {"XDG_DATA_HOME", QFile::encodeName(QDir(home_.path()).filePath(QStringLiteral("data")))},
            {"XDG_CACHE_HOME", QFile::encodeName(QDir(home_.path()).filePath(QStringLiteral("cache")))},
            {"QUELLMAR_MEASURE_START", measure}};
        return env;
    }
    QString Log() const { return QDir(home_.path()).filePath(QStringLiteral("run.log")); }
    QString Folder() const { return copy_.Folder(); }

private:
    bench::WritableCopy copy_;
    QTemporaryDir home_;
};

void Report(benchmark::State& state, const std::vector<Launch>& runs) {
    double cpu = 0, sys = 0, rss = 0, hwm = 0, anon = 0, file = 0, database = 0;
    for (const Launch& l : runs) {
        cpu += l.cpuMs;
        sys += l.sysMs;
        rss += l.rssMb;
        hwm += l.hwmMb;
        anon += l.anonMb;
        file += l.fileMb;
        database += l.databaseMb;
    }
    const double n = runs.empty() ? 1 : static_cast<double>(runs.size());
    state.counters["child_cpu_ms"] = cpu / n;
    state.counters["child_sys_ms"] = sys / n;
    state.counters["rss_mb"] = rss / n;
    state.counters["hwm_mb"] = hwm / n;
    state.counters["anon_mb"] = anon / n;
    state.counters["file_mb"] = file / n;
    state.counters["db_mb"] = database / n;
}

template <class Start> void Measure(benchmark::State& state, Start start) {
    std::vector<Launch> runs;
    for (auto _ : state) {
        const Launch l = start();
        if (!l.held) {
            state.SkipWithError(qPrintable(l.failure));
            return;
        }
        state.SetIterationTime(l.realMs / 1e3);
        runs.push_back(l);
    }
    Report(state, runs);
}

// The floor: the minimal dialog program, launched the same way.
void MinimalDialog(benchmark::State& state) {
    QTemporaryDir home;
    const QString log = QDir(home.path()).filePath(QStringLiteral("run.log"));
    Measure(state, [&] { return Run(BenchPath::MinimalDialog(), {}, {}, log); });
}

// Signed in as a nurse of the unit, past the splash, with the patient list's census painted.
void CensusShown(benchmark::State& state, const QByteArray& profileLines) {
    Station station(profileLines);
    Measure(state, [&] {
        return Run(BenchPath::Program(), {}, station.Environment("census:N1001:nurse1"), station.Log());
    });
}

void BM_LaunchToSignInDialog(benchmark::State& state) {
    Station station;
    Measure(state, [&] { return Run(BenchPath::Program(), {}, station.Environment("sign-in"), station.Log()); });
}
QUELLMAR_BENCHMARK(BM_LaunchToSignInDialog)->UseManualTime()->Iterations(bench::Times(10))->Unit(benchmark::kMillisecond);

void BM_LaunchToSignInDialog_Floor(benchmark::State& state) { MinimalDialog(state); }
QUELLMAR_BENCHMARK(BM_LaunchToSignInDialog_Floor)->UseManualTime()->Iterations(bench::Times(10))->Unit(benchmark::kMillisecond);

void BM_LaunchToCensusShown(benchmark::State& state) { CensusShown(state, {}); }
QUELLMAR_BENCHMARK(BM_LaunchToCensusShown)->UseManualTime()->Iterations(bench::Times(3))->Unit(benchmark::kMillisecond);

void BM_LaunchToCensusShown_Floor(benchmark::State& state) { MinimalDialog(state); }
QUELLMAR_BENCHMARK(BM_LaunchToCensusShown_Floor)->UseManualTime()->Iterations(bench::Times(3))->Unit(benchmark::kMillisecond);

// The floor written from what the start to the census must do: the minimal program's dialog painted, N1001 signed
// in at once (the user's row read, the station log line of the sign-in written), the settings read, the main window
// with its menus and background picture, both assistant characters loaded, each watch the settings switch on asked
// once, the splash painted, the unit's census read in one statement and shown in a child window, painted.
void BM_LaunchToCensusShown_FloorCensus(benchmark::State& state) {
    Station station;
    QTemporaryDir home;
    const QString log = QDir(home.path()).filePath(QStringLiteral("run.log"));
    Measure(state, [&] {
        return Run(BenchPath::MinimalDialog(),
                   {QStringLiteral("census"), station.Folder(), QStringLiteral("N1001"),
                    QFileInfo(BenchPath::Program()).absolutePath()},
                   {}, log);
    });
}
QUELLMAR_BENCHMARK(BM_LaunchToCensusShown_FloorCensus)
    ->UseManualTime()
    ->Iterations(bench::Times(3))
    ->Unit(benchmark::kMillisecond);

// The same with the databases read through the page cache instead of the memory map ([Embedded] MapMB=0): a page
// the census reads through the map brings its neighbours into the resident memory with it.
void BM_LaunchToCensusShownWithoutMap(benchmark::State& state) { CensusShown(state, "MapMB=0\n"); }
QUELLMAR_BENCHMARK(BM_LaunchToCensusShownWithoutMap)
    ->UseManualTime()
    ->Iterations(bench::Times(3))
    ->Unit(benchmark::kMillisecond);

void BM_LaunchToCensusShownWithoutMap_Floor(benchmark::State& state) { MinimalDialog(state); }
QUELLMAR_BENCHMARK(BM_LaunchToCensusShownWithoutMap_Floor)
    ->UseManualTime()
    ->Iterations(bench::Times(3))
    ->Unit(benchmark::kMillisecond);

} // namespace
