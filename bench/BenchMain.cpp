#include "HospitalScale.h"
#include "core/modGlobals.h"
#include "platform/ui/Forms.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>

namespace {

// The console report, then each action beside its floor (the benchmark of the same name ending in "_Floor"): the
// real time per action, the floor's, and their ratio, all from this run. With repetitions the median is taken.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && times_.count(name) && run.repetitions > 1) continue;
            times_[name] = run.GetAdjustedRealTime() * Nanoseconds(run.time_unit) / 1e6; // ms
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        char line[256];
        std::snprintf(line, sizeof line, "\nEach action beside its floor (the raw SQLite it needs), hospital scale %dx:\n",
                      bench::Scale());
        out << line;
        std::snprintf(line, sizeof line, "%-44s %12s %12s %8s\n", "action", "ms", "floor ms", "ratio");
        out << line;
        for (const auto& [name, ms] : times_) {
            const auto floor = times_.find(name + "_Floor");
            if (floor == times_.end()) continue;
            std::snprintf(line, sizeof line, "%-44s %12.4f %12.4f %8.2f\n", name.c_str(), ms, floor->second,
                          floor->second > 0 ? ms / floor->second : 0.0);
            out << line;
        }
        out.flush();
    }

private:
    static double Nanoseconds(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1;
        }
    }
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // --grow: the ten-times hospital, built from the generated one on first use.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--grow") != 0) continue;
        bench::SetScale(10);
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quellmar-bench"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The signed-in user, its connection and the windows go while the application still exists.
    ui::Forms::DestroyAll();
    modGlobals::ResetSharedState();
    return 0;
}
