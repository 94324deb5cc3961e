// The command-line program as editors and scripts run it: one process per file, and one process
// for the whole list; and the peak memory of one process formatting the largest file.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "BenchCorpus.h"
#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "platform/UserNotifier.h"
#include "settings/Settings.h"

extern char** environ;

namespace qm::bench {
namespace {

struct TChildResult {
    int status = -1;
    long maxRssKb = 0;
};

// Runs the program with the arguments, output and messages to /dev/null; one core for the
// whole run, so that the figure compares with the one-core chain figures.
TChildResult Run(std::string program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env{"QUILLMARK_JOBS=1"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QUILLMARK_JOBS=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    TChildResult result;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        rusage usage{};
        if (wait4(pid, &result.status, 0, &usage) == pid) result.maxRssKb = usage.ru_maxrss;
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

TChildResult RunCli(const std::vector<std::string>& args) {
    return Run(QUILLMARK_CLI, args);
}

bool Succeeded(const TChildResult& r) {
    return WIFEXITED(r.status) && WEXITSTATUS(r.status) <= 1;
}

void BM_CliOneProcessPerFile(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    if (corpus.texts.empty()) return state.SkipWithError("corpus not installed");
    std::size_t failed = 0;
    for (auto _ : state)
        for (const std::string& name : corpus.names)
            if (!Succeeded(RunCli({"--stdout", name}))) ++failed;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
    state.counters["files"] = static_cast<double>(corpus.names.size());
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_CliOneProcessPerFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// What starting any process costs on this machine, once per file: the part of the figure above
// that no program can avoid.
void BM_ProcessStartPerFile(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    if (corpus.texts.empty()) return state.SkipWithError("corpus not installed");
    for (auto _ : state)
        for (std::size_t i = 0; i < corpus.names.size(); ++i)
            Run("/bin/true", {});
    state.counters["files"] = static_cast<double>(corpus.names.size());
}
BENCHMARK(BM_ProcessStartPerFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_CliOneProcessAllFiles(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    if (corpus.texts.empty()) return state.SkipWithError("corpus not installed");
    std::vector<std::string> args{"--stdout"};
    args.insert(args.end(), corpus.names.begin(), corpus.names.end());
    std::size_t failed = 0;
    for (auto _ : state)
        if (!Succeeded(RunCli(args))) ++failed;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
    state.counters["files"] = static_cast<double>(corpus.names.size());
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_CliOneProcessAllFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The peer, side by side: for each file of the list in turn, ptop, then quillmark with the
// defaults, then with the window's options, each as its own process writing a file as ptop
// does; alternating file by file, so that the machine's drift touches all three alike.
void BM_PerFileAgainstPtop(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    if (corpus.texts.empty()) return state.SkipWithError("corpus not installed");
    const std::string ptop = "/usr/bin/ptop";
    if (access(ptop.c_str(), X_OK) != 0)
        return state.SkipWithError("ptop not installed (Debian package fp-utils-3.2.2)");
    char folder[] = "/tmp/qmbenchXXXXXX";
    if (!mkdtemp(folder)) return state.SkipWithError("no temporary folder");
    const std::string out = std::string(folder) + "/out.pas";
    using TClock = std::chrono::steady_clock;
    const auto timed = [](double& total, const auto& run) {
        const auto start = TClock::now();
        const bool ok = run();
        total += std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        return ok;
    };
    double peer = 0, defaults = 0, window = 0;
    std::size_t failed = 0;
    for (auto _ : state) {
        for (const std::string& name : corpus.names) {
            timed(peer, [&] { return Run(ptop, {name, out}).status == 0; });
            if (!timed(defaults, [&] {
                    return Succeeded(RunCli({"--settings", "/dev/null", "--stdout", name}));
                }))
                ++failed;
            if (!timed(window, [&] {
                    return Succeeded(
                        RunCli({"--settings", "/dev/null", "--gui-options", "--stdout", name}));
                }))
                ++failed;
        }
    }
    std::remove(out.c_str());
    rmdir(folder);
    const double rounds = static_cast<double>(state.iterations());
    state.counters["ptop_ms"] = peer / rounds;
    state.counters["defaults_ms"] = defaults / rounds;
    state.counters["window_ms"] = window / rounds;
    state.counters["ratio_defaults"] = defaults / peer;
    state.counters["ratio_window"] = window / peer;
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_PerFileAgainstPtop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The largest file of the list that stays under the token limit, formatted with the window's
// options (the most look-ahead) by one process.
void BM_PeakMemoryLargestFile(benchmark::State& state) {
    const TCorpus& corpus = Corpus();
    if (corpus.texts.empty()) return state.SkipWithError("corpus not installed");
    std::vector<std::size_t> order(corpus.texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return corpus.texts[a].size() > corpus.texts[b].size();
    });
    auto settings = TSettings::Defaults();
    ApplyFormatOptions(*settings, WindowStartOptions());
    TMemoryConverter converter;
    converter.SetSettings(settings.get());
    converter.OnMessage = [](const std::string&) {};
    converter.OnError = [](const std::string&) {};
    std::size_t chosen = order.front();
    {
        TQuietNotifier notifier;
        TNotifierScope quiet(notifier);
        std::string out;
        for (std::size_t i : order)
            if (converter.ConvertText(corpus.names[i], corpus.texts[i], out)) {
                chosen = i;
                break;
            }
    }
    long rssKb = 0;
    for (auto _ : state) {
        const TChildResult r = RunCli({"--stdout", "--gui-options", corpus.names[chosen]});
        if (!Succeeded(r)) state.SkipWithError("the program failed on the largest file");
        rssKb = std::max(rssKb, r.maxRssKb);
    }
    const double fileMb = static_cast<double>(corpus.texts[chosen].size()) / (1024.0 * 1024.0);
    state.SetLabel(corpus.names[chosen].substr(corpus.names[chosen].rfind('/') + 1));
    state.counters["file_kb"] = fileMb * 1024.0;
    state.counters["peak_mb"] = static_cast<double>(rssKb) / 1024.0;
    state.counters["limit_mb"] = 20.0 * fileMb + 30.0;
}
BENCHMARK(BM_PeakMemoryLargestFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace qm::bench
