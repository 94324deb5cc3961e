// End-to-end throughput over the fixed list of corpus files: one memory converter, reused file
// after file as the command line and the checks use it; tokeniser, every stage and writer.

#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "chain/TokenProcessPipeline.h"
#include "platform/UserNotifier.h"
#include "rules/spacing/NoSpaceAfter.h"
#include "rules/spacing/NoSpaceBefore.h"
#include "rules/spacing/ReturnChars.h"
#include "rules/spacing/SingleSpaceAfter.h"
#include "rules/spacing/SingleSpaceBefore.h"
#include "rules/spacing/SpaceBeforeColon.h"
#include "rules/spacing/SpaceToTab.h"
#include "rules/spacing/TabToSpace.h"
#include "settings/Settings.h"

namespace {

// The whole chain but the spacing rules, tabs and line-ending characters: what those eight
// stages cost is the difference to the whole chain.
std::unique_ptr<qm::TPipeline> ChainWithoutSpacing() {
    auto chain = std::make_unique<qm::TTokenProcessPipeline>();
    chain->RemoveProcessors([](const qm::TTokenProcessor& p) {
        return dynamic_cast<const qm::TTabToSpace*>(&p) || dynamic_cast<const qm::TSpaceToTab*>(&p) ||
               dynamic_cast<const qm::TReturnChars*>(&p) ||
               dynamic_cast<const qm::TSingleSpaceBefore*>(&p) ||
               dynamic_cast<const qm::TSingleSpaceAfter*>(&p) ||
               dynamic_cast<const qm::TSpaceBeforeColon*>(&p) ||
               dynamic_cast<const qm::TNoSpaceBefore*>(&p) ||
               dynamic_cast<const qm::TNoSpaceAfter*>(&p);
    });
    return chain;
}

void RunPipeline(benchmark::State& state, const qm::TSettings& settings,
                 std::unique_ptr<qm::TPipeline> chain = nullptr) {
    const auto& corpus = qm::bench::Corpus();
    if (corpus.texts.empty()) {
        state.SkipWithError("corpus not installed");
        return;
    }
    qm::bench::TQuietNotifier notifier;
    qm::TNotifierScope quiet(notifier);
    qm::TMemoryConverter converter(std::move(chain));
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

void BM_PipelineDefaultsWithoutSpacing(benchmark::State& state) {
    RunPipeline(state, *qm::TSettings::Defaults(), ChainWithoutSpacing());
}
BENCHMARK(BM_PipelineDefaultsWithoutSpacing)->Unit(benchmark::kMillisecond);

void BM_PipelineWindowOptionsWithoutSpacing(benchmark::State& state) {
    auto settings = qm::TSettings::Defaults();
    qm::ApplyFormatOptions(*settings, qm::WindowStartOptions());
    RunPipeline(state, *settings, ChainWithoutSpacing());
}
BENCHMARK(BM_PipelineWindowOptionsWithoutSpacing)->Unit(benchmark::kMillisecond);

}  // namespace
