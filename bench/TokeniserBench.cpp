// Tokeniser throughput over a fixed list of corpus files: tokens created, handed out and freed.

#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "framework/Log.h"
#include "tokens/Reader.h"
#include "framework/Tokeniser.h"

namespace {

// One tokeniser serves every text; each text gets its own reader, and SetReader points the
// tokeniser at it before any token is asked for, so no token is read from the previous text's
// reader.
void BM_Tokeniser(benchmark::State& state) {
    const auto& corpus = qm::bench::Corpus();
    if (corpus.texts.empty()) {
        state.SkipWithError("corpus not installed");
        return;
    }
    qm::TLog log;
    qm::TTokeniser tokeniser;
    tokeniser.SetLog(&log);
    std::size_t tokens = 0;
    for (auto _ : state) {
        for (const std::string& text : corpus.texts) {
            qm::TStringReader reader;
            reader.SetText(text);
            tokeniser.SetReader(&reader);
            for (;;) {
                qm::TToken* t = tokeniser.GetNextToken();
                // The type is read before FreeToken releases the token, and the EOF token is
                // counted too, so each text adds one token beyond its content.
                bool eof = t->TokenType == qm::ttEOF;
                qm::FreeToken(t);
                ++tokens;
                if (eof) break;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * corpus.bytes));
    // kIsRate divides the total by the elapsed time, so the counter shows tokens per second over
    // all iterations.
    state.counters["tokens"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Tokeniser)->Unit(benchmark::kMillisecond);

}  // namespace
