// Cost must grow with the size of a file, not faster: one file made of corpus units laid end
// to end, 1 MB and 4 MB, formatted with the window's options (alignment and line breaking
// look furthest ahead). The token limit is raised for this benchmark only.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchCorpus.h"
#include "convert/FormatEntry.h"
#include "convert/MemoryConverter.h"
#include "convert/Writer.h"
#include "settings/Settings.h"

namespace qm::bench {
namespace {

std::string ConcatenatedUnits(std::size_t megabytes) {
    const TCorpus& corpus = Corpus();
    std::string text;
    const std::size_t wanted = megabytes << 20;
    for (std::size_t i = 0; text.size() < wanted && !corpus.texts.empty(); ++i) {
        text += corpus.texts[i % corpus.texts.size()];
        text += "\r\n";
    }
    return text;
}

void BM_ScalingWindowOptions(benchmark::State& state) {
    if (Corpus().texts.empty()) return state.SkipWithError("corpus not installed");
    const std::string text = ConcatenatedUnits(static_cast<std::size_t>(state.range(0)));
    auto settings = TSettings::Defaults();
    ApplyFormatOptions(*settings, WindowStartOptions());
    TQuietNotifier notifier;
    TNotifierScope quiet(notifier);
    TMemoryConverter converter;
    converter.SetSettings(settings.get());
    converter.OnMessage = [](const std::string&) {};
    std::string error;
    converter.OnError = [&](const std::string& e) { error = e; };
    settings->File().MaxTokens = 100'000'000;
    std::string result;
    for (auto _ : state) {
        if (!converter.ConvertText("scaling.pas", text, result))
            return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ScalingWindowOptions)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
