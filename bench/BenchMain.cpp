#include "HospitalScale.h"
#include "core/modGlobals.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyAdapter.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// What tells that a file of the generated hospital was written, cheaply enough to look after every benchmark: its
// size and its header, whose change counter every committed write moves on (a write undone leaves both as they
// were, though the file's time of change moves).
std::map<QString, QByteArray> HospitalStamps() {
    std::map<QString, QByteArray> stamps;
    const QDir folder(bench::HospitalFolder());
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        QFile f(file.filePath());
        QByteArray stamp = QByteArray::number(file.size()) + ' ';
        if (f.open(QIODevice::ReadOnly)) stamp += f.read(100);
        stamps[file.fileName()] = stamp;
    }
    return stamps;
}

// The console report, then each action beside its floor (the benchmark of the same name ending in "_Floor"): the
// real time per action, the floor's, and their ratio, all from this run. With repetitions the median is taken, and
// the best repetition of each beside it: on a shared machine the best is the one the neighbours slowed least.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `watch`: the generated hospital's files are looked at after every benchmark.
    explicit RatioReporter(bool watch) : watch_(watch) {
        if (watch_) stamps_ = HospitalStamps();
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        if (watch_) NoteWriters(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_[run.benchmark_name()] = run.error_message;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.function_name;
            const double real = run.GetAdjustedRealTime() * Nanoseconds(run.time_unit) / 1e6; // ms
            double cpu = run.GetAdjustedCPUTime() * Nanoseconds(run.time_unit) / 1e6;
            // A launch runs in a process of its own: its CPU time is the child's, from the kernel.
            const auto child = run.counters.find("child_cpu_ms");
            if (child != run.counters.end()) cpu = child->second.value;
            Times& t = times_[name];
            if (run.run_type == Run::RT_Iteration) {
                t.bestCpu = t.bestCpu > 0 ? std::min(t.bestCpu, cpu) : cpu;
                if (t.median && run.repetitions > 1) continue;
            }
            t.real = real;
            t.cpu = cpu;
            if (const auto rss = run.counters.find("rss_mb"); rss != run.counters.end()) t.rss = rss->second.value;
            if (const auto hwm = run.counters.find("hwm_mb"); hwm != run.counters.end()) t.hwm = hwm->second.value;
            t.median = t.median || median;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        char line[256];
        std::snprintf(line, sizeof line, "\nEach action beside its floor (the raw SQLite it needs), hospital scale %dx:\n",
                      bench::Scale());
        out << line;
        // The CPU ratio is the steadier one on a shared machine; the real one counts the syncs of a write.
        std::snprintf(line, sizeof line, "%-40s %10s %10s %7s %10s %10s %7s %10s %10s %7s\n", "action", "ms", "floor ms",
                      "ratio", "cpu ms", "floor cpu", "ratio", "best cpu", "floor", "ratio");
        out << line;
        for (const auto& [name, t] : times_) {
            // The floor, then any other floor of the same action ("_Floor" and a name), each on its own line.
            const std::string prefix = name + "_Floor";
            for (auto floor = times_.lower_bound(prefix);
                 floor != times_.end() && floor->first.compare(0, prefix.size(), prefix) == 0; ++floor) {
                const Times& f = floor->second;
                const std::string label = floor->first == prefix ? name : "  beside " + floor->first;
                const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
                std::snprintf(line, sizeof line, "%-40s %10.4f %10.4f %7.2f %10.4f %10.4f %7.2f", label.c_str(),
                              t.real, f.real, ratio(t.real, f.real), t.cpu, f.cpu, ratio(t.cpu, f.cpu));
                out << line;
                // A benchmark that reports its aggregates only has no repetition of its own to show.
                if (t.bestCpu > 0 && f.bestCpu > 0)
                    std::snprintf(line, sizeof line, " %10.4f %10.4f %7.2f\n", t.bestCpu, f.bestCpu,
                                  ratio(t.bestCpu, f.bestCpu));
                else
                    std::snprintf(line, sizeof line, " %10s %10s %7s\n", "-", "-", "-");
                out << line;
                // A launch's memory at its hold, resident then and at most, in MB.
                if (t.rss > 0 && f.rss > 0) {
                    std::snprintf(line, sizeof line, "%-40s %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f\n",
                                  "  resident MB, then most", t.rss, f.rss, ratio(t.rss, f.rss), t.hwm, f.hwm,
                                  ratio(t.hwm, f.hwm));
                    out << line;
                }
            }
        }
        out.flush();
    }

    // A file of the generated hospital changed since the last benchmark was written by this one.
    void NoteWriters(const std::vector<Run>& runs) {
        auto stamps = HospitalStamps();
        for (const auto& [name, stamp] : stamps) {
            const auto was = stamps_.find(name);
            if (was == stamps_.end() || was->second == stamp || runs.empty()) continue;
            writers_[name].insert(runs.front().run_name.function_name);
        }
        stamps_ = std::move(stamps);
    }

    // The benchmarks that stopped with an error, and the error.
    const std::map<std::string, std::string>& Failed() const { return failed_; }

    // Where a benchmark wrote into the generated hospital: the files and the benchmarks after which they changed.
    const std::map<QString, std::set<std::string>>& Writers() const { return writers_; }

private:
    static double Nanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1;
        }
    }
    struct Times {
        double real = 0, cpu = 0;
        double bestCpu = 0; // the fastest repetition's
        double rss = 0, hwm = 0; // a launch's, in MB
        bool median = false;
    };
    std::map<std::string, Times> times_;
    bool watch_;
    std::map<QString, QByteArray> stamps_;
    std::map<QString, std::set<std::string>> writers_;
    std::map<std::string, std::string> failed_;
};

