// Runs the benchmarks as usual, then sets the figures beside their targets in a short table.
// With repetitions the medians are used.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// One summary line's figures for one benchmark name, filled from a plain run or from the median
// aggregate.
struct TFigure {
    double timeMs = 0;  // per iteration, in the benchmark's unit (all use milliseconds)
    std::map<std::string, double> counters;
    std::string label;
};

class TSummaryReporter : public benchmark::ConsoleReporter {
  public:
    // The console output is printed unchanged first; the figures are only recorded alongside it.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Mean, stddev and other aggregates are ignored.
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name =
                run.run_name.function_name +
                (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args);
            // A median, once stored, is never replaced by a plain run, and it overwrites whatever
            // plain run was stored under the name. Without repetitions, the last plain run of a
            // name stays.
            if (!median && medians_.count(name)) continue;
            if (median) medians_[name] = true;
            TFigure& f = figures_[name];
            // The programs the command-line figures start are timed by the clock on the wall.
            f.timeMs = name.find("Cli") != std::string::npos ||
                               name.find("Peak") != std::string::npos ||
                               name.find("ProcessStart") != std::string::npos
                           ? run.GetAdjustedRealTime()
                           : run.GetAdjustedCPUTime();
            f.label = run.report_label;
            for (const auto& [key, counter] : run.counters)
                f.counters[key] = counter.value;
        }
    }

    void PrintSummary() const {
        std::printf("\nFigures (one core; MB/s of source per second):\n");
        const auto rate = [&](const char* name) -> double {
            auto it = figures_.find(name);
            if (it == figures_.end()) return -1;
            auto c = it->second.counters.find("bytes_per_second");
            // Missing entries give -1, which line prints as "(not run)". A found rate in bytes per
            // second is divided by 1024², so 26214400 gives 25.
            return c == it->second.counters.end() ? -1 : c->second / (1024.0 * 1024.0);
        };
        const auto line = [](const char* what, double value, const char* unit, const char* target) {
            if (value < 0)
                std::printf("  %-44s (not run)\n", what);
            else
                std::printf("  %-44s %9.2f %-6s %s\n", what, value, unit, target);
        };
        line("tokeniser", rate("BM_Tokeniser"), "MB/s", "(target >= 150)");
        line("whole chain, defaults", rate("BM_PipelineDefaults"), "MB/s", "(target >= 25)");
        line("whole chain, window options", rate("BM_PipelineWindowOptions"), "MB/s",
             "(target >= 20)");
        // What the spacing rules, tabs and line-ending characters cost: the throughput lost
        // by adding their eight stages to the chain.
        const auto drop = [&](const char* what, const char* with, const char* without) {
            const double a = rate(with), b = rate(without);
            // For 22.5 MB/s with the spacing stages and 25 MB/s without, the share is 100 × (1 −
            // 0.9) = 10%. Either figure missing gives -1.
            line(what, a < 0 || b < 0 ? -1 : 100.0 * (1.0 - a / b), "%", "(target <= 10)");
        };
        drop("  spacing stages' share, defaults", "BM_PipelineDefaults",
             "BM_PipelineDefaultsWithoutSpacing");
        drop("  spacing stages' share, window options", "BM_PipelineWindowOptions",
             "BM_PipelineWindowOptionsWithoutSpacing");
        line("command line, one process per file", rate("BM_CliOneProcessPerFile"), "MB/s", "");
        line("command line, one process for all files", rate("BM_CliOneProcessAllFiles"), "MB/s",
             "");
        auto perFile = figures_.find("BM_CliOneProcessPerFile");
        auto allFiles = figures_.find("BM_CliOneProcessAllFiles");
        if (perFile != figures_.end() && allFiles != figures_.end()) {
            // at() throws when the counter is absent, so both command-line benchmarks must set
            // "files". The same holds for the counters read below.
            const double files = perFile->second.counters.at("files");
            line("  cost of a process per file",
                 (perFile->second.timeMs - allFiles->second.timeMs) / files, "ms", "(target <= 2)");
            auto start = figures_.find("BM_ProcessStartPerFile");
            if (start != figures_.end())
                line("  of which starting any process (/bin/true)", start->second.timeMs / files,
                     "ms", "");
        }
        auto peer = figures_.find("BM_PerFileAgainstPtop");
        if (peer != figures_.end()) {
            const auto& c = peer->second.counters;
            line("one process per file / ptop, defaults", c.at("ratio_defaults"), "x",
                 "(target <= 0.9)");
            line("one process per file / ptop, window options", c.at("ratio_window"), "x",
                 "(target <= 0.9)");
            if (allFiles != figures_.end())
                line("one process for all files / ptop per file",
                     allFiles->second.timeMs / c.at("ptop_ms"), "x", "(target <= 0.25)");
        }
        auto peak = figures_.find("BM_PeakMemoryLargestFile");
        if (peak != figures_.end()) {
            char target[96];
            std::snprintf(target, sizeof target, "(target < %.1f MB: 20 x %.0f KB + 30 MB; %s)",
                          peak->second.counters.at("limit_mb"), peak->second.counters.at("file_kb"),
                          peak->second.label.c_str());
            line("peak memory, largest file", peak->second.counters.at("peak_mb"), "MB", target);
        }
        auto one = figures_.find("BM_ScalingWindowOptions/1");
        auto four = figures_.find("BM_ScalingWindowOptions/4");
        if (one != figures_.end() && four != figures_.end()) {
            // Scaled to exactly four times the bytes: 4.0 is linear.
            const double ratio =
                four->second.timeMs / one->second.timeMs *
                (4.0 * one->second.counters.at("bytes") / four->second.counters.at("bytes"));
            line("4 MB file / 1 MB file, time", ratio, "x", "(target <= 4.5)");
        }
    }

  private:
    std::map<std::string, TFigure> figures_;
    // Names whose median has been seen, so later plain runs cannot overwrite it.
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize strips the flags it knows, so anything left over is unrecognised and ends the
    // program with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // This comes after every benchmark has run, so all figures are already recorded.
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
