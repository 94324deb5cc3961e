// The language server as an editor uses it on save: the document changes, then formatting is
// asked for. In process, so that the figure is the server's own work: reading the messages,
// formatting, the line edits and writing the answer.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "lsp/Server.h"
#include "platform/FileSystem.h"
#include "tokens/FileReader.h"

namespace qm::bench {
namespace {

using json = nlohmann::json;

// packages/fcl-base/src/inifiles.pp, 41.6 KB: a unit of the size people keep open.
void BM_LspFormattingRequest40KB(benchmark::State& state) {
    const std::string text =
        ReadWholeFile(std::string(QUILLMARK_CORPUS_DIR) + "/packages/fcl-base/src/inifiles.pp");
    // The defaults, whatever the machine's own settings.
    const std::string uri = "untitled:inifiles.pp";
    std::size_t answered = 0, edits = 0;
    lsp::TServer server([&](const std::string& body) {
        if (body.find("\"id\":2") != std::string::npos) {
            ++answered;
            edits += json::parse(body)["result"].size();
        }
    });
    const auto send = [&](const json& message) { server.Receive(message.dump()); };
    send({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}});
    send({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
          {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text}}}}}});
    const std::string change =
        json{{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
             {"params", {{"textDocument", {{"uri", uri}, {"version", 2}}},
                         {"contentChanges", json::array({{{"text", text}}})}}}}
            .dump();
    const std::string request = json{{"jsonrpc", "2.0"}, {"id", 2},
                                     {"method", "textDocument/formatting"},
                                     {"params", {{"textDocument", {{"uri", uri}}}}}}
                                    .dump();
    for (auto _ : state) {
        server.Receive(change);
        server.Receive(request);
    }
    if (answered != static_cast<std::size_t>(state.iterations()) || edits == 0)
        state.SkipWithError("formatting was not answered with edits");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["edits"] = static_cast<double>(edits) / static_cast<double>(answered);
}
BENCHMARK(BM_LspFormattingRequest40KB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm::bench
