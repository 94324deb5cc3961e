/*
 * Turns JSON-RPC bodies into language-server actions. Receive parses a body and Dispatch checks
 * its shape. A message with an id goes to Request and always gets an answer; one without goes to
 * Notification and is never answered. Open documents are kept by URI. An edit only marks a
 * document stale and sets Due, and Tick later publishes diagnostics for documents whose Due has
 * passed. Settings are loaded per store file and cached in stores_, and settingsGeneration_ counts
 * every reload, so a kept outcome and the shared converter can tell that their settings are stale.
 * Every outgoing message goes through send_ as a serialized string, and nothing but exit counts
 * before initialize or after shutdown.
 */
#include "lsp/Server.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "convert/MemoryConverter.h"
#include "lsp/TextEdits.h"
#include "platform/UserNotifier.h"
#include "platform/CharClass.h"
#include "settings/Settings.h"

#ifndef QUILLMARK_VERSION
// Sent as serverInfo.version in the initialize answer when the build gives no version.
#define QUILLMARK_VERSION "unknown"
#endif

namespace qm::lsp {

using json = nlohmann::json;

namespace {

// A request that cannot be answered with a result; the message goes to the client.
struct TRequestError {
    // Thrown by the parameter readers and the handlers; Request turns it into an error response
    // with this code, Notification into a log line.
    int Code;
    std::string Message;
};

// The pointer as the message names it: "/textDocument/uri" becomes "textDocument.uri".
std::string Dotted(std::string_view pointer) {
    // The pointer must start with a slash, since substr(1) drops it before the other slashes
    // become dots.
    std::string name(pointer.substr(1));
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

// Throws kInvalidParams instead of letting json::at throw, so the client is told which field is
// missing, e.g. "params.textDocument.uri is missing".
const json& Member(const json& params, const char* pointer) {
    const json::json_pointer at(pointer);
    if (!params.is_object() || !params.contains(at))
        throw TRequestError{kInvalidParams, "params." + Dotted(pointer) + " is missing"};
    return params.at(at);
}

// Only a JSON string is accepted; a number or null is refused, not converted.
std::string String(const json& params, const char* pointer) {
    const json& value = Member(params, pointer);
    if (!value.is_string())
        throw TRequestError{kInvalidParams, "params." + Dotted(pointer) + " must be a string"};
    return value.get<std::string>();
}

// Unsigned values above INT64_MAX are clamped rather than wrapped negative, e.g.
// 18446744073709551615 becomes 9223372036854775807; a float such as 1.5 is refused.
std::int64_t Integer(const json& params, const char* pointer) {
    const json& value = Member(params, pointer);
    if (value.is_number_unsigned())
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(value.get<std::uint64_t>(), INT64_MAX));
    if (!value.is_number_integer())
        throw TRequestError{kInvalidParams, "params." + Dotted(pointer) + " must be an integer"};
    return value.get<std::int64_t>();
}

// No range check is done here; the values may be negative or lie beyond the text.
TPosition Position(const json& params, const char* line, const char* character) {
    return {Integer(params, line), Integer(params, character)};
}

// -1 marks a non-hex character, which makes PathOfUri copy a malformed escape as literal text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a file: URI, or empty for any other scheme.
std::string PathOfUri(const std::string& uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.size() < scheme.size() || !SameText(uri.substr(0, scheme.size()), scheme)) return {};
    std::string_view rest = std::string_view(uri).substr(scheme.size());
    // Query and fragment are cut off before decoding, so an encoded %3F or %23 stays part of the
    // path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return {};
    rest = rest.substr(slash);  // a host name before the path is a local one
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // An escape needs two hex digits after the %: "%2F" becomes "/", while "%G1" or a trailing
        // "%4" is copied unchanged. Bytes are decoded one by one, so %C3%A9 yields the two raw
        // UTF-8 bytes.
        if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 &&
            HexDigit(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    // A NUL cannot be in a path.
    if (path.find('\0') != std::string::npos) return {};
    return path;
}

// Passes the engine's messages to the user through the client.
class TClientNotifier : public TUserNotifier {
  public:
    // ShowMessage forwards the text to the callback; Ask answers No without showing the question.
    explicit TClientNotifier(std::function<void(const std::string&)> show)
        : show_(std::move(show)) {}
    void ShowMessage(const std::string& text) override { show_(text); }
    TAnswer Ask(const std::string&) override { return TAnswer::No; }

