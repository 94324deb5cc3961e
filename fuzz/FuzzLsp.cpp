// Feeds arbitrary messages to the language server. A finding is a crash, a sanitizer report, a
// hang (libFuzzer's -timeout) or an answer that is not one JSON-RPC object.
//
// Input layout: byte 0 picks the mode. Even: the rest is message bodies separated by the byte
// 0x1e, each framed as a client frames it, so that the server sees JSON it may act on. Odd: the
// rest is the raw byte stream, headers included, to try the framing. Either way the server
// has been initialized first, and its clock moves on between messages so that the debounced
// diagnostics are computed too.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/Framing.h"
#include "lsp/Server.h"
#include "platform/UserNotifier.h"
#include "SilentNotifier.h"

namespace {

using namespace qm;

using fuzz::TSilentNotifier;

void CheckAnswer(const std::string& body) {
    const nlohmann::json message = nlohmann::json::parse(body, nullptr, false);
    if (message.is_discarded() || !message.is_object() || message.value("jsonrpc", "") != "2.0")
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The defaults, whatever the machine's own settings.
    setenv("QUILLMARK_SETTINGS", "/dev/null", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    TSilentNotifier notifier;
    TNotifierScope scope(notifier);
    auto now = std::chrono::steady_clock::time_point{};
    lsp::TServer server(CheckAnswer, [&] { return now; });
    server.Receive(R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})");
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    lsp::TFrameReader reader;
    const auto drain = [&] {
        std::string body, error;
        for (;;) {
            const auto result = reader.Next(body, error);
            if (result == lsp::TFrameReader::TResult::NeedMore) break;
            if (result == lsp::TFrameReader::TResult::Message)
                server.Receive(body);
            else
                server.ReceiveBroken(error);
            now += std::chrono::milliseconds(100);
            server.Tick();
        }
    };
    if (data[0] & 1) {
        reader.Feed(rest);
        drain();
        return 0;
    }
    std::size_t from = 0;
    while (from <= rest.size()) {
        std::size_t end = rest.find('\x1e', from);
        if (end == std::string_view::npos) end = rest.size();
        reader.Feed(lsp::Frame(rest.substr(from, end - from)));
        drain();
        from = end + 1;
    }
    return 0;
}
