#pragma once
// The language server: keeps the documents the editor has open, formats them on request and
// publishes the code warnings as diagnostics. It reads one message body at a time and answers
// through a callback, so that tests drive it without a process or a pipe; lsp/Serve runs it on
// standard input and output.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "lsp/TextPositions.h"

namespace qm {
class TMemoryConverter;
class TSettings;
}  // namespace qm

namespace qm::lsp {

// JSON-RPC and protocol error codes.
enum TErrorCode : int {
    kParseError = -32700,
    kInvalidRequest = -32600,
    kMethodNotFound = -32601,
    kInvalidParams = -32602,
    kInternalError = -32603,
    kServerNotInitialized = -32002,
    kRequestFailed = -32803,
};

class TServer {
  public:
    using TClock = std::chrono::steady_clock;
    // Sends one message body.
    using TSend = std::function<void(const std::string& body)>;

    explicit TServer(TSend send, std::function<TClock::time_point()> now = TClock::now);
    ~TServer();
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    // Handles one message body as it arrived; any fault in it is answered, never raised.
    void Receive(const std::string& body);
    // The framing of a message was broken: answered as a parse error.
    void ReceiveBroken(const std::string& reason);
    // Publishes the diagnostics whose delay after an edit has passed.
    void Tick();
    // When Tick next has work, if it has any.
    std::optional<TClock::time_point> NextDue() const;

    // "exit" arrived; the process ends with ExitCode().
    bool Exited() const { return exited_; }
    // 0 after "shutdown", 1 otherwise, as the protocol asks.
    int ExitCode() const { return shutdown_ ? 0 : 1; }

    // Typing waits this long after the last change before the warnings are computed again.
    static constexpr std::chrono::milliseconds kDebounce{300};

  private:
    struct TDocument;
    struct TStore;
    struct TOutcome;

    void Dispatch(const nlohmann::json& message);
    void Request(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
    void Notification(const std::string& method, const nlohmann::json& params);

    nlohmann::json Initialize(const nlohmann::json& params);
    nlohmann::json Formatting(const nlohmann::json& params, bool range);
    void DidOpen(const nlohmann::json& params);
    void DidChange(const nlohmann::json& params);
    void DidSave(const nlohmann::json& params);
    void DidClose(const nlohmann::json& params);

    TDocument& Open(const nlohmann::json& params);
    // The settings for a document, read again when the store file has changed; null with the
    // reason when the store cannot be read.
    TSettings* SettingsFor(const TDocument& document, std::string& error);
    // Formats the whole document, or the given lines (from 1) only.
    TOutcome Format(const TDocument& document,
                    std::optional<std::pair<std::int32_t, std::int32_t>> lines);
    // The whole document formatted, kept until its text or its settings change.
    const TOutcome& Whole(TDocument& document);
    void Publish(TDocument& document);
    void PublishEmpty(const std::string& uri);

    void Respond(const nlohmann::json& id, const nlohmann::json& result);
    void RespondError(const nlohmann::json& id, int code, const std::string& message);
    void Notify(const std::string& method, const nlohmann::json& params);
    void Log(const std::string& text);

    TSend send_;
    std::function<TClock::time_point()> now_;
    bool initialized_ = false;
    bool shutdown_ = false;
    bool exited_ = false;
    TPositionEncoding encoding_ = TPositionEncoding::Utf16;
    std::map<std::string, std::unique_ptr<TDocument>> documents_;  // by URI
    std::map<std::string, std::unique_ptr<TStore>> stores_;        // by store file
    // Bumped whenever a store is read again, so that kept outcomes are formatted anew.
    std::uint64_t settingsGeneration_ = 0;
    std::unique_ptr<TMemoryConverter> converter_;
    const TSettings* converterSettings_ = nullptr;
    std::uint64_t converterGeneration_ = 0;
};

}  // namespace qm::lsp
