// End-to-end throughput over the fixed list of corpus files: one memory converter, reused file
// after file as the command line and the checks use it; tokeniser, every stage and writer.

#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "platform/UserNotifier.h"
#include "settings/TYKSettings.h"

namespace {

void RunPipeline(benchmark::State& state, const qm::TSettings& settings) {
    const auto& corpus = qm::bench::Corpus();
    if (corpus.texts.empty()) {
        state.SkipWithError("corpus not installed");
        return;
    }
    qm::bench::TQuietNotifier notifier;
    qm::TNotifierScope quiet(notifier);
    qm::TMemoryConverter converter;
    converter.SetSettings(&settings);
    converter.OnMessage = [](const std::string&) {};
    std::size_t failed = 0;
    converter.OnError = [&](const std::string&) { ++failed; };
    std::string result;
    for (auto _ : state) {
        for (std::size_t i = 0; i < corpus.texts.size(); ++i) {
            converter.ConvertText(corpus.names[i], corpus.texts[i], result);
            benchmark::DoNotOptimize(result.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
    state.counters["files"] = static_cast<double>(corpus.texts.size());
    // Units refused (the token limit) still count in the bytes; there should be none.
    state.counters["failed"] =
        static_cast<double>(failed) / static_cast<double>(state.iterations());
}

void BM_PipelineDefaults(benchmark::State& state) {
    RunPipeline(state, *qm::TSettings::Defaults());
}
BENCHMARK(BM_PipelineDefaults)->Unit(benchmark::kMillisecond);

void BM_PipelineWindowOptions(benchmark::State& state) {
    auto settings = qm::TSettings::Defaults();
    qm::ApplyFormatOptions(*settings, qm::WindowStartOptions());
    RunPipeline(state, *settings);
}
BENCHMARK(BM_PipelineWindowOptions)->Unit(benchmark::kMillisecond);

}  // namespace