// The offscreen platform warns on every raise() of a window, which a screen's platform simply does; the warning
// would be written to the console once per chart opened and counted in its time.
QtMessageHandler qtDefaultHandler = nullptr;
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
    qtDefaultHandler(type, context, message);
}

// The run works in a folder of its own, gone at its end with what was printed there: the slips and forms a save
// prints go to a spool in it, the settings a launched program keeps are kept there, and no printer of the machine
// is seen (the print service named is one that never runs), so the run leaves the user's folders and the machine's
// queues as it found them.
bool KeepTheRunToItsOwnFolder(const QTemporaryDir& folder) {
    if (!folder.isValid()) {
        std::fprintf(stderr, "The run cannot make a folder of its own in the temporary folder.\n");
        return false;
    }
    const QDir own(folder.path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = own.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    // Qt and the sound library make a runtime folder in /tmp when none is named, and leave it there.
    const QString runtime = own.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    for (const char* name : {"PRINTER", "LPDEST"})
        qunsetenv(name);
    const QString cups = own.filePath(QStringLiteral("cups"));
    qputenv("CUPS_SERVERROOT", QFile::encodeName(cups));
    qputenv("CUPS_SERVER", QFile::encodeName(QDir(cups).filePath(QStringLiteral("cups.sock"))));
    return true;
}

// The benchmarks, then the generated hospital compared with what it was before them: the run's exit status.
int Run(bool listing) {
    // Every benchmark that writes works on a copy: the generated hospital must come out of the run as it went in.
    const auto before = listing ? std::map<QString, QByteArray>() : bench::HospitalContents();
    RatioReporter reporter(!listing);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The signed-in user, its connection and the windows go while the application still exists.
    ui::Forms::DestroyAll();
    modGlobals::ResetSharedState();
    if (listing) return 0;
    const auto after = bench::HospitalContents();
    int changed = 0;
    for (const auto& [name, hash] : before) {
        const auto now = after.find(name);
        if (now != after.end() && now->second == hash) continue;
        std::string who;
        if (const auto w = reporter.Writers().find(name); w != reporter.Writers().end())
            for (const std::string& benchmark : w->second) who += (who.empty() ? "" : ", ") + benchmark;
        std::fprintf(stderr, "The run changed the generated hospital's %s: a benchmark wrote outside its copy (%s).\n",
                     qPrintable(name), who.empty() ? "which one is not known" : who.c_str());
        ++changed;
    }
    for (const auto& [name, hash] : after)
        if (!before.count(name)) {
            std::fprintf(stderr, "The run left %s in the generated hospital.\n", qPrintable(name));
            ++changed;
        }
    for (const auto& [name, error] : reporter.Failed())
        std::fprintf(stderr, "%s did not run to its end: %s\n", name.c_str(), error.c_str());
    if (changed) return 2;
    if (!reporter.Failed().empty()) return 3;
    std::printf("\nThe generated hospital's %d files are byte for byte as the run found them.\n",
                static_cast<int>(after.size()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir ownFolder(QDir::temp().filePath(QStringLiteral("quellmar-bench-XXXXXX")));
    if (!KeepTheRunToItsOwnFolder(ownFolder)) return 1;
    // As the station does before its first database; the floors run on the same engine.
    db::embedded::PrepareEngine();
    // --grow: the ten-times hospital, built from the generated one on first use.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--grow") != 0) continue;
        bench::SetScale(10);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    qtDefaultHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quellmar-bench"));
    // As the station's start does before its first window: the station's keys, the standard pictures decoded once,
    // and the fonts shaped only where they need it; without them every dialog a save shows decodes its icons again.
    ui::InstallStationKeys();
    ui::KeepStandardIcons();
    ui::ShapeOnlyWhatNeedsIt();
    // An action and its floor take turns, repetition by repetition, unless told otherwise: a shared machine's slow
    // spells then fall on both alike and leave their ratio be.
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::strstr(a, "--benchmark_enable_random_interleaving") == a; }))
        args.insert(args.begin() + 1, interleave);
    const bool listing = std::any_of(args.begin(), args.end(), [](const char* a) {
        return std::strstr(a, "--benchmark_list_tests") == a && std::strstr(a, "=false") == nullptr;
    });
    args.push_back(nullptr);
    argc = static_cast<int>(args.size()) - 1;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The run ends here whatever stops it, so that its folder goes with it: a failure of one benchmark stops that one
    // alone and is named at the end; one outside them (the hospital cannot be generated) ends the run.
    try {
        return Run(listing);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The run stopped: %s\n", e.what());
    }
    ui::Forms::DestroyAll();
    modGlobals::ResetSharedState();
    return 1;
}