  private:
    std::function<void(const std::string&)> show_;
};

// The protocol's severity values: 1 is Error and 2 is Warning. Publish uses Error only when no
// settings could be loaded.
constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

}  // namespace

// The result of one conversion: Ok with the formatted Result, or Error holding the first error
// reported. SettingsFault marks that no settings were loaded, and Warnings collects the engine's
// code warnings with their lines.
struct TServer::TOutcome {
    struct TWarning {
        std::int64_t Line;  // from 1; 0 when the warning names none
        std::string Text;
    };
    bool Ok = false;
    bool SettingsFault = false;
    std::string Result;
    std::string Error;
    std::vector<TWarning> Warnings;
};

// One open document, held in documents_ by URI behind a pointer, so a reference to it stays valid
// while other entries are added.
struct TServer::TDocument {
    std::string Uri;
    std::string Path;  // empty when the URI is not a local file
    std::string Text;
    // Sent back in publishDiagnostics when the client gave one.
    std::optional<std::int64_t> Version;
    std::optional<TClock::time_point> Due;  // diagnostics to publish then
    bool Kept = false;                      // Outcome is the whole text's, formatted
    std::uint64_t KeptGeneration = 0;       // with the settings of this generation
    TOutcome Outcome;
};

// The settings loaded from one store file, cached in stores_ by file name. Settings is null when
// loading threw, with the exception's text in Error.
struct TServer::TStore {
    std::unique_ptr<TSettings> Settings;
    std::string Error;
    // What the file was when it was read: read again when any of these differ.
    bool Existed = false;
    std::filesystem::file_time_type Time{};
    std::uintmax_t Size = 0;
};

// now supplies the time for debouncing; because it is passed in, a caller can move time by hand.
TServer::TServer(TSend send, std::function<TClock::time_point()> now)
    : send_(std::move(send)), now_(std::move(now)) {}

TServer::~TServer() = default;

// Only parse errors are caught here. A body that is not JSON is answered with a null id, since its
// id cannot be read.
void TServer::Receive(const std::string& body) {
    json message;
    try {
        message = json::parse(body);
    } catch (const json::parse_error& e) {
        RespondError(nullptr, kParseError, std::string("the message is not JSON: ") + e.what());
        return;
    }
    Dispatch(message);
}

// Called for framing failures; answered like a parse error, with a null id, since no id is known.
void TServer::ReceiveBroken(const std::string& reason) {
    RespondError(nullptr, kParseError, "broken message header: " + reason);
}

void TServer::Dispatch(const json& message) {
    if (!message.is_object()) {
        RespondError(nullptr, kInvalidRequest, "a message must be a JSON object");
        return;
    }
    const auto id = message.find("id");
    const bool hasId = id != message.end();
    // An id of another type (a float or an object) cannot be echoed back, so the error goes out
    // with a null id.
    if (hasId && !id->is_string() && !id->is_number_integer()) {
        RespondError(nullptr, kInvalidRequest, "id must be an integer or a string");
        return;
    }
    const json replyId = hasId ? *id : json(nullptr);
    const auto version = message.find("jsonrpc");
    // The check is against the exact string "2.0"; the number 2.0 compares unequal.
    if (version == message.end() || *version != "2.0") {
        RespondError(replyId, kInvalidRequest, "jsonrpc must be \"2.0\"");
        return;
    }
    const auto method = message.find("method");
    if (method == message.end()) {
        // A response to the server: it sends no requests, so there is nothing to match.
        if (hasId && (message.contains("result") || message.contains("error"))) return;
        RespondError(replyId, kInvalidRequest, "a message needs a method");
        return;
    }
    if (!method->is_string()) {
        RespondError(replyId, kInvalidRequest, "method must be a string");
        return;
    }
    // Absent and null params are the same to clients.
    auto params = message.find("params");
    if (params != message.end() && params->is_null()) params = message.end();
    // Wrong-typed params on a notification are dropped without a word; only a request gets an
    // error.
    if (params != message.end() && !params->is_object() && !params->is_array()) {
        if (hasId) RespondError(replyId, kInvalidParams, "params must be an object or an array");
        return;
    }
    // The conditional yields a temporary, so params are copied here in either case; the const
    // reference keeps that copy alive for the calls below.
    const json& given = params == message.end() ? json::object() : *params;
    if (hasId)
        Request(replyId, method->get<std::string>(), given);
    else
        Notification(method->get<std::string>(), given);
}

// The order matters: shutdown blocks every request, initialize is handled before the initialized_
// gate, and initialized_ is set only after Initialize returns, so an initialize that throws can be
// sent again.
void TServer::Request(const json& id, const std::string& method, const json& params) {
    try {
        if (shutdown_) throw TRequestError{kInvalidRequest, "the server is shutting down"};
        if (method == "initialize") {
            if (initialized_) throw TRequestError{kInvalidRequest, "initialize came twice"};
            json result = Initialize(params);
            initialized_ = true;
            Respond(id, result);
            return;
        }
        if (!initialized_)
            throw TRequestError{kServerNotInitialized, method + " before initialize"};
        // shutdown only sets the flag; the server goes on until the exit notification.
        if (method == "shutdown") {
            shutdown_ = true;
            Respond(id, nullptr);
        } else if (method == "textDocument/formatting") {
            Respond(id, Formatting(params, false));
        } else if (method == "textDocument/rangeFormatting") {
            Respond(id, Formatting(params, true));
        } else {
            throw TRequestError{kMethodNotFound, "unknown method " + method};
        }
    } catch (const TRequestError& e) {
        // Every failure becomes an error response carrying the request's id, so a failing handler
        // still answers the request.
        RespondError(id, e.Code, e.Message);
    } catch (const std::exception& e) {
        RespondError(id, kInternalError, method + " failed: " + e.what());
    } catch (...) {
        RespondError(id, kInternalError, method + " failed");
    }
}

void TServer::Notification(const std::string& method, const json& params) {
    // exit counts even before initialize or after shutdown.
    if (method == "exit") {
        exited_ = true;
        return;
    }
    // Before initialize and after shutdown only exit counts.
    if (!initialized_ || shutdown_) return;
    // Notifications carry no id, so failures cannot be answered; they go to the client's log
    // instead.
    try {
        if (method == "textDocument/didOpen")
            DidOpen(params);
        else if (method == "textDocument/didChange")
            DidChange(params);
        else if (method == "textDocument/didSave")
            DidSave(params);
        else if (method == "textDocument/didClose")
            DidClose(params);
        // Other notifications ("initialized", "$/cancelRequest", settings changes) need nothing.
    } catch (const TRequestError& e) {
        Log(method + ": " + e.Message);
    } catch (const std::exception& e) {
        Log(method + " failed: " + e.what());
    } catch (...) {
        Log(method + " failed");
    }
}

// UTF-16 is the default. UTF-8 is chosen whenever the client lists it, wherever it stands in the
// list. The capabilities ask for the full text on each change (change 1) and for saves without
// text.
json TServer::Initialize(const json& params) {
    encoding_ = TPositionEncoding::Utf16;
    const json::json_pointer offered("/capabilities/general/positionEncodings");
    if (params.is_object() && params.contains(offered) && params.at(offered).is_array()) {
        for (const json& name : params.at(offered))
            if (name == "utf-8") encoding_ = TPositionEncoding::Utf8;
    }
    return {
        {"capabilities",
         {
             {"positionEncoding", encoding_ == TPositionEncoding::Utf8 ? "utf-8" : "utf-16"},
             {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", {{"includeText", false}}}}},
             {"documentFormattingProvider", true},
             {"documentRangeFormattingProvider", true},
         }},
        {"serverInfo", {{"name", "quillmark"}, {"version", QUILLMARK_VERSION}}},
    };
}

// Only documents opened with didOpen are found; any other URI is an invalid-params error.
TServer::TDocument& TServer::Open(const json& params) {
    const std::string uri = String(params, "/textDocument/uri");
    const auto found = documents_.find(uri);
    if (found == documents_.end())
        throw TRequestError{kInvalidParams, "the document " + uri + " is not open"};
    return *found->second;
}

// A repeated didOpen for the same URI replaces the document, dropping its kept outcome and any
// pending Due. Diagnostics are published at once, without debouncing.
void TServer::DidOpen(const json& params) {
    auto document = std::make_unique<TDocument>();
    document->Uri = String(params, "/textDocument/uri");
    document->Text = String(params, "/textDocument/text");
    if (params.contains(json::json_pointer("/textDocument/version")))
        document->Version = Integer(params, "/textDocument/version");
    document->Path = PathOfUri(document->Uri);
    // The reference is taken from the map entry after document has been moved into it.
    TDocument& opened = *(documents_[document->Uri] = std::move(document));
    Publish(opened);
}

void TServer::DidChange(const json& params) {
    TDocument& document = Open(params);
    const json& changes = Member(params, "/contentChanges");
    if (!changes.is_array())
        throw TRequestError{kInvalidParams, "params.contentChanges must be an array"};
    // Changes apply in order, each to the text left by the one before, so the index is rebuilt for
    // each range change.
    for (const json& change : changes) {
        const std::string text = String(change, "/text");
        if (change.contains("range")) {
            // Only whole texts are asked for, but a client may send a part anyway.
            const TLineIndex index(document.Text, encoding_);
            const std::size_t from =
                index.Offset(Position(change, "/range/start/line", "/range/start/character"));
            // An end before the start becomes an empty range at the start: with a start offset of
            // 10 and an end of 4, nothing is removed and the text is inserted at 10.
            const std::size_t to = std::max(
                from, index.Offset(Position(change, "/range/end/line", "/range/end/character")));
            document.Text.replace(from, to - from, text);
        } else {
            document.Text = text;
        }
    }
    // A null version leaves the previous version in place.
    if (params.contains(json::json_pointer("/textDocument/version")) &&
        !params.at(json::json_pointer("/textDocument/version")).is_null())
        document.Version = Integer(params, "/textDocument/version");
    // Each change pushes Due back by kDebounce, so a burst of edits is formatted once, after the
    // last of them has rested that long.
    document.Kept = false;
    document.Due = now_() + kDebounce;
}

void TServer::DidSave(const json& params) {
    TDocument& document = Open(params);
    // The text comes only from a client that ignores includeText false. Without it the held text
    // is published, and Whole may reuse the kept outcome.
    if (params.contains("text")) {
        document.Text = String(params, "/text");
        document.Kept = false;
    }
    Publish(document);
}

void TServer::DidClose(const json& params) {
    const std::string uri = String(params, "/textDocument/uri");
    // Diagnostics are cleared only for a URI that was open; an unknown URI is ignored.
    if (documents_.erase(uri)) PublishEmpty(uri);
}

TSettings* TServer::SettingsFor(const TDocument& document, std::string& error) {
    namespace sfs = std::filesystem;
    // A document without a local path looks for the project store from ".", and the user store is
    // used when no project store is found.
    std::string file = TSettings::ProjectStoreFile(
        document.Path.empty() ? std::string(".") : sfs::path(document.Path).parent_path().string());
    if (file.empty()) file = TSettings::UserStoreFile();
    std::error_code ec;
    // ec keeps these filesystem calls from throwing; an error leaves the file counted as missing,
    // or as having an unknown time or size.
    const bool exists = !file.empty() && sfs::is_regular_file(file, ec);
    const auto time = exists ? sfs::last_write_time(file, ec) : sfs::file_time_type{};
    const std::uintmax_t size = exists ? sfs::file_size(file, ec) : 0;
    // The first lookup of a file name creates an empty entry, which the check below then fills.
    std::unique_ptr<TStore>& store = stores_[file];
    // Any change in existence, time or size reloads the store and bumps settingsGeneration_. That
    // invalidates every document's kept outcome, not only this one's, and makes Format call
    // SetSettings again even if the new TSettings happens to sit at the old address.
    if (!store || store->Existed != exists || store->Time != time || store->Size != size) {
        store = std::make_unique<TStore>();
        store->Existed = exists;
        store->Time = time;
        store->Size = size;
        try {
            // With no file, the settings are built from an empty name.
            store->Settings = std::make_unique<TSettings>(exists ? file : std::string());
        } catch (const std::exception& e) {
            store->Error = e.what();
        }
        ++settingsGeneration_;
    }
    error = store->Error;
    return store->Settings.get();
}

const TServer::TOutcome& TServer::Whole(TDocument& document) {
    // The outcome is reused only while the text is unchanged and the generation is the same.
    // SettingsFor is called here only so that it reloads a store that changed on disk.
    if (document.Kept) {
        // The store may have changed on disk since: SettingsFor reads it again if so.
        std::string error;
        SettingsFor(document, error);
        if (document.KeptGeneration == settingsGeneration_) return document.Outcome;
    }
    document.Outcome = Format(document, std::nullopt);
    document.Kept = true;
    document.KeptGeneration = settingsGeneration_;
    return document.Outcome;
}

TServer::TOutcome TServer::Format(const TDocument& document,
                                  std::optional<std::pair<std::int32_t, std::int32_t>> lines) {
    TOutcome outcome;
    TSettings* settings = SettingsFor(document, outcome.Error);
    if (!settings) {
        outcome.SettingsFault = true;
    } else {
        // One converter serves every document; SetSettings runs only when the settings object or
        // their generation differs from last time.
        if (!converter_) converter_ = std::make_unique<TMemoryConverter>();
        if (converterSettings_ != settings || converterGeneration_ != settingsGeneration_) {
            converter_->SetSettings(settings);
            converterSettings_ = settings;
            converterGeneration_ = settingsGeneration_;
        }
        // The engine gets the local path as the file name when there is one, otherwise the URI.
        const std::string name = document.Path.empty() ? document.Uri : document.Path;
        // These callbacks capture the local outcome by reference; TRestore clears them when this
        // block ends.
        converter_->OnCodeWarning = [&outcome](std::int32_t line, const std::string& text) {
            outcome.Warnings.push_back({line, text});
        };
        converter_->OnError = [&outcome](const std::string& text) {
            if (outcome.Error.empty()) outcome.Error = text;
        };
        // The engine's remarks (unbalanced blocks, say) go to the client's log: as pop-ups they
        // would come back at every pause in typing.
        TClientNotifier notifier([this](const std::string& text) {
            // Type 2 is a warning in window/logMessage.
            Notify("window/logMessage", {{"type", 2}, {"message", text}});
        });
        TNotifierScope scope(notifier);
        // The lines asked for hold for this run only; the store's settings serve other
        // documents too. The callbacks point into this frame.
        struct TRestore {
            TSettings& settings;
            TMemoryConverter& converter;
            std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
            // The destructor puts the store's line ranges back and clears the callbacks, even when
            // ConvertText throws.
            ~TRestore() {
                std::swap(settings.File().LineRanges, ranges);
                converter.OnCodeWarning = nullptr;
                converter.OnError = nullptr;
            }
        } restore{*settings, *converter_, {}};
        // With lines given, LineRanges holds just that pair for this run, e.g. {3, 7}; otherwise
        // it is emptied, so a whole-text run never inherits ranges.
        if (lines) restore.ranges.push_back(*lines);
        std::swap(settings->File().LineRanges, restore.ranges);
        outcome.Ok = converter_->ConvertText(name, document.Text, outcome.Result);
        // A failure for which no error was reported still gets a message naming the file.
        if (!outcome.Ok && outcome.Error.empty()) outcome.Error = name + " could not be formatted";
    }
    return outcome;
}

json TServer::Formatting(const json& params, bool range) {
    TDocument& document = Open(params);
    std::optional<std::pair<std::int32_t, std::int32_t>> lines;
    if (range) {
        const TPosition start = Position(params, "/range/start/line", "/range/start/character");
        const TPosition end = Position(params, "/range/end/line", "/range/end/character");
        // A range that ends at the start of a line leaves that line out.
        std::int64_t first = start.Line + 1;
        std::int64_t last = end.Line + (end.Character > 0 || end.Line <= start.Line ? 1 : 0);
        const std::int64_t count = static_cast<std::int64_t>(
            std::count(document.Text.begin(), document.Text.end(), '\n') + 1);
        first = std::max<std::int64_t>(first, 1);
        last = std::min(last, count);
        // A range wholly outside the text gives no edits.
        if (first > last) return json::array();
        lines = std::pair{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
    }
    // A range run always formats afresh and is not kept. A whole-text request goes through Whole,
    // so it can reuse the outcome already computed for diagnostics.
    const TOutcome part = lines ? Format(document, lines) : TOutcome{};
    const TOutcome& outcome = lines ? part : Whole(document);
    if (!outcome.Ok) throw TRequestError{kRequestFailed, outcome.Error};
    const TLineIndex index(document.Text, encoding_);
    json edits = json::array();
    // The edits from LineEdits are turned into client positions through the index of the current
    // text, in the encoding agreed at initialize.
    for (const TTextEdit& edit : LineEdits(document.Text, outcome.Result)) {
        const TPosition from = index.PositionOf(edit.From), to = index.PositionOf(edit.To);
        edits.push_back({{"range",
                          {{"start", {{"line", from.Line}, {"character", from.Character}}},
                           {"end", {{"line", to.Line}, {"character", to.Character}}}}},
                         {"newText", edit.Text}});
    }
    return edits;
}

void TServer::Publish(TDocument& document) {
    // Due is cleared first, so Tick will not publish again for this change whether or not
    // formatting succeeds.
    document.Due.reset();
    const TOutcome& outcome = Whole(document);
    const TLineIndex index(document.Text, encoding_);
    json diagnostics = json::array();
    const auto add = [&](std::int64_t line, int severity, const std::string& message) {
        // The line from 1, kept inside the text; the range spans its code.
        const std::size_t at = static_cast<std::size_t>(
            std::clamp<std::int64_t>(line - 1, 0, static_cast<std::int64_t>(index.LineCount()) - 1));
        const std::string_view text = index.Line(at);
        // For the line "  x := 1" first is 2. On a line of only blanks, npos is capped at the
        // line's length, which gives an empty range at its end.
        const std::size_t first = std::min(text.find_first_not_of(" \t"), text.size());
        const TPosition start = index.PositionOf(index.Offset({static_cast<std::int64_t>(at), 0}) + first);
        const TPosition end = index.PositionOf(index.Offset({static_cast<std::int64_t>(at), 0}) + text.size());
        diagnostics.push_back({{"range",
                                {{"start", {{"line", start.Line}, {"character", start.Character}}},
                                 {"end", {{"line", end.Line}, {"character", end.Character}}}}},
                               {"severity", severity},
                               {"source", "quillmark"},
                               {"message", message}});
    };
    if (!outcome.Ok)
        add(1, outcome.SettingsFault ? kSeverityError : kSeverityWarning, outcome.Error);
    for (const TOutcome::TWarning& warning : outcome.Warnings)
        add(warning.Line, kSeverityWarning, warning.Text);
    json params = {{"uri", document.Uri}, {"diagnostics", std::move(diagnostics)}};
    if (document.Version) params["version"] = *document.Version;
    Notify("textDocument/publishDiagnostics", params);
}

// Sent on close so that the client drops the document's diagnostics.
void TServer::PublishEmpty(const std::string& uri) {
    Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
}

// Publishes every document whose Due has passed. A std::exception is logged and clears Due, so the
// document is not retried at every tick.
void TServer::Tick() {
    const TClock::time_point now = now_();
    for (auto& [uri, document] : documents_) {
        if (!document->Due || *document->Due > now) continue;
        try {
            Publish(*document);
        } catch (const std::exception& e) {
            document->Due.reset();
            Log("diagnostics of " + uri + " failed: " + e.what());
        }
    }
}

// The earliest Due over all documents, or none when nothing is scheduled, so a caller can then
// wait with no timeout.
std::optional<TServer::TClock::time_point> TServer::NextDue() const {
    std::optional<TClock::time_point> next;
    for (const auto& [uri, document] : documents_)
        if (document->Due && (!next || *document->Due < *next)) next = document->Due;
    return next;
}

// error_handler_t::replace substitutes invalid UTF-8 (document text can hold any bytes) instead of
// letting dump throw.
void TServer::Respond(const json& id, const json& result) {
    send_(json{{"jsonrpc", "2.0"}, {"id", id}, {"result", result}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

void TServer::RespondError(const json& id, int code, const std::string& message) {
    send_(json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}
              .dump(-1, ' ', false, json::error_handler_t::replace));
}

void TServer::Notify(const std::string& method, const json& params) {
    send_(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump(
        -1, ' ', false, json::error_handler_t::replace));
}

// Type 1 is an error in window/logMessage, unlike the engine's remarks, which are sent as type 2.
void TServer::Log(const std::string& text) {
    Notify("window/logMessage", {{"type", 1}, {"message", text}});
}

}  // namespace qm::lsp
